# Helpers, places and the first start of the operator's road, shared by its legs
# (operator_road_test.sh, operator_road_settings_test.sh, operator_road_pages_test.sh,
# which start through road_leg.sh): the desktop, the program, the
# screen, and the places and files of each page. Sourced once BUILD and ARTIFACTS are
# set; the legs run their steps after `first_start`.

for tool in xdotool import compare; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
done
OVCONF="$BUILD/bin/ovconf"
CONTROL="${ROAD_CONTROL:-$BUILD/tests/roadcontrol}"
DISPLAY_AGENT="$BUILD/tests/displayagent"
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

# --- failures ----------------------------------------------------------------------
# A step fails the road when one of its helpers fails or bash itself reports an error,
# also where bash would let the step go on. A helper's `fail` in a command or process
# substitution or a pipeline ends only that subshell, whose status the step may not
# heed (`local x=$(...)`, an argument, `< <(...)`): `fail` tells the road's own shell
# too. A command substitution keeps errexit, so that a helper run in one stops at its
# first failing command, as it does when the step runs it directly. Bash's own errors
# (in arithmetic or a substitution, a number test of no number) leave the function they
# arise in, or make a test false, with no status that errexit sees: every line of the
# road's standard error passes a watcher, which ends the road on one of them.
shopt -s inherit_errexit

# watch_bash_errors: copies its input to the road's standard error and tells the road
# of each line in which bash reports an error of one of its scripts. Bash's notice of a
# process the road ended itself has the same start, and is none.
watch_bash_errors() {
    set +e
    local line error='^[^[:space:]]+\.sh: line [0-9]+: ' ended='^[^[:space:]]+\.sh: line [0-9]+: +[0-9]+ (Killed|Terminated) '
    while IFS= read -r line; do
        printf '%s\n' "$line" >&"$road_stderr"
        if [[ $line =~ $error && ! $line =~ $ended ]]; then
            echo "FAIL: bash's error above ends the road" >&"$road_stderr"
            kill -USR1 "$$" 2>/dev/null
        fi
    done
}
exec {road_stderr}>&2
exec 2> >(watch_bash_errors)
stderr_watcher=$!

# cleanup: ends the program and takes the desktop away; a road that failed keeps the
# screen it failed on as ARTIFACTS/failed.png. The watcher reads the road's last lines
# first, as a bash error among them fails the road too.
cleanup() {
    local status=$? waited=0
    trap 'status=1' USR1
    exec 2>&"$road_stderr"
    # The agent writes to the watcher too.
    stop_display_agent
    while kill -0 "$stderr_watcher" 2>/dev/null && [ "$waited" -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    [ "$status" -eq 0 ] || grab root "$ARTIFACTS/failed.png" 2>/dev/null || true
    stop_driven
    rm -rf "$work"
    exit "$status"
}
trap cleanup EXIT

# --- the figures -------------------------------------------------------------------
# What a leg does is counted as it goes, for its figures: a line a deed in a file, as the
# helpers run in subshells too.
counted="$work/counted"
: >"$counted"

# count WHAT: one more of WHAT (picture, look, click, double-click, drag, key, wheel,
# probe, retry).
count() { echo "$1" >>"$counted"; }

# counted_figures: the leg's counts, as a line of its figures, "N WHAT" for each. Retries
# are the presses a helper makes again when the program took the first ones otherwise;
# the rest stay the same from run to run, but for the looks and probes of waits for a
# condition.
counted_figures() {
    local what n line=""
    for what in picture look click double-click drag key wheel probe retry; do
        n=$(grep -c -x -- "$what" "$counted" || true)
        line+="${line:+, }$n $what"
    done
    echo "counted: $line"
}

# probed CONVERT-ARGUMENTS...: the last picture given to convert with those arguments: a
# probe of the screen, counted.
probed() {
    count probe
    convert "$last_picture" "$@"
}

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

# launch_ovconf LOG: starts the configurator on this desktop in the background, told its
# double-click interval, its output and standard error in LOG; $! is its process. Its
# runtime folder, where its guard lies, is the road's own.
launch_ovconf() {
    mkdir -p -m 700 "$work/runtime"
    HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$work/runtime" OVCONF_VOLUME_ROOTS="$work/volumes" \
        OVCONF_EJECT_COMMAND="$work/eject" OVCONF_DOUBLE_CLICK_INTERVAL_MS="$DOUBLE_CLICK_MS" "$OVCONF" >"$1" 2>&1 &
}

# start_ovconf: starts the configurator as the next run of the road.
start_ovconf() {
    window=""
    run=$((run + 1))
    new_log "$ARTIFACTS/run$run.log"
    launch_ovconf "$log"
    driven_pid=$!
}

# wait_for_window: until the main window shows, then until its first preset is loaded.
wait_for_window() {
    wait_until "no main window" shown_window "$MAIN_WINDOW"
    window=$(window_named "$MAIN_WINDOW")
    wait_for_line 'LoadPreset done$'
}

# The main window's title: the program's, then the configuration's.
MAIN_WINDOW='Pravik PK2 - [0-9.]+ - .*'

# note_peak_memory: keeps the largest resident size the program has reached so far.
note_peak_memory() {
    local key kib
    while read -r key kib _; do
        [ "$key" != VmHWM: ] || { [ "$kib" -le "$peak_kib" ] || peak_kib=$kib; break; }
    done 2>/dev/null <"/proc/$driven_pid/status" || true
}

# quit_ovconf: closes the window with its close button, answers No (in English or German)
# when asked to save an unsaved configuration, and waits for the program to end.
quit_ovconf() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    note_peak_memory
    click_backdrop "$close_x" "$close_y" root
    while kill -0 "$driven_pid" 2>/dev/null; do
        if shown_window 'Configuration not saved\.\.\.|Konfiguration nicht gespeichert\.\.\.'; then
            settle quit-question
            type_keys alt+n
            break
        fi
        [ $SECONDS -lt $deadline ] || fail "the $DRIVEN neither ended nor asked after its window closed"
        pause 0.1
    done
    wait_for_end "its window closed"
    window=""
}

