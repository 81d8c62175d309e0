#!/usr/bin/env bash
# Builds the fuzzing harnesses of the file parsers (tests/fuzz/fuzz_<parser>.cpp) with
# clang and libFuzzer in a tree of their own, and runs them.
#
#   run.sh build                  builds only
#   run.sh smoke                  builds, then runs every harness over its seed corpus and
#                                 a fixed number of mutated inputs (the test command
#                                 replays the corpora without libFuzzer: fuzz/* in ctest)
#   run.sh long SECONDS [NAME..]  builds, then runs each harness (all, or the named ones)
#                                 for SECONDS on one core and prints executions, executions
#                                 per second, coverage and findings
#   run.sh corpus                 builds, then writes the seed corpora and the generated
#                                 dictionaries again
#
# Environment: FUZZ_BUILD_DIR (default <root>/build-fuzz); FUZZ_SMOKE_RUNS (inputs per
# harness in the smoke run, default 400); FUZZ_CPUS (cores for the long runs, one harness
# on each at a time, default "0"); FUZZ_BUILD_JOBS (default: all cores).
# Findings (crash-*, leak-*, timeout-*, oom-* inputs) are written to <build>/fuzz-findings;
# one kept as corpus/<name>/finding_<what>.<ext> stays a seed when the corpora are written again.
# Harnesses write only below a temporary folder; it is kept in memory (/dev/shm) when
# that exists.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
FUZZ_DIR="$ROOT/tests/fuzz"
# Absolute: the harnesses change their working directory before they read a corpus.
BUILD="$(realpath -m "${FUZZ_BUILD_DIR:-$ROOT/build-fuzz}")"
CXX_FUZZ="${CXX_FUZZ:-clang++-14}"
SMOKE_RUNS="${FUZZ_SMOKE_RUNS:-400}"
FINDINGS="$BUILD/fuzz-findings"
LOGS="$BUILD/fuzz-logs"
# The harnesses, by parser; each has corpus/<name>/ and dict/<name>.dict.
HARNESSES=(xml globalconfig preset scale fontcache wave bootenv oemmap logreader)

step() { printf '\n== %s\n' "$*"; }

# True when clang links a libFuzzer program (clang-14 and its runtime, libclang-rt-14-dev).
have_libfuzzer() {
    command -v "$CXX_FUZZ" >/dev/null 2>&1 || return 1
    local probe
    probe="$(mktemp -d)"
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' \
        >"$probe/probe.cpp"
    local status=0
    "$CXX_FUZZ" -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" >/dev/null 2>&1 || status=1
    rm -rf "$probe"
    return $status
}

build_harnesses() {
    step "building the fuzzing harnesses in $BUILD"
    local start=$SECONDS
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_CXX_COMPILER="$CXX_FUZZ" -DCMAKE_BUILD_TYPE=Debug \
        "-DCMAKE_CXX_FLAGS=-O1" "-DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only" \
        -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=8 \
        -DQUILLON_FUZZ=ON -DQUILLON_TESTS=OFF -DQUILLON_BENCH=OFF >/dev/null
    cmake --build "$BUILD" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" --target fuzz_harnesses "$@"
    echo "build time: $((SECONDS - start)) s"
}

# Runs one harness with the options every run shares; extra libFuzzer options and the
# corpus folders follow. The seed corpus comes last: new inputs go to the first folder.
# PIN may hold a command that the harness runs under (taskset).
run_harness() {
    local name="$1"; shift
    local tmp="/dev/shm"
    [ -d "$tmp" ] && [ -w "$tmp" ] || tmp="${TMPDIR:-/tmp}"
    mkdir -p "$FINDINGS/$name"
    # A quarantine of 16 MB instead of 256 still holds many inputs' freed blocks, and keeps
    # the heap small enough that each input does not pay for fresh pages and cache misses.
    TMPDIR="$tmp" \
    ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=0:quarantine_size_mb=16${ASAN_LONG_RUN:-}" \
    UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1" \
    LSAN_OPTIONS="suppressions=$ROOT/tests/common/lsan.supp:print_suppressions=0" \
        ${PIN:-} "$BUILD/fuzz/fuzz_$name" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=512 -close_fd_mask=1 \
        -print_final_stats=1 -dict="$FUZZ_DIR/dict/$name.dict" -artifact_prefix="$FINDINGS/$name/" "$@"
}

# The numbers of a finished run, from its log; a non-zero status is a finding.
summarize() {
    local name="$1" log="$2" status="$3"
    local runs speed rss last cov ft corpus pcs result
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
    speed="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
    rss="$(sed -n 's/^stat::peak_rss_mb: *//p' "$log" | tail -1)"
    last="$(grep -E '^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE|INITED)' "$log" | tail -1 || true)"
    cov="$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$last")"
    ft="$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$last")"
    corpus="$(sed -n 's/.* corp: \([0-9]*\)\/.*/\1/p' <<<"$last")"
    pcs="$(sed -n 's/.*PC tables (\([0-9]*\) PCs).*/\1/p' "$log" | head -1)"
    result="nothing found"
    if [ "$status" -ne 0 ]; then
        result="FINDING (exit $status): $(grep -m1 -E 'ERROR: |SUMMARY: |runtime error' "$log" || echo 'see the log')"
    fi
    printf '%-13s %10s %7s %15s %8s %6s %6s MB  %s\n' "$name" "${runs:-?}" "${speed:-?}" "${cov:-?}/${pcs:-?}" \
        "${ft:-?}" "${corpus:-?}" "${rss:-?}" "$result"
}

