#!/usr/bin/env bash
# Drags from the drag probe's lists onto its raster editor on a virtual X display, with
# the pointer moved in steps as a hand moves it, in both orientations, and checks what
# the fake plug-ins were asked:
#   - an instrument kind dropped on a free place is added in the cells under it;
#   - a preset dropped on the raster is loaded into both plug-ins;
#   - an instrument kind dropped on an instrument already there adds nothing.
#
#     drag_drop_test.sh PROBE ARTIFACTS
#
# Pictures of the window and the probe's output go to ARTIFACTS/<orientation>-*.
# Every wait is for a condition, with a generous limit, so a slow machine only takes
# longer; presses are at least 200 ms apart.
set -euo pipefail

# shellcheck source=../../common/xdriver.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../common/xdriver.sh"
run_on_virtual_display 1280x1024x24 "$@"
PROBE="$1"
ARTIFACTS="$2"
mkdir -p "$ARTIFACTS"

window=""
drags=0

DRIVEN=probe

# point NAME: the X and Y the probe printed after NAME.
point() {
    local line
    line=$(grep -E "^$1 -?[0-9]+ -?[0-9]+" "$log" | tail -n 1) || fail "the probe printed no '$1'"
    echo "$line" | awk -v skip="$(echo "$1" | wc -w)" '{ print $(skip + 1), $(skip + 2) }'
}

start() {
    local orientation="$1"
    new_log "$ARTIFACTS/$orientation.log"
    local option=()
    [ "$orientation" = portrait ] && option=(--portrait)
    "$PROBE" "${option[@]}" >"$log" 2>"$ARTIFACTS/$orientation.stderr" &
    driven_pid=$!
    window=$(timeout "$WAIT_LIMIT_S" xdotool search --sync --onlyvisible --name "^dragprobe $orientation\$" |
        head -n 1) || fail "no window for $orientation"
    wait_for_line '^ready$'
    drags=0
}

# capture NAME SIZE [X Y]: what the screen shows of the window, or from X Y on of SIZE
# only, as ARTIFACTS/NAME.png, checked for its size. Taken from the whole screen: a
# window's own picture leaves the drag picture over it black.
capture() {
    local file="$ARTIFACTS/$1.png"
    local X Y WIDTH HEIGHT
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=[0-9]+$')"
    local crop="${WIDTH}x${HEIGHT}+${X}+${Y}"
    [ -n "${3:-}" ] && crop="$2+$((X + $3))+$((Y + $4))"
    import -window root -crop "$crop" +repage "$file"
    local size
    size=$(identify -format '%wx%h' "$file")
    [ "$size" = "$2" ] || fail "$file is $size, not $2"
}

# move_in_steps FROM_X FROM_Y TO_X TO_Y STEPS: the pointer along the line, one step
# every 50 ms, with the button as it is.
move_in_steps() {
    local x0="$1" y0="$2" x1="$3" y1="$4" steps="$5" i
    for ((i = 1; i <= steps; i++)); do
        xdotool mousemove --window "$window" $((x0 + (x1 - x0) * i / steps)) $((y0 + (y1 - y0) * i / steps))
        pause 0.05
    done
}

# drag ROW PLACE [SNAP]: presses on the list row, moves until the drag has started,
# then in steps onto the raster place and releases there; waits for the drag's end.
# With SNAP the snap place is waited for and pictured as SNAP.png before the release.
drag() {
    local fx fy tx ty
    read -r fx fy <<<"$(point "$1")"
    read -r tx ty <<<"$(point "$2")"
    drags=$((drags + 1))
    pause 0.25
    xdotool mousemove --window "$window" "$fx" "$fy"
    pause 0.2
    xdotool mousedown 1
    # Past the drag distance inside the list; the drag starts on one of these moves.
    move_in_steps "$fx" "$fy" $((fx + 30)) $((fy + 6)) 6
    wait_for_line "^drag started $drags\$"
    move_in_steps $((fx + 30)) $((fy + 6)) $((tx - 8)) $((ty - 4)) 20
    move_in_steps $((tx - 8)) $((ty - 4)) "$tx" "$ty" 4
    if [ -n "${3:-}" ]; then
        wait_for_line "^snap visible "
        wait_for_line "^drag picture $drags "
        capture "$3" "$window_size"
    fi
    pause 0.2
    xdotool mouseup 1
    wait_for_line "^drag ended $drags\$"
}

click_close() {
    read -r x y <<<"$(point "button")"
    pause 0.25
    xdotool mousemove --window "$window" "$x" "$y" mousedown 1
    pause 0.1
    xdotool mouseup 1
    wait_for_end Close
}

# The drop's cells, worked out by hand: the kind's default size centred on the free
# place, in cells of 25 by 26.67 pixels (landscape) or 26.67 by 25 (portrait).
for orientation in landscape portrait; do
    if [ "$orientation" = landscape ]; then
        window_size=1030x500 raster_size=800x480 added="AddInstrument\(PeakMeter, Audio 1, true, 12, 6, 8, 6\)"
    else
        window_size=710x820 raster_size=480x800 added="AddInstrument\(PeakMeter, Audio 1, false, 6, 12, 6, 8\)"
    fi
    start "$orientation"
    read -r rx ry <<<"$(point raster)"
    capture "$orientation" "$window_size"

    # An instrument kind onto the free place: added in the cells under it, once.
    drag "row instrument" "place free" "$orientation-snap"
    wait_for_line "^call 0 $added\$"
    wait_for_line "^snap hidden$"
    capture "$orientation-added" "$window_size"
    capture "$orientation-raster" "$raster_size" "$rx" "$ry"

    # A preset onto the raster: loaded into both plug-ins.
    drag "row preset" "place free"
    wait_for_line '^call 0 LoadPreset\(.*/preset/LIVE\.XML\)$'
    wait_for_line '^call 1 LoadPreset\(.*/preset/LIVE\.XML\)$'

    # An instrument kind onto the instrument already there: nothing is added.
    drag "row instrument" "place taken"
    capture "$orientation-refused" "$window_size"
    click_close
    [ "$(grep -c '^call 0 AddInstrument' "$log")" = 1 ] || fail "AddInstrument was called more than once"
    [ "$(grep -c 'LoadPreset' "$log")" = 2 ] || fail "a preset drop loaded more than once into a plug-in"
done
echo "drag and drop: instruments added, presets loaded and a taken place refused in both orientations"
