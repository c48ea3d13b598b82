// The UI font in the program as it starts: the program does not link the module's library; the
// QML engine loads it when a document imports Skyreckon, after the application object exists.
// Whatever the order in which the library's own start-up code runs then, Noto Sans must be the
// application's font before the first item is made.
#include <QByteArray>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QObject>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Its own main(): the shared test set-up links the module's library.
TEST(UiFontModule, IsTheApplicationFontWhenTheEngineLoadsTheModule) {
    ASSERT_NE(QGuiApplication::font().family().toStdString(), "Noto Sans")
        << "this test program must not link the module's library";
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral(SKYRECKON_TEST_DATA_DIR));
    QQmlComponent component(&engine);
    component.setData(QByteArrayLiteral("import QtQuick\nimport Skyreckon\nItem {}\n"), QUrl());
    const std::unique_ptr<QObject> item(component.create());
    ASSERT_TRUE(item) << component.errorString().toStdString();
    EXPECT_EQ(QGuiApplication::font().family().toStdString(), "Noto Sans");
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family().toStdString(), "Noto Sans");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
