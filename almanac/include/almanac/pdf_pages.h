// Day pages as a PDF laid out like an almanac's daily pages: per day a left-hand sheet (Aries,
// the four planets, the stars) and a right-hand sheet (the Sun and the Moon, semi-diameters,
// meridian passages). Needs a QGuiApplication (the offscreen platform is enough).
#pragma once

#include <QString>
#include <vector>

#include "almanac/day_page.h"

namespace skyreckon::almanac {

// false when the file cannot be written (the reason in *error).
bool writePdf(const std::vector<DayPage>& pages, const QString& path, QString* error);

}  // namespace skyreckon::almanac
