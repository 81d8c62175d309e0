/*
 * Drives the surround and the stereo tone generator of the DSP program through one shared state
 * machine; Traits holds what differs between them. configure() stops both, loads silent tables,
 * then converts an ident file for each enabled generator, writes its tables and starts it. After
 * that, update() has to be called repeatedly: it leads a generator from IntroPlaying through
 * IntroOver to Running and restarts a repeating one when its sequence ends. Starting and stopping
 * depend on the recorded state, so a state change and its control word belong together.
 */
#include "dsp/blitsgen.h"

#include "application/audiotransferthread.h"
#include "application/debug.h"
#include "config/introfolder.h"
#include "dsp/blitsdsp.h"
#include "dsp/blitsgenstep.h"
#include "dsp/fpgasamplerate.h"
#include "dsp/identconversion.h"
#include "instrument/blitsinstrument.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

namespace {

// What differs between the two generators.
struct GeneratorTraits
{
    // The table of channel n goes to this command plus n.
    int firstTableCommand;
    int controlCommand;
    // Read command of the status word.
    int statusCommand;
    int channelCount;
    // One row of BlitsGenMaxSteps steps per channel; counts holds the number of steps used in each
    // row.
    BlitsGenStep (*steps)[BlitsGenMaxSteps];
    int* counts;
    // The surround or the stereo generator outputs.
    bool surround;
    // A missing intro file empties the feeder's path, instead of being handed to it.
    bool missingIntroIsEmpty;
    // Member pointers let the same code reach the settings and feeder calls of either generator.
    EnumAttribute<BlitsMode>* (BlitsInstrument::*mode)();
    BoolAttribute* (BlitsInstrument::*introEnabled)();
    StringAttribute* (BlitsInstrument::*introName)();
    NumericAttribute<int>* (BlitsInstrument::*levelOffset)();
    void (AudioTransferThread::*playIntro)();
    void (AudioTransferThread::*stopIntro)();
    bool (AudioTransferThread::*isIntroStarted)() const;
    bool (AudioTransferThread::*isIntroFinished)() const;
    QString (AudioTransferThread::*introPath)() const;
    void (AudioTransferThread::*setIntroPath)(const QString&);
};

// Indexed by Generator, so the entries must keep the order of its enumerators.
const GeneratorTraits Traits[] = {
    {BlitsGen::BlitsFirstTableCommand, BlitsGen::BlitsControlCommand, BlitsGeneratorStatusSurround, BlitsGenChannels,
     g_blitsSteps, g_blitsStepIndices, true, false, &BlitsInstrument::getBlitsGeneratorModeAttribute,
     &BlitsInstrument::getBlitsIntroEnabledAttribute, &BlitsInstrument::getActiveBlitsIntroAttribute,
     &BlitsInstrument::getBlitsLevelOffsetAttribute, &AudioTransferThread::playBlitsIntro,
     &AudioTransferThread::stopBlitsIntro, &AudioTransferThread::isBlitsIntroStarted,
     &AudioTransferThread::isBlitsIntroFinished, &AudioTransferThread::getBlitsIntroPath,
     &AudioTransferThread::setBlitsIntroPath},
    {BlitsGen::StereoFirstTableCommand, BlitsGen::StereoControlCommand, BlitsGeneratorStatusStereo,
     StereoIdentChannels, g_stereoIdentSteps, g_stereoIdentStepIndices, false, true,
     &BlitsInstrument::getStereoGeneratorModeAttribute, &BlitsInstrument::getStereoIntroEnabledAttribute,
     &BlitsInstrument::getActiveStereoIntroAttribute, &BlitsInstrument::getStereoLevelOffsetAttribute,
     &AudioTransferThread::playStereoIntro, &AudioTransferThread::stopStereoIntro,
     &AudioTransferThread::isStereoIntroStarted, &AudioTransferThread::isStereoIntroFinished,
     &AudioTransferThread::getStereoIntroPath, &AudioTransferThread::setStereoIntroPath},
};

// A tone of amplitude 0 from time 0, then silence from time 10.
const BlitsGenStep StopTemplate[] = {
    {0, BlitsGenStep::Tone, 0, 0, 0},
    {10, BlitsGenStep::Silence, 0, 0, 0},
};

const char* const BlitsIdentFile = "../ident/surround/blits51.csv";
const char* const EbuIdentFile = "../ident/stereo/ebu.csv";
const char* const GlitsIdentFile = "../ident/stereo/glits.csv";
// Not a file: a stereo mode without a sequence converts nothing.
const char* const NoIdentFile = "..";

QString stereoIdentFile(BlitsMode mode)
{
    switch (mode) {
    case StereoEbuRepeat:
        return QString::fromLatin1(EbuIdentFile);
    case GlitsRepeat:
        return QString::fromLatin1(GlitsIdentFile);
    default:
        return QString::fromLatin1(NoIdentFile);
    }
}

// The intro file of that name in the intro folder; empty for a name that is not a plain
// file name, for a folder and, when told, for a missing file.
QString introFilePath(const QString& name, bool missingIsEmpty)
{
    const QString path = IntroFolder::filePath(name);
    if (path.isEmpty())
        return QString();
    const QFileInfo info(path);
    if (info.isDir() || (missingIsEmpty && !info.exists()))
        return QString();
    return path;
}

} // namespace

