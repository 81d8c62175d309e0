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

# frame_ink GROUP: the condition for points of a selected frame's outline in that group's
# colour: red for the audio group, yellow for the non-audio group.
frame_ink() {
    case "$1" in
    "$AUDIO_GROUP") echo "$RED_FRAME_INK" ;;
    "$NON_AUDIO_GROUP") echo 'r > 0.55 && g > 0.55 && b < 0.35' ;;
    *) fail "no frame colour known for the group $1" ;;
    esac
}

# button_faces ORIENTATION WHAT X Y W H: the share in percent of that part of the backdrop
# in the last picture that the buttons' grey faces fill, which must be most of it.
button_faces() {
    local share
    share=$(probed -crop "$(($5 - 6))x$(($6 - 6))+$((origin_x + $3 + 3))+$((origin_y + $4 + 3))" \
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
    drop_filling_free_cells "$file" "PPM Buttons" ProgramMeterInstrument buttons "$(frame_ink "$AUDIO_GROUP")" \
        "${BUTTON_BLOCK_CELLS[@]}"
    choose_entry "${GROUP_BOX[*]}" n o n
    drop_filling_free_cells "$file" "Global Keyboard" GlobalKeyboardInstrument whole "$(frame_ink "$NON_AUDIO_GROUP")" \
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
