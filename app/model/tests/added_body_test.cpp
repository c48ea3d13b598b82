// The added bodies' identities: every body keeps a code of its own in the session and the log,
// distinct from the core's bodies and from each other, that brings the same body back; and the
// chooser's search finds a body from the first letters a navigator types.
#include "model/added_body.h"

#include <gtest/gtest.h>

#include <QtCore/qstringlist.h>

#include <set>

using namespace skyreckon::model;

namespace {

TEST(AddedBodyCodes, EveryBodyComesBackFromItsOwnCode) {
    std::set<int> codes;
    for (int i = 0; i < kAddedBodyCount; ++i) {
        const AddedBody body = *addedBodyAt(i);
        const int code = addedBodyCode(body);
        SCOPED_TRACE(addedBodyName(body).toStdString());
        EXPECT_GT(code, 33) << "a core body's number (the Sun 0, the stars 1 to 33)";
        EXPECT_TRUE(codes.insert(code).second) << "code " << code << " given twice";
        EXPECT_EQ(addedBodyFromCode(code), body);
        EXPECT_FALSE(addedBodyName(body).isEmpty());
    }
    // The codes the log already holds keep their bodies.
    EXPECT_EQ(addedBodyFromCode(101), AddedBody::MoonLowerLimb);
    EXPECT_EQ(addedBodyFromCode(107), AddedBody::Polaris);
    EXPECT_EQ(addedBodyFromCode(109), AddedBody::SunUpperLimb);
    // A star keeps its place in the catalogue, whatever the chooser's order: Sirius is its first.
    EXPECT_EQ(addedBodyName(*addedBodyFromCode(110)), QStringLiteral("Sirius"));
    for (const int code : {0, 1, 33, 100, 110 + 33, 110 + 59, -1})
        EXPECT_FALSE(isAddedBodyCode(code)) << code;
    EXPECT_FALSE(addedBodyAt(kAddedBodyCount).has_value());
    EXPECT_FALSE(addedBodyAt(-1).has_value());
}

TEST(AddedBodyCodes, StarsAreTheCatalogues) {
    EXPECT_EQ(catalogueIndexOf(AddedBody::Polaris), 33);
    EXPECT_FALSE(catalogueIndexOf(AddedBody::Venus).has_value());
    EXPECT_EQ(starBody(33), AddedBody::Polaris);
    EXPECT_EQ(addedBodyName(*starBody(0)), QStringLiteral("Sirius"));
    EXPECT_FALSE(starBody(59).has_value());
    for (int i = kNamedBodyCount; i < kAddedBodyCount; ++i) {
        const AddedBody star = *addedBodyAt(i);
        EXPECT_EQ(starBody(*catalogueIndexOf(star)), star);
        EXPECT_FALSE(isMoon(star) || isSun(star) || isPlanet(star));
    }
}

QStringList namesOf(const QList<int>& choices) {
    QStringList names;
    for (const int i : choices) names.append(addedBodyName(*addedBodyAt(i)));
    return names;
}

TEST(AddedBodySearch, FindsTheBodyFromWhatIsTyped) {
    struct Case {
        const char* typed;
        QStringList first;  // the matches, or their beginning
        bool whole;         // the matches are exactly `first`
    };
    const Case cases[] = {
        {"ko", {"Kochab"}, true},
        {"KOCH", {"Kochab"}, true},
        {"  vega ", {"Vega"}, true},
        // a word's beginning before a match inside a word
        {"kent", {"Rigil Kent.", "Menkent"}, true},
        // blanks, dots and apostrophes do not count
        {"alnair", {"Al Na'ir"}, true},
        {"al na'", {"Al Na'ir"}, true},
        {"rigilkent", {"Rigil Kent."}, true},
        {"kaus a", {"Kaus Australis"}, true},
        // the named bodies in the chooser's order, then stars whose name holds the text
        {"sun", {"Sun lower limb", "Sun upper limb"}, true},
        {"moon u", {"Moon upper limb"}, true},
        {"upper", {"Moon upper limb", "Sun upper limb"}, true},
        {"pol", {"Polaris", "Pollux"}, true},
        {"ve", {"Venus", "Vega"}, false},
        // accents typed are ignored
        {"véga", {"Vega"}, true},
        {"xyz", {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QStringList found = namesOf(addedBodiesMatching(QString::fromUtf8(c.typed)));
        if (c.whole)
            EXPECT_EQ(found, c.first);
        else
            EXPECT_EQ(found.first(c.first.size()), c.first);
    }
    // Nothing typed: every body, in the chooser's order.
    const QList<int> all = addedBodiesMatching(QString());
    ASSERT_EQ(all.size(), kAddedBodyCount);
    for (int i = 0; i < kAddedBodyCount; ++i) EXPECT_EQ(all[i], i);
}

}  // namespace
