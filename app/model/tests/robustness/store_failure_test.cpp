// The preference store under the failures this machine can make, seen from the whole model: a
// user without permission to read or write it, a full disk, and other processes that change it
// while the program runs. Whatever happens the program starts with the defaults or the stored
// values, Compute goes on without a message, nothing throws, a failed save changes nothing, and
// the changes of another process that show in the file are kept.
//
// The other user and the other processes are copies of this program started in a role (see
// main): as the user nobody through setpriv, and with a file size limit through prlimit where a
// small tmpfs cannot be mounted.
#include "model/observation_model.h"

#include <gtest/gtest.h>

#include <QtCore/qcoreapplication.h>
#include <QtCore/qdir.h>
#include <QtCore/qfile.h>
#include <QtCore/qprocess.h>
#include <QtCore/qsettings.h>
#include <QtCore/qstandardpaths.h>
#include <QtCore/qtemporarydir.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <thread>
#include <vector>

using namespace skyreckon::binding;
using namespace skyreckon::model;

namespace {

// 2026-03-20 19:00:00 UTC
constexpr std::int64_t kEvening = 1774033200;

const QByteArray kStored =
    "[General]\n"
    "in.lat=48.000\n"
    "in.lon=-5.300\n"
    "in.eye=4\n"
    "in.idx=-1\n"
    "in.crs=90\n"
    "in.spd=6\n"
    "in.corr=2\n"
    "welcome.atStart=0\n";

CoreBinding& core() {
    static std::unique_ptr<CoreBinding> binding =
        CoreBinding::open(QStringLiteral(SKYRECKON_TEST_CORE_PATH));
    return *binding;
}

std::unique_ptr<ObservationModel> modelOn(const QString& storePath) {
    auto model = std::make_unique<ObservationModel>();
    model->setCoreBinding(&core());
    model->setClock([] { return kEvening; });
    model->setPreferenceStore(std::make_unique<PreferenceStore>(storePath));
    return model;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// The stored texts, read afresh from the file with a QSettings of this process.
QString storedValue(const QString& path, const QString& key) {
    QSettings settings(path, QSettings::IniFormat);
    return settings.value(key).toString();
}

// A Compute with a new latitude typed, then the event loop (which starts the save it started)
// and the store's writes.
void typeAndCompute(ObservationModel& model, const QString& latitude) {
    model.setLatitudeText(latitude);
    model.compute();
    QCoreApplication::processEvents();
    model.preferenceStore().waitForWrites();
}

// ---------------------------------------------------------------------------------------------
// Roles of the copies started by the tests. Each returns the process's exit code; a failed
// expectation prints a line and makes the code 1.

int g_failures = 0;
void expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++g_failures;
    }
}

// As another user: the store at path is readable (expectStored) or not; writing it must fail.
// The program starts with the stored values or the defaults, computes without a message, and its
// saves are dropped.
int runAsOtherUser(const QString& path, bool expectStored) {
    auto model = modelOn(path);
    model->restoreInputs();
    expect(model->latitudeText() == (expectStored ? "48.000" : "50.000"), "latitude at start");
    expect(model->speedText() == (expectStored ? "6" : "0"), "speed at start");
    expect(model->welcomeAtStart() == !expectStored, "welcome flag at start");
    typeAndCompute(*model, QStringLiteral("47.000"));
    expect(!model->message() && model->hasSky(), "Compute without a message");
    expect(!model->preferenceStore().write(QStringLiteral("in.lat"), QStringLiteral("1")),
           "a write reported as stored");
    model->setWelcomeAtStart(true);
    model->saveInputs();
    return g_failures == 0 ? 0 : 1;
}

// Writes key=value into the store count times (another copy of the program saving).
int runWriter(const QString& path, const QString& prefix, int count) {
    PreferenceStore store(path);
    for (int i = 0; i < count; ++i) {
        for (int k = 0; k < 3; ++k)
            store.write(QStringLiteral("%1.%2").arg(prefix).arg(k), QString::number(i));
    }
    return 0;
}

// With a file size limit: the save of a Compute cannot be written; nothing else changes.
int runWithFileSizeLimit(const QString& path) {
    std::signal(SIGXFSZ, SIG_IGN);  // a write beyond the limit fails instead of ending the process
    auto model = modelOn(path);
    model->restoreInputs();
    expect(model->latitudeText() == "48.000", "latitude at start");
    model->setEyeHeightText(QStringLiteral("12345678901234567890123456789012345678901234567890"));
    typeAndCompute(*model, QStringLiteral("47.000"));
    expect(!model->message() && model->hasSky(), "Compute without a message");
    model->setWelcomeAtStart(true);
    return g_failures == 0 ? 0 : 1;
}

