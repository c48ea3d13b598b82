#!/usr/bin/env bash
# Builds the Windows kit: Qt 6.4.2 for 64-bit Windows (qtbase and qtdeclarative, only what the
# program loads), SQLite for Qt SQL's driver, ERFA and libnova, all cross-compiled from sources
# with Debian's mingw-w64 (POSIX threads) compilers and installed into one folder outside the
# checkout. The Windows program is then built against that folder (scripts/windows_program.sh).
#
#   bash scripts/windows_kit.sh [--kit DIR] [--qtdeclarative-source FILE] [--jobs N]
#
# The kit goes to $SKYRECKON_WINDOWS_KIT or ~/.cache/skyreckon/windows-kit. Each part is built
# once: a finished part leaves a stamp and is not rebuilt; an interrupted part resumes in its
# build folder. What was built, from which sources (with their SHA-256) and how long each part
# took is recorded in the kit's manifest.txt. It takes hours on two cores: run it in the
# background. It needs root (or sudo) once, to install packages and to let apt fetch Debian's
# source packages.
set -Eeuo pipefail

# The whole script is one function, read before it runs: editing this file while a build is under
# way does not change the running build.
main() {
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
source "$ROOT/scripts/common.sh"

KIT="${SKYRECKON_WINDOWS_KIT:-$HOME/.cache/skyreckon/windows-kit}"
QTDECL_SRC="${SKYRECKON_QTDECLARATIVE_SOURCE:-}"
JOBS="$(nproc)"
while [ $# -gt 0 ]; do
  case "$1" in
    --kit) KIT="$2"; shift 2 ;;
    --qtdeclarative-source) QTDECL_SRC="$2"; shift 2 ;;
    --jobs) JOBS="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "windows_kit: unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done

QT_VERSION=6.4.2
QTDECL_TARBALL="qtdeclarative-everywhere-src-$QT_VERSION.tar.xz"
QTDECL_SHA256=bcbf3e6aeae6a488dbf2f3b49eb94454127e88aa1173ce0aba1e58cc2cf54dc6
if [ -z "$QTDECL_SRC" ]; then
  QTDECL_SRC="$ROOT/../shared/windows/$QTDECL_TARBALL"
fi

PREFIX="$KIT/prefix"     # the kit proper: what the program is built against and deploys from
SOURCES="$KIT/sources"   # the downloaded source packages, as fetched
WORK="$KIT/work"         # unpacked sources and build folders (can be deleted once built)
STAMPS="$KIT/stamps"
LOGS="$KIT/logs"
MANIFEST="$KIT/manifest.txt"
TOOLCHAIN="$KIT/mingw-w64-x86_64.cmake"
mkdir -p "$PREFIX" "$SOURCES" "$WORK" "$STAMPS" "$LOGS"

MINGW=x86_64-w64-mingw32
CC_W="$MINGW-gcc-posix"
CXX_W="$MINGW-g++-posix"

part=""
step_name=""
log=""
exec 3>&2  # the failure line goes to the caller's standard error, not into a step's log
fail() {
  add_spent
  echo "windows_kit: FAILED: $part: $step_name (see $log)" >&3
  exit 1
}
trap 'fail' ERR
# A part's time is the sum of its runs: each run, finished, failed or stopped, adds its seconds to
# the part's .spent file, and the manifest gives the sum.
part_started=""
add_spent() {
  if [ -n "$part_started" ] && [ -n "$part" ]; then
    local before=0
    [ -f "$STAMPS/$part.spent" ] && before="$(cat "$STAMPS/$part.spent")"
    echo $(( before + $(date +%s) - part_started )) > "$STAMPS/$part.spent"
    part_started=""
  fi
}
trap 'add_spent; exit 130' INT
trap 'add_spent; exit 143' TERM

# run STEP CMD...: runs one step of the current part, its output appended to the part's log.
run() {
  step_name="$1"; shift
  echo "   $part: $step_name"
  "$@" >>"$log" 2>&1
}

