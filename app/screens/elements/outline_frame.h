// The outline of an outlined text field: a rounded rectangle whose top edge leaves a gap where
// the floating label sits, so the label needs no background of its own.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>

namespace skyreckon::screens {

class OutlineFrame : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal lineWidth READ lineWidth WRITE setLineWidth NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(qreal gapStart READ gapStart WRITE setGapStart NOTIFY changed)
    Q_PROPERTY(qreal gapWidth READ gapWidth WRITE setGapWidth NOTIFY changed)

public:
    explicit OutlineFrame(QQuickItem* parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor& color);
    qreal lineWidth() const { return m_lineWidth; }
    void setLineWidth(qreal width);
    qreal radius() const { return m_radius; }
    void setRadius(qreal radius);
    qreal gapStart() const { return m_gapStart; }
    void setGapStart(qreal x);
    qreal gapWidth() const { return m_gapWidth; }
    void setGapWidth(qreal width);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    void set(qreal& field, qreal value);

    QColor m_color{Qt::gray};
    qreal m_lineWidth = 1.0;
    qreal m_radius = 4.0;
    qreal m_gapStart = 0.0;
    qreal m_gapWidth = 0.0;
};

}  // namespace skyreckon::screens
