#pragma once

#include "instrumentview/channelbarview.h"

class GainReductionInstrument;

// The strip of one gain-reduction bar: the bar's label on its lamp, which never lights,
// and the gain reduction as a number while the console delivers values. GUI thread only.
class GainReductionChannelBarView : public ChannelBarView
{
public:
    // The model is not owned; the bar index is the strip's channel.
    GainReductionChannelBarView(int x, int y, int width, int height, int bar,
                                std::shared_ptr<BarInstrumentDimension> layout, GainReductionInstrument* model);
    ~GainReductionChannelBarView() override;

    void init(int markA, int markB);

    QString getChannelLabel() override;
    // "%.1f" of a finite gain reduction of an active bar, else empty; one buffer shared by
    // every strip, valid until the next call.
    const char* getFirstNumLabel() override;
    const char* getSecondNumLabel() override { return ""; }
    bool isOver() override { return false; }
    bool useOverHoldTime() override { return true; }

private:
    GainReductionInstrument* model;
};
