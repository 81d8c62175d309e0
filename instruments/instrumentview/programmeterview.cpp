/*
 * Builds the bars, scales and lines of a programme meter from its model and paints them. The
 * constructor looks up the scales, lets the model lay out the area and calls buildBlocks(), which
 * runs createBars() for one or two layouts. That walks the layout's placements, adds a strip with
 * its bars per drawn channel, then the scales and the marker line. The paint methods forward to
 * the strips, all but paintUpdate() after testing the first layout. Button handlers push the gain
 * and memory flags to the strips, and a countdown in paintDynamic() clears maxima after
 * construction and after Gain is released.
 */
#include "instrumentview/programmeterview.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/barattribute.h"
#include "instrument/barconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/tracklayout.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/overindicator.h"
#include "instrumentview/ppmbarview.h"
#include "instrumentview/programmeterchannelbarview.h"
#include "instrumentview/scaleview.h"
#include "instrumentview/splbarview.h"
#include "menubase/action.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "view/fastfont.h"
#include "view/framebuffer.h"
#include "view/sm502.h"
#include "view/vramsprite.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Counted in paintDynamic() passes, not in time. While the count runs, each pass empties the
// memories and peak holds, so a maximum caught in this stretch does not outlive it.
constexpr int SettlingPasses = 180;
constexpr uint32_t ReferenceLineColour = 0xFFFF0000u;
constexpr int ReferenceLinePattern = 0x55555555;
constexpr uint32_t MarkerLineColour = 0xFFB00000u;
// Sound pressure level where the SPL scale's headroom part begins.
constexpr float SplHeadroomDb = 78.0f;

// A missing layout counts as not drawable, so callers can hand over the bare pointer without a
// test of their own.
bool isDrawable(const BarInstrumentDimension* layout)
{
    return layout && layout->isDrawable();
}

bool isSplitArrangement(int arrangement)
{
    return arrangement == BarStyleTwoBlocksHorizontal || arrangement == BarStyleTwoBlocksVertical;
}

// Values outside the table count as the dual arrangement.
int knownArrangement(int arrangement)
{
    // The range test relies on the order of the enumerators: BarStylePpmBar has to stay the lowest
    // and BarStyleTwoBlocksVertical the highest, or a valid arrangement would turn into the dual
    // one.
    return arrangement >= BarStylePpmBar && arrangement <= BarStyleTwoBlocksVertical ? arrangement : BarStyleDual;
}

// Decides whether a channel gets a strip in the block being built. addBars() leans on the answer:
// in several arrangements it creates a bar without asking again whether that bar is switched on.
bool isStripDrawn(int arrangement, bool ppmOn, bool loudnessOn, bool ppmShown, bool loudnessShown)
{
    // The loudness spot lies on the PPM bar here, so a channel with loudness alone gets no strip.
    if (arrangement == BarStylePpmBar)
        return ppmOn && (ppmShown || loudnessOn);
    // A split block looks only at the kind of bar it shows: a channel with loudness on and PPM off
    // is missing from the PPM block and present in the loudness block.
    if (isSplitArrangement(arrangement))
        return (ppmOn && ppmShown) || (loudnessOn && loudnessShown);
    return ppmOn || loudnessOn;
}

// This and the rectangle helpers below read the layout's current placement, so they must be called
// after startPlacement() and before nextBarPlacement() moves on to the next strip.
QRect barRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacementBarX0(), layout.getPlacementBarY0(), layout.getPlacementBarW(),
                 layout.getPlacementBarH());
}

QRect firstDualBarRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacementFirstDualBarX0(), layout.getPlacementFirstDualBarY0(),
                 layout.getPlacementFirstDualBarW(), layout.getPlacementFirstDualBarH());
}

QRect secondDualBarRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacementSecondDualBarX0(), layout.getPlacementSecondDualBarY0(),
                 layout.getPlacementSecondDualBarW(), layout.getPlacementSecondDualBarH());
}

QRect firstSideBarRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacementFirstSideBarX0(), layout.getPlacementFirstSideBarY0(),
                 layout.getPlacementFirstSideBarW(), layout.getPlacementFirstSideBarH());
}

