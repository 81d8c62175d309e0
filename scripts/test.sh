#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test: the whole
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then the areas whose
# code runs on several threads once more under ThreadSanitizer.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD="${BUILD_DIR:-$ROOT/build-test}"
TSAN_BUILD="${TSAN_BUILD_DIR:-$ROOT/build-tsan}"
THREADED_AREAS="application;client"
total_start=$SECONDS
install_missing_packages

configure_build "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE=ON -DCMAKE_CXX_FLAGS="-O1"
build "$BUILD"
step "running tests"
test_start=$SECONDS
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" "$@"
echo "test time: $((SECONDS - test_start)) s"

configure_build "$TSAN_BUILD" -DCMAKE_BUILD_TYPE=Debug -DQUILLON_SANITIZE_THREAD=ON -DCMAKE_CXX_FLAGS="-O1" \
    -DQUILLON_BENCH=OFF "-DQUILLON_TEST_AREAS=$THREADED_AREAS"
build "$TSAN_BUILD"
step "running the threaded areas under ThreadSanitizer"
test_start=$SECONDS
ctest --test-dir "$TSAN_BUILD" --output-on-failure --parallel "$(nproc)" "$@"
echo "test time: $((SECONDS - test_start)) s, total: $((SECONDS - total_start)) s"
