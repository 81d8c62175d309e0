/*
 * Places DSP programs on core slots and answers which instruments a group can still take. A slot
 * number is chip x 2 + core; m_cores owns the programs, and typed pointers such as m_ppmDsp only
 * refer to them. A rebuild clears everything with startConfig, then runs the setup calls of the
 * groups and instruments, which attach to programs or create them on free cores and raise the
 * counters. The possibility queries compare those counters and the free cores with the limits and
 * change nothing.
 */
#include "dsp/dspcontroller.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/blitsdsp.h"
#include "dsp/dspinputchannel.h"
#include "dsp/mcdsp.h"
#include "dsp/outputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "dsp/vscdsp.h"
#include "dsp/vscdualdsp.h"
#include "hardware/board/board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/chartinstrument.h"
#include "instrument/instrument.h"
#include "instrument/logginginstrument.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/radarinstrument.h"

#include <algorithm>
#include <cstdio>

DspController g_dspController;

namespace {

// Only the possibility queries apply these limits; the setup calls count on past them.
constexpr int MaxCharts = 2;
constexpr int MaxLoggings = 2;
constexpr int MaxRadars = 2;
constexpr int MaxVectorscopes = 2;
// Channels one vectorscope program takes for two vectorscopes together.
constexpr int MaxVectorscopeChannels = 12;

// A moving-coil meter is a programme meter too.
bool hasProgramMeter(AudioGroup* group)
{
    for (Instrument* instrument : group->getInstrumentList()) {
        if (dynamic_cast<ProgramMeterInstrument*>(instrument))
            return true;
    }
    return false;
}

bool isTimecodeLinkWithRecalculation(AudioGroup* group)
{
    // The cast gives null for a missing or different loudness type, which then counts as no link.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
    return standard && standard->getTestTimeControlStart() == TestTimeControlStartTimecodeRecalc;
}

bool hasDigitalOutputBoard()
{
    for (int i = 0; i < g_boardController.getBoardCount(); ++i) {
        Board* board = g_boardController.getBoard(i);
        if (board && board->getDigitalOutputChannelCount() > 0)
            return true;
    }
    return false;
}

} // namespace

DspController::DspController()
{
    startConfig();
}

DspController::~DspController()
{
    deletePrograms();
    deleteOutputDatas();
    deleteDspInputChannels();
}

// Empties the slots but not the typed pointers into them, such as m_splDsp. A caller that keeps
// using the controller must clear those as well, as startConfig does.
void DspController::deletePrograms()
{
    for (Dsp*& program : m_cores) {
        delete program;
        program = nullptr;
    }
}

void DspController::startConfig()
{
    TRACE_FUNCTION();
    deletePrograms();
    deleteOutputDatas();
    deleteDspInputChannels();
    m_ppmDsp = nullptr;
    m_splDsp = nullptr;
    m_mcDsp = nullptr;
    m_rtaDsp[0] = nullptr;
    m_rtaDsp[1] = nullptr;
    m_blitsDsp = nullptr;
    m_vscDsp = nullptr;
    m_vscDualDsp = nullptr;
    m_radarCount = 0;
    m_vectorscopeCount = 0;
    m_monitoringCount = 0;
    m_blitsCount = 0;
    m_loggingCount = 0;
    m_chartCount = 0;
    m_nextCore = 0;
    m_nextChip = 0;
    m_itemCount = 0;
    m_itemIndex = 0;
}

int DspController::getFreeCoresCount() const
{
    return int(std::count(std::begin(m_cores), std::end(m_cores), nullptr));
}

// The free cores may lie on different chips; isOneDspPossible is the test for a whole chip. Zero
// or a negative n is always possible.
bool DspController::isNextCoresPossible(int n) const
{
    int free = 0;
    for (Dsp* program : m_cores) {
        if (free >= n)
            return true;
        if (!program)
            ++free;
    }
    // Needed for the last slot, which is counted after the check inside the loop has run for the
    // last time.
    return free >= n;
}

// Picks the lowest free slot: slot 3 is chip 1, core 1. When all slots are taken, the previous
// chip and core stay set, so callers check for a free core first.
void DspController::nextCore()
{
    for (int slot = 0; slot < CoreSlots; ++slot) {
        if (!m_cores[slot]) {
            m_nextCore = slot % 2;
            m_nextChip = slot / 2;
            return;
        }
    }
}