QRect secondSideBarRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacementSecondSideBarX0(), layout.getPlacementSecondSideBarY0(),
                 layout.getPlacementSecondSideBarW(), layout.getPlacementSecondSideBarH());
}

QRect doubleBarRect(const BarInstrumentDimension& layout)
{
    return QRect(layout.getPlacement2xBarX0(), layout.getPlacement2xBarY0(), layout.getPlacement2xBarW(),
                 layout.getPlacement2xBarH());
}

} // namespace

ProgramMeterView::ProgramMeterView(int x, int y, int width, int height, ProgramMeterInstrument* model)
    : InstrumentView(x, y, width, height, model)
    , model(model)
    , resetCountdown(SettlingPasses)
{
    TRACE_FUNCTION();
    AudioGroup* group = model->getAudioGroup();
    // Without a group or a loudness type the constructor stops here: no layout is initialised, no
    // strip or scale exists and no button is bound. Later code can therefore take a non-null
    // standard as proof that the group existed during construction.
    standard = group ? group->getLoudnessType() : nullptr;
    if (!standard)
        return;
    const BarConfig* ppmConfig = model->getPpmBarConfig();
    ppmScale = ppmConfig ? g_scaleManager.getScale(ppmConfig->getScaleName()) : nullptr;
    loudnessScale = g_scaleManager.getScale(standard->getScaleName());

    // Has to come before the layouts are fetched and the blocks built, since both work on what
    // this call prepares for the given area.
    model->initBarInstrumentDimension(x, y, width, height);
    const std::shared_ptr<BarInstrumentDimension> first = model->getBarInstrumentDimension();
    const std::shared_ptr<BarInstrumentDimension> second = model->getBarInstrumentDimension2();
    buildBlocks(model->getBarStyle());
    if (first && !isDrawable(first.get()))
        printf("barInstrumentDimension not possible\n");
    if (second && !isDrawable(second.get()))
        printf("barInstrumentDimension2 not possible\n");
    // The sprite size comes from the first layout, so the sprites are made only when that layout
    // is drawable. Otherwise the pointers stay null and paintSpotCorrelator() draws nothing.
    if (model->isSpotCorrelatorVisible() && isDrawable(first.get()))
        createSpotCorrelatorSprites();
    bindActions();
}

ProgramMeterView::~ProgramMeterView()
{
    TRACE_FUNCTION();
    // The pointer is null when forgetModel() ran first. This is the one place that tests for it;
    // the paint methods and button handlers use the model unchecked and must not run after that.
    if (model)
        model->forgetProgramMeterView(this);
    for (ChannelBarView* strip : channelBarViews)
        delete strip;
    for (VramSprite*& sprite : spotCorrelatorSprites) {
        delete sprite;
        sprite = nullptr;
    }
}

// Chooses the layouts and what each shows. A split arrangement with both kinds of bar uses two
// layouts, PPM first; with one kind only, that kind gets the first layout to itself.
void ProgramMeterView::buildBlocks(int arrangement)
{
    const std::shared_ptr<BarInstrumentDimension> first = model->getBarInstrumentDimension();
    const std::shared_ptr<BarInstrumentDimension> second = model->getBarInstrumentDimension2();
    // The layout already warned of an unknown arrangement.
    if (!isDrawable(first.get()))
        return;
    if (!isSplitArrangement(arrangement)) {
        createBars(first, true, true);
        return;
    }
    const int ppmBars = model->getPpmBarCount();
    const int loudnessBars = model->getSplBarCount();
    // If both kinds exist but there is no second layout, control falls to the next branch and only
    // the PPM block is built.
    if (ppmBars > 0 && loudnessBars > 0 && second) {
        // A second layout that exists but does not fit suppresses both blocks, rather than showing
        // the PPM half alone.
        if (isDrawable(second.get())) {
            createBars(first, true, false);
            createBars(second, false, true);
        }
    } else if (ppmBars > 0) {
        createBars(first, true, false);
    } else if (loudnessBars > 0) {
        createBars(first, false, true);
    }
}

