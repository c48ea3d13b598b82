#!/usr/bin/env bash
# The Windows program's checks under Wine (part of scripts/windows_check.sh): when the Windows kit
# is built (scripts/windows_kit.sh), builds the program, its folder, ZIP and installer against it
# (scripts/windows_program.sh) and runs host/tests/windows/program_checks.sh, which compares it with
# the Linux build. Without the kit it prints one line saying the checks were skipped and how to
# build the kit: the kit takes hours and is built once per machine, never by the test command.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

KIT="${SKYRECKON_WINDOWS_KIT:-$HOME/.cache/skyreckon/windows-kit}"
WIN_DIR="${SKYRECKON_WIN_BUILD_DIR:-$SKYRECKON_ROOT/build-windows}"
PROGRAM_DIR="${SKYRECKON_WIN_PROGRAM_DIR:-$WIN_DIR/program}"
if [ ! -f "$KIT/stamps/qtdeclarative.done" ]; then
  echo "skipped: the Windows program's checks under Wine need the Windows kit, not built in $KIT" \
    "(build it once with: bash scripts/windows_kit.sh; about 2 hours on 2 cores)"
  exit 0
fi
ensure_packages wine64 wine xvfb xauth xdotool imagemagick python3

bash "$SKYRECKON_ROOT/scripts/windows_program.sh" --kit "$KIT" --build "$PROGRAM_DIR"
# The Linux program to compare with, and the Windows-side window probe (windows_check.sh builds it).
if [ ! -x "$BUILD_DIR/skyreckon" ] || [ ! -x "$BUILD_DIR/tests/x11_close_window" ]; then
  configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
probe="$WIN_DIR/cross/win_probe.exe"
[ -f "$probe" ] || { echo "windows_program_check: $probe is missing (run scripts/windows_check.sh)" >&2; exit 1; }
installer="$(ls "$PROGRAM_DIR"/skyreckon-*-windows-x64.exe)"
bash "$SKYRECKON_ROOT/host/tests/windows/program_checks.sh" "$PROGRAM_DIR/Skyreckon" "$installer" \
  "$probe" "$BUILD_DIR/skyreckon" "$BUILD_DIR/skyreckon-almanac" "$BUILD_DIR/tests/x11_close_window" \
  "$PROGRAM_DIR/screenshots"
