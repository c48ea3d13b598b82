// The icons of the tabs' action buttons (calculator for Compute, map pin for Compute fix, filled
// sun for Compute Sun), drawn as vectors on a 24-unit grid scaled to the item, in one colour.
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QPainter;

namespace skyreckon {

class ActionIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

 public:
  explicit ActionIcon(QQuickItem* parent = nullptr);

  QString icon() const { return icon_; }
  void setIcon(const QString& icon);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  void paint(QPainter* painter) override;

  // Draws "calculator", "pin" or "sunFilled" filling a square of `side` pixels at the origin;
  // other names draw nothing.
  static void paintIcon(QPainter& painter, const QString& icon, const QColor& color, qreal side);

 signals:
  void iconChanged();
  void colorChanged();

 private:
  QString icon_;
  QColor color_{Qt::white};
};

}  // namespace skyreckon