// ---------------------------------------------------------------------------------------------

QString g_self;

struct ChildRun {
    int exitCode = -1;
    QByteArray output;
};

ChildRun runSelf(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    ChildRun run;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.output = process.readAll();
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    return run;
}

class StoreFailures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Readable and searchable by every user, writable by the owner only.
        ASSERT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), 0755), 0);
    }
    QString path(const char* name) const { return folder.filePath(QLatin1String(name)); }

    QTemporaryDir folder{QDir::tempPath() + QStringLiteral("/skyreckon-store-XXXXXX")};
};

// Another user: a store it may read but not write, one it may not even read, and a folder it
// may not create the store in.
TEST_F(StoreFailures, AUserWithoutPermissionStartsWithTheStoredValuesOrTheDefaults) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to start a copy as the user nobody";
    const QString setpriv = QStandardPaths::findExecutable(QStringLiteral("setpriv"));
    ASSERT_FALSE(setpriv.isEmpty()) << "setpriv (util-linux) is needed";

    const struct {
        const char* name;
        const char* file;
        int mode;  // of the store file; 0 = no file
        bool expectStored;
    } cases[] = {
        {"readable, not writable", "readonly.conf", 0644, true},
        {"not readable", "private.conf", 0600, false},
        {"no file, folder not writable", "absent.conf", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString store = path(c.file);
        if (c.mode) {
            ASSERT_TRUE(writeFile(store, kStored));
            ASSERT_EQ(::chmod(QFile::encodeName(store).constData(), mode_t(c.mode)), 0);
        }
        const ChildRun run =
            runSelf(setpriv, {"--reuid=nobody", "--regid=nogroup", "--clear-groups", g_self,
                              "--other-user", store, c.expectStored ? "stored" : "defaults"});
        EXPECT_EQ(run.exitCode, 0) << run.output.constData();
        EXPECT_EQ(readFile(store), c.mode ? kStored : QByteArray());
        EXPECT_EQ(QFile::exists(store), c.mode != 0);
    }
}

