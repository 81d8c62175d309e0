/*
 * Adapts a channel bar strip to the monitoring instrument: state and level text are read from it
 * on each call, while touches go to the strip's first bar.
 */
#include "instrumentview/monitoringchannelbarview.h"

#include "application/debug.h"
#include "instrument/monitoringinstrument.h"
#include "instrumentview/barview.h"
#include "instrumentview/loudnesssumchannelbarview.h"

MonitoringChannelBarView::MonitoringChannelBarView(int x, int y, int width, int height, int channel,
                                                   std::shared_ptr<BarInstrumentDimension> layout,
                                                   MonitoringInstrument* instrument)
    : ChannelBarView(x, y, width, height, channel, std::move(layout), channel == IntegratedLoudnessChannel)
    , instrument(instrument)
{
}

MonitoringChannelBarView::~MonitoringChannelBarView() = default;

void MonitoringChannelBarView::init(int mark)
{
    TRACE_FUNCTION();
    ChannelBarView::init(instrument->getBarOrientation(), mark, mark, 0);
}

bool MonitoringChannelBarView::mouseReleased(int x, int y)
{
    // The release is passed on wherever it happens, since a slide may end outside the bar; without
    // a bar it counts as not handled.
    BarView* bar = getBarView(0);
    return bar ? bar->mouseReleased(x, y) : false;
}

bool MonitoringChannelBarView::mouseSlide(int x, int y)
{
    // No position test here either, so the bar itself decides whether a slide begins or goes on.
    BarView* bar = getBarView(0);
    return bar ? bar->mouseSlide(x, y) : false;
}

QString MonitoringChannelBarView::getChannelLabel()
{
    // Mute is tested before dim, so it is shown when both are set.
    if (instrument->isMute())
        return QStringLiteral("Mute");
    if (instrument->isDim())
        return QStringLiteral("Dim");
    return QStringLiteral(" ");
}

const char* MonitoringChannelBarView::getSecondNumLabel()
{
    return instrument->getMonitoringText();
}

bool MonitoringChannelBarView::isOver()
{
    return instrument->isRunning();
}
