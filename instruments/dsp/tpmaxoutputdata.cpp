/*
 * Holds a group's loudest true-peak word and derives the shown word from it. The offset between
 * them is worked out once, at construction. update reads the frame's words before it takes the
 * lock, which then keeps held and shown words in step against resets and getDataNum.
 */
#include "dsp/tpmaxoutputdata.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/ppmdsp.h"
#include "utility/fastlog.h"

#include <cmath>

namespace {

constexpr float AnalogTruePeakOffsetDb = 6.0f;

} // namespace

TpMaxOutputData::TpMaxOutputData(LoudnessLoudnessType* type)
    : m_loudnessType(type)
    , m_offset(truePeakOffset(type ? type->getAudioGroup() : nullptr, type))
{
    TRACE_FUNCTION();
}

int TpMaxOutputData::getDataNum()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_shown;
}

void TpMaxOutputData::update()
{
    int word = 0;
    if (!isRunning() || !m_loudnessType || !readFrameTruePeak(m_loudnessType->getAudioGroup(), word))
        return;
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_held = louder(m_held, word);
    // The offset goes into the shown word only; added to m_held it would pile up with every
    // update.
    m_shown = dbToNumeric(numericToDbExt(m_held) + m_offset);
}

void TpMaxOutputData::reset()
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_held = 0;
    m_shown = 0;
}

void TpMaxOutputData::resetWithValue(float db)
{
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_shown = dbToNumeric(db);
    // With an offset of 6 dB, a value of -3 dB is shown as -3 and held as -9, so the next update
    // arrives at -3 again unless a louder word comes in.
    m_held = dbToNumeric(db - m_offset);
}

float TpMaxOutputData::truePeakOffset(AudioGroup* group, LoudnessType* type)
{
    if (group && !group->isDigital())
        return AnalogTruePeakOffsetDb;
    const float factor = type ? type->getAnalogCorrectionFactor() : 1.0f;
    // A factor of 1 gives about 6.02 dB, a factor of 0.5 gives 0 dB.
    return 20.0f * log10f(2.0f * factor);
}

bool TpMaxOutputData::readFrameTruePeak(AudioGroup* group, int& word)
{
    PpmDsp* program = group ? group->getPpmDsp() : nullptr;
    if (!program)
        return false;
    const int first = group->getLastPpmStartOffset();
    // A group without channels yields word 0 and still returns true.
    word = 0;
    for (int i = 0; i < group->getChannelCount(); ++i)
        word = louder(word, program->getData(PpmRxTruePeakNum, first + i));
    return true;
}
