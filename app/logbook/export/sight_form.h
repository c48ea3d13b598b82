// Page 1 of an entry's PDF: the sight-reduction form. The observer's figures at the head, then
// one column per sight with the lines a navigator's form has, from the body and its UTC through
// the corrections to Ho, Hc, Zn, the run, Ho advanced and the intercept toward or away; then the
// fix. An excluded sight keeps its column, marked excluded, with what was typed. Sights beyond
// the columns one table holds continue in a second table below.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qrect.h>
#include <QtCore/qstringlist.h>

class QPainter;

namespace skyreckon::logbook {

// The form's rows: label, and each sight's text in that row.
struct FormRow {
    QString label;
    QStringList cells;
};
QList<FormRow> sightFormRows(const LogEntry& entry);
// The lines under the table: the fix (or the Sun line), its spread and ellipse.
QStringList fixLines(const LogEntry& entry);

// Paints the form into the page (device units; dotsPerMm converts millimetres).
void paintSightForm(QPainter& painter, const QRectF& page, double dotsPerMm, const LogEntry& entry);

}  // namespace skyreckon::logbook
