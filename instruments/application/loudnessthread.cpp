/*
 * Keeps the recent loudness records of the registered audio groups in memory and hands them to
 * logging, recalculation and network requests. A group's batch enters through slotInsert, which
 * judges it against the cached frames, makes room, splices or appends it, trims what exceeds three
 * hours and then publishes the new range for the lock-free getters. The table has one lock and
 * every entry its own; lookups return a shared pointer, so an entry outlives its removal while
 * somebody still uses it. startLoudnessLogStore must run before groups register, and
 * stopLoudnessLogStore unregisters those left before it ends the thread.
 */
#include "application/loudnessthread.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/maxoutputdata.h"
#include "utility/fastxml.h"
#include "utility/saturatedint.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

#include <cstdio>

std::mutex LoudnessThread::netlogMutex;
std::mutex LoudnessThread::responseDataMutex;
std::condition_variable_any LoudnessThread::responseReady;
EnumItemList<LoggingMode> g_loggingModes;

namespace {

constexpr int kUsbPollMs = 5000;
constexpr qint64 kThreeHoursMs = 10800000;
// The same three hours in seconds, for groups that count frames: trim multiplies it by the frame
// rate, so at 25 frames per second the limit is 270000 frames.
constexpr float kThreeHoursS = 10800.0f;

// The integrated output is expected at index 2. The result is null when the group has fewer than
// three outputs or another type sits there, so callers test it.
IntegratedOutputData* integratedOutput(AudioGroup* group)
{
    const QList<OutputData*> outputs = group->getLoudnessOutputDatas();
    return outputs.size() >= 3 ? dynamic_cast<IntegratedOutputData*>(outputs.at(2)) : nullptr;
}

// Loudness of an absolute scale is stored relative to the standard's target.
float targetOffset(AudioGroup* group)
{
    // With a target of -23, a stored value of 3 stands for -20 on an absolute scale. A relative
    // scale, or another loudness type, gets 0 and uses the stored value as it is.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
    return standard && standard->isScaleAbsolute() ? float(standard->getTargetLevel()) : 0.0f;
}

// An index beyond the list, or an output of another type, is passed over silently, since the set
// of outputs depends on the group.
void resetMax(const QList<OutputData*>& outputs, int index, float db)
{
    if (index < outputs.size())
        if (auto* max = dynamic_cast<MaxOutputData*>(outputs.at(index)))
            max->resetWithValue(db);
}

// Distance of two records: frames in timecode mode, else milliseconds.
qint64 distance(const LoggingGroup& entry, const LoudnessSet& from, const LoudnessSet& to)
{
    if (entry.countsFrames())
        return qint64(to.frame) - qint64(from.frame);
    // Timestamps are unsigned, so both are made signed before the subtraction; a record older than
    // the reference then gives a negative distance instead of a huge one.
    return qint64(to.timestamp) - qint64(from.timestamp);
}

void addLoggingMode(LoggingMode value, const char* name, const char* label)
{
    g_loggingModes.push_back(std::make_shared<EnumItem<LoggingMode>>(
        value, QString::fromLatin1(name), QString::fromLatin1(label), QStringLiteral("LoggingMode")));
}

} // namespace

void initLoggingDefines()
{
    TRACE_FUNCTION();
    if (!g_loggingModes.empty())
        return;
    // The macro only marks the label for the translation tools; the list keeps the untranslated
    // text.
    addLoggingMode(LoggingModeOff, "LoggingModeOff", QT_TRANSLATE_NOOP("SettingsLoggingMode", "off"));
    addLoggingMode(LoggingModeUsb, "LoggingModeUsb", QT_TRANSLATE_NOOP("SettingsLoggingMode", "USB"));
    addLoggingMode(LoggingModeIp, "LoggingModeIp", QT_TRANSLATE_NOOP("SettingsLoggingMode", "IP"));
}

