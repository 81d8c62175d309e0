/*
 * Turns the DSP's level words into loudness readings for a radar display and serves them as
 * numbers, texts and labels. Data runs from update(), which converts and queues the fetched
 * frames, through updateAsync(), which feeds the queues to the engine, to a published record that
 * the getters copy. One mutex covers what the two threads share. setupDsp() must run before the
 * readings fit the group, because it gives the engine its standard and picks unit and gains. The
 * remaining methods switch control bar pages and redraw the view when a choice changes the
 * picture.
 */
#include "instrument/radarinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "instrumentview/radarview.h"
#include "menu/radarmenu.h"
#include "menubase/action.h"
#include "utility/fastlog.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"
#include "utility/stopwatch.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// In pixels, and used for width and height alike.
const int RadarMinExtent = 100;

// Seconds of the windows, indexed by the sliding-loudness and loudness-max items.
const float SlidingLoudnessSeconds[] = {3.0f, 6.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f, 240.0f, 480.0f};
const float LoudnessMaxSeconds[] = {0.4f, 3.0f, 4.0f, 5.0f, 10.0f};

// Gains at an analog correction factor of 1; the true-peak gain is the single-precision
// number nearest to 1 / 4194303, the detector's word at 0 dBTP.
const float MomentaryGain = 1.08407f;
// A power of ten: chooseGains raises 10 to it, which gives a gain of about 1.082.
const float ShortTermGainExponent = 0.034406f;
const float TruePeakGain = 2.3841864e-7f;

// The largest 23-bit value, 0x7FFFFF; dividing a momentary word by it maps full scale to 1.0.
const float FullScaleWord = 8388607.0f;
// A DSP word's 24 bits; the bits above are not part of it.
const int Word24Mask = NumericOverFlag | NumericFullScale;
// Both limits are themselves shown: -90.0 prints as a number, while -90.1 prints as "-".
const float LowestShownValue = -90.0f;
const float HighestShownValue = 200.0f;

template <size_t N>
void takeWindow(float& field, const float (&seconds)[N], int item)
{
    // An item outside the table leaves the field as the engine preset it. With the sliding table,
    // item 2 gives 10 seconds and item 9 changes nothing, as the last index is 8.
    if (item >= 0 && item < int(N))
        field = seconds[item];
}

// The attribute takes the value of the item at the position; false when nothing changed.
template <typename T>
bool chooseItem(EnumAttribute<T>& attribute, const EnumItemList<T>& items, int position)
{
    if (position < 0 || position >= int(items.size()))
        return false;
    // The value is read back after the set, so the result tells what the attribute really holds
    // now. Choosing the item that is already current returns false, and so does a position of -1,
    // which leaves the attribute untouched.
    const T previous = attribute.getValue();
    attribute.setValue(items[size_t(position)]->getValue());
    return attribute.getValue() != previous;
}

template <typename T>
QString itemLabel(const EnumItemList<T>& items, T value)
{
    return EnumItem<T>::getLabelByValue(items, value);
}

QString radarText(const char* text)
{
    // The context given here must be the one used in the QT_TRANSLATE_NOOP marks of the callers,
    // otherwise the lookup finds no translation and the source text is shown.
    return QCoreApplication::translate("RadarInstrument", text);
}

// The record before the engine has given anything: no value is a number.
CKXLoudnessDescriptors::Descriptors noReading()
{
    // NaN marks "not measured yet" apart from a true 0. formatValue shows it as a missing reading,
    // and getDescriptorValue turns it into 0 for callers that expect a number.
    const float none = std::numeric_limits<float>::quiet_NaN();
    CKXLoudnessDescriptors::Descriptors record;
    record.programLoudness = record.loudnessRange = record.slidingLoudness = record.loudnessMax = none;
    record.truePeakMax = none;
    return record;
}

// No reading for a value that is no number, "-" outside the range shown; else one
// decimal.
void formatValue(float value, char (&text)[32])
{
    // NaN has to be tested first: its comparisons are false, so the range test below would print
    // it as "-". An infinite value does fall through to "-". The array is passed by reference so
    // that sizeof yields 32 and not the size of a pointer.
    if (std::isnan(value))
        std::snprintf(text, sizeof(text), "%s", NoLoudnessReading);
    else if (!(value >= LowestShownValue && value <= HighestShownValue))
        std::snprintf(text, sizeof(text), "-");
    else
        std::snprintf(text, sizeof(text), "%.1f", double(value));
}

} // namespace

