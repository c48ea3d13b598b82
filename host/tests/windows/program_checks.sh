#!/usr/bin/env bash
# The Windows program under Wine on a virtual display, checked as a navigator on Windows would meet
# it, in a Wine prefix made afresh (an empty user profile):
#   1. the folder, copied to a path with a space and a non-ASCII letter and started from an
#      unrelated folder, opens its window with the outer frame at its place and size, and the first
#      frame is not blank;
#   2. a Compute from the keyboard alone shows the Sun's figures (read back from the session the
#      program keeps in its logbook);
#   3. a polite close (WM_CLOSE) ends it with exit code 0, the preferences in the registry;
#   4. the logbook lies in the user's application-data folder, survives a restart, and a second
#      copy opens it read-only;
#   5. the typed evening of evening_lib.sh gives the Windows program the same fix as the Linux one;
#   6. skyreckon-almanac.exe prints the same pages as the Linux build for three dates;
#   7. the installer, run silently, installs; the installed program starts and closes with exit
#      code 0; the uninstaller leaves none of the installed files;
#   8. without its platform plug-in the program ends with its one-line start failure.
# Every check runs (a failure does not stop the others); the last line sums them up. Timings (start
# to first frame, resident memory, Compute) are printed for the record, never asserted.
# Usage: program_checks.sh <Windows folder> <installer> <win_probe.exe> <Linux skyreckon>
#                          <Linux skyreckon-almanac> <x11_close_window> <picture folder>
set -euo pipefail

E2E="$(cd "$(dirname "$0")/../../../app/screens/tests/e2e" && pwd)"
source "$E2E/e2e_lib.sh"
e2e_in_xvfb 1400x800 "$@"
shift
folder="$1"
installer="$2"
probe="$3"
linux_program="$4"
linux_almanac="$5"
closer="$6"
shots="$7"
mkdir -p "$shots"

e2e_setup skyreckon-wine
trap 'wineserver -k >/dev/null 2>&1 || true; e2e_cleanup' EXIT
source "$E2E/drive_lib.sh"
source "$E2E/evening_lib.sh"
# Under Wine the Windows program draws with OpenGL (Wine's WGL on Mesa's llvmpipe): Qt Quick's
# Direct3D 11 renderer compiles its HLSL shaders at run time, and the compiler of Debian 12's Wine
# rejects them ("HLSL shader compilation failed", nothing drawn); on Windows its own d3dcompiler_47
# compiles them. The Linux program, as in its own end-to-end tests, draws with the software
# renderer.
unset QT_QUICK_BACKEND
export QSG_RHI_BACKEND=opengl
mkdir -p "$work/elsewhere"

passed=0
failed=()
# check <name> <command...>: runs one check (in a subshell that stops at its first failing step)
# and records its result; what it learnt of the window and the program is handed back.
check() {
  local name="$1" rc
  shift
  echo "--- $name"
  rm -f "$work/state"
  set +e
  (
    set -e
    # What is not known (a check that failed before its window was found) is left out; the
    # hand-back itself never turns a check's result into a failure.
    trap '{ declare -p X Y W H FX FY FW FH pid 2>/dev/null || true; } | sed "s/^declare -[-a-z]*/declare -g/" >"$work/state"' EXIT
    "$@"
  )
  rc=$?
  set -e
  if [ -f "$work/state" ]; then source "$work/state"; fi
  if [ "$rc" -eq 0 ]; then
    echo "ok: $name"
    passed=$((passed + 1))
  else
    echo "FAILED: $name"
    failed+=("$name")
  fi
}
note() { echo "    $*"; }
now_ms() { echo $(($(date +%s%N) / 1000000)); }

