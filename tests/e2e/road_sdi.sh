# The operator's road on the SDI model: the meter's info element and the SDI interface.
# Sourced by operator_road_settings_test.sh, whose helpers (road_base.sh) and folders it
# uses; `sdi_road` runs it while the configurator is open and upright, and leaves it open
# on the shipped SDI configuration, lying, with places taken in the horizontal layout.

SDI_CONFIGURATION=QOR-SDI
SDI_PRESET="EBU STEREO"
NON_AUDIO_GROUP="NON AUDIO"
LOGO_BLUE='b > 0.35 && b > r + 0.2 && b > g + 0.1'

# switch_configuration NAME: chooses the stored configuration in the selector, answers No
# to saving the current one, and waits until both views have loaded its start-up preset.
switch_configuration() {
    local startup loads
    startup=$(xml_value "$root/$1/global.xml" StartupPreset)
    [ -n "$startup" ] || fail "the configuration $1 names no start-up preset"
    click_backdrop "${CONFIG_SELECTOR[@]}"
    look
    type_search "Config: $1"
    type_keys Return
    # The preview of the loaded preset is drawn again before the question.
    wait_for_dialog "Configuration not saved\.\.\."
    loads=$(loads_of "$startup")
    type_keys alt+n
    wait_until "the current configuration did not become $1" current_configuration "$1"
    wait_for_loads "$startup" "$loads"
    wait_for_title "$startup"
}

# current_configuration NAME: whether the settings store names that configuration current.
current_configuration() { [ "$(setting lastConfigPath)" = "$1" ]; }

# info_corner: "X Y W H", the instrument view's bottom-right corner on the backdrop.
info_corner() {
    local vx vy vw vh columns rows w h
    read -r vx vy vw vh columns rows <<<"$(numeric_view_area)"
    w=$((INFO_CORNER_CELLS[0] * vw / columns))
    h=$((INFO_CORNER_CELLS[1] * vh / rows))
    echo $((vx + vw - w)) $((vy + vh - h)) "$w" "$h"
}

# info_element ORIENTATION: "W H X Y" of the logo, then of the name beneath it, of the
# info element in the screen's corner of the last picture.
info_element() {
    local x y w h lw lh lx ly nw nh nx ny
    read -r x y w h <<<"$(info_corner)"
    read -r lw lh lx ly <<<"$(ink_box "$x" "$y" "$w" "$h" "$LOGO_BLUE")"
    [ -n "${lh:-}" ] || fail "the $1 screen's corner shows no info element's logo"
    read -r nw nh nx ny <<<"$(ink_box "$x" $((y + ly + lh)) "$w" $((h - ly - lh)) "$GREY_TEXT")"
    [ -n "${nh:-}" ] || fail "the $1 info element shows no preset name beneath its logo"
    echo "$lw $lh $lx $ly $nw $nh $nx $((ly + lh + ny))"
}

# sdi_element ORIENTATION FOLDER: the loudness sum of the SDI preset taken away, the info
# element shows in the corner; the SDI interface dropped in its place joins the non-audio
# group and shows its rows.
sdi_element() {
    local file x y w h info logo name gw gh
    file="$(preset_folder "$2")/$SDI_PRESET.XML"
    read -r x y w h <<<"$(cell_box "$file" LoudnessSumInstrument)"
    delete_instrument "$file" LoudnessSumInstrument
    settle "info-$1"
    info=$(info_element "$1")
    read -r logo name <<<"$(awk '{ print $1 "x" $2 "+" $3 "+" $4, $5 "x" $6 "+" $7 "+" $8 }' <<<"$info")"
    choose_entry "${GROUP_BOX[*]}" n o n
    drop_instrument "$file" "SDI Interface" SdiInterfaceInstrument $((x + w / 2)) $((y + h / 2))
    [ "$(dropped SdiInterfaceInstrument | cut -f1)" = "$NON_AUDIO_GROUP" ] &&
        group_matches "$file" "$NON_AUDIO_GROUP" '^NonAudioGroup\|[^|]*\|\|\| SdiInterfaceInstrument( [0-9]+){4}$' ||
        fail "the SDI interface did not join the $NON_AUDIO_GROUP group: $(groups "$file")"
    settle "sdi-$1"
    read -r x y w h <<<"$(cell_box "$file" SdiInterfaceInstrument)"
    read -r gw gh _ <<<"$(ink_box $((x + 4)) $((y + 4)) $((w - 8)) $((h - 8)) "$GREY_TEXT")"
    [ -n "${gh:-}" ] && [ "$gh" -gt $((h / 3)) ] || fail "the $1 SDI interface shows no rows of text ('$gw $gh')"
    echo "SDI model, $1: the info element in the corner, logo $logo above the name $name;" \
        "the SDI interface in the $NON_AUDIO_GROUP group at cells $(placed_cells "$file" SdiInterfaceInstrument), rows ${gw}x$gh"
}

# --- the info element and the SDI interface ----------------------------------------
# The shipped SDI configuration, chosen in the selector with the unsaved changes let go,
# shows the meter's info element, which its global settings switch on. In either
# orientation its start-up preset gives up its loudness sum: the info element then shows
# in the screen's bottom-right corner, the meter's logo above the preset's name. The
# preset's non-audio group, chosen in the group box, offers the SDI interface; dropped in
# the loudness sum's place, it joins that group and shows its status rows. The pictures
# are kept. These edits come after the control run.
sdi_road() {
    orient vertical
    switch_configuration "$SDI_CONFIGURATION"
    [ "$(xml_value "$working/global.xml" InfoInstrumentEnabled)" = 1 ] ||
        fail "the $SDI_CONFIGURATION configuration does not switch the info element on"
    open_presets_page
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    sdi_element vertical ov5v
    open_presets_page
    load_preset "$SDI_PRESET" "ov5h/$SDI_PRESET"
    orient horizontal
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    sdi_element horizontal ov5h
}
