#!/usr/bin/env bash
# A navigator's evening driven over AT-SPI alone (atspi_e2e.py), under Xvfb with a private D-Bus
# session and accessibility bus, in a private HOME where the welcome animation is turned off.
# Usage: atspi_e2e.sh <program>
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
source "$here/e2e_lib.sh"
e2e_in_xvfb 1280x720 "$@"
shift
program="$1"

if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] || [ "${SKYRECKON_ATSPI_SESSION:-}" != 1 ]; then
  exec env SKYRECKON_ATSPI_SESSION=1 dbus-run-session -- "$0" --inside-xvfb "$program"
fi

e2e_setup atspi_e2e
mkdir -p "$HOME/.config/Skyreckon"
printf '[General]\nwelcome.atStart=0\n' >"$HOME/.config/Skyreckon/Skyreckon.conf"
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true; e2e_cleanup' EXIT
# pyatspi is Debian's, for Debian's python3 (another python3 first on PATH lacks it).
/usr/bin/python3 "$here/atspi_e2e.py" "$program" "$work"
