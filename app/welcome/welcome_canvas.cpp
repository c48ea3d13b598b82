#include "welcome/welcome_canvas.h"

#include "screens/ui_font.h"
#include "welcome/frame_pixels.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QMutexLocker>
#include <QPaintDevice>
#include <QRecursiveMutex>
#include <QStaticText>
#include <QStringList>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace skyreckon::welcome {

namespace {
thread_local LabelRecorder* activeRecorder = nullptr;

constexpr double kLineHeight = 1.15;

// A label font as resolved for one device resolution, with the metrics that place its lines.
struct ResolvedFont {
    TextKind kind;
    int weight;
    double pixelSize;
    int dpi;
    QFont font;
    double ascent;
    double descent;
};

// A text laid out once in one font: drawn again without shaping it again.
struct TextLayout {
    QStaticText text;
    double width;
};

// Frames repeat the same few dozen fonts and a few hundred texts, so both are kept. The layouts
// are keyed by the font's index and the text; when the fonts are dropped, so are the layouts.
struct TextCache {
    std::vector<ResolvedFont> fonts;
    QHash<QString, TextLayout> layouts;
};

thread_local TextCache textCache;

int deviceDpi(const QPaintDevice* device) {
    return device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96;
}

std::size_t resolvedFont(TextKind kind, int weight, double pixelSize, const QPaintDevice* device) {
    const int dpi = deviceDpi(device);
    std::vector<ResolvedFont>& fonts = textCache.fonts;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        const ResolvedFont& f = fonts[i];
        if (f.kind == kind && f.weight == weight && f.pixelSize == pixelSize && f.dpi == dpi)
            return i;
    }
    if (fonts.size() >= 256) {  // a canvas that keeps changing size
        fonts.clear();
        textCache.layouts.clear();
    }
    const QFont font = labelFont(kind, weight, pixelSize, device);
    const QFontMetricsF fm(font, const_cast<QPaintDevice*>(device));
    fonts.push_back({kind, weight, pixelSize, dpi, font, fm.ascent(), fm.descent()});
    return fonts.size() - 1;
}

const TextLayout& layoutOf(const QString& text, std::size_t fontIndex, const QPaintDevice* device) {
    QString key;
    key.reserve(text.size() + 2);
    key.append(QChar(char16_t(0xE000 + fontIndex))).append(QChar(u'\x1F')).append(text);
    auto it = textCache.layouts.constFind(key);
    if (it != textCache.layouts.constEnd()) return it.value();
    if (textCache.layouts.size() >= 2048) textCache.layouts.clear();
    const QFont& font = textCache.fonts[fontIndex].font;
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    staticText.prepare(QTransform(), font);
    const double width =
        QFontMetricsF(font, const_cast<QPaintDevice*>(device)).horizontalAdvance(text);
    return textCache.layouts.insert(key, {staticText, width}).value();
}

// Glyphs this many device pixels high or more are not kept in Qt's glyph cache: each is filled
// as a path at every frame. Such a label (the title, the chronometer's digits) is drawn once
// into a picture at its place's fraction of a device pixel and blended at its opacity after.
constexpr double kLargeGlyphPixels = 64.0;

struct LargeLabel {
    TextKind kind;
    int weight;
    double pixelSize;
    int dpi;
    QString text;
    QRgb color;
    double m11, m22, fracX, fracY;
    QPoint offset;  // of the picture's corner from the whole device pixel of the text's origin
    QImage image;
};
// Shared by the threads that paint (like the backdrops) and dropped with them.
QMutex largeLabelMutex;
std::vector<LargeLabel> largeLabels;

bool drawLargeLabel(QPainter& p, std::size_t fontIndex, const TextLayout& layout, QPointF origin,
                    const QColor& color, int alpha) {
    const ResolvedFont& font = textCache.fonts[fontIndex];
    if (plainPainting() || color.alpha() == 0) return false;
    const std::optional<QTransform> scaling = deviceScaling(p);
    if (!scaling || font.pixelSize * scaling->m22() < kLargeGlyphPixels) return false;
    const QPointF at = scaling->map(origin);
    const QPointF whole(std::floor(at.x()), std::floor(at.y()));
    const double fracX = at.x() - whole.x();
    const double fracY = at.y() - whole.y();
    const QRgb rgb = color.rgba();
    const QString& text = layout.text.text();
    QMutexLocker lock(&largeLabelMutex);
    const LargeLabel* found = nullptr;
    for (const LargeLabel& l : largeLabels)
        if (l.kind == font.kind && l.weight == font.weight && l.pixelSize == font.pixelSize &&
            l.dpi == font.dpi && l.color == rgb && l.m11 == scaling->m11() &&
            l.m22 == scaling->m22() && l.fracX == fracX && l.fracY == fracY && l.text == text)
            found = &l;
    if (!found) {
        if (largeLabels.size() >= 32) largeLabels.clear();
        // Room around the line for accents, descenders and overhanging glyphs.
        const double height = font.ascent + font.descent;
        const int margin = int(std::ceil(0.5 * height * scaling->m22()));
        const QSize size(int(std::ceil(layout.width * scaling->m11())) + 2 * margin,
                         int(std::ceil(height * scaling->m22())) + 2 * margin);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter ip(&image);
            ip.setRenderHints(p.renderHints());
            ip.translate(margin + fracX, margin + fracY);
            ip.scale(scaling->m11(), scaling->m22());
            ip.setFont(font.font);
            ip.setPen(color);
            ip.drawStaticText(QPointF(0, 0), layout.text);
        }
        largeLabels.push_back({font.kind, font.weight, font.pixelSize, font.dpi, text, rgb,
                               scaling->m11(), scaling->m22(), fracX, fracY,
                               QPoint(-margin, -margin), std::move(image)});
        found = &largeLabels.back();
    }
    DevicePixels devicePixels(p);
    p.setOpacity(p.opacity() * alpha / color.alpha());
    p.drawImage(whole.toPoint() + found->offset, found->image);
    return true;
}

}  // namespace

