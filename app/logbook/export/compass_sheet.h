// The PDF page of a compass check for the paper log: its title and time, then its figures
// (compass_texts.h) as a two-column form, label and value. One page: a compass check has no
// sights to reduce and no lines to plot.
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qrect.h>

class QPainter;

namespace skyreckon::logbook {

// Paints the page (device units; dotsPerMm converts millimetres).
void paintCompassSheet(QPainter& painter, const QRectF& page, double dotsPerMm,
                       const LogEntry& entry);

}  // namespace skyreckon::logbook