void ProgramMeterView::createBars(const std::shared_ptr<BarInstrumentDimension>& layout, bool ppmShown,
                                  bool loudnessShown)
{
    TRACE_FUNCTION();
    if (!standard || !layout)
        return;
    // Puts the layout's placement back to the start; the loop below advances it strip by strip.
    layout->startPlacement();
    const BarConfig* ppmConfig = model->getPpmBarConfig();
    const BarConfig* loudnessConfig = model->getLoudnessBarConfig();
    // The PPM configuration sets the number of channels for loudness blocks too. Without it the
    // count is 0 and neither strips nor scales are made.
    const int count = ppmConfig ? int(ppmConfig->getBarAttributes().size()) : 0;
    const int arrangement = knownArrangement(model->getBarStyle());
    const std::vector<int> order = displayOrder(count);
    // Kept outside the loop because the scales and the marker line need the values after the last
    // strip. If no strip is drawn they stay 0.
    BlockOffsets offsets;
    ScaleNeeds needs;
    for (int position = 0; position < count; ++position) {
        const int channel = order[size_t(position)];
        const bool ppmOn = isBargraphOn(ppmConfig, channel);
        const bool loudnessOn = isBargraphOn(loudnessConfig, channel);
        if (!isStripDrawn(arrangement, ppmOn, loudnessOn, ppmShown, loudnessShown)) {
            // With aligned blocks a channel that is on only in the other block leaves a gap here,
            // so equal channels face each other. If the second of three channels has loudness
            // only, the PPM block skips that place and the third channel stays third in both
            // blocks.
            if (model->isTwoBlocksAligned() && (ppmOn || loudnessOn))
                layout->nextBarPlacement();
            continue;
        }
        computeOffsets(*layout, ppmShown, loudnessShown, offsets);
        auto* strip = new ProgramMeterChannelBarView(
            layout->getPlacementChannelBarX0(), layout->getPlacementChannelBarY0(), layout->getPlacementChannelBarW(),
            layout->getPlacementChannelBarH(), channel, layout, model, isOverLampEnabled(ppmShown));
        // A bar that is switched off gets a headroom offset of 0, whatever the block's offsets
        // say.
        strip->init(ppmOn ? offsets.ppmHeadroom : 0, loudnessOn ? offsets.loudnessHeadroom : 0, offsets.marker);
        channelBarViews.push_back(strip);
        addBars(strip, *layout, channel, ppmOn, loudnessOn, ppmShown, offsets, needs);
        layout->nextBarPlacement();
    }
    addScales(*layout, ppmShown, offsets, needs);
    // The loudness block of a split arrangement has no marker offset, so it must not touch the
    // line set up by the PPM block.
    if (ppmShown)
        buildMarkerLine(offsets.marker);
}

// Starts with each position showing the channel of the same number, then overwrites the positions
// the track layout names. With labels L, R, C at view indexes 0, 2, 1 the result is 0, 2, 1: the
// second place shows channel 2. Positions that no label claims keep their own number, and indexes
// outside the count are ignored.
std::vector<int> ProgramMeterView::displayOrder(int count) const
{
    std::vector<int> order(size_t(count > 0 ? count : 0));
    for (int position = 0; position < count; ++position)
        order[size_t(position)] = position;
    AudioGroup* group = model->getAudioGroup();
    const TrackLayout* trackLayout = model->getTrackLayout();
    if (!group || !group->getChannelMode() || !trackLayout)
        return order;
    const QStringList labels = group->getChannelMode()->getLogicalChannelLabels();
    for (int channel = 0; channel < count && channel < labels.size(); ++channel) {
        const int position = trackLayout->getViewIndex(labels.at(channel));
        if (position >= 0 && position < count)
            order[size_t(position)] = channel;
    }
    return order;
}

