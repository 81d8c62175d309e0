/*
 * Connects one audio source with one program input in the FPGA routing. Construction and
 * destruction keep the controller's channel list up to date, and the controller calls route on the
 * listed channels at boot.
 */
#include "dsp/dspinputchannel.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaresimulated.h"

namespace {

// Test sources of the SDI variant: 192 to 199 in demo mode, 192 and 193 in the
// audio loopback test.
constexpr int TestSourceBase = 192;

} // namespace

DspInputChannel::DspInputChannel(Dsp* program, int inputSource, int dspChannelIndex, int channelIndex)
    : m_program(program)
    , m_inputSource(inputSource)
    , m_dspChannelIndex(dspChannelIndex)
    , m_channelIndex(channelIndex)
{
    g_dspController.addDspInputChannel(this);
}

DspInputChannel::~DspInputChannel()
{
    // Changes the controller's list, so a loop that deletes channels must not rely on that list
    // staying the same.
    g_dspController.removeDspInputChannel(this);
}

void DspInputChannel::route()
{
    TRACE_FUNCTION();
    if (!m_program || !g_cyclone)
        return;
    // On other boards the program channel is itself the routing target, and the test modes have no
    // effect.
    if (!isOv5Sdi() && !isOv68()) {
        g_cyclone->routeOutput(m_dspChannelIndex, m_inputSource);
        return;
    }
    const int target = Dsp::getDspRoutingRamOffset(m_program->getDspNumber(), m_program->getCoreNumber(),
                                                   m_dspChannelIndex)
                       + RoutingTargetBase;
    int source = m_inputSource;
    const bool demo = g_globalConfig && g_globalConfig->isDemo();
    const bool loopback = g_globalConfig && g_globalConfig->isAudioLoopbackTest();
    // Demo mode wins when both are set. Channel 10 gets 192 + 2 = 194 in demo mode and 192 + 0 =
    // 192 in loopback.
    if (demo)
        source = TestSourceBase + (m_channelIndex & 7);
    else if (loopback)
        source = TestSourceBase + (m_channelIndex & 1);
    g_cyclone->routeOutput(target, source);
}
