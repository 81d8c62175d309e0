/*
 * Controls the logging of an audio group's loudness to a USB stick, while a shared store,
 * LoudnessThread, does the writing. The constructor connects signals in both directions, the first
 * update sends the logging mode, and the USB action asks the store to start or stop. The store's
 * state reports then set the action's label and dimming. Writing runs as a chain: each finished
 * step is reported back, and the report leads to the next request, at once or after a timer.
 * Reports carry a group name, by which an instrument ignores those of other groups.
 */
#include "instrument/logginginstrument.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "hardware/hardware.h"
#include "instrumentview/loggingview.h"
#include "menu/loggingmenu.h"
#include "menubase/action.h"

#include <QCoreApplication>
#include <QDebug>
#include <QTimer>

#include <cstdio>
#include <iterator>

namespace {

// A row fills the entry of m_limits with the same index, so moving a row gives that entry another
// limit's key, label and range.
struct LoggingLimit
{
    const char* key;
    const char* label;
    const char* unit;
    float value;
    float minimum;
    float maximum;
};

// Main set, then secondary set; each value is also its default.
const LoggingLimit kLoggingLimits[] = {
    {"TruePeakMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum TruePeak"), "dBTP", -3.0f, -18.0f, 0.0f},
    {"MomentaryMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum Momentary"), "LU", 8.0f, -18.0f, 9.0f},
    {"ShorttermMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum Shortterm"), "LU", 3.0f, -18.0f, 9.0f},
    {"IntegratedMinMain", QT_TRANSLATE_NOOP("Settings", "Minimum Integrated"), "LU", -1.0f, -18.0f, 9.0f},
    {"IntegratedMaxMain", QT_TRANSLATE_NOOP("Settings", "Maximum Integrated"), "LU", 1.0f, -18.0f, 9.0f},
    {"TruePeakMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum TruePeak"), "dBTP", -3.0f, -18.0f, 0.0f},
    {"MomentaryMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum Momentary"), "LU", 8.0f, -18.0f, 9.0f},
    {"ShorttermMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum Shortterm"), "LU", 3.0f, -18.0f, 9.0f},
    {"IntegratedMinSecondary", QT_TRANSLATE_NOOP("Settings", "Minimum Integrated"), "LU", -1.0f, -18.0f, 9.0f},
    {"IntegratedMaxSecondary", QT_TRANSLATE_NOOP("Settings", "Maximum Integrated"), "LU", 1.0f, -18.0f, 9.0f},
};

// These stay source texts; the context named here must match the one given to setLabelContext in
// the constructor, or the translations are not found.
const char* const UsbRunLabel = QT_TRANSLATE_NOOP("LoggingInstrument", "USB run");
const char* const UsbCloseLabel = QT_TRANSLATE_NOOP("LoggingInstrument", "USB close");
const char* const UsbBusyLabel = QT_TRANSLATE_NOOP("LoggingInstrument", "USB busy");

// The USB action's look in a reported logging state; an empty label shows the
// action's name.
struct UsbActionLook
{
    // An int, so that the fallback look can hold -1, which is never compared with a state.
    int state;
    const char* label;
    bool dimmed;
};

const UsbActionLook kUsbActionLooks[] = {
    {LoggingStateUsbNoStick, UsbRunLabel, true},
    {LoggingStateUsbReady, UsbRunLabel, false},
    {LoggingStateUsbLogging, UsbCloseLabel, false},
    {LoggingStateUsbFlushing, UsbBusyLabel, true},
    {LoggingStateUsbFailed, "", true},
};

const UsbActionLook kOtherStateLook = {-1, "", false};

// The reference points into constant tables and stays valid after the return.
const UsbActionLook& usbActionLook(int state)
{
    for (const UsbActionLook& look : kUsbActionLooks) {
        if (look.state == state)
            return look;
    }
    return kOtherStateLook;
}

// A batch takes what the last step's speed writes in this time.
constexpr float BatchWindowMs = 5000.0f;
// Records arrive at ten a second.
constexpr int MsPerRecord = 100;
// A batch never shrinks to nothing, which would end the chain of steps, and never lets
// more records wait than half the three-hour cache, so that none is trimmed unwritten.
constexpr int MinWriteBatch = 10;
constexpr int MaxWriteBatch = LoudnessThread::CacheCapacity / 2;

