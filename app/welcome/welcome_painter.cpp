#include "welcome/welcome_painter.h"

#include "welcome/night_filter.h"
#include "welcome/scenes/welcome_scenes.h"
#include "welcome/welcome_canvas.h"
#include "welcome/welcome_figures.h"
#include "welcome/welcome_timeline.h"

#include <QImage>
#include <QPainter>
#include <QRegion>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace skyreckon::welcome {

namespace {

using ScenePainter = void (*)(QPainter&, const Frame&, double, double);

constexpr ScenePainter kScenePainters[kSceneCount] = {
    paintTwilightScene,   paintSextantScene, paintMicrometerScene, paintChronometerScene,
    paintSightEntryScene, paintFixScene,     paintTitleScene,
};

using StillTime = std::optional<double> (*)(double);

// Scenes that read the timeline's t (twinkling stars, drifting waves, the ticking chronometer)
// never stand still.
constexpr StillTime kStillTimes[kSceneCount] = {
    nullptr, nullptr, micrometerStillTime, nullptr, sightEntryStillTime, fixStillTime, nullptr,
};

// The still spell's time of a scene at local time tau, or nothing while it moves.
std::optional<double> stillTime(int scene, double tau) {
    if (plainPainting() || !kStillTimes[scene]) return std::nullopt;
    return kStillTimes[scene](tau);
}

// A scene that stands still at this local time, drawn as one picture: of the time that stands
// for the whole still spell, kept as a backdrop.
bool drawStillScene(QPainter& p, const Frame& f, int scene, double t, double tau) {
    const std::optional<double> still = stillTime(scene, tau);
    if (!still) return false;
    drawBackdrop(p, {StillSceneBackdrop, double(scene), *still}, QRectF(0, 0, f.W, f.H),
                 [&](QPainter& bp) { kScenePainters[scene](bp, f, t, *still); });
    return true;
}

void drawScene(QPainter& p, const Frame& f, int scene, double t, double tau) {
    p.save();
    if (!drawStillScene(p, f, scene, t, tau)) kScenePainters[scene](p, f, t, tau);
    p.restore();
}

using FlatAreas = std::vector<FlatArea> (*)(const Frame&, double, double);

// Scenes whose large areas of one colour are known: a cross-fade blends the colour there.
constexpr FlatAreas kFlatAreas[kSceneCount] = {
    nullptr, sextantFlatAreas, nullptr, nullptr, nullptr, nullptr, nullptr,
};

// The device pixels that a scene's flat areas cover whole, with their colours.
std::vector<std::pair<QRect, QColor>> flatPixels(const QTransform& scaling, const Frame& f,
                                                 int scene, double t, double tau) {
    std::vector<std::pair<QRect, QColor>> pixels;
    if (!kFlatAreas[scene]) return pixels;
    for (const FlatArea& flat : kFlatAreas[scene](f, t, tau)) {
        const QRectF area = scaling.mapRect(flat.area.normalized());
        const QPoint topLeft(int(std::ceil(area.left())), int(std::ceil(area.top())));
        const QPoint end(int(std::floor(area.right())), int(std::floor(area.bottom())));
        if (end.x() > topLeft.x() && end.y() > topLeft.y())
            pixels.emplace_back(QRect(topLeft, end - QPoint(1, 1)), flat.color);
    }
    return pixels;
}

// A scene fading in or out is drawn into an offscreen layer and composited at its opacity, so that
// its overlapping shapes fade as one picture. The layer is reused from frame to frame.
void drawSceneLayer(QPainter& p, const Frame& f, int scene, double t, double tau, double opacity) {
    const int alpha = skyreckon::welcome::layerAlpha(opacity);
    {
        // A still scene is one opaque picture: blended straight onto the frame, it fades as one.
        p.save();
        p.setOpacity(alpha / 255.0);
        const bool drawn = drawStillScene(p, f, scene, t, tau);
        p.restore();
        if (drawn) return;
    }
    const double dpr = pixelScale(p);
    const QSize pixels(int(std::ceil(f.W * dpr)), int(std::ceil(f.H * dpr)));
    const std::optional<QTransform> scaling = deviceScaling(p);
    const bool quick = scaling && !plainPainting();
    // Where the scene is of one colour, that colour is blended onto the frame; the layer holds
    // and blends the rest only.
    const std::vector<std::pair<QRect, QColor>> flats =
        quick ? flatPixels(*scaling, f, scene, t, tau) : std::vector<std::pair<QRect, QColor>>{};
    const QPoint at = quick ? scaling->map(QPointF(0, 0)).toPoint() : QPoint();
    QRegion detail(QRect(QPoint(0, 0), pixels));
    for (const auto& [rect, color] : flats) detail -= rect.translated(-at);
    // The layer is taken in device pixels (ratio 1, its painter scaled), so that it is blended
    // pixel for pixel.
    thread_local QImage layer;
    if (layer.size() != pixels) layer = QImage(pixels, QImage::Format_RGB32);
    {
        QPainter lp(&layer);
        if (!flats.empty()) lp.setClipRegion(detail);
        lp.scale(dpr, dpr);
        // Every scene paints its whole canvas; only a last column or row that the canvas covers
        // in part needs a clean background beneath it.
        const double right = std::floor(f.W * dpr - 1e-9) / dpr;
        const double bottom = std::floor(f.H * dpr - 1e-9) / dpr;
        if (right * dpr + 1 > f.W * dpr)
            fillArea(lp, QRectF(right, 0, f.W + 1, f.H + 1), color::background);
        if (bottom * dpr + 1 > f.H * dpr)
            fillArea(lp, QRectF(0, bottom, f.W + 1, f.H + 1), color::background);
        lp.setRenderHints(p.renderHints());
        drawScene(lp, f, scene, t, tau);
    }
    if (!quick) {
        p.save();
        p.setOpacity(alpha / 255.0);
        p.drawImage(QRectF(0, 0, f.W, f.H), layer);
        p.restore();
        return;
    }
    // Blended a few dozen rows at a time (see kBlendRows).
    DevicePixels devicePixels(p);
    p.setOpacity(alpha / 255.0);
    for (const QRect& part : detail)
        forEachBand(part,
                    [&](const QRect& band) { p.drawImage(at + band.topLeft(), layer, band); });
    p.setOpacity(1.0);
    for (const auto& [rect, color] : flats) {
        QColor faded = color;
        faded.setAlpha(alpha);
        forEachBand(rect, [&](const QRect& band) { p.fillRect(band, faded); });
    }
}

// A moving scene fading in over a still one mixes with it as the still one fading out over the
// moving one would: the moving scene is drawn at full strength straight onto the frame and the
// still picture blended over it at the remaining opacity, with no layer in between.
bool crossFadeOverStill(QPainter& p, const Frame& f, double t, const SceneLayer& outgoing,
                        const SceneLayer& incoming) {
    const int alpha = skyreckon::welcome::layerAlpha(incoming.opacity);
    if (skyreckon::welcome::layerAlpha(outgoing.opacity) < 255 || alpha >= 255) return false;
    if (!stillTime(outgoing.scene, outgoing.localTime) ||
        stillTime(incoming.scene, incoming.localTime))
        return false;
    drawScene(p, f, incoming.scene, t, incoming.localTime);
    p.save();
    p.setOpacity((255 - alpha) / 255.0);
    drawStillScene(p, f, outgoing.scene, t, outgoing.localTime);
    p.restore();
    return true;
}

// A still scene fading in over a moving one with areas of one colour. Elsewhere the moving scene
// is drawn and the still picture blended over it; in those areas the moving scene is not drawn:
// a few dozen rows at a time, the still picture is copied and the colour blended over it at the
// remaining opacity while the rows are still in the processor's cache.
bool crossFadeIntoStill(QPainter& p, const Frame& f, double t, const SceneLayer& outgoing,
                        const SceneLayer& incoming) {
    const int alpha = skyreckon::welcome::layerAlpha(incoming.opacity);
    if (skyreckon::welcome::layerAlpha(outgoing.opacity) < 255 || alpha >= 255) return false;
    if (stillTime(outgoing.scene, outgoing.localTime) ||
        !stillTime(incoming.scene, incoming.localTime))
        return false;
    const std::optional<QTransform> scaling = deviceScaling(p);
    if (!scaling) return false;
    const std::vector<std::pair<QRect, QColor>> flats =
        flatPixels(*scaling, f, outgoing.scene, t, outgoing.localTime);
    if (flats.empty()) return false;
    QRegion detail(scaling->mapRect(QRectF(0, 0, f.W, f.H)).toAlignedRect());
    for (const auto& [rect, color] : flats) detail -= rect;
    p.save();
    clipToDevicePixels(p, detail);
    drawScene(p, f, outgoing.scene, t, outgoing.localTime);
    p.restore();
    for (const QRect& part : detail) {
        p.save();
        clipToDevicePixels(p, QRegion(part));
        p.setOpacity(alpha / 255.0);
        drawStillScene(p, f, incoming.scene, t, incoming.localTime);
        p.restore();
    }
    for (const auto& [rect, color] : flats) {
        QColor over = color;
        over.setAlpha(255 - alpha);
        forEachBand(rect, [&](const QRect& band) {
            p.save();
            clipToDevicePixels(p, QRegion(band));
            drawStillScene(p, f, incoming.scene, t, incoming.localTime);
            {
                DevicePixels devicePixels(p);
                p.fillRect(band, over);
            }
            p.restore();
        });
    }
    return true;
}

void drawCaption(QPainter& p, const Frame& f, double t) {
    const skyreckon::welcome::Caption caption = skyreckon::welcome::captionAt(t);
    if (caption.text[0] == '\0' || caption.opacity <= 0) return;
    const QString text = QString::fromUtf8(caption.text);
    const double u = f.u;
    const double w = labelWidth(p, f, text, 2.9);
    QColor plate = color::background;
    plate.setAlpha(int(std::lround(184.0 * caption.opacity)));
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(Qt::NoPen);
    p.setBrush(plate);
    const QRectF box(f.W / 2 - (w + 5 * u) / 2, f.H - 12.5 * u, w + 5 * u, 6 * u);
    drawInBands(p, box, [&] { p.drawRoundedRect(box, u, u); });
    p.restore();
    drawLabel(p, f, text, f.W / 2, f.H - 9.5 * u, 2.9,
              {.align = Align::Center, .opacity = caption.opacity});
}

}  // namespace

