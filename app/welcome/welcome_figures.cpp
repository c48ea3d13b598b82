/*
 * Paints the sky, sea, ship, navigator, mock window and field box that scenes are composed from.
 * Each drawing function works out its picture from the frame, a time and its other arguments, so
 * no motion is carried over between calls and frames can be drawn in any order of time. State that
 * outlives a call is the fixed star field and a mutex-guarded store of star pictures, besides the
 * backdrops that drawBackdrop manages. The sky has to be painted before the sea, whose horizon
 * line overlaps it, and the ship after both.
 */
#include "welcome/welcome_figures.h"
#include "units/angle_units.h"

#include <QImage>
#include <QLinearGradient>
#include <QMutex>
#include <QMutexLocker>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>

#include <cmath>
#include <memory>
#include <numbers>

namespace skyreckon::welcome {

namespace {

StarField buildStarField() {
    // Park–Miller minimal standard generator: s ← 16807 s mod (2^31 − 1).
    constexpr std::int64_t modulus = 2147483647;
    // The seed must lie between 1 and modulus - 1, since a state of 0 would stay 0. The product
    // reaches about 3.6e13, hence the 64-bit state. The first draw is 16807 × 7 = 117649, which
    // gives about 0.0000548.
    std::int64_t state = 7;
    auto next = [&state] {
        state = (16807 * state) % modulus;
        return double(state) / double(modulus);
    };
    StarField field{};
    for (FieldStar& star : field) {
        // Each star takes four draws in this order, so adding, removing or swapping one rearranges
        // the whole sky. Heights stay below 0.58 and sizes lie between 0.25 and 1.15.
        const double d1 = next();
        const double d2 = next();
        const double d3 = next();
        const double d4 = next();
        star = {d1, 0.58 * d2, 0.25 + 0.9 * d3, d4};
    }
    return field;
}

}  // namespace

// The field is built at the first call and then shared; initialisation of a static local is
// thread-safe, and callers get read-only access.
const StarField& starField() {
    static const StarField field = buildStarField();
    return field;
}

namespace {

// The colour seen when #060D1F at opacity `veil` lies over c; c's own opacity is kept, which is
// exact for a veil laid over everything drawn beneath as well.
QColor veiled(QColor c, double veil) {
    // White under a veil of 0.5 becomes (131, 134, 143): for red, 0.5 × 255 + 0.5 × 6 = 130.5,
    // rounded up.
    if (veil <= 0) return c;
    auto mix = [veil](int x, int v) {
        return int(std::lround((1 - veil) * x + veil * v));
    };
    return QColor(mix(c.red(), 0x06), mix(c.green(), 0x0D), mix(c.blue(), 0x1F), c.alpha());
}

// The opaque colour that c at its opacity gives blended over an opaque base.
QColor mixedOver(const QColor& c, const QColor& base) {
    // For a window of 0xFFD696 at 0.75 over 0x0B1220, alpha is stored as 191, so a is 0.749 and
    // the result is (194, 165, 120).
    const double a = c.alphaF();
    auto mix = [a](int x, int b) {
        return int(std::lround(a * x + (1 - a) * b));
    };
    return QColor(mix(c.red(), base.red()), mix(c.green(), base.green()),
                  mix(c.blue(), base.blue()));
}

// The stars of one sky, each drawn once at full strength in device pixels, placed at its own
// fraction of a pixel. A frame then blends each picture at the star's twinkle instead of
// filling an anti-aliased disc. The pictures hold for every translation by whole pixels.
struct StarSprite {
    QPoint corner;  // device pixel of the picture's top left, before the translation's whole part
    QImage image;
};
struct StarSprites {
    // These values identify a set and are compared exactly, so a horizon or veil that changes at
    // every frame needs a new set at every frame. Anything else that comes to affect the pictures
    // has to be added here.
    double W, H, horizon, veil, m11, m22, fracX, fracY;
    std::vector<StarSprite> stars;  // one per star of the field; null pictures for hidden ones
};

// Guards the list below. A finished set is immutable, so it can be read without the lock.
QMutex starSpriteMutex;
std::vector<std::shared_ptr<const StarSprites>> starSpriteSets;

// Finds the set for this geometry or builds it while holding the lock. The colour is not part of
// the comparison: `white` must be the one that belongs to `veil`, or a set of another colour would
// be returned. Shared ownership keeps a set alive for a frame still drawing it after it has left
// the list.
std::shared_ptr<const StarSprites> starSprites(const Frame& f, double h, double veil,
                                               const QTransform& scaling, const QColor& white) {
    // Rounding down keeps the fraction in 0..1 for negative offsets too: 12.25 gives 0.25, and
    // -0.25 gives 0.75 with a whole part of -1.
    const double fracX = scaling.dx() - std::floor(scaling.dx());
    const double fracY = scaling.dy() - std::floor(scaling.dy());
    QMutexLocker lock(&starSpriteMutex);
    for (const auto& set : starSpriteSets)
        if (set->W == f.W && set->H == f.H && set->horizon == h && set->veil == veil &&
            set->m11 == scaling.m11() && set->m22 == scaling.m22() && set->fracX == fracX &&
            set->fracY == fracY)
            return set;
    auto set = std::make_shared<StarSprites>(
        StarSprites{f.W, f.H, h, veil, scaling.m11(), scaling.m22(), fracX, fracY, {}});
    for (const FieldStar& star : starField()) {
        // Field heights below 0.58 land above 0.935 h. The test that follows therefore hides stars
        // only when h is less than about 31 u.
        const double y = star.y * h / 0.62;
        if (y > h - 2.0 * f.u) {
            // The empty entry keeps the pictures in step with the field, since drawSky looks up
            // both by the same index.
            set->stars.push_back({});
            continue;
        }
        const QPointF centre(scaling.m11() * star.x * f.W + fracX, scaling.m22() * y + fracY);
        const double r = star.size * 0.22 * f.u;
        const QPointF radius(r * scaling.m11(), r * scaling.m22());
        // Leaves a spare pixel around the disc for its soft edge. With centre 10.4 and radius 0.6
        // the corner is 8 and the size 5, so pixels 8 to 12 hold a disc reaching from 9.8 to 11.0.
        const QPoint corner(int(std::floor(centre.x() - radius.x())) - 1,
                            int(std::floor(centre.y() - radius.y())) - 1);
        QImage image(int(std::ceil(2 * radius.x())) + 3, int(std::ceil(2 * radius.y())) + 3,
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before its image is moved into the set.
            QPainter ip(&image);
            ip.setRenderHint(QPainter::Antialiasing, true);
            ip.setPen(Qt::NoPen);
            ip.setBrush(white);
            ip.drawEllipse(centre - QPointF(corner), radius.x(), radius.y());
        }
        set->stars.push_back({corner, std::move(image)});
    }
    // At most six sets are kept; the one built first goes, even if it was used recently.
    if (starSpriteSets.size() >= 6) starSpriteSets.erase(starSpriteSets.begin());
    starSpriteSets.push_back(set);
    return set;
}

}  // namespace

// A frame in progress keeps its own reference to its set, and the next sky drawn with star
// pictures builds a new one.
void releaseStarPictures() {
    QMutexLocker lock(&starSpriteMutex);
    starSpriteSets.clear();
}

// Paints the cached backdrop down to the horizon at h, then the stars, which change with t and so
// cannot be part of it.
void drawSky(QPainter& p, const Frame& f, double t, double h, double glow, double veil) {
    const QRectF skyRect(0, 0, f.W, h);
    drawBackdrop(p, {SkyBackdrop, h, glow, veil}, skyRect, [&](QPainter& bp) {
        // This opaque fill comes first because the gradient above it is translucent and the
        // backdrop must be opaque.
        bp.fillRect(skyRect, rgba(0x060D1F));
        const double g = 0.85 * glow;
        if (g > 0) {
            QLinearGradient grad(0, 0, 0, h);
            grad.setColorAt(0.0, rgba(0x060D1F, g));
            grad.setColorAt(0.55, rgba(0x15244A, g));
            grad.setColorAt(0.85, rgba(0x5B4A6E, g));
            grad.setColorAt(1.0, rgba(0xE79658, g));
            bp.fillRect(skyRect, grad);
        }
        if (veil > 0) bp.fillRect(skyRect, rgba(0x060D1F, veil));
    });

    // Stars begin at 0.35 of their strength at t = 0 and reach all of it at t = 3.9.
    const double strength = clamp01(t / 6.0 + 0.35);
    if (strength <= 0) return;
    const QColor white = veiled(QColor(Qt::white), veil);
    if (const std::optional<QTransform> scaling = deviceScaling(p); scaling && !plainPainting()) {
        const std::shared_ptr<const StarSprites> sprites = starSprites(f, h, veil, *scaling, white);
        // The pictures already contain the fractional offset, so only the whole part is added when
        // they are placed.
        const QPoint whole(int(std::floor(scaling->dx())), int(std::floor(scaling->dy())));
        DevicePixels devicePixels(p);
        const StarField& field = starField();
        for (std::size_t i = 0; i < field.size(); ++i) {
            const StarSprite& sprite = sprites->stars[i];
            if (sprite.image.isNull()) continue;
            const FieldStar& star = field[i];
            const double y = star.y * h / 0.62;
            // Ranges from 0.4 to 1. The factor 40 spreads the phases over more than six turns of
            // the sine, so the stars do not pulse together.
            const double twinkle = 0.7 + 0.3 * std::sin(40.0 * star.phase + 2.2 * t);
            // The disc's colour would carry this alpha; the picture is blended at it instead.
            const int alpha = faded(white, twinkle * strength * (1.0 - 0.7 * y / h)).alpha();
            if (alpha == 0) continue;
            // At t = 0, halfway down the sky and with twinkle 1, the opacity is 0.35 × 0.65 =
            // 0.2275, which is alpha 58.
            p.setOpacity(alpha / 255.0);
            p.drawImage(sprite.corner + whole, sprite.image);
        }
        return;
    }
    // Reached for plain painting or a painter that is rotated or mirrored. Position, size and
    // opacity must follow the same formulas as the pictures, or the two ways would show different
    // skies.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (const FieldStar& star : starField()) {
        const double y = star.y * h / 0.62;
        if (y > h - 2.0 * f.u) continue;  // never on or just above the horizon
        const double x = star.x * f.W;
        const double r = star.size * 0.22 * f.u;
        const double twinkle = 0.7 + 0.3 * std::sin(40.0 * star.phase + 2.2 * t);
        const double opacity = twinkle * strength * (1.0 - 0.7 * y / h);
        p.setBrush(faded(white, opacity));
        p.drawEllipse(QPointF(x, y), r, r);
    }
    p.restore();
}