// A step reported with no time, or less, counts as 1 ms.
int writeBatchFor(int timetakenMs, int samplesWritten)
{
    // Records per millisecond, divided as floats because 50 records in 100 ms would be 0 in
    // integers. Here the rate is 0.5, and 5000 ms of it make a batch of 2500, if the upper bound
    // allows that many.
    const float rate = float(samplesWritten) / float(qMax(timetakenMs, 1));
    // The bounds are applied before the conversion, so a very high rate cannot overflow the int.
    return int(qBound(float(MinWriteBatch), BatchWindowMs * rate, float(MaxWriteBatch)));
}

// Raster cells of the view, wide and high.
constexpr int CellsWide = 4;
constexpr float CellsHigh = 1.5f;

int rasterCells(const int* cells, float count)
{
    // A missing raster gives 0, and fractions are cut off: 1.5 cells of 25 pixels become 37.
    return cells ? int(float(cells[0]) * count) : 0;
}

} // namespace

LoggingInstrument::LoggingInstrument(AudioGroup* group)
    : BarInstrument(group)
    , LoudnessInstrument(group, true, true, false)
{
    TRACE_FUNCTION();
    m_usbAction = std::make_shared<Action>(this, QStringLiteral("USB"), UsbRunLabel);
    m_usbAction->setLabelContext("LoggingInstrument");
    // Decided once for this object; DSP setup, updates and the USB action all depend on it.
    m_valid = !isRecalculationLinked(group);
    initAttributes();
    m_audioGroup = group;
    // Nothing can be started until a report from the store sets the real look.
    m_usbAction->setDimmed(true);
    connectLogStore();
    m_modeSent = false;
    m_writeTimer = new QTimer(this);
    // One wait stands for one request; a repeating timer would go on asking without waiting for
    // the store's report.
    m_writeTimer->setSingleShot(true);
    connect(m_writeTimer, &QTimer::timeout, this, &LoggingInstrument::slotWriteSamples);
}

// The stop makes the store flush what the log has not written yet. No instrument asks
// for the flush's further steps any more, so the store takes them on by itself.
LoggingInstrument::~LoggingInstrument()
{
    TRACE_FUNCTION();
    // Read once before the stop is sent, so that the test further down still sees the state in
    // which logging was running.
    const int state = getLoggingState();
    if (state == LoggingStateUsbLogging)
        emit signalStopLogging(getAudioGroupName());
    LoudnessThread* store = logStore();
    // Queued after the stop signal, and Qt delivers events posted to one receiver in order, so the
    // store handles the stop first. The slot is looked up by name at run time: renaming it in the
    // store would compile and then fail here.
    if (store && (state == LoggingStateUsbLogging || state == LoggingStateUsbFlushing))
        QMetaObject::invokeMethod(store, "slotFinishFlush", Qt::QueuedConnection, Q_ARG(QString, getAudioGroupName()));
}

void LoggingInstrument::initAttributes()
{
    m_loggingEnabled.init(this, QStringLiteral("enableLogging"), QT_TRANSLATE_NOOP("Settings", "Logging"), true);
    m_loggingMode.init(this, QStringLiteral("loggingMode"), QT_TRANSLATE_NOOP("Settings", "Logging Mode"),
                       g_loggingModes, LoggingModeOff);
    m_cacheBarVisible.init(this, QStringLiteral("loggingCache"), QT_TRANSLATE_NOOP("Settings", "Cache Bar"), true);
    // Checks only the number of rows; their order has to be kept by hand.
    static_assert(std::size(kLoggingLimits) == LimitCount, "one row per limit");
    for (int i = 0; i < LimitCount; ++i) {
        const LoggingLimit& row = kLoggingLimits[i];
        m_limits[i].init(this, QString::fromLatin1(row.key), QString::fromLatin1(row.label), row.value, row.minimum,
                         row.maximum, row.value, QString::fromLatin1(row.unit));
    }
}

// Without the store the instrument sends nothing and hears nothing.
void LoggingInstrument::connectLogStore()
{
    LoudnessThread* store = logStore();
    if (!store) {
        std::printf("Error: Logging thread not yet initialized!");
        std::fflush(stdout);
        return;
    }
    connect(this, &LoggingInstrument::signalSetLoggingMode, store, &LoudnessThread::slotSetLoggingMode);
    connect(this, &LoggingInstrument::signalStartLogging, store, &LoudnessThread::slotStartLogging);
    connect(this, &LoggingInstrument::signalStopLogging, store, &LoudnessThread::slotStopLogging);
    connect(this, &LoggingInstrument::signalWriteSamples, store, &LoudnessThread::slotWriteSamples);
    // The store's reports go to each connected instrument, which is why both slots compare the
    // group name first.
    connect(store, &LoudnessThread::signalLoggingStateChanged, this, &LoggingInstrument::slotLoggingChanged);
    connect(store, &LoudnessThread::signalWriteSamplesDone, this, &LoggingInstrument::slotWriteSamplesDone);
}