void ProgramMeterView::computeOffsets(const BarInstrumentDimension& layout, bool ppmShown, bool loudnessShown,
                                      BlockOffsets& offsets) const
{
    // The bar length runs along the width for horizontal bars and along the height for vertical
    // ones; the offsets are all scaled to it.
    const int length = layout.isHorizontal() ? layout.getPlacementBarW() : layout.getPlacementBarH();
    const BarConfig* ppmConfig = model->getPpmBarConfig();
    const BarConfig* loudnessConfig = model->getLoudnessBarConfig();
    if (ppmShown && ppmScale && ppmConfig) {
        const float headroom = model->getHeadroom();
        // The operation area is added to the headroom, so it begins that many dB further along the
        // scale than the over area does.
        const float operation = headroom + float(ppmConfig->getOperationIndicatorArea());
        offsets.ppmHeadroom = ppmScale->getValueByDb(headroom, length);
        // The headroom and marker offsets count from one end of the bar, the two start values from
        // the other. With a length of 400, a headroom at 60 and an operation limit at 100,
        // ppmHeadroom is 60, ppmOverStart 340 and ppmOperationStart 300.
        offsets.ppmOperationStart = length - ppmScale->getValueByDb(operation, length);
        offsets.ppmOverStart = length - ppmScale->getValueByDb(headroom, length);
        if (ppmConfig->isScalemarkerEnabled())
            offsets.marker = ppmScale->getValueByDb(ppmConfig->getScalemarker(), length);
    }
    if (loudnessShown && loudnessScale && loudnessConfig) {
        const float headroom = float(standard->getHeadroom());
        const float operation = headroom + float(loudnessConfig->getOperationIndicatorArea());
        offsets.loudnessHeadroom = loudnessScale->getValueByDb(headroom, length);
        offsets.loudnessOperationStart = length - loudnessScale->getValueByDb(operation, length);
        offsets.loudnessOverStart = length - loudnessScale->getValueByDb(headroom, length);
    }
    // A channel with both kinds switched on passes both headrooms to its strip even in a block
    // that shows one kind. Copying the shown value makes the two notches coincide instead of
    // leaving one at 0.
    if (!ppmShown)
        offsets.ppmHeadroom = offsets.loudnessHeadroom;
    if (!loudnessShown)
        offsets.loudnessHeadroom = offsets.ppmHeadroom;
}

bool ProgramMeterView::isOverLampEnabled(bool ppmShown) const
{
    // The lamp belongs to the PPM side, so a pure loudness block has none. Digital groups, and a
    // meter without a group, have it unconditionally; analogue groups need the true peak over
    // option and a loudness type that is not SPL.
    if (!ppmShown)
        return false;
    AudioGroup* group = model->getAudioGroup();
    if (!group || group->isDigital())
        return true;
    return !group->isSplLoudnessType() && model->isAnalogTruepeakOverEnabled();
}

