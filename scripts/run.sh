#!/usr/bin/env bash
# Installs what is missing, builds and starts the configurator.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD="${BUILD_DIR:-$ROOT/build}"
install_missing_packages
configure_build "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF
build "$BUILD"

if [ ! -x "$BUILD/bin/ovconf" ]; then
    step "the configurator program is not there yet: everything else is built in $BUILD"
    exit 0
fi
step "starting $BUILD/bin/ovconf"
cd "$BUILD/bin"
exec ./ovconf "$@"
