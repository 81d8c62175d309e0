/*
 * Distributes audio groups and instruments over the level, loudness, correlator and analyser
 * programs. setupAudioGroup makes sure that a level and loudness pair is current, and the
 * instrument set-ups then go to that pair. Placing a later group can replace the current pair, so
 * a group's instruments must be set up before the next group is placed. Correlator programs are
 * looked up by group instead and created when the current one is missing or full.
 */
#include "dsp/dspcontroller.h"

// Placing audio groups and instruments on the DSP programs, in the order of the
// configuration pass.

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/mcdsp.h"
#include "dsp/ppmdsp.h"
#include "dsp/rtadsp.h"
#include "dsp/spldsp.h"
#include "instrument/imulticorrelatorinstrument.h"
#include "instrument/issainstrument.h"
#include "instrument/issamcinstrument.h"
#include "instrument/programmeterinstrument.h"

#include <cstdio>
#include <iterator>

// A skipped group forgets its DSP links too: startConfig deleted the input channels
// and output data they named.
void DspController::setupAudioGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    if (!group)
        return;
    // The instrument count is tested first, so a group without instruments does not take up two
    // cores.
    if (group->getInstrumentsCount() == 0 || !reservePairFor(group)) {
        group->startDspConfig();
        return;
    }
    group->startDspConfig();
    // The fit test in reservePairFor looks at the level program alone, so both pointers are
    // checked before use.
    if (!m_ppmDsp || !m_splDsp) {
        printf("warning: no free DSP for PPM and SPL program\n");
        return;
    }
    m_ppmDsp->setupAudioGroup(group);
    m_splDsp->setupAudioGroup(group);
}

// A group that no pair can take is skipped with a warning, so that a missing meter
// can be traced to the DSP resources.
bool DspController::reservePairFor(AudioGroup* group)
{
    // A new pair is reserved only when there is no level program or it refuses the group's channel
    // count.
    const bool fits = m_ppmDsp && m_ppmDsp->isProgramMeterPossible(group->getChannelCount());
    if (fits || reserveNextPpmSpl())
        return true;
    printf("----warning: DspController::setupAudioGroup: no DSP program pair for group %s\n",
           qPrintable(group->getObjectName()));
    return false;
}

void DspController::setupTimecodeReader()
{
    TRACE_FUNCTION();
    if (!m_ppmDsp)
        reserveNextPpmSpl();
}

void DspController::setupProgramMeter(ProgramMeterInstrument* meter)
{
    TRACE_FUNCTION();
    if (!m_ppmDsp || !m_splDsp) {
        printf("----warning: setupProgramMeter: no ppmdsp or spldsp");
        return;
    }
    m_ppmDsp->setupProgramMeter(meter);
    m_splDsp->setupProgramMeter(meter);
}

void DspController::setupMovingCoil(Instrument* movingCoil)
{
    if (m_splDsp)
        m_splDsp->setupMovingCoil(movingCoil);
}

void DspController::setupLoudnessSum(Instrument* loudnessSum)
{
    if (m_splDsp)
        m_splDsp->setupLoudnessSum(loudnessSum);
}

void DspController::setupLoudnessNumeric(Instrument* loudnessNumeric)
{
    if (m_splDsp)
        m_splDsp->setupLoudnessNumeric(loudnessNumeric);
}

void DspController::setupLra(Instrument* lra)
{
    if (m_splDsp)
        m_splDsp->setupLra(lra);
}

void DspController::setupSplSum(ISplSumInstrument* instrument)
{
    if (m_splDsp)
        m_splDsp->setupSplSum(instrument);
}

void DspController::setupDialnorm(IDialnormInstrument* instrument)
{
    if (m_splDsp)
        m_splDsp->setupDialnorm(instrument);
}

void DspController::setupAesEbuStatus(IAesEbuStatusInstrument* instrument)
{
    if (m_ppmDsp)
        m_ppmDsp->setupAesEbuStatus(instrument);
}

