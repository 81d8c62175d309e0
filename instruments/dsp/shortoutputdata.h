#pragma once

#include "dsp/outputdata.h"
#include "dsp/slidingsum.h"

#include <QList>

class LoudnessLoudnessType;
class LoudnessType;
class Scale;
class SplOutputData;

// The short-term loudness of an audio group (position 1 of its loudness list): the
// weighted mean block energy of the group's channels over the standard's short-term
// integration time, from the loudness program's block words. Each channel's block
// energies sit in that channel's own sample window, the block counts in a window of
// the same size, so both span the same frames: as many as the frame loop runs in the
// integration time, following its rate. GUI thread only.
class ShortOutputData : public OutputData
{
public:
    // The channels, the scale and the standard are not owned; the scale may be null
    // (no bar value), the standard too (nothing is measured).
    ShortOutputData(const QList<SplOutputData*>& channels, Scale* scale, LoudnessLoudnessType* type);

    int getData() override { return m_barValue; }
    int getDataNum() override { return m_numeric; }
    void update() override;

    // The last short-term loudness before the calibration offset.
    float getShortDb() const { return m_shortDb; }
    void reset();
    void start() { m_running = true; }
    void stop() { m_running = false; }
    bool isRunning() const { return m_running; }

private:
    int windowSize() const;
    // The windows for the frame loop's rate, keeping their newest frames.
    void followFrameRate();

    QList<SplOutputData*> m_channels;
    Scale* m_scale;
    LoudnessType* m_loudnessType;
    int m_barValue = 0;
    int m_numeric = 0;
    float m_shortDb = -100.0f;
    bool m_running = true;
    float m_absoluteOffset = 0.0f;
    // The integration time.
    int m_seconds = 0;
    SlidingSum<unsigned char> m_blockCounts;
};
