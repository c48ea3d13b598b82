#!/usr/bin/env bash
# Added bodies end to end with the real program under Xvfb, driven with the keyboard as a
# navigator would, the results read back from the program's logbook:
#  1. 2026-05-20 20:45 UTC, DR 50°00′N 4°00′W: three stars, the Moon's lower limb and Venus,
#     their altitudes as a navigator at 50°07.0′N 4°11.0′W read them: Compute fix lands there.
#  2. The program closed and started again: the Moon's card is back and takes part in the fix
#     (its altitude typed anew changes the same log entry's Moon sight).
#  3. A fresh start, DR 44°00′N 20°00′W, course 065° at 12 knots: the Sun's lower limb at 09:10
#     and its upper limb at 12:10 UTC give a running fix for 12:15 at 44°20.0′N 19°50.0′W.
# Pictures of the Stars tab with the added cards and of the Position tab go to the given folder.
# Usage: bodies_e2e.sh <program> <x11_close_window> <picture folder>
set -euo pipefail

source "$(dirname "$0")/e2e_lib.sh"
e2e_in_xvfb 1300x760 "$@"
shift
program="$1"
closer="$2"
shots="$3"
mkdir -p "$shots"

e2e_setup skyreckon-bodies-e2e
source "$(dirname "$0")/drive_lib.sh"
source "$(dirname "$0")/evening_lib.sh"

# settings <lat> <lon> <course> <speed>: the remembered inputs, and the welcome animation
# dismissed on an earlier start.
settings() {
  mkdir -p "$HOME/.config/Skyreckon"
  printf '[General]\nwelcome.atStart=0\nin.lat=%s\nin.lon=%s\nin.crs=%s\nin.spd=%s\n' "$@" \
    >"$HOME/.config/Skyreckon/Skyreckon.conf"
}
log="$HOME/.local/share/Skyreckon/Skyreckon/logbook.sqlite"

step "1. Moon, Venus and three stars"
settings 50.000 -4.000 0 0
start_program
type_evening
wait_until 10 has_fix || fail "no fix in the log after Compute fix"
read -r _ _ reference count names <<<"$(newest_fix)"
[ "$count" = 5 ] || fail "the fix has $count sights, not 5: $names"
[ "${names%%|*}" = "Deneb,Rasalhague,Arcturus,Moon lower limb,Venus" ] || fail "sights: $names"
# 20:45 is the latest sight: the fix is for the quarter hour after it, 21:00.
[ "$reference" = 1779310800 ] || fail "reference time $reference, not 21:00 UTC"
within 50.116667 -4.183333 0.1 || fail "the fix $(newest_fix) is not at 50°07.0′N 4°11.0′W"
still
shot stars_fix
nav 0
still
xdotool mousemove $((X + 640)) $((Y + 400)) click --repeat 20 --delay 30 5
still
shot position_moon_planets

step "2. Closed and started again: the Moon's card is back and takes part"
"$closer" "$window"
timeout 10 tail --pid="$pid" -f /dev/null || fail "the program did not end after its window closed"
wait "$pid" || fail "exit code $? after closing the window"
pid=""
start_program
nav 1
still
shot stars_restarted
click 82 290                           # the first star's altitude degrees, below the banner
tabs 50                                # six stars of eight stops, the Moon's chooser and Remove
xdotool key ctrl+a; altitude 32 58.1   # the Moon a degree higher
tabs 18                                # past Venus and "Add a body" to "Compute fix"
xdotool key space
moon_typed_again() { [ "$(newest_fix | sed 's/.*|//')" = 32.9683 ]; }
wait_until 10 moon_typed_again || fail "the restored Moon card did not reach the fix: $(newest_fix)"
[ "$(python3 -c "import sqlite3,sys; print(sqlite3.connect(sys.argv[1]).execute(
  'SELECT count(*) FROM entry WHERE deleted = 0').fetchone()[0])" "$log")" = 1 ] \
  || fail "the restored fix wrote a second entry"
"$closer" "$window"
wait "$pid" || fail "exit code $? after closing the window"
pid=""

step "3. Sun, run, Sun"
rm -rf "$HOME/.local/share/Skyreckon"
settings 44.000 -20.000 65 12
start_program
changes click 500 370
enter 320 435 "2026-06-10"
enter 445 435 "12"
enter 537 435 "10"
enter 634 435 "00"
click 303 515
still
nav 1
still
click 82 226
tabs 48                                # past the six stars to "Add a body"
add_body 7                             # Sun lower limb
altitude 34 43.9; tab
xdotool key ctrl+a; xdotool type "09"; tab
xdotool key ctrl+a; xdotool type "10"
tabs 5                                 # second, Mark, Exclude, "Add a shot", "Add a body"
add_body 8                             # Sun upper limb, at 12:10 as proposed
altitude 64 46.2
tabs 7; tab                            # "Add a body", then "Compute fix"
xdotool key space
wait_until 10 has_fix || fail "no running fix in the log"
read -r _ _ reference count names <<<"$(newest_fix)"
[ "${names%%|*}" = "Sun lower limb,Sun upper limb" ] || fail "sights: $names"
[ "$reference" = 1781093700 ] || fail "reference time $reference, not 12:15 UTC"
within 44.333333 -19.833333 0.2 || fail "the running fix $(newest_fix) is not at 44°20.0′N 19°50.0′W"
still
shot stars_sun_run_sun
echo "PASS: Moon, Venus and three stars fix; the Moon's card after a restart; Sun-run-Sun fix"
