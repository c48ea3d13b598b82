// The About page's facts: the release from the build, the core's own version through the
// binding, and the places of the preferences, the logbook and the program.
#include "model/about_facts.h"
#include "model/almanac_span.h"
#include "model_test_support.h"

#include <QtCore/qstandardpaths.h>

namespace {

TEST(AboutFacts, ReleaseAndCoreVersion) {
    const AboutFacts facts;
    // The program's version from the build with the package's revision after a plus.
    EXPECT_EQ(facts.release(), QStringLiteral("3.2.1+3"));
    EXPECT_EQ(facts.coreVersion(), CoreBinding::instance().coreVersion());
    EXPECT_FALSE(facts.coreVersion().isEmpty());
    EXPECT_TRUE(facts.licence().startsWith(QStringLiteral("MIT")));
}

TEST(AboutFacts, WhereThingsAreKept) {
    const AboutFacts facts;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    ASSERT_FALSE(data.isEmpty());
    EXPECT_EQ(facts.logbookLocation(), QDir::toNativeSeparators(data + "/logbook.sqlite"));
    EXPECT_EQ(facts.programLocation(),
              QDir::toNativeSeparators(QCoreApplication::applicationDirPath()));
#if !defined(Q_OS_WIN) && !defined(Q_OS_DARWIN)
    EXPECT_TRUE(facts.preferencesLocation().endsWith(QStringLiteral("/Skyreckon/Skyreckon.conf")))
        << facts.preferencesLocation().toStdString();
#endif
}

TEST(AboutFacts, TheAlmanacTextNamesTheMeasuredSpan) {
    const QString text = AboutFacts().almanac();
    EXPECT_TRUE(text.contains(
        QStringLiteral("from %1 to %2").arg(kAlmanacSpanFirstYear).arg(kAlmanacSpanLastYear)))
        << text.toStdString();
}

}  // namespace
