// The sky plot: the sky at one instant for one observer laid out as on a navigator's star finder,
// like a compass card: north at the top and azimuth increasing clockwise, so east is to the right,
// south at the bottom and west to the left (a map of the sky, not the view looking up). The
// horizon is the outer circle and the zenith the centre, the distance from the centre linear in
// altitude (90° − altitude). Rings at 15°, 30°, 45°, 60° and 70°, the band of good sight
// altitudes between 15° and 70° tinted, azimuth ticks every 30° with N, E, S and W. Every body
// above the horizon is a mark with its name beside it: stars as dots sized by magnitude, planets as
// diamonds, the Moon as a disc showing its phase, the Sun as a larger disc. Bodies outside the good
// band are drawn hollow and dimmer; the proposed stars carry a ring, the body with the keyboard
// focus a ring in the ink colour.
//
// paintSkyPlot() is a pure function of its inputs and the canvas size; the Qt Quick item SkyPlot
// only gathers the inputs from QML and calls it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

class QPainter;

namespace skyreckon::screens {

// One body as the plot needs it: altitude and true azimuth in degrees, visual magnitude (only
// stars and planets use it), and whether it is one of the stars proposed for a fix.
struct SkyPlotBody {
    enum class Kind { Star, Planet, Moon, Sun };
    QString name;
    Kind kind = Kind::Star;
    double altDeg = 0;
    double azDeg = 0;
    double magnitude = 0;
    bool proposed = false;
};

struct SkyPlotColors {
    QColor background;  // whole canvas
    QColor grid;        // rings, cross and horizon ticks
    QColor ink;         // cardinal points, ring and body labels, focus ring
    QColor band;        // the tint between the 15° and 70° rings
    QColor message;     // empty-state text
};

struct SkyPlotInputs {
    QList<SkyPlotBody> bodies;
    double moonIlluminated = 0.5;  // illuminated fraction of the Moon's disc, 0 to 1
    bool moonWaxing = true;
    int focusIndex = -1;  // index in bodies of the body with the keyboard focus, -1 for none
    bool night = false;   // the bodies in treatments of red
    SkyPlotColors colors;
    QString emptyText;  // drawn only while no body is above the horizon
};

// The plot on one canvas: the horizon circle's centre (the zenith) and radius in pixels.
struct SkyPlotGeometry {
    QRectF canvas;
    QPointF center;
    double radius = 0;
    // False when the canvas is too small for the plot: only the background is painted then.
    bool drawable = false;
};

// The good altitude band for sights, in degrees.
inline constexpr double kSkyPlotBandLowDeg = 15;
inline constexpr double kSkyPlotBandHighDeg = 70;

SkyPlotGeometry skyPlotGeometry(QSizeF size);

// Where a body at the given altitude and azimuth is drawn. Altitudes below the horizon give
// points beyond the outer circle on the same scale.
QPointF skyPlotPoint(const SkyPlotGeometry& g, double altDeg, double azDeg);

// The body is drawn: its altitude and azimuth are numbers and it is not below the horizon.
bool skyPlotBodyShown(const SkyPlotBody& body);

// Radius in pixels of the body's mark: stars and planets from 2 px at magnitude 3 and fainter to
// 7 px at −1.5 and brighter, the Moon 8 px and the Sun 9 px.
double skyPlotMarkRadius(const SkyPlotBody& body);

// Colour of a body's mark. By day one distinct hue per kind, light on a dark background and dark
// on a light one; at night treatments of red that keep the night rule (no green or blue channel
// above 40, no red channel above 230).
QColor skyPlotBodyColor(SkyPlotBody::Kind kind, bool night, const QColor& background);

// The body drawn nearest to `point` within `tolerancePx` of its centre, as an index in
// inputs.bodies; -1 when there is none (or the plot is not drawable).
int skyPlotBodyAt(const SkyPlotGeometry& g, const SkyPlotInputs& inputs, QPointF point,
                  double tolerancePx = 12);

// A body's name as the painter places it: the body's index and the text's rectangle.
struct SkyPlotLabel {
    int index = -1;
    QRectF rect;
};
// Where the painter puts the names of the shown bodies: the focused body first, then the Sun, the
// Moon, the proposed stars, the planets and the other stars from the brightest, each beside its
// mark on the first side (right, left, above, below, then the corners; then the same eight a little
// further out) that covers no name placed before it, no other mark, no cardinal or ring label and
// stays on the canvas; where every side covers something, the side that covers least.
QList<SkyPlotLabel> skyPlotLabels(const SkyPlotGeometry& g, const SkyPlotInputs& inputs);

// Paints the whole plot into a canvas of `size` logical pixels, clipped to it.
void paintSkyPlot(QPainter& painter, QSizeF size, const SkyPlotInputs& inputs);

// The plot as a Qt Quick item. `bodies` takes objects or maps with name, kind ("star", "planet",
// "moon" or "sun"), altitude, azimuth, magnitude and proposed; an entry without an altitude and
// azimuth keeps its place in the list but is not drawn, so that focusIndex and bodyAt() count
// entries as QML does. The five colours have no default: they are the Theme's roles.
class SkyPlot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList bodies READ bodies WRITE setBodies NOTIFY inputsChanged)
    Q_PROPERTY(
        double moonIlluminated READ moonIlluminated WRITE setMoonIlluminated NOTIFY inputsChanged)
    Q_PROPERTY(bool moonWaxing READ moonWaxing WRITE setMoonWaxing NOTIFY inputsChanged)
    Q_PROPERTY(int focusIndex READ focusIndex WRITE setFocusIndex NOTIFY inputsChanged)
    Q_PROPERTY(bool night READ night WRITE setNight NOTIFY inputsChanged)
    Q_PROPERTY(QString emptyText READ emptyText WRITE setEmptyText NOTIFY inputsChanged)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor bandColor READ bandColor WRITE setBandColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor messageColor READ messageColor WRITE setMessageColor NOTIFY inputsChanged)
    // How the plot last took the keyboard focus (Qt::FocusReason), as a control says it, so that
    // the page scrolls to it when Tab brings the focus and not when a click does.
    Q_PROPERTY(int focusReason READ focusReason NOTIFY focusReasonChanged)

