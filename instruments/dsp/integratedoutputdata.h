#pragma once

#include "dsp/outputdata.h"
#include "utility/profile.h"

#include <atomic>
#include <memory>

class EbuLoudnessCalculator;
class LoudnessLoudnessType;
class LoudnessType;
class Scale;
class SplOutputData;

// The integrated (gated programme) loudness of an audio group (position 2 of its
// loudness list): each frame hands the newest loudness block of the group's momentary
// sum to the gating histogram, the instruments' update thread sums it. The measurement
// starts stopped. The log store's thread may reset the measurement and add bins while
// the GUI thread counts blocks: the histogram has its own lock, the pending bin is atomic.
class IntegratedOutputData : public OutputData
{
public:
    // Momentary sum, scale and standard are not owned and may be null: without a
    // momentary sum nothing is counted. The clock times the blocks (getMicroseconds
    // when null).
    IntegratedOutputData(SplOutputData* momentary, Scale* scale, LoudnessLoudnessType* type,
                         MicrosecondClock clock = nullptr);
    ~IntegratedOutputData() override;

    int getData() override;
    int getDataNum() override;
    void update() override;
    // One summing step of the histogram.
    void updateAsync() override;
    // In LUFS.
    virtual float getIntegrated();
    virtual float getGateRelative();
    virtual void start();
    virtual void stop();
    // Empties the histogram; the running flag stays.
    virtual void reset();
    virtual bool isRunning();
    // The next block counts whatever the time.
    virtual void startRecalc();
    // The bin of the newest counted block, handed out once: -1 when none is pending.
    virtual int getHistoIndex();
    // Negative bins are ignored.
    virtual void removeFromHisto(int bin);
    virtual void printHistogram();
    virtual void addHisto(int bin);
    // The whole histogram summed at once.
    virtual void updateSum();

protected:
    SplOutputData* getMomentary() const { return m_momentary; }
    Scale* getScale() const { return m_scale; }
    LoudnessType* getLoudnessType() const { return m_loudnessType; }

private:
    SplOutputData* m_momentary;
    Scale* m_scale;
    LoudnessType* m_loudnessType;
    std::atomic<int> m_histoIndex{-1};
    bool m_running = false;
    std::unique_ptr<EbuLoudnessCalculator> m_calculator;
};
