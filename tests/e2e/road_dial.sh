# The operator's road with the moving-coil meter. Sourced by
# operator_road_settings_test.sh, whose helpers (road_base.sh) and folders it uses;
# `dial_road` runs it while the configurator is open and upright on a vertical preset,
# and leaves it so, with unsaved changes.

DIAL_PRESET="EBU STEREO"
# The left needle's red and the right one's green on the dark face; the face's scale
# marks and numbers are grey or white (GREY_TEXT).
NEEDLE='(r > 0.5 && g < 0.3 && b < 0.3) || (g > 0.5 && r < 0.3 && b < 0.3)'

# group_mode_of PRESET CLASS: the channel mode of the group that holds the instrument.
group_mode_of() { groups "$1" | awk -F'|' -v class=" $2 " 'index($5 " ", class) { print $3 }'; }

# dial_on_stereo_group ORIENTATION FOLDER: the programme meter (a group measures with
# one of the two) and the loudness sum of the preset taken away, the moving-coil meter
# dropped where the programme meter was joins the stereo group and shows a dial face
# with its scale and a needle.
dial_on_stereo_group() {
    local file x y w h mode dial face needles
    file="$(preset_folder "$2")/$DIAL_PRESET.XML"
    read -r x y w h <<<"$(cell_box "$file" ProgramMeterInstrument)"
    delete_instrument "$file" ProgramMeterInstrument
    # Beside the loudness sum, the lying screen's free cells are too narrow for the dial.
    delete_instrument "$file" LoudnessSumInstrument
    drop_instrument "$file" "Moving Coil" MovingCoilInstrument $((x + w / 2)) $((y + h / 2))
    mode=$(group_mode_of "$file" MovingCoilInstrument)
    [ "$mode" = stereo ] || fail "the $1 moving-coil meter joined a group of mode '$mode', not a stereo one: $(groups "$file")"
    settle "dial-$1"
    # Below the selected frame's close button.
    read -r x y w h <<<"$(cell_box "$file" MovingCoilInstrument)"
    dial=$(dial_face "$1" "$x" "$y" "$w" "$h")
    read -r face needles <<<"$dial"
    echo "moving coil, $1: at cells $(placed_cells "$file" MovingCoilInstrument)" \
        "of the stereo group; face marks $face, needles $needles"
}

# dial_face ORIENTATION X Y W H: "FACE NEEDLES", the boxes of the dial face's scale marks,
# a third of the meter wide at least, and of its needles, a tenth of its height at least,
# in the moving-coil meter at that place of the backdrop.
dial_face() {
    local x=$2 y=$3 w=$4 h=$5 fw fh fx fy nw nh nx ny
    # Below a selected frame's close button.
    read -r fw fh fx fy <<<"$(ink_box $((x + 6)) $((y + 18)) $((w - 12)) $((h - 24)) "$GREY_TEXT")"
    [ -n "${fh:-}" ] && [ "$fw" -gt $((w / 3)) ] ||
        fail "the $1 moving-coil meter shows no dial face with a scale ('$fw $fh')"
    read -r nw nh nx ny <<<"$(ink_box $((x + 6)) $((y + 18)) $((w - 12)) $((h - 24)) "$NEEDLE")"
    [ -n "${nh:-}" ] && [ "$nh" -gt $((h / 10)) ] ||
        fail "the $1 moving-coil meter shows no needle ('$nw $nh')"
    echo "${fw}x$fh+$fx+$fy ${nw}x$nh+$nx+$ny"
}

# --- the moving-coil meter -----------------------------------------------------------
# In either orientation the programme meter and the loudness sum of "EBU STEREO" (a
# stereo EBU group) are taken away, and the moving-coil meter is dropped onto the free
# cells. The pictures are kept and
# probed for the dial face's scale and a needle. These edits are not saved.
dial_road() {
    orient vertical
    open_presets_page
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    dial_on_stereo_group vertical ov5v
    open_presets_page
    load_preset "$DIAL_PRESET" "ov5h/$DIAL_PRESET"
    orient horizontal
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    dial_on_stereo_group horizontal ov5h
    open_presets_page
    load_preset "ov5h/$DIAL_PRESET" "$DIAL_PRESET"
    orient vertical
}
