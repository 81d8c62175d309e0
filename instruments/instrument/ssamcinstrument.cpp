/*
 * Links an instrument to the DSP programs that compute its results and reads single result words
 * back through those links. startDspConfig cuts the links, the setters then attach programs
 * together with a group number, first channel or word index, and the getters work out block and
 * word from these. Results are read from the program at the moment of the call, with no copy kept.
 */
#include "instrument/ssamcinstrument.h"

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/mcdsp.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"

namespace {

// Block n of correlator group g sits at position g x BlocksPerCorrelatorGroup + n.
const int BlocksPerCorrelatorGroup = 4;

} // namespace

SsaMcInstrument::SsaMcInstrument(AudioGroup* group)
    : BarInstrument(group)
{
    TRACE_FUNCTION();
    m_detector.init(this, QStringLiteral("Detector"), QT_TRANSLATE_NOOP("Settings", "Detector"),
                    g_momentaryIntegrationTimes, MomentaryIntegrationTime250);
}

SsaMcInstrument::~SsaMcInstrument()
{
    TRACE_FUNCTION();
}

void SsaMcInstrument::startDspConfig()
{
    TRACE_FUNCTION();
    // The readers test the pointers for null and nothing else, so one left over from an earlier
    // set-up would still be read. This reset therefore has to come before the setters.
    m_mcGroup = 0;
    m_mcDsp = nullptr;
    m_splChannelOffset = 0;
    m_splDsp = nullptr;
    m_ppmDsp = nullptr;
    m_stereoCorrelatorIndex = 0;
}

void SsaMcInstrument::setMcInfo(McDsp* dsp, int group)
{
    m_mcDsp = dsp;
    m_mcGroup = group;
}

void SsaMcInstrument::setSplInfo(SplDsp* dsp, int channel)
{
    m_splDsp = dsp;
    m_splChannelOffset = channel;
}

void SsaMcInstrument::setPpmDsp(PpmDsp* dsp)
{
    m_ppmDsp = dsp;
}

void SsaMcInstrument::setStereoCorrelatorIndex(int index)
{
    m_stereoCorrelatorIndex = index;
}

int SsaMcInstrument::getMcData(int n, int index)
{
    // For group 2 and McPositionBlock (3) the block read is 2 x 4 + 3 = 11.
    return m_mcDsp ? m_mcDsp->getData(m_mcGroup * BlocksPerCorrelatorGroup + n, index) : 0;
}

int SsaMcInstrument::getSplData(int position, int index)
{
    return m_splDsp ? m_splDsp->getData(position, m_splChannelOffset + index) : 0;
}

int SsaMcInstrument::getPpmData(int position, int index)
{
    return m_ppmDsp ? m_ppmDsp->getData(position, index) : 0;
}

int SsaMcInstrument::getSsaCorrDat(int index)
{
    AudioGroup* group = getAudioGroup();
    // Without a group the correlator program is read, as for a group that is not stereo.
    if (group && group->isStereo())
        return getPpmData(PpmRxPpmCorr, m_stereoCorrelatorIndex);
    return getMcData(McCorrelationBlock, index);
}

int SsaMcInstrument::getSsaPositionDat(int index)
{
    return getMcData(McPositionBlock, index);
}

int SsaMcInstrument::getSplNum(int index)
{
    return getSplData(SplRxSplNum, index);
}

int SsaMcInstrument::getSsaNum(int index)
{
    return getSplData(SplRxSsaNum, index);
}

int SsaMcInstrument::getSsaLinBin(int index)
{
    return getSplData(SplRxSsaLinBin, index);
}

int SsaMcInstrument::getPpmBal(int index)
{
    return getPpmData(PpmRxBal, index);
}

int SsaMcInstrument::getPpmBalNum(int index)
{
    return getPpmData(PpmRxBalNum, index);
}
