#!/usr/bin/env bash
# The road's base fails a step wherever one of its commands fails: each case is a small
# road of one step, run with road_base.sh as a leg runs it (without a display or a
# program), that must fail; the last one heeds every failure and must pass.
#
#     road_failures_test.sh ARTIFACTS
set -euo pipefail

ARTIFACTS="$1"
e2e_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"

# road CASE BODY: runs a road whose one step is BODY, after which the road would pass;
# its output goes to ARTIFACTS/CASE.log; the road's status is the function's.
road() {
    local script="$ARTIFACTS/$1.sh"
    cat >"$script" <<EOF
set -euo pipefail
source "$e2e_folder/../common/xdriver.sh"
SCREEN=1280x1024x24
BUILD="$ARTIFACTS/build"
ARTIFACTS="$ARTIFACTS/$1"
source "$e2e_folder/road_base.sh"
failing_helper() { fail "the helper found nothing"; }
step() {
$2
}
step
echo "the road passed"
EOF
    bash "$script" >"$ARTIFACTS/$1.log" 2>&1
}

must_fail() {
    if road "$1" "$2"; then
        echo "FAIL: the road passed though its step failed: $1" >&2
        sed 's/^/  /' "$ARTIFACTS/$1.log" >&2
        exit 1
    fi
    if grep -q "the rest of the step" "$ARTIFACTS/$1.log"; then
        echo "FAIL: the step went on after its failure: $1" >&2
        exit 1
    fi
    echo "fails as it should: $1"
}

# The road once seen passing: the helper's failure went unheeded, and bash's error on the
# empty value ended the step early without a failing status.
must_fail helper-then-bash-error '    local value
    value=$(failing_helper) || true
    local count=$(failing_helper)
    echo $((count + ))
    echo "the rest of the step"'
must_fail helper-in-local '    local value=$(failing_helper)
    echo "the rest of the step"'
must_fail helper-in-argument '    echo "found: $(failing_helper)"
    echo "the rest of the step"'
must_fail helper-in-process-substitution '    while read -r _; do :; done < <(failing_helper)
    echo "the rest of the step"'
must_fail helper-in-pipeline '    failing_helper | cat
    echo "the rest of the step"'
must_fail helper-heeded-by-or '    failing_helper || true
    echo "the rest of the step"'
# A helper run in a command substitution stops at its first failing command, as it does
# when the step runs it directly.
must_fail command-in-substitution '    local value
    value=$(false; echo found)
    echo "the rest of the step"'
# Bash's own errors are found as the road's standard error passes: the step may go on
# for a moment, but the road fails, at the latest as it ends. Bash's notice of a process
# the road ended itself is no error.
must_fail bash-error-in-condition '    local count=""
    if [ "$count" -gt 0 ]; then echo "some"; fi'
must_fail bash-error-in-substitution '    local count=$(echo $((1 + )))'
must_fail bash-error-as-last '    local count=""
    echo $((count + ))'

if ! road heeded '    local value
    value=$(false) || true
    if ! false; then value=$(grep -c nothing /dev/null || true); fi
    until [ "$value" = 0 ]; do value=0; done
    [ "$(echo found)" = found ]
    while read -r _; do :; done < <(echo a line)
    grep -q nothing /dev/null && fail "nothing was found"
    for _ in $(grep nothing /dev/null); do :; done
    found() { local lines; lines=$(grep -c nothing /dev/null); [ "$lines" -gt 0 ]; }
    until ! found; do :; done
    tail -f /dev/null &
    kill -KILL $!
    wait $! || true
    echo "the rest of the step"'; then
    echo "FAIL: a road that heeds every failure failed" >&2
    sed 's/^/  /' "$ARTIFACTS/heeded.log" >&2
    exit 1
fi
grep -q "the road passed" "$ARTIFACTS/heeded.log" || { echo "FAIL: the heeding road did not reach its end" >&2; exit 1; }
echo "passes as it should: heeded"
