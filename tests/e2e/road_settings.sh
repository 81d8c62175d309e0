# The operator's road through the system settings dialog. Sourced by
# operator_road_settings_test.sh, whose helpers (road_base.sh) and folders it uses;
# `settings_road` runs it while the configurator is open, upright, and leaves it open with
# the dialog closed.

# The settings button, at the left of the configuration selector.
SETTINGS_BUTTON=(472 60)
# In the dialog, relative to its window: the menu view's title strip, grey once the
# system page is drawn; the page's "Display Brightness" field; the slider the field puts
# into the page's right column, dark, and its ">" button; the dialog's buttons.
PAGE_TITLE_STRIP=(150 53)
BRIGHTNESS_FIELD=(292 151)
SLIDER_PANEL=(430 340 350 90)
SLIDER_UP=(715 414)
DIALOG_OK=(616 482)
DIALOG_CANCEL=(702 482)

# dialog_place: "X Y", the open settings dialog's top left corner on the screen.
dialog_place() {
    local id
    id=$(window_named "$SETTINGS_DIALOG") || fail "no dialog '$SETTINGS_DIALOG' is open"
    xdotool getwindowgeometry --shell "$id" | sed -n 's/^[XY]=//p' | paste -s -d' '
}

# The open settings dialog's place, "X Y": a dialog stays where it opened, so its place
# is taken once, by dialog_opened.
dialog_at=""

# dialog_opened: notes where the settings dialog that has just opened stands.
dialog_opened() { dialog_at=$(dialog_place); }

# click_dialog X Y: presses a point of the open settings dialog.
click_dialog() {
    local x y
    read -r x y <<<"$dialog_at"
    click_backdrop $((x + $1)) $((y + $2)) root
}

# dialog_red X Y: the red part (0-255) of a point of the open dialog in the last picture.
dialog_red() {
    local x y
    read -r x y <<<"$dialog_at"
    probed -format "%[fx:int(255*p{$((x + $1)),$((y + $2))}.r)]" info:
}

# system_page_drawn: whether the dialog's menu view shows the system page's title strip,
# darker than the dialog around it.
system_page_drawn() {
    look
    [ "$(dialog_red "${PAGE_TITLE_STRIP[@]}")" -lt 200 ]
}

# slider_panel ARGUMENTS...: the slider panel of the open dialog cut from the last
# picture, given to convert's further arguments.
slider_panel() {
    local x y
    read -r x y <<<"$dialog_at"
    probed -crop "${SLIDER_PANEL[2]}x${SLIDER_PANEL[3]}+$((x + SLIDER_PANEL[0]))+$((y + SLIDER_PANEL[1]))" \
        +repage "$@"
}

# slider_shown: whether the last picture shows the dark slider in the page's right column.
slider_shown() {
    [ "$(slider_panel -fx 'r < 0.3 ? 1 : 0' -format '%[fx:int(100 * mean)]' info:)" -gt 50 ]
}

# slider_appeared: whether a new picture shows the slider.
slider_appeared() {
    look
    slider_shown
}

# slider_digest: a digest of the slider panel's pixels in the last picture.
slider_digest() { slider_panel rgb:- | md5sum; }

# slider_changed DIGEST: whether a new picture shows the slider panel other than DIGEST.
slider_changed() {
    look
    [ "$(slider_digest)" != "$1" ]
}

# open_brightness_slider NAME: opens the dialog with the settings button, waits for its
# General tab's page and presses "Display Brightness"; the slider is kept as NAME.
open_brightness_slider() {
    click_backdrop "${SETTINGS_BUTTON[@]}"
    wait_for_dialog "$SETTINGS_DIALOG"
    dialog_opened
    wait_until "the settings dialog shows no system page" system_page_drawn
    click_dialog "${BRIGHTNESS_FIELD[@]}"
    wait_until "pressing \"Display Brightness\" showed no slider in the page's right column" slider_appeared
    settle "$1"
}

# raise_brightness NAME: presses the slider's ">" and waits for the slider drawn anew,
# kept as NAME.
raise_brightness() {
    local before
    before=$(slider_digest)
    click_dialog "${SLIDER_UP[@]}"
    wait_until "\">\" left the brightness slider as it was" slider_changed "$before"
    settle "$1"
}

# brightness_above FILE VALUE: whether the global settings file holds a brightness above VALUE.
brightness_above() { [ "$(xml_value "$1" DisplayBrightness)" -gt "$2" ]; }

# --- the system settings dialog ------------------------------------------------------
# The settings button opens the system settings dialog, a window of its own, whose General
# tab shows the meter's system page in the dialog's menu view. "Display Brightness"
# pressed puts its slider into the page's right column; ">" raises it, and Ok writes the
# new value into the working folder's global settings. A second raise closed with Cancel
# leaves the file as it was. These edits come after the control run.
settings_road() {
    local file="$working/global.xml" was raised
    was=$(xml_value "$file" DisplayBrightness)
    [ -n "$was" ] && [ "$was" -lt 100 ] || fail "the working folder's global.xml holds no brightness below 100 ('$was')"
    open_brightness_slider brightness-slider
    raise_brightness brightness-raised
    click_dialog "${DIALOG_OK[@]}"
    wait_for_dialog_gone "$SETTINGS_DIALOG"
    wait_until "Ok left DisplayBrightness at $was in global.xml" brightness_above "$file" "$was"
    raised=$(xml_value "$file" DisplayBrightness)
    cp "$file" "$work/raised-global.xml"

    open_brightness_slider brightness-slider-again
    raise_brightness brightness-raised-again
    click_dialog "${DIALOG_CANCEL[@]}"
    wait_for_dialog_gone "$SETTINGS_DIALOG"
    settle brightness-cancelled
    cmp -s "$file" "$work/raised-global.xml" ||
        fail "Cancel changed global.xml: $(diff "$work/raised-global.xml" "$file" | head -n 20)"
    echo "system settings: Ok raised DisplayBrightness from $was to $raised in global.xml; a raise closed with Cancel left it so"
}