void ProgramMeterView::addBars(ProgramMeterChannelBarView* strip, const BarInstrumentDimension& layout, int channel,
                               bool ppmOn, bool loudnessOn, bool ppmShown, const BlockOffsets& offsets,
                               ScaleNeeds& needs)
{
    // Both bar makers also note in needs that their kind was used. addScales() goes by these
    // notes, so a bar created without them would stand without its scale.
    auto ppmBar = [&](const QRect& r) {
        auto* bar = new PpmBarView(r.x(), r.y(), r.width(), r.height(), offsets.ppmOperationStart,
                                   offsets.ppmOverStart, channel, model);
        bar->setMarkerHeight(offsets.marker);
        bar->init();
        needs.ppm = true;
        return bar;
    };
    auto loudnessBar = [&](const QRect& r) {
        auto* bar = new SplBarView(r.x(), r.y(), r.width(), r.height(), offsets.loudnessOperationStart,
                                   offsets.loudnessOverStart, channel, model);
        bar->init();
        needs.loudness = true;
        return bar;
    };
    const int arrangement = knownArrangement(model->getBarStyle());
    switch (arrangement) {
    case BarStylePpmBar: {
        const QRect r = barRect(layout);
        PpmBarView* ppm = ppmBar(r);
        strip->addBar(ppm);
        if (loudnessOn) {
            // The spot shares the rectangle of the PPM bar and is linked to it through
            // setBarCache() before init(). It is added to the strip after that bar.
            auto* spot = new SplBarView(r.x(), r.y(), r.width(), r.height(), r.height(), r.height(), channel, model);
            spot->setBarCache(ppm);
            spot->init();
            spot->setMaxHeight(layout.getBarWidth() / 3);
            // Set by hand because the spot does not come from loudnessBar(). In this arrangement
            // addScales() still leaves the loudness scale out.
            needs.loudness = true;
            strip->addBar(spot);
        }
        break;
    }
    case BarStyleLoudBar2xSpot:
    case BarStyleLoudBar2xBar:
        // isStripDrawn() let the channel through, so with loudness off its PPM must be on, and the
        // PPM bar takes the full bar width.
        if (!loudnessOn) {
            strip->addBar(ppmBar(barRect(layout)));
            break;
        }
        strip->addBar(loudnessBar(ppmOn ? doubleBarRect(layout) : barRect(layout)));
        if (ppmOn) {
            // Both side bars read the same channel, one on either side of the double-width
            // loudness bar. The spot variant differs only in the limit on their height.
            for (const QRect& r : {firstSideBarRect(layout), secondSideBarRect(layout)}) {
                PpmBarView* side = ppmBar(r);
                if (arrangement == BarStyleLoudBar2xSpot)
                    side->setMaxHeight(layout.getSideBarsWidth());
                strip->addBar(side);
            }
        }
        break;
    // Either bar takes the whole bar area when the other is off, and its own half otherwise.
    case BarStyleDual:
        if (ppmOn)
            strip->addBar(ppmBar(loudnessOn ? firstDualBarRect(layout) : barRect(layout)));
        if (loudnessOn)
            strip->addBar(loudnessBar(ppmOn ? secondDualBarRect(layout) : barRect(layout)));
        break;
    // The split arrangements end up here. The strip carries one bar, and the readout of the other
    // kind is forbidden because it has its place in the other block.
    default:
        if (ppmShown) {
            strip->addBar(ppmBar(barRect(layout)));
            strip->setSplLabelAllowed(false);
        } else {
            strip->addBar(loudnessBar(barRect(layout)));
            strip->setPpmLabelAllowed(false);
        }
        break;
    }
}

void ProgramMeterView::addScales(const BarInstrumentDimension& layout, bool ppmShown, const BlockOffsets& offsets,
                                 const ScaleNeeds& needs)
{
    const BarOrientation orientation = model->getBarOrientation();
    const BarDesign design = model->getBarDesign();
    const ScalePosition centreOr = layout.isScalePositionCenter() ? ScalePositionCenter : ScalePositionLeft;
    if (needs.ppm) {
        Scale* firstScale = ppmShown ? ppmScale : loudnessScale;
        scaleViews.push_back(std::make_shared<ScaleView>(
            layout.getPlacementFirstScaleX0(), layout.getPlacementFirstScaleY0(), layout.getPlacementFirstScaleW(),
            layout.getPlacementFirstScaleH(), layout.getWidth(), layout.getHeight(), layout.getLabelFont(), firstScale,
            orientation, design, 0, centreOr, offsets.ppmHeadroom, true, true, false));
    }
    const int arrangement = knownArrangement(model->getBarStyle());
    // In the PPM bar arrangement the loudness spot is read against the PPM scale, so no second
    // scale is added.
    if (!needs.loudness || arrangement == BarStylePpmBar)
        return;
    int headroom = offsets.loudnessHeadroom;
    // The group needs no null test, since createBars() goes on only with a standard, which the
    // constructor took from that group. For SPL types this headroom applies to the scale alone;
    // the strips keep their notch at offsets.loudnessHeadroom.
    if (model->getAudioGroup()->isSplLoudnessType() && loudnessScale) {
        const int length = layout.isHorizontal() ? layout.getPlacementBarW() : layout.getPlacementBarH();
        headroom = loudnessScale->getValueByDb(SplHeadroomDb, length);
    }
    const bool split = isSplitArrangement(arrangement);
    const ScalePosition position =
        layout.isScalePositionCenter() ? ScalePositionCenter : (split ? ScalePositionLeft : ScalePositionRight);
    // In a split block the loudness scale is the only one, so it takes the first scale's place; in
    // a shared block that place belongs to the PPM scale.
    const QRect r = split ? QRect(layout.getPlacementFirstScaleX0(), layout.getPlacementFirstScaleY0(),
                                  layout.getPlacementFirstScaleW(), layout.getPlacementFirstScaleH())
                          : QRect(layout.getPlacementSecondScaleX0(), layout.getPlacementSecondScaleY0(),
                                  layout.getPlacementSecondScaleW(), layout.getPlacementSecondScaleH());
    scaleViews.push_back(std::make_shared<ScaleView>(r.x(), r.y(), r.width(), r.height(), layout.getWidth(),
                                                     layout.getHeight(), layout.getLabelFont(), loudnessScale,
                                                     orientation, design, standard->getScaleLabelOffset(), position,
                                                     headroom, true, true, false));
}

