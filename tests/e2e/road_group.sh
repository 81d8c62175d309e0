#!/usr/bin/env bash
# The audio group page in the configurator's group settings dialog, a step of the road's
# pages leg (operator_road_pages_test.sh): a new group named on the page's on-screen
# keyboard, and another group's name refused.

# Where the dialog draws the meter's page, from the dialog's top left corner.
PAGE_IN_DIALOG=(11 11)

# On the page: the "Name" button, and the on-screen keyboard's keys, as "X Y" of their
# middles; "<-" deletes the last character.
NAME_BUTTON=(177 66 210 28)
declare -A PAGE_KEY=([1]="432 118" [2]="468 118" [3]="504 118" [4]="540 118" [5]="576 118" [6]="612 118"
    [7]="648 118" [8]="684 118" [9]="719 118" [0]="754 118"
    [Q]="432 152" [W]="468 152" [E]="504 152" [R]="540 152" [T]="576 152" [Y]="612 152" [U]="648 152"
    [I]="684 152" [O]="719 152" [P]="754 152"
    [A]="432 186" [S]="468 186" [D]="504 186" [F]="540 186" [G]="576 186" [H]="612 186" [J]="648 186"
    [K]="684 186" [L]="719 186" [/]="754 186"
    [Z]="432 220" [X]="468 220" [C]="504 220" [V]="540 220" [B]="576 220" [N]="612 220" [M]="648 220"
    [,]="684 220" [.]="719 220" [:]="754 220"
    [-]="716 254" [+]="752 254" [<-]="735 84")

# The top edge of the page's own Back button, which shows beneath the page in the dialog.
PAGE_BACK_EDGE=(509 428 75 6)

# The dialog's Ok button, from its top left corner.
DIALOG_OK=(611 466)

# dialog_origin TITLE: the top left corner of the dialog's inside on the screen, as "X Y".
dialog_origin() {
    local id
    id=$(window_named "$1") || fail "no dialog '$1'"
    xdotool getwindowgeometry --shell "$id" | awk -F= '$1 == "X" { x = $2 } $1 == "Y" { y = $2 } END { print x, y }'
}

# Where the open settings dialog's inside starts, "X Y": a dialog stays where it opened,
# so its place is taken once, by dialog_opened.
dialog_at=""

# dialog_opened: notes where the settings dialog that has just opened stands.
dialog_opened() { dialog_at=$(dialog_origin "$SETTINGS_DIALOG"); }

# click_dialog X Y: a click at that point of the open settings dialog.
click_dialog() {
    local dx dy
    read -r dx dy <<<"$dialog_at"
    click_backdrop $((dx + $1)) $((dy + $2)) root
}

# click_page X Y: a click at that point of the meter's page in the settings dialog.
click_page() { click_dialog $((PAGE_IN_DIALOG[0] + $1)) $((PAGE_IN_DIALOG[1] + $2)); }

# press_page_key KEY: a press on a key of the page's on-screen keyboard.
press_page_key() {
    [ -n "${PAGE_KEY[$1]:-}" ] || fail "the page's keyboard has no key '$1'"
    # shellcheck disable=SC2086 # the key's "X Y"
    click_page ${PAGE_KEY[$1]}
}

# page_part X Y W H: that part of the page in the last picture, as a checksum of its points.
page_part() {
    local dx dy
    read -r dx dy <<<"$dialog_at"
    probed -crop "$3x$4+$((dx + PAGE_IN_DIALOG[0] + $1))+$((dy + PAGE_IN_DIALOG[1] + $2))" +repage \
        -depth 8 rgb:- | md5sum
}

