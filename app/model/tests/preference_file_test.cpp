// The store's file as QSettings knows it: texts written by the store read the same through
// QSettings and the other way round, byte for byte the same file; a write changes only the keys
// written and keeps every other line; hand-written lines read as QSettings reads them. And the
// background writes: while one waits for the writer, later ones merge into it.
#include "preference_store.h"

#include <gtest/gtest.h>

#include <QtCore/qfile.h>
#include <QtCore/qlockfile.h>
#include <QtCore/qsettings.h>
#include <QtCore/qtemporarydir.h>
#include <QtCore/qthread.h>

#include <optional>

using namespace skyreckon::model;

namespace {

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What QSettings reads under key from a file it has never parsed before in this process (each
// call gets a path of its own, so its cache of parsed files plays no part): the text, or absent
// for anything that is not one text.
std::optional<QString> readByQSettings(const QString& path, const QString& key) {
    QSettings settings(path, QSettings::IniFormat);
    const QVariant value = settings.value(key);
    if (value.typeId() != QMetaType::QString) return std::nullopt;
    return value.toString();
}

class PreferenceFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }
    // A path used only once.
    QString freshPath() { return folder.filePath(QStringLiteral("store-%1.conf").arg(++count)); }

    QTemporaryDir folder;
    int count = 0;
};

QString longText() {
    QString text;
    for (int i = 0; i < 400; ++i) text += QStringLiteral("50,300 \"−\" ° ; # = \\ @ ");
    return text;
}

// Texts a navigator may type or paste, and ones that take every escape of the file form.
TEST_F(PreferenceFileTest, TextsRoundTripWithQSettingsInBothDirections) {
    const QString texts[] = {
        QString(),
        QStringLiteral(","),
        QStringLiteral("50,300"),
        QStringLiteral("\"quoted\""),
        QStringLiteral("\""),
        QStringLiteral("  leading"),
        QStringLiteral("trailing  "),
        QStringLiteral(" "),
        QStringLiteral("@"),
        QStringLiteral("@at"),
        QStringLiteral("@@twice"),
        QStringLiteral("@ByteArray(x)"),
        QStringLiteral("@Invalid()"),
        QStringLiteral("@String(x)"),
        QStringLiteral("back\\slash"),
        QStringLiteral("ends in \\"),
        QStringLiteral("semi;colon"),
        QStringLiteral(";x"),
        QStringLiteral("#hash"),
        QStringLiteral("a=b"),
        QStringLiteral("[General]"),
        QStringLiteral("−2.000"),
        QStringLiteral("12°30′"),
        QStringLiteral("émoji 😀"),
        QStringLiteral("two\nlines"),
        QStringLiteral("\r\n"),
        QStringLiteral("tab\there"),
        QStringLiteral("\x01"
                       "7f"),                         // a control character followed by hex digits
        QString(QChar(u'\0')) + QStringLiteral("9"),  // a zero character followed by a digit
        QStringLiteral("\x7f"),
        QStringLiteral("%41"),
        longText(),
    };
    const QString keys[] = {QStringLiteral("in.lat"), QStringLiteral("welcome.atStart"),
                            QStringLiteral("a key"), QStringLiteral("kü−")};
    for (const QString& text : texts) {
        for (const QString& key : keys) {
            SCOPED_TRACE(("key " + key + ", text [" + text.left(40) + "]").toStdString());
            // Written by the store: the same bytes as QSettings writes, and both read it back.
            const QString ours = freshPath();
            ASSERT_TRUE(PreferenceStore(ours).write(key, text));
            EXPECT_EQ(readByQSettings(ours, key), text);
            EXPECT_EQ(PreferenceStore(ours).read(key), text);

            const QString theirs = freshPath();
            {
                QSettings settings(theirs, QSettings::IniFormat);
                settings.setValue(key, text);
            }
            EXPECT_EQ(PreferenceStore(theirs).read(key), text);
            EXPECT_EQ(readFile(ours), readFile(theirs));
        }
    }
}