public:
    explicit SkyPlot(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    // The index in `bodies` of the body drawn nearest to (x, y) in the item, -1 for none: for a
    // click or a tap.
    Q_INVOKABLE int bodyAt(qreal x, qreal y) const;

    QVariantList bodies() const { return m_bodies; }
    void setBodies(const QVariantList& bodies);
    double moonIlluminated() const { return m_inputs.moonIlluminated; }
    void setMoonIlluminated(double fraction);
    bool moonWaxing() const { return m_inputs.moonWaxing; }
    void setMoonWaxing(bool waxing);
    int focusIndex() const { return m_inputs.focusIndex; }
    void setFocusIndex(int index);
    bool night() const { return m_inputs.night; }
    void setNight(bool night);
    QString emptyText() const { return m_inputs.emptyText; }
    void setEmptyText(const QString& text);
    QColor backgroundColor() const { return m_inputs.colors.background; }
    void setBackgroundColor(const QColor& color);
    QColor gridColor() const { return m_inputs.colors.grid; }
    void setGridColor(const QColor& color);
    QColor inkColor() const { return m_inputs.colors.ink; }
    void setInkColor(const QColor& color);
    QColor bandColor() const { return m_inputs.colors.band; }
    void setBandColor(const QColor& color);
    QColor messageColor() const { return m_inputs.colors.message; }
    void setMessageColor(const QColor& color);

    // The inputs as the painter sees them.
    const SkyPlotInputs& inputs() const { return m_inputs; }
    int focusReason() const { return m_focusReason; }

signals:
    void inputsChanged();
    void focusReasonChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    void changed();
    void setColor(QColor SkyPlotColors::*role, const QColor& color);

    QVariantList m_bodies;
    SkyPlotInputs m_inputs;
    int m_focusReason = Qt::OtherFocusReason;
};

}  // namespace skyreckon::screens
