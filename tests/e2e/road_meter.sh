# The operator's road with a meter: a fake meter's volume appears under the test mount
# root, the configuration goes onto it, and the upload meets a card that is pulled and a
# card that is full. Sourced by operator_road_test.sh, whose helpers (road_base.sh) and
# folders it uses; `meter_road` runs it while the configurator is open and leaves it open, its
# configuration saved.
#
# The faults come from outside the program: METER_FAULT_LIBRARY (meterfault.cpp) is
# preloaded into the configurator and armed through a control file.

METER_NAME=QOR-OV5
METER_FIRMWARE=OV5_3.25
# The upload button, at the right of the configuration selector.
UPLOAD_BUTTON=(777 60)

meter_volume() { echo "$work/volumes/$METER_NAME"; }
meter_folder() { echo "$(meter_volume)/configfs"; }

# make_meter_template: a meter's volume as the meter shows it, in the temporary folder:
# its configuration folder holds another shipped configuration than the current one,
# under the firmware's version, and a crash log of the meter's own.
make_meter_template() {
    local current shipped_other="" folder
    current=$(setting lastConfigPath)
    for folder in "$SHIPPED"/*/; do
        [ "$(basename "$folder")" != "$current" ] && shipped_other=$folder && break
    done
    [ -n "$shipped_other" ] || fail "no shipped configuration besides $current to put on the meter"
    meter_template="$work/meter-template"
    rm -rf "$meter_template"
    mkdir -p "$meter_template/configfs"
    cp -a "$shipped_other/global.xml" "$shipped_other/ov5v" "$shipped_other/ov5h" "$meter_template/configfs/"
    sed -i "s:<FirmwareVersion>[^<]*</FirmwareVersion>:<FirmwareVersion>$METER_FIRMWARE</FirmwareVersion>:" \
        "$meter_template/configfs/global.xml"
    grep -q "<FirmwareVersion>$METER_FIRMWARE<" "$meter_template/configfs/global.xml" ||
        fail "the meter's global.xml names no firmware version"
    echo "meter crash log" >"$meter_template/configfs/crash.log"
}

# make_fake_eject: the eject program the configurator is given, which notes its
# arguments, one run a line.
make_fake_eject() {
    ejects="$work/ejects.log"
    : >"$ejects"
    cat >"$work/eject" <<EOF
#!/bin/sh
echo "\$*" >>"$ejects"
EOF
    chmod +x "$work/eject"
}

# plug_meter: the meter's volume appears under the mount root whole, as a mount does.
plug_meter() {
    rm -rf "$work/plugging"
    cp -a "$meter_template" "$work/plugging"
    mv "$work/plugging" "$(meter_volume)"
}

# no_window TITLE: fails while a window of that title shows.
no_window() {
    ! xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || fail "a window '$1' shows"
}

# wait_window_gone TITLE: until no window of that title shows.
wait_window_gone() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    while xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1; do
        [ $SECONDS -lt $deadline ] || fail "the window '$1' stayed"
        pause 0.1
    done
}

# leave_ovconf: closes the window and, when the configuration is not saved, answers No.
leave_ovconf() {
    local deadline=$((SECONDS + WAIT_LIMIT_S))
    note_peak_memory
    click_backdrop "$close_x" "$close_y" root
    while kill -0 "$driven_pid" 2>/dev/null; do
        if xdotool search --onlyvisible --name '^Configuration not saved\.\.\.$' >/dev/null 2>&1; then
            type_keys alt+n
            break
        fi
        [ $SECONDS -lt $deadline ] || fail "the $DRIVEN neither ended nor asked to save"
        pause 0.1
    done
    wait_for_end "its window closed"
}

# start_with_meter_faults: starts the configurator with the fault library preloaded; the
# sanitizer runtime then no longer comes first, which it must be told.
start_with_meter_faults() {
    [ -f "${METER_FAULT_LIBRARY:-}" ] || fail "METER_FAULT_LIBRARY names no library ('${METER_FAULT_LIBRARY:-}')"
    meter_fault_control="$work/meter-fault"
    rm -f "$meter_fault_control"
    LD_PRELOAD="$METER_FAULT_LIBRARY" METER_FAULT_CONTROL="$meter_fault_control" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" start_ovconf
}

# preset_list FOLDER: the presets of both orientations of a configuration folder.
preset_list() {
    (cd "$1" && LC_ALL=C ls -1 ov5v/preset/*.XML ov5h/preset/*.XML 2>/dev/null)
}

# upload_to_meter: presses the upload button and answers Yes to copying to the meter.
upload_to_meter() {
    click_backdrop "${UPLOAD_BUTTON[@]}"
    wait_for_dialog "Copy to device\?"
    settle "${1:-copy-question}"
    type_keys alt+y
}

# --- 7. the meter -------------------------------------------------------------------
# The meter appears while the configurator runs: its firmware is accepted. Started again
# beside it, the configurator asks whether to load its settings; No keeps the current
# configuration in the working folder. The upload then writes it onto the meter and
# ejects the meter's volume.
meter_appears_and_takes_upload() {
    local connected diff_out
    make_meter_template
    make_fake_eject
    connected=$(log_count 'OV connected!$')
    plug_meter
    wait_for_log_count 'OV connected!$' $((connected + 1))
    wait_for_log_count "Found device with version ${METER_FIRMWARE#OV5_}$" 1
    settle meter-plugged
    no_window "Incompatible versions\."

    leave_ovconf
    start_with_meter_faults
    wait_for_dialog "Load OV5 settings\?"
    settle load-meter-question
    no_window "Incompatible versions\."
    grep -q "Found device with version ${METER_FIRMWARE#OV5_}$" "$log" || fail "the firmware of the meter was not read at start"
    type_keys alt+n
    wait_for_window
    working=$(working_folder)
    [ "$(setting lastConfigPath)" != "$(meter_folder)" ] || fail "No made the meter's configuration current"
    cmp -s <(preset_list "$working") <(preset_list "$(configuration_root)/$(setting lastConfigPath)") ||
        fail "the working folder does not hold the current configuration's presets after No"
    cmp -s <(preset_list "$working") <(preset_list "$(meter_folder)") &&
        fail "the meter's presets are the same as the current configuration's: the check proves nothing"
    grep -q "<FirmwareVersion>$METER_FIRMWARE<" "$working/global.xml" && fail "No loaded the meter's global settings"
    settle meter-not-loaded

    upload_to_meter copy-question
    wait_for_dialog "Touch & Hold"
    settle long-touch-hint
    [ "$(cat "$ejects")" = "$(meter_volume)" ] || fail "the eject ran as '$(cat "$ejects")', not once with $(meter_volume)"
    click_backdrop $((screen_w / 2)) $((screen_h / 2)) root
    wait_window_gone "Touch & Hold"
    # The upload takes the presets with their companions and the global settings, which
    # keep the meter's own firmware version; the configuration's logo stays behind, and
    # the meter keeps its crash log.
    diff_out=$(diff -r -x global.xml "$working" "$(meter_folder)" | sort || true)
    expected=$({
        echo "Only in $(meter_folder): crash.log"
        echo "Only in $working: logo.png"
    } | sort)
    [ "$diff_out" = "$expected" ] || fail "the meter's configuration differs from the working folder: $diff_out"
    meter_settings_written
    echo "7. meter: firmware $METER_FIRMWARE accepted, No kept the working folder, the upload wrote the meter" \
        "and ejected $(meter_volume)"
}

# meter_settings_written: the meter's global settings are the working folder's, with the
# meter's own firmware version.
meter_settings_written() {
    local version
    version=$(xml_value "$(meter_folder)/global.xml" FirmwareVersion)
    [ "$version" = "$METER_FIRMWARE" ] || fail "the upload wrote the firmware version '$version' onto the meter"
    cmp -s <(sed '/<FirmwareVersion>/d' "$working/global.xml") <(sed '/<FirmwareVersion>/d' "$(meter_folder)/global.xml") ||
        fail "the meter's global settings differ from the working folder's beyond the firmware version"
}

# --- 8. faults on the way to the meter ----------------------------------------------
# The same upload onto a meter holding another configuration: the card pulled mid-way,
# then a full card. Each time a warning shows, no eject runs, the working folder stays
# as it was and the meter's configuration too; what a pulled card keeps half-written is
# only a staging folder beside its configuration, gone with the next upload.

# arm_fault LINE: the fault library's control line for the next upload.
arm_fault() { echo "$1" >"$meter_fault_control"; }

# reset_meter: the meter holds its own configuration again.
reset_meter() {
    rm -rf "$(meter_folder)"
    cp -a "$meter_template/configfs" "$(meter_folder)"
}

# failed_upload NAME: an upload that ends with the warning, kept as NAME; no eject.
failed_upload() {
    cp -a "$working" "$work/working-before"
    upload_to_meter
    wait_for_dialog "Warning"
    settle "$1"
    type_keys Return
    wait_window_gone "Warning"
    [ ! -s "$ejects" ] || fail "an eject ran after the failed upload: $(cat "$ejects")"
    diff -r "$work/working-before" "$working" || fail "the failed upload changed the working folder"
    rm -rf "$work/working-before"
}

meter_faults() {
    local pulled="$work/pulled/$METER_NAME" connected leftovers left
    : >"$ejects"
    mkdir -p "$work/pulled"

    # Pulled after the seventh entry made on it (a file copied makes two: its unnamed file
    # and its link), mid-way through the second preset.
    reset_meter
    arm_fault "vanish 7 $(meter_volume) $pulled"
    failed_upload pulled-warning
    [ -d "$pulled" ] && [ ! -e "$(meter_volume)" ] || fail "the card was not pulled during the upload"
    diff -r -x '.*' "$meter_template" "$pulled" || fail "the pulled card's configuration changed"
    leftovers=$(cd "$pulled" && find . -mindepth 1 -name '.*' -printf '%P ')
    for left in $leftovers; do
        [[ "$left" == */.preset.new-* || "$left" == */.global.xml.new-* ]] ||
            fail "the pulled card kept $left, which is no folder prepared for the upload"
    done
    rm -f "$meter_fault_control"
    connected=$(log_count 'OV connected!$')
    mv "$pulled" "$(meter_volume)"
    wait_for_log_count 'OV connected!$' $((connected + 1))
    settle meter-plugged-again

    # Full after the fourth entry, as the second file is linked in: what was made goes again,
    # and so does what the pulled card kept.
    arm_fault "full 4 $(meter_volume)"
    failed_upload full-warning
    rm -f "$meter_fault_control"
    diff -r "$meter_template" "$(meter_volume)" ||
        fail "the full card differs from before the upload (pulled card's leftovers: ${leftovers:-none})"
    echo "8. faults: a pulled card kept its configuration (left: ${leftovers:-nothing}), a full card stayed as it was;" \
        "both warned, no eject"
}

