// The program's one UI font: Noto Sans, shipped in the module (screens/fonts/, SIL Open Font
// Licence) and used on every platform, so that every screen looks the same everywhere and its
// figures are tabular (all ten digits as wide as each other: times and angles that change keep
// their place). Qt 6.4 cannot ask a font for tabular figures; Noto Sans has them by default.
// Beside it the module ships one monospaced face, DejaVu Sans Mono (its licence in
// screens/fonts/), for the animation's clock and figures and the almanac's columns: asked for by
// its name, so that no text depends on which font the system calls "monospace".
#pragma once

#include <QString>
#include <QtGlobal>

// The module's plugin calls installUiFont across the library boundary. On Windows the module's
// library exports only what is marked (Qt's generated registration is, which turns the linker's
// export-everything off), so this one function is marked too.
#if defined(SKYRECKON_APP_LIBRARY)
#define SKYRECKON_APP_EXPORT Q_DECL_EXPORT
#else
#define SKYRECKON_APP_EXPORT Q_DECL_IMPORT
#endif

namespace skyreckon::screens {

// The family name of the UI font.
inline constexpr char kUiFontFamily[] = "Noto Sans";

// The family name of the shipped monospaced font.
inline constexpr char kMonoFontFamily[] = "DejaVu Sans Mono";

// Adds the shipped font files to the application's fonts and makes the UI font the application's
// default font (its size unchanged). Returns false when there is no GUI application or a file
// could not be added (the default font is then left as it was). Runs by itself when the module
// is loaded; calling it again after it succeeded does nothing more.
SKYRECKON_APP_EXPORT bool installUiFont();

}  // namespace skyreckon::screens