# part_begin NAME: returns 1 (skip) when the part is already built.
part_begin() {
  part="$1"
  log="$LOGS/$part.log"
  if [ -f "$STAMPS/$part.done" ]; then
    echo "== $part: built already ($(cat "$STAMPS/$part.done"))"
    return 1
  fi
  echo "== $part: building (log: $log)"
  part_started=$(date +%s)
  return 0
}

# part_end DESCRIPTION: stamps the part and adds it to the manifest.
part_end() {
  add_spent
  local seconds
  seconds="$(cat "$STAMPS/$part.spent")"
  echo "$seconds s on $(date -u +%Y-%m-%dT%H:%MZ)" > "$STAMPS/$part.done"
  printf '%s\t%s\t%s s\n' "$part" "$1" "$seconds" >> "$MANIFEST"
  echo "== $part: done in $seconds s"
}

# record_source FILE: the file's SHA-256 and name, in the manifest.
record_source() {
  local line
  line="$(printf 'source\t%s\t%s' "$(sha256sum "$1" | cut -d' ' -f1)" "$(basename "$1")")"
  grep -qxF "$line" "$MANIFEST" || echo "$line" >> "$MANIFEST"
}

# fetch_debian_source PACKAGE VERSION: downloads a Debian source package (once) and unpacks it
# with Debian's patches applied into $WORK/PACKAGE-src; prints that folder.
fetch_debian_source() {
  local pkg="$1" version="$2"
  if ! ls "$SOURCES/${pkg}_${version}.dsc" >/dev/null 2>&1; then
    (cd "$SOURCES" && apt-get source --download-only "$pkg=$version")
  fi
  if [ ! -d "$WORK/$pkg-src" ]; then
    rm -rf "$WORK/$pkg-src.tmp"
    dpkg-source --no-check -x "$SOURCES/${pkg}_${version}.dsc" "$WORK/$pkg-src.tmp"
    mv "$WORK/$pkg-src.tmp" "$WORK/$pkg-src"
  fi
  local f
  for f in "$SOURCES/${pkg}_"*; do record_source "$f"; done
}

# --- Build machine -------------------------------------------------------------------------------
echo "Windows kit in $KIT, $JOBS parallel jobs"
ensure_packages cmake ninja-build dpkg-dev tcl pkg-config \
  gcc-mingw-w64-x86-64-posix g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 \
  qt6-base-dev qt6-base-dev-tools qt6-declarative-dev qt6-declarative-dev-tools \
  qt6-shader-baker qt6-shadertools-dev

# apt-get source needs a deb-src entry for the archive the machine already uses.
if ! apt-get source --print-uris qt6-base >/dev/null 2>&1; then
  src_list=/etc/apt/sources.list.d/skyreckon-deb-src.sources
  echo "Adding $src_list (Debian's source packages for bookworm main)"
  sudo=""; if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  printf '%s\n' "Types: deb-src" "URIs: http://deb.debian.org/debian" "Suites: bookworm" \
    "Components: main" "Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg" \
    | $sudo tee "$src_list" >/dev/null
  $sudo apt-get update -q >/dev/null
fi

if [ ! -f "$QTDECL_SRC" ]; then
  echo "windows_kit: Qt Quick's source $QTDECL_TARBALL is missing: give it with" \
    "--qtdeclarative-source FILE (Qt's git tag v$QT_VERSION of qtdeclarative, as in" \
    "shared/windows/README.md, or Qt's download archive official_releases/qt/6.4/$QT_VERSION/submodules/)" >&2
  exit 1
fi
if [ "$(sha256sum "$QTDECL_SRC" | cut -d' ' -f1)" != "$QTDECL_SHA256" ]; then
  echo "windows_kit: $QTDECL_SRC is not the expected Qt Quick $QT_VERSION source (SHA-256 differs)" >&2
  exit 1
fi

