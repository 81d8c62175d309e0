#!/usr/bin/env bash
# The operator's road through the meter's pages, a leg of its own beside
# operator_road_test.sh: the same first start, then one of its three parts, each a ctest
# entry on a desktop of its own, as they share nothing: "group", the audio group page in
# the group settings dialog (road_group.sh); "numeric", the numeric read-outs, the
# AES/EBU status (road_aes.sh), the loudness chart (road_chart.sh) and the stereo
# correlator (road_correlator.sh), each on what the one before left; "shipped", the
# shipped presets of the dial, dialnorm and chart (road_shipped.sh). Pictures and the
# program's output go to ARTIFACTS as on the road, its figures to ARTIFACTS/figures.txt.
#
#     operator_road_pages_test.sh BUILD ARTIFACTS group|numeric|shipped
set -euo pipefail

ROAD_STEPS=(road_group.sh road_aes.sh road_chart.sh road_correlator.sh road_dial.sh road_shipped.sh)
# shellcheck source=road_leg.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_leg.sh" "$@"

leg_parts group numeric shipped
first_start

if [ "$LEG_PART" = group ]; then
# --- the audio group page ----------------------------------------------------------
# "New Audiogroup..." shows the meter's "Audio Group" page in the settings dialog. The
# proposed name, deleted on the page's on-screen keyboard, leaves the page without Back;
# a new one typed key by key shows on the Name button with each key, and a 16th key is
# ignored. Ok lists the name in the group box and the working folder's preset holds it,
# also after a crash and a new start that takes the unsaved changes back. A second new
# group given the same name loses its Back again, and Ok shows "Name error" and leaves
# the dialog open until the name is its own.
group_name_road
fi

if [ "$LEG_PART" = numeric ]; then
# --- numeric read-outs -------------------------------------------------------------
# In either orientation, the loudness sum of "EBU STEREO" (a stereo EBU group) gives its
# place to the numeric loudness read-out, dropped there and pulled by its corners to the
# whole place, and the programme meter of "EBU 5.1 LRA" (a digital 5.1 group) to the
# dialnorm page. Each is taken away with the Delete key once selected. The pictures are
# kept, and probed for the rows' text: the read-out's grey short-term row above its green
# or yellow integrated and time rows; the dialnorm page's grey labels left of its green or
# yellow values, its large number below them.
numeric_road

# --- the AES/EBU status --------------------------------------------------------------
# In either orientation, the dialnorm page of "EBU 5.1 LRA" gives its place to the AES/EBU
# status instrument, which the digital group offers; it shows its rows of text.
aes_road

# --- the loudness chart --------------------------------------------------------------
# In either orientation the numeric read-out of "EBU STEREO" gives way to the loudness
# chart, dropped from the instrument list onto the stereo EBU group's free cells and
# pulled by its corners over them. The pictures are kept and probed for the time scale:
# its line across the chart's foot over the labels of the new chart's minute, "0m" and
# "1m" at its ends and none between. The close button on the chart's frame takes it away,
# and the preset file is as it was before the drop.
chart_road

# --- the stereo correlator ------------------------------------------------------------
# On the free cells the chart left, the stereo group's correlator, listed once per form
# of its bar, is dropped and pulled over them: lying with its bar vertical, upright with
# it horizontal. The pictures are kept and probed for the bar's frame, its dark track in
# a grey outline, and for the marker drawn across the track from its middle.
correlator_road
fi

if [ "$LEG_PART" = shipped ]; then
# --- the shipped dial, dialnorm and chart presets -------------------------------------
# In either orientation, "EBU DIAL", "EBU 5.1 DIALNORM" and "EBU CHART" of the shipped
# configuration are loaded one after the other and shown on the instrument page. The
# pictures are kept and probed for the dial's face and a needle, the correlator bar's
# marker, the numeric read-out's and the dialnorm page's rows, and the chart's time scale.
shipped_road
fi

end_leg "operator road, the meter's pages ($LEG_PART)"
