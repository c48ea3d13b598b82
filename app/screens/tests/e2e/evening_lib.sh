# The typed evening that the end-to-end scripts share (sourced after drive_lib.sh): 2026-05-20
# 20:45 UTC, DR 50°00′N 4°00′W, three stars, the Moon's lower limb and Venus, their altitudes as a
# navigator at 50°07.0′N 4°11.0′W read them. bodies_e2e.sh runs it with the Linux program, and the
# Windows program's checks under Wine run it with both programs and compare their fixes.

# Types degrees and minutes into the altitude field that has the focus and the one after it.
altitude() { xdotool type --delay 40 "$1"; tab; xdotool key ctrl+a; xdotool type --delay 40 "$2"; }
tabs() { local i; for ((i = 0; i < $1; ++i)); do tab; done; }
# add_body <entries down>: "Add a body" has the focus; opens its menu and picks the entry so many
# down from the first; the new card's altitude degrees then has the focus.
add_body() {
  changes xdotool key space
  xdotool key --delay 80 Down
  local i; for ((i = 0; i < $1; ++i)); do xdotool key --delay 80 Down; done
  changes xdotool key Return
  still
}

# The newest fix in the logbook $log: "<lat> <lon> <reference time> <sights> <names>|<hs of the Moon>".
newest_fix() {
  python3 - "$log" <<'PY'
import sqlite3, sys
db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
row = db.execute("SELECT id, fix_lat, fix_lon, reference_time, sight_count FROM entry"
                 " WHERE deleted = 0 AND fix_lat IS NOT NULL ORDER BY id DESC LIMIT 1").fetchone()
if row is None:
    print("none")
else:
    sights = db.execute("SELECT name, hs_deg FROM sight WHERE entry_id = ? ORDER BY position",
                        (row[0],)).fetchall()
    moon = [hs for name, hs in sights if name.startswith("Moon")]
    print(row[1], row[2], row[3], row[4], ",".join(n for n, _ in sights) + "|" +
          ("%.4f" % moon[0] if moon else "-"))
PY
}
# within <lat> <lon> <nm>: the newest fix lies within nm of the position (degrees).
within() {
  read -r lat lon _ <<<"$(newest_fix)"
  python3 -c "import math,sys; a,b,c,d,n=map(float,sys.argv[1:]); \
dn=(a-c)*60; de=(b-d)*60*math.cos(math.radians(c)); sys.exit(0 if math.hypot(dn,de)<=n else 1)" \
    "$lat" "$lon" "$1" "$2" "$3"
}
has_fix() { [ -f "$log" ] && [ "$(newest_fix)" != none ]; }

# type_evening: the home screen is shown with the DR remembered; enters the time by hand,
# computes, types the five sights on the Stars tab (a picture "stars_moon_venus" of them) and
# presses "Compute fix".
type_evening() {
  changes click 500 370                  # "Enter UTC manually": the date and time fields appear
  enter 320 435 "2026-05-20"
  enter 445 435 "20"
  enter 537 435 "45"
  enter 634 435 "00"
  click 303 515                          # Compute
  still
  nav 1
  still
  click 82 226                           # the first star's altitude degrees
  # A star's card has eight stops: five fields, Mark, Exclude, "Add a shot".
  altitude 16 49.8; tabs 7               # Deneb
  altitude 17 4.6; tabs 7                # Rasalhague
  altitude 51 32.8; tabs 31              # Arcturus, then past the other three rows to "Add a body"
  add_body 0                             # Moon lower limb
  altitude 31 58.1; tabs 7               # on to "Add a body"
  add_body 2                             # Venus
  altitude 17 8.0
  shot stars_moon_venus
  tabs 7; tab                            # "Add a body", then "Compute fix"
  xdotool key space
}