void drawSea(QPainter& p, const Frame& f, double t, double h, double veil) {
    const QRectF seaRect(0, h, f.W, f.H - h);
    drawBackdrop(p, {SeaBackdrop, h, veil}, seaRect, [&](QPainter& bp) {
        QLinearGradient depth(0, h, 0, f.H);
        depth.setColorAt(0.0, rgba(0x070E1B));
        depth.setColorAt(1.0, rgba(0x1C2B44));
        bp.fillRect(seaRect, depth);
        if (veil > 0) bp.fillRect(seaRect, rgba(0x060D1F, veil));
    });

    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    // Never thinner than one logical pixel, however small the frame.
    QPen wave(veiled(rgba(0xE7AA78, 0.18), veil), std::max(1.0, 0.18 * f.u), Qt::SolidLine,
              Qt::FlatCap);
    p.setPen(wave);
    const double third = f.W / 3.0;
    for (int j = 0; j < 14; ++j) {
        // The power crowds the rows towards the horizon: row 0 lies u below it, and row 7 about a
        // third of the way down rather than half.
        const double y = h + f.u + (f.H - h) * std::pow(j / 14.0, 1.6);
        // Nearer rows drift faster, from 8 u to 47 u per unit of t. Dashes repeat every third of
        // the width, so wrapping there causes no visible jump.
        double drift = std::fmod((3 * j + 8) * t * f.u, third);
        // fmod keeps the sign of its dividend, so a negative t needs this step to bring the drift
        // back into range.
        if (drift < 0) drift += third;
        const double length = (f.W / 9.0) * (1.0 - j / 20.0);
        // Index -1 supplies the dash that slides in across the left edge.
        for (int i = -1; i <= 3; ++i) {
            const double x0 = i * third + drift;
            p.drawLine(QPointF(x0, y), QPointF(x0 + length, y));
        }
    }
    p.restore();

    // Drawn last and centred on h, so half of it lies on the sky; a sky painted afterwards would
    // cover that half.
    p.fillRect(QRectF(0, h - 0.12 * f.u, f.W, 0.24 * f.u), veiled(rgba(0xFFD2A0, 0.55), veil));
}

