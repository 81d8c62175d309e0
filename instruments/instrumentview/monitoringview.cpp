/*
 * Builds one strip with a level bar and a scale, and turns Mute and Dim action events into state
 * changes on the instrument. Handlers read the configured function on every call, then go through
 * one common step that sets both flags, updates the level and refreshes the strip's label. If the
 * layout has no room, no strip or scale exists, yet the actions still work. Painting and mouse
 * input go to the strip when there is one.
 */
#include "instrumentview/monitoringview.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/loudnesstype.h"
#include "instrument/monitoringinstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "instrumentview/channelbarpasses.h"
#include "instrumentview/monitoringbarview.h"
#include "instrumentview/monitoringchannelbarview.h"
#include "instrumentview/scaleview.h"
#include "menubase/action.h"

namespace {

bool isHold(MonitoringFunction function)
{
    return function == MonitoringFunctionHold;
}

// Without a global configuration the function is momentary, so the handlers then act on press and
// release and no checkbox is set.
MonitoringFunction muteFunction()
{
    return g_globalConfig ? g_globalConfig->getMonitoringMuteFunction() : MonitoringFunctionMomentary;
}

MonitoringFunction dimFunction()
{
    return g_globalConfig ? g_globalConfig->getMonitoringDimFunction() : MonitoringFunctionMomentary;
}

} // namespace

MonitoringView::MonitoringView(int x, int y, int width, int height, MonitoringInstrument* instrument)
    : InstrumentView(x, y, width, height, instrument)
    , instrument(instrument)
{
    TRACE_FUNCTION();
    // The layout is initialised with this view's rectangle before it is fetched; isDrawn() and the
    // placement getters below depend on that.
    instrument->initBarInstrumentDimension(x, y, width, height);
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    if (isDrawn()) {
        layout->startPlacement();
        LoudnessType* standard = getLoudnessType();
        const int labelOffset = standard ? standard->getScaleLabelOffset() : 0;
        scaleView = std::make_shared<ScaleView>(
            layout->getPlacementFirstScaleX0(), layout->getPlacementFirstScaleY0(), layout->getPlacementFirstScaleW(),
            layout->getPlacementFirstScaleH(), width, height, layout->getLabelFont(), instrument->getScale(),
            instrument->getBarOrientation(), BarDesignSolid, labelOffset, ScalePositionLeft, 0, true, true, true);
        auto* strip = new MonitoringChannelBarView(
            layout->getPlacementChannelBarX0(), layout->getPlacementChannelBarY0(), layout->getPlacementChannelBarW(),
            layout->getPlacementChannelBarH(), 0, layout, instrument);
        strip->init(0);
        channelBarViews.push_back(strip);
        strip->addBar(new MonitoringBarView(layout->getPlacementBarX0(), layout->getPlacementBarY0(),
                                            layout->getPlacementBarW() - 1, layout->getPlacementBarH(), 0, 0,
                                            instrument));
    }
    // Outside the drawing branch, so the actions are bound even when nothing can be drawn.
    bindActions();
}

MonitoringView::~MonitoringView()
{
    TRACE_FUNCTION();
    // The strips are held as raw pointers and end here; getChannelBarViews() hands out pointers
    // that must not be used after this.
    for (ChannelBarView* strip : channelBarViews)
        delete strip;
}

// Each action gets the toggle and the momentary handlers together. Every handler checks the
// configured function itself, so only one kind takes effect, and a changed setting applies from
// the next event without binding again. The checkbox, in contrast, is decided only here.
void MonitoringView::bindActions()
{
    if (const std::shared_ptr<Action> mute = instrument->getMuteAction()) {
        bindAction(mute, createEvent(&MonitoringView::onMute), false);
        bindAction(mute, createEvent(&MonitoringView::onMutePressed), false);
        bindAction(mute, createEvent(&MonitoringView::onMuteReleased), true);
        if (isHold(muteFunction()))
            mute->setCheckbox(true);
    }
    if (const std::shared_ptr<Action> dim = instrument->getDimAction()) {
        bindAction(dim, createEvent(&MonitoringView::onDim), false);
        bindAction(dim, createEvent(&MonitoringView::onDimPressed), false);
        bindAction(dim, createEvent(&MonitoringView::onDimReleased), true);
        if (isHold(dimFunction()))
            dim->setCheckbox(true);
    }
}

bool MonitoringView::isDrawn() const
{
    const std::shared_ptr<BarInstrumentDimension> layout = instrument->getBarInstrumentDimension();
    return layout && layout->isPossible();
}

// Both flags are set before the level is updated, so the update sees the complete new state.
// Callers must therefore pass the value of the flag they do not want to change.
void MonitoringView::apply(bool mute, bool dim)
{
    instrument->setMute(mute);
    instrument->setDim(dim);
    instrument->updateLevelForDimMute();
    updateBar();
}

void MonitoringView::onMute()
{
    TRACE_FUNCTION();
    if (isHold(muteFunction()))
        apply(!instrument->isMute(), instrument->isDim());
}

// A momentary mute clears dim as well, and the release clears both: a dim toggled on before the
// press stays off afterwards.
void MonitoringView::onMutePressed()
{
    TRACE_FUNCTION();
    if (!isHold(muteFunction()))
        apply(true, false);
}

void MonitoringView::onMuteReleased()
{
    TRACE_FUNCTION();
    if (!isHold(muteFunction()))
        apply(false, false);
}

void MonitoringView::onDim()
{
    TRACE_FUNCTION();
    if (isHold(dimFunction()))
        apply(instrument->isMute(), !instrument->isDim());
}

// Mute has priority: while it is active, a momentary dim neither starts nor, on release, ends
// anything, since apply(false, ...) would lift the mute.
void MonitoringView::onDimPressed()
{
    TRACE_FUNCTION();
    if (!isHold(dimFunction()) && !instrument->isMute())
        apply(false, true);
}

void MonitoringView::onDimReleased()
{
    TRACE_FUNCTION();
    if (!isHold(dimFunction()) && !instrument->isMute())
        apply(false, false);
}

// Does nothing when no strip was built. The cast holds because the constructor puts only a
// MonitoringChannelBarView into the list.
void MonitoringView::updateBar()
{
    if (channelBarViews.size() != 1)
        return;
    auto* strip = static_cast<MonitoringChannelBarView*>(channelBarViews.front());
    strip->init(0);
    strip->repaint();
}

bool MonitoringView::mouseReleased(int x, int y)
{
    return channelBarViews.empty() ? false : channelBarViews.front()->mouseReleased(x, y);
}

bool MonitoringView::mouseSlide(int x, int y)
{
    return channelBarViews.empty() ? false : channelBarViews.front()->mouseSlide(x, y);
}

void MonitoringView::paintUpdate()
{
    InstrumentView::paintUpdate();
}

void MonitoringView::paintStaticBackground()
{
    InstrumentView::paintStaticBackground();
    if (isDrawn())
        paintStrips(channelBarViews, &ChannelBarView::paintStaticBackground);
}

void MonitoringView::paintStaticForeground()
{
    InstrumentView::paintStaticForeground();
    if (isDrawn())
        paintStrips(channelBarViews, &ChannelBarView::paintStaticForeground);
}

void MonitoringView::paintDynamic()
{
    if (isDrawn())
        paintStripsAndScale(channelBarViews, scaleView.get());
}
