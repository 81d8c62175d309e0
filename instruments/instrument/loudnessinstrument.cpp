/*
 * Links an audio group's loudness measurement to the instruments that show it. A key press only
 * passes a request to the group; the group then calls start, stop or resetLoudness, which carry
 * the change to the output objects and, for start and stop, to the buttons. Readings go the other
 * way: a getter asks the group for its present output list, picks an entry by position or by type,
 * and returns a neutral value when there is none. Because the list is not kept between calls,
 * outputs that the group rebuilds are picked up without further steps.
 */
#include "instrument/loudnessinstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/loudnesssourceoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/maxoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "dsp/tplogoutputdata.h"
#include "hardware/hardwaresimulated.h"
#include "instrument/barattribute.h"
#include "instrument/itubarconfig.h"
#include "instrument/outputdataread.h"
#include "menubase/action.h"
#include "utility/fastlog.h"

#include <QCoreApplication>


const char* const NoLoudnessReading = "----";

namespace {

// These numbers index two lists, the group's loudness outputs and the bars of the configuration,
// so both must keep this order. The range output itself is looked up by type; its position serves
// only to choose the display minimum.
enum LoudnessPosition {
    MomentaryPosition = 0,
    ShortTermPosition = 1,
    IntegratedPosition = 2,
    RangePosition = 3,
};

// Position of the loudness program's read command with the histogram bins.
const int MomentaryBinCommand = 10;

// Longer than any level text numericToString writes.
char g_numDisplayText[32];

} // namespace

// BarInstrument is a virtual base, so its initialiser here counts only for an object of exactly
// this class. A subclass has to name BarInstrument(group) in its own constructor.
LoudnessInstrument::LoudnessInstrument(AudioGroup* group, bool rangeBar, bool maximumBars, bool timeBar)
    : BarInstrument(group)
{
    TRACE_FUNCTION();
    auto* config = new ItuBarConfig(group, rangeBar, maximumBars, timeBar);
    m_barConfig.init(this, QStringLiteral("BarConfig"), QT_TRANSLATE_NOOP("Settings", "Bar Config"), config, true);
    config->configByGroup(group);

    m_startAction = std::make_shared<Action>(this, QStringLiteral("Start"), QT_TRANSLATE_NOOP("Settings", "Start"));
    m_stopAction = std::make_shared<Action>(this, QStringLiteral("Stop"), QT_TRANSLATE_NOOP("Settings", "Stop"));
    m_pauseAction = std::make_shared<Action>(this, QStringLiteral("Pause"), QT_TRANSLATE_NOOP("Settings", "Pause"));
    m_pauseAction->setGlobalButtonVisible(true);
    m_resetLoudnessAction =
        std::make_shared<Action>(this, QStringLiteral("ResetLoudness"),
                                 QT_TRANSLATE_NOOP("Settings", "Reset\nLoudness"));
    // The served model shows the measurement keys in its buttons block; its SDI variant does not.
    const bool served = isOv5();
    m_startAction->setButtonEnabled(served);
    m_stopAction->setButtonEnabled(served);
    m_resetLoudnessAction->setButtonEnabled(served);
    m_startResetPulseAction = std::make_shared<Action>(
        this, QStringLiteral("StartResetPulse"), QT_TRANSLATE_NOOP("Settings", "Start+R\n(pulse)"));
    // Both Start+R actions are disabled for the control bar but stay in the list that
    // getAllActions returns.
    m_startResetPulseAction->setControlbarEnabled(false);
    m_startResetEnvelAction = std::make_shared<Action>(
        this, QStringLiteral("StartResetEnvel"), QT_TRANSLATE_NOOP("Settings", "Start+R\n(envel)"));
    m_startResetEnvelAction->setControlbarEnabled(false);

    // The display limits are read here once, while the numeric offset is read again at each start.
    if (LoudnessType* type = group ? group->getLoudnessType() : nullptr) {
        type->getMinMaxSplDisplayValues(m_displayMin10, m_displayMax10);
        m_displayLimitsKnown = true;
    }
}

