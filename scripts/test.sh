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
# The ThreadSanitizer tree builds beside the first tree and then beside the tests, at the
# lowest priority: it takes the cores that the first build leaves idle while it waits on
# its slowest steps, and that the tests leave idle while they wait for windows, timers
# and child programs, and yields them whenever the others want them. It copies the
# shipped configurations the first tree writes rather than building and running their
# generator once more: the plug-in's code builds first, the rest once the first tree is built.
configure_build "$TSAN_BUILD" "${SANITIZER_BUILD[@]}" -DQUILLON_SANITIZE_THREAD=ON "-DQUILLON_TEST_AREAS=$THREADED_AREAS" \
    "-DQUILLON_SHIPPED_CONFIGURATIONS_FROM=$BUILD"
later_builds_log="$TSAN_BUILD/later-builds.log"
first_tree_built="$TSAN_BUILD/first-tree-built"
rm -f "$first_tree_built"
step "building the ThreadSanitizer tree beside the first tree and the tests (log: $later_builds_log)"
# A process group of its own, which the script's end stops.
set -m
(
    renice -n 19 -p "$BASHPID" >/dev/null
    build "$TSAN_BUILD" quillon_objects
    until [ -e "$first_tree_built" ]; do sleep 1; done
    # Only what the threaded areas' tests run: no configurator.
    build "$TSAN_BUILD" quillon_test_programs
) >"$later_builds_log" 2>&1 &
later_builds=$!
set +m
trap 'kill -- -"$later_builds" 2>/dev/null || true' EXIT

build "$BUILD"
touch "$first_tree_built"

# The tests' schedule (see quillon_schedule_tests): a test that drives a program on a
# virtual display takes a display, any other test a core, and at most four more tests run
# than there are cores. A driven program, its X server and its driver keep more than a
# core busy, and a machine crowded far past its cores gets less done, not more. Four
# displays, and one more for every three cores past two: two cores run four, eight six.
# Longest first, by their costs.
CORES=$(nproc)
DISPLAYS="${TEST_DISPLAYS:-$((4 + (CORES - 2) / 3))}"
PARALLEL=$((CORES + 4))
# write_test_resources FILE: writes the cores and displays this machine offers ctest.
write_test_resources() {
    printf '{"version": {"major": 1, "minor": 0}, "local": [{"cores": [{"id": "0", "slots": %d}], "displays": [{"id": "0", "slots": %d}]}]}\n' \
        "$CORES" "$DISPLAYS" >"$1"
}
# run_tests TREE ARGUMENTS...: every test of the tree on that schedule; ctest's status,
# also where the caller tests it (which turns errexit off inside the function).
run_tests() {
    local tree="$1" start=$SECONDS status=0
    shift
    write_test_resources "$tree/test-resources.json"
    ctest --test-dir "$tree" --output-on-failure --resource-spec-file "$tree/test-resources.json" \
        --parallel "$PARALLEL" "$@" || status=$?
    echo "test time: $((SECONDS - start)) s"
    return "$status"
}

# The ThreadSanitizer tests start as soon as their tree is built, beside the last of the
# first run; their report follows the first run's.
step "running tests"
tests_start=$SECONDS
# A process group of its own too, which the script's end stops.
set -m
run_tests "$BUILD" "$@" </dev/null &
first_run=$!
set +m
trap 'kill -- -"$later_builds" -"$first_run" 2>/dev/null || true' EXIT

later_status=0
wait "$later_builds" || later_status=$?
threaded_log="$TSAN_BUILD/tests.log"
threaded_start=$((SECONDS - tests_start))
threaded_status=0
if [ "$later_status" -eq 0 ]; then
    run_tests "$TSAN_BUILD" "$@" >"$threaded_log" 2>&1 || threaded_status=$?
fi
first_status=0
wait "$first_run" || first_status=$?
trap - EXIT

step "the ThreadSanitizer tree, built beside the first tree and the tests"
grep -E '^(== |build time: )' "$later_builds_log" || true
if [ "$later_status" -ne 0 ]; then
    tail -n 80 "$later_builds_log"
    exit "$later_status"
fi

step "the threaded areas under ThreadSanitizer, started $threaded_start s into the tests"
cat "$threaded_log"

echo "total: $((SECONDS - total_start)) s"
[ "$first_status" -eq 0 ] || exit "$first_status"
exit "$threaded_status"
