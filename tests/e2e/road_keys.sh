# The operator's road with the global keyboard and a programme meter's button block.
# Sourced by operator_road_settings_test.sh after road_sdi.sh and road_timecode.sh, whose
# preset, non-audio group and free cells it takes; `keys_road` runs it after
# `timecode_road`, upright, and leaves it lying.

AUDIO_GROUP=Stereo
# The places filled, in cells: the button block and the keyboard.
BUTTON_BLOCK_CELLS=(6 4)
KEYBOARD_CELLS=(6 4)
# Points of a button's face: dark grey.
BUTTON_FACE='r > 0.12 && r < 0.4 && abs(r - g) < 0.05 && abs(g - b) < 0.05'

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
        sleep 0.2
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

# frame_ink GROUP: the condition for points of a selected frame's outline in that group's
# colour: red for the audio group, yellow for the non-audio group.
frame_ink() {
    case "$1" in
    "$AUDIO_GROUP") echo 'r > 0.55 && g < 0.3 && b < 0.3' ;;
    "$NON_AUDIO_GROUP") echo 'r > 0.55 && g > 0.55 && b < 0.35' ;;
    *) fail "no frame colour known for the group $1" ;;
    esac
}

# pull_element_corner PRESET CLASS PART GROUP CORNER X Y: drags the selected element's
# frame corner (top-left or bottom-right), found in the last picture around its cells, to
# the point and waits until its cells change.
pull_element_corner() {
    local before x y w h fw fh fx fy
    before=$(placed_element_cells "$1" "$2" "$3")
    # shellcheck disable=SC2086 # four numbers
    read -r x y w h <<<"$(cells_on_backdrop $before)"
    read -r fw fh fx fy <<<"$(ink_box $((x - 8)) $((y - 8)) $((w + 16)) $((h + 16)) "$(frame_ink "$4")")"
    [ -n "${fy:-}" ] || fail "no frame in the $4 group's colour around the $2 $3 at cells $before"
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

# drop_filling_free_cells PRESET LABEL CLASS PART GROUP W H: drops the element of that
# list label onto the middle of the first free W x H cells of the preset, where it comes
# at most at its default size, selects it by a press on its middle (a drop leaves the
# selection where it was) and pulls its frame's corners onto the place's corners.
drop_filling_free_cells() {
    local columns rows fx fy x y w h ex ey ew eh
    read -r _ _ _ _ columns rows <<<"$(numeric_view_area)"
    read -r fx fy <<<"$(free_cells "$1" "$columns" "$rows" "$6" "$7")"
    [ -n "${fy:-}" ] || fail "$(basename "$1") has no free $6 x $7 cells for the $2: $(groups "$1")"
    read -r x y w h <<<"$(cells_on_backdrop "$fx" "$fy" "$6" "$7")"
    drop_instrument "$1" "$2" "$3" $((x + w / 2)) $((y + h / 2))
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

# button_faces ORIENTATION WHAT X Y W H: the share in percent of that part of the backdrop
# in the last picture that the buttons' grey faces fill, which must be most of it.
button_faces() {
    local share
    share=$(convert "$last_picture" -crop "$(($5 - 6))x$(($6 - 6))+$((origin_x + $3 + 3))+$((origin_y + $4 + 3))" \
        +repage -fx "$BUTTON_FACE ? 1 : 0" -format '%[fx:int(100*mean)]' info:)
    [ "$share" -ge 40 ] || fail "the $1 $2 shows no buttons over its ${5}x$6 place (faces fill $share %)"
    echo "$share"
}

# keys_element ORIENTATION FOLDER: a new programme meter in the audio group, its buttons
# on, shows its button block on free cells; the global keyboard dropped onto free cells
# joins the non-audio group and shows its keys.
keys_element() {
    local file x y w h block keyboard
    file="$(preset_folder "$2")/$SDI_PRESET.XML"
    read -r x y w h <<<"$(cell_box "$file" ProgramMeterInstrument)"
    delete_instrument "$file" ProgramMeterInstrument
    choose_entry "${GROUP_BOX[*]}" s t e
    drop_instrument "$file" PPM ProgramMeterInstrument $((x + w / 2)) $((y + h / 2))
    [ "$(dropped ProgramMeterInstrument | cut -f1)" = "$AUDIO_GROUP" ] ||
        fail "the programme meter did not join the $AUDIO_GROUP group: $(groups "$file")"
    # The selection stays where it was, and the group box follows it.
    choose_entry "${GROUP_BOX[*]}" s t e
    drop_filling_free_cells "$file" "PPM Buttons" ProgramMeterInstrument buttons "$AUDIO_GROUP" \
        "${BUTTON_BLOCK_CELLS[@]}"
    choose_entry "${GROUP_BOX[*]}" n o n
    drop_filling_free_cells "$file" "Global Keyboard" GlobalKeyboardInstrument whole "$NON_AUDIO_GROUP" \
        "${KEYBOARD_CELLS[@]}"
    [ "$(dropped GlobalKeyboardInstrument | cut -f1)" = "$NON_AUDIO_GROUP" ] ||
        fail "the global keyboard was not dropped onto the $NON_AUDIO_GROUP group: $(dropped GlobalKeyboardInstrument)"
    wait_for_group "$file" "$NON_AUDIO_GROUP" ' GlobalKeyboardInstrument( [0-9]+){4}'
    settle "keys-$1"
    read -r x y w h <<<"$(button_block_cells "$file" ProgramMeterInstrument)"
    read -r x y w h <<<"$(cells_on_backdrop "$x" "$y" "$w" "$h")"
    block=$(button_faces "$1" "programme meter's button block" "$x" "$y" "$w" "$h")
    read -r x y w h <<<"$(cell_box "$file" GlobalKeyboardInstrument)"
    keyboard=$(button_faces "$1" "global keyboard" "$x" "$y" "$w" "$h")
    echo "global keys, $1: the PPM's button block at cells $(button_block_cells "$file" ProgramMeterInstrument)," \
        "button faces filling $block %; the global keyboard in the $NON_AUDIO_GROUP group at cells" \
        "$(placed_cells "$file" GlobalKeyboardInstrument), key faces filling $keyboard %"
}

# --- the global keyboard and a button block ------------------------------------------
# On the SDI configuration's preset, in either orientation, the programme meter gives way
# to a new one dropped into the audio group, chosen in the group box: a new instrument
# there has its buttons on, so the list offers its hidden button block, which dropped
# onto free cells shows the meter's buttons. The non-audio group, chosen in the group box,
# offers the global keyboard; dropped onto free cells, it joins that group and shows its
# keys. The pictures are kept. These edits come after the control run.
keys_road() {
    orient vertical
    keys_element vertical ov5v
    open_presets_page
    load_preset "$SDI_PRESET" "ov5h/$SDI_PRESET"
    orient horizontal
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    keys_element horizontal ov5h
}