void drawShip(QPainter& p, const Frame& f, double t, double h) {
    const double u = f.u;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(0.58 * f.W, h + 6 * u);
    // Rocks by at most 0.012 radians, about 0.7°, around the point 6 u below the horizon. All
    // shapes below use that point as their origin, with negative y upwards.
    p.rotate(0.012 * std::sin(0.9 * t) * units::kDegPerRad);
    p.setPen(Qt::NoPen);

    const QColor hull = rgba(0x0B1220);
    p.setBrush(hull);
    const QPolygonF hullShape{QPointF(-34 * u, 0), QPointF(40 * u, 0), QPointF(46 * u, -7 * u),
                              QPointF(-38 * u, -7 * u)};
    p.drawPolygon(hullShape);
    p.fillRect(QRectF(-30 * u, -16 * u, 24 * u, 9 * u), hull);
    p.fillRect(QRectF(-33 * u, -21 * u, 30 * u, 5 * u), hull);
    p.fillRect(QRectF(-20 * u, -30 * u, 2 * u, 9 * u), hull);

    // The lit windows lie on the superstructure: each is filled with its light already mixed
    // with the hull's colour, which is what the light blended over the hull gives, edges
    // included. An opaque fill is not handed to Qt's thread pool as a blend of this many
    // anti-aliased runs is.
    for (int j = 0; j < 9; ++j) {
        // The mixed colour is right only while a window lies wholly on hull colour. This row spans
        // x from -31 u to -4.4 u, inside the block from -33 u to -3 u; moving either requires
        // checking the other.
        const QColor c = j == 2 ? rgba(0xD8423A, 0.90) : rgba(0xFFD696, 0.75);
        p.fillRect(QRectF((3.1 * j - 31) * u, -19.6 * u, 1.8 * u, 1.6 * u), mixedOver(c, hull));
    }
    for (int j = 0; j < 6; ++j)
        p.fillRect(QRectF((3.6 * j - 28) * u, -13 * u, 1.4 * u, 1.2 * u),
                   mixedOver(rgba(0xFFD696, 0.45), hull));
    for (int j = 0; j < 6; ++j)
        p.fillRect(QRectF((7 * j - 2) * u, -11 * u, 6 * u, 4 * u), rgba(0x131D31));

    p.setBrush(rgba(0xFFFFFF));
    p.drawEllipse(QPointF(-19 * u, -31 * u), 0.45 * u, 0.45 * u);
    p.restore();
}