# Runs the named harnesses, at most one per slot at a time; a slot is a core number
# when pinned. Each run's log and exit status go to LOG_DIR/<name>.log and .status.
# Arguments after "--" are the libFuzzer options of every run.
run_all() {
    local pinned="$1"; shift
    local slots=() names=()
    while [ "$1" != "--" ]; do slots+=("$1"); shift; done
    shift
    local options=("$@")
    local -A slotOf=()
    local name pid finished slot
    for name in "${SELECTED[@]}"; do
        if [ ${#slots[@]} -eq 0 ]; then
            wait -n -p finished || true
            slots+=("${slotOf[$finished]}")
            unset "slotOf[$finished]"
        fi
        slot="${slots[0]}"
        slots=("${slots[@]:1}")
        mkdir -p "$CORPUS_DIR/$name"
        (
            PIN=""
            [ "$pinned" = pinned ] && PIN="taskset -c $slot"
            status=0
            run_harness "$name" "${options[@]}" "$CORPUS_DIR/$name" "$FUZZ_DIR/corpus/$name" \
                >"$LOG_DIR/$name.log" 2>&1 || status=$?
            echo "$status" >"$LOG_DIR/$name.status"
        ) &
        slotOf[$!]="$slot"
        [ "$pinned" = pinned ] && echo "started $name on core $slot"
    done
    wait
    printf '%-13s %10s %7s %15s %8s %6s %9s  %s\n' harness executions "exec/s" "cov/PCs" features corpus \
        "peak rss" result
    local failed=0 status
    for name in "${SELECTED[@]}"; do
        status="$(cat "$LOG_DIR/$name.status" 2>/dev/null || echo 1)"
        summarize "$name" "$LOG_DIR/$name.log" "$status"
        if [ "$status" -ne 0 ]; then
            failed=1
            tail -n 60 "$LOG_DIR/$name.log"
        fi
    done
    return $failed
}

smoke() {
    step "fuzzing smoke run: every harness over its seed corpus, then up to $SMOKE_RUNS inputs in all"
    local start=$SECONDS status=0 slots=()
    SELECTED=("${HARNESSES[@]}")
    LOG_DIR="$LOGS/smoke"
    CORPUS_DIR="$(mktemp -d)"
    rm -rf "$LOG_DIR"
    mkdir -p "$LOG_DIR"
    for ((i = 0; i < $(nproc); ++i)); do slots+=("$i"); done
    run_all free "${slots[@]}" -- -seed=1 -runs="$SMOKE_RUNS" || status=$?
    rm -rf "$CORPUS_DIR"
    echo "fuzzing time: $((SECONDS - start)) s (logs in $LOG_DIR)"
    return $status
}

long() {
    local seconds="$1"; shift
    SELECTED=("$@")
    [ ${#SELECTED[@]} -gt 0 ] || SELECTED=("${HARNESSES[@]}")
    local cpus
    read -r -a cpus <<<"${FUZZ_CPUS:-0}"
    step "fuzzing each harness for $seconds s on one core (cores ${cpus[*]})"
    LOG_DIR="$LOGS/long"
    # The working corpus grows from run to run; the seeds stay as they are.
    CORPUS_DIR="$BUILD/fuzz-corpus"
    mkdir -p "$LOG_DIR"
    # Allocation stacks end after two frames: Qt is built without frame pointers, so the
    # fast unwinder reads stray stack words past a Qt frame, and nearly every allocation
    # made through Qt adds a stack of its own to a depot that never shrinks (over a
    # gigabyte in half an hour). A finding's own stack stays whole; replay its input with
    # ASAN_OPTIONS=malloc_context_size=30 for whole allocation and leak stacks.
    ASAN_LONG_RUN=":malloc_context_size=2"
    local status=0
    run_all pinned "${cpus[@]}" -- -max_total_time="$seconds" || status=$?
    echo "logs in $LOG_DIR, findings in $FINDINGS"
    return $status
}

corpus() {
    cmake --build "$BUILD" --parallel "${FUZZ_BUILD_JOBS:-$(nproc)}" --target makecorpus
    step "writing the seed corpora and the generated dictionaries"
    local fresh
    fresh="$(mktemp -d)"
    TMPDIR="${TMPDIR:-/tmp}" "$BUILD/fuzz/makecorpus" "$fresh" "$FUZZ_DIR/dict" >"$LOGS/makecorpus.log" 2>&1
    # Inputs that once found a fault stay seeds, so that the replay keeps them fixed.
    local seed harness
    for seed in "$FUZZ_DIR"/corpus/*/finding_*; do
        [ -f "$seed" ] || continue
        harness="$(basename "$(dirname "$seed")")"
        mkdir -p "$fresh/$harness"
        cp "$seed" "$fresh/$harness/"
    done
    rm -rf "$FUZZ_DIR/corpus"
    mv "$fresh" "$FUZZ_DIR/corpus"
    find "$FUZZ_DIR/corpus" -type f | sort | sed "s|$FUZZ_DIR/||"
}

command="${1:-smoke}"
shift || true
if ! have_libfuzzer; then
    step "fuzzing skipped: $CXX_FUZZ with libFuzzer is missing (packages clang-14 and libclang-rt-14-dev)"
    exit 0
fi
mkdir -p "$LOGS"
build_harnesses
case "$command" in
    build) ;;
    smoke) smoke ;;
    long) [ $# -ge 1 ] || { echo "usage: run.sh long SECONDS [NAME...]" >&2; exit 2; }; long "$@" ;;
    corpus) corpus ;;
    *) echo "usage: run.sh build | smoke | long SECONDS [NAME...] | corpus" >&2; exit 2 ;;
esac
