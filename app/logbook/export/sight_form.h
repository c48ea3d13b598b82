// Page 1 of an entry's PDF: the sight-reduction form. The observer's figures at the head, then
// one column per sight with the lines a navigator's form has, from the body and its UTC through
// the corrections to Ho, Hc, Zn, the run, Ho advanced and the intercept toward or away; then the
// fix. An excluded sight keeps its column, marked excluded, with what was typed. Sights beyond
// the columns one table holds continue in a second table below.
//
// A sight worked from a run of shots has the fitted sight in its column (the run's line at the
// mean time of the shots used); under the fix, each run lists its shots: time, altitude, distance
// from the run's line and why each was or was not used, with the run's scatter. Runs too long
// for the page continue on the next one, before the plotting sheet.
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

// One sight's run as the form lists it: a heading ("Capella: fitted Hs 40°31.2' at 18:36:07
// from 4 shots, 1 left out, scatter 0.3'") and per shot its number, UTC, Hs, distance from the
// run's line and status, under the column labels runColumnLabels().
struct RunBlock {
    QString heading;
    QList<QStringList> shots;
};
QList<RunBlock> runBlocks(const LogEntry& entry);  // the entry's runs in the order of its sights
QStringList runColumnLabels();

// Paints the form into the page (device units; dotsPerMm converts millimetres).
void paintSightForm(QPainter& painter, const QRectF& page, double dotsPerMm, const LogEntry& entry);

}  // namespace skyreckon::logbook
