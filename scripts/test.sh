#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test: the whole
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then the areas whose
# code runs on several threads once more under ThreadSanitizer, then a short run of
# the fuzzing harnesses of the file parsers (tests/fuzz/run.sh, built with clang).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD="${BUILD_DIR:-$ROOT/build-test}"
TSAN_BUILD="${TSAN_BUILD_DIR:-$ROOT/build-tsan}"
THREADED_AREAS="application;client;config;dsp"
# Unity batches of eight files and line-table debug information keep the build short;
# sanitizer reports still name file, line and function. Benchmarks are built apart.
SANITIZER_BUILD=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=-O1" "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 -DQUILLON_BENCH=OFF)
total_start=$SECONDS
install_missing_packages

configure_build "$BUILD" "${SANITIZER_BUILD[@]}" -DQUILLON_SANITIZE=ON
build "$BUILD"
step "running tests"
test_start=$SECONDS
ctest --test-dir "$BUILD" --output-on-failure --parallel "$(nproc)" "$@"
echo "test time: $((SECONDS - test_start)) s"

configure_build "$TSAN_BUILD" "${SANITIZER_BUILD[@]}" -DQUILLON_SANITIZE_THREAD=ON "-DQUILLON_TEST_AREAS=$THREADED_AREAS"
# Only what the threaded areas' tests run: no configurator, no shipped configurations.
build "$TSAN_BUILD" quillon_test_programs
step "running the threaded areas under ThreadSanitizer"
test_start=$SECONDS
ctest --test-dir "$TSAN_BUILD" --output-on-failure --parallel "$(nproc)" "$@"
echo "test time: $((SECONDS - test_start)) s"

bash "$ROOT/tests/fuzz/run.sh" smoke
echo "total: $((SECONDS - total_start)) s"
