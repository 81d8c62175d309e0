#!/usr/bin/env bash
# The operator's road through the configurator, as a new user walks it: the build
# tree's ovconf with the real plug-ins, a desktop of its own (temporary HOME and XDG
# folders), a fake meter volume under a test root and a fake eject program, driven with
# the pointer and the keyboard through the X server only. Every step keeps a picture of the
# screen as ARTIFACTS/NN-step.png; each run of the program writes ARTIFACTS/runN.log, output and
# standard error together, the road's figures to ARTIFACTS/figures.txt, the groups and
# instruments of every preset of the saved configuration to ARTIFACTS/presets.txt, the
# edits it made to ARTIFACTS/edits.txt; the control run's configuration, made from the
# same edits without the window, stays as ARTIFACTS/control/ and its differences from the
# saved one (kept as ARTIFACTS/saved/) as ARTIFACTS/control.diff. At its end the road
# starts the program once more in German and keeps the texts it shows as
# ARTIFACTS/texts-*.txt (road_german.sh). The system settings
# dialog, the moving-coil meter and the SDI model are a leg of their own,
# operator_road_settings_test.sh, and the meter's pages another,
# operator_road_pages_test.sh; every leg takes its helpers and its first start from
# road_base.sh.
#
#     operator_road_test.sh BUILD ARTIFACTS
#
# Places on the screen are taken relative to the window's backdrop, the fixed-size
# picture the full-screen window centres; names of presets and configurations are read
# from the files, never assumed. Every wait is for a condition, with a generous limit.
set -euo pipefail

ROAD_STEPS=(road_meter.sh road_work.sh road_refusals.sh road_settings.sh road_sdi.sh road_german.sh)
# shellcheck source=road_leg.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_leg.sh" "$@"

first_start

# --- 2. the preset page ------------------------------------------------------------
# The list holds the vertical presets, then the horizontal ones, each group in the order
# of its file names; the page's controls sit at fixed places of the backdrop.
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
rename_selected "$renamed"
wait_for_file "$(preset_folder ov5v)/$renamed.XML"
wait_for_file "$(preset_folder ov5v)/$new_name.XML" gone
wait_for_title "$renamed"
note_edit rename "$(preset_path "$new_name")" "$renamed"
settle renamed
[ -f "$(preset_folder ov5v)/$renamed.logo.png" ] || fail "the renamed preset $renamed has no logo file"
[ ! -e "$(preset_folder ov5v)/$new_name.logo.png" ] || fail "$new_name's logo stayed behind after the rename"

# The duplicate deleted with its row's close button, after the question, whose Return
# answers No: only Yes deletes.
row=$(preset_row "$twin_name")
select_preset "$renamed" "$twin_name"
click_backdrop "$ROW_CLOSE_X" "$(selected_preset_y)"
wait_for_dialog "Delete Preset\?"
settle delete-question
type_keys Return
wait_for_dialog_gone "Delete Preset\?"
[ -f "$(preset_folder ov5v)/$twin_name.XML" ] || fail "Return at the delete question deleted $twin_name"
click_backdrop "$ROW_CLOSE_X" "$(selected_preset_y)"
wait_for_dialog "Delete Preset\?"
type_keys alt+y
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
load_preset "$successor" "$renamed"
stage_file="$(preset_folder ov5v)/$renamed.XML"
[ -z "$(placed_size "$stage_file" ProgramMeterInstrument)" ] || fail "$renamed holds a programme meter already"
click_backdrop "${INSTRUMENTS_TAB[@]}"
settle instrument-page
click_backdrop "${FIRST_INSTRUMENT_ROW[@]}"
type_search PPM
settle meter-selected
drag_backdrop "$ROW_TEXT_X" "$(highlight_y "$LIST_PROBE_X" "$LIST_TOP" "$LIST_HEIGHT")" "${VIEW_MIDDLE[@]}"
deadline=$((SECONDS + WAIT_LIMIT_S))
until read -r width height <<<"$(placed_size "$stage_file" ProgramMeterInstrument)" && [ "${width:-0}" -gt 0 ] &&
    [ "${height:-0}" -gt 0 ]; do
    [ $SECONDS -lt $deadline ] || fail "no programme meter with a size reached $renamed after the drop"
    pause 0.1
done
read -r dropped_x dropped_y <<<"$(placed_place "$stage_file" ProgramMeterInstrument)"
note_drop ProgramMeterInstrument "$dropped_x" "$dropped_y" "$width" "$height"
meter_group=$(dropped ProgramMeterInstrument | cut -f1)
settle meter-placed

# The meter moved down by its frame: its top left cell follows.
read -r frame_x frame_y frame_w frame_h <<<"$(red_frame)"
before=$(placed_place "$stage_file" ProgramMeterInstrument)
drag_backdrop $((frame_x + frame_w / 2)) $((frame_y + frame_h / 2)) $((frame_x + frame_w / 2)) $((frame_y + frame_h / 2 + 90))
deadline=$((SECONDS + WAIT_LIMIT_S))
until [ "$(placed_place "$stage_file" ProgramMeterInstrument)" != "$before" ]; do
    [ $SECONDS -lt $deadline ] || fail "the programme meter stayed at cell $before after it was moved"
    pause 0.1
done
settle meter-moved
read -r moved_x moved_y <<<"$(placed_place "$stage_file" ProgramMeterInstrument)"
note_edit move ProgramMeterInstrument "$meter_group" "$moved_x" "$moved_y" "$width" "$height"
read -r before_x before_y <<<"$before"
[ "$moved_x" = "$before_x" ] && [ "$moved_y" -gt "$before_y" ] ||
    fail "the programme meter moved from cell $before to $moved_x $moved_y, not straight down"
read -r meter_x meter_y meter_w meter_h <<<"$(red_frame)"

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
ask release 1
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
type_search "SPL Sum"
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
ask release 1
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
type_search "Loudness Sum"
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
refusals_road
german_road "$renamed"
# The German step's last dump is the meter's page.
[ -s "$ARTIFACTS/texts-meter-page.txt" ] || fail "the German step did not reach the meter's page"

# --- the end of the road -----------------------------------------------------------
end_leg "operator road" "control run: $control_s s"
