#!/usr/bin/env bash
# The operator's road through the configurator, as a new user walks it: the build
# tree's ovconf with the real plug-ins, a desktop of its own (temporary HOME and XDG
# folders), a fake meter volume under a test root and a fake eject program, driven with
# the pointer and the keyboard through xdotool only. Every step keeps a picture of the
# screen as ARTIFACTS/NN-step.png; each run of the program writes ARTIFACTS/runN.log, output and
# standard error together, the road's figures to ARTIFACTS/figures.txt, the groups and
# instruments of every preset of the saved configuration to ARTIFACTS/presets.txt, the
# edits it made to ARTIFACTS/edits.txt; the control run's configuration, made from the
# same edits without the window, stays as ARTIFACTS/control/ and its differences from the
# saved one (kept as ARTIFACTS/saved/) as ARTIFACTS/control.diff.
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
# shellcheck source=road_meter.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_meter.sh"
# shellcheck source=road_work.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_work.sh"
# shellcheck source=road_settings.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_settings.sh"
# shellcheck source=road_sdi.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_sdi.sh"
# shellcheck source=road_timecode.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_timecode.sh"
skip_without_virtual_display "$SCREEN"
run_on_virtual_display "$SCREEN" "$@"
for tool in xdotool import compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
BUILD="$1"
ARTIFACTS="$2"
OVCONF="$BUILD/bin/ovconf"
CONTROL="${ROAD_CONTROL:-$BUILD/tests/roadcontrol}"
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

# --- the edits ---------------------------------------------------------------------
# Every edit the road makes to the configuration is noted, one a line with its fields
# apart by tabs, for the control run to make again (see roadcontrol.cpp). What the program
# refuses and undoes on the screen (a frame pulled below its smallest size, an instrument
# let go over another) leaves the files as they were and is no edit.
edits="$ARTIFACTS/edits.txt"
: >"$edits"

# note_edit FIELD...: notes an edit made.
note_edit() { (IFS=$'\t' && echo "$*") >>"$edits"; }

# --- the program -------------------------------------------------------------------

# launch_ovconf LOG: starts the configurator on this desktop in the background, its
# output and standard error in LOG; $! is its process.
launch_ovconf() {
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" OVCONF_VOLUME_ROOTS="$work/volumes" OVCONF_EJECT_COMMAND="$work/eject" \
        "$OVCONF" >"$1" 2>&1 &
}