LoudnessThread::LoudnessThread(UtcClock clock)
    : m_clock(clock)
{
    TRACE_FUNCTION();
    // Queued calls and signals copy their arguments by the registered type; without these
    // registrations Qt could not carry them between threads.
    qRegisterMetaType<LoggingMode>("LoggingMode");
    qRegisterMetaType<LoggingState>("LoggingState");
    qRegisterMetaType<RecalcStatus>("RecalcStatus");
    qRegisterMetaType<LoadLoggingStatus>("LoadLoggingStatus");
    qRegisterMetaType<QList<LoudnessSet>>("QList<LoudnessSet>");
    // Being a child of the store, the timer moves along with it in moveToThread, and Qt restarts
    // it there, so the poll runs on the store's thread although it is started here.
    m_usbPollTimer = new QTimer(this);
    connect(m_usbPollTimer, &QTimer::timeout, this, &LoudnessThread::slotUpdateUSBState);
    m_usbPollTimer->start(kUsbPollMs);
}

LoudnessThread::~LoudnessThread() = default;

QDateTime LoudnessThread::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

LoudnessThread::Entry LoudnessThread::findGroup(const QString& name) const
{
    const std::shared_lock<std::shared_mutex> locker(m_groupsLock);
    // An unknown name yields a null pointer. Otherwise the copied pointer keeps the entry alive
    // after the table lock is released, but the entry may leave the table at any moment, so
    // whoever changes it checks removed under its lock.
    return m_groups.value(name);
}

std::vector<std::pair<QString, LoudnessThread::Entry>> LoudnessThread::groupsSnapshot() const
{
    // Copies the entries, not the map: a copied map shares its nodes, and a later insert or
    // remove may take them for unshared (the count is read unordered) and change them in place.
    std::vector<std::pair<QString, Entry>> groups;
    const std::shared_lock<std::shared_mutex> locker(m_groupsLock);
    groups.reserve(size_t(m_groups.size()));
    for (auto it = m_groups.cbegin(); it != m_groups.cend(); ++it)
        groups.emplace_back(it.key(), it.value());
    return groups;
}

LoudnessThread::Entry LoudnessThread::findGroup(const QString& name, const char* operation) const
{
    Entry entry = findGroup(name);
    if (!entry)
        qDebug().noquote() << QString::fromLatin1(operation) + QStringLiteral(": ") + name
                + QStringLiteral(" not registered!");
    return entry;
}

LoggingGroup* LoudnessThread::lockGroup(const QString& name)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(name, "lockGroup");
    if (!entry)
        return nullptr;
    // Unregistration needs the write lock to mark and remove the entry. Once this read lock is
    // held on an unmarked entry, the table therefore keeps it, and the raw pointer stays valid
    // after the local shared pointer is gone.
    entry->lock.lock_shared();
    // Unregistered meanwhile: the table no longer keeps it alive.
    if (entry->removed) {
        entry->lock.unlock_shared();
        return nullptr;
    }
    return entry.get();
}

void LoudnessThread::releaseGroup(LoggingGroup* group)
{
    // The unlock must happen on the thread that called lockGroup. Until then that thread must not
    // call anything that takes the same group's write lock, such as slotInsert or setStopEvent, or
    // it waits for itself.
    if (group)
        group->lock.unlock_shared();
}

int LoudnessThread::getCacheSize(const QString& name)
{
    Entry entry = findGroup(name);
    if (!entry)
        return 0;
    const std::shared_lock<std::shared_mutex> locker(entry->lock);
    return int(entry->cache.size());
}

// In timecode mode the span of frames counts, so 1500 frames at 25 per second give 60. Otherwise
// finished runs and the open run are added: a runTime of 60000 ms and an open run from 100000 to
// 130500 give 90500 ms, returned as 90 whole seconds. Callers hold the entry's lock.
int LoudnessThread::timerangeOf(const LoggingGroup& entry)
{
    if (entry.countsFrames())
        return saturatedTruncation(float(entry.lastFrame - entry.firstFrame) / entry.frameRate);
    qint64 ms = entry.runTime;
    if (entry.runStartIndex != -1 && !entry.cache.isEmpty())
        ms += qint64(entry.cache.last().timestamp) - qint64(entry.cache.at(entry.runStartIndex).timestamp);
    return int(ms / 1000);
}

int LoudnessThread::getTimerange(const QString& name)
{
    Entry entry = findGroup(name);
    if (!entry)
        return 0;
    const std::shared_lock<std::shared_mutex> locker(entry->lock);
    return timerangeOf(*entry);
}

