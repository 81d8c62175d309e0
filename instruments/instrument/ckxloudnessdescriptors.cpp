/*
 * Gives the radar a moving test pattern out of one table that is computed once. Each
 * getRadarBuffer() call moves two shared counters and hands out a pointer into the table; no other
 * method writes to its argument or keeps what it is given. The step wraps at 256 and the position
 * at 360, so the pair repeats after 11520 calls.
 */
#include "instrument/ckxloudnessdescriptors.h"

#include <array>
#include <cmath>

namespace {

// Steps of the pattern before it repeats.
constexpr int PatternSteps = 256;

// -20 sin²(68.28 + i / 256) for every step and a whole turn after it.
const float* patternTable()
{
    static const auto table = [] {
        // A start of up to 255 plus 360 entries stays inside the 616 values, so no wrap is needed
        // while reading.
        std::array<float, PatternSteps + CKXLoudnessDescriptors::HistoryLength> values{};
        for (size_t i = 0; i < values.size(); ++i) {
            const double sine = std::sin(68.28 + double(i) / PatternSteps);
            values[i] = float(-20.0 * sine * sine);
        }
        return values;
    }();
    return table.data();
}

// Shared by every engine; GUI thread only.
int g_patternStep = 0;
int g_patternPosition = 0;

} // namespace

CKXLoudnessDescriptors::CKXLoudnessDescriptors() = default;

CKXLoudnessDescriptors::~CKXLoudnessDescriptors() = default;

int CKXLoudnessDescriptors::init(LoudnessStandard_enum, float)
{
    return 0;
}

int CKXLoudnessDescriptors::getParameters(Parameters&) const
{
    return 0;
}

int CKXLoudnessDescriptors::setParameters(const Parameters&)
{
    return 0;
}

int CKXLoudnessDescriptors::process(const float*, const float*, int)
{
    return 0;
}

int CKXLoudnessDescriptors::updatePeakValue(float)
{
    return 0;
}

int CKXLoudnessDescriptors::getDescriptors(Descriptors&) const
{
    return 0;
}

int CKXLoudnessDescriptors::resetMeasurement()
{
    return 0;
}

int CKXLoudnessDescriptors::setPauseState(bool)
{
    return 0;
}

// setPauseState() stores nothing, so the caller's flag keeps its value.
int CKXLoudnessDescriptors::getPauseState(bool&) const
{
    return 0;
}

float CKXLoudnessDescriptors::getVersion() const
{
    return 1.0f;
}

int CKXLoudnessDescriptors::getRadarBuffer(RadarSpeed_enum, RadarBufferDesc& buffer)
{
    // Counted up before use: the first answer starts at step 1, degree 1.
    g_patternStep = (g_patternStep + 1) % PatternSteps;
    g_patternPosition = (g_patternPosition + 1) % HistoryLength;
    buffer.values = patternTable() + g_patternStep;
    buffer.position = g_patternPosition;
    return 0;
}
