#include "welcome_canvas.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace welcomeart {

namespace {
thread_local LabelRecorder* activeRecorder = nullptr;

constexpr double kLineHeight = 1.15;
} // namespace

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

QFont labelFont(TextKind kind, int weight, double pixelSize, const QPaintDevice* device) {
    QFont font;  // the application's default sans-serif for "body" and "display"
    if (kind == TextKind::Mono) {
        // Consolas where it exists (Windows), then Courier New, then the system's monospace.
        font.setFamilies(QStringList{QStringLiteral("Consolas"), QStringLiteral("Courier New"),
                                     QStringLiteral("monospace")});
        font.setStyleHint(QFont::TypeWriter);
        font.setFixedPitch(true);
    }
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
    const QFont font = labelFont(style.kind, style.weight, px, p.device());
    const QFontMetricsF fm(font, p.device());
    const double width = fm.horizontalAdvance(text);
    const double lineHeight = kLineHeight * px;
    double left = x;
    if (style.align == Align::Center) left = x - width / 2.0;
    else if (style.align == Align::Right) left = x - width;
    const double top = y - lineHeight / 2.0;
    // The line's extra height is shared above and below in proportion to ascent and descent.
    const double glyphHeight = fm.ascent() + fm.descent();
    const double baseline = top + (glyphHeight > 0 ? fm.ascent() * lineHeight / glyphHeight : px);
    const QColor color = faded(style.color, style.opacity);

    if (activeRecorder)
        activeRecorder->labels.push_back({text, p.worldTransform().mapRect(QRectF(left, top, width, lineHeight)),
                                          color, size, style.kind});
    if (color.alpha() == 0) return;

    p.setFont(font);
    p.setPen(color);
    p.drawText(QPointF(left, baseline), text);
}

double labelWidth(QPainter& p, const Frame& f, const QString& text, double size, TextKind kind,
                  int weight) {
    const QFontMetricsF fm(labelFont(kind, weight, size * f.u, p.device()), p.device());
    return fm.horizontalAdvance(text);
}

LabelRecorder::LabelRecorder() : previous_(activeRecorder) { activeRecorder = this; }
LabelRecorder::~LabelRecorder() { activeRecorder = previous_; }

const DrawnLabel* LabelRecorder::find(const QString& text) const {
    for (const DrawnLabel& l : labels)
        if (l.text == text) return &l;
    return nullptr;
}

} // namespace welcomeart
