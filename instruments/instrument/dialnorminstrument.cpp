/*
 * Runs a timed loudness measurement by sending control words to a loudness program and keeping a
 * stopwatch in step with them. setupDsp() registers the instrument with the DSP controller and
 * sets the time to zero; the program, output data and group index arrive through setters and are
 * dropped again by startDspConfig(). Start, Stop and Reset then reach onStart(), onStop() and
 * onReset(), which write the word, change the stopwatch and refresh the buttons. The stopwatch is
 * the only record of whether a measurement runs, and update() ends it when isTimeEnd() says so.
 */
#include "instrument/dialnorminstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "dsp/sploutputdata.h"
#include "dsp/spldsp.h"
#include "instrumentview/dialnormview.h"
#include "menu/dialnormmenu.h"
#include "menubase/action.h"

#include <QCoreApplication>
#include <QStringList>

EnumItemList<DialnormMode> g_dialnormModes;

namespace {

// QT_TRANSLATE_NOOP only marks the text for the translation tools; the string stored here is still
// the untranslated one.
const EnumItemRow<DialnormMode> DialnormModeRows[] = {
    {DialnormModeAuto, "DialnormModeAuto", QT_TRANSLATE_NOOP("SettingsDialnormMode", "auto")},
    {DialnormModeManual, "DialnormModeManual", QT_TRANSLATE_NOOP("SettingsDialnormMode", "manual")},
};

const int DialnormMinWidth = 210;
const int DialnormMinHeight = 160;
// The limits double as start values, so a new instrument measures for 2 x 3600 + 59 x 60 + 59 =
// 10799 s, the same as ManualEndSeconds.
const int DialnormMaxHour = 2;
const int DialnormMaxMinuteOrSecond = 59;
// The reference of the dialnorm output's ballistics: full scale.
const int DialnormBalNumReference = 0x7FFFFF;

} // namespace

// Until this has run the mode table is empty and getModeLabel() has no item to take its text from.
void initDialnormDefines()
{
    TRACE_FUNCTION();
    appendEnumItemsOnce(g_dialnormModes, DialnormModeRows, QStringLiteral("DialnormMode"));
}

DialnormInstrument::DialnormInstrument(AudioGroup* group, MicrosecondClock clock)
    : Instrument(group)
    , m_group(group)
    , m_stopWatch(clock)
{
    TRACE_FUNCTION();
    m_hour.init(this, QStringLiteral("Hour"), QT_TRANSLATE_NOOP("Settings", "Hour"), DialnormMaxHour, 0,
                DialnormMaxHour, DialnormMaxHour, QString());
    m_minute.init(this, QStringLiteral("Minute"), QT_TRANSLATE_NOOP("Settings", "Minute"), DialnormMaxMinuteOrSecond, 0,
                  DialnormMaxMinuteOrSecond, DialnormMaxMinuteOrSecond, QString());
    m_second.init(this, QStringLiteral("Second"), QT_TRANSLATE_NOOP("Settings", "Second"), DialnormMaxMinuteOrSecond, 0,
                  DialnormMaxMinuteOrSecond, DialnormMaxMinuteOrSecond, QString());
    m_selectedChannels.init(this, QStringLiteral("SelectedChannels"));
    // A new instrument measures every channel of its group; without a group the selection starts
    // empty.
    const int channels = group ? group->getChannelCount() : 0;
    for (int channel = 0; channel < channels; ++channel)
        m_selectedChannels.append(channel);
    m_mode.init(this, QStringLiteral("Mode"), QT_TRANSLATE_NOOP("Settings", "Mode"), g_dialnormModes, DialnormModeAuto);
    m_startAction = std::make_shared<Action>(this, QStringLiteral("Start"), QT_TRANSLATE_NOOP("Settings", "Start"));
    m_stopAction = std::make_shared<Action>(this, QStringLiteral("Stop"), QT_TRANSLATE_NOOP("Settings", "Stop"));
    m_resetAction = std::make_shared<Action>(this, QStringLiteral("Reset"), QT_TRANSLATE_NOOP("Settings", "Reset"));
    // Has to follow the creation of the actions, because it dereferences the Start and Stop
    // actions.
    updateButtons();
}

DialnormInstrument::~DialnormInstrument()
{
    TRACE_FUNCTION();
}

bool DialnormInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    Q_UNUSED(type);
    return group && group->isSurround() && group->isDigital();
}

QString DialnormInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Dialnorm");
}

int DialnormInstrument::getMinPixelWidth()
{
    return DialnormMinWidth;
}

int DialnormInstrument::getMinPixelHeight()
{
    return DialnormMinHeight;
}

InstrumentView* DialnormInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new DialnormView(x, y, width, height, this);
}