// Looks for a chip with both cores free, which is what reserveNextPpmSpl needs; two free cores on
// different chips do not count.
bool DspController::isOneDspPossible() const
{
    for (int chip = 0; chip < CoreSlots / 2; ++chip) {
        if (!m_cores[chip * 2] && !m_cores[chip * 2 + 1])
            return true;
    }
    return false;
}

// A failed reservation leaves the internal channel index alone: a pair still in use
// keeps handing out its own internal channels.
bool DspController::reserveNextPpmSpl()
{
    TRACE_FUNCTION();
    for (int chip = 0; chip < CoreSlots / 2; ++chip) {
        if (m_cores[chip * 2] || m_cores[chip * 2 + 1])
            continue;
        // Both programs go on the same chip, the first on core 0 and the second on core 1. The
        // typed pointers move to the new pair, so later setup calls reach this one; an earlier
        // pair stays alive in its slots and is found by slot number only.
        m_ppmDsp = new PpmDsp(chip, 0);
        m_cores[chip * 2] = m_ppmDsp;
        m_splDsp = new SplDsp(chip, 1);
        m_cores[chip * 2 + 1] = m_splDsp;
        m_internalChannelIndex = FirstInternalChannel;
        return true;
    }
    return false;
}

// With every slot taken, creating on the "next" core would overwrite a slot and
// lose the program there.
Dsp* DspController::createOnNextFreeCore(const std::function<Dsp*(int chip, int core)>& create)
{
    TRACE_FUNCTION();
    if (getFreeCoresCount() == 0) {
        printf("----warning: DspController::createOnNextFreeCore: no free DSP core\n");
        return nullptr;
    }
    nextCore();
    // The slot is filled only after create returns, so create must not reserve a core itself: it
    // would be given the same slot. A null result leaves the slot free.
    Dsp* program = create ? create(m_nextChip, m_nextCore) : nullptr;
    if (program)
        m_cores[m_nextChip * 2 + m_nextCore] = program;
    return program;
}

Dsp* DspController::getDsp(int index) const
{
    if (index < 0 || index >= CoreSlots) {
        printf("DspController::getDsp: index out of range: %i\n", index);
        return nullptr;
    }
    // A free slot gives null without a message, so callers have to check the result.
    return m_cores[index];
}

int DspController::getData(int index, int command, int word) const
{
    // An empty slot is treated like a bad index: a message and the value 0.
    Dsp* program = index >= 0 && index < CoreSlots ? m_cores[index] : nullptr;
    if (!program) {
        printf("DspController::getData: invalid dspIndex: %i\n", index);
        return 0;
    }
    return program->getData(command, word);
}

void DspController::setItemIndex(int index)
{
    // Dsp::getData multiplies this index into its buffer position without a check, so the limit
    // here keeps reads inside the buffer. A bad index leaves the previous frame selected.
    if (index < 0 || index >= Dsp::ResultFrames) {
        printf("DspController::setItemIndex: index out of range: %i\n", index);
        return;
    }
    m_itemIndex = index;
}

// Takes ownership: the object is deleted on the next startConfig unless it is removed first. Add
// an object once only, since a duplicate entry would be deleted twice.
void DspController::addOutputData(OutputData* data)
{
    m_outputDatas.push_back(data);
}

// Takes the object off the list without deleting it; one that is not listed changes nothing.
void DspController::removeOutputData(OutputData* data)
{
    m_outputDatas.erase(std::remove(m_outputDatas.begin(), m_outputDatas.end(), data), m_outputDatas.end());
}

// The same ownership rule as for output data: a listed channel is deleted by startConfig or the
// destructor.
void DspController::addDspInputChannel(DspInputChannel* channel)
{
    m_inputChannels.push_back(channel);
}

void DspController::removeDspInputChannel(DspInputChannel* channel)
{
    m_inputChannels.erase(std::remove(m_inputChannels.begin(), m_inputChannels.end(), channel),
                          m_inputChannels.end());
}

// The list is taken first, so that the objects leaving it on destruction find it empty.
void DspController::deleteOutputDatas()
{
    std::vector<OutputData*> datas;
    datas.swap(m_outputDatas);
    for (OutputData* data : datas)
        delete data;
}

