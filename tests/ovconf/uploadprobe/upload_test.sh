#!/usr/bin/env bash
# Uploads from the configurator's window with a real pointer on a virtual X display, over
# a fake meter in a temporary folder whose eject program moves the volume out of its root
# as an unmount does, and checks, in three runs:
#   - with the meter's configuration current, the working folder is written to the
#     meter and the meter ejected without a question;
#   - with another configuration current, the working folder reaches it, covers
#     included; "Copy to device?" Yes writes the meter's configuration folder and ejects
#     the meter with its volume path, and the hint stays until the meter is back;
#   - No leaves the meter as it was and ejects nothing;
# and in every run the upload button stays disabled while the dialogs show.
#
#     upload_test.sh PROBE ARTIFACTS
#
# Pictures and the probe's output go to ARTIFACTS/<run>*. Every wait is for a printed
# line or a file, with a generous limit; nothing is mounted or ejected.
set -euo pipefail

# shellcheck source=../../common/xdriver.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../../common/xdriver.sh"
run_on_virtual_display 1280x1024x24 "$@"
PROBE="$1"
ARTIFACTS="$2"
mkdir -p "$ARTIFACTS"
DRIVEN=probe
work=""

cleanup() {
    stop_driven
    if [ -n "$work" ]; then
        rm -rf "$work"
    fi
}
trap cleanup EXIT

# value NAME: the rest of the last line the probe printed after NAME.
value() {
    local line
    line=$(grep -E "^$1 " "$log" | tail -n 1) || fail "the probe printed no '$1'"
    echo "${line#"$1 "}"
}

click_at() {
    pause 0.25
    xdotool mousemove "$1" "$2"
    pause 0.2
    xdotool mousedown 1
    pause 0.1
    xdotool mouseup 1
}

# capture NAME: the whole screen as ARTIFACTS/NAME.png.
capture() {
    grab root "$ARTIFACTS/$1.png"
}

# A checksum of every file under a folder with its relative path.
tree_sum() {
    (cd "$1" && find . -type f -print0 | sort -z | xargs -0 -r sha1sum)
}

# The meter: its settings with a firmware the check accepts, a preset, a logo and a
# crash log beside the configuration.
make_meter() {
    local configfs="$work/volumes/QOR-OV5/configfs"
    mkdir -p "$configfs/ov5h/preset" "$configfs/ov5v/preset" "$work/home"
    printf '<GlobalConfig>\n  <Name>meter</Name>\n  <FirmwareVersion>OV5_3.20</FirmwareVersion>\n</GlobalConfig>\n' \
        >"$configfs/global.xml"
    printf '<Config>meter</Config>\n' >"$configfs/ov5h/preset/P-01.XML"
    printf 'logo' >"$configfs/logo.png"
    printf 'trace\n' >"$configfs/crashlog.txt"
    # The eject program records its arguments, then takes the volume out of the root.
    printf '#!/bin/sh\nprintf "%%s\\n" "$#" "$@" > "%s"\nmv "$1" "%s"\nexit 0\n' "$work/eject.log" "$work/away" \
        >"$work/eject"
    chmod +x "$work/eject"
}

start() {
    local run="$1" mode="$2"
    work=$(mktemp -d)
    make_meter
    new_log "$ARTIFACTS/$run.log"
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
        XDG_CACHE_HOME="$work/home/.cache" OVCONF_VOLUME_ROOTS="$work/volumes" OVCONF_EJECT_COMMAND="$work/eject" \
        "$PROBE" "$mode" "$work" >"$log" 2>"$ARTIFACTS/$run.stderr" &
    driven_pid=$!
    wait_for_line '^ready$'
    working=$(value working)
    configuration=$(value configuration)
    capture "$run-start"
}

finish() {
    stop_driven
    rm -rf "$work"
    work=""
}

# upload RUN: clicks the upload button.
upload() {
    read -r x y <<<"$(value upload)"
    click_at "$x" "$y"
}

# answer BUTTON: clicks a button of the box on screen.
answer() {
    read -r x y <<<"$(value "button $1")"
    click_at "$x" "$y"
}

# The hint stays while the meter is away; it closes once the meter is back.
hint_until_remount() {
    local run="$1"
    wait_for_line '^hint shown upload=disabled$'
    [ -f "$work/eject.log" ] || fail "$run: the eject program did not run"
    [ "$(cat "$work/eject.log")" = "$(printf '1\n%s' "$work/volumes/QOR-OV5")" ] ||
        fail "$run: the eject program was given $(tr '\n' ' ' <"$work/eject.log")"
    capture "$run-hint"
    grep -q '^hint closed$' "$log" && fail "$run: the hint closed before the meter was back"
    mv "$work/away" "$work/volumes/QOR-OV5"
    wait_for_line '^hint closed$'
}

# The meter's configuration current: written and ejected without a question.
start meter-current meter
[ "$configuration" = "$work/volumes/QOR-OV5/configfs" ] || fail "meter-current: $configuration is current"
upload
hint_until_remount meter-current
wait_for_line '^upload done unsaved=0$'
grep -q '^box ' "$log" && fail "meter-current: a question was asked"
diff -r --exclude=crashlog.txt "$working" "$configuration" || fail "meter-current: the meter differs from the working folder"
[ -f "$configuration/crashlog.txt" ] || fail "meter-current: the crash log is gone"
[ -f "$configuration/ov5h/preset/P-01.png" ] || fail "meter-current: no cover on the meter"
capture meter-current-done
finish

# Another configuration current, copied to the meter.
start copy-yes other
upload
wait_for_line '^box Copy to device\? upload=disabled$'
capture copy-yes-question
answer Yes
hint_until_remount copy-yes
wait_for_line '^upload done unsaved=0$'
diff -r "$working" "$configuration" || fail "copy-yes: the configuration differs from the working folder"
[ -f "$configuration/ov5h/preset/EBU STEREO.png" ] && [ -f "$configuration/ov5v/preset/EBU STEREO.png" ] ||
    fail "copy-yes: the covers did not reach the configuration"
meter="$work/volumes/QOR-OV5/configfs"
for part in global.xml ov5h/preset ov5v/preset; do
    diff -r "$working/$part" "$meter/$part" || fail "copy-yes: $part on the meter differs from the working folder"
done
[ "$(cat "$meter/crashlog.txt")" = trace ] || fail "copy-yes: the crash log changed"
capture copy-yes-done
finish

# Another configuration current, not copied: the meter stays as it was.
start copy-no other
before=$(tree_sum "$work/volumes/QOR-OV5")
upload
wait_for_line '^box Copy to device\? upload=disabled$'
answer No
wait_for_line '^upload done unsaved=0$'
grep -q '^hint shown' "$log" && fail "copy-no: the hint was shown"
[ -f "$work/eject.log" ] && fail "copy-no: the meter was ejected"
[ "$(tree_sum "$work/volumes/QOR-OV5")" = "$before" ] || fail "copy-no: the meter changed"
diff -r "$working" "$configuration" || fail "copy-no: the configuration differs from the working folder"
capture copy-no-done
finish

echo "upload: written to the meter's configuration and ejected, copied on Yes with the hint until the meter came back, left alone on No"