void ProgramMeterView::buildMarkerLine(int markerOffset)
{
    const BarConfig* ppmConfig = model->getPpmBarConfig();
    // Leaving early keeps markerLineX at 0, which paintMarkerLine() takes as no line. A scale on
    // the left is the PPM scale here, because loudness scales of a shared block stand right or
    // centred.
    if (scaleViews.empty() || channelBarViews.empty() || !ppmConfig || !ppmConfig->isScalemarkerEnabled() ||
        model->getBarDesign() == BarDesignClassic || scaleViews.front()->getScalePosition() != ScalePositionLeft)
        return;
    ScaleView& scale = *scaleViews.front();
    // buildBlocks() makes the PPM block first, so at this moment the list holds no loudness block
    // strips and first to last spans just this block.
    ChannelBarView* first = channelBarViews.front();
    ChannelBarView* last = channelBarViews.back();
    if (model->getBarOrientation() == BarOrientationHorizontal) {
        // Horizontal bars count the offset back from the right end of the scale, vertical ones
        // down from its top. A scale at 100 with width 400 and an offset of 60 gives x 440; a
        // vertical one starting at 50 gives y 110.
        markerLineX = scale.getX0() + scale.getWidth() - markerOffset;
        markerLineY = first->getY0();
        markerLineLength = last->getY0() + last->getHeight() - first->getY0();
    } else {
        markerLineX = first->getX0();
        markerLineLength = last->getX0() + last->getWidth() - markerLineX;
        markerLineY = scale.getY0() + markerOffset;
    }
}

void ProgramMeterView::createSpotCorrelatorSprites()
{
    const int size = model->getBarInstrumentDimension()->getSpotCorrelatorSize();
    // The order must match SpotCorrelatorState, whose values index the sprite array: negative red,
    // neutral grey, positive green.
    const QColor colours[3] = {QColor(Qt::red), QColor(160, 160, 160), QColor(0, 160, 0)};
    for (int state = 0; state < 3; ++state)
        spotCorrelatorSprites[state] = createOverIndicator(colours[state], size, size, true, g_font10, QString(), nullptr);
}

void ProgramMeterView::bindActions()
{
    // The last argument tells release from press. Gain and Memory act while held and need both
    // bindings; the two resets react to the press alone. A true peak meter gets no Gain binding.
    bindAction(model->getResetPeakholdAction(), createEvent(&ProgramMeterView::onPeakholdReset), false);
    if (!model->isTruepeak()) {
        bindAction(model->getGainAction(), createEvent(&ProgramMeterView::onGainPressed), false);
        bindAction(model->getGainAction(), createEvent(&ProgramMeterView::onGainReleased), true);
    }
    bindAction(model->getMemoryAction(), createEvent(&ProgramMeterView::onMemoryPressed), false);
    bindAction(model->getMemoryAction(), createEvent(&ProgramMeterView::onMemoryReleased), true);
    bindAction(model->getResetMemoryAction(), createEvent(&ProgramMeterView::onResetMemory), false);
}

