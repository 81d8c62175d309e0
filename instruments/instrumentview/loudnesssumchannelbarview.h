#pragma once

#include "instrumentview/channelbarview.h"

#include <QString>

class BarConfig;
class LoudnessSumInstrument;

// The strip of one loudness sum bar: the bar's label, its value as the second numeric
// line while the numerics are on, and on the integrated strip a green lamp that is lit
// while the group measures. GUI thread only.
class LoudnessSumChannelBarView : public ChannelBarView
{
public:
    // The instrument is not owned.
    LoudnessSumChannelBarView(int x, int y, int width, int height, int barIndex,
                              std::shared_ptr<BarInstrumentDimension> layout, LoudnessSumInstrument* instrument);
    ~LoudnessSumChannelBarView() override;

    // The frame notched at the headroom position.
    void init(int headroom);

    QString getChannelLabel() override { return label; }
    const char* getFirstNumLabel() override { return ""; }
    const char* getSecondNumLabel() override;
    bool isOver() override;
    bool useOverHoldTime() override { return false; }
    SchemeColor getOverOnColor() override { return SchemeColor41; }

private:
    LoudnessSumInstrument* instrument;
    QString label;
};

// The integrated loudness's bar, label and strip: the only strip whose lamp can light.
constexpr int IntegratedLoudnessChannel = 2;

// Entry index of the configuration's channel labels; empty outside the list.
QString channelLabelAt(BarConfig* config, int index);