# --- 13. remount after upload -------------------------------------------------------
# The unsaved changes go onto the meter with its own firmware version, and the meter is
# ejected; when it mounts again its firmware is accepted without a warning, and the
# touch-and-hold hint closes by itself.
upload_and_remount() {
    local connected found disconnected
    : >"$ejects"
    connected=$(log_count 'OV connected!$')
    disconnected=$(log_count 'OV disconnected$')
    found=$(log_count "Found device with version ${METER_FIRMWARE#OV5_}$")
    upload_to_meter remount-copy-question
    wait_for_dialog "Touch & Hold"
    [ "$(cat "$ejects")" = "$(meter_volume)" ] || fail "the eject ran as '$(cat "$ejects")', not once with $(meter_volume)"
    meter_settings_written
    mv "$(meter_volume)" "$work/ejected"
    wait_for_log_count 'OV disconnected$' $((disconnected + 1))
    mv "$work/ejected" "$(meter_volume)"
    wait_for_log_count 'OV connected!$' $((connected + 1))
    wait_for_log_count "Found device with version ${METER_FIRMWARE#OV5_}$" $((found + 1))
    wait_window_gone "Touch & Hold"
    settle remounted
    # The upload ends, clearing the unsaved flag, once the hint has closed.
    [ "$(setting saveState)" = false ] || fail "the upload left the configuration unsaved"
    no_window "Incompatible versions\."
    echo "13. uploaded with the meter's firmware $METER_FIRMWARE kept; after the remount it was accepted again"
}

meter_road() {
    local start=$SECONDS
    meter_appears_and_takes_upload
    meter_faults
    echo "meter road wall time: $((SECONDS - start)) s"
}
