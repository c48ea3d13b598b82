// The bodies the navigator can add to the Stars tab beside the proposed stars: the Moon's two
// limbs, the four navigational planets, Polaris, the Sun's two limbs and every star of the
// ephemeris's catalogue (the almanac's 57 selected stars and Castor). They are the program's own
// identities, not the core's body numbers (the core knows the Sun's lower limb and its 33 stars);
// the session and the log keep them by a code of their own that no core body has: 101 to 109 for
// the first nine, 110 + the star's place in the ephemeris's catalogue for a star.
#pragma once

#include <QtCore/qlist.h>
#include <QtCore/qstring.h>

#include <optional>

namespace skyreckon::model {

// The chooser's order: the nine named bodies, then the catalogue's stars (Polaris aside, which is
// named above) in alphabetical order, from FirstStar on.
enum class AddedBody {
    MoonLowerLimb,
    MoonUpperLimb,
    Venus,
    Mars,
    Jupiter,
    Saturn,
    Polaris,
    SunLowerLimb,
    SunUpperLimb,
    FirstStar,
};
inline constexpr int kNamedBodyCount = 9;
inline constexpr int kAddedStarCount = 58;  // the ephemeris's catalogue less Polaris
inline constexpr int kAddedBodyCount = kNamedBodyCount + kAddedStarCount;

// The body's name as the cards, the chart and the log write it ("Moon lower limb", "Kochab").
QString addedBodyName(AddedBody body);
// The short label of the chart and the card's line ("Moon", "Venus", "Sun", "Kochab").
QString addedBodyShortName(AddedBody body);

// The code kept in the session and the log, and back.
int addedBodyCode(AddedBody body);
std::optional<AddedBody> addedBodyFromCode(int code);
// Whether a log's or session's body code is one of the added bodies.
bool isAddedBodyCode(int code);

// The body in the chooser's order (0 .. kAddedBodyCount - 1), absent outside it.
std::optional<AddedBody> addedBodyAt(int index);
// The star of the ephemeris's catalogue at `catalogueIndex` as an added body (Polaris too).
std::optional<AddedBody> starBody(int catalogueIndex);

bool isMoon(AddedBody body);
bool isSun(AddedBody body);
bool isPlanet(AddedBody body);
// A star of the ephemeris's catalogue (Polaris included): its place there, absent for the others.
std::optional<int> catalogueIndexOf(AddedBody body);

// The chooser's entries whose name matches what the navigator typed, in the chooser's order with
// those where a word of the name begins with the typed text first ("ko": Kochab; "kent": Rigil
// Kent., then Menkent). Case, accents, blanks, dots and apostrophes are ignored ("alnair" finds
// Al Na'ir); nothing typed gives every entry.
QList<int> addedBodiesMatching(const QString& typed);

}  // namespace skyreckon::model