# --- Wine --------------------------------------------------------------------------------------
export WINEPREFIX="$work/prefix" WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml="
# Wine reads the command line in the locale's encoding: UTF-8, for the folder's non-ASCII letter.
export LC_ALL=C.UTF-8
quiet() { "$@" 2> >(grep -v -e "wine32" -e "multiarch" -e "i386" -e "^execute" >&2); }
wineboot --init >/dev/null 2>&1
wineserver -w
quiet wine reg add 'HKCU\Software\Wine' /v Version /d win10 /f >/dev/null
wine_user="$WINEPREFIX/drive_c/users/$(id -un)"
appdata="$wine_user/AppData/Roaming/Skyreckon/Skyreckon"
prefs_key='HKCU\Software\Skyreckon\Skyreckon'
place_unix="$WINEPREFIX/drive_c/Navigation Süd/Skyreckon"
place='C:\Navigation Süd\Skyreckon'
mkdir -p "$(dirname "$place_unix")"
cp -r "$folder" "$place_unix"

# win_start <Windows path of the program> <name> [arguments...]: starts it from an unrelated
# folder; sets pid (of the shell that waits for it) and run (its name: the exit code goes to
# $work/<run>.rc, standard output and error to .out and .err).
win_start() {
  local exe="$1"
  run="$2"
  shift 2
  rm -f "$work/$run.rc"
  (
    cd "$work/elsewhere"
    code=0
    wine "$exe" "$@" >"$work/$run.out" 2>"$work/$run.err" || code=$?
    echo "$code" >"$work/$run.rc"
  ) &
  pid=$!
}
# ended <run>: the program of that run has ended; sets status to its exit code.
ended() { [ -f "$work/$1.rc" ] && status="$(cat "$work/$1.rc")"; }
# win_window [seconds]: waits for the window; sets FX FY FW FH (outer frame) and X Y W H (client),
# and gives the newest window the keyboard as a window manager would (the virtual display has
# none).
win_window() {
  local line
  line="$(quiet wine "$probe" wait Skyreckon "${1:-60}" | tr -d '\r')" || return 1
  read -r _ FX FY FW FH _ X Y W H <<<"$line"
  local xwindow
  xwindow="$(xdotool search --onlyvisible --name '^Skyreckon$' | tail -n 1)"
  [ -z "$xwindow" ] || xdotool windowfocus --sync "$xwindow" 2>/dev/null || true
}
# win_close <run>: the polite close of every Skyreckon window; waits for that run's program and
# sets status to its exit code.
win_close() {
  quiet wine "$probe" close Skyreckon >/dev/null || return 1
  wait_until 30 ended "$1" || { note "the program did not end after WM_CLOSE"; return 1; }
}
# colours: how many colours the client area shows.
colours() {
  import -window root -crop "${W}x${H}+${X}+${Y}" +repage -format '%k' info:
}
drawn() { [ "$(colours)" -ge 3 ]; }
windows_open() { [ "$(quiet wine "$probe" count Skyreckon | tr -d '\r')" = "$1" ]; }
# prefs <lat> <lon>: the remembered DR, the welcome animation dismissed.
prefs() {
  local name value
  for pair in "welcome.atStart=0" "in.lat=$1" "in.lon=$2" "in.crs=0" "in.spd=0"; do
    name="${pair%%=*}" value="${pair#*=}"
    quiet wine reg add "$prefs_key" /v "$name" /d "$value" /f >/dev/null
  done
}
# session_compute: the session in the logbook, once it holds a Compute's result: the instant,
# the DR and the proposed stars with their GHA, declination, altitude and azimuth.
session_compute() {
  python3 - "$appdata/logbook.sqlite" <<'PY'
import json, sqlite3, sys
try:
    db = sqlite3.connect("file:" + sys.argv[1] + "?mode=ro", uri=True)
    row = db.execute("SELECT saved_at, document FROM session").fetchone()
except sqlite3.Error:
    sys.exit(1)
if row is None:
    sys.exit(1)
doc = json.loads(row[1])
compute, stars = doc.get("compute"), doc.get("stars", [])
if not compute or not stars:
    sys.exit(1)
print("instant %s DR %.4f %.4f, %d stars: %s" % (compute["instant"], compute["lat"], compute["lon"],
      len(stars), "; ".join("%s GHA %.4f Dec %.4f Hc %.4f Zn %.4f" %
                            (s["name"], s["gha"], s["dec"], s["alt"], s["az"]) for s in stars)))
PY
}
session_saved_at() {
  python3 -c "import sqlite3,sys; print(sqlite3.connect('file:'+sys.argv[1]+'?mode=ro', uri=True).execute('SELECT saved_at FROM session').fetchone()[0])" "$appdata/logbook.sqlite"
}

