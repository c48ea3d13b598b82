/*
 * Draws one of a fixed set of named icons as strokes and filled shapes. Changing the name or
 * colour through a setter emits its signal and asks for a repaint, which reaches paint(). That
 * centres the largest square that fits in the item and hands over to paintIcon(), which works
 * without an item on whatever painter it is given. Each icon is a branch chosen by an exact,
 * case-sensitive name and written in 24-unit coordinates with y pointing down.
 */
#include "screens/elements/icon_glyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QtMath>

namespace skyreckon::screens {

IconGlyph::IconGlyph(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // At this default size one grid unit is one logical pixel.
    setImplicitSize(24, 24);
}

void IconGlyph::setIcon(const QString& icon) {
    // An unchanged value stops here, so a binding that writes the same name again causes neither a
    // signal nor a repaint.
    if (m_icon == icon) return;
    m_icon = icon;
    emit iconChanged();
    update();
}

void IconGlyph::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    emit colorChanged();
    update();
}

void IconGlyph::paint(QPainter* painter) {
    // In a 48 × 24 item the side is 24 and the origin moves 12 to the right, so the icon is
    // centred and not stretched.
    const qreal side = qMin(width(), height());
    painter->save();
    painter->translate((width() - side) / 2.0, (height() - side) / 2.0);
    // The save and restore around this call are needed: paintIcon() leaves its scale, pen, brush
    // and render hint on the painter.
    paintIcon(*painter, m_icon, m_color, side);
    painter->restore();
}