BarInstrumentDimension* ProgramMeterView::usableLayout() const
{
    BarInstrumentDimension* layout = model->getBarInstrumentDimension().get();
    return isDrawable(layout) ? layout : nullptr;
}

bool ProgramMeterView::isTooSmall()
{
    const BarInstrumentDimension* layout = model->getBarInstrumentDimension().get();
    // Without a layout, as when the constructor stopped early, the base class decides.
    return layout ? !isDrawable(layout) : InstrumentView::isTooSmall();
}

void ProgramMeterView::paintStaticBackground()
{
    if (!usableLayout())
        return;
    for (ChannelBarView* strip : channelBarViews)
        strip->paintStaticBackground();
    InstrumentView::paintStaticBackground();
}

void ProgramMeterView::paintStaticForeground()
{
    if (!usableLayout())
        return;
    for (ChannelBarView* strip : channelBarViews)
        strip->paintStaticForeground();
    InstrumentView::paintStaticForeground();
}

void ProgramMeterView::paintDynamic()
{
    const BarInstrumentDimension* layout = usableLayout();
    if (!layout)
        return;
    for (ChannelBarView* strip : channelBarViews)
        strip->paintDynamic();
    paintSpotCorrelator(*layout);
    // Runs after the strips were painted and counts only passes with a drawable layout, so an
    // unusable view does not use up its settling time.
    if (resetCountdown != 0) {
        onResetMemory();
        onPeakholdReset();
        --resetCountdown;
    }
}

void ProgramMeterView::paintSpotCorrelator(const BarInstrumentDimension& layout)
{
    if (!model->isStereo() || !model->isSpotCorrelatorEnabled())
        return;
    if (VramSprite* sprite = spotCorrelatorSprites[spotCorrelatorState(model->getSpotCorrelator())])
        sprite->draw(layout.getSpotCorrelatorX0(), layout.getSpotCorrelatorY0());
}

ProgramMeterView::SpotCorrelatorState ProgramMeterView::spotCorrelatorState(int reading)
{
    // The mask drops the sign extension, so -1 becomes 0xFFFFFF and lands in the neutral band.
    // That band reaches from -0x80000 to 0x80000, both included, a sixteenth of full scale either
    // way. A reading of -0x100000 becomes 0xF00000 and counts as negative.
    const int word = reading & 0xFFFFFF;
    if (word > 0x7FFFFF && word <= 0xF7FFFF)
        return SpotCorrelatorNegative;
    if (word > 0x80000 && word <= 0x7FFFFF)
        return SpotCorrelatorPositive;
    return SpotCorrelatorNeutral;
}

void ProgramMeterView::paintFast()
{
    if (!usableLayout())
        return;
    for (ChannelBarView* strip : channelBarViews)
        strip->paintFast();
    if (!standard)
        return;
    // The lines come after the strips in each fast pass, so that the bars just painted do not
    // cover them.
    if (standard->hasReferenceLine() && model->getBarStyle() == BarStylePpmBar) {
        drawReference(model->getBarInstrumentDimension().get(), ppmScale);
        if (model->getBarInstrumentDimension2())
            drawReference(model->getBarInstrumentDimension2().get(), loudnessScale);
    }
    paintMarkerLine();
}

void ProgramMeterView::paintUpdate()
{
    InstrumentView::paintUpdate();
    for (ChannelBarView* strip : channelBarViews)
        strip->paintUpdate();
    for (const std::shared_ptr<ScaleView>& scale : scaleViews)
        scale->paintUpdate();
}

void ProgramMeterView::paintMarkerLine()
{
    if (markerLineX == 0)
        return;
    // The line runs across the bars: upright when they are horizontal, level when they are
    // vertical.
    if (model->getBarOrientation() == BarOrientationHorizontal)
        drawLine(markerLineX, markerLineY, markerLineX, markerLineY + markerLineLength, int(MarkerLineColour));
    else
        drawLine(markerLineX, markerLineY, markerLineX + markerLineLength, markerLineY, int(MarkerLineColour));
}

