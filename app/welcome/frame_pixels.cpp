#include "welcome/frame_pixels.h"

#include "welcome/welcome_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace skyreckon::welcome {

std::optional<FramePixels> FramePixels::of(QPainter& p) {
    if (plainPainting() || !p.isActive() || !p.device()) return std::nullopt;
    if (p.device()->devType() != QInternal::Image) return std::nullopt;
    auto* image = static_cast<QImage*>(p.device());
    switch (image->format()) {
        case QImage::Format_RGB32:
        case QImage::Format_ARGB32:
        case QImage::Format_ARGB32_Premultiplied:
            break;
        default:
            return std::nullopt;
    }
    // QPainter gives the image pixels of its own when it begins; should they be shared again,
    // writing them would first copy them, away from the painter's.
    if (!image->isDetached()) return std::nullopt;
    if (p.opacity() < 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver)
        return std::nullopt;
    QRegion clip(image->rect());
    if (p.hasClipping()) {
        DevicePixels devicePixels(p);
        clip &= p.clipRegion();
    }
    return FramePixels(image, std::move(clip));
}

namespace {

// Fills a run of pixels: a few one by one, then the filled part copied onto what follows it,
// doubling each time (the library's copy moves many pixels per instruction, a plain loop one).
void fillRun(QRgb* run, int count, QRgb pixel) {
    constexpr int kFirst = 16;
    std::fill_n(run, std::min(count, kFirst), pixel);
    for (int filled = kFirst; filled < count; filled *= 2)
        std::memcpy(run + filled, run,
                    std::size_t(std::min(filled, count - filled)) * sizeof(QRgb));
}

// c over d at a coverage of 0 to 256, channel by channel (alpha too: both are premultiplied).
QRgb blend(QRgb c, QRgb d, int coverage) {
    const quint64 spread = 0x00FF00FF00FF00FFull;
    auto widen = [&](QRgb x) {
        return (quint64(x) | (quint64(x) << 24)) & spread;
    };
    const quint64 mixed = (widen(c) * quint64(coverage) + widen(d) * quint64(256 - coverage)) >> 8;
    const quint64 m = mixed & spread;
    return QRgb(m | (m >> 24));
}

}  // namespace

void FramePixels::fill(const QRect& rect, QRgb color) {
    const QRgb pixel = color | 0xFF000000u;
    uchar* bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    for (const QRect& part : m_clip.intersected(rect)) {
        QRgb* first = reinterpret_cast<QRgb*>(bits + part.top() * stride) + part.left();
        fillRun(first, part.width(), pixel);
        for (int y = part.top() + 1; y <= part.bottom(); ++y)
            std::memcpy(reinterpret_cast<QRgb*>(bits + y * stride) + part.left(), first,
                        std::size_t(part.width()) * sizeof(QRgb));
    }
}

void FramePixels::fill(const QRectF& area, QRgb color) {
    const QRectF a = area.normalized();
    if (a.isEmpty()) return;
    // The part covered whole is filled; the rims around it are blended by their coverage.
    const QRect whole(QPoint(int(std::ceil(a.left())), int(std::ceil(a.top()))),
                      QPoint(int(std::floor(a.right())) - 1, int(std::floor(a.bottom())) - 1));
    if (!whole.isEmpty()) fill(whole, color);
    const QRect touched(QPoint(int(std::floor(a.left())), int(std::floor(a.top()))),
                        QPoint(int(std::ceil(a.right())) - 1, int(std::ceil(a.bottom())) - 1));
    // How much of the pixel row or column starting at p the area covers, 0 to 256.
    auto cover = [](double p, double from, double to) {
        return int(
            std::lround(256.0 * std::clamp(std::min(to, p + 1) - std::max(from, p), 0.0, 1.0)));
    };
    uchar* bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    const QRgb pixel = color | 0xFF000000u;
    for (const QRect& part : m_clip.intersected(touched)) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const int cy = cover(y, a.top(), a.bottom());
            auto* line = reinterpret_cast<QRgb*>(bits + y * stride);
            for (int x = part.left(); x <= part.right(); ++x) {
                if (whole.contains(x, y)) {
                    x = std::max(x, whole.right());
                    continue;
                }
                const int c = cy * cover(x, a.left(), a.right()) / 256;
                line[x] = blend(pixel, line[x], c);
            }
        }
    }
}

void FramePixels::copy(const QPoint& at, const QImage& picture, const QRect& from) {
    const QRect source = from & picture.rect();
    const QPoint shift = at - from.topLeft();
    uchar* bits = m_image->bits();
    const qsizetype stride = m_image->bytesPerLine();
    for (const QRect& part : m_clip.intersected(source.translated(shift))) {
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y - shift.y()));
            auto* out = reinterpret_cast<QRgb*>(bits + y * stride);
            std::memcpy(out + part.left(), in + (part.left() - shift.x()),
                        std::size_t(part.width()) * sizeof(QRgb));
        }
    }
}

}  // namespace skyreckon::welcome