void DspController::deleteDspInputChannels()
{
    std::vector<DspInputChannel*> channels;
    channels.swap(m_inputChannels);
    for (DspInputChannel* channel : channels)
        delete channel;
}

// Rebuilds the whole program layout from the configured groups, with all counters starting again
// at 0.
void DspController::createInstrumentsForResourceTest()
{
    TRACE_FUNCTION();
    // The task lists stop before startConfig, which frees the programs together with their result
    // buffers.
    stopAllTasklist();
    dspReset();
    startConfig();
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (!group)
            continue;
        // The group comes before its instruments because calls such as setupRadar only reach a
        // program that m_splDsp already points to.
        if (group->isAudio())
            setupAudioGroup(dynamic_cast<AudioGroup*>(group));
        for (Instrument* instrument : group->getInstrumentList()) {
            if (instrument)
                instrument->setupDsp();
        }
    }
}

// Takes no core; the count alone makes isMonitoringInstrumentPossible refuse another one.
void DspController::setupMonitoring()
{
    ++m_monitoringCount;
}

void DspController::setupRadar(RadarInstrument* instrument)
{
    // Counted even without a program, so the limit covers placed instruments whether or not they
    // are served.
    ++m_radarCount;
    if (m_splDsp && instrument)
        m_splDsp->setupRadar(instrument);
}

void DspController::setupChart(ChartInstrument* instrument)
{
    ++m_chartCount;
    if (m_splDsp && instrument)
        m_splDsp->setupChart(instrument);
}

void DspController::setupLogging(LoggingInstrument* instrument)
{
    ++m_loggingCount;
    if (m_splDsp)
        m_splDsp->setupLogging(instrument);
}

// Without a free core the analyser gets no program and reads nothing.
void DspController::setupBlits(BlitsInstrument* instrument)
{
    TRACE_FUNCTION();
    // The cast is valid because the creator makes exactly this type, and null stays null.
    m_blitsDsp = static_cast<BlitsDsp*>(
        createOnNextFreeCore([](int chip, int core) -> Dsp* { return new BlitsDsp(chip, core); }));
    if (m_blitsDsp)
        m_blitsDsp->setupBlits(instrument);
    // Also counts when no core was free, so a second instrument is refused either way.
    ++m_blitsCount;
}

// Exactly two vectorscopes in the preset share the dual program. Without a free core
// the scope gets no program and draws its grid only; a null instrument only counts.
void DspController::setupVsc(VectorscopeInstrument* instrument)
{
    TRACE_FUNCTION();
    ++m_vectorscopeCount;
    if (!instrument)
        return;
    VscDsp* program = nullptr;
    if (g_configManager.isDualVectorscopeMode()) {
        // The first scope creates the program and the second finds it here, so the two take one
        // core. If the first found no free core, the second tries again.
        if (!m_vscDualDsp)
            m_vscDualDsp = static_cast<VscDualDsp*>(
                createOnNextFreeCore([](int chip, int core) -> Dsp* { return new VscDualDsp(chip, core); }));
        program = m_vscDualDsp;
    } else {
        if (!m_vscDsp)
            m_vscDsp = static_cast<VscDsp*>(
                createOnNextFreeCore([](int chip, int core) -> Dsp* { return new VscDsp(chip, core); }));
        program = m_vscDsp;
    }
    if (program)
        program->setupVsc(instrument);
}

bool DspController::isProgramMeterInstrumentPossible(AudioGroup* group)
{
    return group && !group->isTimecode() && !hasProgramMeter(group);
}

// Shares the programme meter's test, so a group takes one of the two kinds and never both through
// these queries.
bool DspController::isMovingCoilInstrumentPossible(AudioGroup* group)
{
    return isProgramMeterInstrumentPossible(group);
}

bool DspController::isMulticorrelatorInstrumentPossible(AudioGroup* group)
{
    // A stereo group passes without a free core; other groups must meet the conditions of
    // isSsaInstrumentPossible.
    return group && !group->isTimecode() && (group->isStereo() || isSsaInstrumentPossible(group));
}

