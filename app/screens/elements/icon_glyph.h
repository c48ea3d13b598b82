// The program's icons, drawn as vectors on a 24-unit grid scaled to the item, in the given colour:
// the shell's location target, outlined star, outlined sun, play in a circle and check mark, and
// the action buttons' calculator (Compute), map pin (Compute fix) and filled sun (Compute Sun),
// and the top bar's crescent moon (night mode), three dots (menu) and back arrow.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QQuickPaintedItem>
#include <QString>

class QPainter;

namespace skyreckon::screens {

class IconGlyph : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString icon READ icon WRITE setIcon NOTIFY iconChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    explicit IconGlyph(QQuickItem* parent = nullptr);

    QString icon() const { return m_icon; }
    void setIcon(const QString& icon);
    QColor color() const { return m_color; }
    void setColor(const QColor& color);

    void paint(QPainter* painter) override;

    // Draws the named icon filling a square of `side` pixels at the origin; unknown names draw
    // nothing.
    static void paintIcon(QPainter& painter, const QString& icon, const QColor& color, qreal side);

signals:
    void iconChanged();
    void colorChanged();

private:
    QString m_icon;
    QColor m_color{Qt::white};
};

}  // namespace skyreckon::screens
