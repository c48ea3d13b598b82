#!/usr/bin/env bash
# The tabs end to end with the real program under Xvfb, driven with the mouse and the keyboard as
# a navigator would: manual UTC 2026-03-20 19:00:00 at 50°00′N 4°00′W, Compute; the six stars'
# altitudes entered, Compute fix; Alkaid excluded and included again; a Sun sight. Each step is
# checked on the screen (colours of the chart, the cards and the stored inputs) and every tab is
# saved as a picture at 1280 × 720 and at 900 × 700 in the given folder.
# Usage: tabs_e2e.sh <program> <picture folder>
set -euo pipefail

source "$(dirname "$0")/../e2e/e2e_lib.sh"
e2e_in_xvfb 1300x760 "$@"
shift
program="$1"
shots="$2"
mkdir -p "$shots"

e2e_setup skyreckon-tabs-e2e
mkdir -p "$HOME/.config/Skyreckon"
# Straight to the home screen: the welcome animation was dismissed on an earlier start.
printf '[General]\nwelcome.atStart=0\n' > "$HOME/.config/Skyreckon/Skyreckon.conf"

source "$(dirname "$0")/../e2e/drive_lib.sh"
start_program

step "Position tab: position, manual UTC, Compute"
enter 300 153 "50.000"
enter 422 153 "-4.000"
changes click 500 370                  # "Enter UTC manually": the date and time fields appear
enter 320 435 "2026-03-20"
enter 445 435 "19"
enter 537 435 "00"
enter 634 435 "00"
click 303 515                          # Compute
stored_position() {
  grep -q '^in.lat=50.000$' "$HOME/.config/Skyreckon/Skyreckon.conf" &&
    grep -q '^in.lon=-4.000$' "$HOME/.config/Skyreckon/Skyreckon.conf"
}
wait_until 10 stored_position \
  || fail "Compute did not store the typed position: $(cat "$HOME/.config/Skyreckon/Skyreckon.conf")"
still
shot position_1280x720

step "Stars tab: six sights, Compute fix"
nav 1
still
shot stars_rows_1280x720
# The six altitudes (degrees, minutes) a few minutes of arc from the predicted ones, typed field
# after field with Tab (altitude °, altitude ′, hour, minute, second, Mark, Exclude, "Add a shot",
# next row).
click 82 226
first=1
for alt in "26 52.0" "32 23.6" "64 22.1" "23 18.9" "29 17.6" "59 56.2"; do
  [ "$first" = 1 ] || { tab; tab; tab; tab; tab; tab; }
  first=0
  set -- $alt
  xdotool key ctrl+a; xdotool type --delay 40 "$1"; tab
  xdotool key ctrl+a; xdotool type --delay 40 "$2"; tab
done
# "Compute fix" lies below the rows and "Add a body": press it with the keyboard from the last
# row's fields.
tab; tab; tab; tab; tab; tab; tab; xdotool key space
shot_until stars_fix_1280x720 FF7A7A -gt 30 \
  || fail "no sixth position line (#FF7A7A) on the chart after Compute fix"
[ "$(count stars_fix_1280x720 F5C842)" -gt 60 ] || fail "no fix mark on the chart after Compute fix"

step "Exclude Alkaid: the chart and the fix follow at once"
# Tab has scrolled the sights' column down to "Compute fix": scroll it back to the first row.
xdotool mousemove $((X + 300)) $((Y + 300)) click --repeat 12 --delay 60 4
still
click 75 294                           # Exclude, below the fields and Mark
shot_until stars_excluded_1280x720 FF7A7A -lt 5 || fail "six position lines still drawn after Exclude"
click 75 294
shot_until stars_included_1280x720 FF7A7A -gt 30 || fail "the sight did not come back"

step "Sun tab: one sight"
nav 2
enter 82 153 "29"
tab; xdotool type --delay 40 "40"; tab
xdotool key ctrl+a; xdotool type --delay 40 "15"; tab
xdotool key ctrl+a; xdotool type --delay 40 "00"
click 120 320                          # Compute Sun, below the fields and "Add a shot"
shot_until sun_1280x720 4A9EFF -gt 30 || fail "the Sun's position line is not on the chart"
# The result card lies below the chart: scroll the right-hand column down to it.
xdotool mousemove $((X + 990)) $((Y + 300)) click --repeat 6 --delay 100 5
shot_until sun_result_1280x720 FF5252 -gt 20 \
  || fail "the Sun's intercept is not shown in red accent (away)"

step "900 × 700: every tab"
xdotool windowsize "$window" 900 700
wait_until 10 window_sized "$window" 900 700 || fail "window did not take 900 × 700"
W=$WIDTH H=$HEIGHT
still
shot sun_900x700
nav 1
still
shot stars_900x700
nav 0
still
shot position_900x700
[ "$(count position_900x700 FFAB40)" -eq 0 ] || fail "a message is shown on the Position tab"

kill "$pid"
wait "$pid" || true
pid=""
echo "tabs end to end: 1 passed, 0 failed"
