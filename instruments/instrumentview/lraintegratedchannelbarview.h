#pragma once

#include "instrumentview/channelbarview.h"

#include <QString>

class LraInstrument;

// The field over the scale of a relative loudness range: the integrated loudness's
// label and value, without a bar frame; its lamp never lights. GUI thread only.
class LraIntegratedChannelBarView : public ChannelBarView
{
public:
    // The instrument is not owned.
    LraIntegratedChannelBarView(int x, int y, int width, int height, int channel,
                                std::shared_ptr<BarInstrumentDimension> layout, LraInstrument* instrument);
    ~LraIntegratedChannelBarView() override;

    // The label and numeric fields, with the mark.
    void init(int mark);

    QString getChannelLabel() override { return label; }
    const char* getFirstNumLabel() override { return ""; }
    const char* getSecondNumLabel() override;
    bool isOver() override { return false; }
    bool useOverHoldTime() override { return false; }
    SchemeColor getOverOnColor() override { return SchemeColor41; }

private:
    LraInstrument* instrument;
    QString label;
};