LoudnessThread* LoggingInstrument::logStore()
{
    // Looked up at each use and null if the global is unset or of another type, so callers have to
    // test the result.
    return qobject_cast<LoudnessThread*>(g_loudnessThread);
}

bool LoggingInstrument::isRecalculationLinked(AudioGroup* group)
{
    // A missing group, a missing type and a type of another class all end as null here and count
    // as not linked.
    auto* type = dynamic_cast<LoudnessLoudnessType*>(group ? group->getLoudnessType() : nullptr);
    return type && type->getTestTimeControlStart() == TestTimeControlStartTimecodeRecalc;
}

bool LoggingInstrument::isAllowed(AudioGroup* group, LoudnessType* type)
{
    if (!type)
        return false;
    if (g_globalConfig && g_globalConfig->isSmartDevice())
        return false;
    // The same test as for m_valid, so a linked group is not offered the instrument, and one that
    // exists anyway stays inactive.
    return type->isLoudnessSumAllowed() && !isRecalculationLinked(group);
}

QString LoggingInstrument::className()
{
    return QStringLiteral("LoggingInstrument");
}

QString LoggingInstrument::getLabel()
{
    return QCoreApplication::translate("Instrument", "Logging");
}

void LoggingInstrument::setupDsp()
{
    TRACE_FUNCTION();
    if (m_valid)
        g_dspController.setupLogging(this);
}

InstrumentView* LoggingInstrument::createView(int x, int y, int width, int height)
{
    TRACE_FUNCTION();
    return new LoggingView(x, y, width, height, this);
}

MenuScreen* LoggingInstrument::createMenu()
{
    TRACE_FUNCTION();
    return new LoggingMenu(this);
}

int LoggingInstrument::getMinPixelWidth()
{
    // This is content, to which the border is added: with cells of 40 pixels, 160 plus 16 pixels
    // take five cells in InstrumentBase::getMinRasterWidth, not four.
    return rasterCells(g_rasterPixelWidth, CellsWide);
}

int LoggingInstrument::getMinPixelHeight()
{
    return rasterCells(g_rasterPixelHeight, CellsHigh);
}

int LoggingInstrument::getDefaultPixelWidth()
{
    return getMinPixelWidth();
}

int LoggingInstrument::getDefaultPixelHeight()
{
    return getMinPixelHeight();
}

InstrumentRotation LoggingInstrument::getInstrumentRotation()
{
    // Makes isInstrumentRotatable answer false, so the instrument keeps its one form.
    return InstrumentRotationNone;
}

// The store keeps the mode from then on; a new instrument object sends it again.
void LoggingInstrument::update()
{
    if (!m_valid)
        return;
    // The flag limits the signal to the first update of each object; later updates only run the
    // base part.
    if (!m_modeSent) {
        emit signalSetLoggingMode(getAudioGroupName(), LoggingMode(getLoggingMode()));
        m_modeSent = true;
    }
    Instrument::update();
}

void LoggingInstrument::initActionCallbacks()
{
    TRACE_FUNCTION();
    if (!m_valid)
        return;
    LoudnessInstrument::initActionCallbacks();
    m_usbAction->addCallback(createEvent(&LoggingInstrument::onToggleLogging));
}

std::vector<std::shared_ptr<Action>> LoggingInstrument::getAllActions()
{
    std::vector<std::shared_ptr<Action>> actions = LoudnessInstrument::getAllActions();
    // The action is offered only in USB mode, though it exists and follows the store's reports in
    // other modes as well.
    if (m_valid && getLoggingMode() == LoggingModeUsb)
        actions.push_back(m_usbAction);
    return actions;
}

std::vector<std::shared_ptr<Action>> LoggingInstrument::getCurrentControlbarActions()
{
    return getAllActions();
}

void LoggingInstrument::start()
{
    // Starts the loudness side only; the log is opened and closed through onToggleLogging.
    LoudnessInstrument::start();
}

void LoggingInstrument::stop()
{
    LoudnessInstrument::stop();
}

void LoggingInstrument::resetLoudness()
{
    LoudnessInstrument::resetLoudness();
}

