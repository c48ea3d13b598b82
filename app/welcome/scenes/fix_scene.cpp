/*
 * Paints the welcome scene in which six position lines grow on a plotting sheet and lead to a fix,
 * and tells which moments of it are still. The picture depends on the scene time tau, not on t:
 * the lines come first, then the fix mark, then the card, partly overlapping. Everything on the
 * sheet is placed from its centre, the DR, through one scale in nautical miles per pixel. The
 * sheet and grid go through drawBackdrop, while the moving parts are painted over them on each
 * call. The timing constants are shared by the painter and the still-time function, so both must
 * agree on when movement starts and ends.
 */
#include "welcome/scenes/welcome_scenes.h"

#include "welcome/welcome_figures.h"
#include "welcome/welcome_storyboard.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace skyreckon::welcome {

namespace {

// Minutes of arc, north and east positive, so western longitudes are negative throughout.
constexpr double kDrLatMin = 3000.0;  // 50°00′ N
constexpr double kDrLonMin = -120.0;  // 2°00′ W

// A grid value in minutes of arc as the sheet labels it: 50°00′N, 2°15′W.
QString gridLabel(double minutes, QChar positive, QChar negative) {
    // Rounding comes before the sign test, so −0.3 becomes 0 and takes the positive letter. For
    // −105 the magnitude gives 1 and 45, hence 1°45′W.
    const long whole = std::lround(minutes);
    const long magnitude = std::labs(whole);
    return QStringLiteral("%1°%2′%3")
        .arg(magnitude / 60)
        .arg(magnitude % 60, 2, 10, QLatin1Char('0'))
        .arg(whole < 0 ? negative : positive);
}

// The part of the segment from a to b that lies within the rectangle (Liang–Barsky), if any.
std::optional<std::pair<QPointF, QPointF>> segmentWithin(QPointF a, QPointF b, const QRectF& r) {
    const QPointF d = b - a;
    double from = 0.0;
    double to = 1.0;
    // Each row is a pair (step, room) for one edge: the point a + k·d is on the inner side while
    // k·step ≤ room.
    const double offsets[4][2] = {{-d.x(), a.x() - r.left()},
                                  {d.x(), r.right() - a.x()},
                                  {-d.y(), a.y() - r.top()},
                                  {d.y(), r.bottom() - a.y()}};
    for (const auto& [step, room] : offsets) {
        // A segment parallel to this edge never crosses it, so it is either wholly outside or
        // unrestricted here; this also avoids dividing by zero.
        if (step == 0.0) {
            if (room < 0.0) return std::nullopt;
            continue;
        }
        const double k = room / step;
        // A negative step means the segment enters across this edge, a positive one that it
        // leaves. From (−10, 5) to (10, 5) with the rectangle spanning x 0 to 5 and y 0 to 10,
        // from becomes 0.5 and to 0.75, giving (0, 5) to (5, 5).
        if (step < 0.0)
            from = std::max(from, k);
        else
            to = std::min(to, k);
    }
    if (from > to) return std::nullopt;
    return std::pair{a + from * d, a + to * d};
}

// The first position line starts to grow at 0.6 s; the result card has faded in at 3.8 s.
constexpr double kFirstLineFrom = 0.6;
// The still time at the end is the sum of these two, so every other movement must be over by then;
// the fix mark, for instance, settles at 3.5 s.
constexpr double kCardFrom = 3.4;
constexpr double kCardOver = 0.4;

}  // namespace

// Maps each tau to a moment with the same picture, or to nothing while the scene is moving.
std::optional<double> fixStillTime(double tau) {
    if (tau <= kFirstLineFrom) return 0.0;
    if (tau >= kCardFrom + kCardOver) return kCardFrom + kCardOver;
    return std::nullopt;
}