# kill_ovconf: ends the program at once, as a crash does, leaving whatever it had not
# saved.
kill_ovconf() {
    note_peak_memory
    kill -KILL "$driven_pid"
    wait "$driven_pid" 2>/dev/null || true
    driven_pid=""
    window=""
}

# The program's lines of Qt's log go out at once, but its printf lines through a buffer
# that may end in the middle of a line, so that a line of the log can follow on the same
# line of the output: such a line is told by its end.

# log_count PATTERN: how many lines of the program's output match.
log_count() { grep -Ec -- "$1" "$log" || true; }

# wait_for_log_count PATTERN COUNT: until that many lines of the output match.
wait_for_log_count() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    until [ "$(log_count "$1")" -ge "$2" ]; do
        [ $SECONDS -lt $deadline ] || fail "fewer than $2 lines '$1' within $WAIT_LIMIT_S s"
        pause 0.1
    done
}

# window_title: the main window's title.
window_title() {
    ask name "$window"
    echo "$agent_answer"
}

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

# --- presses ------------------------------------------------------------------------
# The configurator is told its double-click interval (a test setting): two presses of a
# button form a double click when the X server's times of the two lie closer than that.
# Each press waits until the program has handled what came before, as a person sees the
# screen answer before pressing again, and no longer than a press must to stay out of the
# last one's interval; an intended double click lies well inside it.
DOUBLE_CLICK_MS=300
# A double click's presses: each held as long as xdotool holds a click, the second
# following the first's release this much later.
DOUBLE_CLICK_HOLD_S=0.012
DOUBLE_CLICK_DELAY_S=0.02

# The time of the last press, in microseconds, kept in a file, as helpers press from
# subshells too; the point it was made at beside it.
last_press="$work/last-press"
echo "0 -1 -1" >"$last_press"

