#!/usr/bin/env bash
# The Debian package as a user meets it (a step of the README's test command, after CTest: the
# package tools take the dpkg lock, so this never runs inside CTest). It builds
# skyreckon_<version>_amd64.deb in the build folder, checks the shipped desktop entry
# (desktop-file-validate), AppStream metadata (appstreamcli) and the package (lintian, no error),
# installs it with apt-get so that its dependencies are resolved as on a user's machine, starts
# /usr/bin/skyreckon on a virtual display from an unrelated folder with an empty home, checks
# that it opened its core and module in /usr/lib/skyreckon, closes its window as a window
# manager does and expects exit code 0, then purges the package and checks that none of its
# files is left. A skyreckon package that this step did not install is left alone (skipped).
# Needs root (or sudo) for apt-get. Exit code 0 when every check passed.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

state="$(dpkg-query -W -f='${db:Status-Abbrev}' skyreckon 2>/dev/null || true)"
if [ -n "$state" ] && [ "${state:1:1}" != "n" ]; then
  echo "skipped: a skyreckon package is already on this system" \
       "($(dpkg-query -W -f='${Version} ${Status}' skyreckon)); it is not this step's to remove"
  exit 0
fi

work="$(mktemp -d /tmp/skyreckon-package.XXXXXX)"
installed=0
cleanup() {
  if [ "$installed" = 1 ]; then $SUDO apt-get purge -y -q skyreckon >/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "package check FAILED: $*"; exit 1; }

echo "-- Building the package"
cmake --build "$BUILD_DIR" --parallel "$(nproc)" >/dev/null
rm -f "$BUILD_DIR"/skyreckon_*.deb
(cd "$BUILD_DIR" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
debs=("$BUILD_DIR"/skyreckon_*_amd64.deb)
[ -f "${debs[0]}" ] || fail "cpack made no skyreckon_*_amd64.deb"
deb="${debs[0]}"
echo "$(basename "$deb"): Depends: $(dpkg-deb -f "$deb" Depends)"

echo "-- Desktop entry, AppStream metadata and lintian"
dpkg-deb -x "$deb" "$work/content"
desktop-file-validate "$work"/content/usr/share/applications/*.desktop \
  || fail "desktop-file-validate"
appstreamcli validate --no-net "$work"/content/usr/share/metainfo/*.metainfo.xml \
  || fail "appstreamcli validate"
# Lintian's warnings are shown; an error fails the step. (As root it also says so: not about
# the package.)
lintian_code=0
lintian --fail-on error "$deb" >"$work/lintian.log" 2>&1 || lintian_code=$?
grep -v 'running with root privileges' "$work/lintian.log" || true
[ "$lintian_code" = 0 ] || fail "lintian reports errors"

echo "-- Installing with apt-get"
installed=1
$SUDO apt-get install -y -q "$deb" >"$work/apt-install.log" 2>&1 \
  || { cat "$work/apt-install.log"; fail "apt-get install"; }
dpkg-query -L skyreckon >"$work/files.txt"

echo "-- Starting /usr/bin/skyreckon and closing its window"
mkdir -p "$work/home" "$work/elsewhere"
cat >"$work/start_and_close.sh" <<'INNER'
#!/usr/bin/env bash
# Runs inside xvfb-run: start the program, wait for its window, check where its core and module
# came from, close the window and report the exit code.
/usr/bin/skyreckon >"$WORK/program.log" 2>&1 &
pid=$!
window="$(timeout 60 xdotool search --sync --name '^Skyreckon$' | head -1)"
if [ -z "$window" ]; then
  echo "no Skyreckon window within 60 s"; kill "$pid" 2>/dev/null; exit 10
fi
# The core is opened during start-up; give the first frames a moment.
sleep 2
for part in /usr/lib/skyreckon/libnocta_core_ffi.so \
            /usr/lib/skyreckon/data/Skyreckon/libskyreckon_app.so; do
  if ! grep -q " $part\$" "/proc/$pid/maps"; then
    echo "the program has not loaded $part"; kill "$pid"; exit 11
  fi
done
python3 "$CLOSE_WINDOW" "$window"
for _ in $(seq 1 300); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "the program is still running 30 s after its window was closed"; kill -9 "$pid"; exit 12
fi
wait "$pid"
INNER
(
  cd "$work/elsewhere"
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME HOME="$work/home" WORK="$work" \
    CLOSE_WINDOW="$SKYRECKON_ROOT/scripts/close_window.py" \
    xvfb-run -a -s '-screen 0 1280x800x24' bash "$work/start_and_close.sh"
) && code=0 || code=$?
if [ "$code" -ne 0 ]; then
  cat "$work/program.log" 2>/dev/null || true
  fail "the program ended with exit code $code"
fi
echo "window shown and closed, exit code 0"

echo "-- /usr/bin/skyreckon-almanac from an unrelated folder: a day's page and its PDF"
(
  cd "$work/elsewhere"
  env HOME="$work/home" /usr/bin/skyreckon-almanac 2026-12-15 >"$work/almanac.txt" \
    && env HOME="$work/home" /usr/bin/skyreckon-almanac 2026-12-15 --pdf "$work/almanac.pdf"
) || { cat "$work/almanac.txt"; fail "skyreckon-almanac did not run from the package"; }
grep -q "GHA" "$work/almanac.txt" || fail "skyreckon-almanac printed no page"
[ -s "$work/almanac.pdf" ] || fail "skyreckon-almanac wrote no PDF"
echo "almanac page printed and written as PDF"

echo "-- Removing the package"
$SUDO apt-get purge -y -q skyreckon >/dev/null
installed=0
left=0
while IFS= read -r path; do
  [ -n "$path" ] && [ "$path" != "/." ] || continue
  if [ -L "$path" ] || [ -f "$path" ]; then
    echo "left behind: $path"; left=1
  elif [ -d "$path" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
    echo "left behind: the folder $path"; left=1
  fi
done <"$work/files.txt"
[ "$left" = 0 ] || fail "files of the package are left after its removal"
echo "package removed, none of its $(grep -c . "$work/files.txt") paths left"
echo "package check passed"
