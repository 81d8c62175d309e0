#pragma once

#include "dsp/outputdata.h"

class AudioGroup;

// The true peak of an audio group for its loudness log (position 8 of its loudness
// list): the loudest true-peak word of the group's channels since the log last read it,
// in dB with the true-peak offset. Always runs. GUI thread only.
class TpLogOutputData : public OutputData
{
public:
    // The group is not owned; without it, or without its level program, nothing changes.
    explicit TpLogOutputData(AudioGroup* group);

    int getData() override { return 0; }
    int getDataNum() override { return 0; }
    void update() override;

    // The true peak of the last update; the next update starts a new maximum.
    float getTruePeak();

private:
    AudioGroup* m_group;
    // A new maximum starts at 1, which reads as silence.
    int m_held = 1;
    float m_truePeak = -999.0f;
    float m_offset;
};
