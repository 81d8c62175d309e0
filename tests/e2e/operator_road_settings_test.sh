#!/usr/bin/env bash
# The operator's road through the system settings dialog, the moving-coil meter and the
# SDI model, a leg of its own beside operator_road_test.sh on a desktop of its own: the
# same first start, then the settings dialog's brightness (road_settings.sh), the
# moving-coil meter on a stereo group (road_dial.sh), the shipped SDI configuration's
# info element and SDI interface (road_sdi.sh), then its timecode reader
# (road_timecode.sh). Pictures and the program's output go to ARTIFACTS as on the road,
# its figures to ARTIFACTS/figures.txt.
#
#     operator_road_settings_test.sh BUILD ARTIFACTS
set -euo pipefail

SCREEN=1280x1024x24
# shellcheck source=../common/xdriver.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/../common/xdriver.sh"
# shellcheck source=road_settings.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_settings.sh"
# shellcheck source=road_dial.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_dial.sh"
# shellcheck source=road_sdi.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_sdi.sh"
# shellcheck source=road_timecode.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_timecode.sh"
skip_without_virtual_display "$SCREEN"
run_on_virtual_display "$SCREEN" "$@"
BUILD="$1"
ARTIFACTS="$2"
# shellcheck source=road_base.sh
source "$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/road_base.sh"

first_start
settings_road
dial_road
sdi_road
timecode_road

quit_ovconf
settle quit
{
    echo "road wall time: $((SECONDS - road_start)) s"
    echo "ovconf peak resident memory (VmHWM, largest of its runs): $peak_kib KiB"
} | tee "$ARTIFACTS/figures.txt"
echo "operator road, settings and SDI: the steps above passed"
