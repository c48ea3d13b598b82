/*
 * Ties together three numberings of the added bodies: the AddedBody value, which is also the place
 * in the chooser, the stored code from 101 on, and the index in the ephemeris's catalogue. The
 * star values of AddedBody follow a sorted table built on first use, and starBody and
 * catalogueIndexOf translate through it in opposite directions. Names and codes are built on those
 * two, and the search runs over the names in chooser order. Polaris is a catalogue star with a
 * named place, so it is handled apart throughout.
 */
#include "model/added_body.h"

#include "ephemeris/star_catalogue.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace skyreckon::model {

namespace {

constexpr int kFirstCode = 101;
constexpr int kFirstStarCode = 110;
// The table below has exactly one place for each catalogue star but Polaris; a catalogue of
// another size must stop the build, or the fill would overrun or leave places unset.
static_assert(kAddedStarCount == ephemeris::kStarCount - 1);
// The named codes end at 109 (101 + 9 - 1), just short of the first star code, so no code can mean
// two bodies.
static_assert(kFirstCode + kNamedBodyCount <= kFirstStarCode);

// The catalogue's stars other than Polaris, alphabetical: the chooser's order after the named
// bodies. Entry k is the catalogue index of the chooser's star k.
const std::array<int, kAddedStarCount>& starsInChooserOrder() {
    static const std::array<int, kAddedStarCount> order = [] {
        std::array<int, kAddedStarCount> o{};
        int k = 0;
        for (int s = 0; s < ephemeris::kStarCount; ++s)
            if (s != ephemeris::kPolaris) o[size_t(k++)] = s;
        const auto& stars = ephemeris::catalogueStars();
        // Plain byte order, independent of the user's language. A star added to the catalogue can
        // shift the places after it, and with them the AddedBody values, which is why stored codes
        // are built on the catalogue index instead.
        std::sort(o.begin(), o.end(),
                  [&](int a, int b) { return std::strcmp(stars[a].name, stars[b].name) < 0; });
        return o;
    }();
    return order;
}

// A name or a typed text as the search compares them: lower case, without accents, and with
// blanks, dots, apostrophes and hyphens left out; `wordStarts` marks where each word began.
QString searchForm(const QString& text, QList<qsizetype>* wordStarts = nullptr) {
    QString out;
    bool newWord = true;
    // Form D splits an accented letter into the letter and a combining mark, and the mark is then
    // dropped below.
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.isSpace() || c == u'.' || c == u'\'' || c == u'’' || c == u'-') {
            newWord = true;
            continue;
        }
        if (c.category() == QChar::Mark_NonSpacing) continue;
        // The position is counted in the shortened text, not the original: "Rigil Kent." becomes
        // "rigilkent" with word starts 0 and 5.
        if (newWord && wordStarts) wordStarts->append(out.size());
        newWord = false;
        out.append(c.toLower());
    }
    return out;
}

}  // namespace

QString addedBodyName(AddedBody body) {
    switch (body) {
        case AddedBody::MoonLowerLimb:
            return QStringLiteral("Moon lower limb");
        case AddedBody::MoonUpperLimb:
            return QStringLiteral("Moon upper limb");
        case AddedBody::Venus:
            return QStringLiteral("Venus");
        case AddedBody::Mars:
            return QStringLiteral("Mars");
        case AddedBody::Jupiter:
            return QStringLiteral("Jupiter");
        case AddedBody::Saturn:
            return QStringLiteral("Saturn");
        case AddedBody::Polaris:
            return QStringLiteral("Polaris");
        case AddedBody::SunLowerLimb:
            return QStringLiteral("Sun lower limb");
        case AddedBody::SunUpperLimb:
            return QStringLiteral("Sun upper limb");
        default:
            break;
    }
    // The stars have no case of their own above; a value that is neither a named body nor a star
    // ends up with an empty name.
    const std::optional<int> star = catalogueIndexOf(body);
    return star ? QString::fromUtf8(ephemeris::catalogueStars()[size_t(*star)].name) : QString();
}