// With frames 1000 to 2000 cached at 25 per second, 1000 to 1999 are inside, 2000 to 2024 follow
// the end, and 999 or 2025 are elsewhere. The last cached frame itself thus counts as after the
// end. It reads atomics alone and needs no lock.
int LoudnessThread::recalcStatusOf(const LoggingGroup& entry, int frame)
{
    if (entry.cachedRecords == 0)
        return RecalcStatusEmpty;
    const int last = entry.lastFrame;
    const int d = frame - last;
    if (d >= 0 && float(d) < entry.frameRate)
        return RecalcStatusAfterEnd;
    if (frame >= entry.firstFrame && d < 0)
        return RecalcStatusInside;
    return RecalcStatusElsewhere;
}

int LoudnessThread::getRecalculationStatus(const QString& name, int frame)
{
    Entry entry = findGroup(name);
    if (!entry)
        return RecalcStatusUnknown;
    // Frame 0 asks for the status kept from the last insert; another frame is judged afresh
    // against the present range.
    return frame == 0 ? entry->recalcStatus.load() : recalcStatusOf(*entry, frame);
}

int LoudnessThread::getTimecodeStart(const QString& name)
{
    Entry entry = findGroup(name);
    // An unknown group gives 0, a registered one that has cached nothing yet gives -1.
    return entry ? entry->firstFrame.load() : 0;
}

int LoudnessThread::getTimecodeEnd(const QString& name)
{
    Entry entry = findGroup(name);
    return entry ? entry->lastFrame.load() : 0;
}

int LoudnessThread::getTimecodeRange(const QString& name)
{
    Entry entry = findGroup(name);
    return entry ? entry->lastFrame - entry->firstFrame : 0;
}

int LoudnessThread::getLoggingState(const QString& name)
{
    Entry entry = findGroup(name, "getLoggingState");
    return entry ? entry->loggingState.load() : 0;
}

void LoudnessThread::setStopEvent(const QString& name)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(name, "setStopEvent");
    if (!entry)
        return;
    const std::unique_lock<std::shared_mutex> locker(entry->lock);
    if (entry->cache.isEmpty())
        return;
    // The flag has to stay in the cached record, because trim later looks for stop events there;
    // processStopEvent then closes the run in the bookkeeping.
    entry->cache.last().events |= AudioGroup::LoudnessEventStop;
    processStopEvent(*entry, entry->cache.last());
}

void LoudnessThread::processStopEvent(LoggingGroup& entry, const LoudnessSet& record)
{
    // A stop without an open run adds nothing, so a repeated stop cannot count a run twice. A run
    // started at 5000 and stopped at 65000 adds 60000 ms to runTime; in timecode mode the run is
    // merely closed.
    if (entry.runStartIndex == -1)
        return;
    if (!entry.countsFrames())
        entry.runTime += int(
            qint64(record.timestamp) - qint64(entry.cache.at(entry.runStartIndex).timestamp));
    entry.runStartIndex = -1;
}

void LoudnessThread::unregisterAudioGroups()
{
    TRACE_FUNCTION();
    QStringList names;
    {
        // The names are copied and the lock released first, because slotUnregisterAudioGroup takes
        // the same mutex exclusively and would otherwise wait for this thread's own read lock.
        const std::shared_lock<std::shared_mutex> locker(m_groupsLock);
        names = m_groups.keys();
    }
    for (const QString& name : names)
        slotUnregisterAudioGroup(name);
}