// BarInstrument is not a direct base of this class, so naming it here means it is a virtual base:
// the most derived class constructs it, and the arguments LoudnessInstrument passes to it are
// ignored. The group may be null, which leaves the instrument without a duration watch.
RadarInstrument::RadarInstrument(AudioGroup* group)
    : BarInstrument(group)
    , LoudnessInstrument(group, false, false, false)
    , m_durationWatch(group ? group->getDurationWatch() : nullptr)
{
    TRACE_FUNCTION();
    // QT_TRANSLATE_NOOP merely marks the text for the translation catalogue and yields the plain
    // string, so nothing is translated here.
    m_instrumentMode.init(this, QStringLiteral("InstrumentMode"), QT_TRANSLATE_NOOP("Settings", "Instrument Mode"),
                          g_radarInstrumentModes, RadarInstrumentModeRadar);
    m_slidingLoudness.init(this, QStringLiteral("SlidingLoudness"), QT_TRANSLATE_NOOP("Settings", "Sliding Loudness"),
                           g_kxSlidingLoudnesses, KxSlidingLoudness10s);
    m_loudnessMax.init(this, QStringLiteral("LoudnessMax"), QT_TRANSLATE_NOOP("Settings", "Loudness Max"),
                       g_kxLoudnessMaxes, KxLoudnessMax3s);
    m_resolution.init(this, QStringLiteral("Resolution"), QT_TRANSLATE_NOOP("Settings", "Resolution"),
                      g_radarResolutions, RadarResolution6);
    m_speed.init(this, QStringLiteral("Speed"), QT_TRANSLATE_NOOP("Settings", "Speed"), g_radarSpeeds,
                 RadarSpeed4min);
    m_descriptor1.init(this, QStringLiteral("Descriptor1"), QT_TRANSLATE_NOOP("Settings", "Descriptor 1"),
                       g_radarDescriptors, RadarDescriptorLoudnessRange);
    m_descriptor2.init(this, QStringLiteral("Descriptor2"), QT_TRANSLATE_NOOP("Settings", "Descriptor 2"),
                       g_radarDescriptors, RadarDescriptorProgramLoudness);
    m_lowLevelBelow.init(this, QStringLiteral("LowLevelBelow"), QT_TRANSLATE_NOOP("Settings", "Low Level Below"), -9,
                         -30, -6, -9, QStringLiteral("LU"));

    m_instrumentModeAction = std::make_shared<Action>(this, QStringLiteral("Instrument Mode"),
                                                      QT_TRANSLATE_NOOP("Settings", "Radar\nStats"));
    m_speedAction = std::make_shared<Action>(this, QStringLiteral("Speed"), QT_TRANSLATE_NOOP("Settings", "Speed"));
    m_resolutionAction =
        std::make_shared<Action>(this, QStringLiteral("Resolution"), QT_TRANSLATE_NOOP("Settings", "Resolution"));
    // These two actions open a page of choices, where Instrument Mode switches between two states
    // directly.
    for (Action* list : {m_speedAction.get(), m_resolutionAction.get()}) {
        list->setButtonEnableable(false);
        list->setGlobalButtonEnableable(false);
    }
    m_closeAction = std::make_shared<Action>(this, QStringLiteral("Close"), QT_TRANSLATE_NOOP("Controlbar", "Close"));
    // Must match the context under which "Close" is marked for translation above; the other
    // actions here are marked under "Settings".
    m_closeAction->setLabelContext("Controlbar");

    // Without a standard the factor is 1 and the offsets are 0, so the gains are usable before the
    // first setupDsp().
    chooseGains(nullptr);
    m_engineDescriptors = m_descriptors = noReading();
    // Queues and batches are swapped with each other, so all six need the full capacity. With it,
    // push_back never has to grow a queue, since queueBlocks stops at the same limit.
    for (std::vector<float>* queue : {&m_momentaryQueue, &m_shortTermQueue, &m_truePeakQueue, &m_momentaryBatch,
                                      &m_shortTermBatch, &m_truePeakBatch})
        queue->reserve(QueueCapacity);
}

RadarInstrument::~RadarInstrument()
{
    TRACE_FUNCTION();
}

