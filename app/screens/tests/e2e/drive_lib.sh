# Shared by the end-to-end scripts that drive the home screen (sourced after e2e_setup, with
# $shots the picture folder): pictures of the window and their colours, waits for the window to
# come to rest or to change, clicks, typing, and the navigation bar's tabs. The coordinates are
# those of the window at 1280 × 720 (top bar 64, page frame 820 wide from x 230, navigation bar
# from y 640).

# start_program: starts "$program" and waits for its window and home screen; sets pid, window,
# X, Y, W, H.
start_program() {
  "$program" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  window="$(timeout 20 xdotool search --sync --onlyvisible --name '^Skyreckon$' | head -n 1)" \
    || fail "no window titled Skyreckon: $(cat "$work/err.txt")"
  window_sized "$window" 1280 720 || fail "window is ${WIDTH}x${HEIGHT}, not 1280x720"
  W=$WIDTH H=$HEIGHT
  wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 1E1F25 || fail "the home screen's top bar is not shown"
}

shot() { import -window root -crop "${W}x${H}+${X}+${Y}" +repage "$shots/$1.png"; }

# How many pixels of the picture have exactly this colour (RRGGBB).
count() {
  convert "$shots/$1.png" -fill black +opaque "#$2" -fill white -opaque "#$2" -format '%[fx:round(mean*w*h)]' info:
}

# shot_until <name> <RRGGBB> <comparison> <number>: takes the picture again until the colour's
# pixel count compares so (-gt 30, -lt 5, -eq 0); false when it has not within ten seconds.
counted() { shot "$1" && [ "$(count "$1" "$2")" "$3" "$4" ]; }
shot_until() { wait_until 10 counted "$@"; }

# still: two pictures of the window in a row are the same (the page has drawn what it was told
# and nothing moves); waits for that, at most ten seconds.
same_twice() {
  import -window root -crop "${W}x${H}+${X}+${Y}" +repage "$work/still-b.png"
  cmp -s "$work/still-a.png" "$work/still-b.png" && return 0
  mv "$work/still-b.png" "$work/still-a.png"
  return 1
}
still() {
  import -window root -crop "${W}x${H}+${X}+${Y}" +repage "$work/still-a.png"
  wait_until 10 same_twice || fail "the window did not come to rest"
}
# changes <command...>: runs the command and waits until the window shows something else and has
# come to rest, for a step whose result is laid out before the next step can find it.
moved_and_same_twice() { same_twice && ! cmp -s "$work/before.png" "$work/still-a.png"; }
changes() {
  import -window root -crop "${W}x${H}+${X}+${Y}" +repage "$work/before.png"
  cp "$work/before.png" "$work/still-a.png"
  "$@"
  wait_until 10 moved_and_same_twice || fail "the window did not change after: $*"
}

click() { xdotool mousemove $((X + $1)) $((Y + $2)) click 1; }
# Clicks a field (which selects its whole text) and types a new entry over it. The events reach
# the program in order, so the typing lands in the field the click focused.
enter() { click "$1" "$2"; xdotool key ctrl+a; xdotool type --delay 40 -- "$3"; }
tab() { xdotool key --delay 60 Tab; }
step() { echo "--- $*"; }

# nav <tab> [night]: selects the tab and waits until its destination's pill is filled (the frame
# that shows it has laid out the new page), in the day's or, with "night", the night's colour.
nav() {
  local centre=$(((2 * $1 + 1) * W / 6)) pill=404759
  [ "${2:-}" != night ] || pill=2A0606
  click "$centre" $((H - 40))
  wait_until 10 pixel_near $((X + centre - 24)) $((Y + H - 52)) "$pill" || fail "tab $1 not selected"
}
