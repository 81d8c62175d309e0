# The operator's road with the timecode reader. Sourced by
# operator_road_settings_test.sh, whose helpers (road_base.sh) and folders it uses, and
# by way of road_sdi.sh, whose preset and group it takes; `timecode_road` runs it after `sdi_road`, on the shipped SDI configuration lying,
# and leaves it upright.

# The reader's place in cells: room for its least size of 100 x 29 pixels with its frame.
TIMECODE_CELLS=(8 4)
# The reader's text in its instrument colour at creation, a light blue.
TIMECODE_BLUE='b > 0.6 && b > r + 0.25 && g > 0.45'

# timecode_element ORIENTATION FOLDER: the timecode reader dropped onto free cells of the
# SDI preset joins the non-audio group and shows the desktop's simulation clock.
timecode_element() {
    local file columns rows fx fy x y w h tw th tx ty freed=""
    file="$(preset_folder "$2")/$SDI_PRESET.XML"
    read -r _ _ _ _ columns rows <<<"$(numeric_view_area)"
    read -r fx fy <<<"$(free_cells "$file" "$columns" "$rows" "${TIMECODE_CELLS[@]}")"
    if [ -z "${fy:-}" ]; then
        # The SDI interface leaves no room beside it: its place is freed.
        delete_instrument "$file" SdiInterfaceInstrument
        freed=", in the SDI interface's place"
        read -r fx fy <<<"$(free_cells "$file" "$columns" "$rows" "${TIMECODE_CELLS[@]}")"
        [ -n "${fy:-}" ] || fail "the $1 $SDI_PRESET has no free ${TIMECODE_CELLS[*]} cells: $(groups "$file")"
    fi
    read -r x y w h <<<"$(cells_on_backdrop "$fx" "$fy" "${TIMECODE_CELLS[@]}")"
    choose_entry "${GROUP_BOX[*]}" n o n
    drop_instrument "$file" "Timecode Reader" TimecodeReaderInstrument $((x + w / 2)) $((y + h / 2))
    [ "$(dropped TimecodeReaderInstrument | cut -f1)" = "$NON_AUDIO_GROUP" ] &&
        group_matches "$file" "$NON_AUDIO_GROUP" '^NonAudioGroup\|[^|]*\|\|\| TimecodeReaderInstrument( [0-9]+){4}( SdiInterfaceInstrument( [0-9]+){4})?$' ||
        fail "the timecode reader did not join the $NON_AUDIO_GROUP group: $(groups "$file")"
    settle "timecode-$1"
    read -r x y w h <<<"$(cell_box "$file" TimecodeReaderInstrument)"
    read -r tw th tx ty <<<"$(ink_box "$x" "$y" "$w" "$h" "$TIMECODE_BLUE")"
    [ -n "${th:-}" ] || fail "the $1 timecode reader shows no text in its colour"
    # The selected frame's close button may hide the text's right end.
    [ "$tw" -gt $((w / 3)) ] && [ "$tw" -lt "$w" ] && [ $((6 * tx + 3 * tw)) -gt $((2 * w)) ] &&
        [ $((6 * tx + 3 * tw)) -lt $((4 * w)) ] && [ "$th" -lt $((h / 2)) ] ||
        fail "the $1 timecode reader's text (${tw}x$th at $tx $ty) is not a line across the middle of its ${w}x$h place"
    echo "timecode reader, $1: dropped onto free cells$freed, in the $NON_AUDIO_GROUP group at cells" \
        "$(placed_cells "$file" TimecodeReaderInstrument); its running clock ${tw}x$th in its colour"
}

# --- the timecode reader -----------------------------------------------------------
# On the SDI configuration's preset that holds the SDI interface, the non-audio group,
# chosen in the group box, offers the timecode reader. Dropped onto the first free cells
# big enough for it, in either orientation, it joins that group and shows the time of
# the desktop's simulation clock, centred, in its light blue; where the SDI interface
# leaves no such cells, it gives up its place first. The pictures are kept.
# These edits come after the control run.
timecode_road() {
    orient horizontal
    timecode_element horizontal ov5h
    open_presets_page
    load_preset "ov5h/$SDI_PRESET" "$SDI_PRESET"
    orient vertical
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    timecode_element vertical ov5v
}