# The toolchain file the whole kit is built with and that Qt's own toolchain file loads later.
# Unlike cmake/mingw-w64-x86_64.cmake (the stand-alone checks, linked statically) the kit and the
# program share the compiler's run-time DLLs, so that one C++ run-time serves every module.
cat > "$TOOLCHAIN.new" <<EOF
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER $CC_W)
set(CMAKE_CXX_COMPILER $CXX_W)
set(CMAKE_RC_COMPILER $MINGW-windres)
set(CMAKE_FIND_ROOT_PATH /usr/$MINGW "$PREFIX")
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
EOF
if ! cmp -s "$TOOLCHAIN.new" "$TOOLCHAIN"; then mv "$TOOLCHAIN.new" "$TOOLCHAIN"; else rm "$TOOLCHAIN.new"; fi
[ -f "$MANIFEST" ] || printf 'Skyreckon Windows kit: Qt %s for x86_64-w64-mingw32 (%s)\n' \
  "$QT_VERSION" "$($CXX_W --version | head -1)" > "$MANIFEST"

# build_c_dll NAME SRCDIR CFLAGS FILE...: one C library as NAME.dll with its import library.
build_c_dll() {
  local name="$1" dir="$2" cflags="$3"; shift 3
  local obj="$WORK/$name-build"
  mkdir -p "$obj" "$PREFIX/bin" "$PREFIX/lib"
  local objs=() f
  for f in "$@"; do
    $CC_W -O2 $cflags -c "$dir/$f" -o "$obj/${f%.c}.o"
    objs+=("$obj/${f%.c}.o")
  done
  $CC_W -shared -o "$PREFIX/bin/$name.dll" "${objs[@]}" \
    -Wl,--out-implib,"$PREFIX/lib/$name.dll.a" -lm
  $MINGW-strip --strip-unneeded "$PREFIX/bin/$name.dll"
}

# --- SQLite (static, for Qt SQL's SQLite driver) -------------------------------------------------
if part_begin sqlite; then
  run "source" fetch_debian_source sqlite3 3.40.1-2+deb12u2
  src="$WORK/sqlite3-src"
  # The amalgamation is generated on the host (it needs tclsh), then compiled for Windows.
  mkdir -p "$WORK/sqlite-host"
  [ -f "$WORK/sqlite-host/Makefile" ] || run "configure (host, for the amalgamation)" \
    bash -c "cd '$WORK/sqlite-host' && '$src/configure' --disable-tcl"
  run "amalgamation" make -C "$WORK/sqlite-host" sqlite3.c
  mkdir -p "$WORK/sqlite-build" "$PREFIX/include" "$PREFIX/lib"
  # Qt's own bundled SQLite is compiled with these options.
  run "compile" $CC_W -O2 -DSQLITE_THREADSAFE=1 -DSQLITE_ENABLE_COLUMN_METADATA \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_OMIT_COMPLETE -DSQLITE_ENABLE_FTS5 \
    -DSQLITE_ENABLE_RTREE -c "$WORK/sqlite-host/sqlite3.c" -o "$WORK/sqlite-build/sqlite3.o"
  run "archive" $MINGW-ar rcs "$PREFIX/lib/libsqlite3.a" "$WORK/sqlite-build/sqlite3.o"
  cp "$WORK/sqlite-host/sqlite3.h" "$src/src/sqlite3ext.h" "$PREFIX/include/"
  part_end "SQLite 3.40.1 (Debian 3.40.1-2+deb12u2), static libsqlite3.a"
fi

# --- ERFA ----------------------------------------------------------------------------------------
if part_begin erfa; then
  run "source" fetch_debian_source erfa 2.0.0-1
  src="$WORK/erfa-src/src"
  mkdir -p "$PREFIX/include" "$PREFIX/lib/pkgconfig"
  # Every source file of the library (t_erfa_c.c is its test program), with the version figures
  # that its configure script would write into config.h.
  mapfile -t files < <(cd "$src" && ls *.c | grep -v '^t_erfa_c')
  mkdir -p "$WORK/erfa-config"
  printf '%s\n' '#define PACKAGE_VERSION "2.0.0"' '#define PACKAGE_VERSION_MAJOR 2' \
    '#define PACKAGE_VERSION_MINOR 0' '#define PACKAGE_VERSION_MICRO 0' \
    '#define SOFA_VERSION "20210512"' > "$WORK/erfa-config/config.h"
  run "compile and link liberfa-1.dll" build_c_dll liberfa-1 "$src" "-DHAVE_CONFIG_H -I$WORK/erfa-config" "${files[@]}"
  mv "$PREFIX/lib/liberfa-1.dll.a" "$PREFIX/lib/liberfa.dll.a"
  cp "$src/erfa.h" "$src/erfam.h" "$PREFIX/include/"
  cat > "$PREFIX/lib/pkgconfig/erfa.pc" <<EOF
