#pragma once

#include "instrumentview/channelbarview.h"
#include "utility/numericmemorycalculator.h"

#include <QString>

class ProgramMeterInstrument;

// The strip of one channel of a programme meter: the channel label, the PPM and the
// loudness readouts with their maximum memories and the over state, all read from
// the meter. A split arrangement forbids one of the two readouts. GUI thread only.
class ProgramMeterChannelBarView : public ChannelBarView
{
public:
    // The meter is not owned.
    ProgramMeterChannelBarView(int x, int y, int width, int height, int channel,
                               std::shared_ptr<BarInstrumentDimension> layout, ProgramMeterInstrument* model,
                               bool overLampEnabled);
    ~ProgramMeterChannelBarView() override;

    // The frame with the notches at the PPM headroom, the loudness headroom and the
    // scale marker.
    void init(int ppmHeadroom, int loudnessHeadroom, int marker);
    void setPpmLabelAllowed(bool value) { ppmLabelAllowed = value; }
    void setSplLabelAllowed(bool value) { splLabelAllowed = value; }

    // Also empties both readout memories.
    void resetMemory() override;
    QString getChannelLabel() override;
    // The readouts, or their memories while Memory is held; "" when not shown.
    const char* getFirstNumLabel() override;
    const char* getSecondNumLabel() override;
    bool isOver() override;
    bool useOverHoldTime() override { return true; }

private:
    // Keeps the memory up to date and answers the text to show.
    const char* readout(int word, const char* text, NumericMemoryCalculator& memory);

    bool ppmLabelAllowed = true;
    bool splLabelAllowed = true;
    bool ppmBargraphEnabled;
    bool splBargraphEnabled;
    ProgramMeterInstrument* model;
    QString channelLabel;
    NumericMemoryCalculator ppmMemory;
    NumericMemoryCalculator splMemory;
};