void LoudnessThread::printHistogram(const QString& name)
{
    Entry entry = findGroup(name, "printHistogram");
    if (!entry)
        return;
    const std::shared_lock<std::shared_mutex> locker(entry->lock);
    // Starting at -1 leaves counts empty when no record has a bin. The loop below then never runs,
    // so an empty cache causes no division by zero.
    int largest = -1;
    for (const LoudnessSet& record : entry->cache)
        largest = qMax(largest, int(record.Ihisto));
    QList<int> counts(largest + 1, 0);
    for (const LoudnessSet& record : entry->cache) {
        if (record.Ihisto >= 0)
            ++counts[record.Ihisto];
    }
    // The total includes records without a bin, so the percentages may add up to less than 100. A
    // bin with 30 of 200 records prints 15 % and 10 stars; a bin that is not empty gets at least
    // one star.
    const int total = int(entry->cache.size());
    printf("Cache Histogram: Total=%d\n", total);
    for (int bin = 0; bin < counts.size(); ++bin) {
        const int c = counts.at(bin);
        if (c == 0)
            continue;
        printf("[%04d] %03d - %02d %% |", bin, c, 100 * c / total);
        printf("%s\n", QByteArray(qMax(1, 70 * c / total), '*').constData());
    }
    fflush(stdout);
}

// Called before the entry is in the table or with its write lock held, since fileDate and
// audioGroup are plain fields.
void LoudnessThread::refreshFromGroup(LoggingGroup& entry, AudioGroup* group, bool firstTime)
{
    entry.audioGroup = group;
    entry.recalcEnabled = (group->getLoudnessSetup() & AudioGroup::LoudnessSetupRecalc) != 0;
    entry.fileDate = now();
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
    // On a repeated registration with another loudness type, the timecode mode and frame rate that
    // the cached records were taken with stay in force.
    if (!standard && !firstTime)
        return;
    if (standard)
        entry.timecodeMode = standard->startsByTimecode();
    if (AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup())
        entry.frameRate = timecodeGroup->getTimecodeFramerate();
}

// A reloaded preset continues the measurement from the cache. Runs on the
// group's thread, which owns the group's outputs.
void LoudnessThread::rebuildGroupState(LoggingGroup& entry, AudioGroup* group)
{
    // A read lock is enough: the cache is only read here, and what changes are the group's own
    // outputs.
    const std::shared_lock<std::shared_mutex> locker(entry.lock);
    if (entry.cache.isEmpty())
        return;
    IntegratedOutputData* integrated = integratedOutput(group);
    // The reset comes before the duration, histogram and maxima are put back, so that it does not
    // wipe what the cache restores.
    group->resetLoudnessBasic();
    if (integrated) {
        group->setDurationWatch(timerangeOf(entry) * 1000);
        for (const LoudnessSet& record : entry.cache) {
            if (record.Ihisto != -1)
                integrated->addHisto(record.Ihisto);
        }
        integrated->updateSum();
    }
    if (group->isMaxRequired()) {
        const LoudnessSet& newest = entry.cache.last();
        const float offset = targetOffset(group);
        const QList<OutputData*> outputs = group->getLoudnessOutputDatas();
        resetMax(outputs, 4, newest.TPMax + offset);
        resetMax(outputs, 5, newest.MMax + offset);
        resetMax(outputs, 6, newest.SMax + offset);
    }
}

void LoudnessThread::slotRegisterAudioGroup(AudioGroup* audioGroup)
{
    TRACE_FUNCTION();
    if (!audioGroup)
        return;
    const QString name = audioGroup->getObjectName();
    const QString configText = loggingConfigurationText();
    Entry entry = findGroup(name);
    if (!entry) {
        qDebug().noquote() << QStringLiteral("Registering audio group ") + name
                + QStringLiteral(" with logging thread");
        entry = std::make_shared<LoggingGroup>();
        layOutAfresh(*entry, 0);
        refreshFromGroup(*entry, audioGroup, true);
        entry->configText = configText;
        // No other thread can reach the entry before this insert, so it is filled without its own
        // lock and appears in the table complete.
        const std::unique_lock<std::shared_mutex> locker(m_groupsLock);
        m_groups.insert(name, entry);
        return;
    }
    qDebug().noquote() << QStringLiteral("Audio group ") + name
            + QStringLiteral(" already registered with logging thread!");
    {
        const std::unique_lock<std::shared_mutex> locker(entry->lock);
        refreshFromGroup(*entry, audioGroup, false);
        entry->configText = configText;
        // The cached records stay, but logging starts over: with writeIndex at 0 the whole cache
        // counts as not yet written.
        entry->loggingMode = LoggingModeOff;
        entry->writeIndex = 0;
        entry->flushPending = 0;
    }
    // This follows the release of the write lock, because rebuildGroupState takes the same mutex
    // for reading.
    rebuildGroupState(*entry, audioGroup);
}

