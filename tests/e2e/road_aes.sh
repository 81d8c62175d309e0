#!/usr/bin/env bash
# The AES/EBU status instrument, a step of the road's pages leg
# (operator_road_pages_test.sh).

# aes_status ORIENTATION FOLDER: the dialnorm page of the digital 5.1 preset gives its
# place to the AES/EBU status instrument, which shows its rows: on the desktop the
# receivers are unlocked.
aes_status() {
    local file x y w h gw gh
    file="$(preset_folder "$2")/$NUMERIC_SURROUND.XML"
    read -r x y w h <<<"$(cell_box "$file" DialnormInstrument)"
    delete_instrument "$file" DialnormInstrument
    drop_instrument "$file" "AES Status" AesEbuStatusInstrument $((x + w / 2)) $((y + h / 2))
    settle "aes-status-$1"
    read -r x y w h <<<"$(cell_box "$file" AesEbuStatusInstrument)"
    # Left of the selected frame's close button.
    read -r gw gh _ <<<"$(ink_box $((x + 4)) $((y + 4)) $((w - 28)) $((h - 8)) "$GREY_TEXT")"
    [ -n "${gh:-}" ] && [ "$gh" -gt $((h / 4)) ] && [ "$gw" -gt $((w / 2)) ] ||
        fail "the $1 AES status shows no rows of text ('${gw:-} ${gh:-}')"
    echo "AES status, $1: in place of the dialnorm page of $NUMERIC_SURROUND's digital group," \
        "at cells $(placed_cells "$file" AesEbuStatusInstrument), rows ${gw}x$gh"
}

aes_road() {
    load_from_shown "$NUMERIC_SURROUND"
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    aes_status vertical ov5v
    open_presets_page
    load_preset "$NUMERIC_SURROUND" "ov5h/$NUMERIC_SURROUND"
    orient horizontal
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    aes_status horizontal ov5h
    orient vertical
}
