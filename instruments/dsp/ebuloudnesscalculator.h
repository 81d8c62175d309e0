#pragma once

#include "dsp/ebuloudnesscalculatorparameters.h"
#include "utility/profile.h"

#include <mutex>
#include <vector>

class Scale;

// Gated integrated loudness of a programme: each loudness block increments one bin of
// a histogram of 2000 bins of 0.05 dB between -100 and 0 dB; summing passes over the
// bins form the absolute and relative gates and the energy mean of the blocks that
// pass both. A pass is spread over steps of 200 bins, so the results change only when
// a pass completes. The GUI thread counts blocks, the instruments' update thread sums
// and the log store's thread rebuilds: every operation takes the calculator's lock.
class EbuLoudnessCalculator
{
public:
    static constexpr int BinCount = 2000;
    static constexpr int BinsPerStep = 200;
    // update's answers besides a bin index.
    static constexpr int NotDue = -1;
    static constexpr int BinFull = -2;

    // The scale turns the result into a bar value and is not owned; it may be null.
    // The clock defaults to getMicroseconds.
    EbuLoudnessCalculator(Scale* scale, EbuLoudnessCalculatorParameters parameters,
                          MicrosecondClock clock = nullptr);
    ~EbuLoudnessCalculator();
    EbuLoudnessCalculator(const EbuLoudnessCalculator&) = delete;
    EbuLoudnessCalculator& operator=(const EbuLoudnessCalculator&) = delete;

    // Microseconds between two counted blocks at a frame rate in Hz; 0 (every block
    // counts) without a usable rate.
    static int blockIntervalMicroseconds(int overlap, float frameRateHz);

    // Counts one block of a 24-bit level word (the amplitude ratio times 0x7FFFFF).
    // Returns its bin, NotDue when the block interval has not passed or BinFull.
    int update(int word);
    // Bins outside 0 to 1999 are ignored with a warning.
    void add(int bin);
    void remove(int bin);
    // One step of 200 bins of the running pass; nothing when no pass is due.
    void updateSum();
    // Finishes a running pass, then sums until the results are settled.
    void updateSumFull();
    // The block interval and its timer stay.
    void reset();
    // The next update counts its block whatever the time.
    void resetTimer();

    float getIntegrated() const;
    int getIntegratedNum() const;
    int getIntegratedScale() const;
    float getRelativeGate() const;
    int getBlockIntervalMicroseconds() const;

    void printHisto() const;

private:
    void resetLocked();
    bool isBinValid(int bin, const char* function) const;
    bool passesSilenceGate(float levelDb) const;
    bool passesRelativeGate(float levelDb) const;
    void setCount(int bin, int count);
    void updateSumLocked();
    void finishPass();
    // Back to the first bin with empty sums.
    void clearPass();

    // Guards every member below; taken by every public operation, never held while
    // calling out except into the read-only scale.
    mutable std::mutex m_mutex;
    Scale* m_scale;
    EbuLoudnessCalculatorParameters m_parameters;
    MicrosecondClock m_clock;
    std::vector<int> m_counts;
    // Bin centres in dB.
    std::vector<float> m_levels;
    // Energy of one block at the bin centre.
    std::vector<float> m_powers;
    // count x power of each bin.
    std::vector<float> m_energies;
    int m_integratedScale = 0;
    int m_integratedNum = 0;
    float m_integrated = -70.0f;
    int m_summingPosition = 0;
    float m_absoluteEnergySum = 0.0f;
    long long m_absoluteCount = 0;
    float m_relativeEnergySum = 0.0f;
    long long m_relativeCount = 0;
    float m_relativeGate = -300.0f;
    long long m_lastBlockTimeUs = 0;
    // False after construction and resetTimer: the next block counts at once.
    bool m_blockTimed = false;
    int m_blockIntervalUs = 0;
    bool m_dirty = false;
    // A count changed while a pass was running: its result is stale, one more pass follows.
    bool m_changedDuringPass = false;
};