// The program object must not be null and should already have its instrument: init() writes
// control words and tables at once, and without an instrument both modes count as off.
BlitsGen::BlitsGen(BlitsDsp* dsp)
    : m_dsp(dsp)
{
    TRACE_FUNCTION();
    init();
}

bool BlitsGen::init()
{
    TRACE_FUNCTION();
    blitsStopGenerator();
    stereoIdentStopGenerator();
    // The argument is ignored; configure() asks for the current rate itself.
    onDataRecalculated(0);
    m_countdowns[Blits] = 1;
    m_countdowns[Stereo] = 1;
    return true;
}

void BlitsGen::onDataRecalculated(int)
{
    configure();
}

void BlitsGen::configure()
{
    TRACE_FUNCTION();
    // These write the stop word whatever the recorded state is, so neither generator runs while
    // its tables are being replaced.
    blitsStopGenerator();
    stereoIdentStopGenerator();
    // Covers the channels of both generators first, so one that is not configured below holds
    // silence instead of its former sequence.
    for (const GeneratorTraits& traits : Traits) {
        for (int channel = 0; channel < traits.channelCount; ++channel)
            writeTable(traits.firstTableCommand + channel, StopTemplate, int(std::size(StopTemplate)));
    }
    // 360 f / fs has no value without a rate.
    const int samplerate = fpgaSamplerate();
    const bool blitsEnabled = isBlitsEnabled();
    const bool stereoEnabled = isStereoIdentEnabled();
    if (samplerate <= 0 || (!blitsEnabled && !stereoEnabled)) {
        // The program has its stop word already; these calls bring the recorded states back to
        // Idle.
        onBlitsStopGenerator();
        onStereoIdentStopGenerator();
        return;
    }
    configureGenerator(Blits, blitsEnabled, samplerate);
    configureGenerator(Stereo, stereoEnabled, samplerate);
}

void BlitsGen::configureGenerator(Generator generator, bool enabled, int samplerate)
{
    if (!enabled) {
        stopGenerator(generator);
        return;
    }
    const GeneratorTraits& traits = Traits[generator];
    // startGenerator() acts only from Idle. The stop word was sent by configure(), so a state left
    // from the former run can simply be dropped.
    m_states[generator] = Idle;
    BlitsInstrument* analyser = instrument();
    // The surround file is the same in every mode; for stereo the mode selects the file.
    const QString path = generator == Blits ? QString::fromLatin1(BlitsIdentFile)
                                            : stereoIdentFile((analyser->*traits.mode)()->getValue());
    const float offsetDb = float((analyser->*traits.levelOffset)()->getValue());
    const bool converted = convertIdent(path, samplerate, traits.counts, traits.steps, traits.channelCount, offsetDb);
    // Written even when the conversion failed, but then the generator is not started.
    for (int channel = 0; channel < traits.channelCount; ++channel)
        writeTable(traits.firstTableCommand + channel, traits.steps[channel], traits.counts[channel]);
    // Empty tables would run the program off their end.
    if (converted)
        startGenerator(generator);
}