# page_back_shown: whether the last picture shows the top of the page's Back button.
page_back_shown() {
    local dx dy dark
    read -r dx dy <<<"$dialog_at"
    dark=$(probed -crop "${PAGE_BACK_EDGE[2]}x${PAGE_BACK_EDGE[3]}+$((dx + PAGE_IN_DIALOG[0] + PAGE_BACK_EDGE[0]))+$((dy + PAGE_IN_DIALOG[1] + PAGE_BACK_EDGE[1]))" \
        +repage -fx 'r < 0.82 ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:)
    [ "$dark" -gt "${PAGE_BACK_EDGE[2]}" ]
}

# name_button_changed BEFORE: takes a picture of the screen and answers whether the page's
# Name button there differs from BEFORE.
name_button_changed() {
    new_picture
    [ "$(page_part "${NAME_BUTTON[@]}")" != "$1" ]
}

# press_name_key KEY WHAT: a press on a key of the page's keyboard, and the wait for the
# Name button to change with it, which the next press waits for; WHAT names the press in
# the failure.
press_name_key() {
    local before
    before=$(page_part "${NAME_BUTTON[@]}")
    press_page_key "$1"
    wait_until "the Name button did not follow $2" name_button_changed "$before"
}

# type_on_page_keyboard NAME: the name typed key by key.
type_on_page_keyboard() {
    local name=$1 i
    look
    for ((i = 0; i < ${#name}; i++)); do
        press_name_key "${name:i:1}" "the key '${name:i:1}' (after '${name:0:i}')"
    done
}

# empty_page_name LENGTH: as many presses on "<-".
empty_page_name() {
    local i
    look
    for ((i = 0; i < $1; i++)); do
        press_name_key '<-' "'<-' (after $i of $1)"
    done
}

# new_group_dialog PRESET: "New Audiogroup..." chosen in the group box; once its settings
# dialog shows, the name the plug-in proposed for the group the preset gained.
new_group_dialog() {
    local before
    before=$(groups "$1")
    choose_entry "${GROUP_BOX[*]}" End Up
    wait_for_dialog "$SETTINGS_DIALOG"
    wait_for_group_change "$1" "$before"
    groups "$1" | sed -n '$p' | cut -d'|' -f2
}

group_name_road() {
    local file proposed named=ROAD-GROUP12345 name_button
    file="$(preset_folder ov5v)/$startup.XML"
    orient vertical
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    look
    # A new group: the dialog shows its page, the plug-in's proposed name on the Name button.
    proposed=$(new_group_dialog "$file")
    dialog_opened
    settle group-page
    click_page $((NAME_BUTTON[0] + NAME_BUTTON[2] / 2)) $((NAME_BUTTON[1] + NAME_BUTTON[3] / 2))
    settle group-name-keyboard
    page_back_shown || fail "the page of the new group $proposed shows no Back"
    # Emptied, the name is refused: the page's Back goes.
    empty_page_name ${#proposed}
    settle group-name-emptied
    ! page_back_shown || fail "the page shows Back with an empty name"
    type_on_page_keyboard "$named"
    settle group-name-typed
    page_back_shown || fail "the page shows no Back for the name $named"
    name_button=$(page_part "${NAME_BUTTON[@]}")
    press_page_key 6
    settle group-name-sixteenth
    [ "$(page_part "${NAME_BUTTON[@]}")" = "$name_button" ] || fail "the page took a 16th character after $named"
    click_dialog "${DIALOG_OK[@]}"
    wait_for_dialog_gone "$SETTINGS_DIALOG"
    wait_for_group "$file" "$named" '^AudioGroup\|'
    [ -z "$(group_line "$file" "$proposed")" ] || fail "$startup still holds the group $proposed"
    open_list "${GROUP_BOX[@]}"
    settle group-box-named
    close_list
    echo "group page: the new group $proposed named $named on the page's keyboard; a 16th key ignored"
    # Ended unexpectedly before the configuration was saved, the next start offers the
    # changes back.
    kill_ovconf
    start_ovconf
    wait_for_dialog 'Restore unsaved changes\?'
    settle group-restore-question
    type_keys alt+y
    wait_for_window
    settle group-restarted
    group_line "$file" "$named" | grep -q . || fail "after a new start $startup lacks the group $named: $(groups "$file")"
    # A second new group given the first one's name is refused: the page's Back goes, and
    # the dialog's Ok shows the error and leaves the dialog open; a name of its own then
    # closes it.
    click_backdrop "${INSTRUMENTS_TAB[@]}"
    look
    proposed=$(new_group_dialog "$file")
    dialog_opened
    settle group-page-again
    click_page $((NAME_BUTTON[0] + NAME_BUTTON[2] / 2)) $((NAME_BUTTON[1] + NAME_BUTTON[3] / 2))
    empty_page_name ${#proposed}
    type_on_page_keyboard "$named"
    settle group-name-taken
    ! page_back_shown || fail "the page shows Back with the name $named of another group"
    click_dialog "${DIALOG_OK[@]}"
    wait_for_dialog "Name error"
    settle group-name-error
    type_keys Return
    wait_for_dialog_gone "Name error"
    shown_window "$SETTINGS_DIALOG" || fail "the settings dialog closed after the name error"
    look
    press_name_key '<-' "'<-' after the name error"
    press_name_key 6 "the key '6' after the name error"
    settle group-name-own
    page_back_shown || fail "the page shows no Back for the name ${named%5}6"
    click_dialog "${DIALOG_OK[@]}"
    wait_for_dialog_gone "$SETTINGS_DIALOG"
    wait_for_group "$file" "${named%5}6" '^AudioGroup\|'
    group_line "$file" "$named" | grep -q . || fail "$startup lost the group $named: $(groups "$file")"
    [ -z "$(group_line "$file" "$proposed")" ] || fail "$startup still holds the group $proposed"
    open_list "${GROUP_BOX[@]}"
    settle group-box-both
    close_list
    echo "group page: $named refused for a second group: no Back, \"Name error\", the dialog kept open; named ${named%5}6 instead"
}