# start_ovconf: starts the configurator as the next run of the road.
start_ovconf() {
    run=$((run + 1))
    log="$ARTIFACTS/run$run.log"
    launch_ovconf "$log"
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

# quit_ovconf: closes the window with its close button, answers No when asked to save
# an unsaved configuration, and waits for the program to end.
quit_ovconf() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    note_peak_memory
    click_backdrop "$close_x" "$close_y" root
    while kill -0 "$driven_pid" 2>/dev/null; do
        if shown_window 'Configuration not saved\.\.\.'; then
            settle quit-question
            type_keys alt+n
            break
        fi
        [ $SECONDS -lt $deadline ] || fail "the $DRIVEN neither ended nor asked after its window closed"
        sleep 0.2
    done
    wait_for_end "its window closed"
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
upright_origin_x=$origin_x
# The horizontal layout is wider: the window draws it this much further left.
LYING_SHIFT_X=67

# orient vertical|horizontal: takes places on the screen from then on in the layout of
# that orientation.
orient() {
    origin_x=$upright_origin_x
    [ "$1" = vertical ] || origin_x=$((upright_origin_x - LYING_SHIFT_X))
}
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

# Parts of the backdrop that move by themselves, as "X Y W H": the instrument view of
# either orientation, whose instruments show the simulated meter's live levels, and the
# preset carousel beneath the preset list, whose pictures are drawn from the same levels.
INSTRUMENT_VIEW=(522 186 211 364)
HORIZONTAL_INSTRUMENT_VIEW=(524 399 350 195)
PRESET_CAROUSEL=(20 440 390 225)
MOVING_PARTS=("${INSTRUMENT_VIEW[*]}" "${HORIZONTAL_INSTRUMENT_VIEW[*]}" "${PRESET_CAROUSEL[*]}")

# still_part PICTURE OUT: the picture with the parts that move by themselves blacked out.
still_part() {
    local part x y w h draws=()
    for part in "${MOVING_PARTS[@]}"; do
        read -r x y w h <<<"$part"
        draws+=(-draw "rectangle $((origin_x + x)),$((origin_y + y)) $((origin_x + x + w - 1)),$((origin_y + y + h - 1))")
    done
    convert "$1" -fill black "${draws[@]}" "$2"
}

# wait_still PICTURE: waits until two pictures of the screen taken apart are the same
# outside the parts that move by themselves and keeps the last whole one as PICTURE.
wait_still() {
    local file="$1" previous="$work/previous.png" current="$work/current.png" deadline=$((SECONDS + WAIT_LIMIT_S))
    import -window root "$file"
    still_part "$file" "$previous"
    while :; do
        sleep 0.7
        import -window root "$file"
        still_part "$file" "$current"
        compare -metric AE "$previous" "$current" null: 2>/dev/null && break
        [ $SECONDS -lt $deadline ] || fail "the screen did not settle for $(basename "$file") within $WAIT_LIMIT_S s"
        mv "$current" "$previous"
    done
    note_peak_memory
    last_picture="$file"
}

# settle NAME: waits for a still screen and keeps it as ARTIFACTS/NN-NAME.png (NN
# counts the pictures of the road).
settle() {
    picture=$((picture + 1))
    wait_still "$ARTIFACTS/$(printf '%02d' "$picture")-$1.png"
}

# look: waits for a still screen to find places in, keeping no picture of it.
look() { wait_still "$work/look.png"; }

# highlight_y X TOP HEIGHT: the middle of the highlighted list row that a column of the
# backdrop crosses between TOP and TOP + HEIGHT in the last picture.
highlight_y() {
    local first count
    read -r first count <<<"$(convert "$last_picture" -crop "1x$3+$((origin_x + $1))+$((origin_y + $2))" \
        +repage txt:- | awk -F'[ ,:]+' 'NR > 1 && /#4D4D4D/ { if (first == "") first = $2; n++ } END { print first, n }')"
    [ -n "$first" ] || fail "no highlighted row in the list at $1 between $2 and $(($2 + $3))"
    echo $(($2 + first + count / 2))
}

# pixel X Y: the colour of a point of the backdrop in the last picture, as "R,G,B".
pixel() {
    convert "$last_picture" -format '%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.r)],%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.g)],%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.b)]' info:
}

# bar_pixels X Y W H: how many points of that part of the backdrop in the last picture
# are lit in a bar's colours, green to yellow (frames are red, scales and texts grey or
# white).
bar_pixels() {
    convert "$last_picture" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'g > 0.45 && b < 0.35 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

# --- 1. first start ----------------------------------------------------------------
# The shipped default configuration is copied into the configuration root and into the
# working folder, and its start-up preset is the one loaded and drawn.
mkdir -p "$home" "$work/volumes"
start_ovconf
wait_for_window
settle first-start
root=$(configuration_root)
working=$(working_folder)
for shipped in "$SHIPPED"/*/; do
    shipped_name=$(basename "$shipped")
    diff -r "$shipped" "$root/$shipped_name" >/dev/null ||
        fail "the configuration root's $shipped_name differs from the shipped one"
done
shipped_name=$(setting lastConfigPath)
shipped="$SHIPPED/$shipped_name"
[ -n "$shipped_name" ] && [ -d "$shipped" ] || fail "the current configuration '$shipped_name' is not a shipped one"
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
# The instrument view (its place on the vertical backdrop) draws the start-up preset's
# instruments with the simulated meter's levels: their bars are lit.
startup_file=$(find "$working" -path '*/preset/*' -name "$startup.XML" -print -quit)
[ -n "$startup_file" ] || fail "no preset file of the start-up preset $startup"
grep -Eq '<RasterWidth>[1-9]' "$startup_file" && grep -Eq '<RasterHeight>[1-9]' "$startup_file" ||
    fail "the start-up preset $startup gives no instrument a size on the raster"
lit=$(bar_pixels "${INSTRUMENT_VIEW[@]}")
[ "$lit" -gt 500 ] || fail "the instrument view shows no lit bars ($lit points) though $startup places instruments"
echo "1. first start: $shipped_name copied, start-up preset $startup loaded, $lit points of its bars lit"

# --- 2. the preset page ------------------------------------------------------------
# The list holds the vertical presets, then the horizontal ones, each group in the order
# of its file names; the page's controls sit at fixed places of the backdrop.
PRESET_NEW=(49 110)
PRESET_DUPLICATE=(129 110)
ROW_TEXT_X=113
ROW_CLOSE_X=384
# Where the list's selected row shows its highlight, and the list's extent.
PRESET_PROBE_X=273
PRESET_LIST_TOP=120
PRESET_LIST_HEIGHT=300

# preset_folder ORIENTATION: the working folder's presets of "ov5v" or "ov5h".
preset_folder() { echo "$working/$1/preset"; }

# preset_names ORIENTATION: the names of that orientation's presets, in file-name order.
preset_names() {
    (cd "$(preset_folder "$1")" && LC_ALL=C ls -1 -- *.XML 2>/dev/null | sed 's/\.XML$//')
}

# A preset is named on the road by its name when it is a vertical one, else by
# "ov5h/NAME"; the window's title names either by its name alone.
preset_title() { echo "${1#ov5h/}"; }

# preset_path PRESET: the preset's file inside the configuration folder.
preset_path() {
    local orientation=ov5v
    [ "$1" = "$(preset_title "$1")" ] || orientation=ov5h
    echo "$orientation/preset/$(preset_title "$1").XML"
}

# preset_row PRESET: the list row (from 1) of a preset; the horizontal ones follow the
# vertical ones.
preset_row() {
    local row offset=0 orientation=ov5v
    if [ "$1" != "$(preset_title "$1")" ]; then
        orientation=ov5h
        offset=$(preset_names ov5v | wc -l)
    fi
    row=$(preset_names $orientation | grep -n -x -F -- "$(preset_title "$1")" | cut -d: -f1)
    [ -n "$row" ] || fail "no preset $1 in the working folder"
    echo $((offset + row))
}

# selected_preset_y: the middle of the preset list's highlighted row, on the backdrop.
selected_preset_y() {
    look
    highlight_y "$PRESET_PROBE_X" "$PRESET_LIST_TOP" "$PRESET_LIST_HEIGHT"
}

# double_click_backdrop X Y: a double click on a point of the backdrop.
double_click_backdrop() {
    sleep 0.25
    xdotool mousemove $((origin_x + $1)) $((origin_y + $2)) click --repeat 2 --delay 120 1
}

# open_selected_preset: a double click on the list's selected row, and the wait until the
# load it starts has ended: a load still running when the keys move the selection puts
# the selection back on its own preset.
open_selected_preset() {
    local loaded
    loaded=$(log_count '^LoadPreset done')
    double_click_backdrop "$ROW_TEXT_X" "$(selected_preset_y)"
    wait_for_log_count '^LoadPreset done' $((loaded + 1))
}

# select_preset FROM TO: moves the list's selection with the keyboard from the selected
# preset FROM to TO (the list scrolls on its own, so rows are found by their
# highlight); a double click on the selected row first gives the list the keyboard.
select_preset() {
    local steps key=Down
    open_selected_preset
    wait_for_title "$(preset_title "$1")"
    note_edit load "$(preset_path "$1")"
    steps=$(($(preset_row "$2") - $(preset_row "$1")))
    if [ "$steps" -lt 0 ]; then
        key=Up
        steps=$((-steps))
    fi
    while [ "$steps" -gt 0 ]; do
        type_keys "$key"
        steps=$((steps - 1))
    done
}

# load_preset FROM TO: loads the preset TO with a double click on its row.
load_preset() {
    select_preset "$1" "$2"
    open_selected_preset
    wait_for_title "$(preset_title "$2")"
    note_edit load "$(preset_path "$2")"
}

# window_named TITLE: the first shown window of the program whose title matches the
# extended regex; a window without a title of its own is named by the program's name,
# which only its title for the desktop holds.
window_named() {
    local id
    for id in $(xdotool search --onlyvisible --classname '^ovconf$' 2>/dev/null); do
        xdotool getwindowname "$id" 2>/dev/null | grep -Eqx -- "$1" && echo "$id" && return 0
    done
    return 1
}

# shown_window TITLE: whether a window of the program with that title shows.
shown_window() { window_named "$1" >/dev/null; }

# wait_until WHAT COMMAND...: until the command succeeds; WHAT says what did not happen.
wait_until() {
    local what=$1 deadline=$((SECONDS + WAIT_LIMIT_S))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "$what within $WAIT_LIMIT_S s"
        sleep 0.2
    done
}

# hidden_window TITLE: whether no window of the program with that title shows.
hidden_window() { ! shown_window "$1"; }

# wait_for_dialog TITLE: until a window of that title shows.
wait_for_dialog() { wait_until "no dialog '$1'" shown_window "$1"; }

# wait_for_dialog_gone TITLE: until no window of that title shows.
wait_for_dialog_gone() { wait_until "the dialog '$1' stayed open" hidden_window "$1"; }

# wait_for_title PRESET: until the main window names that preset as loaded.
wait_for_title() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    until [ "$(window_title)" = "${title_prefix}$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window shows '$(window_title)', not the preset $1"
        sleep 0.2
    done
}

# wait_for_file PATH [gone]: until the file is there (or, with "gone", until it is not).
wait_for_file() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    while :; do
        if [ "${2:-}" = gone ]; then [ ! -e "$1" ] && return; else [ -e "$1" ] && return; fi
        [ $SECONDS -lt $deadline ] || fail "$1 is ${2:-not there} after $WAIT_LIMIT_S s"
        sleep 0.2
    done
}

# name_preset_dialog TITLE NAME: gives the open preset dialog a name and accepts it.
name_preset_dialog() {
    wait_for_dialog "$1"
    type_keys ctrl+a
    type_text "$2"
    type_keys Return
}

title=$(window_title)
title_prefix="${title%"$startup"}"
new_name=ROAD
# The duplicate sorts before the presets around it, so that deleting it selects a
# vertical preset again and the screen keeps its orientation.
twin_name=COPY
renamed=STAGE
for name in $new_name $twin_name $renamed; do
    [ -e "$(preset_folder ov5v)/$name.XML" ] && fail "the shipped configuration has a preset $name already"
done

# Every other shipped vertical preset is loaded once by a double click, the start-up
# preset last.
mapfile -t others < <(preset_names ov5v | grep -v -x -F -- "$startup")
loaded=$startup
for name in "${others[@]}" "$startup"; do
    load_preset "$loaded" "$name"
    loaded=$name
done
settle preset-loaded

# A new preset from the template: named, then its audio group confirmed.
click_backdrop "${PRESET_NEW[@]}"
name_preset_dialog "New Preset" "$new_name"
wait_for_file "$(preset_folder ov5v)/$new_name.XML"
wait_for_dialog "Choose Audio Group\."
settle new-preset-group
type_keys Return
wait_for_title "$new_name"
note_edit new "$new_name" vertical
click_backdrop 222 59
settle new-preset

# Its duplicate, under a name of its own, becomes the loaded preset.
click_backdrop "${PRESET_DUPLICATE[@]}"
name_preset_dialog "New Preset" "$twin_name"
wait_for_file "$(preset_folder ov5v)/$twin_name.XML"
wait_for_title "$twin_name"
note_edit duplicate "$twin_name"
settle duplicated
cmp -s <(sed '/<PresetName>/d' "$(preset_folder ov5v)/$new_name.XML") \
    <(sed '/<PresetName>/d' "$(preset_folder ov5v)/$twin_name.XML") ||
    echo "note: the duplicate's file differs from its original beyond the name" >&2

# The new preset renamed in the list: a click on the selected row opens its editor.
# Its logo goes along with it.
[ -f "$(preset_folder ov5v)/$new_name.logo.png" ] || fail "the new preset $new_name has no logo file"
load_preset "$twin_name" "$new_name"
sleep 1
click_backdrop "$ROW_TEXT_X" "$(selected_preset_y)"
sleep 1
type_keys ctrl+a
type_text "$renamed"
type_keys Return
wait_for_file "$(preset_folder ov5v)/$renamed.XML"
wait_for_file "$(preset_folder ov5v)/$new_name.XML" gone
wait_for_title "$renamed"
note_edit rename "$(preset_path "$new_name")" "$renamed"
settle renamed
[ -f "$(preset_folder ov5v)/$renamed.logo.png" ] || fail "the renamed preset $renamed has no logo file"
[ ! -e "$(preset_folder ov5v)/$new_name.logo.png" ] || fail "$new_name's logo stayed behind after the rename"

# The duplicate deleted with its row's close button, after the question.
row=$(preset_row "$twin_name")
select_preset "$renamed" "$twin_name"
click_backdrop "$ROW_CLOSE_X" "$(selected_preset_y)"
wait_for_dialog "Delete Preset\?"
settle delete-question
type_keys Return
wait_for_file "$(preset_folder ov5v)/$twin_name.XML" gone
# The row of the deleted preset now holds its successor, which is loaded.
successor=$(preset_names ov5v | sed -n "${row}p")
[ -n "$successor" ] || fail "no vertical preset follows the deleted $twin_name"
wait_for_title "$successor"
note_edit delete "$(preset_path "$twin_name")"
note_edit load "$(preset_path "$successor")"
settle deleted
echo "2. preset page: loaded, created $new_name, duplicated as $twin_name, renamed to $renamed, deleted $twin_name"

# --- 3. the instrument page ---------------------------------------------------------
# The new preset's group has no instrument yet: a programme meter dragged from the
# instrument list onto the middle of the empty raster joins the preset file.
INSTRUMENTS_TAB=(222 692)
FIRST_INSTRUMENT_ROW=(113 218)
# Where the list's selected row shows its highlight, and the list's extent.
LIST_PROBE_X=273
LIST_TOP=180
LIST_HEIGHT=300
VIEW_MIDDLE=(627 368)

# hold_drag X0 Y0 X1 Y1: presses at one point of the backdrop and moves in steps to the
# other, keeping the button down.
hold_drag() {
    local x0=$((origin_x + $1)) y0=$((origin_y + $2)) x1=$((origin_x + $3)) y1=$((origin_y + $4)) i
    sleep 0.25
    xdotool mousemove "$x0" "$y0"
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
        xdotool mousemove $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12))
        sleep 0.1
    done
    sleep 0.6
}

# drag_backdrop X0 Y0 X1 Y1: presses at one point of the backdrop, moves in steps and
# releases at the other.
drag_backdrop() {
    hold_drag "$@"
    xdotool mouseup 1
}

# placed PRESET CLASS FIRST SECOND: the texts of the first two elements of these names
# inside the preset's instrument of that class; empty while the preset has none.
placed() {
    awk -v class="<$2>" -v first="<$3>" -v second="<$4>" '
        function text(line) { sub(/^[^>]*>/, "", line); sub(/<.*/, "", line); return line }
        index($0, class) { inside = 1 }
        inside && index($0, first) { value = text($0) }
        inside && index($0, second) { print value, text($0); exit }' "$1"
}

