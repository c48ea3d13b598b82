#!/usr/bin/env bash
# Started without a display, the program ends with exactly one line on standard error and exit
# code 1: no lines of Qt's own, no abort, no window-less process left running.
set -u
program=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
home=$(mktemp -d)
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$home" \
  XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$home}" timeout 60 "$program" 2>"$err" >/dev/null
code=$?
rm -rf "$home"
lines=$(wc -l <"$err")
echo "exit code $code, standard error:"
cat "$err"
fail=0
[ "$code" -eq 1 ] || { echo "FAIL: exit code $code, expected 1"; fail=1; }
[ "$lines" -eq 1 ] || { echo "FAIL: $lines lines on standard error, expected 1"; fail=1; }
grep -q '^Skyreckon could not start: ' "$err" || { echo "FAIL: not the program's own line"; fail=1; }
exit "$fail"