void LoudnessThread::slotUnregisterAudioGroup(QString audioGroupName)
{
    TRACE_FUNCTION();
    qDebug().noquote() << QStringLiteral("Unregistering audio group ") + audioGroupName
            + QStringLiteral(" with logging thread");
    Entry entry = findGroup(audioGroupName, "slotUnregisterAudioGroup");
    if (!entry)
        return;
    QList<LoudnessSet> unwritten;
    bool wasLogging = false;
    {
        // Waits for the readers; the table keeps the entry alive until it is marked.
        const std::unique_lock<std::shared_mutex> entryLocker(entry->lock);
        // Two callers may both have found the entry before either locked it; the second leaves
        // here, so the log is finished once.
        if (entry->removed)
            return;
        entry->removed = true;
        const int state = entry->loggingState;
        wasLogging = entry->loggingMode == LoggingModeUsb
            && (state == LoggingStateUsbLogging || state == LoggingStateUsbFlushing);
        // The records from writeIndex on are copied out under the lock, so that they can still be
        // written after the entry has left the table.
        if (wasLogging)
            unwritten = entry->cache.mid(entry->writeIndex);
        // The table lock is taken inside the entry lock. Code that locks an entry while holding
        // the table lock could deadlock against this, which is why lookups release the table
        // first. The local pointer keeps the entry, and the mutex still locked in it, alive past
        // the removal.
        const std::unique_lock<std::shared_mutex> tableLocker(m_groupsLock);
        m_groups.remove(audioGroupName);
    }
    if (wasLogging)
        finishLogOnStoreThread(audioGroupName, unwritten);
}

void LoudnessThread::slotSetLoggingMode(QString audioGroupName, LoggingMode mode)
{
    Entry entry = findGroup(audioGroupName, "slotSetLoggingMode");
    if (!entry)
        return;
    // Switching off leaves loggingState at its last value; isResetAllowed therefore looks at the
    // mode first.
    entry->loggingMode = mode;
    if (mode == LoggingModeUsb)
        entry->loggingState = LoggingStateUsbNoStick;
    else if (mode == LoggingModeIp)
        entry->loggingState = LoggingStateIp;
}

// The cache may be cleared while nothing depends on it: with logging off, with USB before logging
// begins, and with IP until slotRequestData has marked the group as served.
bool LoudnessThread::isResetAllowed(const LoggingGroup& entry)
{
    const int state = entry.loggingState;
    switch (entry.loggingMode.load()) {
    case LoggingModeOff:
        return true;
    case LoggingModeUsb:
        return state == LoggingStateUsbNoStick || state == LoggingStateUsbReady;
    case LoggingModeIp:
        return state == LoggingStateIp;
    default:
        return false;
    }
}

void LoudnessThread::slotResetLoudness(QString audioGroupName)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(audioGroupName, "slotResetLoudness");
    if (!entry || !isResetAllowed(*entry))
        return;
    const std::unique_lock<std::shared_mutex> locker(entry->lock);
    // The clearing comes first because layOutAfresh carries the cached records over into the new
    // allocation.
    entry->cache.clear();
    layOutAfresh(*entry, 0);
    entry->writeIndex = 0;
    entry->runStartIndex = -1;
    entry->runTime = 0;
    entry->firstFrame = -1;
    entry->lastFrame = -1;
    entry->recalcStatus = RecalcStatusEmpty;
    entry->cachedRecords = 0;
}

// A new log file every 24 hours; a full stick ends the logging. The database
// work runs on the store's thread.
void LoudnessThread::rollLogFile(const QString& name, LoggingGroup& entry)
{
    if (entry.loggingMode != LoggingModeUsb || entry.loggingState != LoggingStateUsbLogging)
        return;
    const QDateTime now = this->now();
    if (entry.fileDate <= now.addDays(-1)) {
        // Calls queued from one thread to one receiver keep their order, so the stop runs before
        // the start. Queuing also keeps both out of the write lock that slotInsert holds here.
        QMetaObject::invokeMethod(
            this, "slotStopLogging", Qt::QueuedConnection, Q_ARG(QString, name));
        QMetaObject::invokeMethod(
            this, "slotStartLogging", Qt::QueuedConnection, Q_ARG(QString, name));
        // Moved on at once, so that inserts arriving before the queued calls have run do not ask
        // for another new file.
        entry.fileDate = now;
    }
    if (getFreeDiskSpace() < MinFreeMb)
        QMetaObject::invokeMethod(
            this, "slotStopLogging", Qt::QueuedConnection, Q_ARG(QString, name));
}

