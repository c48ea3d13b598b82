# Shared by the end-to-end scripts (sourced under `set -euo pipefail`, inside Xvfb): a work folder
# with a private HOME and runtime folder, removed at exit together with the program if it still
# runs; failure reports; screen pixels and pictures; and waits that poll for a state on the screen
# or on disk, each with a bounded timeout.

# e2e_in_xvfb <width>x<height> "$@": runs the script again inside a virtual X server of that size,
# with --inside-xvfb before its arguments; inside, returns (the caller shifts the marker away).
e2e_in_xvfb() {
  local size="$1"
  shift
  if [ "${1:-}" != "--inside-xvfb" ]; then
    exec xvfb-run -a -s "-screen 0 ${size}x24" "$0" --inside-xvfb "$@"
  fi
}

# e2e_setup <name>: makes $work with home/ and runtime/ (mode 700) and points the program there.
e2e_setup() {
  work="$(mktemp -d "/tmp/$1.XXXXXX")"
  trap e2e_cleanup EXIT
  mkdir -p "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" QT_QUICK_BACKEND=software
  unset XDG_CONFIG_HOME
}

e2e_cleanup() {
  if [ -n "${pid:-}" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" || true; fi
  rm -rf "$work"
}

fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_until <seconds> <command...>: runs the command every tenth of a second until it succeeds;
# returns 1 when it has not within the given seconds.
wait_until() {
  local seconds="$1"
  shift
  local deadline=$(($(date +%s%N) + seconds * 1000000000))
  until "$@"; do
    [ "$(date +%s%N)" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# The colour of one screen pixel, as RRGGBB.
pixel() {
  import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- | tail -n 1 | grep -o '#[0-9A-F]\{6\}' | head -n 1 | tr -d '#'
}

# near <RRGGBB> <RRGGBB>: within 3 units in every channel (the software renderer dithers nothing,
# but be kind).
near() {
  local got="$1" want="$2" i
  [ "${#got}" = 6 ] || return 1
  for i in 0 2 4; do
    local a=$((16#${got:$i:2})) b=$((16#${want:$i:2}))
    [ $((a > b ? a - b : b - a)) -le 3 ] || return 1
  done
}

# pixel_near <x> <y> <RRGGBB>: the screen pixel at (x, y) is near the colour.
pixel_near() { near "$(pixel "$1" "$2")" "$3"; }

# window_sized <window> <width> <height>: the window has taken the size; sets X, Y, WIDTH, HEIGHT.
window_sized() {
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ]
}
