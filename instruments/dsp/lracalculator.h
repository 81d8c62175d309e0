#pragma once

#include <vector>

// Loudness range of a programme from its stream of short-term loudness values: each
// value that passes the absolute gate enters a histogram of 0.05 LU bins between -70
// and 0 LUFS as it comes; the range is the distance between the 10th and the 95th
// percentile of the bins at or above a relative gate below the energy mean. The owner
// feeds one value per frame. GUI thread only.
class LraCalculator
{
public:
    static constexpr int BinCount = 1400;

    // The relative gate in LU below the energy mean of the entries, negative.
    explicit LraCalculator(float gateOffsetLu);
    ~LraCalculator();
    LraCalculator(const LraCalculator&) = delete;
    LraCalculator& operator=(const LraCalculator&) = delete;

    // The next short-term loudness in LUFS.
    void update(float shortTermLufs);
    void reset();

    // The range in LU: 10.0 after a reset until the first value is counted.
    float getDb() const { return m_rangeLu; }
    // The range as a numeric level word, bit 23 set; 0 after a reset.
    int getIntegratedNum() const { return m_numeric; }
    // The range with one decimal, "0" for none, empty after a reset. One static buffer
    // serves every calculator; it holds until the next call.
    const char* getText() const;

private:
    void updateRange();

    float m_gateOffsetLu;
    std::vector<int> m_counts;
    // Bin centres in LUFS and in hundredths of a LU.
    std::vector<float> m_centres;
    std::vector<int> m_centresHundredths;
    float m_rangeLu = 10.0f;
    int m_numeric = 0;
    // Scaled energies in double precision: a day of full-scale values stays exact
    // enough for the gate where 64-bit integers would overflow after 36 minutes.
    double m_energySum = 0.0;
    long long m_entryCount = 0;
};