LoudnessInstrument::~LoudnessInstrument()
{
    TRACE_FUNCTION();
}

QString LoudnessInstrument::className()
{
    return QStringLiteral("LoudnessInstrument");
}

QString LoudnessInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Loudness Instrument");
}

bool LoudnessInstrument::isGainInhibit()
{
    return isRunning();
}

void LoudnessInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    // The handlers are virtual, so a call through one of these member pointers reaches a
    // subclass's override.
    m_startAction->addCallback(createEvent(&LoudnessInstrument::onStart));
    m_stopAction->addCallback(createEvent(&LoudnessInstrument::onStop));
    m_pauseAction->addCallback(createEvent(&LoudnessInstrument::onPause));
    m_resetLoudnessAction->addCallback(createEvent(&LoudnessInstrument::onResetLoudness));
    m_startResetPulseAction->addCallback(createEvent(&LoudnessInstrument::onStartResetPulse));
    // This action needs both edges of the key, so it has a press and a release callback in place
    // of the plain one.
    m_startResetEnvelAction->addMousePressedCallback(createEvent(&LoudnessInstrument::onStartResetEnvelPressed));
    m_startResetEnvelAction->addMouseReleasedCallback(createEvent(&LoudnessInstrument::onStartResetEnvelReleased));
}

// A group without a loudness-measuring standard links nothing to timecode.
std::vector<std::shared_ptr<Action>> LoudnessInstrument::getAllActions()
{
    TRACE_FUNCTION();
    AudioGroup* group = getAudioGroup();
    // Casting a null pointer gives null, so a missing group, a missing standard and a standard of
    // another class all end up with manual start and an unlinked stop.
    auto* type = dynamic_cast<LoudnessLoudnessType*>(group ? group->getLoudnessType() : nullptr);
    const TestTimeControlStart startMode = type ? type->getTestTimeControlStart() : TestTimeControlStartManual;
    const bool startLinked =
        startMode == TestTimeControlStartTimecode || startMode == TestTimeControlStartTimecodeRecalc;
    const bool stopLinked = type && type->getTestTimeControlStop() == TestTimeControlStopTimecode;

    std::vector<std::shared_ptr<Action>> actions;
    // With only the start linked to timecode, five actions remain, all but Start. With only the
    // stop linked, Start and Reset remain; with both linked, Reset alone.
    if (!startLinked)
        actions.push_back(m_startAction);
    if (!stopLinked)
        actions.push_back(m_stopAction);
    actions.push_back(m_resetLoudnessAction);
    // Pause and the release of the envelope key both act through onStop, so they are offered only
    // where Stop is.
    if (!stopLinked) {
        actions.push_back(m_startResetPulseAction);
        actions.push_back(m_startResetEnvelAction);
        actions.push_back(m_pauseAction);
    }
    return actions;
}

// Must not call the group's start, which is what leads here. The offset is fetched on each start,
// so a value changed in the standard reaches the numeric texts with the next run; before the first
// start it is 0.
void LoudnessInstrument::start()
{
    TRACE_FUNCTION();
    followMeasurement(true);
    AudioGroup* group = getAudioGroup();
    if (LoudnessType* type = group ? group->getLoudnessType() : nullptr)
        m_numericOffset = type->getNumericOffset();
}

void LoudnessInstrument::stop()
{
    TRACE_FUNCTION();
    followMeasurement(false);
}

void LoudnessInstrument::followMeasurement(bool running)
{
    // The generic parameter lets one lambda serve three output classes, each with its own start
    // and stop. The null test covers outputs that are missing as well as list entries that fail
    // the cast below.
    const auto follow = [running](auto* output) {
        if (!output)
            return;
        if (running)
            output->start();
        else
            output->stop();
    };
    follow(getIntegratedOutputData());
    follow(getLraOutputData());
    // The list can hold several maxima, so every entry is tried; firstOutputData would stop at the
    // first.
    for (OutputData* output : getOutputDatas())
        follow(dynamic_cast<MaxOutputData*>(output));
    // Takes the state from the group and not from the argument, so the group has to change its
    // running state before it calls start or stop here, or the keys show the old one.
    updateButtons();
    if (g_instruments)
        g_instruments->updateControlbar();
}

