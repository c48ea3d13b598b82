// The dynamic loader's messages as the C library gives them in the user's language, for tests
// that check that a load failure carries the loader's own text (in German, "No such file or
// directory" reads "Datei oder Verzeichnis nicht gefunden").
#pragma once

#include <libintl.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace skyreckon::binding {

// One of the loader's phrases ("cannot open shared object file", "file too short", "undefined
// symbol") in the current language.
inline std::string loaderPhrase(const char* english) {
    return ::dgettext("libc", english);
}

// The text of "No such file or directory" in the current language.
inline std::string noSuchFileText() {
    return std::strerror(ENOENT);
}

}  // namespace skyreckon::binding