// A write changes the value of the keys written and nothing else: comments, other sections and
// keys, their order, spelling and line endings stay as they were.
TEST_F(PreferenceFileTest, AWriteChangesOnlyTheKeysWritten) {
    const struct {
        const char* name;
        QByteArray before;
        QList<std::pair<QString, QString>> writes;
        QByteArray after;
    } cases[] = {
        {"an empty file", "", {{"in.lat", "1"}}, "[General]\nin.lat=1\n"},
        {"comments, sections, Windows line ends, a comment after the value",
         "; my settings\r\n[General]\r\nin.lat=48.000 ; from the chart\r\nother=\"x, y\"\r\n"
         "\r\n[Window]\r\nwidth=800\r\n",
         {{"in.lat", "47,5"}, {"in.spd", "6"}},
         "; my settings\r\n[General]\r\nin.lat=\"47,5\" ; from the chart\r\nother=\"x, y\"\r\n"
         "in.spd=6\r\n\r\n[Window]\r\nwidth=800\r\n"},
        {"only another section, with a key of the same name",
         "[Window]\nin.lat=7\n",
         {{"in.lat", "1"}},
         "[General]\nin.lat=1\n\n[Window]\nin.lat=7\n"},
        {"keys before any section, no line break at the end",
         "in.lat=2",
         {{"in.lat", "1"}, {"in.eye", "3"}},
         "in.lat=1\nin.eye=3\n"},
        {"the same key twice: the last one counts",
         "[General]\nin.lat=1\nin.lat=2\n",
         {{"in.lat", "3"}},
         "[General]\nin.lat=1\nin.lat=3\n"},
        {"a group named General, a [general] header",
         "[%General]\nin.lat=9\n[general]\nin.lat=1\n",
         {{"in.lat", "5"}},
         "[%General]\nin.lat=9\n[general]\nin.lat=5\n"},
        {"blanks around the key and the value",
         "[General]\n  in.lat  =  48  \n",
         {{"in.lat", "@5"}},
         "[General]\n  in.lat  =  @@5  \n"},
        {"a key spelt with an escape",
         "[General]\n%69n.lat=48\n",
         {{"in.lat", "5"}},
         "[General]\n%69n.lat=5\n"},
        {"an empty value, a quoted one",
         "[General]\nin.lat=\nin.lon=\"-2\"\n",
         {{"in.lat", "1"}, {"in.lon", " 2"}},
         "[General]\nin.lat=1\nin.lon=\" 2\"\n"},
        {"a header with nothing under it",
         "[General]\n[Window]\nw=1\n",
         {{"in.lat", "1"}},
         "[General]\nin.lat=1\n[Window]\nw=1\n"},
        {"nothing changes",
         "[General]\n; keep\nin.lat=1\n",
         {{"in.lat", "1"}},
         "[General]\n; keep\nin.lat=1\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = freshPath();
        writeFile(path, c.before);
        ASSERT_TRUE(PreferenceStore(path).writeAll(c.writes));
        EXPECT_EQ(readFile(path), c.after);
        for (const auto& [key, text] : c.writes)
            EXPECT_EQ(readByQSettings(path, key), text) << key.toStdString();
    }
}

// A file broken by hand with a quote left open on its last line: QSettings reads the keys before
// it, and so does the store; a new key added after it would be swallowed by the open quote and
// never read, so that write is dropped and the file left as it was, while a key before it can
// still be changed.
TEST_F(PreferenceFileTest, AWriteThatWouldNotReadBackIsDropped) {
    const QByteArray broken = "[General]\nin.lat=48.000\nnote=\"left open\n";
    const QString path = freshPath();
    writeFile(path, broken);
    PreferenceStore store(path);
    EXPECT_EQ(store.read("in.lat"), "48.000");
    EXPECT_FALSE(store.write("in.spd", "6"));
    EXPECT_EQ(readFile(path), broken);
    EXPECT_TRUE(store.write("in.lat", "47.000"));
    EXPECT_EQ(readByQSettings(path, "in.lat"), "47.000");
}

// Lines as a user may write them by hand read as QSettings reads them: the same text, or absent
// where QSettings reads something other than one text.
TEST_F(PreferenceFileTest, HandWrittenLinesReadAsQSettingsReadsThem) {
    const QByteArray lines[] = {
        "in.lat=48.000",
        "in.lat = 48.000   ",
        "in.lat=\"  48.000 \"  ",
        "in.lat=\"48\" \"000\"",
        "in.lat=48.000 ; a comment",
        "in.lat=48;000",
        "in.lat=\"48;000\"",
        "in.lat=48,000",
        "in.lat=\"48,000\"",
        "in.lat=48\\t000",
        "in.lat=\\x34\\x38",
        "in.lat=\\x3G",
        "in.lat=\\064\\070",
        "in.lat=\\q48",
        "in.lat=48\\",
        "in.lat=48  \\",
        "in.lat=\"48",
        "in.lat=@48",
        "in.lat=@@48",
        "in.lat=@String(48)",
        "in.lat=@ByteArray(48)",
        "in.lat=@Invalid()",
        "in.lat=@Variant(48)",
        "in.lat=−48°",
        "%69n.lat=48",
        "in%2Elat=48",
        "in.lat=",
        "in.lat=1\nin.lat=2",
        "in.lat=1\n[Other]\nin.lat=2",
        "in.lat=1\n[ general ]\nin.lat=2",
        "in.lat=1\n[%General]\nin.lat=2",
        "; in.lat=1\nin.lon=2",
        "#in.lat=1",
        "IN.LAT=48",
        "\xef\xbb\xbfin.lat=48",
        "in.lat=\xef\xbb\xbf"
        "48",
        "in.lat=\"\xef\xbb\xbf"
        "48\"",
        "in.lat=4\\x2c8",
    };
    QList<QByteArray> files;
    for (const QByteArray& line : lines) files.append("[General]\n" + line + "\n");
    files.append("\xef\xbb\xbf[General]\nin.lat=48\n");
    files.append("in.lat=1\r\n[General]\r\nin.lat=2");
    for (const QByteArray& bytes : files) {
        SCOPED_TRACE(bytes.toStdString());
        const QString path = freshPath();
        writeFile(path, bytes);
        const std::optional<QString> expected = readByQSettings(path, QStringLiteral("in.lat"));
        EXPECT_EQ(PreferenceStore(path).read(QStringLiteral("in.lat")), expected);
    }
}

// Background writes issued while the writer is held busy (here by another holder of the store's
// lock file): the one that waits takes the newer texts instead of queueing more writes, a read
// waits for them, and the newest text of every key is stored.
TEST_F(PreferenceFileTest, BackgroundWritesWhileTheWriterIsBusyMergeIntoOne) {
    const QString path = freshPath();
    writeFile(path, "[General]\nother=kept\n");
    PreferenceStore store(path);
    QLockFile held(path + QStringLiteral(".lock"));
    ASSERT_TRUE(held.tryLock(0));

    store.writeAllLater({{"in.lat", "0"}, {"in.lon", "0"}});
    // The writer takes that write and waits for the lock.
    for (int i = 0; i < 10000 && store.queuedWrites() != 0; ++i) QThread::msleep(1);
    ASSERT_EQ(store.queuedWrites(), 0);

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
