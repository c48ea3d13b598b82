#!/usr/bin/env bash
# Start to first frame and resident memory of the program under Xvfb with the software scene
# graph. Start to first frame runs from just before the program is started to the moment the
# scene graph reports its first rendered frame (both on the monotonic clock); resident memory is read from /proc while the welcome animation runs and again
# on the home screen. Usage: tools/measure_startup.sh [build folder] [runs]
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
runs="${2:-5}"

if [ "${SKYRECKON_INSIDE_XVFB:-}" != 1 ]; then
  SKYRECKON_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1300x740x24" "$0" "$build" "$runs"
fi

work="$(mktemp -d /tmp/skyreckon-measure.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime"; chmod 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QUICK_BACKEND=software
export QT_LOGGING_RULES="qt.scenegraph.time.renderloop.debug=true"
export QT_MESSAGE_PATTERN="%{time boot} %{category} %{message}"

rss_kib() { awk '/^VmRSS:/ {print $2}' "/proc/$1/status"; }

for run in $(seq 1 "$runs"); do
  for screen in welcome home; do
    home="$work/home-$run-$screen"; mkdir -p "$home/.config/Skyreckon"
    if [ "$screen" = home ]; then printf '[General]\nwelcome.atStart=0\n' > "$home/.config/Skyreckon/Skyreckon.conf"; fi
    start="$(python3 -c 'import time; print(time.monotonic())')"
    HOME="$home" "$build/skyreckon" 2>"$work/log.txt" &
    pid=$!
    sleep 3
    rss="$(rss_kib "$pid")"
    kill "$pid"; wait "$pid" 2>/dev/null || true
    [ -n "${SKYRECKON_MEASURE_VERBOSE:-}" ] && head -n 3 "$work/log.txt"
    frame="$(grep -m1 "Frame rendered" "$work/log.txt" | awk "{print \$1}")"
    first="$(python3 -c "print(f'{$frame - $start:.3f}')")"
    echo "run $run, $screen: first frame $first s after start, resident $((rss / 1024)) MiB"
  done
done
