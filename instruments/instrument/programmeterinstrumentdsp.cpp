#include "instrument/programmeterinstrument.h"

#include "application/debug.h"

namespace {

// Room for the longest numeric text; each display operation has its own buffer.
constexpr size_t DisplayTextSize = 32;
char s_ppmBalNumText[DisplayTextSize];
char s_splNumText[DisplayTextSize];

// What a numeric readout shows when it has nothing to show.
char* blankText(char (&buffer)[DisplayTextSize])
{
    buffer[0] = ' ';
    buffer[1] = '\0';
    return buffer;
}

} // namespace

void ProgramMeterInstrument::startDspConfig()
{
    TRACE_FUNCTION();
    clearPpmBalOutputData();
    clearSplOutputData();
    m_ppmDsp = nullptr;
    m_stereoCorrelatorIndex = 0;
}

void ProgramMeterInstrument::setSumDiffInfo(int firstInternalChannel, _DspSdMixGroup* group)
{
    TRACE_FUNCTION();
    m_sumDiffIndex = firstInternalChannel;
    m_sumDiffGroup = group;
}

// The gain words come with the meter's ballistics set-up; until then the mix keeps
// the gains it has.
void ProgramMeterInstrument::updateSumDiffGroup()
{
    TRACE_FUNCTION();
}

// The readings come with the DSP set-up, which attaches the outputs and looks up the
// PPM scale; before it there is no level to show.
char* ProgramMeterInstrument::getPpmBalNumDisplayValue(int i)
{
    TRACE_FUNCTION();
    Q_UNUSED(i);
    return blankText(s_ppmBalNumText);
}

char* ProgramMeterInstrument::getSplNumDisplayValue(int i)
{
    TRACE_FUNCTION();
    Q_UNUSED(i);
    return blankText(s_splNumText);
}
