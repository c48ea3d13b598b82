#!/usr/bin/env bash
# Builds the Windows program against the Windows kit (scripts/windows_kit.sh) with the same CMake
# project as on Linux: skyreckon.exe, skyreckon-almanac.exe, nocta_core_ffi.dll and the
# application module; then the self-contained folder (`cmake --install`, which deploys Qt into
# it), its ZIP and the installer (`cpack`).
#
#   bash scripts/windows_program.sh [--kit DIR] [--build DIR]
#
# The kit is $SKYRECKON_WINDOWS_KIT or ~/.cache/skyreckon/windows-kit; the build folder
# $SKYRECKON_WIN_PROGRAM_DIR or build-windows/program. The folder is <build>/Skyreckon, the ZIP and
# the installer lie in <build>. Exit code 3 when the kit is not built.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

KIT="${SKYRECKON_WINDOWS_KIT:-$HOME/.cache/skyreckon/windows-kit}"
BUILD="${SKYRECKON_WIN_PROGRAM_DIR:-$SKYRECKON_ROOT/build-windows/program}"
while [ $# -gt 0 ]; do
  case "$1" in
    --kit) KIT="$2"; shift 2 ;;
    --build) BUILD="$2"; shift 2 ;;
    *) echo "windows_program: unknown option $1" >&2; exit 2 ;;
  esac
done

if [ ! -f "$KIT/stamps/qtdeclarative.done" ]; then
  echo "windows_program: no Windows kit in $KIT (build it with: bash scripts/windows_kit.sh)" >&2
  exit 3
fi
ensure_packages cmake ninja-build nsis pkg-config g++-mingw-w64-x86-64-posix ccache \
  qt6-base-dev-tools qt6-declarative-dev-tools qt6-shader-baker
# ccache keeps a rebuild from a fresh clone short: paths inside the checkout are hashed relative
# to it, so another clone of the same sources hits the same cache.
export CCACHE_BASEDIR="$SKYRECKON_ROOT"

# Only the kit's pkg-config files are seen (ERFA), never the build machine's.
export PKG_CONFIG_LIBDIR="$KIT/prefix/lib/pkgconfig"
export PKG_CONFIG_PATH=""
mkdir -p "$BUILD"
cmake -S "$SKYRECKON_ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$KIT/prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DCMAKE_INSTALL_PREFIX="$BUILD/Skyreckon" \
  -DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
  -DSKYRECKON_BUILD_TESTS=OFF -DSKYRECKON_BUILD_BENCH=OFF >"$BUILD/configure.log" 2>&1 \
  || { cat "$BUILD/configure.log" >&2; echo "windows_program: configure failed" >&2; exit 1; }
cmake --build "$BUILD" --parallel "$(nproc)"
rm -rf "$BUILD/Skyreckon"
cmake --install "$BUILD" --strip >"$BUILD/install.log"
(cd "$BUILD" && cpack -G "ZIP;NSIS" >"$BUILD/cpack.log" 2>&1) \
  || { cat "$BUILD/cpack.log" >&2; echo "windows_program: cpack failed" >&2; exit 1; }
echo "Windows folder:    $BUILD/Skyreckon ($(du -sh "$BUILD/Skyreckon" | cut -f1))"
for f in "$BUILD"/skyreckon-*-windows-x64.zip "$BUILD"/skyreckon-*-windows-x64.exe; do
  echo "Windows package:   $f ($(du -h "$f" | cut -f1))"
done
