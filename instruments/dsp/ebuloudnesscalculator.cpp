/*
 * Sorts block levels into a histogram and derives a gated mean loudness from it. update turns a
 * word into a bin, while add and remove change the count of a known bin. updateSum walks the bins
 * in slices, and after the last one finishPass publishes the result and the relative gate that the
 * next pass applies. The histogram, the running sums and the results share one mutex, which the
 * private helpers expect their caller to hold.
 */
#include "ebuloudnesscalculator.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/outputdata.h"
#include "hardware/systemfunctions.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

namespace {

// Gates never lie below the silence floor, whatever the programme.
constexpr float LowestRelativeGateDb = -70.0f;
// Stands in as the relative gate from a reset until the first pass has finished.
constexpr float NoGateDb = -300.0f;
constexpr float UnsettledDb = -70.0f;
// Reported when a finished pass let no block through; outside demo mode the absolute offset is
// still added.
constexpr float NothingPassedDb = -130.0f;
// Blocks are always counted once this much time has passed.
constexpr long long AlwaysDueUs = 400000;

// Bins are 0.05 dB wide and start at -100 dB relative to the full scale of 8388607. Word 1000000
// is about -18.47 dB, position 1630.5, so bin 1630. Word 1 is about -138 dB and is clamped to bin
// 0.
int binOfWord(int word)
{
    // Silence and negative words have no logarithm: they belong to the lowest bin.
    if (word <= 0)
        return 0;
    const float db = 20.0f * std::log10(float(word) / 8388607.0f);
    const float position = 20.0f * (db + 100.0f);
    return std::clamp(saturatedTruncation(position), 0, EbuLoudnessCalculator::BinCount - 1);
}

} // namespace

EbuLoudnessCalculator::EbuLoudnessCalculator(Scale* scale, EbuLoudnessCalculatorParameters parameters,
                                             MicrosecondClock clock)
    : m_scale(scale)
    , m_parameters(parameters)
    , m_clock(clock ? clock : getMicroseconds)
{
    TRACE_FUNCTION();
    // The vectors are still empty here, so this sets the scalar state only; the assign calls below
    // give them their size.
    resetLocked();
    m_counts.assign(BinCount, 0);
    m_energies.assign(BinCount, 0.0f);
    m_levels.reserve(BinCount);
    m_powers.reserve(BinCount);
    for (int i = 0; i < BinCount; ++i) {
        // The middle of the bin: the top one, BinCount - 1, stands for -0.025 dB. This agrees with
        // binOfWord, which starts at -100 dB, when BinCount is 2000, so the two formulas have to
        // change together.
        const float level = 0.025f + float(i - BinCount) / 20.0f;
        const float amplitude = float(std::pow(10.0, double(level / 20.0f)));
        m_levels.push_back(level);
        m_powers.push_back(amplitude * amplitude);
    }
    const float rate = g_globalConfig ? g_globalConfig->getVsyncSamplerate() : 0.0f;
    m_blockIntervalUs = blockIntervalMicroseconds(m_parameters.overlap, rate);
    if (m_parameters.overlap > 1 && m_blockIntervalUs == 0)
        printf("warning: EbuLoudnessCalculator: no frame rate, every block counts\n");
}

EbuLoudnessCalculator::~EbuLoudnessCalculator() = default;

// The time that overlap frames take: 4 frames at 50 Hz give 80000 microseconds. The negated
// comparisons also turn a NaN into 0, which update treats as no waiting time.
int EbuLoudnessCalculator::blockIntervalMicroseconds(int overlap, float frameRateHz)
{
    if (!(frameRateHz > 0.0f))
        return 0;
    const float us = 1000000.0f * (float(overlap) / frameRateHz);
    if (!(us > 0.0f))
        return 0;
    return saturatedTruncation(us);
}

int EbuLoudnessCalculator::update(int word)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // With an overlap of 1 or less the clock is not read and each call counts a block.
    if (m_parameters.overlap > 1) {
        const long long now = m_clock();
        if (m_blockTimed) {
            const long long sinceUs = now - m_lastBlockTimeUs;
            // A clock that went backwards counts the block, as a long pause does.
            if (sinceUs >= 0 && sinceUs < AlwaysDueUs && sinceUs < m_blockIntervalUs)
                return NotDue;
        }
        // Set before the bin is examined, so a block refused with BinFull also starts a new
        // interval.
        m_lastBlockTimeUs = now;
        m_blockTimed = true;
    }
    const int bin = binOfWord(word);
    // One more would overflow the int count.
    if (m_counts[size_t(bin)] == INT_MAX)
        return BinFull;
    setCount(bin, m_counts[size_t(bin)] + 1);
    // The caller can keep this bin and hand it to remove when the block is to leave the histogram.
    return bin;
}

