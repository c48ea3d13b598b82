// The position-line chart: the estimated position (DR) at the centre of a latitude/longitude grid
// in nautical miles, every line of position in its own colour with a tick toward the body (dashed
// when its sight is doubtful), a scale bar and, when there is one, the fix with its error ellipse.
//
// paintPositionLinePlot() is a pure function of its inputs and the canvas size; the Qt Quick item
// PositionLinePlot only gathers the inputs from QML and calls it.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QQuickPaintedItem>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <optional>

class QPainter;

namespace skyreckon::screens {

// One line of position: label, true azimuth Zn in degrees, intercept in NM (positive toward), and
// whether its sight is doubtful (drawn dashed; dashes mean nothing else on the chart).
struct PlotLineSpec {
    QString label;
    double azimuthDeg = 0;
    double interceptNm = 0;
    bool doubtful = false;
};

// The fix's 95 % error ellipse: semi-axes in NM and the true direction of the major axis.
struct PlotEllipseSpec {
    double semiMajorNm = 0;
    double semiMinorNm = 0;
    double majorAxisDeg = 0;
};

// The fix as the chart needs it: corrections of the DR in NM (north, east) and the position.
struct PlotFixSpec {
    bool valid = false;
    double dlatNm = 0;
    double ddepNm = 0;
    double latDeg = 0;
    double lonDeg = 0;
};

struct PlotColors {
    QColor background;  // whole canvas
    QColor grid;        // grid lines and frame
    QColor ink;         // grid labels, axis titles, scale bar, DR mark
    QColor message;     // empty-state text
};

struct PlotInputs {
    QList<PlotLineSpec> lines;
    std::optional<PlotFixSpec> fix;
    std::optional<PlotEllipseSpec> ellipse;  // drawn round a fix mark inside the plot area
    bool night = false;                      // the lines and the fix in red treatments
    QString emptyText;                       // drawn only when not empty
    double drLatDeg = 0;
    double drLonDeg = 0;
    PlotColors colors;
};

// The chart's scale and grid for one canvas: plot area, its centre (the DR), half-range E,
// scale F in NM per pixel, departure factor k and the grid steps in minutes of arc.
struct PlotGeometry {
    double left = 66, top = 14, right = 0, bottom = 0;
    double centerX = 0, centerY = 0;
    double halfRangeNm = 40;
    double nmPerPixel = 0;
    double departureFactor = 1;
    int latitudeStepArcmin = 600;
    int longitudeStepArcmin = 600;
    // False when the canvas leaves no plot area (or the DR is not a number): only the background
    // is painted then.
    bool drawable = false;
};

// Colour of line i: a palette of six that repeats. At night six treatments of red that differ in
// intensity and, with plotLineWidth, in width.
QColor plotLineColor(qsizetype index, bool night = false);
// Width in pixels of line i's stroke.
double plotLineWidth(qsizetype index, bool night = false);
// Colour of the fix mark, its ellipse and its texts.
QColor plotFixColor(bool night = false);

PlotGeometry plotGeometry(QSizeF size, bool hasLines, double drLatDeg, double drLonDeg);

// Where the fix is drawn: its mark at the fix when the fix lies inside the plot area; otherwise an
// arrow whose tip lies 6 px inside the plot area's edge, on the line from the DR towards the fix,
// labelled with the fix's distance from the DR. Nothing of the fix is drawn outside the plot area.
struct FixMarkPlacement {
    bool inside = true;
    QPointF at;             // the fix (inside) or the arrow's tip (outside), in pixels
    QPointF direction;      // unit vector in pixels from the DR towards the fix
    double distanceNm = 0;  // the fix's distance from the DR
};
FixMarkPlacement fixMarkPlacement(const PlotGeometry& g, const PlotFixSpec& fix);

// Grid labels from minutes of arc: 3012 gives 50°12′N; longitudes wrap into [-10800, 10800),
// so 10800 gives 180°00′W and 0 gives 0°00′E.
QString formatGridLatitude(double arcmin);
QString formatGridLongitude(double arcmin);

// Paints the whole chart into a canvas of `size` logical pixels, clipped to it.
void paintPositionLinePlot(QPainter& painter, QSizeF size, const PlotInputs& inputs);

// The chart as a Qt Quick item. `lines` takes PlotLine values (or objects with label, azimuth and
// intercept); `fix` a FixResult or undefined. The empty-state text is painted only while there
// are no lines. The four colours have no default: they are the Theme's roles, which the chart's
// card hands over.
class PositionLinePlot : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList lines READ lines WRITE setLines NOTIFY inputsChanged)
    Q_PROPERTY(QVariant fix READ fix WRITE setFix NOTIFY inputsChanged)
    // The fix's spread: a FixSpread (its 95 % ellipse is drawn round the fix) or undefined.
    Q_PROPERTY(QVariant spread READ spread WRITE setSpread NOTIFY inputsChanged)
    Q_PROPERTY(bool night READ night WRITE setNight NOTIFY inputsChanged)
    Q_PROPERTY(QString emptyText READ emptyText WRITE setEmptyText NOTIFY inputsChanged)
    Q_PROPERTY(double drLatitude READ drLatitude WRITE setDrLatitude NOTIFY inputsChanged)
    Q_PROPERTY(double drLongitude READ drLongitude WRITE setDrLongitude NOTIFY inputsChanged)
    Q_PROPERTY(
        QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor gridColor READ gridColor WRITE setGridColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor inkColor READ inkColor WRITE setInkColor NOTIFY inputsChanged)
    Q_PROPERTY(QColor messageColor READ messageColor WRITE setMessageColor NOTIFY inputsChanged)
    Q_PROPERTY(int lineCount READ lineCount NOTIFY inputsChanged)
    Q_PROPERTY(bool fixShown READ fixShown NOTIFY inputsChanged)

public:
    explicit PositionLinePlot(QQuickItem* parent = nullptr);

    void paint(QPainter* painter) override;

    QVariantList lines() const { return m_lines; }
    void setLines(const QVariantList& lines);
    QVariant fix() const { return m_fix; }
    void setFix(const QVariant& fix);
    QVariant spread() const { return m_spread; }
    void setSpread(const QVariant& spread);
    bool night() const { return m_inputs.night; }
    void setNight(bool night);
    QString emptyText() const { return m_inputs.emptyText; }
    void setEmptyText(const QString& text);
    double drLatitude() const { return m_inputs.drLatDeg; }
    void setDrLatitude(double degrees);
    double drLongitude() const { return m_inputs.drLonDeg; }
    void setDrLongitude(double degrees);
    QColor backgroundColor() const { return m_inputs.colors.background; }
    void setBackgroundColor(const QColor& color);
    QColor gridColor() const { return m_inputs.colors.grid; }
    void setGridColor(const QColor& color);
    QColor inkColor() const { return m_inputs.colors.ink; }
    void setInkColor(const QColor& color);
    QColor messageColor() const { return m_inputs.colors.message; }
    void setMessageColor(const QColor& color);

    int lineCount() const { return static_cast<int>(m_inputs.lines.size()); }
    // A valid fix is handed over, so the fix mark is drawn.
    bool fixShown() const { return m_inputs.fix.has_value() && m_inputs.fix->valid; }

    // The inputs as the painter sees them.
    const PlotInputs& inputs() const { return m_inputs; }

signals:
    void inputsChanged();

private:
    void changed();

    QVariantList m_lines;
    QVariant m_fix;
    QVariant m_spread;
    PlotInputs m_inputs;
};

}  // namespace skyreckon::screens
