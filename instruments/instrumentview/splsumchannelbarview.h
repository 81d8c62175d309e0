#pragma once

#include "instrumentview/channelbarview.h"

#include <QString>

class SplSumInstrument;

// The strip of an SPL sum: the bar's label, the SPL reading as the first numeric line
// while the numerics are on, and a lamp that never lights. GUI thread only.
class SplSumChannelBarView : public ChannelBarView
{
public:
    // The instrument is not owned.
    SplSumChannelBarView(int x, int y, int width, int height, int barIndex,
                         std::shared_ptr<BarInstrumentDimension> layout, SplSumInstrument* instrument);
    ~SplSumChannelBarView() override;

    // The frame notched at the headroom position.
    void init(int headroom);

    QString getChannelLabel() override { return label; }
    const char* getFirstNumLabel() override;
    const char* getSecondNumLabel() override { return ""; }
    bool isOver() override { return false; }
    bool useOverHoldTime() override { return false; }

private:
    SplSumInstrument* instrument;
    QString label;
};
