#pragma once

#include "instrumentview/channelbarview.h"

class MonitoringInstrument;

// The strip of the monitoring level: labelled "Mute" or "Dim" while one is active,
// passing slides and releases to its bar; its lamp stays dark (channel 0 has no lamp).
// GUI thread only.
class MonitoringChannelBarView : public ChannelBarView
{
public:
    // The instrument is not owned.
    MonitoringChannelBarView(int x, int y, int width, int height, int channel,
                             std::shared_ptr<BarInstrumentDimension> layout, MonitoringInstrument* instrument);
    ~MonitoringChannelBarView() override;

    // The frame notched at the mark.
    void init(int mark);

    // False without a bar.
    bool mouseReleased(int x, int y) override;
    bool mouseSlide(int x, int y) override;
    QString getChannelLabel() override;
    const char* getFirstNumLabel() override { return ""; }
    const char* getSecondNumLabel() override;
    bool isOver() override;
    bool useOverHoldTime() override { return false; }
    SchemeColor getOverOnColor() override { return SchemeColor41; }

private:
    MonitoringInstrument* instrument;
};
