// The save dialogs' paths survive the trip through the file dialog's URLs unchanged.
#include <gtest/gtest.h>

#include "screens/elements/file_locations.h"
#include "test_support/test_support.h"

using skyreckon::screens::FileLocations;

// Paths are turned into URLs and back, with characters that mean something in a URL: taken as
// plain URL text, "/tmp/a folder/fix #3 at 100%.gpx" would end its path at the "#".
TEST(FileLocations, APathGoesToAFileUrlAndBackUnchanged) {
    const char* const paths[] = {
        "/home/navigator/Documents/log.pdf",
        "/tmp/a folder/fix #3 at 100%.gpx",
        "/home/navigator/Dokumente/Übersicht 50°N.csv",
        "/x/?query&more.csv",
    };
    for (const char* path : paths) {
        const QString text = QString::fromUtf8(path);
        const QUrl url = FileLocations::urlOfPath(text);
        EXPECT_TRUE(url.isLocalFile()) << path;
        EXPECT_EQ(FileLocations::pathOfUrl(url), text) << path;
    }
}

TEST(FileLocations, EmptyAndForeignUrlsGiveNothing) {
    EXPECT_TRUE(FileLocations::urlOfPath(QString()).isEmpty());
    EXPECT_EQ(FileLocations::pathOfUrl(QUrl()), QString());
    // A web address has a path part too, "/a.pdf", but it must not come back as a local file.
    EXPECT_EQ(FileLocations::pathOfUrl(QUrl(QStringLiteral("https://example.org/a.pdf"))),
              QString());
}
