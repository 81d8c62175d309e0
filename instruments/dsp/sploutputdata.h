#pragma once

#include "dsp/dspoutputdata.h"

class LoudnessType;

// A channel value or sum of the loudness program, with the standard of its audio group.
class SplOutputData : public DspOutputData
{
public:
    // The standard is not owned and may be null.
    SplOutputData(Dsp* dsp, int barCommand, int numCommand, int dataIndex, int audioGroupIndex,
                  LoudnessType* loudnessType, Instrument* instrument);

    LoudnessType* getLoudnessType() const { return m_loudnessType; }

private:
    LoudnessType* m_loudnessType;
};
