/*
 * Connects one DSP core to a line-up instrument: it sends the analysis settings, registers the
 * read tasks, creates the inputs and steers the generator outputs. setupBlits() has to come first,
 * since without it there is neither an instrument nor a generator to serve. A rate change runs
 * through writeConfig() to onDataRecalculated(), which informs instrument, program and generator
 * in that order. Both route functions share routeGeneratorOutputs() and differ only in the source
 * they supply; the generator calls them to switch between intro and tones.
 */
#include "dsp/blitsdsp.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/blitsgen.h"
#include "dsp/dspinputchannel.h"
#include "dsp/fpgasamplerate.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/cyclone.h"
#include "hardware/domain/domain.h"
#include "instrument/blitsinstrument.h"
#include "utility/saturatedint.h"

#include <cmath>
#include <cstdio>
#include <iterator>

// The order must match BlitsCommand, whose values index the reads. The last numbers add up to the
// frame length: 4 + 6 + 70 + 1 + 1 + 1 = 83.
DspCommand g_blitsCommands[BLITS_COMMAND_LIST_SIZE + 1] = {
    {0, "BlitsKeepalive", 0, 4},
    {0, "BlitsProfileDsp", 1, 6},
    {0, "BlitsRxData", 2, 70},
    {0, "BlitsGeneratorStatusSurround", 3, 1},
    {0, "BlitsGeneratorStatusStereo", 4, 1},
    {0, "BlitsTestData", 5, 1},
    {0, "BLITS_COMMAND_LIST_SIZE", 0, 0},
};

namespace {

// Analysis frequencies in configuration order, Hz.
const double BlitsFrequencies[] = {82.5, 660.0, 880.0, 1320.0, 1000.0, 2000.0};
const float BlitsCoefficientScale = 4194303.0f;
constexpr int BlitsFixedWord = 65536;
constexpr int BlitsBlockMs = 50;
constexpr int BlitsSecondMs = 1000;
constexpr unsigned BlitsSelectionMask = 15;
const char* const BlitsGeneratorDomain = "generator";

// 4194303 x 2 cos(2 pi f / fs) as the program expects it: the rate in single precision,
// the doubled cosine rounded to single precision before the scaling. A rate without a
// finite coefficient gives 0.
int goertzelCoefficient(double frequency, int samplerate)
{
    const float rate = float(samplerate);
    // For 1000 Hz at 48000 the angle is 7.5 degrees and the doubled cosine about 1.98289, which
    // scales to about 8316840.
    const float doubledCosine = float(2.0 * std::cos(2.0 * M_PI * frequency / double(rate)));
    return finiteTruncation(double(BlitsCoefficientScale * doubledCosine));
}

int samplesIn(int samplerate, int ms)
{
    // Multiplies in 64 bits so that a high rate cannot overflow before the division; 48000 and 50
    // ms give 2400.
    return saturatedToInt(static_cast<long long>(samplerate) * ms / 1000);
}

bool isSurroundChannel(int index, bool surround)
{
    return surround ? index <= BlitsDsp::LastSurroundGeneratorChannel
                    : index > BlitsDsp::LastSurroundGeneratorChannel;
}

} // namespace

BlitsDsp::BlitsDsp(int chip, int core)
    : Dsp("BLITS.pbl", chip, core, g_blitsCommands, BLITS_COMMAND_LIST_SIZE)
{
    TRACE_FUNCTION();
}

BlitsDsp::~BlitsDsp()
{
    TRACE_FUNCTION();
    delete m_generator;
}

void BlitsDsp::setupBlits(BlitsInstrument* instrument)
{
    TRACE_FUNCTION();
    m_instrument = instrument;
    if (!instrument)
        return;
    instrument->setBlitsDsp(this);
    if (instrument->getBlitsGeneratorModeAttribute()->getValue() != Off
        || instrument->getStereoGeneratorModeAttribute()->getValue() != Off) {
        delete m_generator;
        // The instrument must be attached by now: the generator's constructor already configures
        // it and asks this object for the instrument's modes.
        m_generator = new BlitsGen(this);
    }
    AudioGroup* group = instrument->getAudioGroup();
    if (!group)
        return;
    for (int i = 0; i < group->getChannelCount(); ++i) {
        new DspInputChannel(this, group->calculateAudioInputRouting(i), getChannelsInUse(), i);
        // Raised after the input is created, so that successive inputs receive successive numbers.
        setChannelsInUse(getChannelsInUse() + 1);
    }
}

