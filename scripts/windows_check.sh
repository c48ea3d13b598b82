#!/usr/bin/env bash
# The Windows cross-checks (part of the README's test command; also runs on its own):
# cross-compiles the core as nocta_core_ffi.dll and the checks of the program's Win32 pieces and
# resources with mingw-w64, runs them under Wine in a private, throw-away Wine prefix on a virtual
# display, and compares the sky view computed by the Windows build of the core with the native
# one. Installs mingw-w64, Wine and Xvfb when missing. Exit code 0 when every check passed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

WINDOWS_PACKAGES=(cmake ninja-build g++ g++-mingw-w64-x86-64 wine64 wine xvfb xauth qt6-base-dev)
ensure_packages "${WINDOWS_PACKAGES[@]}"

WIN_DIR="${SKYRECKON_WIN_BUILD_DIR:-$SKYRECKON_ROOT/build-windows}"
NATIVE_DIR="${SKYRECKON_WIN_NATIVE_DIR:-$SKYRECKON_ROOT/build-windows/native}"
CHECKS="$SKYRECKON_ROOT/host/tests/windows"
started=$(date +%s)
status=0
# Each step's heading says how long the checks have run so far.
step() { echo "-- [$(( $(date +%s) - started )) s] $*"; }

step "Cross-compiling with mingw-w64 (core DLL, Win32 checks, resources, Qt-side syntax)"
cmake -S "$CHECKS" -B "$WIN_DIR/cross" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_TOOLCHAIN_FILE="$SKYRECKON_ROOT/cmake/mingw-w64-x86_64.cmake" >/dev/null
cmake --build "$WIN_DIR/cross" --parallel "$(nproc)" -- -k 0 || status=1
step "Building the native reference"
cmake -S "$CHECKS" -B "$NATIVE_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$NATIVE_DIR" --parallel "$(nproc)"
"$NATIVE_DIR/sky_dump" > "$WIN_DIR/cross/sky_reference.txt"

# Wine, in a prefix of its own inside the build folder. Creating it takes 10 to 35 s, so it is
# kept for the next run once it is complete (a marker file says so); an incomplete one, say from
# an interrupted run, is made afresh. Mono and Gecko are not wanted: the checks need neither, and
# no installer dialog may appear.
export WINEPREFIX="$WIN_DIR/wine-prefix"
export WINEDEBUG=-all
export WINEARCH=win64
export WINEDLLOVERRIDES="mscoree,mshtml="
ready_marker="$WINEPREFIX/.skyreckon-ready-$(wine --version 2>/dev/null | tr -c 'A-Za-z0-9.\n' '_')"
if [ ! -f "$ready_marker" ]; then
  rm -rf "$WINEPREFIX"
fi
cleanup() {
  wineserver -k >/dev/null 2>&1 || true
}
trap cleanup EXIT
wineserver -k >/dev/null 2>&1 || true

step "Running under Wine ($(wine --version 2>/dev/null))"
# One virtual display for the whole run (window creation needs one); the inner script runs the
# prefix set-up, the Win32 checks and the sky comparison, and keeps going after a failure.
xvfb-run -a --server-args="-screen 0 1280x800x24" bash -c '
  set -u
  cd "$1"
  # Debian'"'"'s wine wrapper notes that 32-bit Wine is absent; these programs are 64-bit.
  quiet() { "$@" 2> >(grep -v -e "wine32" -e "multiarch" -e "i386" -e "^execute" >&2); }
  if [ ! -f "$2" ]; then
    wineboot --init >/dev/null 2>&1
    wineserver -w
    touch "$2"
  fi
  result=0
  quiet wine ./win_host_check.exe || result=1
  quiet wine ./sky_dump.exe sky_reference.txt || result=1
  wineserver -k >/dev/null 2>&1
  exit $result
' windows-check "$WIN_DIR/cross" "$ready_marker" || status=1

step "The Windows program, built against the Windows kit, under Wine"
bash "$SKYRECKON_ROOT/scripts/windows_program_check.sh" || status=1

echo "-- Windows checks took $(( $(date +%s) - started )) s"
if [ "$status" -ne 0 ]; then
  echo "Windows checks FAILED."
fi
exit "$status"
