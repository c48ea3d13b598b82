#!/usr/bin/env bash
# Shared by the README's two commands: install what is missing, then configure and build.
set -euo pipefail

SKYRECKON_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${SKYRECKON_BUILD_DIR:-$SKYRECKON_ROOT/build}"

# Debian 12 packages for building, running and testing the program.
BUILD_PACKAGES=(
  cmake ninja-build g++ libgtest-dev libbenchmark-dev
  qt6-base-dev qt6-declarative-dev qml6-module-qtqml qml6-module-qtquick
  qml6-module-qtquick-controls qml6-module-qtquick-templates qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtqml-workerscript qml6-module-qttest
  qml6-module-qtquick-dialogs qml6-module-qt-labs-folderlistmodel
  qt6-qpa-plugins libgl-dev fonts-dejavu-core libqt6sql6-sqlite
  pkg-config liberfa-dev libnova-dev
)
TEST_PACKAGES=(
  xvfb xauth x11-apps imagemagick xdotool libnova-dev binutils
  clang-format qt6-declarative-dev-tools gpsbabel poppler-utils
  dpkg-dev lintian desktop-file-utils appstream python3
  swetest swe-standard-data poppler-utils
  dbus-daemon at-spi2-core python3-pyatspi python3-ephem
)

# ensure_packages PKG...: apt-get install the packages that are not installed yet (idempotent).
ensure_packages() {
  local missing=()
  local pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# configure_and_build DIR [cmake options...]
configure_and_build() {
  local dir="$1"; shift
  cmake -S "$SKYRECKON_ROOT" -B "$dir" -G Ninja "$@"
  cmake --build "$dir" --parallel "$(nproc)"
}