// The caller provides room for ConfigWords values. Words 0 to 5 are the coefficients, 6 is a
// constant, and 7 and 8 are the sample counts of 50 ms and one second.
void BlitsDsp::configurationWords(int samplerate, int* words)
{
    for (int i = 0; i < int(std::size(BlitsFrequencies)); ++i)
        words[i] = goertzelCoefficient(BlitsFrequencies[i], samplerate);
    words[6] = BlitsFixedWord;
    words[7] = samplesIn(samplerate, BlitsBlockMs);
    words[8] = samplesIn(samplerate, BlitsSecondMs);
}

void BlitsDsp::onDataRecalculated(int samplerate)
{
    TRACE_FUNCTION();
    if (m_instrument)
        m_instrument->setSamplerate(samplerate);
    int words[ConfigWords] = {};
    configurationWords(samplerate, words);
    writeData(ConfigCommand, words, ConfigWords);
    // The generator fetches the rate from fpgaSamplerate() itself and does not see the one passed
    // here.
    if (m_generator)
        m_generator->configure();
}

void BlitsDsp::writeConfig()
{
    onDataRecalculated(fpgaSamplerate());
}

void BlitsDsp::onSamplerateChange()
{
    writeConfig();
}

void BlitsDsp::initTasklist()
{
    TRACE_FUNCTION();
    beginTaskList();
    for (int command = BlitsKeepalive; command < BLITS_COMMAND_LIST_SIZE; ++command)
        addTask(command, false);
    endTaskList();
}

void BlitsDsp::update()
{
    if (m_generator)
        m_generator->update();
}

void BlitsDsp::setupRouting()
{
    TRACE_FUNCTION();
    if (!g_cyclone || (g_globalConfig && g_globalConfig->isDemo()))
        return;
    routeDspOut(true);
    routeDspOut(false);
    // Each core has eight bits, of which the upper four are cleared: core 0 uses bits 4 to 7, core
    // 1 bits 12 to 15.
    const unsigned mask = BlitsSelectionMask << (getCoreNumber() * 8 + 4);
    const unsigned selection = g_cyclone->getDspOutputSelection(getDspNumber());
    g_cyclone->setDspOutputSelection(getDspNumber(), selection & ~mask);
}

void BlitsDsp::routeDspOut(bool surround)
{
    TRACE_FUNCTION();
    printf("Routing DSP -> Output (%d)\n", surround ? 1 : 0);
    routeGeneratorOutputs(surround, [this](int index) {
        // Generator channel 2, for example, is program channel 10.
        return getDspRoutingRamOffset(getDspNumber(), getCoreNumber(), index + GeneratorChannelBase)
               + GeneratorSourceOffset;
    });
}

void BlitsDsp::routeSamOut(bool surround)
{
    TRACE_FUNCTION();
    printf("Routing SAM -> Output\n");
    const int source = surround ? SurroundIntroSource : StereoIntroSource;
    // Every channel of the half gets the same source number, unlike the per-channel sources of
    // routeDspOut().
    routeGeneratorOutputs(surround, [source](int) { return source; });
}

// A generator channel without an index of its own is not routed.
template <typename SourceOf>
void BlitsDsp::routeGeneratorOutputs(bool surround, SourceOf sourceOf)
{
    if (!g_cyclone)
        return;
    for (Domain* domain : g_boardController.getDomains()) {
        for (int j = 0; j < domain->getOutputChannelCount(); ++j) {
            const Domain* feeder = domain->getInputDomain(j);
            if (!feeder || feeder->getObjectName() != QLatin1String(BlitsGeneratorDomain))
                continue;
            const int index = domain->getInputDomainIndex(j);
            // The half not asked for keeps its present routes, so surround and stereo can switch
            // independently.
            if (index < 0 || !isSurroundChannel(index, surround))
                continue;
            const int destination = domain->calculateAudioOutputRouting(j);
            const int source = sourceOf(index);
            printf("routing %d to %d\n", source, destination);
            g_cyclone->routeOutput(destination, source);
        }
    }
    // Written once after all routes are set, and also when no output matched.
    g_cyclone->writeRoutingTable();
}