// A full disk: a tmpfs of 64 KiB filled up, or where mounting is not possible, a limit on the
// size of the files the process may write. The stored file keeps every key; once there is room
// again the next Compute is stored, the keys it does not write included.
TEST_F(StoreFailures, AFullDiskDropsTheSaveAndLosesNoKey) {
    const QString disk = path("disk");
    ASSERT_TRUE(QDir().mkpath(disk));
    const bool mounted = ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(disk).constData(),
                                                     "tmpfs", 0, "size=64k") == 0;
    const QString store = disk + QStringLiteral("/Skyreckon.conf");
    ASSERT_TRUE(writeFile(store, kStored));

    if (mounted) {
        // Fill the disk to the last byte.
        QFile filler(disk + QStringLiteral("/filler"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(512, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        {
            auto model = modelOn(store);
            model->restoreInputs();
            EXPECT_EQ(model->latitudeText(), "48.000");
            typeAndCompute(*model, QStringLiteral("47.000"));
            EXPECT_FALSE(model->message());
            EXPECT_TRUE(model->hasSky());
            model->setWelcomeAtStart(true);
        }
        EXPECT_EQ(readFile(store), kStored);
        ASSERT_TRUE(QFile::remove(filler.fileName()));
    } else {
        const QString prlimit = QStandardPaths::findExecutable(QStringLiteral("prlimit"));
        ASSERT_FALSE(prlimit.isEmpty()) << "neither a tmpfs nor prlimit (util-linux)";
        // Room for the stored file, not for the save's longer one.
        const ChildRun run = runSelf(prlimit, {QStringLiteral("--fsize=%1").arg(kStored.size() + 8),
                                               g_self, "--file-size-limit", store});
        EXPECT_EQ(run.exitCode, 0) << run.output.constData();
        EXPECT_EQ(readFile(store), kStored);
    }

    // Room again: the dropped save stays dropped (the program starts with the stored latitude),
    // the next Compute is stored, and the flag it did not write is still "0".
    {
        auto model = modelOn(store);
        model->restoreInputs();
        EXPECT_EQ(model->latitudeText(), "48.000");
        typeAndCompute(*model, QStringLiteral("46.000"));
    }
    EXPECT_EQ(storedValue(store, "in.lat"), "46.000");
    EXPECT_EQ(storedValue(store, "in.lon"), "-5.300");
    EXPECT_EQ(storedValue(store, "welcome.atStart"), "0");
    if (mounted) ::umount(QFile::encodeName(disk).constData());
}

// Another process changes the store while the program runs: the program's saves write only the
// keys it means to write, with the other process's changes to every other key kept.
TEST_F(StoreFailures, ChangesByAnotherProcessWhileRunningAreKept) {
    const QString store = path("Skyreckon.conf");
    ASSERT_TRUE(writeFile(store, kStored));
    auto model = modelOn(store);
    model->restoreInputs();
    EXPECT_TRUE(!model->welcomeAtStart());

    // The other process writes its own key and the welcome flag.
    ChildRun run = runSelf(g_self, {"--write", store, "other", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output.constData();
    {
        QSettings other(store, QSettings::IniFormat);
        other.setValue("welcome.atStart", "1");
    }
    // Compute saves the seven inputs; the other keys stay as the other process left them.
    typeAndCompute(*model, QStringLiteral("47.000"));
    EXPECT_EQ(storedValue(store, "in.lat"), "47.000");
    EXPECT_EQ(storedValue(store, "welcome.atStart"), "1");
    EXPECT_EQ(storedValue(store, "other.0"), "0");

    // The other process saves new inputs; the welcome flag written now leaves them.
    run = runSelf(g_self, {"--write", store, "in", "1"});  // in.0, in.1, in.2: foreign keys
    ASSERT_EQ(run.exitCode, 0);
    {
        QSettings other(store, QSettings::IniFormat);
        other.setValue("in.lon", "-6.000");
    }
    model->setWelcomeAtStart(false);
    model->preferenceStore().waitForWrites();
    EXPECT_EQ(storedValue(store, "welcome.atStart"), "0");
    EXPECT_EQ(storedValue(store, "in.lon"), "-6.000");
    EXPECT_EQ(storedValue(store, "in.lat"), "47.000");
    EXPECT_EQ(storedValue(store, "in.0"), "0");
}

// A change by another process that shows in the file's time stamp (here with the same size) is
// seen: a save of other keys keeps it, and the program reads it. (A change that kept both the
// size and the time stamp could be missed: QSettings reads a file it has read before again only
// when one of them differs.)
TEST_F(StoreFailures, AChangeByAnotherProcessIsKeptBySavesAndRead) {
    const QString store = path("Skyreckon.conf");
    ASSERT_TRUE(writeFile(store, kStored));
    auto model = modelOn(store);
    model->restoreInputs();
    EXPECT_EQ(model->readPreference("in.spd"), QVariant("6"));

    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(store).constData(), &before), 0);
    QByteArray changed = kStored;
    changed.replace("in.spd=6", "in.spd=7");
    ASSERT_TRUE(writeFile(store, changed));
    // Two seconds later than before, whatever the resolution of the file system's time stamps.
    struct timespec times[2] = {before.st_atim, before.st_mtim};
    times[1].tv_sec += 2;
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(store).constData(), times, 0), 0);

    model->setWelcomeAtStart(true);
    model->preferenceStore().waitForWrites();
    EXPECT_EQ(storedValue(store, "in.spd"), "7");
    EXPECT_EQ(storedValue(store, "welcome.atStart"), "1");
    EXPECT_EQ(model->readPreference("in.spd"), QVariant("7"));
}

// Within one process nothing is lost: three stores on one file, each on a thread of its own,
// write their own keys again and again at the same time; in the end every key holds its last
// value and the keys stored before are kept. (Copies of the program writing within the same
// second may lose keys: QSettings does not read again a file whose size and time stamp have not
// changed.)
TEST_F(StoreFailures, WritersInOneProcessLoseNoKey) {
    const QString store = path("Skyreckon.conf");
    ASSERT_TRUE(writeFile(store, kStored));
    constexpr int kRounds = 25;
    std::vector<std::thread> writers;
    for (const char* prefix : {"a", "b", "c"})
        writers.emplace_back(
            [&store, prefix] { runWriter(store, QLatin1String(prefix), kRounds); });
    for (std::thread& writer : writers) writer.join();
    for (const char* prefix : {"a", "b", "c"}) {
        for (int k = 0; k < 3; ++k) {
            const QString key = QStringLiteral("%1.%2").arg(QLatin1String(prefix)).arg(k);
            EXPECT_EQ(storedValue(store, key), QString::number(kRounds - 1)) << key.toStdString();
        }
    }
    for (const char* key :
         {"in.lat", "in.lon", "in.eye", "in.idx", "in.crs", "in.spd", "in.corr", "welcome.atStart"})
        EXPECT_FALSE(storedValue(store, key).isEmpty()) << key;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    g_self = QCoreApplication::applicationFilePath();
    const QStringList args = app.arguments();
    if (args.size() == 4 && args[1] == "--other-user")
        return runAsOtherUser(args[2], args[3] == "stored");
    if (args.size() == 5 && args[1] == "--write")
        return runWriter(args[2], args[3], args[4].toInt());
    if (args.size() == 3 && args[1] == "--file-size-limit") return runWithFileSizeLimit(args[2]);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
