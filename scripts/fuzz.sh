#!/usr/bin/env bash
# Builds the libFuzzer harnesses of fuzz/ with clang (coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer) in build-fuzz/, and runs each from its committed seed corpus in
# fuzz/corpus/<name>/. A crash, a sanitizer report, a failed check or an input that runs longer
# than 10 s stops that fuzzer; the input is kept in build-fuzz/artifacts/.
#
#   bash scripts/fuzz.sh                     short run (the test command's): a fixed number of
#                                            inputs per fuzzer with a fixed seed, a few s each
#   bash scripts/fuzz.sh --long 600          every fuzzer for 600 s with a random seed
#   bash scripts/fuzz.sh --long 600 NAME...  only those fuzzers (e.g. model_flow core_sun_day)
#
# New inputs that a run finds go to build-fuzz/corpus/<name>/; to keep the interesting ones, merge
# them into the seed corpus:
#   build-fuzz/fuzz/<name>_fuzzer -merge=1 fuzz/corpus/<name> build-fuzz/corpus/<name>
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

FUZZ_DIR="${SKYRECKON_FUZZ_BUILD_DIR:-$SKYRECKON_ROOT/build-fuzz}"

# Inputs per fuzzer in the short run (each takes a few seconds on one core).
declare -A SHORT_RUNS=(
  [core_time]=20000 [core_sky]=20000 [core_sight]=20000 [core_sun_day]=1000
  [parse_decimal]=10000 [parse_whole]=20000 [sight_altitude]=20000 [sight_time]=20000
  [manual_utc]=20000 [number_field]=10000 [formatters]=20000 [model_flow]=300
)
ALL_FUZZERS=(core_time core_sky core_sight core_sun_day parse_decimal parse_whole sight_altitude
             sight_time manual_utc number_field formatters model_flow)

long_seconds=""
if [ "${1:-}" = "--long" ]; then
  long_seconds="${2:?--long needs a number of seconds}"
  shift 2
fi
fuzzers=("$@")
[ "${#fuzzers[@]}" -eq 0 ] && fuzzers=("${ALL_FUZZERS[@]}")

ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-14-dev

echo "== Build the fuzz harnesses (clang) in $FUZZ_DIR"
configure_and_build "$FUZZ_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DSKYRECKON_FUZZ=ON \
  -DSKYRECKON_BUILD_APP=OFF -DSKYRECKON_BUILD_TESTS=OFF -DSKYRECKON_BUILD_BENCH=OFF

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$FUZZ_DIR/artifacts"

status=0
summary=()
for name in "${fuzzers[@]}"; do
  binary="$FUZZ_DIR/fuzz/${name}_fuzzer"
  seeds="$SKYRECKON_ROOT/fuzz/corpus/$name"
  found="$FUZZ_DIR/corpus/$name"
  if [ ! -x "$binary" ]; then
    echo "no fuzzer $name"; status=1; continue
  fi
  mkdir -p "$seeds" "$found"
  if [ -n "$long_seconds" ]; then
    bound=(-max_total_time="$long_seconds")
    limit=$((long_seconds + 120))
  else
    bound=(-runs="${SHORT_RUNS[$name]}" -seed=1)
    limit=600
  fi
  echo "== fuzz $name (${bound[*]})"
  log="$FUZZ_DIR/artifacts/$name.log"
  start=$(date +%s)
  # New inputs go to the first folder; the committed seeds are only read.
  if timeout "$limit" "$binary" "${bound[@]}" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
       -print_final_stats=1 -artifact_prefix="$FUZZ_DIR/artifacts/$name-" \
       "$found" "$seeds" >"$log" 2>&1; then
    result="ok"
  else
    result="FAILED (see $log)"
    status=1
    grep -E -A3 'FUZZ_CHECK|runtime error|ERROR: (Address|Leak)Sanitizer|ERROR: libFuzzer' \
      "$log" | head -20 || true
  fi
  runs=$(grep -Eo 'Done [0-9]+ runs' "$log" | grep -Eo '[0-9]+' || echo "?")
  [ "$runs" = "?" ] && runs=$(grep -Eo 'stat::number_of_executed_units: *[0-9]+' "$log" \
                               | grep -Eo '[0-9]+$' || echo "?")
  seconds=$(( $(date +%s) - start ))
  summary+=("$(printf '%-15s %8s inputs %4ss  %s' "$name" "$runs" "$seconds" "$result")")
done

echo "== Fuzz summary"
printf '%s\n' "${summary[@]}"
exit "$status"