bool RadarInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(group);
    return type && type->isRadarAllowed();
}

void RadarInstrument::updateControlbar()
{
    if (g_instruments)
        g_instruments->updateControlbar();
}

QString RadarInstrument::className()
{
    return QStringLiteral("RadarInstrument");
}

QString RadarInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Radar");
}

int RadarInstrument::getMinPixelWidth()
{
    return RadarMinExtent;
}

int RadarInstrument::getMinPixelHeight()
{
    return RadarMinExtent;
}

InstrumentRotation RadarInstrument::getInstrumentRotation()
{
    return InstrumentRotationNone;
}

InstrumentView* RadarInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    // The view is not remembered here: m_radarView stays as it is until setRadarView is called,
    // and redraws are skipped while it is null.
    return new RadarView(x, y, width, height, this);
}

MenuScreen* RadarInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new RadarMenu(this);
}

void RadarInstrument::setupDsp()
{
    TRACE_FUNCTION();
    LoudnessInstrument::setupDsp();
    // Dropping the pointer makes redrawRadar and repaintView do nothing until a view registers
    // itself again.
    m_radarView = nullptr;
    g_dspController.setupRadar(this);
    AudioGroup* group = getAudioGroup();
    LoudnessType* type = group ? group->getLoudnessType() : nullptr;
    Scale* scale = type ? g_scaleManager.getScale(type->getScaleName()) : nullptr;
    // Decided before the engine and the gains are set up, as both depend on it: setUpEngine takes
    // it as an argument and chooseGains reads the member for the peak offset. A group without a
    // standard, or a standard whose scale is not found, counts as relative and shows "LU".
    m_absoluteScale = scale && (scale->isCorrectionScaling() || scale->isScaleAbsolute());
    m_unit = m_absoluteScale ? QStringLiteral("LUFS") : QStringLiteral("LU");
    setUpEngine(type, m_absoluteScale);
    chooseGains(type);
    // The update thread is held while the screen is rebuilt.
    m_engineDescriptors = noReading();
    // The fresh record is published and a pending reset request is dropped with it, because the
    // engine's record has just been emptied anyway.
    const std::lock_guard<std::mutex> locker(m_mutex);
    m_descriptors = m_engineDescriptors;
    m_forgetReading = false;
}

// A group without a standard measures by the code of the other standards, at target 0.
void RadarInstrument::setUpEngine(LoudnessType* type, bool absolute)
{
    const auto standard = CKXLoudnessDescriptors::LoudnessStandard_enum(
        type ? type->getKxLibInitValue() : CKXLoudnessDescriptors::StandardOther);
    // The order matters: the engine is initialised for the standard, its parameters are read back,
    // and just the fields set below are replaced, so the others keep the engine's values.
    m_engine.init(standard, g_globalConfig ? g_globalConfig->getVsyncSamplerate() : 0.0f);
    CKXLoudnessDescriptors::Parameters parameters;
    m_engine.getParameters(parameters);
    parameters.targetLevel = type ? float(type->getTargetLevel()) : 0.0f;
    // The engine's flag has the opposite sense of the argument: 0 stands for an absolute scale, 1
    // for a relative one.
    parameters.relativeScale = absolute ? 0 : 1;
    // The two windows are handed over here and nowhere else, so a changed Sliding Loudness or
    // Loudness Max setting reaches the engine with the next DSP set-up.
    takeWindow(parameters.slidingLoudnessTime, SlidingLoudnessSeconds, getKxSlidingLoudness());
    takeWindow(parameters.loudnessMaxTime, LoudnessMaxSeconds, getKxLoudnessMax());
    AudioGroup* group = getAudioGroup();
    parameters.truePeakOverSensitivity = group ? group->getTruepeakOverSensitivitydB() : 0.0f;
    m_engine.setParameters(parameters);
    m_engineParameters = parameters;
}

void RadarInstrument::chooseGains(LoudnessType* type)
{
    // The factor scales amplitudes. Momentary and short-term values are squared afterwards, so a
    // factor of 2 raises their power fourfold, while a true peak merely doubles.
    const float factor = type ? type->getAnalogCorrectionFactor() : 1.0f;
    m_momentaryGain = MomentaryGain * factor;
    m_shortTermGain = std::pow(10.0f, ShortTermGainExponent) * factor;
    m_truePeakGain = TruePeakGain * factor;
    m_numericOffset = type ? type->getNumericOffset() : 0;
    // The momentary word counts from the target level, which an absolute scale shows.
    m_peakOffset = m_absoluteScale && type ? type->getTargetLevel() : m_numericOffset;
}

