/*
 * Builds the strips, bars and scale of a loudness sum from the instrument's layout, then passes
 * each paint pass on to the strips. The constructor has the instrument set up the layout first,
 * since createBars takes all positions from it. Without a usable layout or a loudness standard the
 * strip list stays empty and there is no scale view. Most paint passes ask isDrawn again before
 * they touch the strips.
 */
#include "instrumentview/loudnesssumview.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "instrument/barconfig.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/channelbarpasses.h"
#include "instrumentview/loudnesssumbarview.h"
#include "instrumentview/loudnesssumchannelbarview.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <cstdio>
#include <utility>

namespace {

// The tolerance window of bar 0 (momentary), 1 (short-term) or 2 (integrated).
std::pair<float, float> tolerancesOf(const LoudnessLoudnessType& standard, int bar)
{
    // The limits are offsets that createBars adds to the headroom. Another bar gets a window of
    // zero width, so its operation and over zones start at the same pixel.
    switch (bar) {
    case 0:
        return {standard.getToleranceLowMomentary(), standard.getToleranceHighMomentary()};
    case 1:
        return {standard.getToleranceLowShort(), standard.getToleranceHighShort()};
    case 2:
        return {standard.getToleranceLowIntegrated(), standard.getToleranceHighIntegrated()};
    default:
        return {0.0f, 0.0f};
    }
}

} // namespace

LoudnessSumView::LoudnessSumView(int x, int y, int width, int height, LoudnessSumInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    // The layout is fetched only after the instrument has set it up for this rectangle; createBars
    // fetches it again from the instrument.
    instrument->initBarInstrumentDimension(x, y, width, height);
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    if (layout) {
        if (layout->isPossible() && layout->getBarHeight() > 0)
            createBars();
        else
            printf("LoudnessSumView: barInstrumentDimension not possible\n");
    }
    // Bound even when no bars were created; the handler then finds no strips and only resets the
    // group.
    bindAction(instrument->getResetPeakholdAction(), createEvent(&LoudnessSumView::onResetPeakhold), false);
}

LoudnessSumView::~LoudnessSumView()
{
    TRACE_FUNCTION();
    // Only the strips are deleted here, as their bars were handed to them by addBar. The scale
    // view goes with its shared pointer.
    for (ChannelBarView* strip : channelBarViews)
        delete strip;
}

Scale* LoudnessSumView::getScale() const
{
    LoudnessType* standard = getLoudnessType();
    return g_scaleManager.getScale(standard ? standard->getScaleName() : QString());
}

void LoudnessSumView::createBars()
{
    TRACE_FUNCTION();
    Scale* scale = getScale();
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    // Tolerances exist only in the loudness family; any other standard gets an empty view.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(getLoudnessType());
    if (!layout || !standard || !scale)
        return;
    // Starts the layout's placement, which the loop then advances by one step per enabled bar.
    layout->startPlacement();
    const BarConfig* config = instrument->getBarConfig();
    const int count = int(config->getBarAttributes().size());
    const bool horizontal = instrument->isHorizontal();
    int headroomPosition = 0;
    for (int i = 0; i < count; ++i) {
        // A disabled bar is skipped before nextBarPlacement, so it uses up no place. The others
        // keep their configuration index: with bar 1 off, bar 2 takes the second place but still
        // reads label, value and tolerances of index 2.
        if (!isBargraphOn(config, i))
            continue;
        const int x = layout->getPlacementBarX0();
        const int y = layout->getPlacementBarY0();
        const int w = layout->getPlacementBarW();
        const int h = layout->getPlacementBarH();
        const float headroom = float(standard->getHeadroom());
        const auto [low, high] = tolerancesOf(*standard, i);
        const int length = horizontal ? w : h;
        headroomPosition = scale->getValueByDb(headroom, length);
        // Zone starts are counted from the opposite end to the scale's positions, hence the
        // subtraction. With a length of 200, a scale position of 60 for the lower limit gives an
        // operation start of 140.
        const int operationStart = length - scale->getValueByDb(headroom + low, length);
        const int overStart = length - scale->getValueByDb(headroom + high, length);
        auto* strip = new LoudnessSumChannelBarView(
            layout->getPlacementChannelBarX0(), layout->getPlacementChannelBarY0(), layout->getPlacementChannelBarW(),
            layout->getPlacementChannelBarH(), i, layout, instrument);
        strip->init(headroomPosition);
        channelBarViews.push_back(strip);
        // The bar gets its images before it joins the strip, and the strip was initialised with
        // the headroom notch before that.
        auto* bar = new LoudnessSumBarView(x, y, w, h, operationStart, overStart, i, instrument);
        bar->init();
        strip->addBar(bar);
        layout->nextBarPlacement();
    }
    // Created after the loop because it needs the headroom position, which is that of the last
    // enabled bar, or 0 if none is enabled.
    scaleView = std::make_shared<ScaleView>(
        layout->getPlacementFirstScaleX0(), layout->getPlacementFirstScaleY0(), layout->getPlacementFirstScaleW(),
        layout->getPlacementFirstScaleH(), width, height, layout->getLabelFont(), scale,
        instrument->getBarOrientation(), BarDesignSolid, standard->getScaleLabelOffset(), ScalePositionLeft,
        headroomPosition, true, true, false);
}

bool LoudnessSumView::isDrawn() const
{
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    return instrument->getBarCount() > 0 && layout && layout->isDrawable();
}

bool LoudnessSumView::isTooSmall()
{
    // No enabled bars means nothing to draw, which is not a lack of space. Without a layout the
    // base class decides.
    if (instrument->getBarCount() == 0)
        return false;
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    if (!layout)
        return InstrumentView::isTooSmall();
    return !layout->isDrawable();
}

void LoudnessSumView::onResetPeakhold()
{
    TRACE_FUNCTION();
    // Peaks are held in two places, the strips' bars and the group, so both are reset. The group
    // may be null.
    for (ChannelBarView* strip : channelBarViews)
        strip->peakholdReset();
    if (AudioGroup* group = instrument->getAudioGroup())
        group->resetPeakHold();
}

void LoudnessSumView::paintStaticBackground()
{
    if (!isDrawn())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintStaticBackground);
    InstrumentView::paintStaticBackground();
}

void LoudnessSumView::paintStaticForeground()
{
    if (!isDrawn())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintStaticForeground);
    InstrumentView::paintStaticForeground();
}

void LoudnessSumView::paintDynamic()
{
    if (!isDrawn())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintDynamic);
}

void LoudnessSumView::paintFast()
{
    if (!isDrawn())
        return;
    paintStrips(channelBarViews, &ChannelBarView::paintFast);
}

void LoudnessSumView::paintUpdate()
{
    // Runs without the isDrawn test of the other passes, so the scale view, which exists only if
    // createBars got to its end, is checked on its own.
    InstrumentView::paintUpdate();
    paintStrips(channelBarViews, &ChannelBarView::paintUpdate);
    if (scaleView)
        scaleView->paintUpdate();
}
