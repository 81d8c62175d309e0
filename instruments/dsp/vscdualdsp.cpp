/*
 * Extends the single-scope program by a second scope with its own gain and control blocks, built
 * by the base class's helpers and sent after the first scope's. Both scopes should be attached
 * before writeConfig runs, the first one first.
 */
#include "dsp/vscdualdsp.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/vectorscopeinstrument.h"

VscDualDsp::VscDualDsp(int chip, int core)
    : VscDsp("VECDUAL.PBL", chip, core)
{
    TRACE_FUNCTION();
}

VscDualDsp::~VscDualDsp()
{
    TRACE_FUNCTION();
}

void VscDualDsp::setupVsc(VectorscopeInstrument* instrument)
{
    TRACE_FUNCTION();
    // The role is chosen before the base call, which fills the place; afterwards these tests would
    // pick the wrong role. A third scope gets no role.
    if (instrument && !getFirstScope())
        instrument->setDualVectorscopeMode(DualVectorscopeModeFirst);
    else if (instrument && !getSecondScope())
        instrument->setDualVectorscopeMode(DualVectorscopeModeSecond);
    VscDsp::setupVsc(instrument);
}

int VscDualDsp::getNumChannels()
{
    AudioGroup* group = getSecondScope() ? getSecondScope()->getAudioGroup() : nullptr;
    return group ? group->getChannelCount() : 0;
}

void VscDualDsp::writeConfig()
{
    TRACE_FUNCTION();
    updateVscControl(getSecondScope(), m_control2, m_radius2);
    setupVscDownmix(getSecondScope(), m_gain2);
    VscDsp::writeConfig();
    writeData(Control2Command, m_control2, ControlWords);
    writeData(Gain2Command, m_gain2, Gain2Words);
}
