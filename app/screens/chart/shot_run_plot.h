// The plot of a run of shots on a sight's card: a strip as wide as the card with the time across
// (the earliest shot a little in from the left, the latest a little in from the right, their UTC
// times below, and the time midway between them where it fits) and the altitude up (whole minutes
// of arc at the top and bottom, labelled in degrees and minutes). The run's line, the body's own
// motion through the mean time and mean altitude of the shots used (model/shot_run.h), runs across
// the run's time span; each shot used is a filled dot, each shot left out (by the navigator or by
// the rule) a hollow ring struck through with a cross, and a thin vertical tick joins every shot
// to the line: its distance from it.
//
// The altitude range holds every shot and the line over the time span with a margin, is never
// less than kShotRunPlotMinSpanArcmin tall (so that a run of equal shots does not magnify their
// rounding into a steep picture) and ends on whole minutes, which the labels show exactly.
//
// The painter uses only the colours it is given, so that at night, when QML hands it the night
// theme's reds, no pixel breaks the night rule.
//
// paintShotRunPlot() is a pure function of its inputs and the canvas size; the Qt Quick item
// ShotRunPlot only gathers the inputs from QML and calls it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QSizeF>
#include <QVariant>

class QPainter;

namespace skyreckon::screens {

// One shot: its time in Unix seconds (UTC), its altitude in minutes of arc and whether it is left
// out of the line. A shot whose time or altitude is not a number is not drawn.
struct ShotRunPlotShot {
    double timeS = 0;
    double altitudeArcmin = 0;
    bool leftOut = false;
};

struct ShotRunPlotColors {
    QColor background;  // whole canvas
    QColor grid;        // the frame, the whole-minute lines and the time ticks
    QColor ink;         // the altitude and time labels
    QColor line;        // the run's line
    QColor used;        // the dots of the shots used, and their ticks to the line
    QColor leftOut;     // the rings of the shots left out, and their ticks to the line
};

struct ShotRunPlotInputs {
    QList<ShotRunPlotShot> shots;  // Unix seconds (UTC); altitudes in minutes of arc
    bool hasLine = false;          // a fit exists: draw the line
    // line(t) = fittedAltitudeArcmin + slopeArcminPerS (t − meanTimeS); a line with a value that
    // is not a number is not drawn.
    double slopeArcminPerS = 0, meanTimeS = 0, fittedAltitudeArcmin = 0;
    bool night = false;  // the colours are the night theme's reds
    ShotRunPlotColors colors;
};

// The smallest altitude range the plot shows, in minutes of arc.
inline constexpr double kShotRunPlotMinSpanArcmin = 2;
// How far in from the frame's sides the earliest and the latest shots are drawn, in pixels.
inline constexpr double kShotRunPlotInsetPx = 14;
// The marks: a used shot's dot and a left-out shot's ring (to the middle of its stroke).
inline constexpr double kShotRunPlotDotRadius = 3.5;
inline constexpr double kShotRunPlotRingRadius = 4.5;

// The plot on one canvas: the frame and the scales that map a time and an altitude into it.
struct ShotRunPlotGeometry {
    QRectF canvas;
    QRectF frame;  // its top and bottom are altitudeHighArcmin and altitudeLowArcmin
    // The run's time span: from the earliest to the latest shot, or a minute round the shots'
    // one time when they all share it. timeFromS is drawn kShotRunPlotInsetPx inside the frame's
    // left side and timeToS as far inside its right side.
    double timeFromS = 0, timeToS = 0;
    double xFrom = 0, xTo = 0;
    // Whole minutes of arc at the frame's bottom and top.
    double altitudeLowArcmin = 0, altitudeHighArcmin = 0;
    // False without a shot to draw or when the canvas is too small: only the background is
    // painted then.
    bool drawable = false;
};

ShotRunPlotGeometry shotRunPlotGeometry(QSizeF size, const ShotRunPlotInputs& inputs);

// Where a time and an altitude are drawn; beyond the geometry's ranges on the same scales.
QPointF shotRunPlotPoint(const ShotRunPlotGeometry& g, double timeS, double altitudeArcmin);

// The labels: Unix seconds as the UTC time of day "19:04:12" (to the nearest second), minutes of
// arc as degrees and whole minutes "42°19′" (to the nearest minute; "-0°12′" below zero).
QString shotRunPlotTimeText(double unixSeconds);
QString shotRunPlotAltitudeText(double arcmin);

// Paints the whole plot into a canvas of `size` logical pixels, clipped to it.
void paintShotRunPlot(QPainter& painter, QSizeF size, const ShotRunPlotInputs& inputs);

// The plot as a Qt Quick item. `shots` takes maps or objects with time (Unix seconds), altitude
// (minutes of arc) and leftOut; an entry without a time or an altitude is not drawn. slope,
// meanTime and fittedAltitude are the run's line, drawn while hasLine is true. The six colours
// have no default: they are the Theme's roles.
class ShotRunPlot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList shots READ shots WRITE setShots NOTIFY inputsChanged)
    Q_PROPERTY(bool hasLine READ hasLine WRITE setHasLine NOTIFY inputsChanged)
    Q_PROPERTY(double slope READ slope WRITE setSlope NOTIFY inputsChanged)
    Q_PROPERTY(double meanTime READ meanTime WRITE setMeanTime NOTIFY inputsChanged)
    Q_PROPERTY(
        double fittedAltitude READ fittedAltitude WRITE setFittedAltitude NOTIFY inputsChanged)
    Q_PROPERTY(bool night READ night WRITE setNight NOTIFY inputsChanged)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor lineColor READ lineColor WRITE setLineColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor usedColor READ usedColor WRITE setUsedColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor leftOutColor READ leftOutColor WRITE setLeftOutColor NOTIFY inputsChanged)

public:
    explicit ShotRunPlot(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    QVariantList shots() const { return m_shots; }
    void setShots(const QVariantList& shots);
    bool hasLine() const { return m_inputs.hasLine; }
    void setHasLine(bool hasLine);
    double slope() const { return m_inputs.slopeArcminPerS; }
    void setSlope(double arcminPerS);
    double meanTime() const { return m_inputs.meanTimeS; }
    void setMeanTime(double unixSeconds);
    double fittedAltitude() const { return m_inputs.fittedAltitudeArcmin; }
    void setFittedAltitude(double arcmin);
    bool night() const { return m_inputs.night; }
    void setNight(bool night);
    QColor backgroundColor() const { return m_inputs.colors.background; }
    void setBackgroundColor(const QColor& color);
    QColor gridColor() const { return m_inputs.colors.grid; }
    void setGridColor(const QColor& color);
    QColor inkColor() const { return m_inputs.colors.ink; }
    void setInkColor(const QColor& color);
    QColor lineColor() const { return m_inputs.colors.line; }
    void setLineColor(const QColor& color);
    QColor usedColor() const { return m_inputs.colors.used; }
    void setUsedColor(const QColor& color);
    QColor leftOutColor() const { return m_inputs.colors.leftOut; }
    void setLeftOutColor(const QColor& color);

    // The inputs as the painter sees them.
    const ShotRunPlotInputs& inputs() const { return m_inputs; }

signals:
    void inputsChanged();

private:
    void changed();
    void setNumber(double ShotRunPlotInputs::*field, double value);
    void setColor(QColor ShotRunPlotColors::*role, const QColor& color);

    QVariantList m_shots;
    ShotRunPlotInputs m_inputs;
};

}  // namespace skyreckon::screens