# placed_size PRESET CLASS: "WIDTH HEIGHT" in raster cells.
placed_size() { placed "$1" "$2" RasterWidth RasterHeight; }
# placed_place PRESET CLASS: "X0 Y0", the raster cell of the top left corner.
placed_place() { placed "$1" "$2" RasterX0 RasterY0; }

# dropped CLASS: "GROUP<tab>HORIZONTAL", the group and the form (1 horizontal, 0 vertical)
# of the last instrument of that class dropped onto the raster, as the program logs it.
dropped() {
    sed -n "s/^.*Instrument: \"$1\" Group: \"\(.*\)\"isHorizontal: \(true\|false\)\$/\1\t\2/p" "$log" | tail -n 1 |
        sed 's/\ttrue$/\t1/; s/\tfalse$/\t0/'
}

# note_drop CLASS X0 Y0 WIDTH HEIGHT: notes the drop of an instrument of that class at
# those cells.
note_drop() {
    local group horizontal
    IFS=$'\t' read -r group horizontal <<<"$(dropped "$1")"
    [ -n "$horizontal" ] || fail "the $DRIVEN logged no drop of a $1"
    note_edit add "$1" "$group" "$horizontal" "$2" "$3" "$4" "$5"
}

load_preset "$successor" "$renamed"
stage_file="$(preset_folder ov5v)/$renamed.XML"
[ -z "$(placed_size "$stage_file" ProgramMeterInstrument)" ] || fail "$renamed holds a programme meter already"
click_backdrop "${INSTRUMENTS_TAB[@]}"
settle instrument-page
click_backdrop "${FIRST_INSTRUMENT_ROW[@]}"
type_text PPM
settle meter-selected
drag_backdrop "$ROW_TEXT_X" "$(highlight_y "$LIST_PROBE_X" "$LIST_TOP" "$LIST_HEIGHT")" "${VIEW_MIDDLE[@]}"
deadline=$((SECONDS + WAIT_LIMIT_S))
until read -r width height <<<"$(placed_size "$stage_file" ProgramMeterInstrument)" && [ "${width:-0}" -gt 0 ] &&
    [ "${height:-0}" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "no programme meter with a size reached $renamed after the drop"
    sleep 0.2
done
read -r dropped_x dropped_y <<<"$(placed_place "$stage_file" ProgramMeterInstrument)"
note_drop ProgramMeterInstrument "$dropped_x" "$dropped_y" "$width" "$height"
meter_group=$(dropped ProgramMeterInstrument | cut -f1)
settle meter-placed

# red_frame [X Y W H]: "X Y W H", the box of the red points in the instrument view of the
# last picture (or in that part of the backdrop), on the backdrop: the selected
# instrument's frame.
red_frame() {
    local box
    local x=${1:-${INSTRUMENT_VIEW[0]}} y=${2:-${INSTRUMENT_VIEW[1]}} w=${3:-${INSTRUMENT_VIEW[2]}} h=${4:-${INSTRUMENT_VIEW[3]}}
    box=$(convert "$last_picture" -crop "${w}x$h+$((origin_x + x))+$((origin_y + y))" +repage \
        -fx 'r > 0.55 && g < 0.3 && b < 0.3 ? 1 : 0' -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 4 ] &&
        [ "${BASH_REMATCH[1]}" -lt "$w" ] || fail "no red frame in the instrument view ($box)"
    echo $((x + BASH_REMATCH[3])) $((y + BASH_REMATCH[4])) "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
}

# reddened X Y W H: the share in percent of the points of that part of the backdrop in the
# last picture that are tinted red, as a frame is filled over an invalid place.
reddened() {
    convert "$last_picture" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'r > 0.3 && r > 2 * g && r > 2 * b ? 1 : 0' -format '%[fx:int(100*mean)]' info:
}

# The meter moved down by its frame: its top left cell follows.
read -r frame_x frame_y frame_w frame_h <<<"$(red_frame)"
before=$(placed_place "$stage_file" ProgramMeterInstrument)
drag_backdrop $((frame_x + frame_w / 2)) $((frame_y + frame_h / 2)) $((frame_x + frame_w / 2)) $((frame_y + frame_h / 2 + 90))
deadline=$((SECONDS + WAIT_LIMIT_S))
until [ "$(placed_place "$stage_file" ProgramMeterInstrument)" != "$before" ]; do
    [ $SECONDS -lt $deadline ] || fail "the programme meter stayed at cell $before after it was moved"
    sleep 0.2
done
settle meter-moved
read -r moved_x moved_y <<<"$(placed_place "$stage_file" ProgramMeterInstrument)"
note_edit move ProgramMeterInstrument "$meter_group" "$moved_x" "$moved_y" "$width" "$height"
read -r before_x before_y <<<"$before"
[ "$moved_x" = "$before_x" ] && [ "$moved_y" -gt "$before_y" ] ||
    fail "the programme meter moved from cell $before to $moved_x $moved_y, not straight down"
read -r meter_x meter_y meter_w meter_h <<<"$(red_frame)"

# band_red X Y W H: the share in percent of that band of the backdrop in the last picture
# that is red, as a frame's outline is.
band_red() {
    convert "$last_picture" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'r > 0.55 && g < 0.3 && b < 0.3 ? 1 : 0' -format '%[fx:int(100*mean)]' info:
}

# close_button X Y W: how many light points the close button shows in the top right
# corner of the frame at X Y, W wide, in the last picture.
close_button() {
    convert "$last_picture" -crop "14x14+$((origin_x + $1 + $3 - 18))+$((origin_y + $2 + 1))" +repage \
        -fx 'r > 0.6 && g > 0.6 && b > 0.6 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

# Its bottom edge pulled up to one cell's height, below the smallest size it allows: while
# held, its frame shrinks to a thin strip at its top, filled red, and its old bottom
# outline is gone; let go, it springs back with its outline and close button, and the
# preset file keeps its place and size. Only bands are measured: the meter's bars have
# red tips of their own.
top_band=(3 3)
bottom_band=$((meter_h - 2))
shown_x=$(close_button "$meter_x" "$meter_y" "$meter_w")
hold_drag $((meter_x + meter_w / 2)) $((meter_y + meter_h - 2)) $((meter_x + meter_w / 2)) $((meter_y + 12))
settle too-small
red_share=$(reddened $((meter_x + 4)) $((meter_y + top_band[0])) $((meter_w - 8)) "${top_band[1]}")
held_bottom=$(band_red $((meter_x + 4)) $((meter_y + bottom_band)) $((meter_w - 8)) 1)
xdotool mouseup 1
[ "$red_share" -gt 80 ] || fail "the programme meter's frame held below its smallest size is not red all over ($red_share % red)"
[ "$held_bottom" -lt 20 ] || fail "the programme meter's frame kept its bottom outline ($held_bottom % red) while its edge was pulled up"
settle sprung-back
left_red=$(reddened $((meter_x + 4)) $((meter_y + top_band[0])) $((meter_w - 8)) "${top_band[1]}")
back_bottom=$(band_red $((meter_x + 4)) $((meter_y + bottom_band)) $((meter_w - 8)) 1)
back_x=$(close_button "$meter_x" "$meter_y" "$meter_w")
[ "$left_red" -lt 20 ] || fail "the programme meter's frame stayed red ($left_red %) after it was let go"
[ "$back_bottom" -gt 80 ] || fail "the programme meter's frame has no bottom outline ($back_bottom % red) after it sprang back"
[ "$shown_x" -gt 10 ] && [ "$back_x" -gt 10 ] ||
    fail "the programme meter's close button is missing ($shown_x light points before, $back_x after)"
[ "$(placed_place "$stage_file" ProgramMeterInstrument)" = "$moved_x $moved_y" ] &&
    [ "$(placed_size "$stage_file" ProgramMeterInstrument)" = "$width $height" ] ||
    fail "the programme meter's place or size changed though its new size was invalid"
echo "3. instrument page: a programme meter dropped onto $renamed's raster ($width x $height cells), moved down to row $moved_y;" \
    "pulled below its smallest size its frame turned red ($red_share %) and sprang back"

# The free rows of the raster above the moved programme meter.
VIEW_TOP_MIDDLE=(627 280)

# groups PRESET: a line for each group of the preset: its element, name, channel mode
# and loudness standard, then for each of its instruments its class and its cells
# "X0 Y0 W H".
groups() {
    awk '
        function text(line) { sub(/^[^>]*>/, "", line); sub(/<.*/, "", line); return line }
        function flush() { if (group != "") print group "|" name "|" mode "|" standard "|" instruments }
        /^\t<InstrumentGroups>/ { inside = 1; next }
        !inside { next }
        /^\t\t<[A-Za-z]+>$/ { flush(); group = substr($0, 4, length($0) - 4); name = mode = standard = instruments = "" }
        /^\t\t\t<ObjectName>/ { name = text($0) }
        /^\t\t\t<ChannelMode>/ { mode = text($0) }
        /^\t\t\t\t<Name>/ { standard = text($0) }
        /^\t\t\t\t<[A-Za-z]+Instrument>$/ { instruments = instruments " " substr($0, 6, length($0) - 6) }
        /^\t\t\t\t\t<Raster(X0|Y0|Width|Height)>/ { instruments = instruments " " text($0) }
        /^\t<\/InstrumentGroups>/ { flush(); exit }' "$1"
}

# group_line PRESET NAME: the line of groups for the group of that name.
group_line() { groups "$1" | awk -F'|' -v name="$2" '$2 == name'; }

# groups_differ PRESET BEFORE: whether the preset's groups differ from BEFORE.
groups_differ() { [ "$(groups "$1")" != "$2" ]; }

# wait_for_group_change PRESET BEFORE: until the preset's groups differ from BEFORE.
wait_for_group_change() { wait_until "the groups of $(basename "$1") did not change" groups_differ "$@"; }

# groups_are PRESET EXPECTED: whether the preset's groups are the expected ones.
groups_are() { [ "$(groups "$1")" = "$2" ]; }

# drawn X Y W H: how many points of that part of the backdrop in the last picture are not
# black.
drawn() {
    convert "$last_picture" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'max(r, max(g, b)) > 0.15 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

# placed_with_size PRESET CLASS: whether the preset holds an instrument of that class with
# a size.
placed_with_size() {
    local w h
    read -r w h <<<"$(placed_size "$1" "$2")"
    [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ]
}

# An SPL sum, which the group offers beside its programme meter, dropped onto the free
# rows above the meter joins the group and is drawn there. Held over the meter by its
# frame, the frame turns red; let go, it springs back to its own place and the preset
# file stays as it was. The close button on its frame removes it: the preset loses it,
# the view no longer draws it, and the meter stays.
free_rows=("$((INSTRUMENT_VIEW[0] + 4))" "$((INSTRUMENT_VIEW[1] + 4))" "$((INSTRUMENT_VIEW[2] - 8))"
    "$((meter_y - INSTRUMENT_VIEW[1] - 8))")
empty_points=$(drawn "${free_rows[@]}")
alone=$(groups "$stage_file")
[ -z "$(placed_size "$stage_file" SplSumInstrument)" ] || fail "$renamed holds an SPL sum already"
click_backdrop "${FIRST_INSTRUMENT_ROW[@]}"
type_text "SPL Sum"
settle spl-sum-selected
drag_backdrop "$ROW_TEXT_X" "$(highlight_y "$LIST_PROBE_X" "$LIST_TOP" "$LIST_HEIGHT")" "${VIEW_TOP_MIDDLE[@]}"
wait_until "no SPL sum with a size reached $renamed after the drop" placed_with_size "$stage_file" SplSumInstrument
settle spl-sum-dropped
paired=$(groups "$stage_file")
echo "$paired" | grep -Eq '^[^|]+\|[^|]+\|[^|]*\|SPL\| ProgramMeterInstrument( [0-9]+){4} SplSumInstrument( [0-9]+){4}$' ||
    fail "the SPL sum did not join the programme meter's group: $paired"
placed_points=$(drawn "${free_rows[@]}")
[ "$placed_points" -gt $((empty_points + 500)) ] ||
    fail "the SPL sum is not drawn ($placed_points points against $empty_points on the empty rows)"
# Selected by a click on its middle, found from its cells against the meter's frame.
read -r sum_x sum_y <<<"$(placed_place "$stage_file" SplSumInstrument)"
read -r sum_w sum_h <<<"$(placed_size "$stage_file" SplSumInstrument)"
note_drop SplSumInstrument "$sum_x" "$sum_y" "$sum_w" "$sum_h"
[ $((sum_y + sum_h)) -le "$moved_y" ] || fail "the SPL sum was placed at cells $sum_x $sum_y $sum_w $sum_h, not above the meter"
sum_middle_x=$((meter_x + meter_w / 2 + (2 * sum_x + sum_w - 2 * moved_x - width) * meter_w / (2 * width)))
sum_middle_y=$((meter_y + meter_h / 2 + (2 * sum_y + sum_h - 2 * moved_y - height) * meter_h / (2 * height)))
click_backdrop "$sum_middle_x" "$sum_middle_y"
settle spl-sum-framed
read -r second_x second_y second_w second_h <<<"$(red_frame "${free_rows[@]}")"
[ -n "${second_h:-}" ] || fail "the SPL sum shows no frame after a click on it"
[ "$(close_button "$second_x" "$second_y" "$second_w")" -gt 10 ] || fail "the selected SPL sum shows no close button"
cp "$stage_file" "$work/paired.XML"
hold_drag "$sum_middle_x" "$sum_middle_y" $((meter_x + meter_w / 2)) $((meter_y + meter_h / 2))
settle overlapping
overlap_red=$(reddened $((meter_x + 4)) $((meter_y + 4)) $((meter_w - 8)) $((meter_h - 8)))
held_free=$(band_red $((second_x + 4)) $((second_y + 1)) $((second_w - 8)) 1)
xdotool mouseup 1
[ "$overlap_red" -gt 30 ] || fail "the SPL sum held over the programme meter is not red ($overlap_red % of the meter's place)"
[ "$held_free" -lt 20 ] || fail "the SPL sum's frame stayed at its place ($held_free % red) while it was held over the meter"
settle overlap-refused
cmp -s "$stage_file" "$work/paired.XML" || fail "the preset file changed though the SPL sum was let go over the meter: $(groups "$stage_file")"
[ "$(red_frame "${free_rows[@]}")" = "$second_x $second_y $second_w $second_h" ] ||
    fail "the SPL sum's frame did not spring back to $second_x $second_y $second_w $second_h"
[ "$(reddened $((meter_x + 4)) $((meter_y + 4)) $((meter_w - 8)) $((meter_h - 8)))" -lt 20 ] ||
    fail "the programme meter's place stayed red after the SPL sum sprang back"
click_backdrop $((second_x + second_w - 11)) $((second_y + 8))
wait_until "the SPL sum stayed in $renamed after its close button" groups_are "$stage_file" "$alone"
note_edit remove SplSumInstrument "$(dropped SplSumInstrument | cut -f1)"
settle spl-sum-removed
removed_points=$(drawn "${free_rows[@]}")
[ "$removed_points" -lt $((empty_points + 100)) ] ||
    fail "the view still draws the removed SPL sum ($removed_points points against $empty_points before)"
[ "$(bar_pixels "$meter_x" "$meter_y" "$meter_w" "$meter_h")" -gt 100 ] || fail "the programme meter is not drawn after the SPL sum's removal"
echo "3. an SPL sum dropped at cells $sum_x $sum_y $sum_w $sum_h; held over the meter it turned red ($overlap_red %)" \
    "and sprang back, the file unchanged; its close button removed it ($removed_points points drawn, $empty_points before it)"

# --- 4. a new audio group ----------------------------------------------------------
# "New Audiogroup..." in the group box adds a stereo group under the name the plug-in
# proposes, after its settings dialog; empty, its loudness standard can still be changed,
# to EBU, and its instruments are listed: a loudness sum dropped for it joins it.
GROUP_BOX=(126 168)
LOUDNESS_BOX=(297 168)

# choose_entry BOX KEYS...: opens a combo box with a click and picks an entry of its list
# with the keys.
choose_entry() {
    local box=$1
    shift
    click_backdrop ${box}
    look
    type_keys "$@" Return
}

# group_matches PRESET NAME PATTERN: whether the group's line matches the extended regex.
group_matches() { group_line "$1" "$2" | grep -Eq -- "$3"; }

# wait_for_group PRESET NAME PATTERN: until the group's line matches the pattern.
wait_for_group() {
    wait_until "the group $2 of $(basename "$1") did not become '$3' (it was '$(group_line "$1" "$2")')" \
        group_matches "$@"
}

# loads_of PRESET: how many times the plug-ins have loaded that preset's file so far.
loads_of() {
    local orientation=ov5v
    [ "$1" = "$(preset_title "$1")" ] || orientation=ov5h
    grep -c -F "Loading file \"$(preset_folder $orientation)/$(preset_title "$1").XML\"" "$log" || true
}

# loaded_by_both PRESET COUNT: whether the plug-ins have loaded the preset at least twice
# more than COUNT times.
loaded_by_both() { [ "$(loads_of "$1")" -ge $(($2 + 2)) ]; }

# wait_for_loads PRESET COUNT: until the plug-ins have loaded the preset more than COUNT
# times, once for each view.
wait_for_loads() { wait_until "the views did not both load $1 ($2 loads before)" loaded_by_both "$@"; }

# The dialog holds the meter's page of the group's settings, which comes later; its Ok
# keeps the name the plug-in proposed.
SETTINGS_DIALOG='Pravik PK2 - [0-9.]+'
before=$(groups "$stage_file")
choose_entry "${GROUP_BOX[*]}" End Up
wait_for_dialog "$SETTINGS_DIALOG"
settle group-settings
type_keys Return
wait_for_dialog_gone "$SETTINGS_DIALOG"
wait_for_group_change "$stage_file" "$before"
new_group=$(groups "$stage_file" | sed -n '$p' | cut -d'|' -f2)
[ -n "$new_group" ] && [ "$(groups "$stage_file" | wc -l)" -eq $(($(echo "$before" | wc -l) + 1)) ] ||
    fail "no new named group in $renamed: $(groups "$stage_file")"
wait_for_group "$stage_file" "$new_group" '^AudioGroup\|[^|]+\|stereo\|[^|]*\|$'
note_edit group "$new_group" "$meter_group"
settle group-added
# The group box's entry is the new group's: empty, its standard follows the loudness box.
choose_entry "${LOUDNESS_BOX[*]}" e b u
wait_for_group "$stage_file" "$new_group" '\|stereo\|EBU\|$'
note_edit standard "$new_group" ebu
click_backdrop "${FIRST_INSTRUMENT_ROW[@]}"
type_text "Loudness Sum"
settle group-instruments
loads=$(loads_of "$renamed")
drag_backdrop "$ROW_TEXT_X" "$(highlight_y "$LIST_PROBE_X" "$LIST_TOP" "$LIST_HEIGHT")" "${VIEW_TOP_MIDDLE[@]}"
wait_for_group "$stage_file" "$new_group" '\|stereo\|EBU\| LoudnessSumInstrument [0-9]+ [0-9]+ [1-9][0-9]* [1-9][0-9]*$'
read -r sum_x sum_y sum_w sum_h <<<"$(group_line "$stage_file" "$new_group" | sed 's/.*LoudnessSumInstrument //')"
note_drop LoudnessSumInstrument "$sum_x" "$sum_y" "$sum_w" "$sum_h"
# Both views reload the preset that holds it.
wait_for_loads "$renamed" "$loads"
settle sum-placed
echo "4. new audio group: $(group_line "$stage_file" "$new_group")"

# --- 5. the other orientation and back ----------------------------------------------
# A horizontal preset loaded from the list turns the screen, and the view draws its
# levels in its horizontal place. A new horizontal preset under the vertical one's name
# is saved by the instrument view in the horizontal folder, listed beside the vertical
# one and leaves it alone; loading the vertical one turns the screen back.
PRESETS_TAB=(222 59)
# A point of the upright meter's case, where the lying one's layout is black.
UPRIGHT_CASE=(755 288)

# presets_of FOLDER: the preset files of a working or configuration folder and their
# groups, a line for each group.
presets_of() {
    local file
    for file in "$1"/ov5v/preset/*.XML "$1"/ov5h/preset/*.XML; do
        groups "$file" | sed "s|^|${file#"$1"/}: |"
    done
}

# upright: whether the last picture shows the upright meter's case.
upright() { [ "$(pixel "${UPRIGHT_CASE[@]}")" != "0,0,0" ]; }

other_startup="ov5h/$startup"
[ -f "$(preset_folder ov5h)/$startup.XML" ] || fail "the shipped configuration has no horizontal $startup"
[ ! -e "$(preset_folder ov5h)/$renamed.XML" ] || fail "the shipped configuration has a horizontal $renamed"
vertical_before=$(cd "$(preset_folder ov5v)" && cat -- *.XML | md5sum)
click_backdrop "${PRESETS_TAB[@]}"
loads=$(loads_of "$other_startup")
load_preset "$renamed" "$other_startup"
wait_for_loads "$other_startup" "$loads"
orient horizontal
settle horizontal
lit=$(bar_pixels "${HORIZONTAL_INSTRUMENT_VIEW[@]}")
orient vertical
! upright || fail "the screen did not turn for the horizontal $startup"
orient horizontal
[ "$lit" -gt 500 ] || fail "the horizontal view shows no lit bars of $startup ($lit points)"

click_backdrop "${PRESET_NEW[@]}"
name_preset_dialog "New Preset" "$renamed"
wait_for_file "$(preset_folder ov5h)/$renamed.XML"
wait_for_dialog "Choose Audio Group\."
type_keys Return
wait_for_title "$renamed"
note_edit new "$renamed" horizontal
click_backdrop "${PRESETS_TAB[@]}"
settle horizontal-preset
# Known: a new preset gets its preview only once the list is made again for another
# reason (a rename, a duplicate, a change of configuration).
[ -f "$(preset_folder ov5h)/$renamed.XML.png" ] ||
    echo "note: the new horizontal preset $renamed is listed without a preview" >&2
[ "$(cd "$(preset_folder ov5v)" && cat -- *.XML | md5sum)" = "$vertical_before" ] ||
    fail "a new horizontal preset changed the vertical presets"
[ -z "$(groups "$(preset_folder ov5h)/$renamed.XML" | cut -d'|' -f5 | tr -d ' ')" ] ||
    fail "the new horizontal $renamed holds instruments of the vertical one"

loads=$(loads_of "$renamed")
load_preset "ov5h/$renamed" "$renamed"
wait_for_loads "$renamed" "$loads"
orient vertical
settle vertical-again
upright || fail "the screen did not turn back upright for the vertical $renamed"
echo "5. rotation: horizontal $startup drawn ($lit points lit), horizontal $renamed made apart from the vertical one, vertical $renamed loaded again"

# --- 6. the configuration saved under a new name, and a new start -----------------------
# "Save Configuration as..." in the selector copies the working folder into a new
# configuration and switches to it (the question about unsaved changes comes on the way):
# both views load its start-up preset. After a new start it is the current configuration
# and holds every change of the road, compared preset by preset, group by group,
# instrument by instrument with their cells. The control run then makes the road's edits again through
# the plug-ins without the window: the saved configuration holds what they write.
CONFIG_SELECTOR=(625 60)
saved_name=ROADTRIP
[ ! -e "$root/$saved_name" ] || fail "the configuration root holds a $saved_name already"
expected=$(presets_of "$working")
echo "$expected" >"$ARTIFACTS/presets.txt"
grep -q "^ov5v/preset/$renamed.XML: .*ProgramMeterInstrument" <<<"$expected" &&
    grep -q "^ov5v/preset/$renamed.XML: AudioGroup|$new_group|stereo|EBU| LoudnessSumInstrument" <<<"$expected" &&
    grep -q "^ov5h/preset/$renamed.XML: " <<<"$expected" ||
    fail "the working folder lacks a change of the road"
! grep -q -e "^ov5./preset/$new_name.XML" -e "^ov5./preset/$twin_name.XML" <<<"$expected" ||
    fail "the working folder still holds $new_name or $twin_name"
choose_entry "${CONFIG_SELECTOR[*]}" s a v e
wait_for_dialog "New configuration name\."
type_keys ctrl+a
type_text "$saved_name"
settle configuration-name
type_keys Return
note_edit save
wait_for_dialog "Configuration not saved\.\.\."
# The meter starts with the preset it showed last: the saved one's start-up preset is the
# one loaded now.
saved_startup=$(xml_value "$root/$saved_name/global.xml" StartupPreset)
[ "$saved_startup" = "$renamed" ] || fail "the saved configuration starts with '$saved_startup', not with $renamed"
loads=$(loads_of "$saved_startup")
type_keys alt+n
wait_for_loads "$saved_startup" "$loads"
wait_for_title "$saved_startup"
settle configuration-saved
[ "$(setting lastConfigPath)" = "$saved_name" ] || fail "the current configuration is $(setting lastConfigPath), not $saved_name"
[ "$(presets_of "$root/$saved_name")" = "$expected" ] || fail "the saved configuration's presets differ from the working folder's"
quit_ovconf

start_ovconf
wait_for_window
settle restarted
[ "$(setting lastConfigPath)" = "$saved_name" ] || fail "after a new start the current configuration is $(setting lastConfigPath), not $saved_name"
[ "$(presets_of "$working")" = "$expected" ] || fail "after a new start the working folder's presets differ from the saved ones"
[ "$(window_title)" = "$title_prefix$saved_startup" ] || fail "after a new start the window shows '$(window_title)'"
echo "6. saved as $saved_name, both views reloaded on its start-up preset $saved_startup; after a new start it is current with every change"

# written_files FOLDER: the files of a configuration that the plug-ins write as it is
# edited, its global settings and its presets; the pictures beside them are drawn from
# live levels and timed repaints and are left out.
written_files() { (cd "$1" && LC_ALL=C ls -1 -- global.xml ov5v/preset/*.XML ov5h/preset/*.XML 2>/dev/null); }

# compare_with_control NAME FOLDER CONTROL: the differences of the written files of a
# configuration folder, called NAME, from the control run's, as a diff.
compare_with_control() {
    local file
    diff -u --label "$1" --label control <(written_files "$2") <(written_files "$3")
    comm -12 <(written_files "$2") <(written_files "$3") | while IFS= read -r file; do
        cmp -s "$2/$file" "$3/$file" || diff -u --label "$1/$file" --label "control/$file" "$2/$file" "$3/$file"
    done
    return 0
}

control_start=$SECONDS
control="$ARTIFACTS/control"
mkdir -p "$work/control-home"
HOME="$work/control-home" XDG_CONFIG_HOME="$work/control-home/.config" XDG_DATA_HOME="$work/control-home/.local/share" \
    XDG_CACHE_HOME="$work/control-home/.cache" OVCONF_VOLUME_ROOTS="$work/control-home" QT_QPA_PLATFORM=offscreen \
    "$CONTROL" "$shipped" "$edits" "$control" >"$ARTIFACTS/control.log" 2>&1 ||
    fail "the control run failed: $(grep '^roadcontrol: ' "$ARTIFACTS/control.log" || tail -n 20 "$ARTIFACTS/control.log")"
control_s=$((SECONDS - control_start))
cp -a "$root/$saved_name" "$ARTIFACTS/saved"
# The new start loads the saved configuration into the working folder, where the plug-ins
# write its settings and start-up preset back: the same bytes again.
{
    compare_with_control "$saved_name" "$root/$saved_name" "$control"
    compare_with_control restarted "$working" "$control"
} >"$ARTIFACTS/control.diff"
[ ! -s "$ARTIFACTS/control.diff" ] ||
    fail "the saved configuration differs from what the plug-ins write for the same edits: $(cat "$ARTIFACTS/control.diff")"
echo "6. control run ($control_s s): the saved configuration and the working folder after the new start hold" \
    "the $(written_files "$control" | wc -l) files the plug-ins wrote for the road's $(wc -l <"$edits") edits, byte for byte"

meter_road
work_road

# --- numeric read-outs -------------------------------------------------------------
# In either orientation, the loudness sum of "EBU STEREO" (a stereo EBU group) gives its
# place to the numeric loudness read-out, dropped there and pulled by its corners to the
# whole place, and the programme meter of "EBU 5.1 LRA" (a digital 5.1 group) to the
# dialnorm page. Each is taken away with the Delete key once selected. The pictures are
# kept, and probed for the rows' text: the read-out's grey short-term row above its green
# or yellow integrated and time rows; the dialnorm page's grey labels left of its green or
# yellow values, its large number below them. These edits come after the control run.
NUMERIC_STEREO="EBU STEREO"
NUMERIC_SURROUND="EBU 5.1 LRA"

# numeric_view_area: "X Y W H COLUMNS ROWS", the instrument view of the current
# orientation on the backdrop and its raster.
numeric_view_area() {
    if [ "$origin_x" = "$upright_origin_x" ]; then
        echo "${INSTRUMENT_VIEW[*]} 18 32"
    else
        echo "${HORIZONTAL_INSTRUMENT_VIEW[*]} 32 18"
    fi
}

# cell_box PRESET CLASS: "X Y W H", the cells of the preset's instrument of that class on
# the backdrop.
cell_box() {
    local vx vy vw vh columns rows cx cy cw ch
    read -r vx vy vw vh columns rows <<<"$(numeric_view_area)"
    read -r cx cy <<<"$(placed_place "$1" "$2")"
    read -r cw ch <<<"$(placed_size "$1" "$2")"
    [ -n "${ch:-}" ] || fail "$(basename "$1") holds no $2"
    echo $((vx + cx * vw / columns)) $((vy + cy * vh / rows)) $((cw * vw / columns)) $((ch * vh / rows))
}

# not_placed PRESET CLASS: whether the preset holds no instrument of that class.
not_placed() { [ -z "$(placed_size "$1" "$2")" ]; }

# delete_instrument PRESET CLASS: selects the instrument by a click on its middle and
# takes it away with the Delete key.
delete_instrument() {
    local x y w h
    read -r x y w h <<<"$(cell_box "$1" "$2")"
    click_backdrop $((x + w / 2)) $((y + h / 2))
    look
    type_keys Delete
    wait_until "the $2 stayed in $(basename "$1") after Delete" not_placed "$1" "$2"
}

# drop_instrument PRESET LABEL CLASS X Y: drags the instrument of that list label onto
# the point of the backdrop and waits until the preset holds it with a size.
drop_instrument() {
    click_backdrop "${FIRST_INSTRUMENT_ROW[@]}"
    type_text "$2"
    look
    drag_backdrop "$ROW_TEXT_X" "$(highlight_y "$LIST_PROBE_X" "$LIST_TOP" "$LIST_HEIGHT")" "$4" "$5"
    wait_until "no $3 with a size reached $(basename "$1")" placed_with_size "$1" "$3"
}

# placed_cells PRESET CLASS: "X0 Y0 W H" of the instrument in cells.
placed_cells() { echo "$(placed_place "$1" "$2") $(placed_size "$1" "$2")"; }

# cells_differ PRESET CLASS CELLS: whether the instrument's cells are no longer CELLS.
cells_differ() { [ "$(placed_cells "$1" "$2")" != "$3" ]; }

# pull_corner PRESET CLASS CORNER X Y: drags the selected frame's corner (top-left or
# bottom-right) to the point and waits until the instrument's cells change.
pull_corner() {
    local before fx fy fw fh x y w h
    before=$(placed_cells "$1" "$2")
    read -r x y w h <<<"$(cell_box "$1" "$2")"
    read -r fx fy fw fh <<<"$(red_frame $((x - 6)) $((y - 6)) $((w + 12)) $((h + 12)))"
    if [ "$3" = top-left ]; then
        drag_backdrop $((fx + 1)) $((fy + 1)) "$4" "$5"
    else
        drag_backdrop $((fx + fw - 2)) $((fy + fh - 2)) "$4" "$5"
    fi
    wait_until "the $2's $3 corner did not move" cells_differ "$1" "$2" "$before"
}

# ink_box X Y W H CONDITION: "W H X Y" (relative to X Y) of the points of that part of the
# backdrop in the last picture that meet the fx condition; empty when there are none.
ink_box() {
    local box
    box=$(convert "$last_picture" -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx "$5 ? 1 : 0" -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 2 ] || return 0
    echo "${BASH_REMATCH[@]:1:4}"
}
# Text grey or white (the normal rows, the page's labels), and the measurement's state
# colours green and yellow.
GREY_TEXT='r > 0.45 && abs(r - g) < 0.08 && abs(g - b) < 0.08'
STATE_TEXT='g > 0.45 && b < 0.35 && r < 1.2 * g'

# numeric_readout ORIENTATION FOLDER: the read-out in place of the loudness sum.
numeric_readout() {
    local file x y w h nx ny nw nh gw gh gx gy sw sh sx sy
    file="$(preset_folder "$2")/$NUMERIC_STEREO.XML"
    read -r x y w h <<<"$(cell_box "$file" LoudnessSumInstrument)"
    delete_instrument "$file" LoudnessSumInstrument
    drop_instrument "$file" "Loud. Num." LoudnessNumericInstrument $((x + w / 2)) $((y + h / 2))
    read -r nx ny nw nh <<<"$(cell_box "$file" LoudnessNumericInstrument)"
    click_backdrop $((nx + nw / 2)) $((ny + nh / 2))
    look
    pull_corner "$file" LoudnessNumericInstrument bottom-right $((x + w - 3)) $((y + h - 3))
    look
    pull_corner "$file" LoudnessNumericInstrument top-left $((x + 3)) $((y + 3))
    settle "numeric-$1"
    # Below the selected frame's close button.
    read -r x y w h <<<"$(cell_box "$file" LoudnessNumericInstrument)"
    read -r gw gh gx gy <<<"$(ink_box $((x + 6)) $((y + 18)) $((w - 12)) $((h - 24)) "$GREY_TEXT")"
    read -r sw sh sx sy <<<"$(ink_box $((x + 6)) $((y + 18)) $((w - 12)) $((h - 24)) "$STATE_TEXT")"
    [ -n "${gh:-}" ] && [ -n "${sh:-}" ] || fail "the $1 read-out shows no grey row or no coloured rows ('$gw $gh' '$sw $sh')"
    [ $((gy + gh)) -le $((sy + 2)) ] && [ "$sh" -gt $((gh * 3 / 2)) ] ||
        fail "the $1 read-out's grey row (${gw}x$gh at $gx $gy) is not above its two coloured rows (${sw}x$sh at $sx $sy)"
    echo "numeric read-outs, $1: a numeric read-out in place of the loudness sum, at cells $(placed_cells "$file" LoudnessNumericInstrument);" \
        "its grey row ${gw}x$gh above its coloured rows ${sw}x$sh"
}

# dialnorm_page ORIENTATION FOLDER: the dialnorm page in place of the programme meter.
dialnorm_page() {
    local file x y w h gw gh gx gy sw sh sx sy
    file="$(preset_folder "$2")/$NUMERIC_SURROUND.XML"
    read -r x y w h <<<"$(cell_box "$file" ProgramMeterInstrument)"
    delete_instrument "$file" ProgramMeterInstrument
    drop_instrument "$file" Dialnorm DialnormInstrument $((x + w / 2)) $((y + h / 2))
    settle "dialnorm-$1"
    read -r x y w h <<<"$(cell_box "$file" DialnormInstrument)"
    read -r gw gh gx gy <<<"$(ink_box $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)) "$GREY_TEXT")"
    read -r sw sh sx sy <<<"$(ink_box $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)) "$STATE_TEXT")"
    [ -n "${gh:-}" ] && [ -n "${sh:-}" ] || fail "the $1 dialnorm page shows no labels or no values ('$gw $gh' '$sw $sh')"
    [ "$gx" -lt "$sx" ] && [ $((sy + sh)) -gt $((gy + gh)) ] && [ "$sh" -gt $((h / 3)) ] ||
        fail "the $1 dialnorm page's labels (${gw}x$gh at $gx $gy) are not left of its values and number (${sw}x$sh at $sx $sy)"
    echo "numeric read-outs, $1: a dialnorm page in place of the programme meter, at cells $(placed_cells "$file" DialnormInstrument);" \
        "labels ${gw}x$gh left of values and number ${sw}x$sh"
}

# presets_page_open: whether the last picture shows the Presets tab lit orange, its page
# open.
presets_page_open() {
    local r b
    IFS=, read -r r _ b <<<"$(pixel "${PRESETS_TAB[@]}")"
    [ "$r" -gt 180 ] && [ "$b" -lt 100 ]
}

# open_presets_page: opens the preset page unless it is open already: a click on the open
# page's tab would open its neighbour, the instrument page, instead.
open_presets_page() {
    look
    presets_page_open || click_backdrop "${PRESETS_TAB[@]}"
    look
    presets_page_open || fail "the preset page did not open"
}

numeric_road() {
    local current
    orient vertical
    look
    current=$(window_title)
    current=${current#"$title_prefix"}
    upright || current="ov5h/$current"
    upright || orient horizontal
    open_presets_page
    load_preset "$current" "$NUMERIC_STEREO"
    orient vertical
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    numeric_readout vertical ov5v
    open_presets_page
    load_preset "$NUMERIC_STEREO" "$NUMERIC_SURROUND"
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    dialnorm_page vertical ov5v
    open_presets_page
    load_preset "$NUMERIC_SURROUND" "ov5h/$NUMERIC_STEREO"
    orient horizontal
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    numeric_readout horizontal ov5h
    open_presets_page
    load_preset "ov5h/$NUMERIC_STEREO" "ov5h/$NUMERIC_SURROUND"
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    dialnorm_page horizontal ov5h
    orient vertical
}
numeric_road

# --- the programme meter's page ----------------------------------------------------
# The start-up preset's programme meter, selected by a press on its frame, opens its
# settings page in the edit scene. The menu view shows the page's left part; a press on
# "Bar Orientation" puts its choices into the page's right column, which ">>" shows, and
# the other orientation there is written into the working folder's preset once the
# plug-in's queues have drained. The instruments scene then draws the meter turned. These
# edits come after the control run.
EDIT_TAB=(222 738)
# The instruments tab while the edit scene shows.
EDIT_SCENE_INSTRUMENTS_TAB=(222 108)
# The menu view in the edit scene, its ">>" button, and the menu picture's width: the
# picture is drawn unscaled, its left end first, its right end after ">>".
MENU_VIEW=(23 217 397 422)
MENU_RIGHT_PAGE=(398 232)
MENU_PICTURE_W=800
# In the menu picture: the page's "Bar Orientation" cell and its choices, two a line.
ORIENTATION_CELL=(83 79)
VERTICAL_CHOICE=(498 79)
HORIZONTAL_CHOICE=(686 79)

# menu_page_shown: whether the last picture shows the menu frame's light page in the
# menu view rather than the dark live meter.
menu_page_shown() {
    local light
    light=$(convert "$last_picture" -crop "${MENU_VIEW[2]}x${MENU_VIEW[3]}+$((origin_x + MENU_VIEW[0]))+$((origin_y + MENU_VIEW[1]))" \
        +repage -fx 'r > 0.7 && g > 0.7 && b > 0.7 ? 1 : 0' -format '%[fx:int(100 * mean)]' info:)
    [ "$light" -gt 50 ]
}

# meter_orientation PRESET: the BarOrientation of the preset's programme meter.
meter_orientation() { placed "$1" ProgramMeterInstrument BarOrientation BarDesign | cut -d' ' -f1; }

# oriented PRESET ORIENTATION: whether the preset's programme meter is saved so.
oriented() { [ "$(meter_orientation "$1")" = "$2" ]; }

meter_page_road() {
    local current file x y w h was wanted choice
    orient vertical
    look
    current=$(window_title)
    current=${current#"$title_prefix"}
    upright || current="ov5h/$current"
    upright || orient horizontal
    open_presets_page
    load_preset "$current" "$saved_startup"
    orient vertical
    file="$(preset_folder ov5v)/$saved_startup.XML"
    was=$(meter_orientation "$file")
    case "$was" in
    BarOrientationVertical) wanted=BarOrientationHorizontal choice=("${HORIZONTAL_CHOICE[@]}") ;;
    BarOrientationHorizontal) wanted=BarOrientationVertical choice=("${VERTICAL_CHOICE[@]}") ;;
    *) fail "$saved_startup holds no programme meter with an orientation ('$was')" ;;
    esac
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    read -r x y w h <<<"$(cell_box "$file" ProgramMeterInstrument)"
    click_backdrop $((x + w / 2)) $((y + h / 2))
    look
    click_backdrop "${EDIT_TAB[@]}"
    settle meter-page
    menu_page_shown || fail "the edit scene shows no page for the programme meter of $saved_startup"
    click_backdrop $((MENU_VIEW[0] + ORIENTATION_CELL[0])) $((MENU_VIEW[1] + ORIENTATION_CELL[1]))
    look
    click_backdrop "${MENU_RIGHT_PAGE[@]}"
    settle meter-page-choices
    click_backdrop $((MENU_VIEW[0] + choice[0] - (MENU_PICTURE_W - MENU_VIEW[2]))) $((MENU_VIEW[1] + choice[1]))
    wait_until "the programme meter of $saved_startup was not saved as $wanted" oriented "$file" "$wanted"
    settle meter-page-turned
    click_backdrop "${EDIT_SCENE_INSTRUMENTS_TAB[@]}"
    settle meter-turned
    echo "programme meter page: the page of $saved_startup's meter in the edit scene; $was turned to $(meter_orientation "$file")"
}
meter_page_road
settings_road
sdi_road
timecode_road

# --- the end of the road -----------------------------------------------------------
quit_ovconf
settle quit
{
    echo "road wall time: $((SECONDS - road_start)) s"
    echo "control run: $control_s s"
    echo "ovconf peak resident memory (VmHWM, largest of its runs): $peak_kib KiB"
} | tee "$ARTIFACTS/figures.txt"
echo "operator road: the steps above passed"
