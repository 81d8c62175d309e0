#!/usr/bin/env bash
# The operator's road where the configurator refuses or drops something and says so: a
# file that is no preset chosen for import, and changes dropped at the quit question.
# Sourced by operator_road_test.sh, whose helpers and folders it uses (and
# road_meter.sh's and road_work.sh's); `refusals_road` runs it while the configurator is open on the presets
# scene with nothing unsaved and the meter mounted, and leaves it open so again.

PRESET_LOAD=(89 110)

# --- 14. a file that is no preset ---------------------------------------------------
# The configuration's global settings, chosen in the import's file dialog, are no
# preset: a warning names the file, and the working folder stays as it was.
bad_import() {
    local not_a_preset="$work/import/settings.xml" before unsaved
    mkdir -p "$work/import"
    cp "$working/global.xml" "$not_a_preset"
    before=$(working_snapshot)
    unsaved=$(setting saveState)
    click_backdrop "${PRESET_LOAD[@]}"
    wait_for_dialog "Open"
    type_text "$not_a_preset"
    settle import-file-chosen
    type_keys Return
    wait_for_dialog "Preset not imported"
    settle import-refused
    type_keys Return
    wait_for_dialog_gone "Preset not imported"
    [ "$(working_snapshot)" = "$before" ] || fail "the refused import changed the working folder"
    [ "$(setting saveState)" = "$unsaved" ] || fail "the refused import changed the unsaved flag"
    settle import-refused-closed
    echo "14. importing $not_a_preset was refused with a warning; the working folder stayed as it was"
}

# --- 15. quit with No, then start ---------------------------------------------------
# A duplicate makes the configuration unsaved; No at the quit question drops it: the
# working folder holds the saved configuration again, and the next start asks nothing
# about unsaved changes, only whether to load the meter's configuration (No).
quit_with_no_then_start() {
    local dropped=DROPPED saved
    saved="$(configuration_root)/$(setting lastConfigPath)"
    note_peak_memory
    duplicate_and_close "$dropped" quit-asks-to-save
    type_keys alt+n
    wait_for_end "No at the quit question"
    [ "$(setting saveState)" = false ] || fail "the changes dropped at quitting are still marked unsaved"
    [ ! -e "$(preset_folder ov5v)/$dropped.XML" ] || fail "the dropped duplicate $dropped stayed in the working folder"

    start_ovconf
    wait_until "neither the meter's question nor the window came" started_without_restore
    if shown_window "Load OV5 settings\?"; then
        settle start-after-no
        type_keys alt+n
    fi
    wait_for_window
    settle started-after-no
    hidden_window "Restore unsaved changes\?" || fail "the start after No asked to restore unsaved changes"
    [ "$(setting saveState)" = false ] || fail "the start after No found unsaved changes"
    [ "$(preset_list "$working")" = "$(preset_list "$saved")" ] ||
        fail "the working folder's presets are not the saved configuration's: $(preset_list "$working")"
    echo "15. No at the quit question dropped the duplicate $dropped; the next start asked nothing about it"
}

# started_without_restore: whether the new start shows the meter's question or its
# window; fails at once when it asks to restore unsaved changes.
started_without_restore() {
    ! shown_window "Restore unsaved changes\?" || fail "the start after No asked to restore unsaved changes"
    shown_window "Load OV5 settings\?" || shown_window 'Pravik PK2 - [0-9.]+ - .*'
}

refusals_road() {
    local start=$SECONDS
    bad_import
    quit_with_no_then_start
    echo "refusals road wall time: $((SECONDS - start)) s"
}
