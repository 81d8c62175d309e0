#!/usr/bin/env bash
# The operator's road through the configurator, as a new user walks it: the build
# tree's ovconf with the real plug-ins, a desktop of its own (temporary HOME and XDG
# folders), a fake meter volume under a test root and a fake eject program, driven with
# the pointer and the keyboard through xdotool only. Every step keeps a picture of the
# screen as ARTIFACTS/NN-step.png; each run of the program writes ARTIFACTS/runN.log, output and
# standard error together, the road's figures to ARTIFACTS/figures.txt.
#
#     operator_road_test.sh BUILD ARTIFACTS
#
# Places on the screen are taken relative to the window's backdrop, the fixed-size
# picture the full-screen window centres; names of presets and configurations are read
# from the files, never assumed. Every wait is for a condition, with a generous limit.
set -euo pipefail

SCREEN=1280x1024x24
# shellcheck source=../common/xdriver.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../common/xdriver.sh"
skip_without_virtual_display "$SCREEN"
run_on_virtual_display "$SCREEN" "$@"
for tool in xdotool import compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
BUILD="$1"
ARTIFACTS="$2"
OVCONF="$BUILD/bin/ovconf"
SHIPPED="$BUILD/Resources/ovconf/Res/DefaultConfigurations"
DRIVEN=ovconf
WAIT_LIMIT_S=180
rm -rf "$ARTIFACTS"
mkdir -p "$ARTIFACTS"
work=$(mktemp -d)
home="$work/home"
window=""
run=0
picture=0
road_start=$SECONDS
peak_kib=0

cleanup() {
    stop_driven
    rm -rf "$work"
}
trap cleanup EXIT

# --- the desktop -------------------------------------------------------------------

# setting KEY: the value of a key of the configurator's settings store.
setting() {
    local file
    file=$(find "$home/.config" -name '*.conf' -print -quit)
    [ -n "$file" ] || fail "no settings store under $home/.config"
    sed -n "s/^$1=//p" "$file" | tail -n 1
}

# The folders the configurator keeps, as its settings store names them.
configuration_root() { setting configRootPath; }
working_folder() { setting tempPath; }

# xml_value FILE ELEMENT: the text of the first element of that name.
xml_value() {
    sed -n "s:.*<$2>\(.*\)</$2>.*:\1:p" "$1" | head -n 1
}

# --- the program -------------------------------------------------------------------

# start_ovconf: starts the configurator on this desktop and waits for its window.
start_ovconf() {
    run=$((run + 1))
    log="$ARTIFACTS/run$run.log"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" OVCONF_VOLUME_ROOTS="$work/volumes" OVCONF_EJECT_COMMAND="$work/eject" \
        "$OVCONF" >"$log" 2>&1 &
    driven_pid=$!
}

# wait_for_window: until the main window shows, then until its first preset is loaded.
wait_for_window() {
    window=$(timeout "$WAIT_LIMIT_S" xdotool search --sync --onlyvisible --name '^Pravik PK2 - [0-9.]+ - ' |
        head -n 1) || fail "no main window"
    wait_for_line '^LoadPreset done'
}

# note_peak_memory: keeps the largest resident size the program has reached so far.
note_peak_memory() {
    local kib
    kib=$(sed -n 's/^VmHWM:[[:space:]]*\([0-9]*\) kB/\1/p' "/proc/$driven_pid/status" 2>/dev/null) || return 0
    [ -n "$kib" ] && [ "$kib" -gt "$peak_kib" ] && peak_kib=$kib
    return 0
}

# quit_ovconf: closes the window with its close button and waits for the program to end.
quit_ovconf() {
    note_peak_memory
    click_backdrop "$close_x" "$close_y" root
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    while kill -0 "$driven_pid" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || fail "the configurator did not end after its window closed"
        sleep 0.2
    done
    wait "$driven_pid" || fail "the configurator ended with status $?"
    driven_pid=""
}

# window_title: the main window's title.
window_title() { xdotool getwindowname "$window"; }

# --- the screen --------------------------------------------------------------------

