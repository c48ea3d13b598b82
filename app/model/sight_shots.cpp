/*
 * Keeps the shots typed beside a sight and turns the last fit of the run into the card's words and
 * the plot's figures. Edits change the texts and hands and emit signals, but fit nothing: the
 * outcome comes from outside through setOutcome, and the texts below read it until it is replaced.
 * Two numberings meet here: a shot's number in the run (0 is the sight's own, shot n is m_more[n -
 * 1]) and its place among the shots that read, which RunOutcome::shotOf links.
 */
#include "model/sight_shots.h"
#include "units/angle_units.h"

#include <QtCore/qvariantmap.h>

#include <cmath>

namespace skyreckon::model {

using units::kArcminPerDeg;

namespace {

// Any index outside 0 to 3 gives the seconds, so callers must check the range first.
QString& field(SightTexts& texts, int index) {
    switch (index) {
        case 0:
            return texts.altDeg;
        case 1:
            return texts.altMin;
        case 2:
            return texts.hour;
        case 3:
            return texts.minute;
        default:
            return texts.second;
    }
}

QString oneDecimal(double value) {
    return QString::number(value, 'f', 1);
}

}  // namespace

// Finds the shot's place in the fit, since shots without an altitude take no entry there. With
// shots 0 and 2 read and shot 1 blank, shotOf begins 0, 2: shot 2 is judged in fit.shots[1] and
// shot 1 gives null. Null also comes back for every shot when there is no fit.
const ShotJudgement* RunOutcome::judgementOf(int shot) const {
    if (!fitted()) return nullptr;
    for (int i = 0; i < read; ++i)
        if (shotOf[std::size_t(i)] == shot) return &fit.shots[std::size_t(i)];
    return nullptr;
}

QString arcminAltitudeText(double arcmin) {
    // Rounded to the tenth of a minute first, so that 59.96′ carries into the next degree.
    const double tenths = std::round(std::fabs(arcmin) * 10.0);
    // From here the altitude is a whole count of tenths, 600 to the degree: 2537.3′ is 25373,
    // giving 42° and a remainder of 173, or 17.3′. The minutes therefore cannot print as 60.0.
    const long long whole = static_cast<long long>(tenths);
    const long long degrees = whole / 600;
    const double minutes = static_cast<double>(whole % 600) / 10.0;
    // The sign is tested on the rounded count too, so −0.04′ reads 0°0.0′ without a minus.
    return QStringLiteral("%1%2°%3′")
        .arg(arcmin < 0.0 && whole != 0 ? QStringLiteral("−") : QString())
        .arg(degrees)
        .arg(oneDecimal(minutes));
}

QString timeOfDayText(std::int64_t unixSeconds) {
    return markedTimeText(timeTextsAt(unixSeconds));
}

SightShots::SightShots(QObject* parent) : QObject(parent) {}

// A number outside the run answers ByRule rather than failing, so leftOut and status can ask about
// any shot.
ShotHand SightShots::hand(int shot) const {
    if (shot == 0) return m_firstHand;
    if (shot < 1 || shot >= count()) return ShotHand::ByRule;
    return m_more[shot - 1].hand;
}

QVariantList SightShots::moreTexts() const {
    QVariantList list;
    list.reserve(m_more.size());
    for (const MoreShot& shot : m_more)
        list.append(QStringList{shot.texts.altDeg, shot.texts.altMin, shot.texts.hour,
                                shot.texts.minute, shot.texts.second});
    return list;
}

QString SightShots::text(int shot, int index) const {
    if (shot < 1 || shot >= count() || index < 0 || index > 4) return {};
    // A copy, because field() hands out a writable reference and this method is const.
    SightTexts texts = m_more[shot - 1].texts;
    return field(texts, index);
}

void SightShots::setText(int shot, int index, const QString& text) {
    if (shot < 1 || shot >= count() || index < 0 || index > 4) return;
    // Dropped before the comparison, so typing the same text also ends the undo; a refused index
    // leaves it.
    m_markUndo.reset();
    QString& typed = field(m_more[shot - 1].texts, index);
    if (typed == text) return;
    typed = text;
    emit textsChanged();
}

bool SightShots::append(const SightTexts& texts) {
    if (!canAdd()) return false;
    // Since this clears the undo, a mark that appends a shot must call rememberMark after append,
    // not before.
    m_markUndo.reset();
    m_more.append({texts, ShotHand::ByRule});
    emit shotsChanged();
    emit textsChanged();
    return true;
}

bool SightShots::remove(int shot) {
    if (shot < 1 || shot >= count()) return false;
    // Later shots move down one number, so a remembered mark could name the wrong shot.
    m_markUndo.reset();
    m_more.removeAt(shot - 1);
    emit shotsChanged();
    emit textsChanged();
    return true;
}

void SightShots::setHand(int shot, ShotHand hand) {
    if (shot < 0 || shot >= count() || this->hand(shot) == hand) return;
    (shot == 0 ? m_firstHand : m_more[shot - 1].hand) = hand;
    emit shotsChanged();
}

// Leaves the mark's undo alone, unlike setText, so marking and undoing can both write through
// here. Shot 0 is refused: its texts are not held in this object.
void SightShots::setTimeTexts(int shot, const TimeTexts& texts) {
    if (shot < 1 || shot >= count()) return;
    SightTexts& t = m_more[shot - 1].texts;
    if (t.hour == texts[0] && t.minute == texts[1] && t.second == texts[2]) return;
    t.hour = texts[0];
    t.minute = texts[1];
    t.second = texts[2];
    emit textsChanged();
}

TimeTexts SightShots::timeTexts(int shot) const {
    if (shot < 1 || shot >= count()) return {};
    const SightTexts& t = m_more[shot - 1].texts;
    return {t.hour, t.minute, t.second};
}

void SightShots::setState(const ShotsState& state) {
    m_markUndo.reset();
    // Compared before the members are overwritten, to know whether to notify at the end.
    const bool differs = state.firstHand != m_firstHand || state.more != m_more;
    m_firstHand = state.firstHand;
    // At most eight more shots are taken, nine with the first, which keeps count() within the
    // fit's fixed arrays.
    m_more = state.more.mid(0, qsizetype(kMaxRunShots) - 1);
    // The old outcome goes before shotsChanged and textsChanged are sent, so their listeners
    // cannot pair it with the new shots.
    setOutcome(std::nullopt);
    if (differs) {
        emit shotsChanged();
        emit textsChanged();
    }
}

void SightShots::setOutcome(std::optional<RunOutcome> outcome) {
    // Only absent to absent is silent. Any outcome given notifies, even one with the same figures
    // as the last.
    if (!outcome && !m_outcome) return;
    m_outcome = outcome;
    emit fitChanged();
}

bool SightShots::leftOut(int shot) const {
    // The navigator's word is read first, so it holds even before a fit has taken it in.
    if (hand(shot) == ShotHand::LeftOutByHand) return true;
    if (!m_outcome) return false;
    const ShotJudgement* judgement = m_outcome->judgementOf(shot);
    return judgement != nullptr && judgement->leftOut;
}

QString SightShots::status(int shot) const {
    if (hand(shot) == ShotHand::LeftOutByHand) return QStringLiteral("left out by hand");
    if (m_outcome && m_outcome->fitted()) {
        const ShotJudgement* judgement = m_outcome->judgementOf(shot);
        // The run was fitted but this shot has no entry in it, so it did not read.
        if (judgement == nullptr) return QStringLiteral("no altitude");
        if (judgement->reason == ShotReason::OffTheLine)
            return QStringLiteral("left out: %1′ off the others' line (limit %2′)")
                .arg(oneDecimal(std::fabs(judgement->othersDistanceArcmin)),
                     oneDecimal(judgement->limitArcmin));
    }
    // Reached also when there is no fit, so "used" then means only that nothing has left the shot
    // out.
    return hand(shot) == ShotHand::KeptByHand ? QStringLiteral("kept by hand")
                                              : QStringLiteral("used");
}

QString SightShots::summary() const {
    if (!isRun() || !m_outcome || !m_outcome->fitted()) return {};
    const RunFit& fit = m_outcome->fit;
    // Counts shots left out by hand and by the rule alike, among those that read. With five typed,
    // four read and three used, the card says 4 shots, 1 left out.
    const int leftOutCount = m_outcome->read - fit.used;
    const QString left = leftOutCount == 0 ? QStringLiteral("none left out")
                                           : QStringLiteral("%1 left out").arg(leftOutCount);
    return QStringLiteral("%1 shots, %2, fitted %3 at %4, scatter %5′")
        .arg(m_outcome->read)
        .arg(left, arcminAltitudeText(m_outcome->sightHsDeg * kArcminPerDeg),
             timeOfDayText(m_outcome->sightTime), oneDecimal(fit.expectedScatterArcmin));
}

QString SightShots::warning() const {
    if (!isRun() || !m_outcome) return {};
    switch (m_outcome->fit.status) {
        case RunStatus::Fitted:
            break;
        case RunStatus::AllLeftOutByHand:
            return QStringLiteral("Every shot is left out: no sight");
        case RunStatus::NoShots:
            return QStringLiteral("No shot has an altitude yet");
        case RunStatus::TooManyShots:
        case RunStatus::NotFinite:
            return QStringLiteral("The shots cannot be fitted");
    }
    if (!m_outcome->fit.twoDisagree) return {};
    // Two shots in use: their distances from their line differ by twice either's.
    double spread = 0.0;
    // The line passes through the mean of the two, so they lie equally far on either side: 1.1′
    // above and 1.1′ below give 2.2′. Shots left out are skipped, as their distances may be larger
    // and are no part of the disagreement.
    for (int i = 0; i < m_outcome->read; ++i) {
        const ShotJudgement& judgement = m_outcome->fit.shots[std::size_t(i)];
        if (!judgement.leftOut)
            spread = std::max(spread, 2.0 * std::fabs(judgement.distanceArcmin));
    }
    return QStringLiteral("The two shots disagree by %1′: take another").arg(oneDecimal(spread));
}

QStringList SightShots::shotLines() const {
    QStringList lines;
    if (!isRun() || !m_outcome || !m_outcome->fitted()) return lines;
    for (int i = 0; i < m_outcome->read; ++i) {
        const ShotJudgement& judgement = m_outcome->fit.shots[std::size_t(i)];
        const int shot = m_outcome->shotOf[std::size_t(i)];
        const double d = judgement.distanceArcmin;
        // Tested after rounding to the tenth shown, so 0.04′ reads "on the line" and not 0.0′
        // above it.
        const QString distance =
            std::round(std::fabs(d) * 10.0) == 0.0
                ? QStringLiteral("on the line")
                : QStringLiteral("%1′ %2 the line")
                      .arg(oneDecimal(std::fabs(d)),
                           d > 0.0 ? QStringLiteral("above") : QStringLiteral("below"));
        // Shots are numbered from 1 for the reader. The altitude shown is the sextant's own, while
        // the distance comes from the fit of the straightened altitudes, so the two need not agree
        // to the tenth.
        lines.append(QStringLiteral("Shot %1: %2, %3, %4, %5")
                         .arg(shot + 1)
                         .arg(timeOfDayText(m_outcome->times[std::size_t(i)]),
                              arcminAltitudeText(m_outcome->altitudesArcmin[std::size_t(i)]),
                              distance, status(shot)));
    }
    return lines;
}

QVariantList SightShots::shotStates() const {
    QVariantList states;
    // Goes through every shot typed, not just those that read, so that entry n belongs to shot n.
    // The action follows leftOut: a shot without an altitude still offers "Leave out".
    for (int shot = 0; shot < count(); ++shot) {
        const bool out = leftOut(shot);
        states.append(QVariantMap{{QStringLiteral("leftOut"), out},
                                  {QStringLiteral("status"), status(shot)},
                                  {QStringLiteral("action"), out ? QStringLiteral("Put back")
                                                                 : QStringLiteral("Leave out")}});
    }
    return states;
}

QVariantList SightShots::plotShots() const {
    QVariantList shots;
    // An outcome is enough, fitted or not, so the shots can be plotted when there is no line.
    // Their altitudes are the straightened ones, on the same footing as fittedAltitude and slope.
    if (!m_outcome) return shots;
    for (int i = 0; i < m_outcome->read; ++i) {
        const int shot = m_outcome->shotOf[std::size_t(i)];
        shots.append(
            QVariantMap{{QStringLiteral("time"), double(m_outcome->times[std::size_t(i)])},
                        {QStringLiteral("altitude"), m_outcome->straightArcmin[std::size_t(i)]},
                        {QStringLiteral("leftOut"), leftOut(shot)}});
    }
    return shots;
}

}  // namespace skyreckon::model
