// One log entry as a PDF for the paper log, on A4 or US Letter: a fix or a Sun line on two pages,
// the sight-reduction form (sight_form.h) and a plotting sheet at a true printed scale
// (plotting_sheet.h), the form going on to a page of its own when its runs of shots are too long
// for the first; a compass check on one, its figures (compass_sheet.h).
#pragma once

#include "logbook/log_values.h"

#include <QtCore/qstring.h>

class QIODevice;

namespace skyreckon::logbook {

enum class PaperSize { A4, Letter };

// Letter where the system's locale measures in US units, A4 elsewhere.
PaperSize localePaperSize();

bool writeEntryPdf(QIODevice& device, const LogEntry& entry, PaperSize paper);
// Written whole or not at all; throws SaveError (save_file.h) when it cannot be written.
void saveEntryPdf(const QString& path, const LogEntry& entry, PaperSize paper);

}  // namespace skyreckon::logbook
