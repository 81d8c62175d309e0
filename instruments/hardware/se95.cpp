/*
 * Smooths a temperature by passing readings to a low-pass filter only after they have settled.
 * updateSensor() has to be called repeatedly, since each call takes at most one reading, and
 * getTemperature() returns the filter's value.
 */
#include "se95.h"

#include "application/debug.h"
#include "hardware/hardwaresimulated.h"
#include "utility/lowpassfilter.h"

#include <cmath>

SE95* g_mainboardSe95 = nullptr;

namespace {

constexpr float FilterCoefficient = 0.01f;
constexpr float StableDeltaDegrees = 0.5f;
constexpr float JumpDegrees = 3.0f;
constexpr int CountLimit = 10;

} // namespace

SE95::SE95(SensorPosition position)
    : m_position(position)
    , m_filter(new LowpassFilter(FilterCoefficient))
{
}

SE95::~SE95()
{
    delete m_filter;
}

// After ten zero readings in a row the main-board sensor counts as absent and is
// no longer read.
void SE95::updateSensor()
{
    TRACE_FUNCTION();
    float reading = 0.0f;
    // At the limit the reading stays zero and nothing resets the count, so the stop is final for
    // this object.
    if (m_zeroCount < CountLimit && m_position == SensorPositionMainboard)
        reading = se95_getMainboardTemperature();

    if (reading == 0.0f) {
        if (m_zeroCount < CountLimit)
            ++m_zeroCount;
    } else {
        m_zeroCount = 0;
    }

    // Each reading is compared with the previous one. After a start at 40 degrees the first call
    // resets the count, and the eleventh steady reading is the first to reach the filter.
    if (std::fabs(m_lastReading - reading) < StableDeltaDegrees) {
        if (m_stableCount < CountLimit)
            ++m_stableCount;
    } else {
        m_stableCount = 0;
    }
    m_lastReading = reading;

    if (m_stableCount != CountLimit)
        return;
    // With 40 degrees filtered, a stable 44 replaces the value at once, while 42 is blended in.
    if (std::fabs(reading - m_filter->getFiltered()) > JumpDegrees)
        m_filter->set(reading);
    else
        m_filter->update(reading);
}

float SE95::getTemperature() const
{
    return m_filter->getFiltered();
}