void DspController::setupMulticorrelator(IMulticorrelatorInstrument* instrument)
{
    TRACE_FUNCTION();
    // The interface is cast across to Instrument to reach the audio group. A null pointer or an
    // object that is no Instrument ends up as a null group and is ignored.
    auto* asInstrument = dynamic_cast<Instrument*>(instrument);
    AudioGroup* group = asInstrument ? asInstrument->getAudioGroup() : nullptr;
    if (!group)
        return;
    // A stereo group returns here even without a level program, so it does not use up a core for a
    // correlator program.
    if (group->isStereo()) {
        if (m_ppmDsp)
            m_ppmDsp->setupStereoCorrelator(instrument);
        return;
    }
    // An index of 0 or more means the group already has its correlator group, so no room for
    // another is reserved.
    if (group->getCurrentMcGroup() < 0)
        reserveCorrelatorProgram();
    if (McDsp* program = correlatorProgramOf(group))
        program->setupSsaMc(instrument);
}

McDsp* DspController::correlatorProgramOf(const AudioGroup* group) const
{
    // The whole core table is searched because m_mcDsp moves on to a newer program when the old
    // one is full, while earlier groups stay where they are. Empty slots cast to null and are
    // passed over. The fallback can be null too, so callers test the result.
    for (Dsp* program : m_cores) {
        auto* correlator = dynamic_cast<McDsp*>(program);
        if (correlator && correlator->servesGroup(group))
            return correlator;
    }
    return m_mcDsp;
}

void DspController::setupSsa(ISsaInstrument* instrument)
{
    TRACE_FUNCTION();
    auto* asInstrument = dynamic_cast<Instrument*>(instrument);
    AudioGroup* group = asInstrument ? asInstrument->getAudioGroup() : nullptr;
    if (!group)
        return;
    // There is no stereo branch as in setupMulticorrelator: a stereo group's analyser uses a
    // correlator program as well.
    if (group->getCurrentMcGroup() < 0)
        reserveCorrelatorProgram();
    if (m_splDsp) {
        if (auto* averaging = dynamic_cast<ISsaMcInstrument*>(instrument))
            m_splDsp->setupSsaMc(averaging);
        m_splDsp->setupSsa(instrument);
    }
    auto* correlator = dynamic_cast<IMulticorrelatorInstrument*>(instrument);
    // An instrument without the correlator interface keeps its loudness set-up and needs nothing
    // more.
    if (!correlator)
        return;
    if (McDsp* program = correlatorProgramOf(group))
        program->setupSsaMc(correlator);
    // Handed over even when no correlator program was found; the pointer may be null.
    correlator->setPpmDsp(m_ppmDsp);
}

// Without a free core the warning is printed once and the remaining programs are not
// made; the instrument then skips their empty slots.
void DspController::setupRta(RtaInstrument* instrument, int count)
{
    TRACE_FUNCTION();
    // The array size limits the count: asking for 3 programs makes programs 0 and 1.
    for (int i = 0; i < count && i < int(std::size(m_rtaDsp)); ++i) {
        Dsp* program = createOnNextFreeCore([i](int chip, int core) { return new RtaDsp(chip, core, i); });
        if (!program)
            return;
        // The cast holds because the function passed above creates nothing but an RtaDsp.
        m_rtaDsp[i] = static_cast<RtaDsp*>(program);
        m_rtaDsp[i]->setupRta(instrument);
    }
}

void DspController::reserveCorrelatorProgram()
{
    if (!m_mcDsp)
        createCorrelatorProgram();
    // When the first creation found no free core, m_mcDsp is still null and this test does not try
    // again, so the warning appears once.
    if (m_mcDsp && !m_mcDsp->isSsaMcPossible())
        createCorrelatorProgram();
}

// With every core taken the warning is printed and the current program stays.
void DspController::createCorrelatorProgram()
{
    Dsp* program = createOnNextFreeCore([](int chip, int core) { return new McDsp(chip, core); });
    // A replaced program stays in the core table, where correlatorProgramOf still finds it for its
    // groups.
    if (program)
        m_mcDsp = static_cast<McDsp*>(program);
}