// The values are read outside the lock, so that the lock stays a leaf; the frame the
// programs read is the newest again afterwards.
void RadarInstrument::update()
{
    LoudnessInstrument::update();
    const int newest = g_dspController.getItemIndex();
    // The clamp keeps the loop inside the fixed array of blocks, and a negative count becomes an
    // empty pass.
    const int count = std::clamp(g_dspController.getItemCount(), 0, int(Dsp::ResultFrames));
    // Read once, so that the frames of one pass agree on whether peaks are measured and
    // queueBlocks decides by the same answer.
    const bool running = isRunning();
    FrameBlock blocks[Dsp::ResultFrames];
    for (int i = 0; i < count; ++i) {
        // Selects the frame that the getters called by readFrame take their words from, so it must
        // come before the read.
        g_dspController.setItemIndex(i);
        blocks[i] = readFrame(running);
    }
    if (count > 0)
        g_dspController.setItemIndex(newest);
    queueBlocks(blocks, count, running);
}

RadarInstrument::FrameBlock RadarInstrument::readFrame(bool running) const
{
    // While the measurement stands still the peak is a mere placeholder, which queueBlocks does
    // not queue. The two powers are taken regardless, and pausing them is left to the engine's
    // pause state.
    return {momentaryPower(), shortTermPower(), running ? truePeak() : 0.0f};
}

// A word with bit 23 set is folded back below full scale as 0x800000 minus the word.
float RadarInstrument::momentaryPower() const
{
    // Masking comes first, because stray upper bits would upset the comparison. The fold gives
    // zero or a negative number: 0xC00000 becomes -0x400000, an amplitude of about -0.5 before the
    // gain. The sign vanishes in the square, leaving a power of about 0.25 times the squared gain.
    int word = getMomentaryBin() & Word24Mask;
    if (word > 0x7FFFFF)
        word = 0x800000 - word;
    const float amplitude = float(word) / FullScaleWord * m_momentaryGain;
    return amplitude * amplitude;
}

float RadarInstrument::shortTermPower() const
{
    // Converts decibels to amplitude, then to power: -20 dB gives 0.1, times a gain of 1.082 is
    // 0.108, and squared about 0.0117.
    const float amplitude = std::pow(10.0f, getShortDb() / 20.0f) * m_shortTermGain;
    return amplitude * amplitude;
}

// The loudest of the group's channels on its level program; 0 without one.
float RadarInstrument::truePeak() const
{
    AudioGroup* group = getAudioGroup();
    PpmDsp* program = group ? group->getPpmDsp() : nullptr;
    if (!program)
        return 0.0f;
    // The group's channels lie next to each other in the program's results, starting at this
    // offset.
    const int first = group->getLastPpmStartOffset();
    // Starting at 0 means a negative word never wins, so the result is not below 0. A word of
    // 4194303 gives 1.0 and 2097152 gives about 0.5 at a correction factor of 1.
    int loudest = 0;
    for (int channel = 0; channel < group->getChannelCount(); ++channel)
        loudest = std::max(loudest, signExtended24(program->getData(PpmRxTruePeakNum, first + channel)));
    return m_truePeakGain * float(loudest);
}

void RadarInstrument::queueBlocks(const FrameBlock* blocks, int count, bool running)
{
    // A full queue drops the new value and keeps the old ones, so a stalled update thread costs
    // neither memory nor an allocation under the lock.
    const auto append = [](std::vector<float>& queue, float value) {
        if (queue.size() < size_t(QueueCapacity))
            queue.push_back(value);
    };
    const std::lock_guard<std::mutex> locker(m_mutex);
    // Momentary and short-term values are appended in pairs and hit the limit together, so the two
    // queues stay equally long and equal positions belong to the same frame. The peak queue may be
    // shorter, as it grows just while the measurement runs.
    for (int i = 0; i < count; ++i) {
        append(m_momentaryQueue, blocks[i].momentary);
        append(m_shortTermQueue, blocks[i].shortTerm);
        if (running)
            append(m_truePeakQueue, blocks[i].truePeak);
    }
}

