/*
 * Keeps the loudest level word under a mutex, so that a restore from another thread cannot fall
 * between the comparison and the store in hold.
 */
#include "dsp/maxoutputdata.h"

#include "utility/fastlog.h"

MaxOutputData::MaxOutputData()
{
    MaxOutputData::reset();
}

int MaxOutputData::getDataNum()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_held;
}

void MaxOutputData::start()
{
    m_running = true;
}

void MaxOutputData::stop()
{
    m_running = false;
}

void MaxOutputData::reset()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_held = 0;
}

bool MaxOutputData::isRunning()
{
    return m_running;
}

void MaxOutputData::resetWithValue(float db)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_held = dbToNumeric(db);
}

int MaxOutputData::louder(int a, int b)
{
    // Words are compared through dspComplement, not as raw integers. Equal ones give a, so hold
    // keeps what it has.
    return dspComplement(a) < dspComplement(b) ? b : a;
}

void MaxOutputData::hold(int word)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_held = louder(m_held, word);
}