void BlitsGen::writeTable(int command, const BlitsGenStep* steps, int count)
{
    // The whole table is sent each time, with zeros after the used steps, so nothing of a longer
    // earlier sequence remains.
    int words[BlitsGenTableWords] = {};
    // A negative count copies nothing and one above the maximum is cut, which keeps the copy
    // inside both arrays. BlitsGenTableWords must have room for BlitsGenMaxSteps steps.
    std::memcpy(words, steps, size_t(std::clamp(count, 0, BlitsGenMaxSteps)) * sizeof(BlitsGenStep));
    m_dsp->writeData(command, words, BlitsGenTableWords);
}

bool BlitsGen::update()
{
    // A false result for the surround generator, when its intro is on and there is no feeder,
    // skips the stereo generator in this round.
    return updateGenerator(Blits) && updateGenerator(Stereo);
}

bool BlitsGen::updateGenerator(Generator generator)
{
    bool introStarted = false;
    if (isIntroOn(generator)) {
        if (!g_audioTransferThread) {
            printf("AudioTransferThread is not running!\n");
            return false;
        }
        // Checked in every state, so a changed intro name takes effect without a new configure().
        introStarted = followIntroFile(generator);
    }
    const int status = statusWord(generator);
    switch (m_states[generator]) {
    case IntroPlaying:
        // An intro launched in this same call is not tested yet, because the feeder's flags may
        // still describe the previous playback.
        if (!introStarted && isIntroOver(generator)) {
            m_states[generator] = IntroOver;
            m_countdowns[generator] = IntroOverUpdates;
        }
        break;
    case IntroOver:
        // Counts calls, not time: the tones start at the call numbered IntroOverUpdates after the
        // one that found the intro over.
        if (--m_countdowns[generator] <= 0) {
            m_states[generator] = Running;
            // The outputs still carry the feeder's stream, so they are switched back to the
            // program before it starts its sequence.
            m_dsp->routeDspOut(Traits[generator].surround);
            writeControl(generator, ControlStart);
        }
        break;
    case Running:
        if (status & EndOfSequenceBit) {
            // Must precede startGenerator(), which returns in any other state. A repeat with the
            // intro enabled plays the intro again first; without repeat the generator stays Idle.
            m_states[generator] = Idle;
            if (repeats(generator))
                startGenerator(generator);
        }
        break;
    default:
        break;
    }
    return true;
}

// Starts the intro anew when the name set in the instrument leads to another path than the feeder
// holds, and tells whether it did. The caller must have checked the feeder and the instrument, as
// both are used without a test.
bool BlitsGen::followIntroFile(Generator generator)
{
    const GeneratorTraits& traits = Traits[generator];
    const QString path = introFilePath((instrument()->*traits.introName)()->getValue(), traits.missingIntroIsEmpty);
    AudioTransferThread* feeder = g_audioTransferThread;
    // An empty path leaves the surround intro as it is, whereas for stereo it is passed on and
    // replaces the feeder's path.
    if (path == (feeder->*traits.introPath)() || (path.isEmpty() && !traits.missingIntroIsEmpty))
        return false;
    (feeder->*traits.setIntroPath)(path);
    m_dsp->routeSamOut(traits.surround);
    (feeder->*traits.playIntro)();
    return true;
}

// Also when the intro never started, for instance because its file did not load.
bool BlitsGen::isIntroOver(Generator generator) const
{
    const GeneratorTraits& traits = Traits[generator];
    const AudioTransferThread* feeder = g_audioTransferThread;
    // The feeder can be absent here if the intro was switched off while the state was
    // IntroPlaying, because updateGenerator() then skips its own check.
    return !feeder || !(feeder->*traits.isIntroStarted)() || (feeder->*traits.isIntroFinished)();
}

// The stereo ident generator always repeats, the BLITS generator in its repeat mode.
bool BlitsGen::repeats(Generator generator) const
{
    BlitsInstrument* analyser = instrument();
    return generator == Stereo || (analyser && analyser->getBlitsGeneratorModeAttribute()->getValue() == BlitsRepeat);
}