// The batches are empty with the queues' capacity, so the swap hands the queues
// empty storage back and nothing is allocated.
void RadarInstrument::updateAsync()
{
    bool forget = false;
    {
        // The three queues and the reset request are taken in one step, so a frame's values are
        // never split between two passes. The engine works after the lock is released and does not
        // hold up the GUI thread.
        const std::lock_guard<std::mutex> locker(m_mutex);
        forget = m_forgetReading;
        m_forgetReading = false;
        m_truePeakBatch.swap(m_truePeakQueue);
        m_momentaryBatch.swap(m_momentaryQueue);
        m_shortTermBatch.swap(m_shortTermQueue);
    }
    if (forget)
        m_engineDescriptors = noReading();
    // One count serves both arrays, so the shorter one sets it and process() cannot read past
    // either end.
    const size_t blocks = std::min(m_momentaryBatch.size(), m_shortTermBatch.size());
    if (blocks > 0)
        m_engine.process(m_momentaryBatch.data(), m_shortTermBatch.data(), int(blocks));
    for (float peak : m_truePeakBatch)
        m_engine.updatePeakValue(peak);
    // Fetched even when no blocks arrived, so that a forgotten record is filled again from the
    // engine's present state.
    m_engine.getDescriptors(m_engineDescriptors);
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_descriptors = m_engineDescriptors;
    }
    // clear() keeps the capacity. It has to happen before the next swap, otherwise values already
    // processed would return to the queues and be measured twice.
    m_truePeakBatch.clear();
    m_momentaryBatch.clear();
    m_shortTermBatch.clear();
}

RadarInstrument::QueuedBlocks RadarInstrument::getQueuedBlocks() const
{
    // The copies are made before the lock is released, since a return value is built before the
    // locals are destroyed.
    const std::lock_guard<std::mutex> locker(m_mutex);
    return {m_momentaryQueue, m_shortTermQueue, m_truePeakQueue};
}

CKXLoudnessDescriptors::Descriptors RadarInstrument::shownDescriptors() const
{
    // Callers get a copy and can read it at leisure while the update thread publishes the next
    // record.
    const std::lock_guard<std::mutex> locker(m_mutex);
    return m_descriptors;
}

// Before the engine has given a value the readers of the group's loudness see 0.
float RadarInstrument::getDescriptorValue(RadarDescriptor descriptor)
{
    const float value = radarDescriptorValue(shownDescriptors(), descriptor);
    return std::isnan(value) ? 0.0f : value;
}

QString RadarInstrument::getDescriptorUnit(RadarDescriptor descriptor) const
{
    // A loudness range is a difference between two levels, so it stays in LU even where levels are
    // shown in LUFS.
    return descriptor == RadarDescriptorLoudnessRange ? QStringLiteral("LU") : m_unit;
}

QString RadarInstrument::getDescriptorLabel(RadarDescriptor descriptor) const
{
    return itemLabel(g_radarDescriptors, descriptor);
}

QString RadarInstrument::getCompactDescriptorLabel(RadarDescriptor descriptor) const
{
    // The captions are joined without further spacing, so the trailing blank inside the translated
    // parts separates the words, and a translation has to keep it. With the unit "LU" the first
    // case reads "Program Loudn. LU".
    const QString blank = QStringLiteral(" ");
    switch (descriptor) {
    case RadarDescriptorProgramLoudness:
        return radarText(QT_TRANSLATE_NOOP("RadarInstrument", "Program Loudn. ")) + m_unit;
    case RadarDescriptorLoudnessMax:
        return radarText(QT_TRANSLATE_NOOP("RadarInstrument", "Max ")) +
               itemLabel(g_kxLoudnessMaxes, getKxLoudnessMax()) + blank + m_unit;
    case RadarDescriptorLoudnessRange:
        return radarText(QT_TRANSLATE_NOOP("RadarInstrument", "Range LU"));
    case RadarDescriptorSlidingLoudness:
        return radarText(QT_TRANSLATE_NOOP("RadarInstrument", "Sliding ")) +
               itemLabel(g_kxSlidingLoudnesses, getKxSlidingLoudness()) + blank + m_unit;
    case RadarDescriptorOff:
        break;
    }
    return QString();
}

