#!/usr/bin/env bash
# Builds Skyreckon (installing what is missing) and starts the program.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}"
configure_and_build "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSKYRECKON_BUILD_TESTS=OFF

exec "$BUILD_DIR/skyreckon" "$@"