# The backdrop is this large and centred on the screen; the close button sits in the
# screen's top right corner.
BACKDROP_W=826
BACKDROP_H=764
read -r screen_w screen_h <<<"$(echo "$SCREEN" | awk -Fx '{ print $1, $2 }')"
origin_x=$(((screen_w - BACKDROP_W) / 2))
origin_y=$(((screen_h - BACKDROP_H) / 2))
close_x=$((screen_w - 18))
close_y=17

# click_backdrop X Y [root]: presses and releases a point of the backdrop (of the
# screen with "root"), at least 250 ms after the last.
click_backdrop() {
    local x=$1 y=$2
    if [ "${3:-}" != root ]; then
        x=$((origin_x + x))
        y=$((origin_y + y))
    fi
    sleep 0.25
    xdotool mousemove "$x" "$y"
    sleep 0.2
    xdotool mousedown 1
    sleep 0.1
    xdotool mouseup 1
}

# type_keys KEYSYM...: presses keys of the keyboard, one after the other.
type_keys() {
    sleep 0.25
    xdotool key --clearmodifiers --delay 80 "$@"
}

# type_text TEXT: types a text.
type_text() {
    sleep 0.25
    xdotool type --clearmodifiers --delay 80 "$1"
}

# settle NAME: waits until two pictures of the screen taken apart are the same and keeps
# the last as ARTIFACTS/NN-NAME.png (NN counts the pictures of the road).
settle() {
    picture=$((picture + 1))
    local file
    file="$ARTIFACTS/$(printf '%02d' "$picture")-$1.png"
    local previous="$work/previous.png" deadline=$((SECONDS + WAIT_LIMIT_S))
    import -window root "$previous"
    while :; do
        sleep 0.7
        import -window root "$file"
        compare -metric AE "$previous" "$file" null: 2>/dev/null && break
        [ $SECONDS -lt $deadline ] || fail "the screen did not settle for $1 within $WAIT_LIMIT_S s"
        cp "$file" "$previous"
    done
    note_peak_memory
    last_picture="$file"
}

# pixel X Y: the colour of a point of the backdrop in the last picture, as "R,G,B".
pixel() {
    convert "$last_picture" -format '%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.r)],%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.g)],%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.b)]' info:
}

# lit_pixels X Y W H: how many points of that part of the backdrop in the last picture
# are not black.
lit_pixels() {
    convert "$last_picture" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage -threshold 4% \
        -format '%[fx:int(mean*w*h)]' info:
}

# --- 1. first start ----------------------------------------------------------------
# The shipped default configuration is copied into the configuration root and into the
# working folder, and its start-up preset is the one loaded and drawn.
mkdir -p "$home" "$work/volumes"
start_ovconf
wait_for_window
settle first-start
shipped=$(find "$SHIPPED" -mindepth 1 -maxdepth 1 -type d -print -quit)
[ -n "$shipped" ] || fail "no shipped default configuration under $SHIPPED"
shipped_name=$(basename "$shipped")
root=$(configuration_root)
working=$(working_folder)
diff -r "$shipped" "$root/$shipped_name" >/dev/null || fail "the configuration root's $shipped_name differs from the shipped one"
[ "$(setting lastConfigPath)" = "$shipped_name" ] || fail "$(setting lastConfigPath) is current, not $shipped_name"
# The plug-ins write the global settings and the loaded preset back as they start.
diff -r -q "$shipped" "$working" >"$work/first-start.diff" || true
cp "$work/first-start.diff" "$ARTIFACTS/first-start.diff"
grep -v -E '^Files .* differ$' "$work/first-start.diff" && fail "the working folder does not hold the shipped files"
startup=$(xml_value "$shipped/global.xml" StartupPreset)
[ -n "$startup" ] || fail "the shipped global.xml names no start-up preset"
case "$(window_title)" in
*" - $startup") ;;
*) fail "the window shows '$(window_title)', not the start-up preset $startup" ;;
esac
echo "1. first start: $shipped_name copied, start-up preset $startup loaded"

# --- the end of the road -----------------------------------------------------------
quit_ovconf
settle quit
{
    echo "road wall time: $((SECONDS - road_start)) s"
    echo "ovconf peak resident memory (VmHWM, largest of its runs): $peak_kib KiB"
} | tee "$ARTIFACTS/figures.txt"
echo "operator road: the steps above passed"
