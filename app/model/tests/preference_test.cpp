// The remembered inputs: the store's round trip, restoreInputs and saveInputs, the welcome flag,
// a store that fails in every way it can (all absorbed, nothing else destroyed), and background
// writes that merge while the store's thread is busy.
#include "model_test_support.h"

#include <QtCore/qfile.h>
#include <QtCore/qlockfile.h>
#include <QtCore/qsettings.h>
#include <QtTest/qtestsystem.h>

using namespace skyreckon::model;

namespace {

using Preferences = ModelFixture;

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(Preferences, InputsRoundTripThroughTheStoreUnconverted) {
    model->setLatitudeText("50,300");
    model->setLongitudeText("-4.000");
    model->setEyeHeightText("abc");
    model->setIndexErrorText("-2");
    model->setCourseText("245");
    model->setSpeedText("6.5");
    model->setClockCorrectionText("-3");
    model->saveInputs();
    model->setLatitudeText("10.000");  // after the save started: not part of it
    model->preferenceStore().waitForWrites();

    ObservationModel restored;
    restored.setCoreBinding(&binding());
    restored.setPreferenceStore(std::make_unique<PreferenceStore>(storePath()));
    QSignalSpy restoredChanges(&restored, &ObservationModel::changed);
    restored.restoreInputs();
    EXPECT_EQ(restoredChanges.count(), 1);
    EXPECT_EQ(restored.latitudeText(), "50,300");
    EXPECT_EQ(restored.longitudeText(), "-4.000");
    EXPECT_EQ(restored.eyeHeightText(), "abc");
    EXPECT_EQ(restored.indexErrorText(), "-2");
    EXPECT_EQ(restored.courseText(), "245");
    EXPECT_EQ(restored.speedText(), "6.5");
    EXPECT_EQ(restored.clockCorrectionText(), "-3");
    // The text that is not a number is shown as stored and read as its default.
    EXPECT_DOUBLE_EQ(restored.currentObserver().eye_height_m(), 3.0);
    EXPECT_DOUBLE_EQ(restored.currentObserver().lat(), 50.5);
    // Nothing but the seven inputs is stored.
    QSettings settings(storePath(), QSettings::IniFormat);
    EXPECT_EQ(settings.allKeys().size(), 7);
}

TEST_F(Preferences, EmptyOrAbsentValuesLeaveTheDefaults) {
    writeFile(storePath(), "[General]\nin.lat=\nin.lon=\"\"\nin.crs=90\n");
    model->restoreInputs();
    EXPECT_EQ(changes->count(), 1);
    EXPECT_EQ(model->latitudeText(), "50.000");
    EXPECT_EQ(model->longitudeText(), "-2.000");
    EXPECT_EQ(model->eyeHeightText(), "3");
    EXPECT_EQ(model->courseText(), "90");
}

TEST_F(Preferences, ManualTimeSunAndSightsAreNeverStored) {
    model->setDateText("2026-03-20");
    model->setHourText("19");
    model->setMinuteText("00");
    model->setSunAltitudeDegText("30");
    model->setManualUtc(true);
    model->compute();
    model->starRows()[0]->setAltDegText("30");
    QCoreApplication::processEvents();
    model->preferenceStore().waitForWrites();
    QSettings settings(storePath(), QSettings::IniFormat);
    EXPECT_EQ(settings.allKeys(),
              QStringList({"in.corr", "in.crs", "in.eye", "in.idx", "in.lat", "in.lon", "in.spd"}));
}

TEST_F(Preferences, WelcomeFlagHidesTheAnimationOnlyForExactlyZero) {
    const struct {
        std::optional<QString> stored;
        bool show;
    } cases[] = {
        {std::nullopt, true}, {"0", false}, {"0 ", true}, {" 0", true},
        {"1", true},          {"", true},   {"no", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)").toStdString());
        QFile::remove(storePath());
        if (c.stored) {
            ASSERT_TRUE(model->preferenceStore().write("welcome.atStart", *c.stored));
        }
        EXPECT_EQ(model->welcomeAtStart(), c.show);
    }
    model->setWelcomeAtStart(false);
    EXPECT_EQ(model->readPreference("welcome.atStart"), QVariant("0"));
    model->setWelcomeAtStart(true);
    EXPECT_EQ(model->readPreference("welcome.atStart"), QVariant("1"));
    EXPECT_FALSE(model->readPreference("no.such.key").isValid());
}

TEST_F(Preferences, TheUsersStoreIsTheNativeSkyreckonStore) {
    // Point the native user store into the temporary folder for this test only.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    PreferenceStore store;
    ASSERT_TRUE(store.write("in.lat", "49.300"));
    EXPECT_TRUE(QFile::exists(folder.filePath("Skyreckon/Skyreckon.conf")));
    EXPECT_EQ(store.read("in.lat"), "49.300");
}

// A store that fails: every read gives absent, every write is dropped, nothing throws, and the
// bytes already stored are left as they were.
TEST_F(Preferences, EveryFailureOfTheStoreIsAbsorbed) {
    const QByteArray good = "[General]\nin.lat=48.000\nwelcome.atStart=0\n";
    const struct {
        const char* name;
        std::function<QString(const QString& dir)> prepare;  // returns the store path
    } cases[] = {
        {"malformed: a broken section header",
         [&](const QString& dir) {
             writeFile(dir + "/a.conf", good + "[broken\nin.lon=2\n");
             return dir + "/a.conf";
         }},
        {"malformed: a line that is not key=value",
         [&](const QString& dir) {
             writeFile(dir + "/b.conf", good + "junk\n");
             return dir + "/b.conf";
         }},
        {"malformed: binary garbage",
         [&](const QString& dir) {
             writeFile(dir + "/c.conf", QByteArray("\xff\xfe\x00\x01garbage", 11));
             return dir + "/c.conf";
         }},
        {"unreadable: a link to itself",
         [&](const QString& dir) {
             QFile::link(dir + "/d.conf", dir + "/d.conf");
             return dir + "/d.conf";
         }},
        {"replaced by a folder",
         [&](const QString& dir) {
             QDir(dir).mkpath("e.conf");
             return dir + "/e.conf";
         }},
        {"in a folder that cannot be created",
         [&](const QString& dir) {
             writeFile(dir + "/notafolder", "x");
             return dir + "/notafolder/f.conf";
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.prepare(folder.path());
        const QByteArray before = readFile(path);
        // Twice each, so a second request after a failure is also checked.
        for (int round = 0; round < 2; ++round) {
            ObservationModel failing;
            failing.setCoreBinding(&binding());
            failing.setPreferenceStore(std::make_unique<PreferenceStore>(path));
            failing.restoreInputs();
            EXPECT_EQ(failing.latitudeText(), "50.000");
            EXPECT_TRUE(failing.welcomeAtStart());
            EXPECT_FALSE(failing.readPreference("in.lat").isValid());
            EXPECT_FALSE(failing.preferenceStore().write("in.lat", "1.000"));
            failing.saveInputs();
            failing.setWelcomeAtStart(true);
            failing.preferenceStore().waitForWrites();
            EXPECT_EQ(readFile(path), before);
        }
    }
}

TEST_F(Preferences, AStoreRepairedWhileRunningIsUsedAgain) {
    writeFile(storePath(), "[General]\njunk\n");
    EXPECT_FALSE(model->readPreference("in.lat").isValid());
    EXPECT_FALSE(model->preferenceStore().write("in.lat", "1.000"));
    writeFile(storePath(), "[General]\nin.lat=51.000\n");
    EXPECT_EQ(model->readPreference("in.lat"), QVariant("51.000"));
    EXPECT_TRUE(model->preferenceStore().write("in.lon", "-1.000"));
    EXPECT_EQ(model->readPreference("in.lat"), QVariant("51.000"));
}

// Texts as a navigator may type or paste them come back exactly as written, read from the file
// by a store that has not seen them (a copy of the file under another name: QSettings keeps
// what this process wrote to the first one).
TEST_F(Preferences, TypedTextsComeBackFromTheFileUnconverted) {
    const QString texts[] = {
        "",
        "50,300",
        " 2",
        "2 ",
        "\"quoted\"",
        "@at",
        "@ByteArray(x)",
        "@Invalid()",
        "a=b;c#d",
        "back\\slash",
        "[General]",
        QString::fromUtf8("−2.000 12°30′ 😀"),
        "two\nlines",
        "tab\there",
        QString(QChar(u'\0')) + QStringLiteral("9"),
    };
    QList<std::pair<QString, QString>> entries;
    for (const QString& text : texts)
        entries.append({QStringLiteral("t%1").arg(entries.size()), text});
    ASSERT_TRUE(model->preferenceStore().writeAll(entries));
    const QString copy = folder.filePath(QStringLiteral("copy.conf"));
    ASSERT_TRUE(QFile::copy(storePath(), copy));
    const PreferenceStore fresh(copy);
    for (const auto& [key, text] : entries) EXPECT_EQ(fresh.read(key), text) << key.toStdString();
}

// Background writes issued while the store's thread is held busy (here by another holder of the
// lock file QSettings takes for its writes): the one that waits takes the newer texts instead of
// queueing more writes, a read waits for them, and the newest text of every key is stored.
TEST_F(Preferences, BackgroundWritesWhileTheWriterIsBusyMergeIntoOne) {
    writeFile(storePath(), "[General]\nother=kept\n");
    const PreferenceStore store(storePath());
    QLockFile held(storePath() + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));

    store.writeAllLater({{"in.lat", "0"}, {"in.lon", "0"}});
    // The store's thread takes that write and waits for the lock.
    ASSERT_TRUE(QTest::qWaitFor([&store] { return store.queuedWrites() == 0; }, 10000));

    constexpr int kCalls = 1000;
    for (int i = 1; i <= kCalls; ++i) {
        store.writeAllLater({{"in.lat", QString::number(i)}, {"in.lon", QString::number(-i)}});
        if (i == kCalls / 2) store.writeAllLater({{"welcome.atStart", "0"}});
        EXPECT_LE(store.queuedWrites(), 1);
    }
    held.unlock();

    EXPECT_EQ(store.read("in.lat"), QString::number(kCalls));
    EXPECT_EQ(store.read("in.lon"), QString::number(-kCalls));
    EXPECT_EQ(store.read("welcome.atStart"), "0");
    EXPECT_EQ(store.read("other"), "kept");
    EXPECT_LE(store.writesPerformed(), 2u);

    // A synchronous write after a background one lands after it.
    store.writeAllLater({{"in.lat", "background"}});
    ASSERT_TRUE(store.write("in.lat", "foreground"));
    EXPECT_EQ(store.read("in.lat"), "foreground");
}

}  // namespace
