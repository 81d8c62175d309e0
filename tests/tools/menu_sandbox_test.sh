#!/usr/bin/env bash
# Drives the menu sandbox on a virtual X display: opens each demo page and each
# instrument screen in both orientations, keeps a picture of the window, clicks through
# the page or the screen's control bar as a user would and checks that the plug-in
# answers.
#
#     menu_sandbox_test.sh SANDBOX ARTIFACTS CONFIGURATION SDI_CONFIGURATION [ORIENTATION [PART]]
#
# CONFIGURATION is the fixture configuration the keys, routing and group pages and the
# programme meter pages start on; SDI_CONFIGURATION the SDI variant's, for the routing
# page of an SDI group and the output routing page. ORIENTATION, landscape or portrait,
# walks that one only, and PART (see PARTS below) only those pages, so that the parts
# can run side by side, each on a display of its own; by default both orientations and
# every part.
#
# Pictures go to ARTIFACTS/<page or screen>-<orientation>*.png, the sandbox's output to
# ARTIFACTS/<part>-<orientation>/<page or screen>-<orientation>.{log,stderr}: a screen
# and a page of the same name, walked side by side, keep their output apart.
# Every wait is for a condition, with a generous limit, so a slow machine only takes
# longer: each press, release and key waits for the sandbox's answer, which comes once
# the plug-in has run it and its picture has settled, before the walk goes on. With
# MENU_SANDBOX_FRAME_DELAY_MS set the sandbox draws its frames that much slower.
#
# One sandbox serves the pages one after the other that it starts with the same
# options, each on a fresh plug-in in a new folder (menusandbox.cpp): only a page with
# files of its own, help files, a stick or a device root, has a process of its own.
set -euo pipefail

# shellcheck source=../common/xdriver.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../common/xdriver.sh"
run_on_virtual_display 1024x1024x24 "$@"
SANDBOX="$1"
ARTIFACTS="$2"
CONFIGURATION="$3"
SDI_CONFIGURATION="$4"
ORIENTATIONS="${5:-landscape portrait}"
mkdir -p "$ARTIFACTS"
# The display agent presses for the walk; it starts before the pipes of the sandboxes.
agent_folder=$(mktemp -d)
start_display_agent "${SANDBOX%/*}/../tests/displayagent" "$agent_folder"

window=""

DRIVEN=sandbox

# The inputs the walk has sent the sandbox started last, and the index of the first log
# line not yet looked at for their answers (see menusandboxhost.h).
inputs_sent=0
answers_read=0

# The folder of the sandbox's output in the part walked (see above).
OUTPUT="$ARTIFACTS"

# The sandbox that serves pages (its process, or none), the options it serves them with
# and the descriptor of its commands.
serving_pid=""
serving_options=""
commands_fd=""

# end_commands: the end of the commands of the sandbox that serves pages, if any.
end_commands() {
    [ -z "$commands_fd" ] || exec {commands_fd}>&-
    commands_fd=""
}

# A walk that fails ends its sandbox too: one that serves pages ends its page on SIGTERM
# and then itself at the end of its commands.
trap 'end_commands; stop_driven; stop_display_agent; rm -rf "$agent_folder"' EXIT

# end_serving: ends the sandbox that serves pages, if any, by the end of its commands;
# it must end with status 0.
end_serving() {
    [ -n "$serving_pid" ] || return 0
    end_commands
    driven_pid=$serving_pid
    serving_pid=""
    DRIVEN="sandbox serving pages"
    wait_for_end "the end of its commands"
}

# serve ORIENTATION OPTIONS...: a sandbox that serves pages with the options from now
# on, unless one does already; its output outside pages goes to
# OUTPUT/serving-ORIENTATION.*.{log,stderr}.
serve() {
    local orientation="$1" option=()
    shift
    [ -z "$serving_pid" ] || [ "$serving_options" != "$orientation $*" ] || return 0
    end_serving
    [ "$orientation" = portrait ] && option=(--portrait)
    local commands
    commands=$(mktemp -u "$OUTPUT/serving-$orientation.XXXXXX")
    mkfifo "$commands"
    "$SANDBOX" "${option[@]}" "$@" --commands --output "$OUTPUT" <"$commands" \
        >"$commands.log" 2>"$commands.stderr" &
    serving_pid=$!
    serving_options="$orientation $*"
    exec {commands_fd}>"$commands"
    rm -f "$commands"
}

# await_window NAME ORIENTATION: the window of the sandbox started last, titled by NAME,
# once it shows.
await_window() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    until window=$(xdotool search --onlyvisible --name "^menu_sandbox $1 $2\$" | head -n 1) && [ -n "$window" ]; do
        kill -0 "$driven_pid" 2>/dev/null || fail "the $DRIVEN ended before its window showed"
        [ $SECONDS -lt $deadline ] || fail "no window for $1 $2 within $WAIT_LIMIT_S s"
        pause 0.1
    done
}

