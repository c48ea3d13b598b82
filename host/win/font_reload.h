// Re-reading the installed fonts while the program runs. Qt reads the system's fonts once and, on
// Windows, does nothing when fonts are installed or removed (it leaves WM_FONTCHANGE to the
// default window procedure), so the host calls this on that message.
#pragma once

namespace skyreckon::host::win {

// Makes Qt forget its font lists and caches and enumerate the installed fonts again; text is laid
// out anew (QGuiApplication::fontDatabaseChanged). Qt has no public call for exactly that, but
// removing an application font does it, under Qt's own font lock: a tiny font is added and
// removed at once. Returns false when Qt refused the font (nothing was reloaded).
bool reloadSystemFonts();

}  // namespace skyreckon::host::win
