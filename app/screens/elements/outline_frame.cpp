/*
 * Strokes a rounded rectangle as one open path that begins and ends at the gap in the top edge.
 * The setters store a value only when it differs, then emit the shared changed signal and schedule
 * a repaint, and paint works out the whole geometry afresh from those members and the item's size.
 */
#include "screens/elements/outline_frame.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>

namespace skyreckon::screens {

OutlineFrame::OutlineFrame(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void OutlineFrame::set(qreal& field, qreal value) {
    if (field == value) return;
    field = value;
    emit changed();
    update();
}

void OutlineFrame::setColor(const QColor& color) {
    if (m_color == color) return;
    m_color = color;
    emit changed();
    update();
}
void OutlineFrame::setLineWidth(qreal width) {
    set(m_lineWidth, width);
}
void OutlineFrame::setRadius(qreal radius) {
    set(m_radius, radius);
}
void OutlineFrame::setGapStart(qreal x) {
    set(m_gapStart, x);
}
void OutlineFrame::setGapWidth(qreal width) {
    set(m_gapWidth, width);
}

void OutlineFrame::paint(QPainter* painter) {
    // A stroke is centred on its path, so the path is inset by half the pen: at line width 2 it
    // runs 1 inside the item and the stroke ends at the item's bounds.
    const qreal half = m_lineWidth / 2.0;
    const qreal left = half;
    const qreal top = half;
    const qreal right = width() - half;
    const qreal bottom = height() - half;
    if (right <= left || bottom <= top) return;
    // Capping the radius at half the shorter inset side keeps left + r from passing right - r, the
    // order the clamps below need.
    const qreal r = std::clamp(m_radius, 0.0, std::min(right - left, bottom - top) / 2.0);

    // Clockwise from the gap's right end along the top edge, round the frame, back to its left end.
    const qreal gapLeft = std::clamp(m_gapStart, left + r, right - r);
    const qreal gapRight = std::clamp(m_gapStart + m_gapWidth, gapLeft, right - r);
    QPainterPath path;
    path.moveTo(m_gapWidth > 0.0 ? gapRight : left + r, top);
    path.lineTo(right - r, top);
    path.arcTo(right - 2 * r, top, 2 * r, 2 * r, 90.0, -90.0);
    path.lineTo(right, bottom - r);
    path.arcTo(right - 2 * r, bottom - 2 * r, 2 * r, 2 * r, 0.0, -90.0);
    path.lineTo(left + r, bottom);
    path.arcTo(left, bottom - 2 * r, 2 * r, 2 * r, -90.0, -90.0);
    path.lineTo(left, top + r);
    path.arcTo(left, top, 2 * r, 2 * r, 180.0, -90.0);
    path.lineTo(m_gapWidth > 0.0 ? gapLeft : left + r, top);

    painter->setRenderHint(QPainter::Antialiasing, true);
    // Flat caps stop the stroke at the gap's ends.
    painter->setPen(QPen(m_color, m_lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(path);
}

}  // namespace skyreckon::screens
