# The operator's road with the timecode reader. Sourced by
# operator_road_settings_test.sh, whose helpers (road_base.sh) and folders it uses, and
# by way of road_sdi.sh, whose preset and group it takes; `timecode_road` runs it after `sdi_road`, on the shipped SDI configuration lying,
# and leaves it upright.

# The reader's place in cells: room for its least size of 100 x 29 pixels with its frame.
TIMECODE_CELLS=(8 4)
# The reader's text in its instrument colour at creation, a light blue, with the
# antialiased edges of its thin digits, which blend the blue into the dark background:
# every point clearly bluer than it is red.
TIMECODE_INK='b > 0.25 && b > r + 0.12'

# timecode_line X Y W H: whether the reader's text in the last picture is a line across
# the middle of its place at X Y W H; its box, "WxH at X Y" within the place, is left in
# timecode_box.
timecode_line() {
    local w=$3 h=$4 tw th tx ty
    read -r tw th tx ty <<<"$(ink_box "$@" "$TIMECODE_INK")"
    timecode_box="${tw:-0}x${th:-0} at ${tx:--} ${ty:--}"
    [ -n "${th:-}" ] || return 1
    # The selected frame's close button may hide the text's right end.
    [ "$tw" -gt $((w / 3)) ] && [ "$tw" -lt "$w" ] && [ $((6 * tx + 3 * tw)) -gt $((2 * w)) ] &&
        [ $((6 * tx + 3 * tw)) -lt $((4 * w)) ] && [ "$th" -lt $((h / 2)) ]
}

# timecode_element ORIENTATION FOLDER: the timecode reader dropped onto free cells of the
# SDI preset joins the non-audio group and shows the desktop's simulation clock.
timecode_element() {
    local file columns rows fx fy x y w h deadline freed=""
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
    # The clock runs: a picture taken while its digits are drawn anew is followed by another.
    deadline=$((SECONDS + WAIT_LIMIT_S))
    until timecode_line "$x" "$y" "$w" "$h"; do
        [ $SECONDS -lt $deadline ] ||
            fail "the $1 timecode reader's text ($timecode_box) is not a line across the middle of its ${w}x$h place"
        look
    done
    echo "timecode reader, $1: dropped onto free cells$freed, in the $NON_AUDIO_GROUP group at cells" \
        "$(placed_cells "$file" TimecodeReaderInstrument); its running clock ${timecode_box% at *} in its colour"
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
