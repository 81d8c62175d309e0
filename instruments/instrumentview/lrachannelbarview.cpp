/*
 * Connects a channel bar strip to a loudness range instrument, which is asked anew for the range
 * text and the lamp state on each call.
 */
#include "instrumentview/lrachannelbarview.h"

#include "application/debug.h"
#include "instrument/lrainstrument.h"
#include "instrumentview/loudnesssumchannelbarview.h"

LraChannelBarView::LraChannelBarView(int x, int y, int width, int height, int channel,
                                     std::shared_ptr<BarInstrumentDimension> layout, LraInstrument* instrument)
    : ChannelBarView(x, y, width, height, channel, std::move(layout), channel == IntegratedLoudnessChannel)
    , instrument(instrument)
    , label(QStringLiteral("LRA"))
{
}

LraChannelBarView::~LraChannelBarView() = default;

void LraChannelBarView::init(int mark)
{
    TRACE_FUNCTION();
    // The orientation comes from the instrument, so the mark must be a pixel distance along the
    // scale in that same orientation.
    ChannelBarView::init(instrument->getBarOrientation(), mark, mark, 0);
}

const char* LraChannelBarView::getSecondNumLabel()
{
    return instrument->getLraText();
}

bool LraChannelBarView::isOver()
{
    return instrument->isRunning();
}
