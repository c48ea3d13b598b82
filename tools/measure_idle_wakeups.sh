#!/usr/bin/env bash
# How often the idle program wakes: the program under Xvfb on its home screen (the Position tab,
# whose clock line ticks once a second), left alone, with every thread's system calls counted by
# strace for a minute. Each return from poll is one wake-up of a thread's event loop; the futex
# calls are the threads waking one another.
# Usage: tools/measure_idle_wakeups.sh [build folder] [seconds]
set -euo pipefail
build="${1:-$(cd "$(dirname "$0")/.." && pwd)/build}"
seconds="${2:-60}"

if [ "${SKYRECKON_INSIDE_XVFB:-}" != 1 ]; then
  SKYRECKON_INSIDE_XVFB=1 exec xvfb-run -a -s "-screen 0 1300x740x24" "$0" "$build" "$seconds"
fi

work="$(mktemp -d /tmp/skyreckon-idle.XXXXXX)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/runtime" "$work/home/.config/Skyreckon"
chmod 700 "$work/runtime"
printf '[General]\nwelcome.atStart=0\n' > "$work/home/.config/Skyreckon/Skyreckon.conf"
export XDG_RUNTIME_DIR="$work/runtime" QT_QUICK_BACKEND=software HOME="$work/home"

"$build/skyreckon" 2>"$work/log.txt" &
pid=$!
sleep 5  # started, the last session restored, the first frames drawn
timeout -s INT "$seconds" strace -c -f -p "$pid" -o "$work/strace.txt" 2>/dev/null || true
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "idle for $seconds s, every thread of the program:"
grep -E "calls|poll|futex|read|write|total" "$work/strace.txt"
