/*
 * Paints the check from the top down, with y as the running cursor: title, one band for each
 * figure, then a frame around them. The text comes from compassFigures(), so a line added there
 * becomes a row here.
 */
#include "logbook/export/compass_sheet.h"

#include "logbook/compass_texts.h"
#include "logbook/export/log_figures.h"

#include <QtGui/qfont.h>
#include <QtGui/qpainter.h>

namespace skyreckon::logbook {

void paintCompassSheet(QPainter& painter, const QRectF& page, double dotsPerMm,
                       const LogEntry& entry) {
    const auto mm = [&](double value) {
        return value * dotsPerMm;
    };
    painter.save();
    painter.setPen(Qt::black);
    QFont font = painter.font();
    // Point sizes follow the device's resolution while the boxes follow dotsPerMm; 14 points are
    // about 4.9 mm, which fits the 8 mm title box.
    font.setPointSizeF(14);
    font.setBold(true);
    painter.setFont(font);
    double y = page.top();
    painter.drawText(QRectF(page.left(), y, page.width(), mm(8)), Qt::AlignLeft,
                     QStringLiteral("Compass check ") + figures::utcDateTime(entry.referenceTime));
    y += mm(14);

    const double labelWidth = mm(50);
    const double rowHeight = mm(7);
    font.setPointSizeF(11);
    const QList<FigureLine> lines = compassFigures(entry);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF band(page.left(), y, page.width(), rowHeight);
        // Shades the second, fourth and further even rows, before their text so that it is not
        // covered.
        if (i % 2 == 1) painter.fillRect(band, QColor(238, 238, 238));
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRectF(band.left() + mm(1.5), y, labelWidth, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, lines[i].label);
        font.setBold(false);
        painter.setFont(font);
        painter.drawText(
            QRectF(band.left() + labelWidth, y, band.width() - labelWidth - mm(1.5), rowHeight),
            Qt::AlignLeft | Qt::AlignVCenter, lines[i].value);
        y += rowHeight;
    }
    // By now y is at the bottom of the last row: nine rows of 7 mm put the frame's top 63 mm
    // higher. Drawn last, its line lies over the shading.
    painter.setPen(QPen(Qt::black, mm(0.25)));
    painter.drawRect(
        QRectF(page.left(), y - rowHeight * lines.size(), page.width(), rowHeight * lines.size()));
    painter.restore();
}

}  // namespace skyreckon::logbook
