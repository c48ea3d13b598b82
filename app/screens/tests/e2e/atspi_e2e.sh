#!/usr/bin/env bash
# A navigator's evening driven over AT-SPI alone (atspi_e2e.py): on a virtual display of its own
# (Xvfb picks a free display number itself, so runs side by side never meet), with a private D-Bus
# session and accessibility bus, in a private HOME where the welcome animation is turned off.
# Usage: atspi_e2e.sh <program> <x11_close_window>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"
program="$1"
close_window="$2"

if [ "${SKYRECKON_ATSPI_SESSION:-}" != 1 ]; then
  exec env SKYRECKON_ATSPI_SESSION=1 dbus-run-session -- "$0" "$@"
fi

e2e_setup atspi_e2e
mkdir -p "$HOME/.config/Skyreckon"
printf '[General]\nwelcome.atStart=0\n' >"$HOME/.config/Skyreckon/Skyreckon.conf"
stop_helpers() {
  kill "${launcher:-}" 2>/dev/null && wait "${launcher:-}" 2>/dev/null || true
  kill "${xvfb:-}" 2>/dev/null || true
  e2e_cleanup
}
trap stop_helpers EXIT
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.txt" &
xvfb=$!
wait_until 30 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.txt")"
export DISPLAY=":$(cat "$work/display")"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
# pyatspi is Debian's, for Debian's python3 (another python3 first on PATH lacks it).
/usr/bin/python3 "$here/atspi_e2e.py" "$program" "$close_window" "$work"