QString addedBodyShortName(AddedBody body) {
    if (isMoon(body)) return QStringLiteral("Moon");
    if (isSun(body)) return QStringLiteral("Sun");
    return addedBodyName(body);
}

// The Moon's lower limb (value 0) gives 101 and the Sun's upper limb (value 8) gives 109. A star's
// index is taken without a check, so the body must be one of the kAddedBodyCount valid ones.
int addedBodyCode(AddedBody body) {
    const int value = static_cast<int>(body);
    if (value < kNamedBodyCount || body == AddedBody::Polaris) return kFirstCode + value;
    return kFirstStarCode + *catalogueIndexOf(body);
}

std::optional<AddedBody> addedBodyFromCode(int code) {
    if (code >= kFirstCode && code < kFirstCode + kNamedBodyCount)
        return static_cast<AddedBody>(code - kFirstCode);
    // A code below 101 gives a negative index, which starBody does not find, so it comes back
    // absent like one past the last star.
    const int star = code - kFirstStarCode;
    // Without this, starBody would accept the index and Polaris would answer to two codes, 107 and
    // its catalogue one.
    if (star == ephemeris::kPolaris) return std::nullopt;  // Polaris keeps its named code
    return starBody(star);
}

bool isAddedBodyCode(int code) {
    return addedBodyFromCode(code).has_value();
}

std::optional<AddedBody> addedBodyAt(int index) {
    if (index < 0 || index >= kAddedBodyCount) return std::nullopt;
    return static_cast<AddedBody>(index);
}

std::optional<AddedBody> starBody(int catalogueIndex) {
    if (catalogueIndex == ephemeris::kPolaris) return AddedBody::Polaris;
    const auto& order = starsInChooserOrder();
    const auto at = std::find(order.begin(), order.end(), catalogueIndex);
    if (at == order.end()) return std::nullopt;
    // The inverse of catalogueIndexOf: the star at place 3 of the sorted table becomes value 9 + 3
    // = 12.
    return static_cast<AddedBody>(kNamedBodyCount + int(at - order.begin()));
}

bool isMoon(AddedBody body) {
    return body == AddedBody::MoonLowerLimb || body == AddedBody::MoonUpperLimb;
}

bool isSun(AddedBody body) {
    return body == AddedBody::SunLowerLimb || body == AddedBody::SunUpperLimb;
}

bool isPlanet(AddedBody body) {
    return body == AddedBody::Venus || body == AddedBody::Mars || body == AddedBody::Jupiter ||
           body == AddedBody::Saturn;
}

std::optional<int> catalogueIndexOf(AddedBody body) {
    // Must come before the subtraction: the value of Polaris is 6, which would give k = -3 and be
    // taken for a body outside the catalogue.
    if (body == AddedBody::Polaris) return ephemeris::kPolaris;
    const int k = static_cast<int>(body) - kNamedBodyCount;
    if (k < 0 || k >= kAddedStarCount) return std::nullopt;
    return starsInChooserOrder()[size_t(k)];
}

// Both the typed text and the names go through searchForm, so a match may run across words. For
// "kent", "rigilkent" matches at 5, a word start, and goes first; "menkent" matches at 3, inside
// its only word, and goes second. Text made only of ignored characters counts as nothing typed.
QList<int> addedBodiesMatching(const QString& typed) {
    const QString wanted = searchForm(typed);
    QList<int> wordMatches, otherMatches;
    for (int i = 0; i < kAddedBodyCount; ++i) {
        QList<qsizetype> starts;
        const QString name = searchForm(addedBodyName(static_cast<AddedBody>(i)), &starts);
        const qsizetype at = name.indexOf(wanted);
        if (at < 0) continue;
        // Each word start is tried by itself, because the first hit may lie inside a word while a
        // later one begins a word.
        const bool atWord = std::any_of(starts.begin(), starts.end(),
                                        [&](qsizetype s) { return name.indexOf(wanted, s) == s; });
        (atWord || wanted.isEmpty() ? wordMatches : otherMatches).append(i);
    }
    return wordMatches + otherMatches;
}

}  // namespace skyreckon::model
