/*
 * Holds the complete --help text as one constant, which main writes to standard output when the
 * options ask for help. The header must stay included: its extern declaration gives the const
 * pointer external linkage, without which main could not link to it.
 */
#include "almanac/help_text.h"

namespace skyreckon::almanac {

// Plain data that the compiler cannot check against the program, so a change elsewhere has to be
// repeated here: the date range and the 1 to 366 days of parseOptions, the exit codes of main, the
// keys and units written by json_page.cpp. The raw string ends at the first closing parenthesis
// directly followed by a double quote, so the text itself must not contain that pair. It ends with
// its own newline, since fputs adds none.
const char* const kHelpText =
    R"(Usage: skyreckon-almanac YYYY-MM-DD [--days N] [--json | --pdf FILE]

Prints the almanac's daily page for a UTC date from 1950-01-01 to 2100-12-31:
for each whole hour UT, GHA Aries, the Sun's GHA and declination, the Moon's
GHA, v, declination, d and HP, and GHA and declination of Venus, Mars, Jupiter
and Saturn; below, SHA and declination of the 33 navigational stars and Polaris
(at 12h UT), the semi-diameters of the Sun and the Moon, the HP of Venus and
Mars, and the meridian passages (UT at Greenwich) of the Sun, Moon and planets.
Angles in degrees and minutes to 0.1': "123 45.6", declinations "S23 17.3".
v is the excess of the Moon's hourly change of GHA over 14 19.0, d its hourly
change of declination (both to the next hour, in minutes of arc). UT1 is taken
as UTC.

Options:
  --days N     print N consecutive days, 1 to 366 (never past 2100-12-31)
  --json       print the same figures as JSON (layout below)
  --pdf FILE   write the pages as a PDF laid out like an almanac's daily pages
               (one sheet for the planets and stars, one for the Sun and Moon,
               per day); prints nothing on success
  --help       this text

Exit codes: 0 done; 1 the PDF could not be written; 2 a bad date, day count or
option (one line on standard error).

JSON layout (angles in decimal degrees, full precision; declinations north
positive; v and d in minutes of arc; times in hours UT):
  { "source": text,
    "days": [ { "date": "YYYY-MM-DD",
                "hours": [ { "hour": 0..23,
                             "aries": {"gha"},
                             "sun": {"gha", "dec"},
                             "moon": {"gha", "v", "dec", "d", "hp"},
                             "venus"|"mars"|"jupiter"|"saturn": {"gha", "dec"} } ],
                "stars": [ {"name", "sha", "dec"} ],   (34: the 33, then Polaris)
                "semiDiameter": {"sun", "moon"},
                "horizontalParallax": {"venus", "mars"},
                "meridianPassage": {"sun", "moon", "venus", "mars", "jupiter",
                                    "saturn"}  (hours UT, null when none that day)
              } ] }
)";

}  // namespace skyreckon::almanac
