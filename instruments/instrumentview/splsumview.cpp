/*
 * Builds and paints the display of an SPL sum. The constructor first has the instrument lay out
 * the area; when that is possible, createBars makes the strip, its bar and the scale from the
 * standard's values. Each paint pass is then handed on to the strips, while the scale takes part
 * only in the update pass. The static, dynamic and fast passes do nothing while the layout is not
 * possible.
 */
#include "instrumentview/splsumview.h"

#include "application/debug.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/splsumbarconfig.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/channelbarpasses.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splsumbarview.h"
#include "instrumentview/splsumchannelbarview.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <cstdio>

namespace {

// Where the scale's headroom part ends.
constexpr float ReferenceDb = 78.0f;

} // namespace

SplSumView::SplSumView(int x, int y, int width, int height, SplSumInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    // Must come before isTooSmall, which asks the layout set up here.
    instrument->initBarInstrumentDimension(x, y, width, height);
    if (!isTooSmall())
        createBars();
    else
        printf("SPL: barInstrumentDimension not possible\n");
}

SplSumView::~SplSumView()
{
    TRACE_FUNCTION();
    for (ChannelBarView* strip : channelBarViews)
        delete strip;
}

void SplSumView::createBars()
{
    TRACE_FUNCTION();
    // Without a standard, or further down without its scale or a layout, the view stays without
    // strip and scale.
    LoudnessType* standard = getLoudnessType();
    if (!standard)
        return;
    const int labelOffset = standard->getScaleLabelOffset();
    printf("SplSumView::createBars ----> labelOffset = %i\n", labelOffset);
    Scale* scale = g_scaleManager.getScale(standard->getScaleName());
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    if (!scale || !layout)
        return;
    // Placement is stateful: it is started here, read through the getPlacement calls and moved on
    // by nextBarPlacement once the bar is placed, so the order of these calls decides where things
    // land.
    layout->startPlacement();
    const bool horizontal = instrument->isHorizontal();
    const int length = horizontal ? layout->getPlacementBarW() : layout->getPlacementBarH();
    // With the bar switched off only the scale is made.
    if (isBargraphOn(instrument->getBarConfig(), 0)) {
        const int headroomPosition = scale->getValueByDb(float(standard->getHeadroom()), length);
        auto* strip = new SplSumChannelBarView(layout->getPlacementChannelBarX0(), layout->getPlacementChannelBarY0(),
                                               layout->getPlacementChannelBarW(), layout->getPlacementChannelBarH(), 0,
                                               layout, instrument);
        strip->init(headroomPosition);
        channelBarViews.push_back(strip);
        const float area = float(instrument->getBarConfig()->getOperationIndicatorArea());
        // The position is turned round to count from the other end: with a length of 400 and a
        // position of 100 the operation range starts at 300.
        const int operationStart = length - scale->getValueByDb(area, length);
        auto* bar = new SplSumBarView(layout->getPlacementBarX0(), layout->getPlacementBarY0(),
                                      layout->getPlacementBarW(), layout->getPlacementBarH(), operationStart, 0, 0,
                                      instrument);
        bar->init();
        // The view keeps no pointer to the bar; from here on it is reached through its strip.
        strip->addBar(bar);
        layout->nextBarPlacement();
    }
    // The scale's marked part depends on this fixed level, unlike the strip's notch, which follows
    // the standard's headroom.
    const int reference = scale->getValueByDb(ReferenceDb, length);
    scaleView = std::make_shared<ScaleView>(
        layout->getPlacementFirstScaleX0(), layout->getPlacementFirstScaleY0(), layout->getPlacementFirstScaleW(),
        layout->getPlacementFirstScaleH(), width, height, layout->getLabelFont(), scale,
        instrument->getBarOrientation(), BarDesignSolid, labelOffset, ScalePositionLeft, reference, true, true, false);
}

bool SplSumView::isTooSmall()
{
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    return !layout || !layout->isPossible();
}

void SplSumView::paintStaticBackground()
{
    if (isTooSmall())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintStaticBackground);
    InstrumentView::paintStaticBackground();
}

void SplSumView::paintStaticForeground()
{
    if (isTooSmall())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintStaticForeground);
    InstrumentView::paintStaticForeground();
}

void SplSumView::paintDynamic()
{
    if (isTooSmall())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintDynamic);
}

void SplSumView::paintFast()
{
    if (isTooSmall())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintFast);
}

// No size test here: a view that was too small when built has no strips and no scale.
void SplSumView::paintUpdate()
{
    InstrumentView::paintUpdate();
    paintStrips(channelBarViews, &ChannelBarView::paintUpdate);
    if (scaleView)
        scaleView->paintUpdate();
}
