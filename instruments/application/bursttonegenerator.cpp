/*
 * Produces the test tone one word at a time from two precomputed sine periods. The constructor
 * fixes the burst and cycle lengths in frames and fills both tables; nextWord then steps through
 * each table with its own index. Callers must alternate even and odd words, because only an odd
 * word completes a frame.
 */
#include "bursttonegenerator.h"

#include "application/debug.h"
#include "utility/saturatedint.h"

#include <cmath>

namespace {

constexpr double BurstFullScale = 8388607.0;
constexpr double BurstPi = 3.14159265358979323846;
constexpr double BurstOnSeconds = 2.0;
constexpr double BurstCycleSeconds = 7.0;

} // namespace

BurstToneGenerator::BurstToneGenerator(int referenceSamplerate, int amplitudeDbfs)
    : m_onFrames((long long)(BurstOnSeconds * referenceSamplerate))
    , m_cycleFrames((long long)(BurstCycleSeconds * referenceSamplerate))
{
    TRACE_FUNCTION();
    const int amplitude = saturatedTruncation(BurstFullScale * std::pow(10.0, amplitudeDbfs / 20.0));
    // Integer division sets the period: 48000 Hz gives 48 and 24 entries, while 44100 Hz gives 44,
    // a tone of about 1002 Hz.
    m_table1 = sinePeriod(referenceSamplerate / 1000, amplitude);
    m_table2 = sinePeriod(referenceSamplerate / 2000, amplitude);
}

std::vector<int> BurstToneGenerator::sinePeriod(int length, int amplitude)
{
    TRACE_FUNCTION();
    std::vector<int> table;
    for (int j = 0; j < length; ++j)
        table.push_back(int(amplitude * std::sin(2.0 * BurstPi * j / length)));
    return table;
}

int BurstToneGenerator::nextEntry(const std::vector<int>& table, int& index)
{
    TRACE_FUNCTION();
    if (table.empty())
        return 0;
    const int entry = table[size_t(index)];
    index = (index + 1) % int(table.size());
    return entry;
}

// The frame counter runs from 0 to the cycle length, so that every burst, the first
// included, lasts exactly the on-length.
int BurstToneGenerator::nextWord(bool oddWord)
{
    TRACE_FUNCTION();
    int word = 0;
    if (m_frame < m_onFrames)
        word = oddWord ? nextEntry(m_table2, m_index2) : nextEntry(m_table1, m_index1);
    // At 48000 Hz the counter wraps after 336000 frames, of which the first 96000 carry tone; the
    // table indices stand still during the silence.
    if (oddWord && ++m_frame >= m_cycleFrames)
        m_frame = 0;
    return word;
}
