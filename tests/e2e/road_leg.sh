#!/usr/bin/env bash
# The start and the end of every leg of the operator's road. A leg names its step files
# in ROAD_STEPS and sources this file with its own arguments (BUILD ARTIFACTS [PART]):
# the step files are sourced, the leg moves onto a virtual display of its own (or skips
# with code 77 where none can start), and the shared helpers of road_base.sh are sourced.
# The leg then runs `first_start`, its steps (those of PART, in a leg of parts) and
# `end_leg`.

SCREEN=1280x1024x24
road_folder=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../common/xdriver.sh
source "$road_folder/../common/xdriver.sh"
for step_file in "${ROAD_STEPS[@]}"; do
    # shellcheck disable=SC1090 # the leg names its step files
    source "$road_folder/$step_file"
done
run_on_virtual_display --skip "$SCREEN" "$@"
BUILD="$1"
ARTIFACTS="$2"
LEG_PART="${3:-}"
# shellcheck source=road_base.sh
source "$road_folder/road_base.sh"

# leg_parts PART...: the parts of a leg of parts, one of which its third argument must name.
leg_parts() {
    local part
    for part in "$@"; do
        [ "$part" != "$LEG_PART" ] || return 0
    done
    fail "the leg has no part '$LEG_PART'; its parts are: $*"
}

# end_leg WHAT [FIGURE...]: quits the program, writes the leg's wall time, the figures
# given, its counts and the program's peak memory to ARTIFACTS/figures.txt, and says
# the leg passed.
end_leg() {
    local what=$1 figure
    shift
    quit_ovconf
    settle quit
    {
        echo "road wall time: $((SECONDS - road_start)) s"
        for figure in "$@"; do echo "$figure"; done
        counted_figures
        echo "ovconf peak resident memory (VmHWM, largest of its runs): $peak_kib KiB"
    } | tee "$ARTIFACTS/figures.txt"
    echo "$what: the steps above passed"
}