void LoudnessThread::slotInsert(QString audioGroupName, QList<LoudnessSet> s, int flags)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(audioGroupName, "slotInsert");
    if (!entry)
        return;
    const std::unique_lock<std::shared_mutex> locker(entry->lock);
    // The group may have been unregistered while this call waited for the lock.
    if (entry->removed)
        return;
    // Ahead of the check for an empty batch, so that a call without records can still change the
    // file or end the logging.
    rollLogFile(audioGroupName, *entry);
    if (s.isEmpty())
        return;
    // Judged before the batch goes in, as the batch itself would shift the range it is compared
    // with.
    if (entry->recalcEnabled)
        entry->recalcStatus = recalcStatusOf(*entry, s.first().frame);
    makeRoom(*entry, s.size());
    if (entry->recalcStatus == RecalcStatusInside) {
        if (!splice(*entry, s, flags))
            return;
    } else {
        // Batches after the end and batches elsewhere are both added behind the newest record;
        // only one starting inside the range replaces cached records.
        append(*entry, s);
    }
    trim(*entry);
    updateFrameRange(*entry);
    // Set after the frame range because recalcStatusOf reads this count first and without the
    // lock: in timecode mode, a reader that sees the first records also finds their frames.
    entry->cachedRecords = int(entry->cache.size());
}

bool LoudnessThread::splice(LoggingGroup& entry, const QList<LoudnessSet>& s, int flags)
{
    // The value 4 in flags marks the first batch of a recalculation. Later batches start from
    // recalcEnd, the last frame of the batch before.
    const bool firstBatch = flags & 4;
    const int startFrame = firstBatch ? s.first().frame : entry.recalcEnd;
    const int endFrame = s.last().frame;
    entry.recalcEnd = endFrame;
    if (endFrame < startFrame) {
        qDebug().noquote() << QStringLiteral("slotInsert >>BUG<< Start: %1 > End: %2")
                                  .arg(startFrame)
                                  .arg(endFrame);
        for (const LoudnessSet& record : s)
            printf("%d\n", record.frame);
        fflush(stdout);
        return false;
    }
    QList<LoudnessSet>& cache = entry.cache;
    // A follow-up batch continues after the previous batch's last record, which the
    // cache already holds at the start frame.
    int lower = 0;
    // If the first batch covered frames 100 to 109 and the next brings 110 to 119, the next one
    // starts from 109, skips the new record there and replaces cached frames 110 to 119. Old
    // records in a gap between two batches are replaced as well.
    while (lower < cache.size()
           && (cache.at(lower).frame < startFrame || (!firstBatch && cache.at(lower).frame == startFrame)))
        ++lower;
    if (lower == cache.size()) {
        cache.append(s);
        return true;
    }
    int upper = lower;
    while (upper < cache.size() && cache.at(upper).frame <= endFrame)
        ++upper;
    if (IntegratedOutputData* integrated
        = entry.audioGroup ? integratedOutput(entry.audioGroup) : nullptr) {
        // The bins of the records about to be replaced leave the integrated histogram now, while
        // the cache still holds them.
        for (int i = lower; i < upper; ++i) {
            if (cache.at(i).Ihisto != -1)
                integrated->removeFromHisto(cache.at(i).Ihisto);
        }
    }
    // The batch may hold more or fewer records than it replaces, so the old range is removed and a
    // gap of the batch's size opened for the copy.
    cache.remove(lower, upper - lower);
    cache.insert(lower, s.size(), LoudnessSet());
    std::copy(s.cbegin(), s.cend(), cache.begin() + lower);
    for (int i = lower; i < cache.size(); ++i)
        cache[i].flags = LoudnessSet::FlagRecalculated;
    return true;
}

