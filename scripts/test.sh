#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and runs every test: the whole
# suite under AddressSanitizer and UndefinedBehaviorSanitizer (with the fuzzing
# harnesses of the file parsers replayed over their seed corpora), then the areas
# whose code runs on several threads once more under ThreadSanitizer. Longer fuzzing
# runs with libFuzzer: tests/fuzz/run.sh.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

BUILD="${BUILD_DIR:-$ROOT/build-test}"
TSAN_BUILD="${TSAN_BUILD_DIR:-$ROOT/build-tsan}"
THREADED_AREAS="application;client;config;dsp"
# Unity batches of 32 files and line-table debug information keep the build short;
# sanitizer reports still name file, line and function. Benchmarks are built apart.
SANITIZER_BUILD=(-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=-O1" "-DCMAKE_CXX_FLAGS_DEBUG=-g1"
    -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=32 -DQUILLON_BENCH=OFF)
total_start=$SECONDS
install_missing_packages

configure_build "$BUILD" "${SANITIZER_BUILD[@]}" -DQUILLON_SANITIZE=ON
build "$BUILD"

# The ThreadSanitizer tree builds beside the tests at the lowest priority: it takes the
# cores the tests leave idle while they wait for windows, timers and child programs, and
# yields them whenever a test wants them. It copies the shipped configurations the first
# tree wrote rather than building and running their generator once more.
configure_build "$TSAN_BUILD" "${SANITIZER_BUILD[@]}" -DQUILLON_SANITIZE_THREAD=ON "-DQUILLON_TEST_AREAS=$THREADED_AREAS" \
    "-DQUILLON_SHIPPED_CONFIGURATIONS_FROM=$BUILD"
later_builds_log="$TSAN_BUILD/later-builds.log"
step "building the ThreadSanitizer tree beside the tests (log: $later_builds_log)"
# A process group of its own, so that a failing test run stops it.
set -m
(
    renice -n 19 -p "$BASHPID" >/dev/null
    # Only what the threaded areas' tests run: no configurator.
    build "$TSAN_BUILD" quillon_test_programs
) >"$later_builds_log" 2>&1 &
later_builds=$!
set +m
trap 'kill -- -"$later_builds" 2>/dev/null || true' EXIT

# The tests' schedule (see quillon_schedule_tests): each core runs one test at a time,
# and beside them each display one of the tests that drive a program on a virtual display
# and mostly wait for it: two more than there are cores, which keeps two cores busy and
# does not crowd eight. Longest first, by their costs.
CORES=$(nproc)
DISPLAYS="${TEST_DISPLAYS:-$((CORES + 2))}"
# write_test_resources FILE: writes the cores and displays this machine offers ctest.
write_test_resources() {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}], "displays": [{"id": "0", "slots": %d}]}]}\n' \
        "$CORES" "$DISPLAYS" >"$1"
}
# run_tests TREE ARGUMENTS...: every test of the tree on that schedule.
run_tests() {
    local tree="$1" start=$SECONDS
    shift
    write_test_resources "$tree/test-resources.json"
    ctest --test-dir "$tree" --output-on-failure --resource-spec-file "$tree/test-resources.json" \
        --parallel "$((CORES + DISPLAYS))" "$@"
    echo "test time: $((SECONDS - start)) s"
}

step "running tests"
run_tests "$BUILD" "$@"

step "waiting for the build of the ThreadSanitizer tree"
wait_start=$SECONDS
later_status=0
wait "$later_builds" || later_status=$?
trap - EXIT
grep -E '^(== |build time: )' "$later_builds_log" || true
echo "waited: $((SECONDS - wait_start)) s"
if [ "$later_status" -ne 0 ]; then
    tail -n 80 "$later_builds_log"
    exit "$later_status"
fi

step "running the threaded areas under ThreadSanitizer"
run_tests "$TSAN_BUILD" "$@"

echo "total: $((SECONDS - total_start)) s"
