// Day pages as a PDF laid out like an almanac's daily pages: per day a left-hand sheet (Aries,
// the four planets, the stars) and a right-hand sheet (the Sun and the Moon, semi-diameters,
// meridian passages). Needs a QGuiApplication (the offscreen platform is enough).
#pragma once

#include <QString>
#include <stdexcept>
#include <vector>

#include "almanac/day_page.h"

namespace skyreckon::almanac {

// The PDF could not be written: "cannot write <path>: <the system's reason>".
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const QString& reason)
        : std::runtime_error(reason.toStdString()), m_reason(reason) {}
    const QString& reason() const { return m_reason; }

private:
    QString m_reason;
};

// Writes the pages to path; throws WriteError when the file cannot be written.
void writePdf(const std::vector<DayPage>& pages, const QString& path);

}  // namespace skyreckon::almanac
