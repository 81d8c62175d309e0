# The operator's road where work could be lost: keys typed into a text field, a
# question about unsaved changes on quitting, a second start, a crash with unsaved
# changes, and the upload after which the meter mounts again. Sourced by
# operator_road_test.sh, whose helpers and folders it uses (and road_meter.sh's);
# `work_road` runs it while the configurator is open on the presets scene with nothing
# unsaved and the meter mounted, and leaves it open with everything uploaded.

# working_snapshot: every file of the working folder with its checksum.
working_snapshot() { (cd "$working" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum); }

# fullscreen_window: whether the main window still covers the whole screen.
fullscreen_window() {
    local geometry
    geometry=$(xdotool getwindowgeometry --shell "$window")
    grep -qx "WIDTH=$screen_w" <<<"$geometry" && grep -qx "HEIGHT=$screen_h" <<<"$geometry"
}

# --- 9. Delete in a text field ------------------------------------------------------
# Delete in the name field of "Save Configuration as..." deletes a character, not the
# loaded preset; Escape closes the dialog, and the window stays full screen.
delete_in_a_text_field() {
    local presets_before root_before
    presets_before=$(preset_list "$working")
    root_before=$(ls -A "$root")
    choose_entry "${CONFIG_SELECTOR[*]}" s a v e
    wait_for_dialog "New configuration name\."
    type_keys Home Delete
    wait_handled
    hidden_window "Delete Preset\?" || fail "Delete in the name field asked to delete a preset"
    settle delete-in-text-field
    type_keys Escape
    wait_for_dialog_gone "New configuration name\."
    wait_handled
    fullscreen_window || fail "Escape in the dialog left full screen: $(xdotool getwindowgeometry --shell "$window" | tr '\n' ' ')"
    [ "$(setting fullScreen)" != false ] || fail "Escape in the dialog stored fullScreen=false"
    [ "$(preset_list "$working")" = "$presets_before" ] || fail "Delete in the name field changed the presets"
    [ "$(ls -A "$root")" = "$root_before" ] || fail "Escape in the name dialog saved a configuration"
    settle escape-closed-dialog
    echo "9. Delete in the name field edited the name, Escape closed the dialog; presets kept, still full screen"
}

# duplicate_and_close NAME PICTURE: duplicates the loaded preset as NAME, which makes
# the configuration unsaved, and closes the window until it asks to save; the question
# is kept as PICTURE.
duplicate_and_close() {
    [ ! -e "$(preset_folder ov5v)/$1.XML" ] || fail "the configuration has a preset $1 already"
    click_backdrop "${PRESET_DUPLICATE[@]}"
    name_preset_dialog "New Preset" "$1"
    wait_for_file "$(preset_folder ov5v)/$1.XML"
    wait_for_title "$1"
    [ "$(setting saveState)" = true ] || fail "the duplicate did not mark the configuration unsaved"
    click_backdrop "$close_x" "$close_y" root
    wait_for_dialog "Configuration not saved\.\.\."
    settle "$2"
}

# --- 10. duplicate → quit asks ------------------------------------------------------
# A duplicate alone makes the configuration unsaved: closing the window asks, and
# Escape on the question keeps the window open.
duplicate_then_quit_asks() {
    [ "$(setting saveState)" = false ] || fail "the configuration is unsaved before the duplicate ($(setting saveState))"
    duplicate_and_close "$kept_twin" duplicate-quit-asks
    type_keys Escape
    wait_for_dialog_gone "Configuration not saved\.\.\."
    wait_handled
    kill -0 "$driven_pid" 2>/dev/null || fail "the program ended although the question was cancelled"
    fullscreen_window || fail "Escape on the question left full screen"
    echo "10. the duplicate $kept_twin marked the configuration unsaved; quitting asked, Escape kept the window"
}

# --- 11. second start ---------------------------------------------------------------
# Started again while it runs with unsaved changes, the configurator says so and ends
# with a failure status, leaving the working folder and the unsaved flag as they were.
second_start() {
    local before second_pid status=0
    before=$(working_snapshot)
    launch_ovconf "$ARTIFACTS/second-start.log"
    second_pid=$!
    wait_for_dialog "Pravik already running\."
    settle second-start
    type_keys Return
    wait "$second_pid" || status=$?
    [ "$status" -ne 0 ] || fail "the second start ended with status 0"
    [ "$(working_snapshot)" = "$before" ] || fail "the second start changed the working folder"
    [ "$(setting saveState)" = true ] || fail "the second start cleared the unsaved flag"
    kill -0 "$driven_pid" 2>/dev/null || fail "the first configurator ended with the second start"
    echo "11. a second start said so and ended with status $status; the first one's working folder is as it was"
}

# --- 12. kill and restore -----------------------------------------------------------
# Killed after an unsaved rename, the configurator asks at the next start whether to
# go on with the changes: Yes keeps the rename and the duplicate, still unsaved.
kill_and_restore() {
    local before
    rename_selected "$kept_rename"
    wait_for_file "$(preset_folder ov5v)/$kept_rename.XML"
    wait_for_file "$(preset_folder ov5v)/$kept_twin.XML" gone
    wait_for_title "$kept_rename"
    settle renamed-before-kill
    before=$(preset_list "$working")
    kill_ovconf
    [ -e "$(dirname "$working")/$(basename "$working").lock" ] || fail "no lock file beside the working folder"

    start_ovconf
    wait_for_dialog "Restore unsaved changes\?"
    settle restore-question
    type_keys alt+y
    wait_for_window
    settle restored
    [ "$(preset_list "$working")" = "$before" ] || fail "the restart did not keep the unsaved presets: $(preset_list "$working")"
    [ "$(setting saveState)" = true ] || fail "the restored changes are not marked unsaved"
    echo "12. killed after renaming $kept_twin to $kept_rename; the restart asked and kept both changes, unsaved"
}

work_road() {
    local start=$SECONDS
    kept_twin=TWIN
    kept_rename=KEPT
    delete_in_a_text_field
    duplicate_then_quit_asks
    second_start
    kill_and_restore
    upload_and_remount
    echo "work road wall time: $((SECONDS - start)) s"
}