// Works on the stopwatch directly rather than through onStop() and onReset(), so no control word
// is written from here.
void DialnormInstrument::setupDsp()
{
    TRACE_FUNCTION();
    g_dspController.setupDialnorm(this);
    m_stopWatch.stop();
    m_stopWatch.reset(0);
}

MenuScreen* DialnormInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new DialnormMenu(this);
}

// The end condition stays true after the time is up, but onStop() returns early once the stopwatch
// stands, so the stop word is sent once per run.
void DialnormInstrument::update()
{
    Instrument::update();
    if (isTimeEnd())
        onStop();
}

QString DialnormInstrument::className()
{
    return QStringLiteral("DialnormInstrument");
}

// From here until new values are set, control words are dropped and getSplLeq() gives 0, so
// nothing reaches a program of the previous configuration. The stopwatch is left as it is.
void DialnormInstrument::startDspConfig()
{
    TRACE_FUNCTION();
    m_outputData = nullptr;
    m_groupIndex = 0;
    m_splDsp = nullptr;
}

std::vector<std::shared_ptr<Action>> DialnormInstrument::getAllActions()
{
    return {m_startAction, m_stopAction, m_resetAction};
}

void DialnormInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    m_startAction->addCallback(createEvent(&DialnormInstrument::onStart));
    m_stopAction->addCallback(createEvent(&DialnormInstrument::onStop));
    m_resetAction->addCallback(createEvent(&DialnormInstrument::onReset));
}

void DialnormInstrument::calculateBalNumRef(int& value)
{
    value = DialnormBalNumReference;
}

// Reads the stopwatch, so it must run after a change of it. Reset is not dimmed here and stays
// usable in each state.
void DialnormInstrument::updateButtons()
{
    m_startAction->setDimmed(isRunning() || isTimeEnd());
    m_stopAction->setDimmed(!isRunning());
}

void DialnormInstrument::writeLeqControl(int word)
{
    TRACE_FUNCTION();
    if (m_splDsp)
        m_splDsp->updateLeqDialnormSettings(m_groupIndex, word);
}

// After the time has ended, Start does nothing until a reset or a longer measuring time. With an
// automatic time of 0:00:00 the end is already reached at 0 s, so no run can begin.
void DialnormInstrument::onStart()
{
    TRACE_FUNCTION();
    if (!isRunning() && !isTimeEnd()) {
        writeLeqControl(LeqStart);
        m_stopWatch.start();
    }
    rebuildControlbar();
}

void DialnormInstrument::onStop()
{
    TRACE_FUNCTION();
    if (!isRunning())
        return;
    writeLeqControl(LeqStop);
    m_stopWatch.stop();
    rebuildControlbar();
}

void DialnormInstrument::onReset()
{
    TRACE_FUNCTION();
    // The word is chosen from the state before the reset and keeps its integrating bit: 0x003
    // becomes 0x103 while running, 0x001 becomes 0x101 while stopped.
    writeLeqControl(isRunning() ? LeqResetRunning : LeqResetStopped);
    m_stopWatch.reset(0);
    rebuildControlbar();
}

// The dimming is settled first, so that the control bar is updated from the current button states.
void DialnormInstrument::rebuildControlbar()
{
    updateButtons();
    if (g_instruments)
        g_instruments->updateControlbar();
}

// For example, 1:30:15 gives 3600 + 1800 + 15 = 5415 s. An hour value of 600000 gives 2160000000
// s, which a 32-bit int could not hold.
qint64 DialnormInstrument::getDialnormAutoSeconds() const
{
    return qint64(getHour()) * 3600 + qint64(getMinute()) * 60 + qint64(getSecond());
}

bool DialnormInstrument::isTimeEnd() const
{
    const qint64 elapsed = getElapsedTime();
    if (getMode() == DialnormModeAuto)
        return elapsed >= getDialnormAutoSeconds();
    return elapsed >= ManualEndSeconds;
}

int DialnormInstrument::getSplLeq()
{
    return m_outputData ? m_outputData->getDataNum() : 0;
}

int DialnormInstrument::getSplDialnorm()
{
    return getSplLeq();
}

QString DialnormInstrument::getModeLabel() const
{
    // An unknown mode gives the first item.
    const auto item = EnumItem<DialnormMode>::getEnumItem(g_dialnormModes, getMode());
    return item ? item->getLabel() : QString();
}

// Labels follow the order of the selection: channels labelled L and R give "L+R". Without a group
// each channel adds an empty text, but the plus signs between them remain.
QString DialnormInstrument::getSelectedChannelsLabel()
{
    QStringList labels;
    for (int channel : m_selectedChannels)
        labels.append(m_group ? m_group->getUserChannelLabel(channel) : QString());
    return labels.join(QLatin1Char('+'));
}
