// Page 2 of an entry's PDF: a plotting sheet at a true scale printed on it (for example
// "1 NM = 10 mm"), so that the navigator can check the fix by hand with dividers and a protractor.
// The scale is the largest of a list of round scales at which the DR, every line of position's
// intercept point, the fix and its ellipse fit the area; the latitude and longitude grid is drawn
// at round minutes, at least 15 mm apart.
//
// Geometry: positions are nautical miles north and east of the DR (a plane at the DR's latitude:
// one minute of latitude is one mile, one minute of longitude cos(latitude) miles). Each sight's
// line of position crosses the point at its intercept from the DR along the body's azimuth Zn,
// at right angles to Zn.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qpoint.h>
#include <QtCore/qrect.h>

class QPainter;

namespace skyreckon::logbook {

struct SheetLayout {
    double mmPerNm = 10;        // the printed scale
    QPointF centerNm;           // the point (east, north of the DR) at the area's centre
    double latGridMinutes = 1;  // grid spacing
    double lonGridMinutes = 1;
};

// The round scales offered, largest first (millimetres per nautical mile).
const QList<double>& sheetScales();

// Where the entry's fix lies, in nautical miles (x east, y north) of its DR.
QPointF fixOffsetNm(const LogEntry& entry);

// The scale and grid for an area of this size in millimetres.
SheetLayout layoutSheet(const LogEntry& entry, QSizeF areaMm);

// Paints the sheet into the page: area is in device units, dotsPerMm converts millimetres.
void paintPlottingSheet(QPainter& painter, const QRectF& page, double dotsPerMm,
                        const LogEntry& entry);

}  // namespace skyreckon::logbook
