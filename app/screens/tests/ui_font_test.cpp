// The program's UI font: Noto Sans from the module, the application's default font as soon as the
// module is loaded, and its figures tabular, so that a time or an angle that changes keeps its
// width on every platform.
#include <QFont>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "screens/ui_font.h"

using namespace skyreckon::screens;

namespace {

// Whether every digit has the same advance in this font, and so "11:11:11" is as wide as
// "00:00:00" (proportional figures make the ones narrower).
::testing::AssertionResult figuresAreTabular(const QFont& font) {
    const QFontMetricsF metrics(font);
    const double ones = metrics.horizontalAdvance(QStringLiteral("11:11:11"));
    const double zeros = metrics.horizontalAdvance(QStringLiteral("00:00:00"));
    if (ones != zeros)
        return ::testing::AssertionFailure()
               << QFontInfo(font).family().toStdString() << ": 11:11:11 is " << ones
               << " px, 00:00:00 " << zeros << " px";
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) !=
            metrics.horizontalAdvance(QLatin1Char('0')))
            return ::testing::AssertionFailure() << "digit " << digit << " has its own width";
    }
    return ::testing::AssertionSuccess();
}

TEST(UiFont, IsTheApplicationFontOnceTheModuleIsLoaded) {
    EXPECT_EQ(QGuiApplication::font().family(), QString::fromLatin1(kUiFontFamily));
    // Resolved to the shipped files, not to a fallback of the system's.
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), QString::fromLatin1(kUiFontFamily));
    EXPECT_TRUE(installUiFont()) << "a second call changes nothing and still succeeds";
    EXPECT_EQ(QGuiApplication::font().family(), QString::fromLatin1(kUiFontFamily));
}

TEST(UiFont, FiguresAreTabularAtEverySizeAndWeightTheScreensUse) {
    for (const int pixels : {11, 12, 14, 16, 22, 28, 57}) {
        for (const QFont::Weight weight : {QFont::Normal, QFont::Medium, QFont::Bold}) {
            SCOPED_TRACE(::testing::Message() << pixels << " px, weight " << int(weight));
            QFont font = QGuiApplication::font();
            font.setPixelSize(pixels);
            font.setWeight(weight);
            EXPECT_TRUE(figuresAreTabular(font));
        }
    }
}

}  // namespace
