#!/usr/bin/env bash
# Builds everything and runs every test (installing what is missing): the house-format check, the
# normal build with its CTest suite, then the sanitizer build (AddressSanitizer and
# UndefinedBehaviorSanitizer) of the core and the application module with their tests, the
# Windows cross-checks, the fuzz harnesses (scripts/fuzz.sh), then the machine-dependent tests
# again on a machine set up differently (scripts/other_machines_check.sh).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d /tmp/skyreckon-xdg.XXXXXX)}"
chmod 700 "$XDG_RUNTIME_DIR"

status=0

echo "== House format (clang-format, qmlformat)"
bash "$SKYRECKON_ROOT/scripts/check_format.sh" || status=1

echo "== Build and test (RelWithDebInfo)"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYRECKON_BUILD_TESTS=ON
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc)" --timeout 600 || status=1

echo "== Debian package: build, validate, install, start, close, remove"
bash "$SKYRECKON_ROOT/scripts/package_check.sh" || status=1

echo "== Build and test with -fsanitize=address,undefined"
SAN_DIR="${SKYRECKON_SAN_BUILD_DIR:-$SKYRECKON_ROOT/build-sanitize}"
configure_and_build "$SAN_DIR" -DCMAKE_BUILD_TYPE=Debug -DSKYRECKON_SANITIZE=ON \
  -DSKYRECKON_BUILD_TESTS=ON -DSKYRECKON_BUILD_BENCH=OFF
ctest --test-dir "$SAN_DIR" --output-on-failure --parallel "$(nproc)" --timeout 900 \
  || status=1

echo "== Windows cross-checks (mingw-w64, Wine)"
if [ "${SKYRECKON_SKIP_WINDOWS:-0}" = 1 ]; then
  echo "skipped: SKYRECKON_SKIP_WINDOWS=1"
else
  bash "$SKYRECKON_ROOT/scripts/windows_check.sh" || status=1
fi

echo "== Fuzz harnesses (clang, libFuzzer, ASan and UBSan): a short run of each from its seed corpus"
bash "$SKYRECKON_ROOT/scripts/fuzz.sh" || status=1

echo "== The machine-dependent tests again with more fonts, a German locale, other time zones, a home with spaces and umask 077"
bash "$SKYRECKON_ROOT/scripts/other_machines_check.sh" || status=1

if [ -x "$BUILD_DIR/bench/core_bench" ]; then
  echo "== Core benchmark (a short run; figures only, nothing is asserted)"
  "$BUILD_DIR/bench/core_bench" --benchmark_min_time=0.05 || status=1
fi

if [ "$status" -ne 0 ]; then
  echo "Some tests failed."
fi
exit "$status"
