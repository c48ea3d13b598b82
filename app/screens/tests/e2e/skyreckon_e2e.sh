#!/usr/bin/env bash
# End to end with the real program under Xvfb and a temporary HOME: the first start shows the
# welcome animation, "Skip ›" leads to the home screen and stores the choice, closing the window
# ends with exit code 0; without its data folder the program reports the failure and exits 1.
# Usage: skyreckon_e2e.sh <program> <x11_close_window> [screenshot folder]
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
e2e_in_xvfb 1300x740 "$@"
shift
program="$1"
closer="$2"
shots="${3:-}"

e2e_setup skyreckon-e2e

shot() {
  if [ -n "$shots" ]; then mkdir -p "$shots"; import -window root "$shots/$1.png"; fi
}

"$program" >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Skyreckon$' | head -n 1)" \
  || fail "no window titled Skyreckon"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" = 1280 ] && [ "$HEIGHT" = 720 ] || fail "window is ${WIDTH}x${HEIGHT}, not 1280x720"
[ "$X" = 10 ] && [ "$Y" = 10 ] || fail "window at ($X, $Y), not (10, 10)"

# First start: the welcome animation on its night background.
wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 050A14 || fail "first start does not show the welcome animation"
shot welcome

# "Skip ›" over the frame's top-right corner (the layout puts it there at 1280 × 720).
xdotool mousemove $((X + 1160)) $((Y + 42)) click 1
wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 1E1F25 || fail "Skip did not lead to the home screen's top bar"
shot home
stored_choice() { grep -q '^welcome.atStart=0$' "$HOME/.config/Skyreckon/Skyreckon.conf" 2>/dev/null; }
wait_until 10 stored_choice \
  || fail "the choice was not stored: $(cat "$HOME/.config/Skyreckon/Skyreckon.conf" 2>&1)"

# Closing the window ends the program with exit code 0.
"$closer" "$window"
status=0
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window closed"
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit code $status after closing the window: $(cat "$work/err.txt")"

# Second start: straight to the home screen. The arguments belong to the application and Qt
# interprets none of them (Qt itself would refuse "-platform nonexistent").
"$program" -platform nonexistent -style Fusion "two words" >"$work/out2.txt" 2>"$work/err2.txt" &
pid=$!
window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Skyreckon$' | head -n 1)" \
  || fail "no window on the second start"
# Home within seconds: the welcome animation, had it been shown, would stay for half a minute.
wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 1E1F25 || fail "the second start does not go straight home"
"$closer" "$window"
status=0
wait "$pid" || status=$?
pid=""
[ "$status" -eq 0 ] || fail "exit code $status on the second close"
# A normal run writes nothing on standard error (the arguments reached the root, too).
[ ! -s "$work/err2.txt" ] || fail "standard error of a normal run: $(cat "$work/err2.txt")"

# Without data/ beside it: the one line on standard error and exit code 1, no window.
mkdir -p "$work/bare"
cp "$program" "$work/bare/"
status=0
timeout 20 "$work/bare/$(basename "$program")" >"$work/bare-out.txt" 2>"$work/bare-err.txt" || status=$?
[ "$status" -eq 1 ] || fail "exit code $status without data/, expected 1"
grep -qx 'Failed to create view controller.' "$work/bare-err.txt" \
  || fail "standard error without data/: $(cat "$work/bare-err.txt")"

echo "PASS: welcome at first start, Skip to home, choice stored, exit 0; without data/ exit 1"