# press_apart X Y: waits until a press at that point of the screen cannot form a double
# click with the last press. The display agent answers once the X server has taken its
# press, and the next press is timed by the server after it is sent: the server's times
# of two presses lie at least as far apart as this shell's. A press on the last press's point waits half a second: the meter's plug-in
# ignores a press within five of its frames of the last unless the pointer moved
# between, and tells nobody when five frames have passed.
press_apart() {
    local last at_x at_y apart_ms=$((DOUBLE_CLICK_MS + 50)) left seconds
    read -r last at_x at_y <"$last_press"
    [ "$1 $2" != "$at_x $at_y" ] || apart_ms=500
    left=$((last + apart_ms * 1000 - ${EPOCHREALTIME//[!0-9]/}))
    [ "$left" -gt 0 ] || return 0
    printf -v seconds '0.%06d' "$left"
    pause "$seconds"
}

# pressed X Y: notes the time of a press just made at that point of the screen, in
# microseconds.
pressed() { echo "${EPOCHREALTIME//[!0-9]/} $1 $2" >"$last_press"; }

# click_here SECONDS: a click where the pointer stands, its button held that long.
click_here() {
    ask press 1
    pause "$1"
    ask release 1
}

# click_backdrop X Y [root]: moves onto a point of the backdrop (of the screen with
# "root"), then presses there, each once the program has handled what came before, as a
# hand's pause lets it light what lies under the pointer before the press. The button is
# held a tenth of a second, as a hand holds it, and released without waiting for the
# program: a combo box takes a release that comes later than the double-click interval
# after its list opened for a choice, and closes the list.
click_backdrop() {
    local x=$1 y=$2
    if [ "${3:-}" != root ]; then
        x=$((origin_x + x))
        y=$((origin_y + y))
    fi
    count click
    wait_handled
    ask move "$x" "$y"
    wait_handled
    press_apart "$x" "$y"
    click_here 0.1
    pressed "$x" "$y"
}

# type_keys KEYSYM...: presses keys of the keyboard, one after the other, once the
# program has handled what came before. They go at once, as a list's search (a combo
# box's keys) must reach a busy program within its search interval, as type_search's do.
type_keys() {
    local key
    for key in "$@"; do count key; done
    wait_handled
    xdotool key --clearmodifiers --delay 0 "$@"
}

# type_text TEXT: types a text once the program has handled what came before.
type_text() {
    local i
    for ((i = 0; i < ${#1}; i++)); do count key; done
    wait_handled
    xdotool type --clearmodifiers --delay 20 "$1"
}

# type_search TEXT: types a list's search text at once. A list starts a new search when
# more than 400 ms pass between two keys it handles, which a busy program, handling each
# key as it comes, can take between keys typed one by one.
type_search() {
    local i
    for ((i = 0; i < ${#1}; i++)); do count key; done
    wait_handled
    xdotool type --clearmodifiers --delay 0 "$1"
}

# Parts of the backdrop that move by themselves, as "X Y W H": the instrument view of
# either orientation, whose instruments show the simulated meter's live levels, and the
# preset carousel beneath the preset list, whose pictures are drawn from the same levels.
INSTRUMENT_VIEW=(522 186 211 364)
HORIZONTAL_INSTRUMENT_VIEW=(524 399 350 195)
PRESET_CAROUSEL=(20 440 390 225)
MOVING_PARTS=("${INSTRUMENT_VIEW[*]}" "${HORIZONTAL_INSTRUMENT_VIEW[*]}" "${PRESET_CAROUSEL[*]}")

# The display agent pings the program and takes the screen and the pointer for the road.
# A road with nothing built (see road_failures_test.sh) has none.
[ ! -x "$DISPLAY_AGENT" ] || start_display_agent "$DISPLAY_AGENT" "$work"

# still_digest: a checksum of the screen without the parts that move by themselves, in
# $agent_answer; the agent keeps the screen it took for `ask save FILE`.
still_digest() {
    local part x y w h parts=()
    for part in "${MOVING_PARTS[@]}"; do
        read -r x y w h <<<"$part"
        parts+=($((origin_x + x)) $((origin_y + y)) "$w" "$h")
    done
    ask digest "${parts[@]}"
}

# answered_pings COUNT: until the program has answered COUNT pings one after the other,
# each a sign that it has run its event loop since everything sent to it before, asked
# through its main window or else the first window it shows; nothing to wait for while it
# shows none or once it has ended.
answered_pings() {
    local shown=$window attempt
    # A window that goes meanwhile, as a closing dialog does, leaves the question to another.
    for attempt in 1 2 3 4 5; do
        if [ -z "$shown" ]; then
            shown=$(xdotool search --onlyvisible --pid "$driven_pid" 2>/dev/null | head -n 1) && [ -n "$shown" ] || return 0
        fi
        ask ping "$shown" "$WAIT_LIMIT_S" "$1"
        [ "$agent_answer" != 0 ] || return 0
        [[ $agent_answer == 2* ]] || fail "the $DRIVEN did not run its event loop for $WAIT_LIMIT_S s"
        shown=""
    done
    fail "no window of the $DRIVEN stayed to be asked whether it ran its event loop"
}

# wait_handled: until the program has handled everything sent to it before. The answer
# to a ping can come before the input that reached the program with it is delivered; the
# answer to a second ping only after.
wait_handled() { answered_pings 2; }

# The moment between the two pictures of a still screen: the plug-in draws what it has
# handled on its frames, 33 ms apart, which the program's answer to a ping does not wait for.
STILL_APART_S=0.35

# wait_still [PICTURE]: waits until two pictures of the screen, the second taken a moment
# after the first and each once the program has handled everything sent to it, are the
# same outside the parts that move by themselves, and keeps the last whole one as
# PICTURE when one is named. A program too busy to draw what it was sent answers no ping,
# so its standing screen does not pass for a settled one. The last picture stays as a
# window dump for the probes, which read it faster than a PNG.
wait_still() {
    local file="${1:-}" previous current deadline=$((SECONDS + WAIT_LIMIT_S))
    wait_handled
    still_digest
    previous=$agent_answer
    while :; do
        pause "$STILL_APART_S"
        wait_handled
        still_digest
        current=$agent_answer
        [ "$current" != "$previous" ] || break
        [ $SECONDS -lt $deadline ] || fail "the screen did not settle for $(basename "${file:-a look}") within $WAIT_LIMIT_S s"
        previous=$current
    done
    ask save "$work/still.xwd"
    [ -z "$file" ] || ask png taken "$file"
    note_peak_memory
    last_picture="$work/still.xwd"
}

# settle NAME: waits for a still screen and keeps it as ARTIFACTS/NN-NAME.png (NN
# counts the pictures of the road).
settle() {
    count picture
    picture=$((picture + 1))
    wait_still "$ARTIFACTS/$(printf '%02d' "$picture")-$1.png"
}

# new_picture: takes the screen as it is as the last picture, still or not.
new_picture() {
    ask take
    ask save "$work/picture.xwd"
    last_picture="$work/picture.xwd"
}

# look: waits for a still screen to find places in, keeping no picture of it.
look() {
    count look
    wait_still
}

# highlight_y X TOP HEIGHT: the middle of the highlighted list row that a column of the
# backdrop crosses between TOP and TOP + HEIGHT in the last picture.
highlight_y() {
    local first count
    read -r first count <<<"$(probed -crop "1x$3+$((origin_x + $1))+$((origin_y + $2))" \
        +repage txt:- | awk -F'[ ,:]+' 'NR > 1 && /#4D4D4D/ { if (first == "") first = $2; n++ } END { print first, n }')"
    [ -n "$first" ] || fail "no highlighted row in the list at $1 between $2 and $(($2 + $3))"
    echo $(($2 + first + count / 2))
}

# pixel X Y: the colour of a point of the backdrop in the last picture, as "R,G,B".
pixel() {
    probed -format '%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.r)],%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.g)],%[fx:int(255*p{'"$((origin_x + $1)),$((origin_y + $2))"'}.b)]' info:
}

# bar_pixels X Y W H: how many points of that part of the backdrop in the last picture
# are lit in a bar's colours, green to yellow (frames are red, scales and texts grey or
# white).
bar_pixels() {
    probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'g > 0.45 && b < 0.35 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

# --- 1. first start ----------------------------------------------------------------
# The shipped default configuration is copied into the configuration root and into the
# working folder, and its start-up preset is the one loaded and drawn.
first_start() {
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
    # The window names the loaded preset after this prefix.
    title=$(window_title)
    title_prefix="${title%"$startup"}"
}

# --- 2. the preset page ------------------------------------------------------------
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

# double_click_backdrop X Y: a double click on a point of the backdrop, once the program
# has handled what came before; its second press follows its first well inside the
# double-click interval.
double_click_backdrop() {
    local x=$((origin_x + $1)) y=$((origin_y + $2))
    count double-click
    wait_handled
    press_apart "$x" "$y"
    ask move "$x" "$y"
    click_here "$DOUBLE_CLICK_HOLD_S"
    pause "$DOUBLE_CLICK_DELAY_S"
    click_here "$DOUBLE_CLICK_HOLD_S"
    pressed "$x" "$y"
}

# open_selected_preset: a double click on the list's selected row, and the wait until the
# load it starts has ended: a load still running when the keys move the selection puts
# the selection back on its own preset.
open_selected_preset() {
    local loaded y polls=0 deadline=$((SECONDS + WAIT_LIMIT_S))
    loaded=$(log_count 'LoadPreset done$')
    y=$(selected_preset_y)
    double_click_backdrop "$ROW_TEXT_X" "$y"
    until [ "$(log_count 'LoadPreset done$')" -ge $((loaded + 1)) ]; do
        [ $SECONDS -lt $deadline ] || fail "fewer than $((loaded + 1)) lines 'LoadPreset done' within $WAIT_LIMIT_S s"
        pause 0.1
        polls=$((polls + 1))
        # On a busy machine the two clicks can arrive as two single ones, and the second
        # opens the row's white name editor (looked for every half second, a picture
        # each time): it is left unchanged with Escape and the double click made again.
        if [ $((polls % 5)) -eq 0 ] && name_editor_shown "$y"; then
            count retry
            type_keys Escape
            double_click_backdrop "$ROW_TEXT_X" "$y"
        fi
    done
}

# name_editor_shown Y: whether the preset list's row at Y shows its white name editor in
# a new picture.
name_editor_shown() {
    new_picture
    [ "$(pixel "$PRESET_PROBE_X" "$1")" = "255,255,255" ]
}

# rename_selected NAME: renames the list's selected preset in its row's name editor,
# which a click on the selected row opens once the double-click interval has passed; the
# name is typed once the editor shows. The list is made again half a second after a
# load draws the preset's preview, which the program does not tell: a second passes
# first, so that the editor is not taken away.
rename_selected() {
    local y
    pause 1
    y=$(selected_preset_y)
    click_backdrop "$ROW_TEXT_X" "$y"
    wait_until "a click on the selected row opened no name editor" name_editor_shown "$y"
    type_keys ctrl+a
    type_text "$1"
    type_keys Return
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
    # Each key waits for the program to have handled the one before.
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
    ask window ovconf "$1"
    [ "$agent_answer" != none ] && echo "$agent_answer"
}

# shown_window TITLE: whether a window of the program with that title shows.
shown_window() { window_named "$1" >/dev/null; }

# wait_until WHAT COMMAND...: until the command succeeds; WHAT says what did not happen.
wait_until() {
    local what=$1 deadline=$((SECONDS + WAIT_LIMIT_S))
    shift
    until "$@"; do
        [ $SECONDS -lt $deadline ] || fail "$what within $WAIT_LIMIT_S s"
        pause 0.1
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
    until ask name "$window" && [ "$agent_answer" = "${title_prefix}$1" ]; do
        [ $SECONDS -lt $deadline ] || fail "the window shows '$agent_answer', not the preset $1"
        pause 0.1
    done
}

# wait_for_file PATH [gone]: until the file is there (or, with "gone", until it is not).
wait_for_file() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    while :; do
        if [ "${2:-}" = gone ]; then [ ! -e "$1" ] && return; else [ -e "$1" ] && return; fi
        [ $SECONDS -lt $deadline ] || fail "$1 is ${2:-not there} after $WAIT_LIMIT_S s"
        pause 0.1
    done
}

# name_preset_dialog TITLE NAME: gives the open preset dialog a name and accepts it.
name_preset_dialog() {
    wait_for_dialog "$1"
    type_keys ctrl+a
    type_text "$2"
    type_keys Return
}

# --- 3. the instrument page ---------------------------------------------------------
INSTRUMENTS_TAB=(222 692)

FIRST_INSTRUMENT_ROW=(113 218)

# Where the list's selected row shows its highlight, and the list's extent.
LIST_PROBE_X=273

LIST_TOP=180

LIST_HEIGHT=300

VIEW_MIDDLE=(627 368)

# hold_drag X0 Y0 X1 Y1: presses at one point of the backdrop and moves in twelve steps
# to the other, keeping the button down, each once the program has handled the one
# before: a step sent with the next would reach the program merged into it, and the
# views would follow another path than a hand's.
hold_drag() {
    local x0=$((origin_x + $1)) y0=$((origin_y + $2)) x1=$((origin_x + $3)) y1=$((origin_y + $4)) i
    count drag
    wait_handled
    ask move "$x0" "$y0"
    wait_handled
    press_apart "$x0" "$y0"
    ask press 1
    pressed "$x0" "$y0"
    for i in 1 2 3 4 5 6 7 8 9 10 11 12; do
        wait_handled
        ask move $((x0 + (x1 - x0) * i / 12)) $((y0 + (y1 - y0) * i / 12))
    done
    wait_handled
}

# drag_backdrop X0 Y0 X1 Y1: presses at one point of the backdrop, moves in steps and
# releases at the other.
drag_backdrop() {
    hold_drag "$@"
    ask release 1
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

# The condition for points of a selected frame's outline in a red group colour.
RED_FRAME_INK='r > 0.55 && g < 0.3 && b < 0.3'

# red_frame [X Y W H]: "X Y W H", the box of the red points in the instrument view of the
# last picture (or in that part of the backdrop), on the backdrop: the selected
# instrument's frame.
red_frame() {
    local box
    local x=${1:-${INSTRUMENT_VIEW[0]}} y=${2:-${INSTRUMENT_VIEW[1]}} w=${3:-${INSTRUMENT_VIEW[2]}} h=${4:-${INSTRUMENT_VIEW[3]}}
    box=$(probed -crop "${w}x$h+$((origin_x + x))+$((origin_y + y))" +repage \
        -fx "$RED_FRAME_INK ? 1 : 0" -format '%@' info:)
    [[ "$box" =~ ^([0-9]+)x([0-9]+)\+([0-9]+)\+([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -gt 4 ] &&
        [ "${BASH_REMATCH[1]}" -lt "$w" ] || fail "no red frame in the instrument view ($box)"
    echo $((x + BASH_REMATCH[3])) $((y + BASH_REMATCH[4])) "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
}

# reddened X Y W H: the share in percent of the points of that part of the backdrop in the
# last picture that are tinted red, as a frame is filled over an invalid place.
reddened() {
    probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'r > 0.3 && r > 2 * g && r > 2 * b ? 1 : 0' -format '%[fx:int(100*mean)]' info:
}

# band_red X Y W H: the share in percent of that band of the backdrop in the last picture
# that is red, as a frame's outline is.
band_red() {
    probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'r > 0.55 && g < 0.3 && b < 0.3 ? 1 : 0' -format '%[fx:int(100*mean)]' info:
}

# close_button X Y W: how many light points the close button shows in the top right
# corner of the frame at X Y, W wide, in the last picture.
close_button() {
    probed -crop "14x14+$((origin_x + $1 + $3 - 18))+$((origin_y + $2 + 1))" +repage \
        -fx 'r > 0.6 && g > 0.6 && b > 0.6 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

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

# button_parts PRESET: "CLASS X0 Y0 W H" of every instrument's button part that has a
# place on the raster, one a line.
button_parts() {
    awk '
        function text(line) { sub(/^[^>]*>/, "", line); sub(/<.*/, "", line); return line }
        /^\t\t\t\t<[A-Za-z]+Instrument>$/ { class = substr($0, 6, length($0) - 6) }
        /^\t\t\t\t\t<ButtonsConfig>$/ { inside = 1; n = 0; next }
        /^\t\t\t\t\t<\/ButtonsConfig>$/ { inside = 0 }
        inside && /^\t\t\t\t\t\t<Raster(X0|Y0|Width|Height)>/ {
            v[n++] = text($0)
            if (n == 4 && v[2] > 0 && v[3] > 0) print class, v[0], v[1], v[2], v[3]
        }' "$1"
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
    probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx 'max(r, max(g, b)) > 0.15 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

# placed_with_size PRESET CLASS: whether the preset holds an instrument of that class with
# a size.
placed_with_size() {
    local w h
    read -r w h <<<"$(placed_size "$1" "$2")"
    [ "${w:-0}" -gt 0 ] && [ "${h:-0}" -gt 0 ]
}

# --- 4. a new audio group ----------------------------------------------------------
GROUP_BOX=(126 168)

LOUDNESS_BOX=(297 168)

# list_shown: whether a combo box's list shows: the program's only window without a
# title of its own, which the window system names by the program's name.
list_shown() { shown_window 'Pravik PK2 - [0-9.]+'; }
list_hidden() { ! list_shown; }

# open_list X Y: opens the combo box at that point of the backdrop with a click and waits
# for a still screen. A busy program can handle the release so late that its list takes
# it for a choice of the current entry and closes again: then F4 opens the box, which the
# click has given the keyboard.
open_list() {
    local attempt
    click_backdrop "$1" "$2"
    for attempt in 1 2 3 4; do
        wait_for_list
        list_shown && return 0
        echo "the list at $1,$2 did not stay open (attempt $attempt)" >&2
        count retry
        type_keys F4
    done
    fail "the combo box at $1,$2 showed no list"
}

# wait_for_list: until the program has handled the click or key that opens a list, then
# until the screen is still.
wait_for_list() {
    wait_handled
    look
}

# close_list: closes the open list with Escape, which the main window would otherwise
# take for leaving full screen.
close_list() {
    list_shown || fail "no list open to close"
    type_keys Escape
    wait_until "the list stayed open after Escape" list_hidden
}

# choose_entry BOX KEYS...: opens a combo box with a click and picks an entry of its list
# with the keys.
choose_entry() {
    local box=$1
    shift
    open_list ${box}
    type_keys "$@" Return
    # The list, which bears the program's name as a dialog may, has gone once the program
    # has handled the keys.
    wait_handled
}

# group_matches PRESET NAME PATTERN: whether the group's line matches the extended regex.
group_matches() { group_line "$1" "$2" | grep -Eq -- "$3"; }

# wait_for_group PRESET NAME PATTERN: until the group's line matches the pattern.
wait_for_group() {
    wait_until "the group $2 of $(basename "$1") did not become '$3' (it was '$(group_line "$1" "$2")')" \
        group_matches "$@"
}

# load_line PRESET: the line each plug-in writes as it loads the preset's file.
load_line() {
    local orientation=ov5v
    [ "$1" = "$(preset_title "$1")" ] || orientation=ov5h
    echo "Loading file \"$(preset_folder $orientation)/$(preset_title "$1").XML\""
}

# loads_of PRESET: how many times the plug-ins have loaded that preset's file so far.
loads_of() { grep -c -F "$(load_line "$1")" "$log" || true; }

# wait_for_loads PRESET COUNT: until the plug-ins have loaded the preset more than COUNT
# times, once for each view. A failure names the files loaded last.
wait_for_loads() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    until [ "$(loads_of "$1")" -ge $(($2 + 2)) ]; do
        [ $SECONDS -lt $deadline ] ||
            fail "the views did not both load $1 ($2 loads before, $(loads_of "$1") now, of '$(load_line "$1")'; the last" \
                "files loaded: $(grep -o 'Loading file .*' "$log" | tail -n 4 | tr '\n' ' ')"
        pause 0.1
    done
}

# The dialog holds the meter's page of the group's settings, which comes later; its Ok
# keeps the name the plug-in proposed.
SETTINGS_DIALOG='Pravik PK2 - [0-9.]+'

# --- 5. the other orientation and back ----------------------------------------------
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

# --- 6. the configuration saved under a new name, and a new start -----------------------
CONFIG_SELECTOR=(625 60)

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

# --- numeric read-outs -------------------------------------------------------------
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

# drop_instrument PRESET LABEL CLASS X Y [NTH]: drags the instrument of that list label
# onto the point of the backdrop and waits until the preset holds it with a size. The
# entry is the first of that label below the list's top row, or the NTH of that label
# from there: a rotatable element is listed once per form, under one label, one entry
# after the other. The search starts below the top row, so where the label's first entry
# is the top row, the search finds its second, and NTH 0 takes the row above that.
drop_instrument() {
    local y
    y=$(searched_row "$2" "${6:-1}")
    drag_backdrop "$ROW_TEXT_X" "$y" "$4" "$5"
    wait_until "no $3 with a size reached $(basename "$1")" placed_with_size "$1" "$3"
}

# searched_row LABEL NTH: the middle of the row that the list's search selects for the
# label's NTH entry, searched twice from the list's top until both searches agree. A busy
# program can take longer than the search interval between two keys of one search and
# start a new one from the later key, which then picks another row.
searched_row() {
    local attempt first second
    for attempt in 1 2 3 4; do
        first=$(search_list "$1" "$2" "$work/row-first.rgb") || exit 1
        second=$(search_list "$1" "$2" "$work/row-second.rgb") || exit 1
        if [ "$first" = "$second" ] && cmp -s "$work/row-first.rgb" "$work/row-second.rgb"; then
            echo "$second"
            return 0
        fi
        echo "two searches for $1 chose different rows (attempt $attempt)" >&2
        count retry
    done
    fail "the list's search for $1 never chose the same row twice"
}

# search_list LABEL NTH ROW_PIXELS: from the list scrolled to its top, selects the
# label's NTH entry with the list's search; prints the middle of the highlighted row and
# keeps the row's pixels as ROW_PIXELS (raw RGB), to be compared byte for byte.
search_list() {
    local nth y
    # The wheel scrolls the list back to its top, so its first row is the one clicked.
    count wheel
    xdotool mousemove "$((origin_x + ROW_TEXT_X))" "$((origin_y + LIST_TOP + LIST_HEIGHT / 2))" \
        click --repeat 20 --delay 0 4
    click_backdrop "${FIRST_INSTRUMENT_ROW[@]}"
    type_search "$1"
    # Each key waits for the program to have handled the one before.
    for ((nth = $2; nth > 1; --nth)); do
        type_keys Down
    done
    [ "$2" -ne 0 ] || type_keys Up
    wait_handled
    park_pointer
    look
    y=$(highlight_y "$LIST_PROBE_X" "$LIST_TOP" "$LIST_HEIGHT") || exit 1
    probed -crop "${LIST_PROBE_X}x$((2 * LIST_ROW_HALF))+$origin_x+$((origin_y + y - LIST_ROW_HALF))" \
        +repage -depth 8 "rgb:$3"
    echo "$y"
}

# Half a list row's height: the part of a highlighted row that shows its entry.
LIST_ROW_HALF=10

# park_pointer: moves the pointer onto the backdrop's top-left corner, where it lights
# no list row: a row under a still pointer lights up once the list scrolls beneath it.
park_pointer() { ask move "$((origin_x + 2))" "$((origin_y + 2))"; }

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
    box=$(probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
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
    local file x y w h nx ny nw nh rows grey state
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
    read -r x y w h <<<"$(cell_box "$file" LoudnessNumericInstrument)"
    rows=$(numeric_rows "$1" "$x" "$y" "$w" "$h")
    read -r grey state <<<"$rows"
    echo "numeric read-outs, $1: a numeric read-out in place of the loudness sum, at cells $(placed_cells "$file" LoudnessNumericInstrument);" \
        "its grey row $grey above its coloured rows $state"
}

# numeric_rows ORIENTATION X Y W H: "GREY STATE", the boxes of the grey short-term row and
# of the green or yellow integrated and time rows below it, in the read-out at that
# place of the backdrop.
numeric_rows() {
    local x=$2 y=$3 w=$4 h=$5 gw gh gx gy sw sh sx sy
    # Below a selected frame's close button.
    read -r gw gh gx gy <<<"$(ink_box $((x + 6)) $((y + 18)) $((w - 12)) $((h - 24)) "$GREY_TEXT")"
    read -r sw sh sx sy <<<"$(ink_box $((x + 6)) $((y + 18)) $((w - 12)) $((h - 24)) "$STATE_TEXT")"
    [ -n "${gh:-}" ] && [ -n "${sh:-}" ] || fail "the $1 read-out shows no grey row or no coloured rows ('$gw $gh' '$sw $sh')"
    [ $((gy + gh)) -le $((sy + 2)) ] && [ "$sh" -gt $((gh * 3 / 2)) ] ||
        fail "the $1 read-out's grey row (${gw}x$gh at $gx $gy) is not above its two coloured rows (${sw}x$sh at $sx $sy)"
    echo "${gw}x$gh ${sw}x$sh"
}

# dialnorm_page ORIENTATION FOLDER: the dialnorm page in place of the programme meter.
dialnorm_page() {
    local file x y w h rows labels values
    file="$(preset_folder "$2")/$NUMERIC_SURROUND.XML"
    read -r x y w h <<<"$(cell_box "$file" ProgramMeterInstrument)"
    delete_instrument "$file" ProgramMeterInstrument
    drop_instrument "$file" Dialnorm DialnormInstrument $((x + w / 2)) $((y + h / 2))
    settle "dialnorm-$1"
    read -r x y w h <<<"$(cell_box "$file" DialnormInstrument)"
    rows=$(dialnorm_rows "$1" "$x" "$y" "$w" "$h")
    read -r labels values <<<"$rows"
    echo "numeric read-outs, $1: a dialnorm page in place of the programme meter, at cells $(placed_cells "$file" DialnormInstrument);" \
        "labels $labels left of values and number $values"
}

# dialnorm_rows ORIENTATION X Y W H: "LABELS VALUES", the boxes of the grey labels and of
# the green or yellow values and large number right of and below them, in the dialnorm
# page at that place of the backdrop.
dialnorm_rows() {
    local x=$2 y=$3 w=$4 h=$5 gw gh gx gy sw sh sx sy
    read -r gw gh gx gy <<<"$(ink_box $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)) "$GREY_TEXT")"
    read -r sw sh sx sy <<<"$(ink_box $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)) "$STATE_TEXT")"
    [ -n "${gh:-}" ] && [ -n "${sh:-}" ] || fail "the $1 dialnorm page shows no labels or no values ('$gw $gh' '$sw $sh')"
    [ "$gx" -lt "$sx" ] && [ $((sy + sh)) -gt $((gy + gh)) ] && [ "$sh" -gt $((h / 3)) ] ||
        fail "the $1 dialnorm page's labels (${gw}x$gh at $gx $gy) are not left of its values and number (${sw}x$sh at $sx $sy)"
    echo "${gw}x$gh ${sw}x$sh"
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

# load_from_shown PRESET: loads the preset from the preset page, whichever preset the
# screen shows and however it lies; places are then taken in the loaded one's layout.
load_from_shown() {
    local current shown=vertical
    # The layout is told from a first picture, so that the wait for a still screen
    # leaves out the parts that move in the layout shown.
    orient vertical
    new_picture
    upright || shown=horizontal
    orient "$shown"
    look
    current=$(window_title)
    current=${current#"$title_prefix"}
    [ "$shown" = vertical ] || current="ov5h/$current"
    open_presets_page
    load_preset "$current" "$1"
    if [ "$1" = "$(preset_title "$1")" ]; then orient vertical; else orient horizontal; fi
}

numeric_road() {
    load_from_shown "$NUMERIC_STEREO"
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

# --- free cells and selected frames ----------------------------------------------
# The raster cells at the screen's bottom-right corner that hold the info element, with a
# margin.
INFO_CORNER_CELLS=(8 5)

# taken_cells PRESET: "X0 Y0 W H" of every instrument and button part of the preset, one a
# line.
taken_cells() {
    groups "$1" | cut -d'|' -f5 | tr ' ' '\n' | awk 'NF' |
        awk '/Instrument$/ { n = 0; next } { v[n++] = $0 } n == 4 { print v[0], v[1], v[2], v[3]; n = 0 }'
    button_parts "$1" | cut -d' ' -f2-
}

# free_cells PRESET COLUMNS ROWS W H: "X0 Y0" of the first place of W x H cells, row by
# row from the top left, that no instrument of the preset and not the info element in the
# bottom-right corner takes; empty when there is none.
free_cells() {
    { taken_cells "$1"; echo $(($2 - INFO_CORNER_CELLS[0])) $(($3 - INFO_CORNER_CELLS[1])) "${INFO_CORNER_CELLS[@]}"; } |
        awk -v columns="$2" -v rows="$3" -v w="$4" -v h="$5" '
            { for (y = $2; y < $2 + $4; ++y) for (x = $1; x < $1 + $3; ++x) taken[x "," y] = 1 }
            END {
                for (y0 = 0; y0 + h <= rows; ++y0)
                    for (x0 = 0; x0 + w <= columns; ++x0) {
                        free = 1
                        for (y = y0; free && y < y0 + h; ++y)
                            for (x = x0; free && x < x0 + w; ++x)
                                if ((x "," y) in taken) free = 0
                        if (free) { print x0, y0; exit }
                    }
            }'
}

# cells_on_backdrop X0 Y0 W H: "X Y W H", those cells of the current orientation's
# instrument view on the backdrop.
cells_on_backdrop() {
    local vx vy vw vh columns rows
    read -r vx vy vw vh columns rows <<<"$(numeric_view_area)"
    echo $((vx + $1 * vw / columns)) $((vy + $2 * vh / rows)) $(($3 * vw / columns)) $(($4 * vh / rows))
}

# button_block_cells PRESET CLASS: "X0 Y0 W H" of that instrument's button part.
button_block_cells() { button_parts "$1" | awk -v class="$2" '$1 == class { print $2, $3, $4, $5 }'; }

# element_cells PRESET CLASS PART: the cells of the instrument, or of its button part
# with PART "buttons".
element_cells() {
    if [ "$3" = buttons ]; then button_block_cells "$1" "$2"; else placed_cells "$1" "$2"; fi
}

# Cells of a placed element, "X0 Y0 W H".
PLACED_CELLS='^[0-9]+ [0-9]+ [1-9][0-9]* [1-9][0-9]*$'

# placed_element_cells PRESET CLASS PART: the element's cells, read again while the preset
# is being written.
placed_element_cells() {
    local cells deadline=$((SECONDS + WAIT_LIMIT_S))
    until cells=$(element_cells "$1" "$2" "$3") && [[ "$cells" =~ $PLACED_CELLS ]]; do
        [ $SECONDS -lt $deadline ] || fail "the $2 $3 has no cells in $(basename "$1")"
        pause 0.1
    done
    echo "$cells"
}

# element_moved PRESET CLASS PART CELLS: whether the element is placed on cells other than
# CELLS.
element_moved() {
    local cells
    cells=$(element_cells "$1" "$2" "$3")
    [[ "$cells" =~ $PLACED_CELLS ]] && [ "$cells" != "$4" ]
}

# pull_element_corner PRESET CLASS PART INK CORNER X Y: drags the selected element's
# frame corner (top-left or bottom-right), found in the last picture around its cells by
# the fx condition INK of its group's colour, to the point and waits until its cells
# change.
pull_element_corner() {
    local before x y w h fw fh fx fy
    before=$(placed_element_cells "$1" "$2" "$3")
    # shellcheck disable=SC2086 # four numbers
    read -r x y w h <<<"$(cells_on_backdrop $before)"
    read -r fw fh fx fy <<<"$(ink_box $((x - 8)) $((y - 8)) $((w + 16)) $((h + 16)) "$4")"
    [ -n "${fy:-}" ] || fail "no frame in its group's colour around the $2 $3 at cells $before"
    fx=$((x - 8 + fx))
    fy=$((y - 8 + fy))
    if [ "$5" = top-left ]; then
        drag_backdrop $((fx + 1)) $((fy + 1)) "$6" "$7"
    else
        drag_backdrop $((fx + fw - 2)) $((fy + fh - 2)) "$6" "$7"
    fi
    wait_until "the $2 $3's $5 corner did not move from cells $before" element_moved "$1" "$2" "$3" "$before"
    look
}

# drop_filling_free_cells PRESET LABEL CLASS PART INK W H [NTH]: drops the element of
# that list label (its NTH entry, as drop_instrument takes it) onto the middle of the
# first free W x H cells of the preset, where it comes at most at its default
# size, selects it by a press on its middle (a drop leaves the selection where it was)
# and pulls its frame's corners, drawn in the fx condition INK, onto the place's corners.
drop_filling_free_cells() {
    local columns rows fx fy x y w h ex ey ew eh
    read -r _ _ _ _ columns rows <<<"$(numeric_view_area)"
    read -r fx fy <<<"$(free_cells "$1" "$columns" "$rows" "$6" "$7")"
    [ -n "${fy:-}" ] || fail "$(basename "$1") has no free $6 x $7 cells for the $2: $(groups "$1")"
    read -r x y w h <<<"$(cells_on_backdrop "$fx" "$fy" "$6" "$7")"
    drop_instrument "$1" "$2" "$3" $((x + w / 2)) $((y + h / 2)) ${8:+"$8"}
    read -r ex ey ew eh <<<"$(placed_element_cells "$1" "$3" "$4")"
    read -r ex ey ew eh <<<"$(cells_on_backdrop "$ex" "$ey" "$ew" "$eh")"
    click_backdrop $((ex + ew / 2)) $((ey + eh / 2))
    look
    read -r ex ey ew eh <<<"$(placed_element_cells "$1" "$3" "$4")"
    [ "$ex $ey" = "$fx $fy" ] || pull_element_corner "$1" "$3" "$4" "$5" top-left "$x" "$y"
    read -r ex ey ew eh <<<"$(placed_element_cells "$1" "$3" "$4")"
    [ $((ex + ew)) -eq $((fx + $6)) ] && [ $((ey + eh)) -eq $((fy + $7)) ] ||
        pull_element_corner "$1" "$3" "$4" "$5" bottom-right $((x + w)) $((y + h))
    [ "$(placed_element_cells "$1" "$3" "$4")" = "$fx $fy $6 $7" ] ||
        fail "the $2 does not fill the free cells $fx $fy $6 $7: $(element_cells "$1" "$3" "$4")"
}

# --- the programme meter's page ----------------------------------------------------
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
    light=$(probed -crop "${MENU_VIEW[2]}x${MENU_VIEW[3]}+$((origin_x + MENU_VIEW[0]))+$((origin_y + MENU_VIEW[1]))" \
        +repage -fx 'r > 0.7 && g > 0.7 && b > 0.7 ? 1 : 0' -format '%[fx:int(100 * mean)]' info:)
    [ "$light" -gt 50 ]
}

# right_column X Y: the point of the backdrop where the menu view shows the menu picture's
# point X Y of its right end, after ">>".
right_column() { echo $((MENU_VIEW[0] + $1 - (MENU_PICTURE_W - MENU_VIEW[2]))) $((MENU_VIEW[1] + $2)); }

# choice_red CHOICE: the red part of a choice's button in the right column of the last
# picture, left of its caption; CHOICE is its middle in the menu picture, "X Y".
choice_red() {
    local x y red
    # shellcheck disable=SC2086 # the choice's "X Y"
    read -r x y <<<"$(right_column $1)"
    IFS=, read -r red _ <<<"$(pixel $((x - 70)) "$y")"
    echo "$red"
}

# choices_shown SELECTED OTHER: whether a new picture shows two choices in the menu view's
# right column, SELECTED drawn selected (dark) and OTHER not (light).
choices_shown() {
    look
    [ "$(choice_red "$1")" -lt 100 ] && [ "$(choice_red "$2")" -gt 180 ]
}

# meter_orientation PRESET: the BarOrientation of the preset's programme meter.
meter_orientation() { placed "$1" ProgramMeterInstrument BarOrientation BarDesign | cut -d' ' -f1; }

# oriented PRESET ORIENTATION: whether the preset's programme meter is saved so.
oriented() { [ "$(meter_orientation "$1")" = "$2" ]; }

meter_page_road() {
    local preset=$1 file x y w h was wanted choice shown
    load_from_shown "$preset"
    file="$(preset_folder ov5v)/$preset.XML"
    was=$(meter_orientation "$file")
    case "$was" in
    BarOrientationVertical)
        wanted=BarOrientationHorizontal choice=("${HORIZONTAL_CHOICE[@]}") shown=("${VERTICAL_CHOICE[@]}") ;;
    BarOrientationHorizontal)
        wanted=BarOrientationVertical choice=("${VERTICAL_CHOICE[@]}") shown=("${HORIZONTAL_CHOICE[@]}") ;;
    *) fail "$preset holds no programme meter with an orientation ('$was')" ;;
    esac
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    read -r x y w h <<<"$(cell_box "$file" ProgramMeterInstrument)"
    click_backdrop $((x + w / 2)) $((y + h / 2))
    look
    click_backdrop "${EDIT_TAB[@]}"
    settle meter-page
    menu_page_shown || fail "the edit scene shows no page for the programme meter of $preset"
    click_backdrop $((MENU_VIEW[0] + ORIENTATION_CELL[0])) $((MENU_VIEW[1] + ORIENTATION_CELL[1]))
    look
    click_backdrop "${MENU_RIGHT_PAGE[@]}"
    # The press on the cell is answered by its choices, the current one selected.
    wait_until "the page of $preset's meter shows no orientation choices" choices_shown "${shown[*]}" "${choice[*]}"
    settle meter-page-choices
    # shellcheck disable=SC2046 # the point's "X Y"
    click_backdrop $(right_column "${choice[@]}")
    wait_until "the programme meter of $preset was not saved as $wanted" oriented "$file" "$wanted"
    settle meter-page-turned
    click_backdrop "${EDIT_SCENE_INSTRUMENTS_TAB[@]}"
    settle meter-turned
    echo "programme meter page: the page of $preset's meter in the edit scene; $was turned to $(meter_orientation "$file")"
}
