#include "dsp/dspcontroller.h"

// Placing audio groups and instruments on the DSP programs, in the order of the
// configuration pass.

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "instrument/programmeterinstrument.h"

#include <cstdio>

// A skipped group forgets its DSP links too: startConfig deleted the input channels
// and output data they named.
void DspController::setupAudioGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    if (!group)
        return;
    if (group->getInstrumentsCount() == 0 || !reservePairFor(group)) {
        group->startDspConfig();
        return;
    }
    group->startDspConfig();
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