// Counts a block without looking at the block timer or changing it.
void EbuLoudnessCalculator::add(int bin)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (!isBinValid(bin, __func__) || m_counts[size_t(bin)] == INT_MAX)
        return;
    setCount(bin, m_counts[size_t(bin)] + 1);
}

void EbuLoudnessCalculator::remove(int bin)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    // An empty bin is left alone, so that a count cannot become negative.
    if (!isBinValid(bin, __func__) || m_counts[size_t(bin)] <= 0)
        return;
    const size_t i = size_t(bin);
    // The running pass has summed this bin already: take back what it added.
    if (bin < m_summingPosition && passesSilenceGate(m_levels[i])) {
        m_absoluteCount -= m_counts[i];
        m_absoluteEnergySum -= m_energies[i];
        if (passesRelativeGate(m_levels[i])) {
            m_relativeCount -= m_counts[i];
            m_relativeEnergySum -= m_energies[i];
        }
        // Without a relative gate the relative sums mirror the absolute ones, as in
        // updateSumLocked.
        if (!m_parameters.useRelativeGate) {
            m_relativeCount = m_absoluteCount;
            m_relativeEnergySum = m_absoluteEnergySum;
        }
    }
    // Comes last because the corrections above need the old count and energy. In a running pass it
    // also requests a further one.
    setCount(bin, m_counts[i] - 1);
}

// Handles one slice of at most BinsPerStep bins, so a full pass takes several calls when BinCount
// is larger. Does nothing while no count has changed.
void EbuLoudnessCalculator::updateSum()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    updateSumLocked();
}

void EbuLoudnessCalculator::updateSumFull()
{
    TRACE_FUNCTION();
    const std::lock_guard<std::mutex> locker(m_mutex);
    // The first pass finds the relative gate that the second applies.
    const int passes = m_parameters.useRelativeGate ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        // Forces a pass even when no count has changed. A pass already under way is finished
        // first, and repeated if counts changed during it; the lock keeps new changes out, so the
        // loop ends.
        m_dirty = true;
        while (m_dirty)
            updateSumLocked();
    }
}

void EbuLoudnessCalculator::reset()
{
    TRACE_FUNCTION();
    const std::lock_guard<std::mutex> locker(m_mutex);
    // The block timer keeps running; resetTimer is the call that restarts it.
    resetLocked();
}

void EbuLoudnessCalculator::resetTimer()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_lastBlockTimeUs = 0;
    // The next update then counts its block at once, whatever the clock says.
    m_blockTimed = false;
}

float EbuLoudnessCalculator::getIntegrated() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_integrated;
}

int EbuLoudnessCalculator::getIntegratedNum() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_integratedNum;
}

int EbuLoudnessCalculator::getIntegratedScale() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_integratedScale;
}

float EbuLoudnessCalculator::getRelativeGate() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    if (g_DemoModus)
        return m_relativeGate;
    // The stored gate is on the scale of the bin levels, so the offset is added only for the
    // reader.
    return m_relativeGate + m_parameters.absoluteOffsetDb;
}

int EbuLoudnessCalculator::getBlockIntervalMicroseconds() const
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_blockIntervalUs;
}

void EbuLoudnessCalculator::printHisto() const
{
    TRACE_FUNCTION();
    const std::lock_guard<std::mutex> locker(m_mutex);
    long long total = 0;
    for (int count : m_counts)
        total += count;
    printf("Histogram: Total=%lld\n", total);
    for (int j = 0; j < BinCount; ++j) {
        const int n = m_counts[size_t(j)];
        // Also guards the division below: a bin with blocks means that the total is not 0.
        if (n == 0)
            continue;
        const float share = float(n) / float(total);
        printf("[%04d] %03d - %02d %% |", j, n, int(100.0f * share));
        // Half of all blocks gives 35 stars; a bin with a tiny share still shows one.
        const int stars = std::max(1, int(70.0f * share));
        for (int k = 0; k < stars; ++k)
            putchar('*');
        putchar('\n');
    }
    fflush(stdout);
}

