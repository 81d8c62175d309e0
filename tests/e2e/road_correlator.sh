# The stereo correlator, a step of the road's pages leg (operator_road_pages_test.sh).
# `correlator_road` runs after `chart_road`, on the free cells the chart leaves on
# "EBU STEREO" in both orientations, with the lying preset loaded; it leaves the upright
# one loaded.

# The list offers the correlator of a stereo group once per form under one label: its bar
# horizontal first, vertical next. Its places in cells for either form.
CORRELATOR_LABEL=Correlator
CORRELATOR_HORIZONTAL_CELLS=(18 6)
CORRELATOR_VERTICAL_CELLS=(8 18)
# The bar's frame: its dark track, darker than the view's ground, in a grey outline. The
# marker: green for a positive correlation, red for a negative one, white about none.
CORRELATOR_TRACK='max(r, max(g, b)) < 0.1'
CORRELATOR_OUTLINE='r > 0.16 && r < 0.33 && abs(r - g) < 0.04 && abs(g - b) < 0.04'
CORRELATOR_MARKER='(g > 0.5 && r < 0.4 && b < 0.4) || (r > 0.5 && g < 0.3 && b < 0.3) || (r > 0.5 && abs(r - g) < 0.1 && abs(g - b) < 0.1)'

# marker_box X Y W H: "W H X Y" (relative to X Y) of the marker's points in that part of
# the backdrop in the last picture, however thin; empty when there are none.
marker_box() {
    local box
    box=$(probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx "$CORRELATOR_MARKER ? 1 : 0" -format '%@' info: 2>/dev/null)
    [[ "$box" =~ ^([1-9][0-9]*)x([1-9][0-9]*)\+([0-9]+)\+([0-9]+)$ ]] || return 0
    echo "${BASH_REMATCH[@]:1:4}"
}

# correlator_bar ORIENTATION FORM X Y W H: "TRACK MARKER", the boxes of the bar's track and
# of its marker in the correlator at that place of the backdrop: a track long in the bar's
# FORM inside its outline, and a marker across the track from the track's middle.
correlator_bar() {
    local form=$2 tw th tx ty ow oh mw mh mx my deadline=$((SECONDS + WAIT_LIMIT_S))
    # Inside the selected frame.
    read -r tw th tx ty <<<"$(ink_box $(($3 + 5)) $(($4 + 5)) $(($5 - 10)) $(($6 - 10)) "$CORRELATOR_TRACK")"
    [ -n "${th:-}" ] || fail "the $1 correlator shows no bar's track"
    tx=$(($3 + 5 + tx))
    ty=$(($4 + 5 + ty))
    read -r ow oh _ <<<"$(ink_box $((tx - 3)) $((ty - 3)) $((tw + 6)) $((th + 6)) "$CORRELATOR_OUTLINE")"
    { [ "$form" = horizontal ] && [ "$tw" -gt $((4 * th)) ]; } || { [ "$form" = vertical ] && [ "$th" -gt $((4 * tw)) ]; } ||
        fail "the $1 correlator's track (${tw}x$th) is not a $form bar"
    [ "${ow:-0}" -gt "$tw" ] && [ "${oh:-0}" -gt "$th" ] ||
        fail "the $1 correlator's track (${tw}x$th) has no outline around it ('${ow:-}x${oh:-}')"
    # A correlator just dropped shows its marker once the meter's levels have reached it.
    until read -r mw mh mx my <<<"$(marker_box "$tx" "$ty" "$tw" "$th")" && [ -n "${my:-}" ]; do
        [ $SECONDS -lt $deadline ] || fail "the $1 correlator shows no marker in its track"
        look
    done
    if [ "$form" = horizontal ]; then
        [ "$mx" -le $((tw / 2 + 2)) ] && [ $((mx + mw)) -ge $((tw / 2 - 2)) ] && [ "$mh" -ge $((th / 2)) ]
    else
        [ "$my" -le $((th / 2 + 2)) ] && [ $((my + mh)) -ge $((th / 2 - 2)) ] && [ "$mw" -ge $((tw / 2)) ]
    fi || fail "the $1 correlator's marker (${mw}x$mh at $mx $my) does not cross its ${tw}x$th track from the middle"
    echo "${tw}x$th ${mw}x$mh+$mx+$my"
}

# correlator_element ORIENTATION FOLDER FORM NTH W H: the correlator with its bar in FORM
# (horizontal or vertical), its list entry taken as drop_instrument takes NTH, dropped onto
# free W x H cells of the stereo EBU group, shows its bar's frame and the marker from the
# bar's middle.
correlator_element() {
    local file x y w h bar track marker
    file="$(preset_folder "$2")/$CHART_PRESET.XML"
    choose_entry "${GROUP_BOX[*]}" s t e
    drop_filling_free_cells "$file" "$CORRELATOR_LABEL" MulticorrelatorInstrument whole "$RED_FRAME_INK" "$5" "$6" "$4"
    [ "$(dropped MulticorrelatorInstrument)" = "$STEREO_GROUP	$([ "$3" = horizontal ] && echo 1 || echo 0)" ] ||
        fail "the correlator did not join the $STEREO_GROUP group with its bar $3: $(dropped MulticorrelatorInstrument)"
    settle "correlator-$1"
    read -r x y w h <<<"$(cell_box "$file" MulticorrelatorInstrument)"
    bar=$(correlator_bar "$1" "$3" "$x" "$y" "$w" "$h")
    read -r track marker <<<"$bar"
    echo "stereo correlator, $1: its bar $3 at cells $(placed_cells "$file" MulticorrelatorInstrument) of the" \
        "$STEREO_GROUP group; its track $track in its outline, its marker $marker from the middle"
}

# correlator_road: the correlator lying with its bar vertical, then upright with it
# horizontal. In both orientations the list starts with the two entries, so the search
# finds the vertical form and the row above it holds the horizontal one.
correlator_road() {
    correlator_element horizontal ov5h vertical 1 "${CORRELATOR_VERTICAL_CELLS[@]}"
    open_presets_page
    load_preset "ov5h/$CHART_PRESET" "$CHART_PRESET"
    orient vertical
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    correlator_element vertical ov5v horizontal 0 "${CORRELATOR_HORIZONTAL_CELLS[@]}"
}
