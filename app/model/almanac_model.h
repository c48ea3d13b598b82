// The Almanac page's model: one day's almanac page from the ephemeris (today's UTC date at first,
// then any date chosen, a day back or on), as the text skyreckon-almanac prints, and its PDF.
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

#include "ephemeris/ephemeris.h"

namespace skyreckon::model {

class AlmanacModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The date shown, "YYYY-MM-DD".
    Q_PROPERTY(QString date READ date NOTIFY changed)
    // The day's page as text (hours, stars, semi-diameters, meridian passages, the source note).
    Q_PROPERTY(QString pageText READ pageText NOTIFY changed)
    // Why the last request failed, or where the PDF was saved; empty otherwise.
    Q_PROPERTY(QString message READ message NOTIFY changed)
    // A file name to offer for the PDF: almanac-<date>.pdf in the documents folder.
    Q_PROPERTY(QString suggestedPdfPath READ suggestedPdfPath NOTIFY changed)

public:
    explicit AlmanacModel(QObject* parent = nullptr);

    QString date() const;
    QString pageText() const { return m_pageText; }
    QString message() const { return m_message; }
    QString suggestedPdfPath() const;

    // Shows the page of a date typed as YYYY-MM-DD (1950-01-01 to 2100-12-31); false, with the
    // reason in message, for anything else.
    Q_INVOKABLE bool showDate(const QString& text);
    // Today's page by the computer's clock (UTC).
    Q_INVOKABLE bool showToday();
    // The page of the day before or after the one shown; false at the ends of the range.
    Q_INVOKABLE bool showPreviousDay();
    Q_INVOKABLE bool showNextDay();
    // Writes the shown page as a PDF; false, with the reason in message, when it cannot.
    Q_INVOKABLE bool saveAsPdf(const QString& path);

signals:
    void changed();

private:
    bool show(int year, int month, int day);
    bool fail(const QString& reason);

    ephemeris::Ephemeris m_ephemeris;
    int m_year = 0, m_month = 0, m_day = 0;
    QString m_pageText;
    QString m_message;
};

}  // namespace skyreckon::model
