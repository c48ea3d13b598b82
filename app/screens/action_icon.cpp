/*
 * Paints a named icon in one colour, centred in the item. The setters store a value, signal the
 * change and schedule a repaint; paint() then places a square and passes the stored values to the
 * static paintIcon(), which reads no item state.
 */
#include "action_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QtMath>

namespace skyreckon {

ActionIcon::ActionIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
  setImplicitSize(18, 18);
}

void ActionIcon::setIcon(const QString& icon) {
  if (icon_ == icon) return;
  icon_ = icon;
  emit iconChanged();
  update();
}

void ActionIcon::setColor(const QColor& color) {
  if (color_ == color) return;
  color_ = color;
  emit colorChanged();
  update();
}

void ActionIcon::paint(QPainter* painter) {
  // The shorter side sizes the square and the spare length is split evenly: a 30 × 18 item gives
  // side 18, shifted by (6, 0).
  const qreal side = qMin(width(), height());
  painter->save();
  painter->translate((width() - side) / 2.0, (height() - side) / 2.0);
  paintIcon(*painter, icon_, color_, side);
  painter->restore();
}

void ActionIcon::paintIcon(QPainter& painter, const QString& icon, const QColor& color,
                           qreal side) {
  // The hint and scale stay on the painter, so the caller must save and restore it.
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.scale(side / 24.0, side / 24.0);
  QPen pen(color, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);

  if (icon == QLatin1String("calculator")) {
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
    // Starts at (4.5, 9.5), where the curve ended; the negative sweep runs clockwise over the top
    // to (19.5, 9.5).
    pin.arcTo(QRectF(4.5, 2.0, 15.0, 15.0), 180.0, -180.0);
    pin.cubicTo(19.5, 14.2, 12.0, 22.0, 12.0, 22.0);
    pin.closeSubpath();
    QPainterPath hole;
    hole.addEllipse(QPointF(12.0, 9.5), 2.8, 2.8);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(pin.subtracted(hole));
  } else if (icon == QLatin1String("sunFilled")) {
    // A filled sun: a disc and eight rays.
    const QPointF centre(12.0, 12.0);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(centre, 5.0, 5.0);
    // The pen returns only for the rays, whose round caps add 1 unit at each end: they span radius
    // 7 to 11.5, clear of the disc at 5.
    painter.setPen(pen);
    for (int i = 0; i < 8; ++i) {
      const qreal angle = qDegreesToRadians(45.0 * i);
      const QPointF direction(qCos(angle), qSin(angle));
      painter.drawLine(centre + 8.0 * direction, centre + 10.5 * direction);
    }
  }
}

}  // namespace skyreckon
