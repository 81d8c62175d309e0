# The loudness chart, a step of the road's pages leg (operator_road_pages_test.sh).
# `chart_road` runs after `numeric_road`, whose numeric read-outs on "EBU STEREO" give
# the chart its place; it leaves that place free in both orientations for
# road_correlator.sh, and the lying preset loaded.

CHART_PRESET="EBU STEREO"
STEREO_GROUP=Stereo
# The chart's place in cells, beside the info element in the screen's corner.
CHART_CELLS=(18 9)
# The time scale's line and labels, grey, brighter than the graph's grey ground.
TIMESCALE_GREY='r > 0.4 && abs(r - g) < 0.06 && abs(g - b) < 0.06'

# preset_restored PRESET BEFORE: whether the preset file is the copy BEFORE again; while
# it is not, ARTIFACTS/chart-removal.diff shows how it differs.
preset_restored() {
    diff -u "$2" "$1" >"$ARTIFACTS/chart-removal.diff" && rm "$ARTIFACTS/chart-removal.diff"
}

# close_frame INK X Y W H: presses the close button in the top right corner of the
# selected frame, drawn in the fx condition INK inside that part of the backdrop.
close_frame() {
    local fw fx fy
    read -r fw _ fx fy <<<"$(ink_box "$2" "$3" "$4" "$5" "$1")"
    [ -n "${fy:-}" ] || fail "no selected frame in $2 $3 $4 $5"
    fx=$(($2 + fx))
    fy=$(($3 + fy))
    [ "$(close_button "$fx" "$fy" "$fw")" -gt 10 ] || fail "the frame at $fx $fy shows no close button"
    click_backdrop $((fx + fw - 11)) $((fy + 8))
}

# lit_rows X Y W H CONDITION: the rows of that part of the backdrop in the last picture,
# counted from Y, where a point meets the fx condition, one a line.
lit_rows() {
    probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage -fx "$5 ? 1 : 0" \
        -scale "1x$4!" -depth 8 txt:- | awk -F'[,:]' 'NR > 1 && !/#000000/ { print $2 }'
}

# points_met X Y W H CONDITION: how many points of that part of the backdrop in the last
# picture meet the fx condition.
points_met() {
    probed -crop "$3x$4+$((origin_x + $1))+$((origin_y + $2))" +repage \
        -fx "$5 ? 1 : 0" -format '%[fx:int(mean*w*h + 0.5)]' info:
}

# chart_timescale ORIENTATION X Y W H: "LINE LABELS", how many points the line of the
# time scale of the chart at that place of the backdrop lights, and the box of its
# labels. The line is the lowest lit row across the chart's middle; beneath it the new
# chart's minute is labelled at both ends, "0m" left and "1m" right, and nowhere between.
chart_timescale() {
    local x=$2 y=$3 w=$4 h=$5 line lit tw th tx ty between
    line=$(lit_rows $((x + w / 2 - 1)) $((y + h / 2)) 3 $((h / 2 - 4)) "$TIMESCALE_GREY" | tail -n 1)
    [ -n "$line" ] || fail "the $1 chart shows no time scale's line across its middle"
    line=$((y + h / 2 + line))
    lit=$(points_met $((x + 4)) "$line" $((w - 8)) 1 "$TIMESCALE_GREY")
    read -r tw th tx ty <<<"$(ink_box $((x + 4)) $((line + 1)) $((w - 8)) $((y + h - 5 - line)) "$TIMESCALE_GREY")"
    [ -n "${th:-}" ] && [ "$th" -le 10 ] && [ "$tw" -gt $((w / 2)) ] && [ "$lit" -ge $((tw * 3 / 4)) ] ||
        fail "the $1 chart's time scale shows no line ($lit points) over labels at both ends ('${tw:-}x${th:-}')"
    between=$(points_met $((x + 4 + tx + tw / 3)) $((line + 1 + ty)) $((tw / 3)) "$th" "$TIMESCALE_GREY")
    [ "$between" -eq 0 ] || fail "the $1 chart's time scale labels more than its minute's ends ($between points between)"
    echo "$lit ${tw}x$th"
}

# chart_element ORIENTATION FOLDER: the numeric read-out of the stereo EBU group taken
# away, the loudness chart fills free cells there and shows its time scale; its close
# button takes it away again, leaving the preset file as it was before the drop.
chart_element() {
    local file before x y w h cells scale lit labels
    file="$(preset_folder "$2")/$CHART_PRESET.XML"
    group_matches "$file" "$STEREO_GROUP" '\|stereo\|EBU\|' || fail "$CHART_PRESET has no stereo EBU group: $(groups "$file")"
    delete_instrument "$file" LoudnessNumericInstrument
    choose_entry "${GROUP_BOX[*]}" s t e
    before="$work/before-chart.XML"
    cp "$file" "$before"
    drop_filling_free_cells "$file" "Loudness Chart" ChartInstrument whole "$RED_FRAME_INK" "${CHART_CELLS[@]}"
    [ "$(dropped ChartInstrument | cut -f1)" = "$STEREO_GROUP" ] ||
        fail "the chart did not join the $STEREO_GROUP group: $(groups "$file")"
    settle "chart-$1"
    cells=$(placed_cells "$file" ChartInstrument)
    read -r x y w h <<<"$(cell_box "$file" ChartInstrument)"
    scale=$(chart_timescale "$1" "$x" "$y" "$w" "$h")
    close_frame "$RED_FRAME_INK" "$x" "$y" "$w" "$h"
    wait_until "the $1 chart's close button did not leave $CHART_PRESET as before the drop (chart-removal.diff)" \
        preset_restored "$file" "$before"
    read -r lit labels <<<"$scale"
    echo "loudness chart, $1: at cells $cells of the $STEREO_GROUP group; its time scale's line lit $lit points" \
        "over the labels $labels at its ends; its close button left $CHART_PRESET as before"
}

# chart_road: the chart upright, then lying.
chart_road() {
    load_from_shown "$CHART_PRESET"
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    chart_element vertical ov5v
    open_presets_page
    load_preset "$CHART_PRESET" "ov5h/$CHART_PRESET"
    orient horizontal
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    chart_element horizontal ov5h
}
