#!/usr/bin/env bash
# The operator's road through the system settings dialog, the moving-coil meter and the
# SDI model, a leg of its own beside operator_road_test.sh: the same first start, then
# one of its two parts, each a ctest entry on a desktop of its own, as they share
# nothing: "system", the settings dialog's brightness (road_settings.sh) and the
# programme meter's page; "sdi", the moving-coil meter on a stereo group (road_dial.sh),
# whose unsaved changes the switch to the shipped SDI configuration lets go, that
# configuration's info element and SDI interface (road_sdi.sh), then its timecode reader
# (road_timecode.sh), then a programme meter's button block and the global keyboard
# (road_keys.sh). Pictures and the program's output go to ARTIFACTS as on the road, its
# figures to ARTIFACTS/figures.txt.
#
#     operator_road_settings_test.sh BUILD ARTIFACTS system|sdi
set -euo pipefail

ROAD_STEPS=(road_settings.sh road_dial.sh road_sdi.sh road_timecode.sh road_keys.sh)
# shellcheck source=road_leg.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_leg.sh" "$@"

leg_parts system sdi
first_start

if [ "$LEG_PART" = system ]; then
settings_road

# --- the programme meter's page ----------------------------------------------------
# Before the moving-coil step takes it away, the start-up preset's programme meter,
# selected by a press on its frame, opens its settings page in the edit scene. The menu
# view shows the page's left part; a press on "Bar Orientation" puts its choices into the
# page's right column, which ">>" shows, and the other orientation there is written into
# the working folder's preset once the plug-in's queues have drained. The instruments
# scene then draws the meter turned.
meter_page_road "$startup"
fi

if [ "$LEG_PART" = sdi ]; then
dial_road
sdi_road
timecode_road
keys_road
fi

end_leg "operator road, settings and SDI ($LEG_PART)"
