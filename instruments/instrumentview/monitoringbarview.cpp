/*
 * Draws a level knob on a bar and turns finger positions back into levels. Painting converts the
 * instrument's level to pixels from the scale's high end, while touches are measured from the low
 * end in per mille. The bar stores no level, just whether a slide is in progress, so a new level
 * shows at the next dynamic pass.
 */
#include "instrumentview/monitoringbarview.h"

#include "config/schemecolor.h"
#include "instrument/monitoringinstrument.h"
#include "utility/scale.h"
#include "view/sm502.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int KnobColour = 7;
constexpr int KnobBackgroundColour = 1;
constexpr int KnobLength = 10;
constexpr int KnobLine = 2;

// Pixels from the low end under a coordinate, kept on the bar.
int64_t clampedToBar(int64_t position, int length)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp<int64_t>(position, 0, std::max(length - 1, 0));
}

} // namespace

MonitoringBarView::MonitoringBarView(int x, int y, int width, int height, int operationStart, int overStart,
                                     MonitoringInstrument* instrument)
    : BarView(x, y, width, height, operationStart, overStart, 0)
    , instrument(instrument)
{
}

MonitoringBarView::~MonitoringBarView() = default;

bool MonitoringBarView::isHorizontalBar() const
{
    return instrument->getBarOrientation() == BarOrientationHorizontal;
}

void MonitoringBarView::paintDynamic()
{
    const uint32_t background = getSM502InstrumentColor(KnobBackgroundColour);
    fillRect(x, y, width, height, background);
    Scale* scale = instrument->getScale();
    if (!scale)
        return;
    const uint32_t knob = getSM502InstrumentColor(KnobColour);
    const bool horizontal = isHorizontalBar();
    const int length = horizontal ? width : height;
    // A level off the scale, or none at all, sits at the bar's end.
    const int v = std::clamp(scale->getValueByDb(instrument->getLevel(), length), 0, std::max(length, 0));
    if (horizontal) {
        fillRect(x + width - v - KnobLength / 2, y, KnobLength, height, knob);
        fillRect(x + width - v - KnobLine / 2, y, KnobLine, height, background);
    } else {
        fillRect(x, y + v - KnobLength / 2, width, KnobLength, knob);
        fillRect(x, y + v - KnobLine / 2, width, KnobLine, background);
    }
}

int MonitoringBarView::proMillAt(int px, int py) const
{
    const int length = isHorizontalBar() ? width : height;
    if (length <= 0)
        return 0;
    // Vertical positions count up from the bottom edge: 50 pixels below the top of a 200 pixel bar
    // gives 150, or 750 per mille. The 64-bit type keeps the differences and the product from
    // overflowing.
    const int64_t position = isHorizontalBar() ? int64_t(px) - x : int64_t(height) - (int64_t(py) - y);
    return int(clampedToBar(position, length) * 1000 / length);
}

bool MonitoringBarView::mouseSlide(int px, int py)
{
    // Once a slide has begun, points outside the bar are still accepted, until the release clears
    // the flag.
    if (!isInside(px, py) && !sliding)
        return false;
    sliding = true;
    if (Scale* scale = instrument->getScale())
        instrument->setLevel(scale->getDbByProMill(proMillAt(px, py)), true);
    return true;
}

bool MonitoringBarView::mouseReleased(int, int)
{
    sliding = false;
    return false;
}
