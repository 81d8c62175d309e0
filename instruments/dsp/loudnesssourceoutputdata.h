#pragma once

#include "dsp/outputdata.h"
#include "dsp/slidingsum.h"

#include <QList>

#include <vector>

class LoudnessLoudnessType;
class LoudnessType;
class SplDsp;
class SplOutputData;

// The loudness source of an audio group for its loudness log (position 7 of its loudness
// list): the weighted mean-square block energy of the group's channels over the frames
// of the last 100 ms at the frame loop's rate, relative to a full-scale block, as a
// linear value. Always runs. GUI thread only.
class LoudnessSourceOutputData : public OutputData
{
public:
    static constexpr float WindowSeconds = 0.1f;

    // Program, channels and standard are not owned; without the program or the standard
    // nothing is measured.
    LoudnessSourceOutputData(SplDsp* program, const QList<SplOutputData*>& channels, LoudnessLoudnessType* type);

    int getData() override { return 0; }
    int getDataNum() override { return 0; }
    void update() override;

    float getLoudnessSource() const { return m_loudnessSource; }

private:
    // Each window holds one frame more than it spans; resizing keeps the newest frames.
    void followFrameRate();

    SplDsp* m_program;
    QList<SplOutputData*> m_channels;
    LoudnessType* m_loudnessType;
    float m_loudnessSource = -100.0f;
    SlidingSum<unsigned char> m_blockCounts;
    // One per channel, in channel order.
    std::vector<SlidingSum<long long>> m_channelEnergies;
};
