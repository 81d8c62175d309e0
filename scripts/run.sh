#!/usr/bin/env bash
# Installs what is missing, builds and starts the configurator.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD="${BUILD_DIR:-$ROOT/build}"
install_missing_packages
configure_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
build "$BUILD"

cd "$BUILD/bin"
# Without a display the window opens on a virtual one, so that a machine without a
# desktop still starts the program.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    step "no display: starting $BUILD/bin/ovconf on a virtual one"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" ./ovconf "$@"
fi
step "starting $BUILD/bin/ovconf"
exec ./ovconf "$@"