// The Stars tab after "Compute fix": six position lines grow on a plotting sheet around the DR,
// then the fix and its result card appear.
void paintFixScene(QPainter& p, const Frame& f, double /*t*/, double tau) {
    const double u = f.u;
    const double W = f.W;
    // Plotting sheet centred on the DR; its shorter side spans 44′ of latitude.
    const double x0 = 0.06 * W;
    const double y0 = 19.5 * u;
    const double w = 0.6 * W;
    const double h = f.H - 44.5 * u;
    const double x1 = x0 + w;
    const double y1 = y0 + h;
    const double xc = x0 + w / 2;
    const double yc = y0 + h / 2;
    const double Q = 44.0 / std::min(w, h);  // nautical miles per logical pixel
    // A minute of longitude at 50° is only about 0.643 nautical miles. One factor serves the whole
    // sheet, which keeps the meridians vertical and evenly spaced; it has to match the latitude in
    // kDrLatMin.
    const double c = std::cos(50.0 * kRadPerDeg);
    const QRectF sheet(x0, y0, w, h);
    const QColor gridColor = rgba(0x2B3A5C);
    // Rounding down starts the grid at or just beyond the edge. With a half-height of 22′, 2978
    // becomes 2970 and the lines run to 3020; floor also rounds the negative longitudes outwards,
    // to the west.
    const double latFrom = std::floor((kDrLatMin - (h / 2) * Q) / 10.0) * 10.0;
    const double latTo = kDrLatMin + (h / 2) * Q;
    const double lonFrom = std::floor((kDrLonMin - (w / 2) * Q / c) / 15.0) * 15.0;
    const double lonTo = (w / 2) * Q / c + kDrLonMin;

    // The window with the sheet, its grid and the grid's labels do not change.
    drawBackdrop(p, {FixBackdrop}, QRectF(0, 0, W, f.H), [&](QPainter& bp) {
        drawWindowImitation(bp, f);
        bp.fillRect(sheet, rgba(0x172340));
        bp.save();
        bp.setClipRect(sheet, Qt::IntersectClip);
        bp.setRenderHint(QPainter::Antialiasing, true);
        bp.setPen(QPen(gridColor, 0.15 * u, Qt::SolidLine, Qt::FlatCap));
        for (double phi = latFrom; phi <= latTo; phi += 10.0) {
            // Latitude grows upward but y grows downward, hence the minus sign.
            const double y = yc - (phi - kDrLatMin) / Q;
            bp.drawLine(QPointF(x0, y), QPointF(x1, y));
        }
        for (double lambda = lonFrom; lambda <= lonTo; lambda += 15.0) {
            const double x = xc + (lambda - kDrLonMin) * c / Q;
            bp.drawLine(QPointF(x, y0), QPointF(x, y1));
        }
        bp.restore();

        // The labels lie outside the sheet, so they are drawn after the clip has been restored.
        const LabelStyle gridText{.kind = TextKind::Mono, .color = color::secondaryText};
        for (double phi = latFrom; phi <= latTo; phi += 10.0) {
            const double y = yc - (phi - kDrLatMin) / Q;
            // Skips grid lines beyond the sheet as well as those too close to a corner for a
            // label.
            if (y > y0 + 2 * u && y < y1 - 2 * u)
                drawLabel(bp, f, gridLabel(phi, u'N', u'S'), x1 + u, y, 1.6, gridText);
        }
        LabelStyle lonText = gridText;
        lonText.align = Align::Center;
        for (double lambda = lonFrom; lambda <= lonTo; lambda += 15.0) {
            const double x = xc + (lambda - kDrLonMin) * c / Q;
            if (x > x0 + 3 * u && x < x1 - 3 * u)
                drawLabel(bp, f, gridLabel(lambda, u'E', u'W'), x, y1 + 1.8 * u, 1.6, lonText);
        }
    });

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    // The lighter fill lasts past 0.6 s, so the button looks the same throughout the opening
    // still.
    p.setBrush(tau < 0.7 ? rgba(0x6FB3FF) : color::blue);
    p.drawRoundedRect(QRectF(0.06 * W, 11.5 * u, 22 * u, 5.4 * u), 2.7 * u, 2.7 * u);
    p.restore();
    drawLabel(p, f, QStringLiteral("Compute fix"), 0.06 * W + 11 * u, 14.25 * u, 2.2,
              {.align = Align::Center, .color = rgba(0x08101F), .weight = 600});

    p.save();
    p.setClipRect(sheet, Qt::IntersectClip);
    p.setRenderHint(QPainter::Antialiasing, true);
    const auto& sights = demoSights();
    for (int k = 1; k <= 6; ++k) {
        const DemoSight& s = sights[k - 1];
        // Starts are 0.4 s apart and each line takes 0.5 s, so neighbours overlap; the sixth runs
        // from 2.6 to 3.1 s, when the fix mark begins to show.
        const double grow = ease(progress(tau, kFirstLineFrom + 0.4 * (k - 1), 0.5));
        if (grow <= 0) continue;
        const double Z = s.azimuth * kRadPerDeg;
        // The foot lies the intercept's length from the DR along the azimuth, clockwise from
        // north: 90° moves it due east, and a negative intercept puts it on the opposite side.
        const QPointF foot(xc + s.interceptNm * std::sin(Z) / Q,
                           yc - s.interceptNm * std::cos(Z) / Q);
        const double half = 39.6 * grow / Q;
        // At right angles to the azimuth direction (sin Z, −cos Z), as a position line must be; it
        // grows both ways from the foot, to 39.6 nautical miles each.
        const QPointF along(std::cos(Z) * half, std::sin(Z) * half);
        p.setPen(QPen(rgba(s.lineRgb), 0.42 * u, Qt::SolidLine, Qt::RoundCap));
        // The line is cut a pen's width outside the sheet, where the clip hides it anyway: its
        // visible part is the same, and the rasterizer is spared the long hidden ends.
        if (const auto cut =
                segmentWithin(foot - along, foot + along, sheet.adjusted(-u, -u, u, u)))
            p.drawLine(cut->first, cut->second);
        // A short tick from the foot toward the body's azimuth, at full length as soon as the line
        // appears.
        p.drawLine(foot, foot + QPointF(2.2 * u * std::sin(Z), -2.2 * u * std::cos(Z)));
    }
    p.restore();

    // The frame is drawn after the lines and without the clip, so it covers their cut ends and
    // keeps its full pen width.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(gridColor, 0.2 * u));
    p.setBrush(Qt::NoBrush);
    p.drawRect(sheet);
    p.restore();

    // The dead-reckoning position.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(QPen(color::secondaryText, 0.25 * u));
    p.drawLine(QPointF(xc - 1.4 * u, yc), QPointF(xc + 1.4 * u, yc));
    p.drawLine(QPointF(xc, yc - 1.4 * u), QPointF(xc, yc + 1.4 * u));
    p.restore();
    drawLabel(p, f, QStringLiteral("DR"), xc + 1.2 * u, yc + 1.8 * u, 1.6,
              {.color = color::secondaryText});

    const double g = clamp01((tau - 3.1) / 0.4);
    if (g > 0) {
        // 12 nautical miles north gives 50°12.0′ N; 7.7 east is 12′ of longitude at 0.643 miles
        // each, giving 1°48.0′ W.
        const QPointF P(xc + 7.7 / Q, yc - 12.0 / Q);
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(QPen(faded(color::gold, g), 0.4 * u));
        p.setBrush(Qt::NoBrush);
        // The ring shrinks from 5.8u to 1.8u as it fades in, ending inside the cross, whose arms
        // reach 2.6u.
        const double r = (1.8 + 4.0 * (1.0 - g)) * u;
        p.drawEllipse(P, r, r);
        p.drawLine(P - QPointF(2.6 * u, 0), P + QPointF(2.6 * u, 0));
        p.drawLine(P - QPointF(0, 2.6 * u), P + QPointF(0, 2.6 * u));
        p.restore();
        drawLabel(p, f, QStringLiteral("FIX"), P.x() + 2.8 * u, P.y() - 1.4 * u, 2,
                  {.opacity = g, .color = color::gold, .weight = 600});
    }

    const double a = clamp01((tau - kCardFrom) / kCardOver);
    if (a > 0) {
        const double xr = x1 + 8 * u;
        p.save();
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setPen(Qt::NoPen);
        p.setBrush(rgba(0x152039, a));
        // The width leaves the same 0.06 W margin on the right as the sheet has on the left.
        p.drawRoundedRect(QRectF(xr, y0, W - xr - 0.06 * W, 30 * u), 1.2 * u, 1.2 * u);
        p.restore();
        const double tx = xr + 1.6 * u;
        drawLabel(p, f, QStringLiteral("Fix"), tx, y0 + 3 * u, 2.4, {.opacity = a, .weight = 600});
        drawLabel(p, f, QStringLiteral("Valid for 17:15:00 UTC"), tx, y0 + 8 * u, 1.8,
                  {.opacity = a, .color = color::secondaryText});
        // The coordinates are fixed text, not computed from P, so a change to the mark's offset or
        // to the DR has to be repeated here.
        drawLabel(p, f, QStringLiteral("N 50°12.0′"), tx, y0 + 14.5 * u, 3.8,
                  {.kind = TextKind::Mono, .opacity = a, .color = color::gold});
        drawLabel(p, f, QStringLiteral("W 1°48.0′"), tx, y0 + 20.5 * u, 3.8,
                  {.kind = TextKind::Mono, .opacity = a, .color = color::gold});
        drawLabel(p, f, QStringLiteral("6 sights used"), tx, y0 + 26 * u, 1.8,
                  {.opacity = a, .color = color::secondaryText});
    }
}

}  // namespace skyreckon::welcome
