#pragma once

#include <vector>

// The two-tone burst of the audio loopback test: the even words of every frame carry
// 1 kHz and the odd words 2 kHz for 2 s, then both are silent for 5 s, and so on every
// 7 s. The word after an odd word starts the next frame.
class BurstToneGenerator
{
public:
    // Silence for ever: no rate, no tables.
    BurstToneGenerator() = default;
    // referenceSamplerate in Hz, amplitudeDbfs the burst level against 24-bit full scale.
    BurstToneGenerator(int referenceSamplerate, int amplitudeDbfs);

    // One sine period of the 1 kHz tone, one of the 2 kHz tone; empty below 1000 and
    // 2000 Hz, where such a table plays silence.
    const std::vector<int>& getTable1() const { return m_table1; }
    const std::vector<int>& getTable2() const { return m_table2; }

    int nextWord(bool oddWord);

private:
    static std::vector<int> sinePeriod(int length, int amplitude);
    static int nextEntry(const std::vector<int>& table, int& index);

    std::vector<int> m_table1;
    std::vector<int> m_table2;
    int m_index1 = 0;
    int m_index2 = 0;
    // Frames of tone and of a whole cycle, and the frame within the cycle: 64 bits, since
    // twice a rate need not fit an int.
    long long m_onFrames = 0;
    long long m_cycleFrames = 0;
    long long m_frame = 0;
};