prefix=$PREFIX
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: erfa
Description: Essential Routines for Fundamental Astronomy
Version: 2.0.0
Libs: -L\${libdir} -lerfa
Cflags: -I\${includedir}
EOF
  part_end "ERFA 2.0.0 (Debian 2.0.0-1), liberfa-1.dll"
fi

# --- libnova -------------------------------------------------------------------------------------
if part_begin libnova; then
  run "source" fetch_debian_source libnova 0.16-5
  src="$WORK/libnova-src/src"
  # The library's sources as its own Makefile.am lists them.
  mapfile -t files < <(sed -n '/^libnova_la_SOURCES/,/^$/p' "$src/Makefile.am" \
    | grep -o '[a-z_0-9]*\.c')
  # Four small changes for 64-bit Windows (see the patch) and the config.h its configure script
  # would write for mingw-w64.
  if [ ! -f "$WORK/libnova-src/.patched" ]; then
    run "patch for mingw-w64" patch -d "$WORK/libnova-src" -p1 -i "$ROOT/packaging/windows/libnova-mingw64.patch"
    touch "$WORK/libnova-src/.patched"
  fi
  record_source "$ROOT/packaging/windows/libnova-mingw64.patch"
  mkdir -p "$WORK/libnova-config"
  printf '#define HAVE_%s 1\n' ROUND SINL COSL ACOSL ASINL ATAN2L > "$WORK/libnova-config/config.h"
  run "compile and link libnova.dll" build_c_dll libnova "$src" \
    "-DLIBNOVA_SHARED -I$WORK/libnova-config -I$src" "${files[@]}"
  mkdir -p "$PREFIX/include/libnova"
  cp "$src/libnova/"*.h "$PREFIX/include/libnova/"
  part_end "libnova 0.16 (Debian 0.16-5), libnova.dll"
fi

# qt_module NAME SRCDIR CMAKE-ARGS...: configures (once), builds and installs one Qt module.
qt_module() {
  local name="$1" src="$2"; shift 2
  local build="$WORK/$name-build"
  # The configure line is kept in the build folder: a changed line starts the build afresh.
  if [ ! -f "$build/.configured" ] || [ "$(cat "$build/.configured")" != "$*" ]; then
    rm -rf "$build"; mkdir -p "$build"
    run "configure" bash -c 'cd "$1" && shift && "$@"' _ "$build" "$@"
    printf '%s' "$*" > "$build/.configured"
  fi
  run "build (resumes where it stopped)" nice -n 19 cmake --build "$build" --parallel "$JOBS"
  run "install" cmake --install "$build" --strip
}

# --- qtbase --------------------------------------------------------------------------------------
# Core, Gui (with the PDF writer), Sql with the SQLite driver, OpenGL and the Windows platform
# plug-in. Left out: Widgets, Network, Concurrent, Xml, Test, D-Bus, Vulkan, JPEG and GIF, which
# the program never loads; tablet input (Debian's tarball has no wintab headers); the Direct2D
# platform plug-in, which compiles the Windows plug-in's sources a second time for a renderer the
# program does not use.
if part_begin qtbase; then
  run "source" fetch_debian_source qt6-base "$QT_VERSION+dfsg-10"
  # Qt 6.4 compiles the DirectWrite font database into Qt GUI only with the Direct2D feature, but
  # the Windows plug-in asks for it without: the patch makes the plug-in ask under the same
  # condition (the plug-in's default, GDI, font database is what it uses either way).
  if [ ! -f "$WORK/qt6-base-src/.patched" ]; then
    run "patch: the DirectWrite font database only with Direct2D" \
      patch -d "$WORK/qt6-base-src" -p1 -i "$ROOT/packaging/windows/qtbase-directwrite-without-direct2d.patch"
    touch "$WORK/qt6-base-src/.patched"
  fi
  record_source "$ROOT/packaging/windows/qtbase-directwrite-without-direct2d.patch"
  qt_module qtbase "$WORK/qt6-base-src" \
    "$WORK/qt6-base-src/configure" -prefix "$PREFIX" -release -shared -xplatform win32-g++ \
    -qt-host-path /usr -nomake examples -nomake tests -opengl desktop -no-pkg-config -no-dbus \
    -no-icu -no-glib -no-openssl -no-zstd -qt-zlib -qt-libpng -no-libjpeg -no-gif -qt-freetype \
    -qt-harfbuzz -qt-pcre -no-widgets -no-feature-network -no-feature-concurrent \
    -no-feature-xml -no-feature-testlib -no-feature-vulkan -no-feature-tabletevent \
    -no-feature-direct2d \
    -no-sql-odbc -no-sql-psql -no-sql-mysql -sql-sqlite -system-sqlite \
    -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$TOOLCHAIN" \
    -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DSQLite3_INCLUDE_DIR="$PREFIX/include" -DSQLite3_LIBRARY="$PREFIX/lib/libsqlite3.a"
  part_end "Qt $QT_VERSION qtbase (Debian $QT_VERSION+dfsg-10): Core, Gui, OpenGL, Sql + SQLite, windows platform"
