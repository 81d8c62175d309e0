#!/usr/bin/env bash
# The operator's road through the meter's pages, a leg of its own beside
# operator_road_test.sh on a desktop of its own: the same first start, then the audio
# group page in the group settings dialog (road_group.sh), the numeric read-outs and the
# AES/EBU status (road_aes.sh). Pictures and the program's output go to ARTIFACTS as on
# the road, its figures to ARTIFACTS/figures.txt.
#
#     operator_road_pages_test.sh BUILD ARTIFACTS
set -euo pipefail

ROAD_STEPS=(road_group.sh road_aes.sh)
# shellcheck source=road_leg.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_leg.sh" "$@"

first_start

# --- the audio group page ----------------------------------------------------------
# "New Audiogroup..." shows the meter's "Audio Group" page in the settings dialog. The
# proposed name, deleted on the page's on-screen keyboard, leaves the page without Back;
# a new one typed key by key shows on the Name button with each key, and a 16th key is
# ignored. Ok lists the name in the group box and the working folder's preset holds it,
# also after a new start that takes the unsaved changes back. A second new group given
# the same name loses its Back again, and Ok shows "Name error" and leaves the dialog
# open until the name is its own.
group_name_road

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

end_leg "operator road, the meter's pages"
