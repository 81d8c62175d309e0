#pragma once

#include "instrument/blitsinstrument.h"

#include <QString>

#include <cstdint>

// A snapshot of one result of the line-up tone analyser with the two tolerances in
// force, and the judgement of each entry. Positions index the line-up sequence,
// channels the inputs. A plain value, copied freely.
class BlitsAnalysisData
{
public:
    static constexpr int Channels = BlitsInstrument::Channels;
    // The expected level of a line-up tone in dB.
    static constexpr float ReferenceLevelDb = -24.0f;

    BlitsAnalysisData();
    // Reads the instrument's current result; a null instrument gives the empty result.
    explicit BlitsAnalysisData(BlitsInstrument* instrument);

    void init();

    int getLevel(int channel) const { return level[channel]; }
    int getPhase(int channel) const { return phase[channel]; }
    bool getPolarity(int channel) const { return polarity[channel]; }
    QString getInputChannel(int channel) const { return inputChannelNames[channel]; }
    // The name of the input the position was found on, "-" when none.
    QString getDetectedChannel(int position) const;
    // The channel name of an input 0 to 5, "-" for any other number.
    static QString inputName(int input);
    int getDetectedInput(int position) const { return detectedInput[position]; }
    float getReferenceLevel() const { return referenceLevel; }
    float getLevelTolerance() const { return levelTolerance; }
    float getDelayTolerance() const { return delayTolerance; }

    void setFinished(bool value) { finished = value; }
    bool isFinished() const { return finished; }

    bool isChannelOk(int position) const;
    bool isLevelOk(int channel) const;
    bool isDiffOk(int channel) const { return isLevelOk(channel); }
    bool isPhaseOk(int channel) const;
    bool isPolarityOk(int channel) const { return !polarity[channel]; }
    bool isResultOk(int index) const;

private:
    bool finished;
    int32_t detectedInput[Channels];
    // Numeric level words.
    int32_t level[Channels];
    // Microseconds after the earliest 2 kHz onset, -1 when none.
    int32_t phase[Channels];
    QString inputChannelNames[Channels];
    QString channelNames[Channels];
    // True = inverted.
    bool polarity[Channels];
    float referenceLevel;
    // dB.
    float levelTolerance;
    // ms.
    float delayTolerance;
};
