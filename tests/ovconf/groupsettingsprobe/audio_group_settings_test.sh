#!/usr/bin/env bash
# Shows the audio-group dialog on a virtual X display and checks what the window system
# says of it: 835 by 490 pixels, with that size as both its smallest and its largest
# (no window manager may resize it). Escape closes it as cancelled; the fake plug-in's
# calls then show the menu view moved into the dialog, the group's page opened and the
# view moved back into the menu host.
#
#     audio_group_settings_test.sh PROBE PLUGIN ARTIFACTS
#
# The dialog's picture, xwininfo's and xprop's answers and the probe's output go to
# ARTIFACTS. Every wait is for a printed line or a condition, with a generous limit.
set -euo pipefail

# shellcheck source=../../common/xdriver.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../common/xdriver.sh"
run_on_virtual_display 1280x1024x24 "$@"
PROBE="$1"
PLUGIN="$2"
ARTIFACTS="$3"
mkdir -p "$ARTIFACTS"
rm -rf "$ARTIFACTS/store"

DRIVEN=probe
new_log "$ARTIFACTS/probe.log"

"$PROBE" "$ARTIFACTS/store" "$PLUGIN" >"$log" 2>"$ARTIFACTS/probe.stderr" &
driven_pid=$!
wait_for_line '^ready [0-9]+$'
window=$(sed -n 's/^ready \([0-9]*\)$/\1/p' "$log")

xwininfo -id "$window" >"$ARTIFACTS/xwininfo.txt"
grep -q 'Width: 835$' "$ARTIFACTS/xwininfo.txt" || fail "the dialog is not 835 pixels wide: $(cat "$ARTIFACTS/xwininfo.txt")"
grep -q 'Height: 490$' "$ARTIFACTS/xwininfo.txt" || fail "the dialog is not 490 pixels high: $(cat "$ARTIFACTS/xwininfo.txt")"
xprop -id "$window" WM_NORMAL_HINTS >"$ARTIFACTS/hints.txt"
grep -q 'program specified minimum size: 835 by 490$' "$ARTIFACTS/hints.txt" || fail "no minimum of 835 by 490: $(cat "$ARTIFACTS/hints.txt")"
grep -q 'program specified maximum size: 835 by 490$' "$ARTIFACTS/hints.txt" || fail "no maximum of 835 by 490: $(cat "$ARTIFACTS/hints.txt")"
grab "$window" "$ARTIFACTS/dialog.png"
[ "$(identify -format '%wx%h' "$ARTIFACTS/dialog.png")" = 835x490 ] || fail "the dialog's picture is not 835x490"

xdotool windowfocus --sync "$window" key Escape
wait_for_line '^closed 0$'
wait_for_end "the dialog closed"

calls=$(sed -n 's/^call //p' "$log" | grep -E '^(ChangeParentWidget|ChangeDestinationWidgetSize|SetStretchProperty|ShowMenu)\(' | tr '\n' ';')
expected="ChangeParentWidget(ptr);ChangeDestinationWidgetSize(830, 415);SetStretchProperty(1);ShowMenu(2, -1, Audio 1);"
expected+="ChangeParentWidget(ptr);ChangeDestinationWidgetSize(400, 400);SetStretchProperty(1);ShowMenu(2, 1, null);"
[ "$calls" = "$expected" ] || fail "the menu plug-in was asked '$calls', not '$expected'"
echo "audio-group dialog: 835 by 490 and fixed on X11; the menu view went into it and back"