// (x, y) is the ground point between the feet. A walking phase, even 0, selects hanging arms and
// leaves out the sextant and the flash; without one the figure stands taking a sight.
void drawNavigator(QPainter& p, const Frame& f, double x, double y, double flash,
                   std::optional<double> walkingPhase) {
    const double u = f.u;
    const QColor ink = rgba(0x05080F);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.translate(x, y);
    p.scale(1.05, 1.05);

    // The feet swing in opposition: at s = -1 they are at ∓3.6 u, at s = 0 at ∓1.6 u, and at s = 1
    // they have crossed to ±0.4 u. One cycle takes about 0.7 of phase.
    const double s = walkingPhase ? std::sin(9.0 * *walkingPhase) : 0.0;
    QPen leg(ink, 3.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(leg);
    p.drawLine(QPointF(-1.2 * u, -18 * u), QPointF((2 * s - 1.6) * u, 0));
    p.drawLine(QPointF(1.2 * u, -18 * u), QPointF((1.6 - 2 * s) * u, 0));

    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawRoundedRect(QRectF(-3.6 * u, -34 * u, 7.2 * u, 17 * u), 2 * u, 2 * u);
    p.drawEllipse(QPointF(0, -37.5 * u), 3 * u, 3 * u);
    p.drawRect(QRectF(-3.6 * u, -41.6 * u, 7.2 * u, 1.6 * u));
    p.drawEllipse(QPointF(-2.2 * u, -40.2 * u), 0.8 * u, 3.4 * u);

    QPen arm(ink, 2.2 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setBrush(Qt::NoBrush);
    p.setPen(arm);
    if (walkingPhase) {
        p.drawLine(QPointF(-2.4 * u, -32 * u), QPointF((-3 - 1.5 * s) * u, -21 * u));
        p.drawLine(QPointF(2.4 * u, -32 * u), QPointF((3 + 1.5 * s) * u, -21 * u));
    } else {
        const QPointF left[] = {{-2.5 * u, -32 * u}, {-6 * u, -35 * u}, {-4.5 * u, -38 * u}};
        p.drawPolyline(left, 3);
        const QPointF right[] = {{2.6 * u, -32 * u}, {4.6 * u, -25 * u}, {2.4 * u, -21 * u}};
        p.drawPolyline(right, 3);

        // The sextant at the eye: frame, graduated arc and index bar.
        QPen frame(ink, 0.9 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(frame);
        const QPolygonF triangle{QPointF(-4.5 * u, -38 * u), QPointF(-11 * u, -36.5 * u),
                                 QPointF(-8 * u, -30 * u)};
        p.drawPolygon(triangle);
        // The arc is centred on the triangle's corner at the eye. With y downward, its 54° run
        // from below left to almost level on the left.
        p.drawPath(arcPath(QPointF(-4.5 * u, -38 * u), 8.6 * u, 122.4, 176.4));
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawRect(QRectF(-9.5 * u, -39.2 * u, 4.6 * u, 1.3 * u));

        p.drawEllipse(QPointF(2.4 * u, -20.4 * u), 1.5 * u, 1.5 * u);
        if (flash > 0) {
            // The disc grows as it fades: radius 1.1 u at flash 1, 2.6 u at 0.5, and close to 4.1
            // u just before it vanishes.
            const double r = (1.1 + 3.0 * (1.0 - flash)) * u;
            p.setBrush(faded(color::gold, flash));
            const QPointF c(2.4 * u, -20.4 * u);
            // The bounds must enclose the whole disc because each band is clipped to them. The
            // callback may run several times, so it only draws.
            drawInBands(
                p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), [&] { p.drawEllipse(c, r, r); },
                kThinBandRows / 2);
        }
    }
    p.restore();
}

void drawWindowImitation(QPainter& p, const Frame& f) {
    const double u = f.u;
    p.fillRect(QRectF(0, 0, f.W, f.H), rgba(0x0F1729));
    p.fillRect(QRectF(0, 0, f.W, 9 * u), rgba(0x16213A));
    drawLabel(p, f, QStringLiteral("Skyreckon"), 3 * u, 4.5 * u, 3, {.weight = 600});

    p.fillRect(QRectF(0, f.H - 9 * u, f.W, 9 * u), rgba(0x16213A));
    static const QString destinations[] = {QStringLiteral("Position"), QStringLiteral("Stars"),
                                           QStringLiteral("Sun")};
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    for (int j = 0; j < 3; ++j) {
        const double x = f.W * (j + 0.5) / 3.0;
        const bool selected = j == 1;
        if (selected) {
            p.setBrush(rgba(0x4A9EFF, 0.22));
            // The corner radius is half the height, giving fully rounded ends, and the dot below
            // is centred on the same height.
            p.drawRoundedRect(QRectF(x - 7 * u, f.H - 7.6 * u, 14 * u, 3.4 * u), 1.7 * u, 1.7 * u);
        }
        const QColor c = selected ? color::mainText : color::secondaryText;
        p.setBrush(c);
        p.drawEllipse(QPointF(x, f.H - 5.9 * u), 0.7 * u, 0.7 * u);
        drawLabel(p, f, destinations[j], x, f.H - 2.4 * u, 2.1,
                  {.align = Align::Center, .color = c});
    }
    p.restore();
}

// The opacity fades border, label and value alike; an empty label leaves the border unbroken.
void drawFieldBox(QPainter& p, const Frame& f, const QString& label, const QString& value,
                  bool focused, double x, double y, double width, double opacity) {
    const double u = f.u;
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    const QColor border = focused ? color::blue : rgba(0x33415E);
    p.setPen(QPen(faded(border, opacity), (focused ? 0.35 : 0.22) * u));
    p.setBrush(Qt::NoBrush);
    if (!label.isEmpty()) {
        // The border leaves a gap where the label sits on it, as an outlined field does.
        const double gap = labelWidth(p, f, label, 1.55) + 0.8 * u;
        // Starts 0.4 u before the label and ends 0.4 u after it. The width is measured at 1.55 in
        // the default kind and weight, which must match the drawLabel call below.
        const QRectF notch(x + 0.6 * u, y - 1.2 * u, gap, 2.4 * u);
        // Reaches beyond the box on every side so that the clip does not trim the border's stroke.
        // Intersecting keeps any clip the caller has set.
        const QRect outer = QRectF(x - u, y - 2 * u, width + 2 * u, 9.4 * u).toAlignedRect();
        p.setClipRegion(QRegion(outer).subtracted(QRegion(notch.toAlignedRect())),
                        Qt::IntersectClip);
    }
    p.drawRoundedRect(QRectF(x, y, width, 5.4 * u), 0.8 * u, 0.8 * u);
    // The clip has to be gone before the label is drawn, since the label sits in the very area it
    // excludes.
    p.restore();
    drawLabel(p, f, label, x + u, y - 0.1 * u, 1.55,
              {.opacity = opacity, .color = focused ? color::blue : color::secondaryText});
    drawLabel(p, f, value, x + 1.2 * u, y + 3 * u, 2.3,
              {.kind = TextKind::Mono, .opacity = opacity});
}

}  // namespace skyreckon::welcome