// Reaches one output more than followMeasurement, the short-term one, which is cleared but neither
// started nor stopped. The buttons are left alone, as nothing here changes the running state.
void LoudnessInstrument::resetLoudness()
{
    TRACE_FUNCTION();
    if (IntegratedOutputData* integrated = getIntegratedOutputData())
        integrated->reset();
    if (ShortOutputData* shortTerm = getShortOutputData())
        shortTerm->reset();
    if (LraOutputData* range = getLraOutputData())
        range->reset();
    for (OutputData* output : getOutputDatas()) {
        if (auto* maximum = dynamic_cast<MaxOutputData*>(output))
            maximum->reset();
    }
}

// Only asks the group; this instrument's own start follows when the group calls it. Without a
// group the key does nothing.
void LoudnessInstrument::onStart()
{
    TRACE_FUNCTION();
    if (AudioGroup* group = getAudioGroup())
        group->start(true);
}

void LoudnessInstrument::onStartResetPulse()
{
    TRACE_FUNCTION();
    if (AudioGroup* group = getAudioGroup()) {
        // The reset comes first so that the run begins with cleared outputs. In the other order,
        // whatever was measured between the two calls would be lost.
        group->resetLoudness();
        group->start(true);
    }
}

// Press resets and starts, release stops, so the measurement lasts as long as the key is held.
void LoudnessInstrument::onStartResetEnvelPressed()
{
    TRACE_FUNCTION();
    onStartResetPulse();
}

void LoudnessInstrument::onStartResetEnvelReleased()
{
    TRACE_FUNCTION();
    onStop();
}

// Toggles on the group's state, not on a flag of its own, so it stays right when another
// instrument starts or stops the group. Neither branch asks for a reset.
void LoudnessInstrument::onPause()
{
    TRACE_FUNCTION();
    if (isRunning())
        onStop();
    else
        onStart();
}

void LoudnessInstrument::onStop()
{
    TRACE_FUNCTION();
    if (AudioGroup* group = getAudioGroup())
        group->stop();
}

void LoudnessInstrument::onResetLoudness()
{
    TRACE_FUNCTION();
    if (AudioGroup* group = getAudioGroup())
        group->resetLoudness();
}

bool LoudnessInstrument::isRunning()
{
    AudioGroup* group = getAudioGroup();
    return group && group->isRunning();
}

// Exactly one of the two keys is dimmed after this. Without a group it is Stop, since isRunning is
// then false.
void LoudnessInstrument::updateButtons()
{
    TRACE_FUNCTION();
    const bool running = isRunning();
    m_startAction->setDimmed(running);
    m_stopAction->setDimmed(!running);
}

bool LoudnessInstrument::isLoudnessIntegratedRequired()
{
    return isBarOn(IntegratedPosition);
}

bool LoudnessInstrument::isBarOn(int i) const
{
    const BarConfig* config = getBarConfig();
    const QList<BarAttribute*> bars = config ? config->getBarAttributes() : QList<BarAttribute*>();
    // The range test has to stand before at(), which requires a valid index. A missing
    // configuration counts as an empty list, so the answer is then false for any i.
    return i >= 0 && i < bars.size() && bars.at(i)->isBargraphEnabled();
}

void LoudnessInstrument::updateAsync()
{
    if (IntegratedOutputData* integrated = getIntegratedOutputData())
        integrated->updateAsync();
}

QList<OutputData*> LoudnessInstrument::getOutputDatas() const
{
    const AudioGroup* group = getAudioGroup();
    return group ? group->getLoudnessOutputDatas() : QList<OutputData*>();
}

int LoudnessInstrument::getDspDataNum(int i) const
{
    // QList::value gives a null pointer for an index outside the list, negative ones included,
    // where at() would be invalid; dataNumOf turns that null into 0.
    return dataNumOf(getOutputDatas().value(i));
}

int LoudnessInstrument::getDspData(int i) const
{
    return dataOf(getOutputDatas().value(i));
}

