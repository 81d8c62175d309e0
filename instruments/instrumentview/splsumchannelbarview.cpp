/*
 * Gives a channel strip the label and the numeric reading of an SPL sum, both taken from the
 * instrument.
 */
#include "instrumentview/splsumchannelbarview.h"

#include "application/debug.h"
#include "instrument/splsuminstrument.h"
#include "instrumentview/loudnesssumchannelbarview.h"

// The label is read from the configuration once, here; a later change of it shows only in a newly
// built strip.
SplSumChannelBarView::SplSumChannelBarView(int x, int y, int width, int height, int barIndex,
                                           std::shared_ptr<BarInstrumentDimension> layout,
                                           SplSumInstrument* instrument)
    : ChannelBarView(x, y, width, height, barIndex, std::move(layout), false)
    , instrument(instrument)
    , label(channelLabelAt(instrument->getBarConfig(), barIndex))
{
}

SplSumChannelBarView::~SplSumChannelBarView() = default;

void SplSumChannelBarView::init(int headroom)
{
    TRACE_FUNCTION();
    // Qualified because init(int) hides the base class's init with four arguments.
    ChannelBarView::init(instrument->getBarOrientation(), headroom, headroom, 0);
}

const char* SplSumChannelBarView::getFirstNumLabel()
{
    return instrument->isNumericOn() ? instrument->getNumDisplayValue(getChannel()) : "";
}
