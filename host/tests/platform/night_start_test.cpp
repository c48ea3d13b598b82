// The program reads the stored night-mode choice before its window exists: only a stored "1" is
// night; an absent key, "0", other texts and a missing or malformed file are day.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "night_start.h"

using namespace skyreckon::host;

TEST(NightStart, OnlyAStoredOneIsNight) {
    struct Case {
        const char* what;
        const char* fileText;  // nullptr: no file at all
        bool night;
    };
    const Case cases[] = {
        {"no settings file", nullptr, false},
        {"key absent", "[General]\nwelcome.atStart=1\n", false},
        {"stored 1", "[General]\nui.nightMode=1\n", true},
        {"stored 0", "[General]\nui.nightMode=0\n", false},
        {"another text", "[General]\nui.nightMode=true\n", false},
        {"not an INI file", "\x01\x02 garbage ===\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("Skyreckon.conf"));
        if (c.fileText != nullptr) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.fileText);
        }
        EXPECT_EQ(storedNightMode(path), c.night);
    }
}

TEST(NightStart, TheNightFirstFrameKeepsTheNightRule) {
    const QColor night = firstFrameColor(true);
    EXPECT_LE(night.green(), 40);
    EXPECT_LE(night.blue(), 40);
    EXPECT_LE(night.red(), 230);
}
