# The shipped presets of the moving-coil dial, the dialnorm page and the loudness chart,
# a step of the road's pages leg (operator_road_pages_test.sh), which also sources
# road_dial.sh, road_chart.sh and road_correlator.sh for their probes. `shipped_road`
# loads each of them in either orientation and keeps a picture of it; it leaves the
# upright chart preset loaded.

SHIPPED_DIAL="EBU DIAL"
SHIPPED_DIALNORM="EBU 5.1 DIALNORM"
SHIPPED_CHART="EBU CHART"

# shipped_dial ORIENTATION FOLDER: the dial's face and a needle, the correlator's vertical
# bar with its marker, and the numeric read-out's rows.
shipped_dial() {
    local file x y w h dial bar rows
    file="$(preset_folder "$2")/$SHIPPED_DIAL.XML"
    settle "shipped-dial-$1"
    read -r x y w h <<<"$(cell_box "$file" MovingCoilInstrument)"
    dial=$(dial_face "$1" "$x" "$y" "$w" "$h")
    read -r x y w h <<<"$(cell_box "$file" MulticorrelatorInstrument)"
    bar=$(correlator_bar "$1" vertical "$x" "$y" "$w" "$h")
    read -r x y w h <<<"$(cell_box "$file" LoudnessNumericInstrument)"
    rows=$(numeric_rows "$1" "$x" "$y" "$w" "$h")
    echo "shipped $SHIPPED_DIAL, $1: dial face and needles $dial; correlator track and marker $bar;" \
        "read-out's grey and coloured rows $rows"
}

# shipped_dialnorm ORIENTATION FOLDER: the dialnorm page's labels and values, and the
# numeric read-out's rows.
shipped_dialnorm() {
    local file x y w h page rows
    file="$(preset_folder "$2")/$SHIPPED_DIALNORM.XML"
    settle "shipped-dialnorm-$1"
    read -r x y w h <<<"$(cell_box "$file" DialnormInstrument)"
    page=$(dialnorm_rows "$1" "$x" "$y" "$w" "$h")
    read -r x y w h <<<"$(cell_box "$file" LoudnessNumericInstrument)"
    rows=$(numeric_rows "$1" "$x" "$y" "$w" "$h")
    echo "shipped $SHIPPED_DIALNORM, $1: dialnorm labels and values $page; read-out's grey and coloured rows $rows"
}

# shipped_chart ORIENTATION FOLDER: the chart's time scale.
shipped_chart() {
    local file x y w h scale
    file="$(preset_folder "$2")/$SHIPPED_CHART.XML"
    settle "shipped-chart-$1"
    read -r x y w h <<<"$(cell_box "$file" ChartInstrument)"
    scale=$(chart_timescale "$1" "$x" "$y" "$w" "$h")
    echo "shipped $SHIPPED_CHART, $1: the time scale's line lit and labels $scale"
}

# shipped_presets ORIENTATION FOLDER FROM: the three presets of that orientation loaded one
# after the other from the preset FROM, each shown on the instrument page and probed.
shipped_presets() {
    local prefix="" from=$3 preset
    [ "$1" = vertical ] || prefix=ov5h/
    for preset in "$SHIPPED_DIAL" "$SHIPPED_DIALNORM" "$SHIPPED_CHART"; do
        [ -e "$(preset_folder "$2")/$preset.XML" ] || fail "the shipped configuration has no $1 preset $preset"
        open_presets_page
        load_preset "$from" "$prefix$preset"
        orient "$1"
        click_backdrop "${INSTRUMENTS_TAB[@]}"
        case $preset in
        "$SHIPPED_DIAL") shipped_dial "$1" "$2" ;;
        "$SHIPPED_DIALNORM") shipped_dialnorm "$1" "$2" ;;
        *) shipped_chart "$1" "$2" ;;
        esac
        from=$prefix$preset
    done
}

# shipped_road: the lying presets, then the upright ones.
shipped_road() {
    load_from_shown "ov5h/$SHIPPED_CHART"
    shipped_presets horizontal ov5h "ov5h/$SHIPPED_CHART"
    shipped_presets vertical ov5v "ov5h/$SHIPPED_CHART"
}
