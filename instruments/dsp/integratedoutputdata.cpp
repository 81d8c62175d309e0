/*
 * Connects a group's momentary loudness to the gated histogram. While the measurement runs, update
 * offers the calculator the newest level word and keeps the resulting bin until getHistoIndex
 * collects it; addHisto and removeFromHisto change the histogram by bin index. Summing is separate
 * from counting: updateAsync advances it by one step, updateSum completes it at once.
 */
#include "dsp/integratedoutputdata.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/ebuloudnesscalculator.h"
#include "dsp/sploutputdata.h"
#include "dsp/spldsp.h"

namespace {

// The values are copied once, at construction, so later changes to the standard do not reach the
// calculator. Without a standard the defaults hold, with gates at -70 dB and -10 LU.
EbuLoudnessCalculatorParameters gatesOf(LoudnessLoudnessType* type)
{
    EbuLoudnessCalculatorParameters parameters;
    if (!type)
        return parameters;
    parameters.useSilenceGate = type->isIntegratedUseSilenceGate();
    parameters.silenceGateDb = type->getSilenceGate();
    parameters.useRelativeGate = type->isIntegratedUseRelativeGate();
    parameters.relativeGateLu = type->getRelativeGate();
    parameters.absoluteOffsetDb = type->getAbsoluteOffset();
    parameters.overlap = type->getIntegratedOverlap();
    return parameters;
}

} // namespace

IntegratedOutputData::IntegratedOutputData(SplOutputData* momentary, Scale* scale, LoudnessLoudnessType* type,
                                           MicrosecondClock clock)
    : m_momentary(momentary)
    , m_scale(scale)
    , m_loudnessType(type)
    , m_calculator(new EbuLoudnessCalculator(scale, gatesOf(type), clock))
{
    TRACE_FUNCTION();
}

// Defined here because unique_ptr needs the complete EbuLoudnessCalculator to delete it.
IntegratedOutputData::~IntegratedOutputData() = default;

int IntegratedOutputData::getData()
{
    return m_momentary ? m_calculator->getIntegratedScale() : 0;
}

int IntegratedOutputData::getDataNum()
{
    return m_momentary ? m_calculator->getIntegratedNum() : 0;
}

void IntegratedOutputData::update()
{
    if (!m_running || !m_momentary || !m_loudnessType || !m_loudnessType->getAudioGroup())
        return;
    SplDsp* program = m_loudnessType->getAudioGroup()->getSplDsp();
    if (!program)
        return;
    // BinFull is kept like a bin and replaces a pending one; being negative, it is ignored by
    // addHisto and removeFromHisto.
    const int bin = m_calculator->update(program->getData(SplRxItuSplBinRadar, m_momentary->getDspDataIndex()));
    // A pending bin survives frames without a new block; the next block replaces it.
    if (bin != EbuLoudnessCalculator::NotDue)
        m_histoIndex = bin;
}

void IntegratedOutputData::updateAsync()
{
    if (m_momentary)
        m_calculator->updateSum();
}

float IntegratedOutputData::getIntegrated()
{
    return m_momentary ? m_calculator->getIntegrated() : 0.0f;
}

float IntegratedOutputData::getGateRelative()
{
    return m_calculator->getRelativeGate();
}

void IntegratedOutputData::start()
{
    m_running = true;
}

void IntegratedOutputData::stop()
{
    m_running = false;
}

void IntegratedOutputData::reset()
{
    if (!m_momentary)
        return;
    m_calculator->reset();
    // The pending bin belongs to the emptied histogram and must not be handed out afterwards.
    m_histoIndex = -1;
}

bool IntegratedOutputData::isRunning()
{
    return m_running;
}

void IntegratedOutputData::startRecalc()
{
    // The histogram keeps its counts; only the block timer and the pending bin start afresh.
    m_calculator->resetTimer();
    m_histoIndex = -1;
}

int IntegratedOutputData::getHistoIndex()
{
    // Reading and clearing are one atomic step: a separate store could wipe out a bin that update
    // sets in between.
    return m_histoIndex.exchange(-1);
}

void IntegratedOutputData::removeFromHisto(int bin)
{
    if (bin >= 0)
        m_calculator->remove(bin);
}

void IntegratedOutputData::printHistogram()
{
    m_calculator->printHisto();
}

void IntegratedOutputData::addHisto(int bin)
{
    if (bin >= 0)
        m_calculator->add(bin);
}

void IntegratedOutputData::updateSum()
{
    m_calculator->updateSumFull();
}