namespace {
std::atomic<int> livePainters{0};
}

WelcomePainter::WelcomePainter(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setOpaquePainting(true);
    setAntialiasing(true);
    ++livePainters;
}

WelcomePainter::~WelcomePainter() {
    // The cached backdrops serve only while an animation is on screen.
    if (--livePainters == 0) {
        releaseBackdrops();
        releaseStarPictures();
    }
}

void WelcomePainter::setT(double t) {
    if (t == m_t) return;
    m_t = t;
    emit tChanged();
    update();
}

void WelcomePainter::setNight(bool night) {
    if (night == m_night) return;
    m_night = night;
    emit nightChanged();
    update();
}

void WelcomePainter::paint(QPainter* painter) {
    paint(*painter, size(), m_t);
    if (!m_night) return;
    // The item paints into an image (its default render target), which is filtered in place once
    // the frame is complete; any other device gets the frame through an image of its pixels.
    if (painter->device()->devType() == QInternal::Image) {
        applyNightFilter(*static_cast<QImage*>(painter->device()));
        return;
    }
    const double dpr = pixelScale(*painter);
    QImage frame(QSize(int(std::ceil(width() * dpr)), int(std::ceil(height() * dpr))),
                 QImage::Format_ARGB32_Premultiplied);
    frame.setDevicePixelRatio(dpr);
    frame.fill(Qt::transparent);
    {
        QPainter fp(&frame);
        paint(fp, size(), m_t);
    }
    applyNightFilter(frame);
    painter->drawImage(QRectF(0, 0, width(), height()), frame);
}