# --- 1 to 3: first start, keyboard Compute, polite close -----------------------------------------
first_start() {
  started=$(now_ms)
  # The arguments belong to the application (the UTF-16 command line, read by the program): Qt
  # itself would refuse "-platform nonexistent".
  win_start "$place\\skyreckon.exe" first -platform nonexistent "Navigation Süd"
  win_window 90 || { note "no window: $(cat "$work/first.err")"; return 1; }
  wait_until 20 drawn || { note "the first frame is blank"; return 1; }
  note "start to first frame: $(($(now_ms) - started)) ms (Wine $(wine --version))"
  note "outer frame ($FX, $FY) ${FW}x${FH}, client area ($X, $Y) ${W}x${H}"
  [ "$FX $FY $FW $FH" = "10 10 1280 720" ]
  # The first start shows the welcome animation on its night background.
  wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 050A14
  shot wine_welcome
}
keyboard_compute() {
  xdotool key Tab Return                      # "Skip ›", then the home screen
  wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 1E1F25 || { note "Skip did not lead home"; return 1; }
  note "resident memory at home: $(ps -o rss= -C skyreckon.exe | head -n 1) KiB"
  still
  local i
  for ((i = 0; i < COMPUTE_TABS; ++i)); do tab; done
  local pressed
  pressed=$(now_ms)
  changes xdotool key Return
  note "Compute, key to the window at rest: $(($(now_ms) - pressed)) ms"
  shot wine_position_computed
  wait_until 10 session_compute || { note "no Compute result in the session"; return 1; }
  note "computed: $(session_compute)"
}
polite_close() {
  win_close first
  [ "$status" -eq 0 ] || { note "exit code $status: $(cat "$work/first.err")"; return 1; }
  local stored
  stored="$(quiet wine reg query "$prefs_key" | tr -d '\r')"
  note "registry: $(echo "$stored" | grep -c REG_) values under $prefs_key"
  echo "$stored" | grep -q 'welcome.atStart.*REG_SZ.*0'
}
# Tab stops from the home screen to "Compute": the top bar's three buttons, the six observer
# fields, the clock correction and "Enter UTC manually".
COMPUTE_TABS=12
check "opens at (10, 10) 1280x720 from 'C:\\Navigation Süd', first frame drawn" first_start
check "Compute from the keyboard alone computes the Sun and the stars" keyboard_compute
check "WM_CLOSE ends with exit code 0, preferences in the registry" polite_close

# --- 4: the logbook ------------------------------------------------------------------------------
logbook_kept() {
  [ -f "$appdata/logbook.sqlite" ] || { note "no logbook in $appdata"; return 1; }
  local before
  before="$(session_compute)"
  win_start "$place\\skyreckon.exe" second
  win_window 60
  wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 1E1F25
  [ "$(session_compute)" = "$before" ] || { note "the session changed on restart"; return 1; }
  ! ls "$appdata" | grep -v -e '^logbook\.sqlite' -e '\.lock$' | grep -q . \
    || { note "set aside: $(ls "$appdata")"; return 1; }
}
second_copy_read_only() {
  local saved
  saved="$(session_saved_at)"
  win_start "$place\\skyreckon.exe" third
  wait_until 60 windows_open 2 || { note "no second window"; return 1; }
  sleep 2
  xdotool windowfocus --sync "$(xdotool search --onlyvisible --name '^Skyreckon$' | tail -n 1)"
  # The second copy (in front) computes; nothing of it reaches the logbook.
  local i
  for ((i = 0; i < COMPUTE_TABS; ++i)); do tab; done
  xdotool key Return
  sleep 3
  [ "$(session_saved_at)" = "$saved" ] || { note "the second copy wrote the logbook"; return 1; }
  win_close third
  [ "$status" -eq 0 ] || { note "the second copy ended with $status"; return 1; }
  wait_until 30 ended second || { note "the first copy did not end"; return 1; }
  [ "$status" -eq 0 ] || { note "the first copy ended with $status"; return 1; }
}
check "the logbook in AppData survives a restart" logbook_kept
check "a second copy opens the logbook read-only" second_copy_read_only