fi

# --- qtdeclarative -------------------------------------------------------------------------------
# Qml, Quick, Layouts, Quick Controls (Basic and Material styles), Quick Dialogs and the labs
# folder list model the dialogs use. Its shaders are baked by the host's qsb (Debian's
# qt6-shader-baker), so qtshadertools itself is not needed on Windows. Left out: the QML debugger
# and profiler, the development tools' libraries (the host's qmlcachegen compiles the QML),
# particles, XmlListModel and the Fusion, Imagine, Universal and native styles.
if part_begin qtdeclarative; then
  if [ ! -d "$WORK/qtdeclarative-src" ]; then
    rm -rf "$WORK/qtdeclarative-src.tmp"; mkdir -p "$WORK/qtdeclarative-src.tmp"
    run "unpack" tar -xf "$QTDECL_SRC" -C "$WORK/qtdeclarative-src.tmp" --strip-components=1
    mv "$WORK/qtdeclarative-src.tmp" "$WORK/qtdeclarative-src"
  fi
  record_source "$QTDECL_SRC"
  # Qt 6.4 builds every Controls style and the native-style library whatever their features say;
  # the patch makes the switched-off styles (and their dialog variants) stay out of the build.
  if [ ! -f "$WORK/qtdeclarative-src/.patched" ]; then
    run "patch: styles that are switched off are not built" \
      patch -d "$WORK/qtdeclarative-src" -p1 -i "$ROOT/packaging/windows/qtdeclarative-lean-styles.patch"
    touch "$WORK/qtdeclarative-src/.patched"
  fi
  record_source "$ROOT/packaging/windows/qtdeclarative-lean-styles.patch"
  qt_module qtdeclarative "$WORK/qtdeclarative-src" \
    cmake -G Ninja -S "$WORK/qtdeclarative-src" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$PREFIX/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_INSTALL_PREFIX="$PREFIX" -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF \
    -DFEATURE_qml_debug=OFF -DFEATURE_qml_profiler=OFF -DFEATURE_qml_preview=OFF \
    -DFEATURE_qml_devtools=OFF -DFEATURE_quick_designer=OFF \
    -DFEATURE_quick_particles=OFF -DFEATURE_qml_xmllistmodel=OFF \
    -DFEATURE_quickcontrols2_fusion=OFF -DFEATURE_quickcontrols2_imagine=OFF \
    -DFEATURE_quickcontrols2_universal=OFF -DFEATURE_quickcontrols2_windows=OFF \
    -DFEATURE_quickcontrols2_macos=OFF -DFEATURE_quickcontrols2_ios=OFF
  part_end "Qt $QT_VERSION qtdeclarative (upstream v$QT_VERSION): Qml, Quick, Layouts, Controls (Basic, Material), Dialogs"
fi

echo "Windows kit ready: $PREFIX ($(du -sh "$PREFIX" | cut -f1); build folders in $WORK: $(du -sh "$WORK" | cut -f1))"
}

main "$@"; exit $?