void WelcomePainter::paint(QPainter& p, const QSizeF& size, double t) {
    const Frame f = Frame::of(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const skyreckon::welcome::SceneLayers visible = skyreckon::welcome::visibleScenes(t);
    // Every scene covers the whole canvas, so nothing beneath the uppermost scene at full
    // strength shows: the scene fading out under its successor is not drawn at all, and the
    // background shows only under a fading scene.
    int first = 0;
    for (int i = 0; i < visible.count; ++i)
        if (skyreckon::welcome::layerAlpha(visible.layers[std::size_t(i)].opacity) >= 255)
            first = i;
    if (visible.count == 0 ||
        skyreckon::welcome::layerAlpha(visible.layers[std::size_t(first)].opacity) < 255)
        p.fillRect(QRectF(0, 0, f.W, f.H), color::background);
    p.setClipRect(QRectF(0, 0, f.W, f.H), Qt::IntersectClip);
    if (f.W > 0 && f.H > 0) {
        if (visible.count - first == 2) {
            const SceneLayer& outgoing = visible.layers[std::size_t(first)];
            const SceneLayer& incoming = visible.layers[std::size_t(first + 1)];
            if (crossFadeOverStill(p, f, t, outgoing, incoming) ||
                crossFadeIntoStill(p, f, t, outgoing, incoming))
                first = visible.count;
        }
        for (int i = first; i < visible.count; ++i) {
            const skyreckon::welcome::SceneLayer& layer = visible.layers[std::size_t(i)];
            if (skyreckon::welcome::layerAlpha(layer.opacity) >= 255)
                drawScene(p, f, layer.scene, t, layer.localTime);
            else
                drawSceneLayer(p, f, layer.scene, t, layer.localTime, layer.opacity);
        }
        drawCaption(p, f, t);
    }
    p.restore();
}

void WelcomePainter::paintScene(QPainter& p, const QSizeF& size, int scene, double t, double tau) {
    const Frame f = Frame::of(size);
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.fillRect(QRectF(0, 0, f.W, f.H), color::background);
    p.setClipRect(QRectF(0, 0, f.W, f.H), Qt::IntersectClip);
    if (scene >= 0 && scene < kSceneCount && f.W > 0 && f.H > 0) drawScene(p, f, scene, t, tau);
    p.restore();
}

}  // namespace skyreckon::welcome