const char* LoudnessInstrument::getNumDisplayValue(int i) const
{
    // The text is empty without limits or without outputs. An index past the end of a filled list
    // is still formatted, with 0 as its reading.
    if (!m_displayLimitsKnown || getOutputDatas().isEmpty()) {
        g_numDisplayText[0] = '\0';
        return g_numDisplayText;
    }
    numericToString(getDspDataNum(i), g_numDisplayText, m_numericOffset, getSplMinDisplayValue10(i),
                    m_displayMax10);
    return g_numDisplayText;
}

int LoudnessInstrument::getSplMinDisplayValue10(int i) const
{
    // The loudness range is a span and not a level, so it starts at 0 whatever the standard's
    // minimum is. With m_displayMin10 at -590, position 3 gives 0 and position 2 gives -590.
    return i == RangePosition ? 0 : m_displayMin10;
}

OutputData* LoudnessInstrument::getMomentaryOutputData() const
{
    return getOutputDatas().value(MomentaryPosition);
}

int LoudnessInstrument::getMomentaryNum() const
{
    return getDspDataNum(MomentaryPosition);
}

int LoudnessInstrument::getMomentary() const
{
    return getDspData(MomentaryPosition);
}

// The output object supplies only the data index; the bin itself is read from the group's loudness
// program. A missing group, program or matching output also gives 0, so 0 alone does not prove a
// reading.
int LoudnessInstrument::getMomentaryBin() const
{
    auto* momentary = dynamic_cast<SplOutputData*>(getMomentaryOutputData());
    const AudioGroup* group = getAudioGroup();
    SplDsp* dsp = group ? group->getSplDsp() : nullptr;
    if (!momentary || !dsp)
        return 0;
    return dsp->getData(MomentaryBinCommand, momentary->getDspDataIndex());
}

ShortOutputData* LoudnessInstrument::getShortOutputData() const
{
    // The cast checks what stands at the position: for an output of another class it gives null,
    // and the short-term getters then return their fallbacks.
    return dynamic_cast<ShortOutputData*>(getOutputDatas().value(ShortTermPosition));
}

int LoudnessInstrument::getShortNum() const
{
    return dataNumOf(getShortOutputData());
}

int LoudnessInstrument::getShort() const
{
    return dataOf(getShortOutputData());
}

float LoudnessInstrument::getShortDb() const
{
    ShortOutputData* shortTerm = getShortOutputData();
    return shortTerm ? shortTerm->getShortDb() : -100.0f;
}

IntegratedOutputData* LoudnessInstrument::getIntegratedOutputData() const
{
    return dynamic_cast<IntegratedOutputData*>(getOutputDatas().value(IntegratedPosition));
}

int LoudnessInstrument::getIntegratedNum() const
{
    return dataNumOf(getIntegratedOutputData());
}

int LoudnessInstrument::getIntegrated() const
{
    return dataOf(getIntegratedOutputData());
}

float LoudnessInstrument::getIntegratedDb() const
{
    IntegratedOutputData* integrated = getIntegratedOutputData();
    // The fallback differs from getShortDb's -100: a missing integrated output reads as 0.
    return integrated ? integrated->getIntegrated() : 0.0f;
}

// Searches by type, so its callers depend on no position. The first match wins, subclasses of T
// match too, and a list without one gives null. The definition sits in this source file, so T can
// be instantiated only from here, as the three getters below do.
template <class T>
T* LoudnessInstrument::firstOutputData() const
{
    for (OutputData* output : getOutputDatas()) {
        if (auto* found = dynamic_cast<T*>(output))
            return found;
    }
    return nullptr;
}

LraOutputData* LoudnessInstrument::getLraOutputData() const
{
    return firstOutputData<LraOutputData>();
}

TpLogOutputData* LoudnessInstrument::getTpLogOutputData() const
{
    return firstOutputData<TpLogOutputData>();
}

LoudnessSourceOutputData* LoudnessInstrument::getLoudnessSourceOutputData() const
{
    return firstOutputData<LoudnessSourceOutputData>();
}
