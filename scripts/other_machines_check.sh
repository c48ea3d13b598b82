#!/usr/bin/env bash
# The tests that depend on the machine, run again on a machine set up as a navigator's might be:
# more fonts installed (Noto, whose monospaced face fontconfig then prefers for "monospace", and
# Liberation), a German locale (a decimal comma, day-month dates), time zones that are neither UTC
# nor a whole number of hours from it, a home folder whose name has spaces and a umask of 077.
# Numbers, dates, CSV, PDF and the animation's text must come out as they do on a bare machine.
# Part of the README's test command, after the main suite; runs on its own too, on the build in
# build/ (or $SKYRECKON_BUILD_DIR). Installs the fonts and generates the locale when missing.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages fonts-noto-mono fonts-noto-core fonts-liberation2 locales tzdata

# A locale that is not generated falls back to C without a word: generate it, then make sure that
# it took effect before trusting a run under it.
if [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" != "," ]; then
  sudo=""; if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  $sudo localedef -i de_DE -c -f UTF-8 de_DE.UTF-8
fi
if [ "$(LC_ALL=de_DE.UTF-8 locale decimal_point 2>/dev/null)" != "," ]; then
  echo "other machines: the locale de_DE.UTF-8 did not take effect (its decimal point is not ',')"
  exit 1
fi
for zone in Pacific/Chatham America/St_Johns; do
  if [ ! -f "/usr/share/zoneinfo/$zone" ]; then
    echo "other machines: the time zone $zone is missing (package tzdata)"
    exit 1
  fi
done

# The test programs whose results could depend on fonts, locale, time zone or the home folder:
# the animation's text, the formatters and screens, the model's reading of typed text and times,
# the binding's load failures (the loader's text is in the user's language),
# the logbook's CSV, GPX and PDF, the almanac's pages, the preferences and the host's start-up.
LABELS='welcome|screens|model|logbook|almanac|host|ephemeris|binding'
# The end-to-end runs under Xvfb are long and repeat what the model and screens tests check.
EXCLUDE='end_to_end|e2e|qmllint'

scratch="$(mktemp -d /tmp/skyreckon-other-machines.XXXXXX)"
trap 'rm -rf "$scratch"' EXIT
status=0
for setup in "de_DE.UTF-8 Pacific/Chatham" "C America/St_Johns"; do
  read -r locale zone <<<"$setup"
  home="$scratch/home of $locale"
  mkdir -p "$home"
  runtime="$scratch/runtime-$locale"
  mkdir -p "$runtime" && chmod 700 "$runtime"
  echo "-- LANG=$locale TZ=$zone, HOME=\"$home\", umask 077, with Noto and Liberation fonts"
  (
    umask 077
    env -u LC_ALL -u LC_NUMERIC -u LC_TIME -u LC_MONETARY -u LC_COLLATE -u LC_CTYPE \
      -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_CACHE_HOME -u XDG_STATE_HOME \
      LANG="$locale" LANGUAGE= TZ="$zone" HOME="$home" XDG_RUNTIME_DIR="$runtime" \
      ctest --test-dir "$BUILD_DIR" -L "$LABELS" -E "$EXCLUDE" --output-on-failure \
      --parallel "$(nproc)" --timeout 300
  ) || status=1
done
if [ "$status" -ne 0 ]; then
  echo "other machines: FAILED"
fi
exit "$status"