void ProgramMeterView::drawReference(const BarInstrumentDimension* layout, Scale* scale)
{
    if (!isDrawable(layout) || !scale || !scale->isSplRefAvailable() || scaleViews.empty() || !standard)
        return;
    // getBarHeight() is the length along the bar in both orientations, while the start and end
    // offsets below span the row of bars crosswise.
    const int offset = scale->getValueByDb(scale->getSplRef(), layout->getBarHeight());
    const int length = layout->getBarEndOffset() - layout->getBarStartOffset();
    char text[16];
    snprintf(text, sizeof text, "%i", standard->getReferenceLevel());
    if (layout->isHorizontal()) {
        // Counted back from the far end of the bars. With x0 0, a numeric part of 40, a bar length
        // of 400 and an offset of 100, the line stands at x 339. Vertical bars add the offset to
        // the header height instead.
        const int x = layout->getX0() + layout->getBarNumericHeight() + layout->getBarHeight() - offset - 1;
        const int y = layout->getY0() + layout->getBarStartOffset();
        drawPatternVLine(x, y, y + length, int(ReferenceLineColour), ReferenceLinePattern);
        if (g_font10)
            g_font10->drawTextInRect(x - 20, y - 12, 40, 20, ReferenceLineColour, text, g_fb, m_defaultPitch);
    } else {
        const int x = layout->getX0() + layout->getBarStartOffset();
        const int y = layout->getY0() + layout->getBarHeaderHeight() + offset;
        drawPatternHLine(x, y, x + length, int(ReferenceLineColour), ReferenceLinePattern);
        if (g_font10)
            g_font10->drawTextInRect(x - 20, y - 20, 40, 40, ReferenceLineColour, text, g_fb, m_defaultPitch);
    }
}

void ProgramMeterView::onGainPressed()
{
    TRACE_FUNCTION();
    // A refused press reaches neither this view nor the group; the user only gets the message.
    if (!model->isGainPossible()) {
        if (g_instruments)
            g_instruments->showControlbarMessage(QCoreApplication::translate(
                "ProgramMeterView", "Gain not allowed while\nintegrated measure is running"));
        return;
    }
    gainPressed();
    if (AudioGroup* group = model->getAudioGroup())
        group->gainPressed();
}

void ProgramMeterView::onGainReleased()
{
    TRACE_FUNCTION();
    // Unlike the press, the release is not tested against isGainPossible(), so gain goes off even
    // if it became forbidden while the button was held.
    gainReleased();
    if (AudioGroup* group = model->getAudioGroup())
        group->gainReleased();
}

void ProgramMeterView::gainPressed()
{
    // Tested again because this method is public and can be called without passing through
    // onGainPressed().
    if (!model->isGainPossible())
        return;
    gain = true;
    updateGain();
}

void ProgramMeterView::gainReleased()
{
    gain = false;
    updateGain();
    // Maxima taken with gain on do not fit the normal scale, so the settling passes start over and
    // clear them.
    resetCountdown = SettlingPasses;
}

void ProgramMeterView::updateGain()
{
    for (const std::shared_ptr<ScaleView>& scale : scaleViews)
        scale->setGain(gain);
    for (ChannelBarView* strip : channelBarViews)
        strip->setGain(gain);
    // The strips and scales follow the flag in any case, but the model is switched only when a PPM
    // scale was found.
    if (ppmScale)
        model->setGain(gain);
    repaint();
}

void ProgramMeterView::onMemoryPressed()
{
    memory = true;
    updateMemory();
}

void ProgramMeterView::onMemoryReleased()
{
    memory = false;
    updateMemory();
}

void ProgramMeterView::updateMemory()
{
    for (ChannelBarView* strip : channelBarViews)
        strip->setMemory(memory);
}

// Serves the button and the settling passes alike, so it has to stay harmless when repeated on
// successive passes.
void ProgramMeterView::onResetMemory()
{
    for (ChannelBarView* strip : channelBarViews)
        strip->resetMemory();
}

void ProgramMeterView::onPeakholdReset()
{
    for (ChannelBarView* strip : channelBarViews)
        strip->peakholdReset();
}
