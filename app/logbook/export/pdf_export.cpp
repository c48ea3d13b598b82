/*
 * Lays out one log entry as a PDF on any output device, and saves it to a path through saveFile.
 * The kind of entry decides the pages: a compass check gets its one sheet, anything else the sight
 * form and then the plotting sheet. The painters share one page rectangle and one millimetre
 * scale, so they all draw in the same coordinates.
 */
#include "logbook/export/pdf_export.h"

#include "logbook/export/compass_sheet.h"
#include "logbook/export/plotting_sheet.h"
#include "logbook/export/save_file.h"
#include "logbook/export/sight_form.h"

#include <QtCore/qlocale.h>
#include <QtGui/qfont.h>
#include <QtGui/qpagelayout.h>
#include <QtGui/qpainter.h>
#include <QtGui/qpdfwriter.h>

namespace skyreckon::logbook {

namespace {

constexpr int kDotsPerInch = 600;
constexpr double kMarginMm = 15.0;

}  // namespace

PaperSize localePaperSize() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem ? PaperSize::Letter
                                                                              : PaperSize::A4;
}

bool writeEntryPdf(QIODevice& device, const LogEntry& entry, PaperSize paper) {
    // Resolution, paper and margins are set on the writer before the painter begins, because the
    // first page is laid out at that moment.
    QPdfWriter writer(&device);
    writer.setCreator(QStringLiteral("Skyreckon"));
    const bool compassCheck = entry.kind == EntryKind::CompassCheck;
    writer.setTitle(compassCheck ? QStringLiteral("Compass check")
                                 : QStringLiteral("Sight reduction and plotting sheet"));
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(
        QPageLayout(QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4),
                    QPageLayout::Portrait, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                    QPageLayout::Millimeter));
    QPainter painter;
    // Fails when the device cannot be painted to; the false result makes saveEntryPdf throw.
    if (!painter.begin(&writer)) return false;
    painter.setRenderHint(QPainter::Antialiasing);
    // No ligatures: "fi" stays two letters, so the PDF's text can be searched and copied.
    QFont font = painter.font();
    font.setStyleStrategy(QFont::PreferNoShaping);
    painter.setFont(font);
    // 600 / 25.4 is about 23.6 dots, so 10 mm is drawn as 236 dots.
    const double dotsPerMm = kDotsPerInch / 25.4;
    // The painter's origin is the top left of the printable area, inside the margins.
    const QRectF page(QPointF(0, 0), writer.pageLayout().paintRectPixels(kDotsPerInch).size());
    if (compassCheck) {
        paintCompassSheet(painter, page, dotsPerMm, entry);
        return painter.end();
    }
    paintSightForm(painter, page, dotsPerMm, entry);
    // The form may have started pages of its own by now; this one is for the plotting sheet.
    writer.newPage();
    paintPlottingSheet(painter, page, dotsPerMm, entry);
    return painter.end();
}

void saveEntryPdf(const QString& path, const LogEntry& entry, PaperSize paper) {
    // A false result stops saveFile from committing, so a file already at the path keeps its
    // contents.
    saveFile(path, [&](QIODevice& device) { return writeEntryPdf(device, entry, paper); });
}

}  // namespace skyreckon::logbook