# --- 5: the same evening on Linux and on Windows -------------------------------------------------
fix_digits() {
  python3 - "$1" <<'PY'
import sys
lat, lon = map(float, sys.argv[1].split()[:2])
def dm(v, pos, neg, width):
    h = pos if v >= 0 else neg
    tenths = round(abs(v) * 600)
    return "%0*d°%04.1f′%s" % (width, tenths // 600, (tenths % 600) / 10, h)
print(dm(lat, "N", "S", 2), dm(lon, "E", "W", 3))
PY
}
same_fix() {
  # Linux first, as its own end-to-end test runs it.
  local linux_fix windows_fix
  (
    export HOME="$work/linux-home" QT_QUICK_BACKEND=software
    mkdir -p "$HOME/.config/Skyreckon"
    printf '[General]\nwelcome.atStart=0\nin.lat=50.000\nin.lon=-4.000\nin.crs=0\nin.spd=0\n' \
      >"$HOME/.config/Skyreckon/Skyreckon.conf"
    program="$linux_program"
    log="$HOME/.local/share/Skyreckon/Skyreckon/logbook.sqlite"
    shots="$work/linux-shots"; mkdir -p "$shots"
    start_program
    type_evening
    wait_until 10 has_fix || fail "no fix in the Linux program's logbook"
    newest_fix >"$work/linux-fix.txt"
    "$closer" "$window"
    wait "$pid"
  ) || { note "the Linux program did not give a fix"; return 1; }
  rm -rf "$appdata"
  prefs 50.000 -4.000
  log="$appdata/logbook.sqlite"
  win_start "$place\\skyreckon.exe" evening
  win_window 60
  wait_until 10 pixel_near $((X + 4)) $((Y + 4)) 1E1F25
  type_evening
  wait_until 10 has_fix || { note "no fix in the Windows program's logbook"; return 1; }
  still
  shot wine_stars_fix
  newest_fix >"$work/windows-fix.txt"
  linux_fix="$(cat "$work/linux-fix.txt")"
  windows_fix="$(cat "$work/windows-fix.txt")"
  note "Linux:   $linux_fix ($(fix_digits "$linux_fix"))"
  note "Windows: $windows_fix ($(fix_digits "$windows_fix"))"
  nav 0
  still
  shot wine_position_fix
  xdotool key ctrl+shift+n
  still
  shot wine_position_night
  nav 1 night
  still
  shot wine_stars_night
  xdotool key ctrl+shift+n
  win_close evening
  [ "$status" -eq 0 ]
  [ "$(fix_digits "$linux_fix")" = "$(fix_digits "$windows_fix")" ]
  python3 -c "import sys; a=sys.argv[1].split(); b=sys.argv[2].split(); \
sys.exit(0 if a[2:] == b[2:] and abs(float(a[0])-float(b[0])) < 1e-9 and abs(float(a[1])-float(b[1])) < 1e-9 else 1)" \
    "$linux_fix" "$windows_fix" || { note "the fixes differ beyond 1e-9°"; return 1; }
}
check "the typed evening gives the same fix on Linux and on Windows" same_fix

# --- 6: the almanac ------------------------------------------------------------------------------
same_pages() {
  local date differ=0
  for date in 1950-01-01 2026-05-20 2100-12-31; do
    "$linux_almanac" "$date" >"$work/almanac-linux-$date.txt"
    quiet wine "$place\\skyreckon-almanac.exe" "$date" >"$work/almanac-windows-$date.txt"
    if cmp -s "$work/almanac-linux-$date.txt" "$work/almanac-windows-$date.txt"; then
      note "$date: the same $(wc -c <"$work/almanac-linux-$date.txt") bytes"
    elif tr -d '\r' <"$work/almanac-windows-$date.txt" | cmp -s "$work/almanac-linux-$date.txt" -; then
      # The one difference Windows makes: its C library writes text with CR LF line ends.
      note "$date: the same text, its lines ended with CR LF on Windows"
    else
      note "$date: differs: $(diff "$work/almanac-linux-$date.txt" "$work/almanac-windows-$date.txt" | head -n 5)"
      differ=1
    fi
  done
  [ "$differ" = 0 ]
}
check "skyreckon-almanac.exe prints the Linux build's pages for three dates" same_pages

# --- 7: the installer ----------------------------------------------------------------------------
installed_unix="$wine_user/AppData/Local/Programs/Skyreckon"
installed='C:\users\'"$(id -un)"'\AppData\Local\Programs\Skyreckon'
shortcut="$wine_user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Skyreckon.lnk"
uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Skyreckon'
installer_round_trip() {
  cp "$installer" "$work/prefix/drive_c/setup.exe"
  quiet wine 'C:\setup.exe' /S
  wineserver -w
  [ -f "$installed_unix/skyreckon.exe" ] || { note "nothing installed in $installed_unix"; return 1; }
  [ -f "$shortcut" ] || { note "no Start-menu entry"; return 1; }
  local entry
  entry="$(quiet wine reg query "$uninstall_key" | tr -d '\r')"
  echo "$entry" | grep -q 'DisplayVersion.*3\.2\.1+3' || { note "Apps entry: $entry"; return 1; }
  echo "$entry" | grep -q 'DisplayIcon.*skyreckon\.exe' || { note "Apps entry: $entry"; return 1; }
  (cd "$installed_unix" && find . -type f | sort) >"$work/installed-files.txt"
  note "installed: $(wc -l <"$work/installed-files.txt") files, $(du -sh "$installed_unix" | cut -f1)"
  win_start "$installed\\skyreckon.exe" installed
  win_window 60
  win_close installed
  [ "$status" -eq 0 ] || { note "the installed program ended with $status"; return 1; }
  quiet wine "$installed\\Uninstall.exe" /S
  wineserver -w
  no_files_left() { [ -z "$(find "$installed_unix" -type f 2>/dev/null)" ]; }
  wait_until 30 no_files_left || { note "left behind: $(find "$installed_unix" -type f | head)"; return 1; }
  [ ! -e "$shortcut" ] || { note "the Start-menu entry stayed"; return 1; }
  ! quiet wine reg query "$uninstall_key" >/dev/null 2>&1 || { note "the Apps entry stayed"; return 1; }
  # The navigator's own: preferences and logbook stay.
  quiet wine reg query "$prefs_key" >/dev/null
  [ -f "$appdata/logbook.sqlite" ]
}
check "the installer installs silently, the program runs, the uninstaller leaves no file" installer_round_trip

# --- 8: no platform plug-in ----------------------------------------------------------------------
no_platform() {
  cp -r "$place_unix" "$WINEPREFIX/drive_c/broken"
  rm "$WINEPREFIX/drive_c/broken/plugins/platforms/qwindows.dll"
  status=0
  (cd "$work/elsewhere" && timeout 60 wine 'C:\broken\skyreckon.exe' >"$work/broken.out" 2>"$work/broken.err") \
    || status=$?
  note "exit code $status, standard error: $(cat "$work/broken.err")"
  [ "$status" -eq 1 ]
  [ "$(grep -v -e wine32 -e multiarch -e i386 -e '^execute' "$work/broken.err" | wc -l)" -eq 1 ]
  grep -q '^Skyreckon could not start: ' "$work/broken.err"
}
check "without its platform plug-in: one line and exit code 1" no_platform

wineserver -k >/dev/null 2>&1 || true
if [ "${#failed[@]}" -eq 0 ]; then
  echo "Windows program under Wine: all $passed checks passed"
else
  echo "Windows program under Wine: $passed passed, ${#failed[@]} FAILED: ${failed[*]}"
  exit 1
fi
