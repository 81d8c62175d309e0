#include "lracalculator.h"

#include "application/debug.h"
#include "utility/fastlog.h"
#include "utility/saturatedint.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

constexpr int MinimumEntries = 10;
constexpr int LowPercent = 10;
constexpr int HighPercent = 95;
// Tenths of a LU.
constexpr int TextLowTenths = -800;
constexpr int TextHighTenths = 999;

// A value passes the absolute gate of -70 LUFS when its bin position truncates to 0 or
// more, above about -70.05 LUFS; infinities and NaN never do.
bool passesAbsoluteGate(float lufs)
{
    return std::isfinite(lufs) && (lufs + 70.0f) * 20.0f > -1.0f;
}

int binOf(float lufs)
{
    const float position = (lufs + 70.0f) * 20.0f;
    return std::clamp(saturatedTruncation(position), 0, LraCalculator::BinCount - 1);
}

// Energy of a level relative to full scale squared, truncated to whole units.
long long scaledEnergy(float lufs)
{
    static const float fullScaleSquared = float(8388607.0 * 8388607.0);
    const float amplitude = float(std::pow(10.0, double(lufs / 20.0f)));
    return saturatedTruncation<long long>(amplitude * amplitude * fullScaleSquared);
}

// The entry, counted from 1 among n sorted entries, that a percentile falls on: the one
// nearest to (n - 1) * percent / 100 + 1, rounding halves up.
long long percentileRank(long long n, int percent)
{
    return ((n - 1) * percent + 50) / 100 + 1;
}

// A gate that is not a number lets no bin pass.
int gateHundredths(float gateLu)
{
    if (std::isnan(gateLu))
        return INT_MAX;
    return saturatedTruncation(double(gateLu) * 100.0);
}

} // namespace

LraCalculator::LraCalculator(float gateOffsetLu)
    : m_gateOffsetLu(gateOffsetLu)
    , m_counts(BinCount, 0)
{
    TRACE_FUNCTION();
    m_centres.reserve(BinCount);
    m_centresHundredths.reserve(BinCount);
    for (int i = 0; i < BinCount; ++i) {
        const float centre = 0.025f + float(i - BinCount) / 20.0f;
        m_centres.push_back(centre);
        m_centresHundredths.push_back(int(double(centre) * 100.0));
    }
    reset();
}

LraCalculator::~LraCalculator() = default;

void LraCalculator::update(float shortTermLufs)
{
    // Each value counts on its own, whatever its neighbours: the partly silent windows
    // around a pause belong to the programme's low end.
    if (!passesAbsoluteGate(shortTermLufs))
        return;

    const int bin = binOf(shortTermLufs);
    if (m_counts[size_t(bin)] < INT_MAX)
        ++m_counts[size_t(bin)];
    m_energySum += double(scaledEnergy(m_centres[size_t(bin)]));
    ++m_entryCount;
    updateRange();
}

void LraCalculator::reset()
{
    TRACE_FUNCTION();
    std::fill(m_counts.begin(), m_counts.end(), 0);
    m_numeric = 0;
    m_rangeLu = 10.0f;
    m_energySum = 0.0;
    m_entryCount = 0;
}

const char* LraCalculator::getText() const
{
    static char s_text[16];
    numericToString(m_numeric, s_text, 0, TextLowTenths, TextHighTenths);
    return s_text;
}

void LraCalculator::updateRange()
{
    const float mean = float(std::trunc(m_energySum / double(m_entryCount)));
    const float gate = m_gateOffsetLu + 10.0f * std::log10((mean / 8388607.0f) / 8388607.0f);
    const int gateLimit = gateHundredths(gate);

    long long total = 0;
    int first = -1;
    int last = -1;
    for (int i = 0; i < BinCount; ++i) {
        if (m_centresHundredths[size_t(i)] < gateLimit)
            continue;
        if (first < 0)
            first = i;
        total += m_counts[size_t(i)];
        if (m_counts[size_t(i)] != 0)
            last = i;
    }

    long long low = percentileRank(total, LowPercent);
    long long high = percentileRank(total, HighPercent);
    bool lowFound = false;
    bool highFound = false;
    float lowLevel = 0.0f;
    float highLevel = 0.0f;
    for (int j = std::max(first, 0); j <= last && !(lowFound && highFound); ++j) {
        const int n = m_counts[size_t(j)];
        if (n == 0)
            continue;
        if (!lowFound) {
            low -= n;
            if (low <= 0) {
                lowLevel = m_centres[size_t(j)];
                lowFound = true;
            }
        }
        if (!highFound) {
            high -= n;
            if (high <= 0) {
                highLevel = m_centres[size_t(j)];
                highFound = true;
            }
        }
    }

    m_rangeLu = 0.0f;
    if (m_entryCount >= MinimumEntries)
        m_rangeLu = highLevel - lowLevel;
    m_numeric = int(8388607.0f * db2ratio(-m_rangeLu)) | NumericOverFlag;
}