bool DspController::isSsaInstrumentPossible(AudioGroup* group)
{
    if (!group || group->isTimecode())
        return false;
    // Three ways to pass: the group already has its place, the existing program has room, or a
    // free core can take a new program. The null check must come before the call on m_mcDsp.
    return group->getCurrentMcGroup() >= 0 || (m_mcDsp && m_mcDsp->isSsaMcPossible()) || isNextCoresPossible(1);
}

bool DspController::isRtaInstrumentPossible(AudioGroup* group)
{
    return group && !group->isTimecode() && isNextCoresPossible(1);
}

// Needs no core and has no count limit. Several queries below delegate here, so a condition added
// here applies to them too.
bool DspController::isLoudnessSumInstrumentPossible(AudioGroup* group)
{
    return group && !group->isTimecode();
}

bool DspController::isLoudnessNumericInstrumentPossible(AudioGroup* group)
{
    return isLoudnessSumInstrumentPossible(group);
}

bool DspController::isLraInstrumentPossible(AudioGroup* group)
{
    return isLoudnessSumInstrumentPossible(group);
}

bool DspController::isSplSumInstrumentPossible(AudioGroup* group)
{
    return isLoudnessSumInstrumentPossible(group);
}

bool DspController::isDialnormInstrumentPossible(AudioGroup* group)
{
    return isLoudnessSumInstrumentPossible(group);
}

bool DspController::isAesEbuStatusInstrumentPossible(AudioGroup* group)
{
    return isLoudnessSumInstrumentPossible(group);
}

bool DspController::isGainReductionInstrumentPossible(AudioGroup* group)
{
    return isLoudnessSumInstrumentPossible(group);
}

bool DspController::isMonitoringInstrumentPossible(AudioGroup* group)
{
    // One for the whole configuration, not one per group.
    return group && !group->isTimecode() && m_monitoringCount == 0;
}

bool DspController::isChartInstrumentPossible(AudioGroup* group)
{
    return group && !group->isTimecode() && m_chartCount < MaxCharts;
}

bool DspController::isLoggingInstrumentPossible(AudioGroup* group)
{
    return group && !group->isTimecode() && m_loggingCount < MaxLoggings;
}

bool DspController::isRadarInstrumentPossible(AudioGroup* group)
{
    // Radar and recalculation exclude each other within a group: this refuses a group that has a
    // recalculation instrument, and isRecalcInstrumentPossible refuses one that has a radar.
    return group && !group->isTimecode() && m_radarCount < MaxRadars && !group->getRecalcInstrument()
           && !isTimecodeLinkWithRecalculation(group);
}

bool DspController::isRecalcInstrumentPossible(AudioGroup* group)
{
    return group && !group->isTimecode() && !group->getRadarInstrument();
}

bool DspController::isTimecodeReaderInstrumentPossible(AudioGroup* group)
{
    // The reverse of the other group tests: only a timecode group passes, and only while it is
    // empty.
    return group && group->isTimecode() && group->getInstrumentsCount() == 0;
}

// The vectorscope program does not look at the channel mode.
bool DspController::isVectorscopeInstrumentPossible(AudioGroup* group)
{
    if (!group || m_vectorscopeCount >= MaxVectorscopes)
        return false;
    // A second scope beside an existing single program is judged by channels and needs no free
    // core: 8 + 4 = 12 passes, 8 + 5 does not.
    if (m_vectorscopeCount == 1 && m_vscDsp)
        return m_vscDsp->getNumChannels() + group->getChannelCount() <= MaxVectorscopeChannels;
    return isNextCoresPossible(1) && !m_vscDsp;
}

bool DspController::isBlitsInstrumentPossible(AudioGroup* group)
{
    // One for the whole configuration, and only where there is a digital path: a digital group, or
    // a board with digital output channels.
    return group && !group->isTimecode() && m_blitsCount == 0 && (group->isDigital() || hasDigitalOutputBoard());
}

bool DspController::isAudioGroupPossible(int channels)
{
    if (channels < 0)
        return false;
    // Either the current pair has room for the channels or a whole chip is free for a new pair.
    // Only the pair m_ppmDsp points to is asked, not earlier ones.
    return (m_ppmDsp && m_ppmDsp->isProgramMeterPossible(channels)) || isOneDspPossible();
}
