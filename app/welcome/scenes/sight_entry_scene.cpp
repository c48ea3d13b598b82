#include "welcome/scenes/welcome_scenes.h"

#include "welcome/welcome_figures.h"
#include "welcome/welcome_storyboard.h"

#include <cmath>

namespace skyreckon::welcome {

QString typedText(const QString& text, double x) {
    const auto n = text.size();
    const auto shown = qsizetype(std::floor(double(n) * clamp01(x) + 1e-6));
    return text.left(std::min(shown, n));
}

namespace {

// When each of the first card's fields is typed (from, over) and framed [focusFrom, focusTo).
struct TypedField {
    double from;
    double over;
    double focusFrom;
    double focusTo;
};
constexpr TypedField kTyping[5] = {
    {0.20, 0.35, 0.1, 0.6}, {0.65, 0.50, 0.6, 1.2}, {1.25, 0.30, 1.2, 1.6},
    {1.65, 0.30, 1.6, 2.0}, {2.05, 0.25, 2.0, 2.4},
};
constexpr double kFieldWidths[5] = {0.10, 0.10, 0.08, 0.08, 0.08};
// Card k ≥ 2 fills in at once and brightens over 0.22 s from 2.5 + 0.22 (k − 2).
constexpr double kFillFrom = 2.5;
constexpr double kFillStep = 0.22;
// From here on nothing in the scene changes any more.
constexpr double kSettled = kFillFrom + kFillStep * 5 + 0.01;

// What one card shows at one instant.
struct CardState {
    bool highlighted = false;
    double strength = 1.0;  // of its fields
    int typed[5] = {};      // characters shown in each field
    int focus = -1;         // the framed field, or −1
    bool operator==(const CardState&) const = default;
};

QString fieldValue(const DemoSight& s, int i) {
    switch (i) {
        case 0:
            return QString::number(s.sextantDegrees);
        case 1:
            return QString::number(s.sextantMinutes, 'f', 1);
        case 2:
            return QString::number(s.hour);
        case 3:
            return QStringLiteral("%1").arg(s.minute, 2, 10, QLatin1Char('0'));
        default:
            return QStringLiteral("00");
    }
}

CardState cardState(int k, double tau) {
    const DemoSight& s = demoSights()[std::size_t(k - 1)];
    CardState state;
    if (k == 1) {
        state.highlighted = tau < kFillFrom;
        for (int i = 0; i < 5; ++i) {
            const TypedField& typing = kTyping[i];
            state.typed[i] =
                int(typedText(fieldValue(s, i), progress(tau, typing.from, typing.over)).size());
            const bool framed = i == 0 ? tau > typing.focusFrom && tau < typing.focusTo
                                       : tau >= typing.focusFrom && tau < typing.focusTo;
            if (framed) state.focus = i;
        }
    } else {
        const double from = kFillFrom + kFillStep * (k - 2);
        state.strength = 0.35 + 0.65 * progress(tau, from, kFillStep);
        for (int i = 0; i < 5; ++i) state.typed[i] = tau >= from ? int(fieldValue(s, i).size()) : 0;
    }
    return state;
}

void drawCard(QPainter& p, const Frame& f, int k, const CardState& state) {
    static const QString labels[5] = {QStringLiteral("Altitude °"), QStringLiteral("Altitude ′"),
                                      QStringLiteral("Hour"), QStringLiteral("Minute"),
                                      QStringLiteral("Second")};
    const double u = f.u;
    const double cardX = 0.06 * f.W;
    const double cardW = 0.88 * f.W;
    const DemoSight& s = demoSights()[std::size_t(k - 1)];
    const double y = 12 * u + 12.6 * u * (k - 1);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(state.highlighted ? rgba(0x1B2847) : rgba(0x152039));
    p.drawRoundedRect(QRectF(cardX, y, cardW, 11.4 * u), 1.2 * u, 1.2 * u);
    p.restore();

    drawLabel(p, f, QStringLiteral("%1. %2").arg(k).arg(QString::fromUtf16(s.star)),
              cardX + 1.6 * u, y + 2.6 * u, 2.3, {.weight = 600});
    drawLabel(p, f,
              QStringLiteral("Azimuth %1°  ·  Altitude %2°")
                  .arg(s.azimuth, 0, 'f', 1)
                  .arg(s.altitude, 0, 'f', 1),
              cardX + 1.6 * u, y + 5.4 * u, 1.7, {.color = color::secondaryText});

    double x = cardX + 0.36 * cardW;
    for (int i = 0; i < 5; ++i) {
        const double width = kFieldWidths[i] * cardW;
        drawFieldBox(p, f, labels[i], fieldValue(s, i).left(state.typed[i]), state.focus == i, x,
                     y + 3.6 * u, width, state.strength);
        x += width + u;
    }
}

}  // namespace

std::optional<double> sightEntryStillTime(double tau) {
    // Nothing changes before the first field is framed, nor once every card is filled in.
    if (tau <= kTyping[0].focusFrom) return 0.0;
    if (tau >= kSettled) return kSettled;
    return std::nullopt;
}

// The Stars tab of the program: the first sight is typed in, the five others follow at once.
void paintSightEntryScene(QPainter& p, const Frame& f, double /*t*/, double tau) {
    // Two pictures hold every card that is not changing: all cards as they are at the start, and
    // all as they are once everything is entered. Cards that differ from the chosen one are drawn
    // over it.
    const double settledAt = tau >= kSettled ? kSettled : 0.0;
    drawBackdrop(p, {SightEntryBackdrop, settledAt}, QRectF(0, 0, f.W, f.H), [&](QPainter& bp) {
        drawWindowImitation(bp, f);
        for (int k = 1; k <= 6; ++k) drawCard(bp, f, k, cardState(k, settledAt));
    });
    for (int k = 1; k <= 6; ++k) {
        const CardState state = cardState(k, tau);
        if (!(state == cardState(k, settledAt))) drawCard(p, f, k, state);
    }
}

}  // namespace skyreckon::welcome
