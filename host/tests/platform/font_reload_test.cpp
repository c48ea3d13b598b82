// Re-reading the installed fonts while the program runs: a font file that appears in a font
// folder is known to Qt only after the reload, and the reload leaves no trace of its own.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

#include "font_probe_data.h"
#include "font_reload.h"

namespace {

QTemporaryDir* g_fontFolder = nullptr;

QString probeFamily() {
    return QString::fromLatin1(skyreckon::host::win::kReloadProbeFamily);
}

TEST(FontReload, ReloadLeavesTheInstalledFontsAsTheyWere) {
    const QStringList before = QFontDatabase::families();
    ASSERT_FALSE(before.isEmpty());
    int changes = 0;
    const auto connection =
        QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, [&changes] { ++changes; });

    EXPECT_TRUE(skyreckon::host::win::reloadSystemFonts());

    QObject::disconnect(connection);
    EXPECT_GE(changes, 1) << "text must be laid out again";
    // The font used to trigger the reload is gone again; everything else is still there.
    EXPECT_FALSE(QFontDatabase::families().contains(probeFamily()));
    EXPECT_EQ(QFontDatabase::families(), before);
}

TEST(FontReload, AFontInstalledWhileRunningIsKnownAfterTheReload) {
    ASSERT_FALSE(QFontDatabase::families().contains(probeFamily()));

    // "Install" a font: write a font file into a folder that fontconfig watches. fontconfig
    // compares the folder's time (whole seconds) with its last look, so let a second pass first.
    QThread::msleep(1100);
    QFile file(g_fontFolder->filePath(QStringLiteral("fonts/installed.ttf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(skyreckon::host::win::kReloadProbeFont),
               sizeof(skyreckon::host::win::kReloadProbeFont));
    file.close();
    // fontconfig looks at its folders again at most once a second (set in main()).
    QThread::msleep(1100);
    EXPECT_FALSE(QFontDatabase::families().contains(probeFamily()))
        << "Qt keeps its lists until told";

    EXPECT_TRUE(skyreckon::host::win::reloadSystemFonts());
    EXPECT_TRUE(QFontDatabase::families().contains(probeFamily()));

    // And removed again.
    QThread::msleep(1100);
    ASSERT_TRUE(QFile::remove(file.fileName()));
    QThread::msleep(1100);
    EXPECT_TRUE(skyreckon::host::win::reloadSystemFonts());
    EXPECT_FALSE(QFontDatabase::families().contains(probeFamily()));
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner);
        qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
    }
    // The system's fonts plus a folder of our own, looked at again at most once a second.
    QTemporaryDir fontFolder;
    g_fontFolder = &fontFolder;
    QDir(fontFolder.path()).mkpath(QStringLiteral("fonts"));
    QDir(fontFolder.path()).mkpath(QStringLiteral("cache"));
    QFile config(fontFolder.filePath(QStringLiteral("fonts.conf")));
    if (!config.open(QIODevice::WriteOnly)) return 2;
    config.write(
        QStringLiteral(
            "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
            "  <include ignore_missing=\"yes\">/etc/fonts/fonts.conf</include>\n"
            "  <dir>%1/fonts</dir>\n  <cachedir>%1/cache</cachedir>\n"
            "  <config><rescan><int>1</int></rescan></config>\n</fontconfig>\n")
            .arg(fontFolder.path())
            .toUtf8());
    config.close();
    qputenv("FONTCONFIG_FILE", config.fileName().toLocal8Bit());
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