void IconGlyph::paintIcon(QPainter& painter, const QString& icon, const QColor& color, qreal side) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The scale multiplies the caller's transform and also applies to pen widths, so a 2-unit
    // stroke is 4 pixels wide at a side of 48.
    painter.scale(side / 24.0, side / 24.0);
    QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    const QPointF center(12.0, 12.0);

    if (icon == QLatin1String("target")) {
        // A location target: ring, centre dot and four ticks.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(center, 7.0, 7.0);
        // The ticks end at 5 and 19, on the ring's centre line (12 ± 7), so they join it without a
        // gap.
        painter.drawLine(QPointF(12.0, 1.5), QPointF(12.0, 5.0));
        painter.drawLine(QPointF(12.0, 19.0), QPointF(12.0, 22.5));
        painter.drawLine(QPointF(1.5, 12.0), QPointF(5.0, 12.0));
        painter.drawLine(QPointF(19.0, 12.0), QPointF(22.5, 12.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(center, 3.0, 3.0);
    } else if (icon == QLatin1String("star")) {
        // An outlined five-pointed star.
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const qreal radius = (i % 2 == 0) ? 10.0 : 4.3;
            // Starting at −90° puts the first outer point at the top, (12, 2.8); odd steps use the
            // inner radius. The centre is at y 12.8 because the lower points reach only about
            // 20.9, which balances the star near the middle of the grid.
            const qreal angle = qDegreesToRadians(-90.0 + 36.0 * i);
            const QPointF p(12.0 + radius * qCos(angle), 12.8 + radius * qSin(angle));
            if (i == 0) {
                star.moveTo(p);
            } else {
                star.lineTo(p);
            }
        }
        star.closeSubpath();
        pen.setWidthF(1.8);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(star);
    } else if (icon == QLatin1String("sun")) {
        // An outlined sun: disc outline and eight rays.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(center, 4.5, 4.5);
        for (int i = 0; i < 8; ++i) {
            const qreal angle = qDegreesToRadians(45.0 * i);
            const QPointF direction(qCos(angle), qSin(angle));
            // The round caps add 1 unit at each end, so a ray covers 6.8 to 11.2 and stays clear
            // of the disc's outer edge at 5.5.
            painter.drawLine(center + 7.8 * direction, center + 10.2 * direction);
        }
    } else if (icon == QLatin1String("check")) {
        // A check mark.
        pen.setWidthF(2.6);
        painter.setPen(pen);
        // Without this, drawPath() would fill the open path with the painter's current brush, as
        // if its ends were joined.
        painter.setBrush(Qt::NoBrush);
        QPainterPath mark;
        mark.moveTo(5.0, 12.5);
        mark.lineTo(10.0, 17.5);
        mark.lineTo(19.0, 7.0);
        painter.drawPath(mark);
    } else if (icon == QLatin1String("play")) {
        // A play symbol in a circle.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(center, 9.5, 9.5);
        QPainterPath triangle;
        triangle.moveTo(9.8, 7.6);
        triangle.lineTo(16.4, 12.0);
        triangle.lineTo(9.8, 16.4);
        triangle.closeSubpath();
        // The thin stroke in the same colour rounds the filled triangle's corners and enlarges it
        // by half a unit.
        pen.setWidthF(1.0);
        painter.setPen(pen);
        painter.setBrush(color);
        painter.drawPath(triangle);
    } else if (icon == QLatin1String("calculator")) {
        // A calculator: rounded body, display bar and a 3 × 3 keypad.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(4.5, 2.5, 15.0, 19.0), 2.5, 2.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawRect(QRectF(7.5, 5.5, 9.0, 3.5));
        for (int row = 0; row < 3; ++row) {
            for (int col = 0; col < 3; ++col)
                painter.drawEllipse(QPointF(8.5 + 3.5 * col, 12.0 + 3.2 * row), 1.15, 1.15);
        }
    } else if (icon == QLatin1String("pin")) {
        // A map pin: a filled drop with a hole.
        QPainterPath pin;
        pin.moveTo(12.0, 22.0);
        pin.cubicTo(12.0, 22.0, 4.5, 14.2, 4.5, 9.5);
        // The arc runs clockwise over the top from (4.5, 9.5), where the first curve ended, to
        // (19.5, 9.5), where the next begins. Its circle is centred on (12, 9.5), as is the hole.
        pin.arcTo(QRectF(4.5, 2.0, 15.0, 15.0), 180.0, -180.0);
        pin.cubicTo(19.5, 14.2, 12.0, 22.0, 12.0, 22.0);
        pin.closeSubpath();
        QPainterPath hole;
        hole.addEllipse(QPointF(12.0, 9.5), 2.8, 2.8);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawPath(pin.subtracted(hole));
    } else if (icon == QLatin1String("moon")) {
        // A crescent moon: a disc with a smaller disc taken out of its upper right.
        QPainterPath disc;
        disc.addEllipse(center, 9.0, 9.0);
        QPainterPath bite;
        bite.addEllipse(QPointF(16.0, 8.0), 7.5, 7.5);
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        // Subtracting the path, instead of painting over it, leaves the cut-out transparent, so
        // the icon suits any background.
        painter.drawPath(disc.subtracted(bite));
    } else if (icon == QLatin1String("more")) {
        // Three dots one above the other: the overflow menu.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        for (const qreal y : {5.0, 12.0, 19.0}) painter.drawEllipse(QPointF(12.0, y), 2.0, 2.0);
    } else if (icon == QLatin1String("back")) {
        // An arrow pointing left.
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawLine(QPointF(4.5, 12.0), QPointF(19.5, 12.0));
        QPainterPath head;
        // The middle point is the shaft's left end, so shaft and head meet at the tip.
        head.moveTo(11.0, 5.5);
        head.lineTo(4.5, 12.0);
        head.lineTo(11.0, 18.5);
        painter.drawPath(head);
    } else if (icon == QLatin1String("close")) {
        // A cross: dismiss.
        painter.setPen(pen);
        painter.drawLine(QPointF(6.0, 6.0), QPointF(18.0, 18.0));
        painter.drawLine(QPointF(18.0, 6.0), QPointF(6.0, 18.0));
    } else if (icon == QLatin1String("sunFilled")) {
        // A filled sun: a disc and eight rays.
        painter.setPen(Qt::NoPen);
        painter.setBrush(color);
        painter.drawEllipse(center, 5.0, 5.0);
        // The rays need the pen back, since lines drawn with no pen are invisible; the disc went
        // without one to keep its radius at exactly 5.
        painter.setPen(pen);
        for (int i = 0; i < 8; ++i) {
            const qreal angle = qDegreesToRadians(45.0 * i);
            const QPointF direction(qCos(angle), qSin(angle));
            painter.drawLine(center + 8.0 * direction, center + 10.5 * direction);
        }
    }
}

}  // namespace skyreckon::screens
