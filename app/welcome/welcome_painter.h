// The painted how-it-works animation: one frame for a timeline time t on a canvas of any size.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickPaintedItem>

class QPainter;

namespace skyreckon::welcome {

class WelcomePainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    // Seconds on the animation's timeline (0 to 28.5); the item repaints when it changes.
    Q_PROPERTY(double t READ t WRITE setT NOTIFY tChanged FINAL)
    // Night mode: the frame is drawn through the red filter (night_filter.h).
    Q_PROPERTY(bool night READ night WRITE setNight NOTIFY nightChanged FINAL)

public:
    explicit WelcomePainter(QQuickItem* parent = nullptr);
    ~WelcomePainter() override;

    double t() const { return m_t; }
    void setT(double t);
    bool night() const { return m_night; }
    void setNight(bool night);

    void paint(QPainter* painter) override;

    // Draws the whole frame at time t onto a canvas of the given size with its origin at the
    // painter's origin: background, the visible scenes with their cross-fades, the caption.
    static void paint(QPainter& painter, const QSizeF& size, double t);
    // Draws one scene (0 to 6, in timeline order) at full strength for time t and local time tau,
    // over the background.
    static void paintScene(QPainter& painter, const QSizeF& size, int scene, double t, double tau);

signals:
    void tChanged();
    void nightChanged();

private:
    double m_t = 0.0;
    bool m_night = false;
};

}  // namespace skyreckon::welcome
