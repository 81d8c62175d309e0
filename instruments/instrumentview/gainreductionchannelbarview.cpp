/*
 * Supplies a strip's texts straight from the model, using the strip's channel as the bar index,
 * and leaves layout and painting to the base class.
 */
#include "instrumentview/gainreductionchannelbarview.h"

#include "application/debug.h"
#include "instrument/gainreductioninstrument.h"

#include <cmath>
#include <cstdio>

GainReductionChannelBarView::GainReductionChannelBarView(int x, int y, int width, int height, int bar,
                                                         std::shared_ptr<BarInstrumentDimension> layout,
                                                         GainReductionInstrument* model)
    : ChannelBarView(x, y, width, height, bar, std::move(layout), false)
    , model(model)
{
}

GainReductionChannelBarView::~GainReductionChannelBarView() = default;

void GainReductionChannelBarView::init(int markA, int markB)
{
    TRACE_FUNCTION();
    ChannelBarView::init(model->getDrawnOrientation(), markA, markB, 0);
}

QString GainReductionChannelBarView::getChannelLabel()
{
    return model->getLabel(getChannel());
}

const char* GainReductionChannelBarView::getFirstNumLabel()
{
    static char text[32];
    // Emptied first, so that an inactive bar or a non-finite value does not show the number left
    // by the previous call.
    text[0] = '\0';
    if (!model->isActive(getChannel()))
        return text;
    const float db = model->getGainReduction(getChannel());
    // -3.14 becomes "-3.1"; snprintf cuts a number too long for the buffer and still terminates
    // it.
    if (std::isfinite(db))
        std::snprintf(text, sizeof text, "%.1f", double(db));
    return text;
}