void EbuLoudnessCalculator::resetLocked()
{
    m_integratedScale = 0;
    m_integratedNum = 0;
    // Drops a pass that is under way, so that its partial sums do not mix with the new histogram.
    clearPass();
    m_relativeGate = NoGateDb;
    m_integrated = UnsettledDb;
    std::fill(m_counts.begin(), m_counts.end(), 0);
    std::fill(m_energies.begin(), m_energies.end(), 0.0f);
    m_dirty = false;
    m_changedDuringPass = false;
}

bool EbuLoudnessCalculator::isBinValid(int bin, const char* function) const
{
    if (bin >= 0 && bin < BinCount)
        return true;
    printf("warning: EbuLoudnessCalculator::%s: bin out of range: %i\n", function, bin);
    return false;
}

bool EbuLoudnessCalculator::passesSilenceGate(float levelDb) const
{
    return !m_parameters.useSilenceGate || levelDb >= m_parameters.silenceGateDb;
}

// Only for bins that passed the silence gate: a block enters the result when it
// passes both gates.
bool EbuLoudnessCalculator::passesRelativeGate(float levelDb) const
{
    // False for all levels when the gate is off; the callers then copy the absolute sums instead.
    return m_parameters.useRelativeGate && levelDb >= m_relativeGate;
}

void EbuLoudnessCalculator::setCount(int bin, int count)
{
    const size_t i = size_t(bin);
    m_counts[i] = count;
    // Computed afresh from the count instead of adding or subtracting one block, so rounding
    // errors do not build up in a bin.
    m_energies[i] = float(count) * m_powers[i];
    m_dirty = true;
    // At position 0 no bin has been summed yet, so the coming pass sees the new count anyway.
    if (m_summingPosition > 0)
        m_changedDuringPass = true;
}

void EbuLoudnessCalculator::updateSumLocked()
{
    if (!m_dirty)
        return;
    // The last slice is cut short when BinCount is no multiple of BinsPerStep.
    const int end = std::min(m_summingPosition + BinsPerStep, BinCount);
    for (int i = m_summingPosition; i < end; ++i) {
        const float level = m_levels[size_t(i)];
        if (!passesSilenceGate(level))
            continue;
        m_absoluteCount += m_counts[size_t(i)];
        m_absoluteEnergySum += m_energies[size_t(i)];
        if (passesRelativeGate(level)) {
            m_relativeCount += m_counts[size_t(i)];
            m_relativeEnergySum += m_energies[size_t(i)];
        }
    }
    if (!m_parameters.useRelativeGate) {
        m_relativeCount = m_absoluteCount;
        m_relativeEnergySum = m_absoluteEnergySum;
    }
    m_summingPosition = end;
    if (end == BinCount)
        finishPass();
}

void EbuLoudnessCalculator::finishPass()
{
    // Sums that lost their last block to rounding read as empty rather than negative.
    float gate = LowestRelativeGateDb;
    // The gate lies relativeGateLu from the mean power of the blocks that passed the silence gate.
    // With -10, a mean of -23 dB gives -33 dB, and a mean of -65 dB gives -75, which is raised to
    // -70.
    if (m_absoluteCount != 0 && m_absoluteEnergySum > 0.0f)
        gate = m_parameters.relativeGateLu + 10.0f * std::log10(m_absoluteEnergySum / float(m_absoluteCount));
    m_relativeGate = std::max(gate, LowestRelativeGateDb);

    float integrated = NothingPassedDb;
    // Powers are averaged, not decibels: one block at -20 dB and one at -30 dB give 0.0055, about
    // -22.6 dB.
    if (m_relativeCount != 0 && m_relativeEnergySum > 0.0f)
        integrated = 10.0f * std::log10(m_relativeEnergySum / float(m_relativeCount));
    if (!g_DemoModus)
        integrated += m_parameters.absoluteOffsetDb;
    m_integrated = integrated;
    m_integratedNum = dbToNumeric(integrated);
    m_integratedScale = OutputData::barValueOfDb(m_scale, integrated);

    clearPass();
    // Counts that changed during the pass leave it dirty, so the next updateSum starts again at
    // bin 0. A moved gate alone does not start another pass.
    m_dirty = m_changedDuringPass;
    m_changedDuringPass = false;
}

// Resets the running sums and the position but leaves the published results readable.
void EbuLoudnessCalculator::clearPass()
{
    m_summingPosition = 0;
    m_absoluteEnergySum = 0.0f;
    m_absoluteCount = 0;
    m_relativeEnergySum = 0.0f;
    m_relativeCount = 0;
}