# launch NAME ORIENTATION ARGUMENTS...: the sandbox with the arguments (options, then the
# page or "--screen SCREEN"): waits for its window, titled by NAME, and its first
# picture. A page with files of its own starts a sandbox of its own; any other is served
# by a sandbox that serves pages with the same options.
launch() {
    local name="$1" orientation="$2"
    shift 2
    local options=("${@:1:$#-1}") page="${*: -1}" kind=page
    if [ ${#options[@]} -gt 0 ] && [ "${options[-1]}" = --screen ]; then
        kind=screen
        unset 'options[-1]'
    fi
    local own=""
    [[ ! " ${options[*]} " =~ \ --(help-files|usb-stick|device-root)\  ]] || own=yes
    if [ -n "$own" ]; then
        end_serving
    else
        serve "$orientation" "${options[@]}"
    fi
    new_log "$OUTPUT/$name-$orientation.log"
    inputs_sent=0
    answers_read=0
    DRIVEN="sandbox on $name"
    if [ -n "$own" ]; then
        local option=()
        [ "$orientation" = portrait ] && option=(--portrait)
        "$SANDBOX" "${option[@]}" "$@" >"$log" 2>"$OUTPUT/$name-$orientation.stderr" &
        driven_pid=$!
    else
        driven_pid=$serving_pid
        echo "$kind $page" >&"$commands_fd"
    fi
    await_window "$name" "$orientation"
    wait_for_line '^shown 1 '
}

# served: whether the page shown is served by a sandbox that goes on after it.
served() {
    [ -n "$serving_pid" ] && [ "$driven_pid" = "$serving_pid" ]
}

# start PAGE ORIENTATION: the sandbox on the demo page.
start() {
    launch "$1" "$2" "$1"
}

# start_screen SCREEN ORIENTATION: the sandbox on the instrument screen.
start_screen() {
    launch "$1" "$2" --screen "$1"
}

# What the walk sent and kept, for its closing line: the presses of the mouse button,
# the keys of the host's keyboard and the pictures kept in ARTIFACTS.
presses=0
keys=0
pictures=0

# capture NAME SIZE: keeps a picture of the window as ARTIFACTS/NAME.png, checked for
# its size.
capture() {
    local file="$ARTIFACTS/$1.png"
    ask png "$window" "$file"
    [ "$agent_answer" = "$2" ] || fail "$file is $agent_answer, not $2"
    pictures=$((pictures + 1))
}

# await_answer COUNT: the walk has sent the sandbox COUNT more inputs; waits until the
# sandbox has answered them all, or has closed its menu, after which it answers no more
# and ends. A press that the plug-in dropped, for landing within the hold-off of the one
# before or as the second press of a double click, fails the walk.
await_answer() {
    local deadline=$((SECONDS + WAIT_LIMIT_S)) line
    inputs_sent=$((inputs_sent + $1))
    while :; do
        read_log
        while [ "$answers_read" -lt ${#log_lines[@]} ]; do
            line=${log_lines[answers_read]}
            answers_read=$((answers_read + 1))
            [[ $line =~ ^input\ ([0-9]+)\ (.*)\ dropped$ ]] &&
                fail "the sandbox dropped input ${BASH_REMATCH[1]} (${BASH_REMATCH[2]}) of the walk's $inputs_sent"
            [[ $line =~ ^answered\ ([0-9]+)$ ]] && [ "${BASH_REMATCH[1]}" -ge "$inputs_sent" ] && return
            [ "$line" != closed ] || return 0
        done
        kill -0 "$driven_pid" 2>/dev/null || { read_log; [ "$answers_read" -lt ${#log_lines[@]} ]; } ||
            fail "the $DRIVEN ended before answering input $inputs_sent"
        [ $SECONDS -lt $deadline ] || fail "no answer to input $inputs_sent within $WAIT_LIMIT_S s"
        pause 0.05
    done
}

# The window system makes a second press within its double-click interval a double
# click, which the sandbox, as the configurator, does not pass on. The sandbox is told a
# short interval, and a press comes at least that long after the one before, with a
# margin for the window system's milliseconds: the X server stamps a press while the
# display agent sends it, between the walk's clock readings around it.
DOUBLE_CLICK_INTERVAL_MS=100
export MENU_SANDBOX_DOUBLE_CLICK_INTERVAL_MS=$DOUBLE_CLICK_INTERVAL_MS
PRESS_INTERVAL_US=$(((DOUBLE_CLICK_INTERVAL_MS + 20) * 1000))
last_press_us=0

# wait_for_press_interval: until PRESS_INTERVAL_US have passed since the last press.
wait_for_press_interval() {
    local wait_us=$((last_press_us + PRESS_INTERVAL_US - ${EPOCHREALTIME/./})) seconds
    [ "$wait_us" -gt 0 ] || return 0
    printf -v seconds '%d.%06d' $((wait_us / 1000000)) $((wait_us % 1000000))
    pause "$seconds"
}

# mouse_down: presses the button where the pointer is, at least PRESS_INTERVAL_US after
# the last press.
mouse_down() {
    wait_for_press_interval
    ask press 1
    last_press_us=${EPOCHREALTIME/./}
    presses=$((presses + 1))
}

# press_at X Y: presses and releases the window's point and waits for the answer.
press_at() {
    ask move "$1" "$2" "$window"
    mouse_down
    pause 0.1
    ask release 1
    await_answer 2
}

# press_line LINE: presses and releases the point a picture's line gives after its kind.
press_line() {
    local x y
    read -r _ x y _ <<<"$1"
    press_at "$x" "$y"
}

# click CAPTION: presses and releases the centre of the newest picture's button.
click() {
    read_log
    find_line "^button [0-9]+ [0-9]+ $1( \(selected\))?\$" 0 ${#log_lines[@]} || fail "no button '$1'"
    press_line "$found"
}

# press_view CLASS: presses and releases the centre of the newest picture's view of
# that instrument class.
press_view() {
    local x y w h
    read_log
    picture_line "^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ $1( \(focus\))?\$" || fail "no view of $1"
    read -r _ x y w h _ <<<"$found"
    press_at $((x + w / 2)) $((y + h / 2))
}

# press_view_number N CLASS: presses and releases the centre of the newest picture's Nth
# view (from 1) of that class and waits until that view has the focus.
press_view_number() {
    local x y w h
    read_log
    picture_line "^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ $2( \(focus\))?\$" "$1" || fail "no view $1 of $2"
    read -r _ x y w h _ <<<"$found"
    press_at $((x + w / 2)) $((y + h / 2))
    wait_for_picture "^view $x $y $w $h $2 \(focus\)\$"
}

# hold CAPTION: presses the newest picture's button and keeps it down; release lets go.
hold() {
    local x y
    read_log
    picture_line "^button [0-9]+ [0-9]+ $1\$" || fail "no button '$1'"
    read -r _ x y _ <<<"$found"
    ask move "$x" "$y" "$window"
    mouse_down
    await_answer 1
}

release() {
    ask release 1
    await_answer 1
}

# stop: ends an instrument screen as a driver does, with SIGTERM; it must shut down
# cleanly, and a sandbox that serves pages goes on.
stop() {
    kill -TERM "$driven_pid"
    if served; then
        wait_for_line '^ended$'
    else
        wait_for_end "SIGTERM"
    fi
}

# refused ARGUMENTS...: the sandbox refuses them with a message and a non-zero status,
# leaving no window.
refused() {
    local status=0 output
    output=$("$SANDBOX" "$@" 2>&1) || status=$?
    [ "$status" -ne 0 ] || fail "the sandbox accepted: $*"
    grep -q '^menu_sandbox: ' <<<"$output" || fail "no message for: $*"
    if xdotool search --name '^menu_sandbox ' >/dev/null; then
        fail "a window is left after: $*"
    fi
}

# refused_command COMMAND: a sandbox that serves pages refuses the command with a
# message that names it, in the named page's output, and a non-zero status, leaving no
# window.
refused_command() {
    local status=0 output="$OUTPUT/refused"
    mkdir -p "$output"
    "$SANDBOX" --commands --output "$output" <<<"$1" >/dev/null 2>&1 || status=$?
    [ "$status" -ne 0 ] || fail "the serving sandbox accepted: $1"
    grep -qF "menu_sandbox: no page or screen for the command \"$1\"" "$output/${1#* }-landscape.stderr" ||
        fail "no message for: $1"
    if xdotool search --name '^menu_sandbox ' >/dev/null; then
        fail "a window is left after: $1"
    fi
}

# finish: the page ends by itself once the menu has closed, and with it a sandbox that
# does not serve pages.
finish() {
    wait_for_line '^closed$'
    if served; then
        wait_for_line '^ended$'
    else
        wait_for_end "closing the menu"
    fi
}

# newest_picture: the lines of the newest finished picture as last read: its callers'
# pipelines run in subshells, which cannot read the log on, so they call read_log first.
newest_picture() {
    local i
    for ((i = picture_first; i < picture_shown; i++)); do
        printf '%s\n' "${log_lines[i]}"
    done
}

# await_picture WHAT TEST...: until TEST, a command with its arguments, passes on the
# newest finished picture; each picture is tested once. WHAT names the picture awaited in
# the failure messages.
await_picture() {
    local what="$1" deadline=$((SECONDS + WAIT_LIMIT_S)) tested=""
    shift
    while :; do
        read_log
        if [ "$picture_shown" != "$tested" ]; then
            tested=$picture_shown
            "$@" && return
        fi
        kill -0 "$driven_pid" 2>/dev/null || fail "the $DRIVEN ended before a picture $what"
        [ $SECONDS -lt $deadline ] || fail "no picture $what within $WAIT_LIMIT_S s"
        pause 0.1
    done
}

# picture_matches PATTERN [ABSENT]: whether the newest picture has a line matching
# PATTERN and, when given, none matching ABSENT.
picture_matches() {
    picture_has "$1" && { [ -z "${2:-}" ] || ! picture_has "$2"; }
}

# wait_for_picture PATTERN [ABSENT]: until the newest finished picture has a line
# matching PATTERN and, when given, none matching ABSENT.
wait_for_picture() {
    await_picture "with '$1'" picture_matches "$@"
}

# choose CAPTION: presses the newest picture's button unless it shows selected already,
# and waits for the picture where it does. A press on what is chosen already rebuilds the
# page to the same picture, which the sandbox does not report again, and a press that
# lands while a page is rebuilt is lost.
choose() {
    local selected="^button [0-9]+ [0-9]+ $1 \\(selected\\)\$"
    read_log; picture_has "$selected" && return
    click "$1"
    wait_for_picture "$selected"
}

# click_key LABEL: touches the on-screen key with that label in the newest picture.
click_key() {
    read_log
    picture_line "^key [0-9]+ [0-9]+ $1\$" || fail "no key '$1'"
    press_line "$found"
}

# type_key KEYSYM: presses a key of the host's keyboard in the window and waits for the
# answer.
type_key() {
    xdotool key --clearmodifiers "$1"
    keys=$((keys + 1))
    await_answer 1
}

# gain_caption: the newest picture's caption of the open gain field, "-20.0 dB" and so on.
gain_caption() {
    newest_picture | sed -nE 's/^button [0-9]+ [0-9]+ (-?[0-9]+\.[0-9] dB) \(selected\)$/\1/p' | tail -n 1
}

# gain_step FROM TO: how far the gain went from one caption to the other, in dB.
gain_step() {
    awk -v from="${1% dB}" -v to="${2% dB}" 'BEGIN { printf "%.1f\n", to - from }'
}

# open_loudness_page CAPTION PATTERN PICTURE [keep]: opens a page of the loudness demo
# page, waits for a picture of it with a line matching PATTERN, keeps the picture and,
# unless told to keep the page, goes back.
open_loudness_page() {
    click "$1"
    wait_for_picture "$2" '^button [0-9]+ [0-9]+ Test Time Control$'
    capture "$3" "$size"
    [ "${4:-}" = keep ] && return
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Test Time Control$'
}

# click_first CAPTION: presses the first button of the newest picture whose caption, or
# its first line, is CAPTION.
click_first() {
    read_log
    picture_line "^button [0-9]+ [0-9]+ $1( \(selected\))?\$" 1 || fail "no button '$1'"
    press_line "$found"
}

# click_lines FIRST SECOND: presses the newest picture's button whose caption has these
# two lines.
click_lines() {
    read_log
    picture_pair "$1" "$2( \(selected\))?" || fail "no button '$1 $2'"
    press_line "$found"
}

# capture_changed BEFORE NAME SIZE: keeps a picture of the window as ARTIFACTS/NAME.png
# once it differs from ARTIFACTS/BEFORE.png; for a change that adds no line to the
# pictures. The pictures taken until then are not kept.
capture_changed() {
    local deadline=$((SECONDS + WAIT_LIMIT_S)) file="$ARTIFACTS/$2.png" size changed
    while :; do
        # One convert writes the picture and counts the pixels that differ; one of another
        # size cannot be compared.
        read -r size changed < <(grab "$window" "$file" "$ARTIFACTS/$1.png" -metric AE -compare \
            -format '%wx%h %[distortion]\n' info:- 2>/dev/null || grab "$window" "$file" -format '%wx%h\n' info:-)
        [ "$size" = "$3" ] || fail "$file is $size, not $3"
        [ "$changed" = 0 ] || { pictures=$((pictures + 1)); return 0; }
        [ $SECONDS -lt $deadline ] || fail "$2 stayed as $1 for $WAIT_LIMIT_S s"
        pause 0.2
    done
}

# layout_press KIND PATTERN: presses the newest picture's layout line of that kind
# ("element", "icon" or "cursor") whose rest matches PATTERN.
layout_press() {
    read_log
    picture_line "^$1 [0-9]+ [0-9]+ $2( \(selected\))?\$" || fail "no $1 '$2'"
    press_line "$found"
}

# firmware_root FOLDER STATUS: a sandbox device root with a stick folder holding
# b-fw-1-10.bin and a stub "firmware-update" that writes its arguments to
# FOLDER/arguments, waits until the gate (a named pipe) is written to and ends with the
# status.
firmware_root() {
    mkdir -p "$1/usr/sbin" "$1/stick"
    : >"$1/stick/b-fw-1-10.bin"
    mkfifo "$1/gate"
    printf '#!/bin/sh\nprintf "%%s\\n" "$@" > "%s/arguments"\nread line < "%s/gate"\nexit %s\n' "$1" "$1" "$2" \
        >"$1/usr/sbin/firmware-update"
    chmod 700 "$1/usr/sbin/firmware-update"
}

# titled PATTERN: whether the newest picture, read on first, has a title matching PATTERN.
titled() {
    local pattern="^shown [0-9]+ $1\$"
    read_log
    [ "$picture_shown" -ge 0 ] && [[ ${log_lines[picture_shown]} =~ $pattern ]]
}

# wait_for_title PATTERN: until the newest picture's title matches PATTERN.
wait_for_title() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    until titled "$1"; do
        kill -0 "$driven_pid" 2>/dev/null || fail "the $DRIVEN ended before a picture titled '$1'"
        [ $SECONDS -lt $deadline ] || fail "no picture titled '$1' within $WAIT_LIMIT_S s"
        pause 0.1
    done
}

# back_to_main: Back from a page the main menu opened, saying yes when the preset editor
# asks whether to save, until the main menu is built again.
back_to_main() {
    click Back
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    until titled 'Main Menu'; do
        if picture_has '^button [0-9]+ [0-9]+ Yes$'; then
            click Yes
            wait_for_title 'Main Menu'
            return
        fi
        kill -0 "$driven_pid" 2>/dev/null || fail "the sandbox ended before the main menu came back"
        [ $SECONDS -lt $deadline ] || fail "no main menu within $WAIT_LIMIT_S s"
        pause 0.1
    done
}

refused --screen nowhere
refused --screen
refused --screen ppm tabs
refused --config "$ARTIFACTS/no such configuration" keys

walk_tabs() {
    # Tabs: the second tab rebuilds the page on it; Cancel leaves the menu.
    start tabs "$orientation"
    capture "tabs-$orientation" "$size"
    click Outputs
    wait_for_line '^tab Outputs$'
    wait_for_line '^button [0-9]+ [0-9]+ Output 1$'
    wait_for_line '^shown 2 '
    capture "tabs-outputs-$orientation" "$size"
    click Cancel
    finish
}

walk_message() {
    # Message: its only button, OK, goes back, which on the first page saves and closes.
    start message "$orientation"
    capture "message-$orientation" "$size"
    grep -Eq '^button [0-9]+ [0-9]+ (Save|Cancel|Help)$' "$log" && fail "the message page shows more than OK"
    click OK
    finish
}

walk_question() {
    # Question: No answers in the press's pass; the answer closes the menu.
    start question "$orientation"
    capture "question-$orientation" "$size"
    click No
    wait_for_line '^answer no$'
    finish
}

walk_choices() {
    # Choices: the shade field opens its grid of values beside the fields; Cancel leaves.
    start choices "$orientation"
    capture "choices-$orientation" "$size"
    grep -Eq '^button [0-9]+ [0-9]+ amber$' "$log" && fail "the shade grid is open before its field is pressed"
    click blue
    wait_for_line '^button [0-9]+ [0-9]+ amber$'
    wait_for_line '^shown 2 '
    capture "choices-grid-$orientation" "$size"
    click Cancel
    finish
}

walk_sliders() {
    # Sliders: the gain field opens its slider beside the fields; Cancel leaves.
    start sliders "$orientation"
    capture "sliders-$orientation" "$size"
    grep -Eq '^button [0-9]+ [0-9]+ choose default value$' "$log" && fail "a slider is open before its field is pressed"
    click '-20\.0 dB'
    wait_for_line '^button [0-9]+ [0-9]+ choose default value$'
    wait_for_line '^shown 2 '
    capture "sliders-gain-$orientation" "$size"
    # A press on ">", held until its answer, then at once a short second one, which lands
    # within the hold-off of the first one's release: each steps once, by the same step,
    # and nothing steps on once the mouse is up (a step that should not come is looked
    # for over 2 s).
    # The release follows the answer at once, and the first step is read from the answer's
    # picture afterwards: held for 30 frames, the button would repeat.
    read_log
    before=$(gain_caption)
    hold '>'
    local held_first=$picture_first held_shown=$picture_shown
    wait_for_press_interval
    ask release 1
    ask press 1
    last_press_us=${EPOCHREALTIME/./}
    presses=$((presses + 1))
    ask release 1
    await_answer 3
    read_log
    first=$(picture_first=$held_first picture_shown=$held_shown gain_caption)
    after=$(gain_caption)
    [ "$first" != "$before" ] && [ "$(gain_step "$before" "$first")" = "$(gain_step "$first" "$after")" ] ||
        fail "the two presses stepped the gain from $before to $first to $after"
    pause 2
    read_log
    [ "$(gain_caption)" = "$after" ] || fail "the gain went on from $after to $(gain_caption) with the mouse up"
    click Cancel
    finish
}

walk_colours() {
    # Colours: a colour field opens its palette only when pressed; the colour list opens
    # its fields, all closed. Cancel leaves.
    start colours "$orientation"
    capture "colours-$orientation" "$size"
    grep -Eq '^button [0-9]+ [0-9]+ Choose Default Color$' "$log" && fail "a palette is open before its field is pressed"
    click 'Needle Color'
    wait_for_line '^button [0-9]+ [0-9]+ Choose Default Color$'
    wait_for_line '^shown 2 '
    capture "colours-palette-$orientation" "$size"
    click Colors
    wait_for_line '^button [0-9]+ [0-9]+ Top Range$'
    wait_for_line '^shown 3 '
    capture "colours-list-$orientation" "$size"
    click Cancel
    finish
}

walk_activefields() {
    # Active fields: the bar row opens its checkboxes; switching bar C off rewrites the
    # row, whose second line then lists the other bars. Cancel leaves.
    start activefields "$orientation"
    capture "activefields-$orientation" "$size"
    click 'Active Bars'
    wait_for_line '^button [0-9]+ [0-9]+ LFE \(selected\)$'
    wait_for_line '^shown 2 '
    capture "activefields-bars-$orientation" "$size"
    click C
    wait_for_line '^L, R, LFE, Ls, Rs( \(selected\))?$'
    wait_for_line '^shown 3 '
    capture "activefields-bar-off-$orientation" "$size"
    click Cancel
    finish
}

walk_text() {
    # Text: the device name opens the text keyboard; an on-screen key and the host's
    # keys type into the name; the padded code opens the digit pad. Cancel leaves.
    start text "$orientation"
    capture "text-$orientation" "$size"
    grep -Eq '^key ' "$log" && fail "a keyboard is open before its field is pressed"
    click 'OV5 Studio'
    wait_for_picture '^key [0-9]+ [0-9]+ Q$'
    click_key 1
    wait_for_picture '^button [0-9]+ [0-9]+ OV5 Studio1 \(selected\)$'
    type_key b
    wait_for_picture '^button [0-9]+ [0-9]+ OV5 Studio1B \(selected\)$'
    type_key BackSpace
    wait_for_picture '^button [0-9]+ [0-9]+ OV5 Studio1 \(selected\)$'
    capture "text-keyboard-$orientation" "$size"
    click 0042
    wait_for_picture '^button [0-9]+ [0-9]+ 0042 \(selected\)$' '^key [0-9]+ [0-9]+ Q$'
    click_key 7
    wait_for_picture '^button [0-9]+ [0-9]+ 0427 \(selected\)$'
    capture "text-digits-$orientation" "$size"
    click Cancel
    finish
}

walk_allbuilders() {
    # All builders: a field of every row builder on three tabs. The level opens its grid
    # of values; the Text tab shows the text and number fields; on the Colors tab the
    # graphs' row opens the field colour pane. Cancel leaves.
    start allbuilders "$orientation"
    capture "allbuilders-$orientation" "$size"
    click mid
    wait_for_picture '^button [0-9]+ [0-9]+ high$'
    capture "allbuilders-level-$orientation" "$size"
    click Text
    wait_for_picture '^button [0-9]+ [0-9]+ OV5 Studio$'
    capture "allbuilders-text-$orientation" "$size"
    click Colors
    wait_for_picture '^button [0-9]+ [0-9]+ Configure$'
    click Configure
    wait_for_picture '^button [0-9]+ [0-9]+ Line \(selected\)$'
    capture "allbuilders-colors-$orientation" "$size"
    click Cancel
    finish
}

walk_keys() {
    # Keys: the plug-in starts on the fixture configuration; a demo instrument page over
    # its programme meter shows both "Keys" forms. "Configure" opens the meter's keys
    # page, whose key choice binds "Memory" to START; Back returns to the page with no
    # field selected. Cancel leaves.
    launch keys "$orientation" --config "$CONFIGURATION" keys
    wait_for_line '^preset KEYS$'
    capture "keys-$orientation" "$size"
    click Configure
    wait_for_picture '^button [0-9]+ [0-9]+ Reset Memory$'
    capture "keys-page-$orientation" "$size"
    click Memory
    wait_for_picture '^button [0-9]+ [0-9]+ START$'
    click START
    wait_for_picture '^START \(selected\)$'
    capture "keys-choice-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Configure$' '\(selected\)$'
    capture "keys-back-$orientation" "$size"
    click Cancel
    finish
}

walk_lock() {
    # Lock: the tabs page behind the lock page with the PIN 6087, which shows Help and
    # Cancel only. A wrong fourth digit keeps the lock; the backspace key and the right
    # digit open the tabs page.
    start lock "$orientation"
    wait_for_picture '^key [0-9]+ [0-9]+ <-$'
    read_log; picture_has '^button [0-9]+ [0-9]+ (Save|Back)$' && fail "the lock page shows Save or Back"
    capture "lock-$orientation" "$size"
    for digit in 6 0 8 9; do
        click_key "$digit"
    done
    read_log; picture_has '^button [0-9]+ [0-9]+ Input 1$' && fail "a wrong PIN opened the page"
    wait_for_picture '^key [0-9]+ [0-9]+ 7$'
    click_key '<-'
    click_key 7
    wait_for_picture '^button [0-9]+ [0-9]+ Input 1$' '^key '
    capture "lock-open-$orientation" "$size"
    click Cancel
    finish
}

walk_locksettings() {
    # Lock settings: "off" shows the lock alone; a fixed PIN adds the restriction
    # switches, "Custom Pin" the PIN and its pad. Cancel leaves.
    start locksettings "$orientation"
    read_log; picture_has '^button [0-9]+ [0-9]+ (Enabled|Disabled)$' && fail "switches shown with the lock off"
    capture "locksettings-off-$orientation" "$size"
    click off
    wait_for_picture '^button [0-9]+ [0-9]+ 6087$'
    click 6087
    wait_for_picture '^button [0-9]+ [0-9]+ Disabled$'
    capture "locksettings-fixed-$orientation" "$size"
    click 'Custom Pin'
    wait_for_picture '^button [0-9]+ [0-9]+ 0000$'
    capture "locksettings-custom-$orientation" "$size"
    click Cancel
    finish
}

walk_info() {
    # Info: the device's numbers as read-only rows. Cancel leaves.
    start info "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ 47300$'
    capture "info-$orientation" "$size"
    click Cancel
    finish
}

walk_routing() {
    # Routing of the fixture's stereo AES group: R's input lists the six AES inputs and
    # AES 2b routes R at once. Cancel leaves.
    launch routing "$orientation" --config "$CONFIGURATION" routing
    wait_for_line '^preset KEYS$'
    capture "routing-$orientation" "$size"
    click 'AES 1b'
    wait_for_picture '^button [0-9]+ [0-9]+ AES 3b$'
    click 'AES 2b'
    wait_for_picture '^button [0-9]+ [0-9]+ AES 2b \(selected\)$' '^button [0-9]+ [0-9]+ AES 1b \(selected\)$'
    capture "routing-input-$orientation" "$size"
    click Cancel
    finish
}

walk_routing_sdi() {
    # Routing of the SDI fixture's 8-channel group: its last channel's input lists the
    # 16 SDI inputs, four to a line; its name "FX" opens the keyboard, and the host's
    # keys extend it. Cancel leaves.
    launch routing "$orientation" --config "$SDI_CONFIGURATION" routing
    wait_for_line '^preset SDI$'
    capture "routing-sdi-$orientation" "$size"
    click 'SDI II-4'
    wait_for_picture '^button [0-9]+ [0-9]+ SDI IV-4$'
    capture "routing-sdi-input-$orientation" "$size"
    click FX
    wait_for_picture '^key [0-9]+ [0-9]+ Q$'
    type_key m
    type_key i
    type_key x
    wait_for_picture '^button [0-9]+ [0-9]+ FXMIX \(selected\)$'
    capture "routing-sdi-name-$orientation" "$size"
    click Cancel
    finish
}

walk_group() {
    # The group page base over the fixture's audio group: the add list and the edit
    # list of its instruments. Cancel leaves.
    launch group "$orientation" --config "$CONFIGURATION" group
    wait_for_line '^preset KEYS$'
    capture "group-$orientation" "$size"
    # A tab's caption of two lines logs as two lines, the mark on the second.
    click Add
    wait_for_picture '^button [0-9]+ [0-9]+ Correlator$'
    capture "group-add-$orientation" "$size"
    click Edit
    wait_for_picture '^Instrument \(selected\)$' '^button [0-9]+ [0-9]+ Correlator$'
    capture "group-edit-$orientation" "$size"
    click Cancel
    finish
}

walk_loudness() {
    # Loudness: the loudness fixture preset; for the EBU, Custom and SPL groups each
    # page opens on the group, shows its rows and goes back. On the Custom group the
    # test time start goes to "autostart gate", which adds its level, and "EBU" of the
    # defaults resets and returns. Cancel leaves.
    launch loudness "$orientation" --config "$CONFIGURATION" loudness
    wait_for_line '^preset LOUDNESS$'
    capture "loudness-$orientation" "$size"
    for group in EBU CUSTOM SPL; do
        choose "$group"
        # A compact cell's caption goes on in a line of its own after its line break.
        tolerance='^\+1\.0 LU$'
        labels='^button [0-9]+ [0-9]+ Momentary$|^button [0-9]+ [0-9]+ M$'
        start='^button [0-9]+ [0-9]+ autostart after load preset$'
        if [ "$group" = SPL ]; then
            tolerance='^button [0-9]+ [0-9]+ -1\.0 dBTP$'
            labels='^button [0-9]+ [0-9]+ Back$'
            start='^button [0-9]+ [0-9]+ Back$'
        fi
        open_loudness_page 'Tolerance Levels' "$tolerance" "loudness-$group-tolerance-$orientation"
        open_loudness_page Label "$labels" "loudness-$group-labels-$orientation"
        open_loudness_page 'Test Time Control' "$start" "loudness-$group-testtime-$orientation" keep
        if [ "$group" = CUSTOM ]; then
            click 'autostart after load preset'
            wait_for_picture '^button [0-9]+ [0-9]+ autostart gate$'
            click 'autostart gate'
            wait_for_picture '^button [0-9]+ [0-9]+ -70\.0 LU[FK]S$'
            capture "loudness-$group-testtime-gate-$orientation" "$size"
        fi
        click Back
        wait_for_picture '^button [0-9]+ [0-9]+ Test Time Control$'
        open_loudness_page 'Set to default' '^button [0-9]+ [0-9]+ ATSC$' "loudness-$group-defaults-$orientation" keep
        click EBU
        wait_for_picture '^button [0-9]+ [0-9]+ Test Time Control$'
    done
    click Cancel
    finish
}

walk_loudnesstime() {
    # Time and gate, channel weightings: the time and gate fixture preset. For EBU, ITU
    # and Custom both pages open on the group; on Custom the momentary list opens with
    # both kinds of integration. On ITU the relative gate goes off, and Back writes it:
    # the page shows it off again. On the 5.1 Custom group LS goes down a step, and Back
    # writes it. Cancel leaves.
    launch loudnesstime "$orientation" --config "$CONFIGURATION" loudnesstime
    wait_for_line '^preset LOUDTIME$'
    demo='^button [0-9]+ [0-9]+ Channel Weighting$'
    for group in EBU ITU CUSTOM; do
        choose "$group"
        click 'Time & Gate'
        wait_for_picture '^button [0-9]+ [0-9]+ Relative Gate' "$demo"
        capture "loudnesstime-$group-time-$orientation" "$size"
        if [ "$group" = CUSTOM ]; then
            click_first 'Integration Time'
            wait_for_picture '^button [0-9]+ [0-9]+ IEC 125 ms fast$'
            capture "loudnesstime-$group-momentary-$orientation" "$size"
        fi
        if [ "$group" = ITU ]; then
            click_first 'Relative Gate'
            wait_for_picture '^button [0-9]+ [0-9]+ Off$'
            click Off
            wait_for_picture '^Off \(selected\)$'
            click Back
            wait_for_picture "$demo"
            click 'Time & Gate'
            wait_for_picture '^Off$' "$demo"
            capture "loudnesstime-$group-gate-off-$orientation" "$size"
        fi
        click Back
        wait_for_picture "$demo"
        click 'Channel Weighting'
        wait_for_picture '^button [0-9]+ [0-9]+ R$' "$demo"
        capture "loudnesstime-$group-weightings-$orientation" "$size"
        click Back
        wait_for_picture "$demo"
    done
    click 'CUSTOM 5.1'
    wait_for_picture '^button [0-9]+ [0-9]+ CUSTOM 5.1 \(selected\)$'
    click 'Channel Weighting'
    wait_for_picture '^button [0-9]+ [0-9]+ LS$' "$demo"
    click LS
    wait_for_picture '^button [0-9]+ [0-9]+ choose default value$'
    click '<'
    wait_for_picture '^1\.0 dB \(selected\)$'
    capture "loudnesstime-weightings-edit-$orientation" "$size"
    click Back
    wait_for_picture "$demo"
    click 'Channel Weighting'
    wait_for_picture '^1\.0 dB$' "$demo"
    capture "loudnesstime-weightings-written-$orientation" "$size"
    click Cancel
    finish
}

walk_outputrouting() {
    # Output routing on the SDI variant, whose global settings route individually: the
    # 16 AES outputs, 2a fed by SDI I-3; SDI and II-4 route it at once. Cancel leaves.
    launch outputrouting "$orientation" --config "$SDI_CONFIGURATION" outputrouting
    wait_for_line '^preset SDI$'
    wait_for_picture '^button [0-9]+ [0-9]+ 8b$'
    capture "outputrouting-$orientation" "$size"
    click 2a
    wait_for_picture '^button [0-9]+ [0-9]+ I-3 \(selected\)$'
    choose SDI
    click II-4
    wait_for_picture '^button [0-9]+ [0-9]+ II-4 \(selected\)$' '^button [0-9]+ [0-9]+ I-3 \(selected\)$'
    capture "outputrouting-routed-$orientation" "$size"
    click Cancel
    finish
}

walk_references() {
    # Analog references of the fixture's analog stereo group: the editor on both
    # channels, then R alone raised by a step, which makes the row read "various".
    # Cancel leaves.
    launch references "$orientation" --config "$CONFIGURATION" --preset references references
    wait_for_line '^preset REFERENCES$'
    wait_for_picture '^button [0-9]+ [0-9]+ 6\.0 dBu$'
    capture "references-$orientation" "$size"
    click '6\.0 dBu'
    wait_for_picture '^button [0-9]+ [0-9]+ on \(selected\)$'
    capture "references-all-$orientation" "$size"
    click R
    wait_for_picture '^button [0-9]+ [0-9]+ off \(selected\)$'
    click '>'
    wait_for_picture '^button [0-9]+ [0-9]+ various \(selected\)$'
    capture "references-one-$orientation" "$size"
    click Cancel
    finish
}

walk_ppm() {
    # Programme meter screen at the meter's size, with the permanent control bars:
    # pressing the view gives it the focus and its actions in the bar; a held button is
    # drawn pressed until it is let go.
    start_screen ppm "$orientation"
    capture "ppm-$orientation" "$screen_size"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ ProgramMeterInstrument$'
    press_view ProgramMeterInstrument
    wait_for_picture '^view [0-9 ]+ ProgramMeterInstrument \(focus\)$'
    wait_for_picture '^button [0-9]+ [0-9]+ Reset Memory$'
    capture "ppm-focus-$orientation" "$screen_size"
    hold Memory
    wait_for_picture '^button [0-9]+ [0-9]+ Memory \(pressed\)$'
    capture "ppm-memory-$orientation" "$screen_size"
    release
    wait_for_picture '^button [0-9]+ [0-9]+ Memory$'
    # Menu opens the main menu, which the meter's frame shows unbuilt: no title, only the
    # frame's own buttons. Cancel returns to the screen, its view without the focus.
    click Menu
    wait_for_picture '^button [0-9]+ [0-9]+ Cancel$' '^view '
    grep -E '^shown ' "$log" | tail -n 1 | grep -Eq '^shown [0-9]+ $' ||
        fail "a page with a title after Menu: $(grep -E '^shown ' "$log" | tail -n 1)"
    capture "ppm-main-menu-$orientation" "$screen_size"
    click Cancel
    wait_for_picture '^view [0-9 ]+ ProgramMeterInstrument$' '^button [0-9]+ [0-9]+ Cancel$'
    # Edit Instrument has no page on the screen's default preset: the screen stays.
    press_view ProgramMeterInstrument
    wait_for_picture '^view [0-9 ]+ ProgramMeterInstrument \(focus\)$'
    click 'Edit Instrument'
    wait_for_picture '^view [0-9 ]+ ProgramMeterInstrument \(focus\)$'
    wait_for_picture '^button [0-9]+ [0-9]+ Edit Instrument$'
    read_log; picture_has '^button [0-9]+ [0-9]+ (Save|Back|Cancel)$' && fail "an empty menu after Edit Instrument"
    capture "ppm-no-pages-$orientation" "$screen_size"
    # Help opens the help page; Back returns to the screen.
    click Help
    wait_for_picture '^Down$'
    click Back
    wait_for_picture '^view [0-9 ]+ ProgramMeterInstrument( \(focus\))?$' '^Down$'
    stop
}

walk_logging_screen() {
    # Logging screen: a group logging to the stick, which is there, one logging to the
    # network and one whose standard recalculates by timecode, which cannot log. The
    # store looks for the stick every 5 s, so the first view reads "ready" only after
    # that. Each view takes the focus when pressed; the USB one offers "USB run". The
    # pictures are named apart from the "logging" page's.
    start_screen logging "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ LoggingInstrument$'
    pause 6
    capture "logging-screen-$orientation" "$screen_size"
    press_view_number 1 LoggingInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ USB run$'
    capture "logging-screen-usb-$orientation" "$screen_size"
    press_view_number 2 LoggingInstrument
    wait_for_picture '^view [0-9 ]+ LoggingInstrument \(focus\)$' '^button [0-9]+ [0-9]+ USB run$'
    capture "logging-screen-ip-$orientation" "$screen_size"
    press_view_number 3 LoggingInstrument
    capture "logging-screen-recalc-$orientation" "$screen_size"
    stop
}

walk_hwstatus() {
    # Hardware status screen on the SDI variant: pressing the view brings its five
    # buttons; SDI GRP III/IV turns the table to the SDI channels from III-1, Digital
    # back to the AES, monitoring and aux inputs.
    start_screen hwstatus "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ HardwareStatusInstrument$'
    capture "hwstatus-$orientation" "$screen_size"
    press_view HardwareStatusInstrument
    wait_for_picture '^view [0-9 ]+ HardwareStatusInstrument \(focus\)$'
    wait_for_picture '^button [0-9]+ [0-9]+ SDI GRP VII/VIII$'
    capture "hwstatus-focus-$orientation" "$screen_size"
    click 'SDI GRP III/IV'
    capture_changed "hwstatus-focus-$orientation" "hwstatus-sdi-$orientation" "$screen_size"
    click Digital
    capture_changed "hwstatus-sdi-$orientation" "hwstatus-digital-$orientation" "$screen_size"
    stop
}

walk_radar() {
    # Radar screen: a radar on the relative EBU +9 scale beside one on the absolute
    # scale. The first takes the focus when pressed; its mode button shows the
    # statistics page and back; Speed, behind More, opens the speeds, one is chosen,
    # and Close returns to the first page of the main actions.
    start_screen radar "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ RadarInstrument$'
    pause 2
    capture "radar-$orientation" "$screen_size"
    press_view_number 1 RadarInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ \{Radar\} Stats$'
    capture "radar-focus-$orientation" "$screen_size"
    click '\{Radar\} Stats'
    wait_for_picture '^button [0-9]+ [0-9]+ Radar \{Stats\}$'
    pause 1
    capture "radar-statistics-$orientation" "$screen_size"
    click 'Radar \{Stats\}'
    wait_for_picture '^button [0-9]+ [0-9]+ \{Radar\} Stats$'
    click More
    wait_for_picture '^button [0-9]+ [0-9]+ Speed$'
    click Speed
    wait_for_picture '^button [0-9]+ [0-9]+ Close$'
    capture "radar-speeds-$orientation" "$screen_size"
    click '2 hours'
    wait_for_picture '^button [0-9]+ [0-9]+ 2 hours$'
    pause 1
    capture "radar-speed-$orientation" "$screen_size"
    click Close
    wait_for_picture '^button [0-9]+ [0-9]+ \{Radar\} Stats$'
    capture "radar-closed-$orientation" "$screen_size"
    stop
}

walk_gainreduction() {
    # Gain-reduction screen: a stereo meter and a five-channel one on this system's console
    # client, which delivers nothing, so every bar reads "no data". Each view takes the
    # focus when pressed.
    start_screen gainreduction "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ GainReductionInstrument$'
    capture "gainreduction-$orientation" "$screen_size"
    press_view_number 1 GainReductionInstrument
    capture "gainreduction-stereo-$orientation" "$screen_size"
    press_view_number 2 GainReductionInstrument
    capture "gainreduction-multi-$orientation" "$screen_size"
    stop
}

walk_vectorscope() {
    # Vectorscope screen: a stereo scope and a 5.1 one, both without a program, so their
    # grids alone show. The stereo one's Grid turns its diagonals into the M/S cross; the
    # 5.1 one's Mode puts L, R, LS and RS at the square's corners and back; Input Select
    # lists its six pairs, a choice inverts its entry and keeps the list, Close returns.
    start_screen vectorscope "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ VectorscopeInstrument$'
    capture "vectorscope-$orientation" "$screen_size"
    press_view_number 1 VectorscopeInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ Grid \{L/R\} M/S$'
    capture "vectorscope-stereo-$orientation" "$screen_size"
    click 'Grid \{L/R\} M/S'
    wait_for_picture '^button [0-9]+ [0-9]+ Grid L/R \{M/S\}$'
    capture_changed "vectorscope-stereo-$orientation" "vectorscope-ms-$orientation" "$screen_size"
    press_view_number 2 VectorscopeInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ Mode \{2 Ch\} 4 Ch$'
    capture "vectorscope-surround-$orientation" "$screen_size"
    click 'Mode \{2 Ch\} 4 Ch'
    wait_for_picture '^button [0-9]+ [0-9]+ Mode 2 Ch \{4 Ch\}$'
    capture_changed "vectorscope-surround-$orientation" "vectorscope-4ch-$orientation" "$screen_size"
    click 'Mode 2 Ch \{4 Ch\}'
    wait_for_picture '^button [0-9]+ [0-9]+ Mode \{2 Ch\} 4 Ch$'
    capture_changed "vectorscope-4ch-$orientation" "vectorscope-2ch-$orientation" "$screen_size"
    click 'Input Select'
    wait_for_picture '^button [0-9]+ [0-9]+ LS/RS$'
    capture "vectorscope-inputs-$orientation" "$screen_size"
    click LS/RS
    capture_changed "vectorscope-inputs-$orientation" "vectorscope-input-chosen-$orientation" "$screen_size"
    wait_for_picture '^button [0-9]+ [0-9]+ L/R$'
    click Close
    wait_for_picture '^button [0-9]+ [0-9]+ Mode \{2 Ch\} 4 Ch$'
    capture "vectorscope-closed-$orientation" "$screen_size"
    stop
}

walk_rta() {
    # Analyser screen on a 5.1 group: the program has no core here, so the bars stay
    # empty under the real scale, labels and information line. Pressing the view brings
    # its actions; Resolution steps to 3 dB (scale and margin change), Range to LF (the
    # labels run from 8 to 4k), Input Select lists the inputs, LFE (two pages on) is
    # chosen and Close returns; Display Hold dims the other actions.
    start_screen rta "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ RtaInstrument$'
    capture "rta-$orientation" "$screen_size"
    press_view_number 1 RtaInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ Resolution 3 6 \{9\} dB$'
    capture "rta-focus-$orientation" "$screen_size"
    click 'Resolution 3 6 \{9\} dB'
    wait_for_picture '^button [0-9]+ [0-9]+ Resolution \{3\} 6 9 dB$'
    capture_changed "rta-focus-$orientation" "rta-resolution-$orientation" "$screen_size"
    click 'Range LF \{Norm\}'
    wait_for_picture '^button [0-9]+ [0-9]+ Range \{LF\} Norm$'
    capture_changed "rta-resolution-$orientation" "rta-range-$orientation" "$screen_size"
    click 'Input Select'
    wait_for_picture '^button [0-9]+ [0-9]+ All w/o LF$'
    capture "rta-inputs-$orientation" "$screen_size"
    click More
    wait_for_picture '^button [0-9]+ [0-9]+ L\+R$'
    click More
    wait_for_picture '^button [0-9]+ [0-9]+ LFE$'
    capture "rta-inputs-more-$orientation" "$screen_size"
    click LFE
    capture_changed "rta-inputs-more-$orientation" "rta-lfe-$orientation" "$screen_size"
    click Close
    wait_for_picture '^button [0-9]+ [0-9]+ Display Hold$'
    capture "rta-closed-$orientation" "$screen_size"
    click 'Display Hold'
    capture_changed "rta-closed-$orientation" "rta-hold-$orientation" "$screen_size"
    stop
}

walk_ssa() {
    # Surround analyser screen: a 5.1 analyser and a 7.1 DD one, LFE phase on. Pressing
    # the 7.1 DD view brings its four switches; PSI, DMI and COR each take their display
    # away and LFE its warning, the labels following; PSI again brings the bars back.
    start_screen ssa "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ SsaInstrument$'
    pause 1
    capture "ssa-$orientation" "$screen_size"
    press_view_number 2 SsaInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ PSI \{on\} off$'
    capture "ssa-focus-$orientation" "$screen_size"
    click 'PSI \{on\} off'
    wait_for_picture '^button [0-9]+ [0-9]+ PSI on \{off\}$'
    capture_changed "ssa-focus-$orientation" "ssa-psi-off-$orientation" "$screen_size"
    click 'DMI \{on\} off'
    wait_for_picture '^button [0-9]+ [0-9]+ DMI on \{off\}$'
    capture_changed "ssa-psi-off-$orientation" "ssa-dmi-off-$orientation" "$screen_size"
    click 'COR \{on\} off'
    wait_for_picture '^button [0-9]+ [0-9]+ COR on \{off\}$'
    capture_changed "ssa-dmi-off-$orientation" "ssa-cor-off-$orientation" "$screen_size"
    click 'LFE \{on\} off'
    wait_for_picture '^button [0-9]+ [0-9]+ LFE on \{off\}$'
    capture "ssa-lfe-off-$orientation" "$screen_size"
    click 'PSI on \{off\}'
    wait_for_picture '^button [0-9]+ [0-9]+ PSI \{on\} off$'
    capture_changed "ssa-lfe-off-$orientation" "ssa-psi-on-$orientation" "$screen_size"
    stop
}

walk_blits() {
    # Line-up analyser screen: one with its lamps, overview and report beside one with
    # the report alone, neither with a program, so the overview runs and the lamps stay
    # dark. Pressing each view gives it the focus frame.
    start_screen blits "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ BlitsInstrument$'
    capture "blits-$orientation" "$screen_size"
    press_view_number 1 BlitsInstrument
    capture "blits-full-$orientation" "$screen_size"
    press_view_number 2 BlitsInstrument
    capture "blits-report-$orientation" "$screen_size"
    stop
}

walk_recalc() {
    # Recalculation screen: a view over the top rows, wide where the screen allows (the
    # portrait one is too narrow and shows the note), and a tall one, of a group that
    # recalculates by timecode, beside the timecode group; without a timecode the current
    # one reads dashes. The tall view takes the focus when pressed; it has no actions.
    start_screen recalc "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ RecalcInstrument$'
    capture "recalc-$orientation" "$screen_size"
    press_view_number 2 RecalcInstrument
    capture "recalc-focus-$orientation" "$screen_size"
    stop
}

walk_diagnostics() {
    # Diagnostics screen in debug mode: the message box over a clock and an ITU chart
    # recorder, the box and the chart at least of their least sizes where the screen is
    # wide, its control bar shown only while touched; no upright screen is as wide as the
    # box's least width, so there the box is left out, the clock stands over the chart,
    # and the bar stands. No view is too small. Each view takes the focus when pressed.
    # Upright, Edit Instrument on the chart recorder, which has no page, leaves the screen
    # and its bar standing (the screen's default preset opens no page either).
    start_screen diagnostics "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ ItuChartrecorderInstrument$'
    capture "diagnostics-$orientation" "$screen_size"
    too_small=$(newest_picture | { grep '^too small ' || true; } | tr '\n' ' ')
    [ -z "$too_small" ] || fail "diagnostics views too small: $too_small"
    if [ "$orientation" = landscape ]; then
        press_view_number 1 MessageBoxInstrument
        capture "diagnostics-messagebox-$orientation" "$screen_size"
    else
        [[ $(newest_picture) != *MessageBoxInstrument* ]] || fail "a message box on the upright diagnostics screen"
    fi
    press_view_number 1 ClockInstrument
    capture "diagnostics-clock-$orientation" "$screen_size"
    press_view_number 1 ItuChartrecorderInstrument
    capture "diagnostics-chart-$orientation" "$screen_size"
    if [ "$orientation" = portrait ]; then
        click 'Edit Instrument'
        wait_for_picture '^view [0-9 ]+ ItuChartrecorderInstrument \(focus\)$'
        wait_for_picture '^button [0-9]+ [0-9]+ Edit Instrument$'
        read_log; picture_has '^button [0-9]+ [0-9]+ (Save|Back|Cancel)$' && fail "a menu after Edit Instrument"
    fi
    stop
}

walk_dialchart() {
    # Dial, correlator, chart and status screen: a moving-coil dial, a stereo correlator,
    # a loudness chart recorder and an AES/EBU status display, each at least of its least
    # size and drawing; one look.
    start_screen dialchart "$orientation"
    wait_for_picture '^view [0-9]+ [0-9]+ [0-9]+ [0-9]+ AesEbuStatusInstrument$'
    capture "dialchart-$orientation" "$screen_size"
    too_small=$(newest_picture | { grep '^too small ' || true; } | tr '\n' ' ')
    [ -z "$too_small" ] || fail "dialchart views too small: $too_small"
    stop
}

walk_hwstatus_page() {
    # The hardware status display's page: its title over nothing, no keys. Back leaves.
    start hwstatus-page "$orientation"
    wait_for_line '^shown [0-9]+ Hardware Status$'
    read_log; picture_has '^button [0-9]+ [0-9]+ (Configure|Keys)$' && fail "keys on the hardware status page"
    capture "hwstatus-page-$orientation" "$size"
    click Back
    finish
}

walk_logging_page() {
    # The logging instrument's page: USB mode adds the three notes; "Main Limits" opens
    # its page, one step up on the true peak, Back returns to the logging page. Save
    # leaves.
    launch logging-page "$orientation" --labels logging-page
    wait_for_picture '^button [0-9]+ [0-9]+ Main Limits$'
    capture "logging-page-$orientation" "$size"
    click off
    wait_for_picture '^button [0-9]+ [0-9]+ IP$'
    click USB
    wait_for_picture '^label [0-9]+ [0-9]+ Operation is possible via control bar or keyboard field\.$'
    capture "logging-page-usb-$orientation" "$size"
    click 'Main Limits'
    wait_for_picture '^button [0-9]+ [0-9]+ -3\.0 dBTP$'
    click '-3\.0 dBTP'
    wait_for_picture '^button [0-9]+ [0-9]+ >>$'
    click '>'
    wait_for_picture '^button [0-9]+ [0-9]+ -2\.5 dBTP \(selected\)$'
    capture "logging-page-limits-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Main Limits$' '^button [0-9]+ [0-9]+ -2\.5 dBTP'
    click Save
    finish
}

walk_gainreduction_page() {
    # The gain-reduction meter's page: marker, Routing and colours in a row. "Routing"
    # opens a row per bar; the first name button opens the keyboard, three keys extend
    # the name at every key; Back returns to the settings page. Save leaves.
    start gainreduction-page "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ Routing$'
    capture "gainreduction-page-$orientation" "$size"
    click Routing
    wait_for_picture '^button [0-9]+ [0-9]+ GR 6$'
    capture "gainreduction-routing-$orientation" "$size"
    click 'GR 1'
    wait_for_picture '^key [0-9]+ [0-9]+ Q$'
    for key in M I X; do
        click_key "$key"
    done
    wait_for_picture '^button [0-9]+ [0-9]+ GR 1MIX \(selected\)$'
    capture "gainreduction-routing-name-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Routing$' '^key '
    click Save
    finish
}

walk_blits_page() {
    # The line-up analyser's page on a digital 5.1 group, over a stick with two short
    # WAVs: "Load Intro" lists both, the first is loaded and the page comes back with the
    # intro switch and the file; "Delete Intro", the WAV and "No" change nothing; again
    # with "Yes" the intro goes and with it the switch. Save leaves.
    stick=$(mktemp -d)
    for intro in first second; do
        sox -D -n -r 48000 -c 1 -b 16 "$stick/$intro.wav" synth 0.2 sine 1000 || fail "sox made no $intro.wav"
    done
    launch blits-page "$orientation" --usb-stick "$stick" blits-page
    wait_for_picture '^button [0-9]+ [0-9]+ Load Intro$'
    capture "blits-page-$orientation" "$size"
    click 'Load Intro'
    wait_for_picture '^button [0-9]+ [0-9]+ second\.wav$'
    capture "blits-page-load-$orientation" "$size"
    click 'first\.wav'
    # A field's caption goes on over a second line: the intro switch and the file.
    wait_for_picture '^first\.wav$' '^button [0-9]+ [0-9]+ second\.wav$'
    wait_for_picture '^button [0-9]+ [0-9]+ Intro$' '^button [0-9]+ [0-9]+ Load Intro \(selected\)$'
    capture "blits-page-loaded-$orientation" "$size"
    for answer in No Yes; do
        click 'Delete Intro'
        wait_for_picture '^button [0-9]+ [0-9]+ Delete Intro \(selected\)$'
        click 'first\.wav'
        wait_for_picture "^button [0-9]+ [0-9]+ $answer\$"
        capture "blits-page-question-$answer-$orientation" "$size"
        click "$answer"
        wait_for_picture '^button [0-9]+ [0-9]+ Load Intro$' "^button [0-9]+ [0-9]+ $answer\$"
    done
    wait_for_picture '^button [0-9]+ [0-9]+ Load Intro$' '^first\.wav$'
    capture "blits-page-deleted-$orientation" "$size"
    click Save
    finish
    rm -rf "$stick"
}

walk_radar_page() {
    # The radar's page, of a radar made in code: the mode offers Radar and Statistics
    # only, Statistics is chosen, then "Loudness Range" as the second descriptor. Save
    # leaves.
    start radar-page "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ Low Level Below$'
    capture "radar-page-$orientation" "$size"
    click Radar
    wait_for_picture '^button [0-9]+ [0-9]+ Statistics$'
    click Statistics
    wait_for_picture '^button [0-9]+ [0-9]+ Statistics \(selected\)$'
    capture "radar-page-mode-$orientation" "$size"
    click 'Descriptor 2'
    wait_for_picture '^button [0-9]+ [0-9]+ Loudness Range$'
    click 'Loudness Range'
    wait_for_picture '^button [0-9]+ [0-9]+ Loudness Range \(selected\)$'
    click Save
    finish
}

walk_rta_page() {
    # The analyser's page: the note on the detail side stands exactly when the filter
    # does not offer 1/12 octave, as the cores left when the page opened decide; 1/6 is
    # chosen and the reference goes a step up. Save leaves.
    launch rta-page "$orientation" --labels rta-page
    wait_for_picture '^button [0-9]+ [0-9]+ Bar Colors$'
    capture "rta-page-$orientation" "$size"
    note=no
    read_log; picture_has '^label [0-9]+ [0-9]+ Insufficient dsp resources left' && note=yes
    click Filter
    wait_for_picture '^button [0-9]+ [0-9]+ 1/6 Oct$'
    twelfth=no
    read_log; picture_has '^button [0-9]+ [0-9]+ 1/12 Oct$' && twelfth=yes
    [ "$note" != "$twelfth" ] || fail "the note is $note and 1/12 Oct offered is $twelfth"
    capture "rta-page-filters-$orientation" "$size"
    click '1/6 Oct'
    wait_for_picture '^button [0-9]+ [0-9]+ 1/6 Oct \(selected\)$'
    click Ref
    wait_for_picture '^button [0-9]+ [0-9]+ >>$'
    click '>'
    # A compact field's value is the second line of its caption.
    wait_for_picture '^3\.0 dB( \(selected\))?$'
    capture "rta-page-ref-$orientation" "$size"
    click Save
    finish
}

walk_vectorscope_page() {
    # The vectorscope's page on a 5.1 group: input, channel mode and a blank in the
    # second row; AGC slow and 4-channel mode are chosen. Save leaves.
    start vectorscope-page "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ Channel Mode$'
    read_log; picture_has '^button [0-9]+ [0-9]+ Grid$' && fail "a grid type on the 5.1 scope's page"
    capture "vectorscope-page-$orientation" "$size"
    click AGC
    wait_for_picture '^button [0-9]+ [0-9]+ slow$'
    click slow
    wait_for_picture '^button [0-9]+ [0-9]+ slow \(selected\)$'
    click 'Channel Mode'
    wait_for_picture '^button [0-9]+ [0-9]+ 4 Channel$'
    click '4 Channel'
    wait_for_picture '^button [0-9]+ [0-9]+ 4 Channel \(selected\)$'
    capture "vectorscope-page-mode-$orientation" "$size"
    click Save
    finish
}

walk_ssa_page() {
    # The surround analyser's page: Classic and the four switches, PSI, DMI and the
    # correlator on, the LFE phase off; Loudness is chosen. Save leaves.
    start ssa-page "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ Classic$'
    capture "ssa-page-$orientation" "$size"
    click Classic
    wait_for_picture '^button [0-9]+ [0-9]+ Loudness$'
    click Loudness
    wait_for_picture '^button [0-9]+ [0-9]+ Loudness \(selected\)$'
    capture "ssa-page-scale-$orientation" "$size"
    click Save
    finish
}

walk_recalc_page() {
    # The recalculation instrument's page on the timecode preset: the group's start and
    # stop rows, then the note. The start list offers recalculation; choosing it fixes
    # the stop to the timecode and adds the timecode group's frame rate. Save leaves.
    start recalc-page "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ autostart after load preset$'
    capture "recalc-page-$orientation" "$size"
    click 'autostart after load preset'
    wait_for_picture '^button [0-9]+ [0-9]+ link to timecode \+ recalc$'
    capture "recalc-page-starts-$orientation" "$size"
    click 'link to timecode \+ recalc'
    wait_for_picture '^button [0-9]+ [0-9]+ [0-9]+\.[0-9]+ fps$'
    capture "recalc-page-linked-$orientation" "$size"
    click Save
    finish
}

walk_messagebox_page() {
    # The message box's page: its two load sliders in one row, no keys. The graphics
    # load's field opens its slider; one step up shows 1 ms. Save leaves.
    start messagebox-page "$orientation"
    wait_for_line '^shown [0-9]+ Message Box$'
    read_log; picture_has '^button [0-9]+ [0-9]+ (Configure|Keys)$' && fail "keys on the message box page"
    capture "messagebox-page-$orientation" "$size"
    click 'SM502 Last'
    wait_for_picture '^button [0-9]+ [0-9]+ >$'
    click '>'
    wait_for_picture '^1 ms \(selected\)$'
    capture "messagebox-page-load-$orientation" "$size"
    click Save
    finish
}

walk_clock_page() {
    # The clock's page: its title over nothing. Back leaves.
    start clock-page "$orientation"
    wait_for_line '^shown [0-9]+ Clock$'
    capture "clock-page-$orientation" "$size"
    click Back
    finish
}

walk_edit_ppm() {
    # Programme meter pages, opened as the configurator opens them, on the fixture's
    # "ppm" preset: an analog group, a digital one on a scale of its own and then on a
    # true-peak scale, each with its own PPM rows; the advanced and the keys page open
    # above the page and Back returns to it. Cancel leaves.
    launch edit-ANALOG "$orientation" --config "$CONFIGURATION" --preset ppm edit:ANALOG/ProgramMeterInstrument
    wait_for_line '^preset PPM$'
    wait_for_picture '^button [0-9]+ [0-9]+ Integration Time$'
    read_log; picture_has '^button [0-9]+ [0-9]+ NHK Reference$' && fail "NHK reference on the DIN scale"
    capture "edit-analog-$orientation" "$size"
    click Advanced
    wait_for_picture '^button [0-9]+ [0-9]+ Analog TP Over$'
    capture "edit-analog-advanced-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Integration Time$'
    click Cancel
    finish

    launch edit-DIGITAL "$orientation" --config "$CONFIGURATION" --preset ppm edit:DIGITAL/ProgramMeterInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ Integration Time$'
    capture "edit-digital-$orientation" "$size"
    click Scale
    wait_for_picture '^button [0-9]+ [0-9]+ True Peak -60\.\.\+3 dBTP$'
    capture "edit-digital-scales-$orientation" "$size"
    click 'True Peak -60\.\.\+3 dBTP'
    wait_for_picture '^button [0-9]+ [0-9]+ Scale$' '^button [0-9]+ [0-9]+ Integration Time$'
    capture "edit-truepeak-$orientation" "$size"
    click Advanced
    wait_for_picture '^button [0-9]+ [0-9]+ Scalemarker$' '^button [0-9]+ [0-9]+ DC Filter$'
    capture "edit-truepeak-advanced-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Configure$'
    click Configure
    wait_for_picture '^button [0-9]+ [0-9]+ Reset Memory$'
    capture "edit-keys-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Bar Orientation$'
    click Cancel
    finish
}

walk_edit_coil() {
    # Moving-coil page on the fixture's "meters" preset, opened as the configurator opens
    # it: PPM with its British peak threshold, then switched to Loudness, which takes the
    # scale, the integration time and the threshold away. Cancel leaves.
    launch edit-COIL "$orientation" --config "$CONFIGURATION" --preset meters edit:COIL/MovingCoilInstrument
    wait_for_line '^preset METERS$'
    wait_for_picture '^button [0-9]+ [0-9]+ BR Peak Threshold$'
    capture "edit-coil-$orientation" "$size"
    click Mode
    wait_for_picture '^button [0-9]+ [0-9]+ PPM \+ Loudness$'
    click Loudness
    wait_for_picture '^button [0-9]+ [0-9]+ Arrangement$' '^button [0-9]+ [0-9]+ (Scale|Integration Time|BR Peak Threshold)$'
    capture "edit-coil-loudness-$orientation" "$size"
    click Cancel
    finish
}

walk_edit_loudness() {
    # The loudness family's pages on the same preset, each with a caption of its own
    # rows; the loudness sum's keys page opens above it and Back returns. Cancel leaves.
    for page in LOUD/LoudnessSumInstrument:Colors LOUD/LoudnessNumericInstrument:Configure \
        LOUD/LraInstrument:'Color Assignment' LOUD/DialnormInstrument:auto SPL/SplSumInstrument:vertical; do
        instrument="${page%%:*}"
        name="edit-$(tr '/' '-' <<<"$instrument")"
        # The window goes by the group; so does the log, the last page's kept.
        launch "edit-${instrument%%/*}" "$orientation" --config "$CONFIGURATION" --preset meters "edit:$instrument"
        wait_for_picture "^button [0-9]+ [0-9]+ ${page#*:}\$"
        capture "$name-$orientation" "$size"
        if [ "$instrument" = LOUD/LoudnessSumInstrument ]; then
            click Configure
            wait_for_picture '^button [0-9]+ [0-9]+ Reset Peakhold$|^button [0-9]+ [0-9]+ Start$'
            capture "$name-keys-$orientation" "$size"
            click Back
            wait_for_picture '^button [0-9]+ [0-9]+ Colors$'
        fi
        click Cancel
        finish
    done
}

walk_edit_monitoring() {
    # The monitoring instrument, an instrument of the SDI variant: its keys row alone.
    launch edit-MON "$orientation" --config "$SDI_CONFIGURATION" --preset monitoring edit:MON/MonitoringInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ Configure$'
    capture "edit-MON-MonitoringInstrument-$orientation" "$size"
    click Cancel
    finish
}

walk_system() {
    # System: every tab from its tab row; the Network tab with DHCP off shows the four
    # address fields, and "Additional Infos" opens above the page, Back returns.
    start system "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ General \(selected\)$'
    capture "system-general-$orientation" "$size"
    for tab in Audio Monitoring Network Special; do
        click "$tab"
        wait_for_picture "^button [0-9]+ [0-9]+ $tab \\(selected\\)\$"
        capture "system-$(tr '[:upper:]' '[:lower:]' <<<"$tab")-$orientation" "$size"
    done
    click Network
    wait_for_picture '^button [0-9]+ [0-9]+ Network \(selected\)$'
    click on
    wait_for_picture '^button [0-9]+ [0-9]+ off$'
    click off
    wait_for_picture '^button [0-9]+ [0-9]+ 192\.168\.103\.254$'
    capture "system-network-addresses-$orientation" "$size"
    click General
    wait_for_picture '^button [0-9]+ [0-9]+ Additional Infos$'
    click 'Additional Infos'
    wait_for_picture '^button [0-9]+ [0-9]+ Small$'
    capture "system-infos-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ General \(selected\)$'
    click Cancel
    finish
}

walk_logging() {
    # Logging identification: the device name and password fields, empty.
    start logging "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ Save$'
    capture "logging-$orientation" "$size"
    click Cancel
    finish
}

walk_loudnessstandard() {
    # Loudness standard: the standard fixture preset's stereo EBU group. Its rows; the
    # standard list opens, Custom replaces the standard in place, its Time & Gate page
    # opens above and Back returns; then SPL with its three rows. Cancel leaves.
    launch loudnessstandard "$orientation" --config "$CONFIGURATION" loudnessstandard
    wait_for_line '^preset STANDARD$'
    wait_for_picture '^button [0-9]+ [0-9]+ Time & Gate$'
    capture "standard-EBU-$orientation" "$size"
    click 'EBU R128'
    wait_for_picture '^button [0-9]+ [0-9]+ ATSC A/85$'
    capture "standard-list-$orientation" "$size"
    click Custom
    wait_for_picture '^button [0-9]+ [0-9]+ Set to default$'
    capture "standard-Custom-$orientation" "$size"
    click 'Time & Gate'
    wait_for_picture '^button [0-9]+ [0-9]+ Relative Gate'
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Set to default$'
    click Custom
    wait_for_picture '^button [0-9]+ [0-9]+ SPL$'
    click SPL
    wait_for_picture '^button [0-9]+ [0-9]+ 78 dB$'
    read_log; picture_has '^button [0-9]+ [0-9]+ (Time & Gate|Set to default)$' && fail "loudness rows on SPL"
    capture "standard-SPL-$orientation" "$size"
    click Cancel
    finish
}

walk_loudnesschoice() {
    # A group whose mode was just set: the page opens with the standard list, and only
    # Cancel leaves.
    launch loudnesschoice "$orientation" --config "$CONFIGURATION" loudnesschoice
    wait_for_picture '^button [0-9]+ [0-9]+ ATSC A/85$'
    read_log; picture_has '^button [0-9]+ [0-9]+ (Save|Back)$' && fail "Save or Back without a standard"
    capture "standard-choice-$orientation" "$size"
    click Cancel
    finish
}

walk_downmix() {
    # Downmix weightings on the SDI variant's 5.1 group: the standard weightings; LS
    # goes down a step. Cancel leaves.
    launch downmix "$orientation" --config "$SDI_CONFIGURATION" downmix
    wait_for_line '^preset DOWNMIX$'
    wait_for_picture '^button [0-9]+ [0-9]+ LFE$'
    capture "downmix-$orientation" "$size"
    click LS
    wait_for_picture '^button [0-9]+ [0-9]+ choose default value$'
    click '<'
    wait_for_picture '^-6\.5 dB \(selected\)$'
    capture "downmix-edit-$orientation" "$size"
    click Cancel
    finish
}

walk_help() {
    # Help: the frame's Help on the tabs page opens the page's help file, which shows
    # only Back; "Page Down" scrolls the text and Back returns to the tabs page. The
    # help folder, one per orientation: the tabs page's own help file, long enough to
    # scroll.
    help_files="$ARTIFACTS/help-files-$orientation"
    mkdir -p "$help_files/Audio"
    {
        echo '<html><body><h1>Audio help</h1>'
        for i in $(seq 1 60); do
            echo "<p>Paragraph $i of the audio page's help.</p>"
        done
        echo '</body></html>'
    } >"$help_files/Audio/Audio.html"
    launch tabs "$orientation" --help-files "$help_files" tabs
    click Help
    wait_for_picture '^Down$' '^button [0-9]+ [0-9]+ Input 1$'
    capture "help-$orientation" "$size"
    read_log; picture_has '^button [0-9]+ [0-9]+ (Save|Cancel|Help)$' && fail "the help page shows more than Back"
    click_lines Page Down
    capture_changed "help-$orientation" "help-down-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ Input 1$' '^Down$'
    click Cancel
    finish
}

walk_view() {
    # Screen layout on the fixture's "view" preset, in both colour schemes: the hidden
    # loudness sum comes back over the numeric instrument, both are crossed out and only
    # Cancel and Help stay; "Position" down moves it off and brings Back and Save again.
    # MAIN's button block is selected by a touch and rotated. Cancel leaves.
    for page in view view-bright; do
        launch "$page" "$orientation" --config "$CONFIGURATION" "$page"
        wait_for_line '^preset VIEW$'
        wait_for_picture '^element [0-9]+ [0-9]+ LOUD/LoudnessNumericInstrument$'
        read_log; picture_has '^overlap$' && fail "an overlap before any edit"
        capture "$page-$orientation" "$size"
        layout_press icon LOUD/LoudnessSumInstrument
        wait_for_picture '^overlap$' '^button [0-9]+ [0-9]+ (Save|Back)$'
        wait_for_picture '^element [0-9]+ [0-9]+ LOUD/LoudnessSumInstrument \(selected\)$'
        capture "$page-overlap-$orientation" "$size"
        steps=5
        [ "$orientation" = portrait ] && steps=3
        for _ in $(seq "$steps"); do
            layout_press cursor 'Position down'
        done
        wait_for_picture '^button [0-9]+ [0-9]+ Save$' '^overlap$'
        capture "$page-moved-$orientation" "$size"
        layout_press element MAIN/ProgramMeterInstrument/buttons
        wait_for_picture '^element [0-9]+ [0-9]+ MAIN/ProgramMeterInstrument/buttons \(selected\)$'
        # Upright, the block reaches into the instruments beside or below it.
        click Rotate
        wait_for_picture '^overlap$'
        capture "$page-rotated-$orientation" "$size"
        click Cancel
        finish
    done
}

walk_adccorrection() {
    # ADC correction of the first analog board: channel 1 three steps up, then a
    # calibration on the desktop's silent port, which measures nothing, keeps both
    # corrections and rebuilds the page. Cancel leaves.
    start adccorrection "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ Auto-Calibrate \(\+23 dBu input\)$'
    capture "adccorrection-$orientation" "$size"
    click_lines 'Channel 1' '0\.00 dB'
    wait_for_picture '^button [0-9]+ [0-9]+ choose default value$'
    for _ in 1 2 3; do
        click '>'
    done
    wait_for_picture '^0\.15 dB \(selected\)$'
    capture "adccorrection-edit-$orientation" "$size"
    click 'Auto-Calibrate \(\+23 dBu input\)'
    wait_for_line '^0: -inf$'
    wait_for_line '^1: -inf$'
    wait_for_line '^ Analog Wert: Cha 0  --> 0\.15$'
    wait_for_picture '^0\.15 dB \(selected\)$'
    capture "adccorrection-calibrated-$orientation" "$size"
    click Cancel
    finish
}

walk_preset_editor() {
    # Preset editor: an empty preset offers the two New buttons only; twelve groups show
    # ten tiles and no "New Audio", in both colour schemes. The name cleared on the host
    # keyboard, then "default" typed, leaves only the red warning, without Back and Save;
    # one more letter makes the name valid again. Cancel leaves.
    launch preset-empty "$orientation" --config "$CONFIGURATION" preset-empty
    wait_for_line '^preset EDITEMPTY$'
    wait_for_picture '^Non Audio$' '^Group$'
    capture "preset-empty-$orientation" "$size"
    click Cancel
    finish
    for page in preset-twelve preset-twelve-bright; do
        launch "$page" "$orientation" --config "$CONFIGURATION" "$page"
        wait_for_line '^preset EDITTWELVE$'
        wait_for_picture '^button [0-9]+ [0-9]+ M10$' '^button [0-9]+ [0-9]+ M11$'
        read_log; picture_has '^Audio$' && fail "New Audio offered with twelve audio groups"
        capture "$page-$orientation" "$size"
        click EDITTWELVE
        wait_for_picture '^key [0-9]+ [0-9]+ A$'
        for _ in $(seq 10); do
            type_key BackSpace
        done
        wait_for_picture '^button [0-9]+ [0-9]+ Invalid or existing preset name!$' '^button [0-9]+ [0-9]+ Back$'
        for letter in d e f a u l t; do
            type_key "$letter"
        done
        wait_for_picture '^button [0-9]+ [0-9]+ DEFAULT \(selected\)$' '^button [0-9]+ [0-9]+ (Back|Save)$'
        read_log; picture_has '^button [0-9]+ [0-9]+ Invalid or existing preset name!$' ||
            fail "no warning for DEFAULT"
        capture "$page-invalid-$orientation" "$size"
        type_key x
        wait_for_picture '^button [0-9]+ [0-9]+ Back$' '^button [0-9]+ [0-9]+ Invalid or existing preset name!$'
        click Cancel
        finish
    done
}

walk_group_pages() {
    # An audio group's page as the configurator opens it: a group that starts over from its
    # domain, walked through domain, mode and standard; then the SDI variant's 5.1 group.
    launch group-STEREO "$orientation" --config "$CONFIGURATION" --preset groups group:STEREO
    wait_for_picture '^button [0-9]+ [0-9]+ EBU R128$'
    capture "group-STEREO-$orientation" "$size"
    click AES
    wait_for_picture '^button [0-9]+ [0-9]+ Digital SPDIF$'
    capture "group-STEREO-domains-$orientation" "$size"
    click AES
    wait_for_picture '^button [0-9]+ [0-9]+ 5\.1$' '^button [0-9]+ [0-9]+ Digital SPDIF$'
    capture "group-STEREO-modes-$orientation" "$size"
    click '5\.1'
    wait_for_picture '^button [0-9]+ [0-9]+ ATSC A/85$' '^button [0-9]+ [0-9]+ Back$'
    capture "group-STEREO-loudness-$orientation" "$size"
    click 'EBU R128'
    wait_for_picture '^button [0-9]+ [0-9]+ 5\.1$' '^button [0-9]+ [0-9]+ ATSC A/85$'
    wait_for_picture '^button [0-9]+ [0-9]+ Back$'
    capture "group-STEREO-done-$orientation" "$size"
    click Save
    finish
    launch group-SURROUND "$orientation" --config "$SDI_CONFIGURATION" --preset groups group:SURROUND
    wait_for_picture '^button [0-9]+ [0-9]+ L/R$'
    capture "group-SURROUND-$orientation" "$size"
    click Cancel
    finish
}

walk_presets() {
    # The preset list over a simulated stick holding STICK- copies of two presets: managed
    # (a delete answered No, a duplicate, the editor on the copy), loaded from the stick,
    # imported, exported twice (the second time over the first copy); then the folder
    # chooser, whose choice closes the menu.
    for page in presets-manage presets-manage-bright; do
        launch "$page" "$orientation" --config "$CONFIGURATION" "$page"
        wait_for_picture '^button [0-9]+ [0-9]+ EDITEMPTY$' '^button [0-9]+ [0-9]+ STICK-EDITEIGHT$'
        wait_for_picture '^button [0-9]+ [0-9]+ Directory$'
        capture "$page-$orientation" "$size"
        click Cancel
        finish
    done
    launch presets-manage "$orientation" --config "$CONFIGURATION" presets-manage
    wait_for_picture '^button [0-9]+ [0-9]+ EDITEMPTY$'
    click Delete
    wait_for_picture '^button [0-9]+ [0-9]+ Delete \(selected\)$'
    click EDITNINE
    wait_for_picture '^button [0-9]+ [0-9]+ Yes$'
    capture "presets-manage-delete-$orientation" "$size"
    click No
    wait_for_picture '^button [0-9]+ [0-9]+ EDITNINE$' '^button [0-9]+ [0-9]+ Yes$'
    click Duplicate
    wait_for_picture '^button [0-9]+ [0-9]+ Duplicate \(selected\)$'
    click EDITEMPTY
    wait_for_picture '^button [0-9]+ [0-9]+ P-01$'
    capture "presets-manage-duplicated-$orientation" "$size"
    click P-01
    wait_for_picture '^Non Audio$'
    capture "presets-manage-edit-$orientation" "$size"
    click Cancel
    finish
    launch presets-load "$orientation" --config "$CONFIGURATION" presets-load
    wait_for_picture '^button [0-9]+ [0-9]+ External$'
    click External
    wait_for_picture '^button [0-9]+ [0-9]+ STICK-EDITEIGHT$' '^button [0-9]+ [0-9]+ EDITEMPTY$'
    capture "presets-load-stick-$orientation" "$size"
    click STICK-EDITEIGHT
    finish
    launch presets-import "$orientation" --config "$CONFIGURATION" presets-import
    wait_for_picture '^button [0-9]+ [0-9]+ STICK-EDITELEVEN$'
    capture "presets-import-$orientation" "$size"
    click STICK-EDITELEVEN
    wait_for_picture '^button [0-9]+ [0-9]+ Back$' '^button [0-9]+ [0-9]+ STICK-EDITELEVEN$'
    capture "presets-import-done-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ STICK-EDITELEVEN$'
    click Cancel
    finish
    launch presets-export "$orientation" --config "$CONFIGURATION" presets-export
    wait_for_picture '^button [0-9]+ [0-9]+ EDITEMPTY$'
    capture "presets-export-$orientation" "$size"
    click EDITEMPTY
    wait_for_picture '^button [0-9]+ [0-9]+ Back$' '^button [0-9]+ [0-9]+ EDITEMPTY$'
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ EDITEMPTY$'
    click EDITEMPTY
    wait_for_picture '^button [0-9]+ [0-9]+ Yes$'
    capture "presets-export-overwrite-$orientation" "$size"
    click Yes
    wait_for_picture '^button [0-9]+ [0-9]+ Back$' '^button [0-9]+ [0-9]+ (EDITEMPTY|Yes)$'
    capture "presets-export-done-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ EDITEMPTY$'
    click Cancel
    finish
    launch directory "$orientation" --config "$CONFIGURATION" directory
    wait_for_picture '^button [0-9]+ [0-9]+ studio$' '^button [0-9]+ [0-9]+ preset$'
    capture "directory-$orientation" "$size"
    click live
    finish
}

walk_service() {
    # The service pages: the debug page in both schemes; from it the GPIO page with its LED
    # test switched on, and back, the ADC correction page of the analog board in slot 1.
    start debug-bright "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ GPIO$'
    capture "debug-bright-$orientation" "$size"
    click Cancel
    finish
    start debug "$orientation"
    wait_for_picture '^button [0-9]+ [0-9]+ GPIO$'
    capture "debug-$orientation" "$size"
    click GPIO
    wait_for_picture '^button [0-9]+ [0-9]+ LED test$'
    # The page shows itself anew once its first update has mirrored the input pins, all
    # high while idle; a press before then could go to the page it replaces.
    await_picture "with in 4 on" picture_pair 'in 4' on
    capture "gpio-$orientation" "$size"
    click_lines 'LED test' off
    wait_for_picture '^button [0-9]+ [0-9]+ on$'
    click on
    wait_for_picture '^button [0-9]+ [0-9]+ on \(selected\)$'
    capture "gpio-ledtest-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ ADC cor\. Slot 1$'
    click 'ADC cor\. Slot 1'
    wait_for_picture '^button [0-9]+ [0-9]+ Auto-Calibrate \(\+23 dBu input\)$'
    capture "debug-adccorrection-$orientation" "$size"
    click Cancel
    finish
}

walk_edit_reader() {
    # The timecode reader's and the global keyboard's pages on the fixture's "reader"
    # preset, opened as the configurator opens them: the reader's domain list, another
    # domain chosen and one of its inputs; the keyboard's grid, a key's page, its name
    # typed anew on the host keyboard, and Back to the grid, which shows the new name.
    launch edit-KEYS "$orientation" --config "$CONFIGURATION" --preset reader edit:KEYS/TimecodeReaderInstrument
    wait_for_line '^preset READER$'
    wait_for_picture '^button [0-9]+ [0-9]+ AES 2b$'
    capture "edit-timecode-$orientation" "$size"
    click AES
    wait_for_picture '^button [0-9]+ [0-9]+ Analog$'
    capture "edit-timecode-domains-$orientation" "$size"
    click Analog
    wait_for_picture '^button [0-9]+ [0-9]+ Analog 1$' '^button [0-9]+ [0-9]+ AES 2b$'
    click 'Analog 1'
    wait_for_picture '^button [0-9]+ [0-9]+ Analog 2$'
    click 'Analog 2'
    wait_for_picture '^button [0-9]+ [0-9]+ Analog 2 \(selected\)$' '^button [0-9]+ [0-9]+ Analog 1 \(selected\)$'
    capture "edit-timecode-input-$orientation" "$size"
    click Cancel
    finish

    launch edit-KEYS "$orientation" --config "$CONFIGURATION" --preset reader edit:KEYS/GlobalKeyboardInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ KEY 10$'
    capture "edit-globalkeyboard-$orientation" "$size"
    click STOP
    wait_for_picture '^button [0-9]+ [0-9]+ Pin 3$'
    click STOP
    wait_for_picture '^key [0-9]+ [0-9]+ A$'
    for _ in $(seq 4); do
        type_key BackSpace
    done
    for letter in g o; do
        type_key "$letter"
    done
    wait_for_picture '^button [0-9]+ [0-9]+ GO \(selected\)$'
    capture "edit-globalkey-$orientation" "$size"
    click Back
    wait_for_picture '^button [0-9]+ [0-9]+ GO$' '^button [0-9]+ [0-9]+ Pin 3$'
    capture "edit-globalkeyboard-renamed-$orientation" "$size"
    click Cancel
    finish
}

walk_edit_status() {
    # The correlator, status and chart pages on the fixture's "status" preset, opened as the
    # configurator opens them: the stereo correlator with its orientation's choices open; the
    # AES/EBU status's four modes; the chart with its active graph switched to M, then its
    # graph style to Line, which rebuilds the page; and on the SDI variant's "sdistatus"
    # preset the SDI interface's empty page. The host offers neither a 5.1 group's
    # correlator nor the info element. Cancel leaves each.
    launch edit-STEREO "$orientation" --config "$CONFIGURATION" --preset status edit:STEREO/MulticorrelatorInstrument
    wait_for_line '^preset STATUS$'
    wait_for_picture '^button [0-9]+ [0-9]+ vertical$'
    click vertical
    wait_for_picture '^button [0-9]+ [0-9]+ horizontal$'
    capture "edit-STEREO-MulticorrelatorInstrument-$orientation" "$size"
    click Cancel
    finish
    launch edit-STEREO "$orientation" --config "$CONFIGURATION" --preset status edit:STEREO/AesEbuStatusInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ Common$'
    click Common
    wait_for_picture '^button [0-9]+ [0-9]+ Audio$'
    capture "edit-STEREO-AesEbuStatusInstrument-$orientation" "$size"
    click Cancel
    finish
    launch edit-SDI "$orientation" --config "$SDI_CONFIGURATION" --preset sdistatus edit:SDI/SdiInterfaceInstrument
    wait_for_line '^shown [0-9]+ SDI Interface$'
    capture "edit-SDI-SdiInterfaceInstrument-$orientation" "$size"
    click Cancel
    finish
    launch edit-STEREO "$orientation" --config "$CONFIGURATION" --preset status edit:STEREO/ChartInstrument
    wait_for_picture '^button [0-9]+ [0-9]+ Active Graph$'
    click 'Active Graph'
    wait_for_picture '^button [0-9]+ [0-9]+ TP$'
    click M
    wait_for_picture '^button [0-9]+ [0-9]+ M \(selected\)$'
    capture "edit-STEREO-ChartInstrument-$orientation" "$size"
    click 'Graph style'
    wait_for_picture '^button [0-9]+ [0-9]+ Line$'
    click Line
    wait_for_picture '^button [0-9]+ [0-9]+ Line \(selected\)$'
    capture "edit-STEREO-ChartInstrument-line-$orientation" "$size"
    click Cancel
    finish
}

walk_firmware() {
    # The firmware update from the Special tab of the system page, on a scripted device whose
    # update program is the stub: the tab offers the stick's file, the page shows its progress
    # without a button while the stub waits, then "Reboot" after status 0 (dark scheme) or
    # "Back" after status 3 (bright scheme); either returns to the Special tab.
    for run in "system 0 Reboot" "system-bright 3 Back"; do
        read -r page status button <<<"$run"
        root=$(mktemp -d)
        firmware_root "$root" "$status"
        name="firmware-$page"
        launch "$page" "$orientation" --device-root "$root" --usb-stick "$root/stick" "$page"
        wait_for_picture '^button [0-9]+ [0-9]+ General \(selected\)$'
        click Special
        wait_for_picture '^button [0-9]+ [0-9]+ Start Firmware Update:$'
        capture "$name-special-$orientation" "$size"
        click 'Start Firmware Update:'
        wait_for_line '^shown [0-9]+ Firmware Update$'
        read_log; picture_has '^button ' && fail "a button while the update runs"
        capture "$name-running-$orientation" "$size"
        timeout "$WAIT_LIMIT_S" sh -c "echo go > '$root/gate'" || fail "the stub did not wait at its gate"
        wait_for_picture "^button [0-9]+ [0-9]+ $button\$"
        capture "$name-ended-$orientation" "$size"
        [ "$(head -n 2 "$root/arguments" | tr '\n' ' ')" = "b-fw-1-10.bin b-fw-1-10 " ] ||
            fail "the stub was given $(tr '\n' ' ' <"$root/arguments")"
        click "$button"
        wait_for_picture '^button [0-9]+ [0-9]+ Special \(selected\)$'
        click Cancel
        finish
        rm -rf "$root"
    done
}

walk_chart() {
    # The chart's import and export page over the loudness log store, with the simulated stick
    # there: the export writes the group's 1,000 records onto the stick and says so; the
    # import lists the stick's two logs of the group, the newer one first, and reads the
    # newer one back. Back leaves either page, and with it the menu.
    local newer_log='OV5_CHART_1234_26-03-01_11-00-00\.db'
    launch chart-export "$orientation" --labels chart-export
    wait_for_picture '^button [0-9]+ [0-9]+ Export$'
    capture "chart-export-$orientation" "$size"
    click Export
    wait_for_picture '^label [0-9]+ [0-9]+ Export successful\.$'
    capture "chart-export-done-$orientation" "$size"
    click Back
    finish
    launch chart-import "$orientation" --labels chart-import
    wait_for_picture "^button [0-9]+ [0-9]+ $newer_log\$"
    read_log; picture_has '^button [0-9]+ [0-9]+ OV5_CHART_1234_26-03-01_10-00-00\.db$' ||
        fail "the import page does not list the older log"
    capture "chart-import-$orientation" "$size"
    click "$newer_log"
    wait_for_picture '^label [0-9]+ [0-9]+ Import successful$'
    capture "chart-import-done-$orientation" "$size"
    click Back
    finish
}

walk_main_menu() {
    # The main menu as a sandbox page builds it (the meter's frame does not), on the
    # fixture configuration's preset with a stick holding the debug and board set-up
    # markers: both columns in both schemes; each entry of the dark one opened and left
    # with Back, "Board Setup" opening nothing; the settings exported, which offers their
    # import, and imported.
    launch main-bright "$orientation" --config "$CONFIGURATION" main-bright
    wait_for_picture '^button [0-9]+ [0-9]+ Export System Settings$'
    capture "main-bright-$orientation" "$size"
    click Cancel
    finish
    launch main "$orientation" --config "$CONFIGURATION" main
    wait_for_picture '^button [0-9]+ [0-9]+ Board Setup$'
    read_log; picture_has '^button [0-9]+ [0-9]+ Import System Settings$' && fail "an import before any export"
    capture "main-$orientation" "$size"
    for entry in "System:System" "Preset Management:(Internal|External) Presets" "Edit Current Preset:Preset" \
        "Edit Current View:View" "Info:Info" "Debug Menu:Debug Menu" "Export Preset:Export Preset" \
        "Import Preset:Import Preset"; do
        caption="${entry%%:*}"
        title="${entry#*:}"
        click "$caption"
        wait_for_title "$title"
        capture "main-${caption// /-}-$orientation" "$size"
        back_to_main
    done
    click 'Board Setup'
    click Info
    wait_for_title Info
    back_to_main
    click 'Export System Settings'
    wait_for_picture '^button [0-9]+ [0-9]+ Back$' '^button [0-9]+ [0-9]+ Cancel$'
    capture "main-exported-$orientation" "$size"
    back_to_main
    wait_for_picture '^button [0-9]+ [0-9]+ Import System Settings$'
    capture "main-importable-$orientation" "$size"
    click 'Import System Settings'
    wait_for_picture '^button [0-9]+ [0-9]+ Back$' '^button [0-9]+ [0-9]+ Cancel$'
    capture "main-imported-$orientation" "$size"
    back_to_main
    click Cancel
    finish
}

# The walks of each part, one after the other. Pages that share the options follow each
# other, so that one sandbox serves them; each part takes about as long as another.
declare -A PARTS=(
    [demos]="refusals tabs message question choices sliders colours activefields text allbuilders lock locksettings info"
    [settings]="system logging adccorrection service logging_page rta_page chart help firmware"
    [instruments]="hwstatus_page gainreduction_page radar_page vectorscope_page ssa_page recalc_page messagebox_page clock_page blits_page"
    [screens]="ppm logging_screen hwstatus radar gainreduction vectorscope rta ssa blits recalc diagnostics dialchart"
    [loudness]="keys routing group loudness loudnesstime loudnessstandard loudnesschoice"
    [presets]="view preset_editor presets main_menu"
    [meters]="references edit_ppm edit_coil edit_loudness edit_reader"
    [groups]="edit_status group_pages routing_sdi outputrouting downmix edit_monitoring"
)
PART_ORDER="demos settings instruments screens loudness presets meters groups"

# walk_refusals: the sandbox refuses what names nothing it shows.
walk_refusals() {
    refused --screen nowhere
    refused --screen
    refused --screen ppm tabs
    refused --config "$ARTIFACTS/no such configuration" keys
    refused_command "page nowhere"
    refused_command "screen tabs"
}

for orientation in $ORIENTATIONS; do
    size=800x480
    screen_size=480x272
    if [ "$orientation" = portrait ]; then
        size=480x800
        screen_size=272x480
    fi
    for part in ${6:-$PART_ORDER}; do
        [ -n "${PARTS[$part]:-}" ] || fail "no part $part of: $PART_ORDER"
        OUTPUT="$ARTIFACTS/$part-$orientation"
        mkdir -p "$OUTPUT"
        for walk in ${PARTS[$part]}; do
            "walk_$walk"
        done
        end_serving
    done
done
echo "menu sandbox: all pages and screens of ${6:-every part} answered in $ORIENTATIONS"
echo "presses: $presses, keys: $keys, pictures: $pictures"
