#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD="${BUILD_DIR:-$ROOT/build-test}"
total_start=$SECONDS
install_missing_packages
configure_build "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON -DCMAKE_CXX_FLAGS="-O1"
build "$BUILD"

step "running tests"
test_start=$SECONDS
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" "$@"
echo "test time: $((SECONDS - test_start)) s, total: $((SECONDS - total_start)) s"