// The cache's records at the start of an allocation of the reserved room, or more when
// they need it.
void LoudnessThread::layOutAfresh(LoggingGroup& entry, qsizetype records)
{
    QList<LoudnessSet> laidOut;
    // Reserving before the append puts the records into the large allocation. ReservedRecords is
    // 129600, so 108000 cached records leave 21600 places free, which at one record per 100 ms
    // last 36 minutes until the next move.
    laidOut.reserve(qMax<qsizetype>(ReservedRecords, entry.cache.size() + records));
    laidOut.append(entry.cache);
    entry.cache.swap(laidOut);
    entry.trimmedRoom = 0;
}

// Once the room behind the newest record runs out, the records move to the front of a
// new allocation of the same size instead of letting the list double it.
void LoudnessThread::makeRoom(LoggingGroup& entry, qsizetype records)
{
    // The capacity covers the whole allocation, including the room trimmed off the front, so that
    // room counts as used. With 108000 records, 21600 trimmed and a capacity of 129600, one more
    // record leads to a new layout.
    if (entry.cache.size() + entry.trimmedRoom + records > entry.cache.capacity())
        layOutAfresh(entry, records);
}

void LoudnessThread::append(LoggingGroup& entry, const QList<LoudnessSet>& s)
{
    for (const LoudnessSet& record : s) {
        // Records go in one by one because followRun works with the index each has in the cache,
        // and a stop needs the start record of its run already there.
        entry.cache.append(record);
        followRun(entry, int(entry.cache.size()) - 1);
    }
}

void LoudnessThread::followRun(LoggingGroup& entry, int index)
{
    const LoudnessSet& record = entry.cache.at(index);
    // A start or reset takes precedence over a stop in the same record. It makes this record the
    // start of the run; time since an earlier start that was not stopped is not added to runTime.
    if (record.events & (AudioGroup::LoudnessEventStart | AudioGroup::LoudnessEventReset))
        entry.runStartIndex = index;
    else if (record.events & AudioGroup::LoudnessEventStop)
        processStopEvent(entry, record);
}

void LoudnessThread::trim(LoggingGroup& entry)
{
    QList<LoudnessSet>& cache = entry.cache;
    if (cache.isEmpty())
        return;
    qint64 excess = 0;
    if (entry.countsFrames()) {
        // At 25 frames per second, a cache spanning 270010 frames exceeds the limit of 270000 by
        // 10.
        excess = saturatedTruncation<qint64>(
            float(cache.last().frame - cache.first().frame) - kThreeHoursS * entry.frameRate);
    } else {
        excess = entry.runTime - kThreeHoursMs;
        if (entry.runStartIndex != -1)
            excess
                += qint64(cache.last().timestamp) - qint64(cache.at(entry.runStartIndex).timestamp);
    }
    if (excess <= 0)
        return;
    int removed = 0;
    int base = 0;
    qint64 d = 0;
    qint64 stopped = 0;
    // An excess above zero removes at least one record. In a single open run with records at 0,
    // 100 and 200 ms and an excess of 100, the first two go: the record that reaches the excess is
    // removed too.
    do {
        const LoudnessSet& record = cache.at(removed);
        d = distance(entry, cache.at(base), record);
        if (record.events & AudioGroup::LoudnessEventStop)
            stopped += d;
        if (record.events & AudioGroup::LoudnessEventStart)
            base = removed;
        ++removed;
    } while (removed < cache.size() && d + stopped < excess);
    cache.remove(0, removed);
    entry.trimmedRoom += removed;
    if (!entry.countsFrames())
        entry.runTime = int(qMax<qint64>(0, entry.runTime - (d + stopped)));
    entry.firstFrame = cache.isEmpty() ? -1 : cache.first().frame;
    // Both indexes point into the cache and must move with its front. After 8 removals a run start
    // at 20 becomes 12, while one at 5 becomes 0, so the run then counts from the oldest record
    // left.
    if (entry.runStartIndex != -1)
        entry.runStartIndex = qMax(0, entry.runStartIndex - removed);
    // Records can be trimmed before they were written; the index then stops at 0 and writing goes
    // on with the oldest one still cached.
    entry.writeIndex = qMax(0, entry.writeIndex - removed);
}