// The action stays dimmed until the store reports the state it has moved to.
void LoggingInstrument::onToggleLogging()
{
    TRACE_FUNCTION();
    // Dimming doubles as the lock: a second press before the store has answered ends here.
    if (m_usbAction->isDimmed())
        return;
    LoudnessThread* store = logStore();
    const int state = getLoggingState();
    if (state == LoggingStateUsbReady) {
        // Without a store, or with free space not above the minimum, nothing is sent and the
        // action keeps its look.
        if (!(store && store->getFreeDiskSpace() > LoudnessThread::MinFreeMb))
            return;
        emit signalStartLogging(getAudioGroupName());
        // Shows the label of the expected state at once but dimmed; slotLoggingChanged replaces
        // both when the store reports.
        showUsbAction(UsbCloseLabel, true);
    } else if (state == LoggingStateUsbLogging) {
        emit signalStopLogging(getAudioGroupName());
        // If the store reports flushing next, the label changes again to the busy one.
        showUsbAction(UsbRunLabel, true);
    } else {
        qDebug() << "Unable to toggle logging!";
    }
}

void LoggingInstrument::showUsbAction(const char* label, bool dimmed)
{
    m_usbAction->setLabel(QString::fromLatin1(label));
    m_usbAction->setDimmed(dimmed);
    // The control bar may not exist yet or any more; the action keeps its new look either way.
    if (g_instruments)
        g_instruments->updateControlbar();
}

QString LoggingInstrument::getAudioGroupName() const
{
    return m_audioGroup ? m_audioGroup->getObjectName() : QString();
}

int LoggingInstrument::getLoggingState() const
{
    LoudnessThread* store = logStore();
    // Without a store the answer is a state that has no row among the looks and from which the USB
    // action starts nothing.
    return store ? store->getLoggingState(getAudioGroupName()) : LoggingStateRegistered;
}

bool LoggingInstrument::isOwnGroup(const QString& audioGroupName) const
{
    // The pointer test matters because a missing group yields an empty name, which would match a
    // report with an empty name.
    return m_audioGroup && audioGroupName == getAudioGroupName();
}

// The state is read anew: it may already be later than the one reported.
void LoggingInstrument::slotLoggingChanged(QString audioGroupName)
{
    if (!isOwnGroup(audioGroupName))
        return;
    const UsbActionLook& look = usbActionLook(getLoggingState());
    showUsbAction(look.label, look.dimmed);
}

void LoggingInstrument::slotWriteSamples()
{
    emit signalWriteSamples(getAudioGroupName());
}

// Any other state, or a step that wrote nothing, ends the chain until logging starts
// again.
void LoggingInstrument::slotWriteSamplesDone(QString audioGroupName, int timetaken, int samplesWritten,
                                             int samplesLeft)
{
    if (!isOwnGroup(audioGroupName) || getLoggingMode() != LoggingModeUsb)
        return;
    // While flushing, the next step is requested whatever the last one wrote, so the chain runs
    // until the store leaves that state. While logging, an empty step must not go on, as its rate
    // would be 0.
    const int state = getLoggingState();
    if (state == LoggingStateUsbFlushing)
        requestWriteStep();
    else if (state == LoggingStateUsbLogging && samplesWritten > 0)
        scheduleWriteStep(timetaken, samplesWritten, samplesLeft);
}

// More records waiting than a batch takes: the next step at once; fewer: when the
// missing ones have arrived.
void LoggingInstrument::scheduleWriteStep(int timetakenMs, int samplesWritten, int samplesLeft)
{
    LoudnessThread* store = logStore();
    if (!store)
        return;
    const int batch = writeBatchFor(timetakenMs, samplesWritten);
    // Set before the next step is requested, so that the step finds the new size in place.
    store->setWriteBatchSize(batch);
    // With a batch of 2500 and 300 records left, 2200 are missing, which at 100 ms each means a
    // wait of 220 seconds; with 2600 left the gap is -100 and the step is requested at once. A
    // negative count is taken as 0, so the wait never exceeds one full batch.
    const int gap = batch - qMax(samplesLeft, 0);
    if (gap <= 0)
        requestWriteStep();
    else
        m_writeTimer->start(gap * MsPerRecord);
}

void LoggingInstrument::requestWriteStep()
{
    // Cancels a wait still running from an earlier report, which would otherwise bring a second
    // request.
    m_writeTimer->stop();
    emit signalWriteSamples(getAudioGroupName());
}
