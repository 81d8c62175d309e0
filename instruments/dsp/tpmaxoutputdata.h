#pragma once

#include "dsp/maxoutputdata.h"

class AudioGroup;
class LoudnessLoudnessType;
class LoudnessType;

// The true-peak maximum of an audio group (position 4 of its loudness list): the
// loudest true-peak word of the group's channels on the level program. It holds the
// word as the program measures it and shows it raised by the true-peak offset.
class TpMaxOutputData : public MaxOutputData
{
public:
    // The standard is not owned; without it, or without its group's level program,
    // nothing is held.
    explicit TpMaxOutputData(LoudnessLoudnessType* type);

    // The shown word.
    int getDataNum() override;
    void update() override;
    void reset() override;
    // Shows the word of dB and holds the word of dB less the offset.
    void resetWithValue(float db) override;

    float getOffset() const { return m_offset; }

    // The offset in dB between the level program's true-peak words and the shown true
    // peak: 20 log10(2 f) with the standard's analog correction factor f, 6.0 for a
    // group that is not digital.
    static float truePeakOffset(AudioGroup* group, LoudnessType* type);
    // The loudest true-peak word of the group's channels in the newest frame; false
    // without a group or level program.
    static bool readFrameTruePeak(AudioGroup* group, int& word);

private:
    LoudnessType* m_loudnessType;
    float m_offset;
    // Guarded by m_mutex.
    int m_shown = 0;
};