// A value that rounds to zero reads "0.0"; on an absolute scale a loudness of zero
// reads ">0.0". Any other value but the four descriptors reads as off.
const char* RadarInstrument::getDescriptorText(RadarDescriptor descriptor)
{
    m_text[0] = '\0';
    // Relies on the four descriptors having consecutive values with "off" outside them; a new
    // descriptor has to fit into this span to be shown.
    if (descriptor < RadarDescriptorProgramLoudness || descriptor > RadarDescriptorSlidingLoudness)
        return m_text;
    formatValue(radarDescriptorValue(shownDescriptors(), descriptor), m_text);
    // A value such as -0.04 rounds to "-0.0". The sign is removed before the next test, so that on
    // an absolute scale -0.04 and 0.04 both end up as ">0.0".
    if (std::strcmp(m_text, "-0.0") == 0)
        std::snprintf(m_text, sizeof(m_text), "0.0");
    if (m_absoluteScale && descriptor != RadarDescriptorLoudnessRange && std::strcmp(m_text, "0.0") == 0)
        std::snprintf(m_text, sizeof(m_text), ">0.0");
    return m_text;
}

const char* RadarInstrument::getTruePeakMaxText()
{
    formatValue(shownDescriptors().truePeakMax, m_text);
    return m_text;
}

bool RadarInstrument::isPeakLed() const
{
    return shownDescriptors().peakLed;
}

// Bit 23 flags a level above full scale: the distance counts upwards then.
int RadarInstrument::getPeakDb10() const
{
    int word = getMomentaryNum() & Word24Mask;
    if (word == 0)
        word = 1;
    // Below full scale the logarithm counts as a distance downwards and is negated. If it gives
    // 100 for such a word and the offset is -23, the result is -100 - 230 = -330, that is -33.0
    // dB.
    const int tenths = (word & NumericOverFlag) ? g_fastLog.qorLog10Int(word & NumericFullScale)
                                                : -g_fastLog.qorLog10Int(word);
    return tenths + 10 * m_peakOffset;
}

int RadarInstrument::getTimeSeconds() const
{
    // Without a group there is no watch, and the time reads 0.
    return m_durationWatch ? m_durationWatch->getSeconds() : 0;
}

bool RadarInstrument::isRadarRunning() const
{
    return m_durationWatch && m_durationWatch->isRunning();
}

void RadarInstrument::getRadarBufferDesc(CKXLoudnessDescriptors::RadarBufferDesc& buffer)
{
    const RadarSpeed speed = getSpeed();
    // The cast below carries the number over unchanged, so the items and the engine's speeds must
    // be numbered alike; the check keeps foreign values from reaching the engine.
    const bool known = speed >= RadarSpeed1min && speed <= RadarSpeed24hours;
    m_engine.getRadarBuffer(CKXLoudnessDescriptors::RadarSpeed_enum(known ? speed : RadarSpeed1min), buffer);
}

void RadarInstrument::start()
{
    TRACE_FUNCTION();
    LoudnessInstrument::start();
    // The engine has a pause state of its own, which has to follow the instrument's start and
    // stop.
    m_engine.setPauseState(false);
}

void RadarInstrument::stop()
{
    TRACE_FUNCTION();
    LoudnessInstrument::stop();
    m_engine.setPauseState(true);
}

void RadarInstrument::resetLoudness()
{
    TRACE_FUNCTION();
    LoudnessInstrument::resetLoudness();
    // Clears the engine's measurement first; the shown record is emptied next, and the picture is
    // redrawn last, when both are fresh. The lock is taken after the engine call, as no engine
    // call may run under it.
    m_engine.resetMeasurement();
    // The update thread forgets its record before it asks the engine again.
    {
        const std::lock_guard<std::mutex> locker(m_mutex);
        m_descriptors = noReading();
        m_forgetReading = true;
    }
    redrawRadar();
}

void RadarInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    LoudnessInstrument::initActionCallbacks();
    m_instrumentModeAction->addCallback(createEvent(&RadarInstrument::onInstrumentMode));
    m_speedAction->addCallback(createEvent(&RadarInstrument::onInstrumentSpeed));
    m_resolutionAction->addCallback(createEvent(&RadarInstrument::onInstrumentResolution));
    m_closeAction->addCallback(createEvent(&RadarInstrument::onClose));
}