QColor rgba(unsigned rgb, double opacity) {
    QColor c(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    c.setAlpha(int(std::lround(255.0 * clamp01(opacity))));
    return c;
}

QColor faded(const QColor& c, double opacity) {
    QColor out = c;
    out.setAlpha(int(std::lround(c.alpha() * clamp01(opacity))));
    return out;
}

double clamp01(double x) {
    if (!(x > 0.0)) return 0.0;  // also maps NaN to 0
    return x < 1.0 ? x : 1.0;
}

double ease(double x) {
    x = clamp01(x);
    if (x < 0.5) return 2.0 * x * x;
    const double r = 2.0 - 2.0 * x;
    return 1.0 - r * r / 2.0;
}

double progress(double tau, double from, double over) {
    return clamp01((tau - from) / over);
}

namespace {

// The monospaced labels are set in the font the module ships (DejaVu Sans Mono), asked for by name
// on every platform. The scenes are laid out for figures 0.55 em wide; DejaVu Sans Mono's are
// 0.60 em, so the font is narrowed to the same width and the chronometer's digits stay inside
// their case.
QFont monoFamily() {
    QFont font;
    font.setFamilies(QStringList{QString::fromLatin1(screens::kMonoFontFamily)});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

int monoStretch() {
    static const int stretch = [] {
        QFont probe = monoFamily();
        probe.setPixelSize(100);
        const double advance = QFontMetricsF(probe).horizontalAdvance(QLatin1Char('0')) / 100.0;
        if (!(advance > 0.56)) return 100;
        return std::clamp(int(std::lround(100.0 * 0.55 / advance)), 80, 100);
    }();
    return stretch;
}

}  // namespace

QFont labelFont(TextKind kind, int weight, double pixelSize, const QPaintDevice* device) {
    // The application's default font (the UI font) for "body" and "display".
    QFont font = kind == TextKind::Mono ? monoFamily() : QFont();
    if (kind == TextKind::Mono) font.setStretch(monoStretch());
    const double dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 96.0;
    font.setPointSizeF(std::max(pixelSize, 0.01) * 72.0 / dpi);
    font.setWeight(QFont::Weight(std::clamp(weight, 100, 900)));
    if (kind == TextKind::Display) font.setLetterSpacing(QFont::PercentageSpacing, 102.0);
    font.setKerning(true);
    return font;
}

void drawLabel(QPainter& p, const Frame& f, const QString& text, double x, double y, double size,
               const LabelStyle& style) {
    if (text.isEmpty()) return;
    const double px = size * f.u;
    const std::size_t fontIndex = resolvedFont(style.kind, style.weight, px, p.device());
    const ResolvedFont& font = textCache.fonts[fontIndex];
    const TextLayout& layout = layoutOf(text, fontIndex, p.device());
    const double width = layout.width;
    const double lineHeight = kLineHeight * px;
    double left = x;
    if (style.align == Align::Center)
        left = x - width / 2.0;
    else if (style.align == Align::Right)
        left = x - width;
    const double top = y - lineHeight / 2.0;
    // The line's extra height is shared above and below in proportion to ascent and descent.
    const double glyphHeight = font.ascent + font.descent;
    const double baseline = top + (glyphHeight > 0 ? font.ascent * lineHeight / glyphHeight : px);
    const QColor color = faded(style.color, style.opacity);

    if (activeRecorder)
        activeRecorder->labels.push_back(
            {text, p.worldTransform().mapRect(QRectF(left, top, width, lineHeight)), color, size,
             style.kind});
    if (color.alpha() == 0) return;

    const QPointF origin(left, baseline - font.ascent);
    if (drawLargeLabel(p, fontIndex, layout, origin, style.color, color.alpha())) return;
    p.setFont(font.font);
    p.setPen(color);
    p.drawStaticText(origin, layout.text);
}

double labelWidth(QPainter& p, const Frame& f, const QString& text, double size, TextKind kind,
                  int weight) {
    const std::size_t fontIndex = resolvedFont(kind, weight, size * f.u, p.device());
    return layoutOf(text, fontIndex, p.device()).width;
}

namespace {

thread_local int plainDepth = 0;

// A band of a cached backdrop's rows: either all of one colour or copied from the picture.
struct RowBand {
    int top;
    int rows;
    bool uniform;
    QRgb color;
};

// Bands of equal rows, so that an opaque picture whose rows are each of one colour (a gradient
// from top to bottom) is filled, writing its pixels without reading a copy of them.
std::vector<RowBand> rowBands(const QImage& image) {
    std::vector<RowBand> bands;
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        const bool uniform = std::all_of(line, line + width, [&](QRgb c) { return c == line[0]; });
        if (!bands.empty() && bands.back().uniform == uniform &&
            (!uniform || bands.back().color == line[0])) {
            ++bands.back().rows;
            continue;
        }
        bands.push_back({y, 1, uniform, line[0]});
    }
    return bands;
}

// Cached backdrops for the current canvas. The painter may run on the scene graph's render
// thread while the item lives on the GUI thread, hence the lock. The pictures are taken in
// device pixels (ratio 1, the painter scaled), so that they can be copied pixel for pixel.
struct Backdrop {
    BackdropKey key;
    QRectF area;
    double dpr;
    QImage image;
    std::vector<RowBand> bands;
};
// Recursive: a scene's still picture is painted from the scene, which draws its own backdrops.
QRecursiveMutex backdropMutex;
std::vector<Backdrop> backdrops;
constexpr std::size_t kMaxBackdrops = 12;

}  // namespace

void drawBackdrop(QPainter& p, const BackdropKey& key, const QRectF& requested,
                  const std::function<void(QPainter&)>& paint, bool opaque) {
    const double dpr = pixelScale(p);
    QRectF area = requested;
    if (!opaque) {
        // A picture with transparent surroundings is taken on whole device pixels, so that it is
        // copied without shifting its content by a fraction of a pixel.
        const double left = std::floor(area.left() * dpr) / dpr;
        const double top = std::floor(area.top() * dpr) / dpr;
        area = QRectF(QPointF(left, top), QPointF(std::ceil(area.right() * dpr) / dpr,
                                                  std::ceil(area.bottom() * dpr) / dpr));
    }
    const QSize pixels(int(std::ceil(area.width() * dpr - 1e-9)),
                       int(std::ceil(area.height() * dpr - 1e-9)));
    if (plainPainting() || pixels.isEmpty()) {
        p.save();
        paint(p);
        p.restore();
        return;
    }
    QMutexLocker lock(&backdropMutex);
    Backdrop* found = nullptr;
    for (Backdrop& b : backdrops)
        if (b.key == key && b.area == area && b.dpr == dpr) found = &b;
    if (!found) {
        if (backdrops.size() >= kMaxBackdrops) backdrops.erase(backdrops.begin());
        QImage image(pixels, opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied);
        image.fill(opaque ? Qt::black : Qt::transparent);
        {
            QPainter ip(&image);
            ip.setRenderHints(p.renderHints());
            ip.scale(dpr, dpr);
            ip.translate(-area.topLeft());
            paint(ip);
        }
        std::vector<RowBand> bands =
            opaque ? rowBands(image) : std::vector<RowBand>{{0, image.height(), false, 0}};
        backdrops.push_back({key, area, dpr, std::move(image), std::move(bands)});
        found = &backdrops.back();
    }
    const std::optional<QTransform> scaling = deviceScaling(p);
    if (!scaling) {
        p.drawImage(area, found->image);
        return;
    }
    // Placed on the device pixel nearest to its corner, as a copy of the picture would be.
    const QPoint at = scaling->map(area.topLeft()).toPoint();
    const int width = found->image.width();
    // Rows outside the clip are passed over.
    int clipTop = at.y();
    int clipEnd = at.y() + found->image.height();
    if (p.hasClipping()) {
        const QRect clip = scaling->mapRect(p.clipBoundingRect()).toAlignedRect();
        clipTop = std::max(clipTop, clip.top());
        clipEnd = std::min(clipEnd, clip.bottom() + 1);
    }
    if (std::optional<FramePixels> pixels = opaque ? FramePixels::of(p) : std::nullopt) {
        // Straight into the frame: each row of one colour filled, the others copied.
        for (const RowBand& band : found->bands) {
            if (at.y() + band.top + band.rows <= clipTop || at.y() + band.top >= clipEnd) continue;
            const QRect rows(at.x(), at.y() + band.top, width, band.rows);
            if (band.uniform)
                pixels->fill(rows, band.color);
            else
                pixels->copy(rows.topLeft(), found->image, QRect(0, band.top, width, band.rows));
        }
        return;
    }
    DevicePixels devicePixels(p);
    for (const RowBand& band : found->bands) {
        // In pieces of a few dozen rows: blended at an opacity, a taller piece would be handed
        // to Qt's thread pool, which costs more processor time than it saves.
        for (int top = band.top; top < band.top + band.rows; top += kBlendRows) {
            const int rows = std::min(kBlendRows, band.top + band.rows - top);
            if (at.y() + top + rows <= clipTop || at.y() + top >= clipEnd) continue;
            if (band.uniform)
                p.fillRect(QRect(at.x(), at.y() + top, width, rows), QColor(band.color));
            else
                p.drawImage(QPoint(at.x(), at.y() + top), found->image, QRect(0, top, width, rows));
        }
    }
}

void clipToDevicePixels(QPainter& p, const QRegion& region) {
    const QTransform world = p.worldTransform();
    const double ratio = p.device() ? p.device()->devicePixelRatio() : 1.0;
    p.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
    p.setClipRegion(region, Qt::IntersectClip);
    p.setWorldTransform(world);
}

void fillArea(QPainter& p, const QRectF& area, const QColor& color) {
    const std::optional<QTransform> scaling = deviceScaling(p);
    if (plainPainting() || !scaling) {
        p.fillRect(area, color);
        return;
    }
    // Cut at whole device rows, the strips cover each pixel as the whole rectangle does. Qt
    // counts the runs of pixels it blends, not rows: a side at a fraction of a pixel adds a run
    // of partly covered pixels to every row, so such a rectangle goes in thinner strips.
    const QRectF pixels = scaling->mapRect(area.normalized());
    if (color.alpha() == 255 && p.testRenderHint(QPainter::Antialiasing)) {
        if (std::optional<FramePixels> frame = FramePixels::of(p)) {
            frame->fill(pixels, color.rgba());
            return;
        }
    }
    const bool wholeColumns =
        pixels.left() == std::floor(pixels.left()) && pixels.right() == std::floor(pixels.right());
    const int rows = wholeColumns ? kBlendRows : kThinBandRows;
    DevicePixels devicePixels(p);
    for (double top = pixels.top(); top < pixels.bottom();) {
        const double bottom = std::min(pixels.bottom(), std::floor(top) + rows);
        p.fillRect(QRectF(pixels.left(), top, pixels.width(), bottom - top), color);
        top = bottom;
    }
}

void releaseBackdrops() {
    {
        QMutexLocker lock(&backdropMutex);
        backdrops.clear();
    }
    QMutexLocker lock(&largeLabelMutex);
    largeLabels.clear();
}

PlainPainting::PlainPainting() {
    ++plainDepth;
}
PlainPainting::~PlainPainting() {
    --plainDepth;
}
bool plainPainting() {
    return plainDepth > 0 || activeRecorder != nullptr;
}

std::optional<QTransform> deviceScaling(const QPainter& p) {
    const QTransform t = p.deviceTransform();
    if (t.type() > QTransform::TxScale || !(t.m11() > 0) || !(t.m22() > 0)) return std::nullopt;
    return t;
}

DevicePixels::DevicePixels(QPainter& p) : m_painter(p) {
    m_painter.save();
    // The device's own pixel ratio stays in the painter's map; the world transform undoes it.
    const double ratio = p.device() ? p.device()->devicePixelRatio() : 1.0;
    m_painter.setWorldTransform(QTransform::fromScale(1.0 / ratio, 1.0 / ratio));
}
DevicePixels::~DevicePixels() {
    m_painter.restore();
}

LabelRecorder::LabelRecorder() : m_previous(activeRecorder) {
    activeRecorder = this;
}
LabelRecorder::~LabelRecorder() {
    activeRecorder = m_previous;
}

const DrawnLabel* LabelRecorder::find(const QString& text) const {
    for (const DrawnLabel& l : labels)
        if (l.text == text) return &l;
    return nullptr;
}

double pixelScale(const QPainter& p) {
    // The device transform maps logical coordinates to device pixels and already holds the
    // device's pixel ratio; its scale is the length of a transformed unit vector.
    const QTransform t = p.deviceTransform();
    const double scale = std::hypot(t.m11(), t.m12());
    return scale > 0.0 && std::isfinite(scale) ? scale : 1.0;
}

QPainterPath arcPath(QPointF c, double r, double a0, double a1) {
    QPainterPath path;
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    path.arcMoveTo(box, -a0);
    path.arcTo(box, -a0, -(a1 - a0));
    return path;
}

}  // namespace skyreckon::welcome
