#!/usr/bin/env bash
# shellcheck disable=SC2154 # the road's helpers and places come from road_base.sh
# The road's German step: the configurator started again in German, with the text dump
# library (TEXT_DUMP_LIBRARY, textdump.cpp) preloaded, writes the texts of the main window
# with the selector and the instrument list, then those of a programme meter's page in the
# edit scene, the plug-in's texts drawn on the page among them; none of them may be English. A text is English where the configurator's or
# the plug-in's German catalogue translates it into another text, or where it holds one
# of the names below that stayed English before.

GERMAN_CATALOGUES="$road_folder/../../ovconf/translations/pravikpk2_de.ts:$road_folder/../../instruments/translations/instruments_de.ts"

ENGLISH_NAMES=("Config:" "Correlator" "Loudness Chart" "Loud. Num." "Full Scale" "Loud + PPM dual")

# ENGLISH_TITLES: texts that are English only as the whole text.
ENGLISH_TITLES=("Dialog")

# store_language CODE: the configurator's language in its settings store, which it reads
# as it starts; the program must not run.
store_language() {
    local file
    file=$(find "$home/.config" -name '*.conf' -print -quit)
    [ -n "$file" ] || fail "no settings store under $home/.config"
    awk -v code="$1" '
        /^\[/ {
            if (in_app && !done) { print "language=" code; done = 1 }
            in_app = ($0 == "[app]")
        }
        in_app && /^language=/ { next }
        { print }
        END { if (!done) { if (!in_app) print "[app]"; print "language=" code } }' "$file" >"$work/settings.conf"
    mv "$work/settings.conf" "$file"
}

# started_in_german: whether the German start shows the meter's question or its window.
started_in_german() {
    shown_window "OV5-Einstellungen laden\?" || shown_window 'Pravik PK2 - [0-9.]+ - .*'
}

# no_text_dump_asked: whether the program has taken the last request for its texts.
no_text_dump_asked() { [ ! -e "$text_dump_control" ]; }

# dump_texts NAME: the texts the program shows now, kept as ARTIFACTS/texts-NAME.txt.
dump_texts() {
    local file="$ARTIFACTS/texts-$1.txt"
    echo "$file" >"$text_dump_control"
    wait_until "the $DRIVEN wrote no texts for $1" no_text_dump_asked
    [ -s "$file" ] || fail "the $DRIVEN wrote no texts for $1"
}

# shown_texts FILE: the texts of a dump, the windows' and those the plug-in drew, one a line.
shown_texts() { sed -n 's/^\(text\|drawn\)\t//p' "$1"; }

# english_texts FILE: the English texts of a dump, one a line.
english_texts() {
    local name title
    sed -n 's/^english\t//p' "$1"
    for name in "${ENGLISH_NAMES[@]}"; do
        shown_texts "$1" | grep -F -- "$name" || true
    done
    for title in "${ENGLISH_TITLES[@]}"; do
        shown_texts "$1" | grep -x -F -- "$title" || true
    done
}

german_road() {
    local preset=$1 file english x y w h
    [ -f "${TEXT_DUMP_LIBRARY:-}" ] || fail "TEXT_DUMP_LIBRARY names no library ('${TEXT_DUMP_LIBRARY:-}')"
    quit_ovconf
    store_language de
    text_dump_control="$work/text-dump"
    rm -f "$text_dump_control"
    LD_PRELOAD="$TEXT_DUMP_LIBRARY" TEXT_DUMP_CONTROL="$text_dump_control" TEXT_DUMP_CATALOGUES="$GERMAN_CATALOGUES" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" start_ovconf
    wait_until "neither the meter's question nor the window came in German" started_in_german
    if shown_window "OV5-Einstellungen laden\?"; then
        settle german-start-question
        type_keys alt+n
    fi
    wait_for_window
    settle german-start
    load_from_shown "$preset"
    file="$(preset_folder ov5v)/$preset.XML"
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    settle german-instruments
    dump_texts main-window
    read -r x y w h <<<"$(cell_box "$file" ProgramMeterInstrument)"
    click_backdrop $((x + w / 2)) $((y + h / 2))
    look
    click_backdrop "${EDIT_TAB[@]}"
    settle german-meter-page
    menu_page_shown || fail "the edit scene shows no page for the programme meter of $preset"
    dump_texts meter-page
    grep -q '^drawn' "$ARTIFACTS/texts-meter-page.txt" ||
        fail "the plug-in drew no texts on the page of $preset's meter, or the dump did not see them"
    english=$(for file in "$ARTIFACTS"/texts-*.txt; do english_texts "$file"; done | sort -u)
    [ -z "$english" ] || fail "the German configurator shows English texts: $(echo "$english" | paste -s -d '|')"
    echo "German: the main window, its selector, the instrument list and the page of $preset's meter show" \
        "$(cat "$ARTIFACTS"/texts-*.txt | grep -c '^text')" "texts and the plug-in drew" \
        "$(cat "$ARTIFACTS"/texts-*.txt | grep -c '^drawn')" "texts there, none English"
}