std::vector<std::shared_ptr<Action>> RadarInstrument::getAllActions()
{
    // Close is left out: it belongs to the choice pages, where choiceActions adds it.
    std::vector<std::shared_ptr<Action>> actions = LoudnessInstrument::getAllActions();
    actions.push_back(m_instrumentModeAction);
    actions.push_back(m_speedAction);
    actions.push_back(m_resolutionAction);
    return actions;
}

std::vector<std::shared_ptr<Action>> RadarInstrument::getCurrentControlbarActions()
{
    TRACE_FUNCTION();
    // The braces in the label enclose the mode that is active now, so the label is set again
    // whenever the actions are asked for.
    const bool statistics = getInstrumentMode() == RadarInstrumentModeStatistics;
    m_instrumentModeAction->setLabel(statistics ? QT_TRANSLATE_NOOP("Settings", "Radar\n{Stats}")
                                                : QT_TRANSLATE_NOOP("Settings", "{Radar}\nStats"));
    switch (m_controlbarPage) {
    case SpeedPage:
        return choiceActions(g_radarSpeeds, getSpeed(), &RadarInstrument::onSpeed);
    case ResolutionPage:
        return choiceActions(g_radarResolutions, getResolution(), &RadarInstrument::onResolution);
    default:
        return getAllActions();
    }
}

// One checkbox per item, named and labelled by its translated label, then Close.
template <typename T>
std::vector<std::shared_ptr<Action>> RadarInstrument::choiceActions(const EnumItemList<T>& items, T current,
                                                                    void (RadarInstrument::*choose)(int))
{
    std::vector<std::shared_ptr<Action>> actions;
    for (size_t position = 0; position < items.size(); ++position) {
        const QString label = items[position]->getLabel();
        // The actions are built anew on each call, so their check marks follow the current value.
        // The label is already translated, hence the null context.
        auto action = std::make_shared<Action>(nullptr, label, label);
        action->setLabelContext(nullptr);
        action->setCheckbox(true);
        action->setSelected(items[position]->getValue() == current);
        // The callback carries the item's position, not its value, so the chosen handler must look
        // it up in the same list that was passed here.
        action->addCallback(createIntEvent(choose, int(position)));
        actions.push_back(action);
    }
    actions.push_back(m_closeAction);
    return actions;
}

// Any mode but statistics counts as the radar picture.
void RadarInstrument::onInstrumentMode()
{
    TRACE_FUNCTION();
    // Taken before the mode changes. The radar is brought up to date just when it comes into
    // sight, while the repaint is needed in both directions.
    const bool toRadar = getInstrumentMode() == RadarInstrumentModeStatistics;
    setInstrumentMode(toRadar ? RadarInstrumentModeRadar : RadarInstrumentModeStatistics);
    if (toRadar)
        redrawRadar();
    updateControlbar();
    repaintView();
}

void RadarInstrument::onInstrumentSpeed()
{
    // The page is set before the bar is rebuilt, because getCurrentControlbarActions picks its
    // list by it.
    m_controlbarPage = SpeedPage;
    updateControlbar();
}

void RadarInstrument::onInstrumentResolution()
{
    m_controlbarPage = ResolutionPage;
    updateControlbar();
}

void RadarInstrument::redrawRadar()
{
    if (m_radarView)
        m_radarView->updateRadar();
}

void RadarInstrument::repaintView()
{
    if (m_radarView)
        m_radarView->repaint();
}

void RadarInstrument::onClose()
{
    // Back to the main page first, then the action index is reset, and the rebuild comes last so
    // that it sees both.
    m_controlbarPage = MainPage;
    if (g_instruments)
        g_instruments->resetActionIndex();
    updateControlbar();
}

// The page stays open with the new selection; the radar is drawn again only when the
// value changed.
template <typename T>
void RadarInstrument::chooseOnPage(EnumAttribute<T>& attribute, const EnumItemList<T>& items, int position)
{
    // The bar is rebuilt even when nothing changed, which sets the check marks again from the
    // attribute.
    const bool changed = chooseItem(attribute, items, position);
    updateControlbar();
    if (changed)
        redrawRadar();
}

void RadarInstrument::onSpeed(int position)
{
    TRACE_FUNCTION();
    chooseOnPage(m_speed, g_radarSpeeds, position);
}

void RadarInstrument::onResolution(int position)
{
    TRACE_FUNCTION();
    chooseOnPage(m_resolution, g_radarResolutions, position);
}
