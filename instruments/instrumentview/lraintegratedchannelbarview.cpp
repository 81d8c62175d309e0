/*
 * Shows the integrated loudness of a loudness range instrument as a frameless channel bar field,
 * fetching the value on each call.
 */
#include "instrumentview/lraintegratedchannelbarview.h"

#include "application/debug.h"
#include "instrument/lrainstrument.h"
#include "instrumentview/loudnesssumchannelbarview.h"

// The label is looked up once here, so an existing field keeps it for life.
LraIntegratedChannelBarView::LraIntegratedChannelBarView(int x, int y, int width, int height, int channel,
                                                         std::shared_ptr<BarInstrumentDimension> layout,
                                                         LraInstrument* instrument)
    : ChannelBarView(x, y, width, height, channel, std::move(layout), channel == IntegratedLoudnessChannel)
    , instrument(instrument)
    , label(channelLabelAt(instrument->getBarConfig(), IntegratedLoudnessChannel))
{
    setNoFrame(true);
}

LraIntegratedChannelBarView::~LraIntegratedChannelBarView() = default;

void LraIntegratedChannelBarView::init(int mark)
{
    TRACE_FUNCTION();
    ChannelBarView::init(instrument->getBarOrientation(), mark, mark, 0);
}

const char* LraIntegratedChannelBarView::getSecondNumLabel()
{
    // Looked up by the constructor's channel number, which must be IntegratedLoudnessChannel for
    // value and label to match.
    return instrument->getNumDisplayValue(getChannel());
}