void BlitsGen::startGenerator(Generator generator)
{
    TRACE_FUNCTION();
    // A generator that is running or in its intro is not started a second time.
    if (m_states[generator] != Idle)
        return;
    const GeneratorTraits& traits = Traits[generator];
    AudioTransferThread* feeder = g_audioTransferThread;
    if (isIntroOn(generator)) {
        // Set before the feeder is checked: if the feeder appears later, update() can continue
        // from this state.
        m_states[generator] = IntroPlaying;
        if (!feeder) {
            printf("AudioTransferThread is not running.. Can't play intro. \n");
            return;
        }
        m_dsp->routeSamOut(traits.surround);
        (feeder->*traits.playIntro)();
        // No start word yet; updateGenerator() sends it once the intro is over and the countdown
        // has run out.
        return;
    }
    printf("Intro is disabled -> starting generator\n");
    m_states[generator] = Running;
    // Ends an intro that may still be playing from before it was disabled.
    if (feeder)
        (feeder->*traits.stopIntro)();
    writeControl(generator, ControlStart);
}

// Also leaves the two intro states, but does not stop the feeder's playback. From Idle it sends
// nothing, unlike blitsStopGenerator() and stereoIdentStopGenerator().
void BlitsGen::stopGenerator(Generator generator)
{
    TRACE_FUNCTION();
    if (m_states[generator] == Idle)
        return;
    writeControl(generator, ControlStop);
    m_states[generator] = Idle;
}

bool BlitsGen::writeControl(Generator generator, int word)
{
    // The result is true in every case and says nothing about the transfer.
    m_dsp->writeData(Traits[generator].controlCommand, &word, 1);
    return true;
}

// This and the three functions below go through the state machine, so a start may play the intro
// first and a call that does not fit the state has no effect.
void BlitsGen::onBlitsStartGenerator()
{
    startGenerator(Blits);
}

void BlitsGen::onStereoIdentStartGenerator()
{
    startGenerator(Stereo);
}

void BlitsGen::onBlitsStopGenerator()
{
    stopGenerator(Blits);
}

void BlitsGen::onStereoIdentStopGenerator()
{
    stopGenerator(Stereo);
}

// The four functions from here on write the control word directly and leave the recorded state
// alone; a start made this way is not followed by update() while the state is Idle.
bool BlitsGen::blitsStartGenerator()
{
    return writeControl(Blits, ControlStart);
}

bool BlitsGen::blitsStopGenerator()
{
    return writeControl(Blits, ControlStop);
}

bool BlitsGen::stereoIdentStartGenerator()
{
    return writeControl(Stereo, ControlStart);
}

bool BlitsGen::stereoIdentStopGenerator()
{
    return writeControl(Stereo, ControlStop);
}

BlitsInstrument* BlitsGen::instrument() const
{
    return m_dsp ? m_dsp->getBlitsInstrument() : nullptr;
}

bool BlitsGen::isModeOn(Generator generator) const
{
    BlitsInstrument* analyser = instrument();
    // Without an instrument the mode counts as off. isIntroOn() relies on this before it
    // dereferences instrument(), and so does followIntroFile() through its caller.
    return analyser && (analyser->*Traits[generator].mode)()->getValue() != Off;
}

bool BlitsGen::isIntroOn(Generator generator) const
{
    return isModeOn(generator) && (instrument()->*Traits[generator].introEnabled)()->isValue();
}

bool BlitsGen::isBlitsEnabled()
{
    return isModeOn(Blits);
}

bool BlitsGen::isStereoIdentEnabled()
{
    if (instrument())
        printf("isStereoIdentEnabled?\n");
    return isModeOn(Stereo);
}

bool BlitsGen::isBlitsIntroEnabled()
{
    return isIntroOn(Blits);
}

bool BlitsGen::isStereoIntroEnabled()
{
    return isIntroOn(Stereo);
}

int BlitsGen::getBlitsChannelStatus()
{
    return statusWord(Blits);
}

int BlitsGen::getStereoIdentChannelStatus()
{
    return statusWord(Stereo);
}

int BlitsGen::statusWord(Generator generator)
{
    // Reads the first word of the generator's status command; updateGenerator() tests its
    // EndOfSequenceBit.
    return m_dsp->getData(Traits[generator].statusCommand, 0);
}
