#pragma once

#include "instrumentview/channelbarview.h"

#include <QString>

class LraInstrument;

// The strip of the loudness range: the label "LRA", the range as its second numeric
// line and a lamp that stays dark (channel 0 has no lamp). GUI thread only.
class LraChannelBarView : public ChannelBarView
{
public:
    // The instrument is not owned.
    LraChannelBarView(int x, int y, int width, int height, int channel, std::shared_ptr<BarInstrumentDimension> layout,
                      LraInstrument* instrument);
    ~LraChannelBarView() override;

    // The frame notched at the mark.
    void init(int mark);

    QString getChannelLabel() override { return label; }
    const char* getFirstNumLabel() override { return ""; }
    const char* getSecondNumLabel() override;
    bool isOver() override;
    bool useOverHoldTime() override { return false; }
    SchemeColor getOverOnColor() override { return SchemeColor41; }

private:
    LraInstrument* instrument;
    QString label;
};
