// The outline of an outlined text field: a rounded rectangle whose top edge leaves a gap where
// the floating label sits, so the label needs no background of its own.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace skyreckon {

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

  QColor color() const { return color_; }
  void setColor(const QColor& color);
  qreal lineWidth() const { return lineWidth_; }
  void setLineWidth(qreal width);
  qreal radius() const { return radius_; }
  void setRadius(qreal radius);
  qreal gapStart() const { return gapStart_; }
  void setGapStart(qreal x);
  qreal gapWidth() const { return gapWidth_; }
  void setGapWidth(qreal width);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  void set(qreal& field, qreal value);

  QColor color_{Qt::gray};
  qreal lineWidth_ = 1.0;
  qreal radius_ = 4.0;
  qreal gapStart_ = 0.0;
  qreal gapWidth_ = 0.0;
};

}  // namespace skyreckon