void LoudnessThread::updateFrameRange(LoggingGroup& entry)
{
    // This tests timecodeMode alone, not countsFrames, so the range follows the cache even while
    // the frame rate is still 0.
    if (!entry.timecodeMode)
        return;
    entry.firstFrame = entry.cache.isEmpty() ? -1 : entry.cache.first().frame;
    entry.lastFrame = entry.cache.isEmpty() ? -1 : entry.cache.last().frame;
}

void LoudnessThread::slotRequestData(QString audioGroupName, uint64_t startTime)
{
    TRACE_FUNCTION();
    std::unique_lock<std::mutex> responseLocker(responseDataMutex);
    // Emptied before the checks, so that a refused request leaves an empty answer and not that of
    // the previous request.
    m_responseSets.clear();
    Entry entry = findGroup(audioGroupName);
    if (!entry || entry->loggingMode != LoggingModeIp) {
        qDebug().noquote() << QStringLiteral("slotRequestData: ") + audioGroupName
                + QStringLiteral(" not registered or not in IP mode!");
        {
            // The requester holds this mutex until its wait releases it. Taking it for a moment
            // therefore proves that the requester is waiting, and the notification below cannot
            // come too early and be lost.
            const std::lock_guard<std::mutex> netlogLocker(netlogMutex);
        }
        responseLocker.unlock();
        responseReady.notify_one();
        return;
    }
    // From here on isResetAllowed refuses a reset, until slotSetLoggingMode puts the group back to
    // the plain IP state.
    entry->loggingState = LoggingStateIpServed;
    std::unique_lock<std::mutex> netlogLocker(netlogMutex);
    {
        const std::shared_lock<std::shared_mutex> locker(entry->lock);
        const QList<LoudnessSet>& cache = entry->cache;
        int i = 0;
        // Skips the records older than startTime; one stamped exactly startTime is part of the
        // answer.
        while (i < cache.size() && cache.at(i).timestamp < startTime)
            ++i;
        for (; i < cache.size() && quint64(m_responseSets.size()) < m_maxResponseSets; ++i)
            m_responseSets.append(cache.at(i));
    }
    // Both mutexes are free before the notification, so the woken requester does not run straight
    // into a lock held here.
    responseLocker.unlock();
    netlogLocker.unlock();
    responseReady.notify_one();
}

void startLoudnessLogStore(LoudnessThread::UtcClock clock)
{
    TRACE_FUNCTION();
    if (g_loudnessThread)
        return;
    auto* thread = new QThread;
    // Created without a parent, since Qt does not move an object that has one to another thread.
    auto* store = new LoudnessThread(clock);
    g_loudnessThread = store;
    store->moveToThread(thread);
    // The finishing thread deletes it, with its poll timer, on its own.
    QObject::connect(thread, &QThread::finished, store, &QObject::deleteLater);
    thread->start(QThread::InheritPriority);
    // Qt sets the priority of a running thread only, so this has to follow the start.
    thread->setPriority(QThread::LowPriority);
}

// The thread is deleted here, after the join: a plain library has no event loop
// that would run its deferred deletion.
void stopLoudnessLogStore()
{
    TRACE_FUNCTION();
    auto* store = qobject_cast<LoudnessThread*>(g_loudnessThread);
    if (!store)
        return;
    // Cleared first, so that whoever checks the pointer from now on no longer finds the store
    // while it shuts down.
    g_loudnessThread = nullptr;
    // Fetched while the store still exists. This function must run on a different thread: the
    // blocking call below would wait forever on the store's own.
    QThread* thread = store->thread();
    // The groups still registered write their unwritten records and close their files
    // on the store's thread, after the work already queued there; the store goes with
    // the thread's end.
    QMetaObject::invokeMethod(store, "unregisterAudioGroups", Qt::BlockingQueuedConnection);
    // The event loop ends after the unregistering is complete. Once wait returns, the store has
    // been deleted with the thread, and its pointer must not be used again.
    thread->quit();
    thread->wait();
    delete thread;
}
