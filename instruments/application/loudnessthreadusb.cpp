// The USB side of the loudness log store: log files on the stick, the logging states
// and the stick poll. Everything here runs on the store's thread, which owns the
// database connections, one per logging group and named after it.
#include "application/loudnessthread.h"

#include "application/debug.h"
#include "application/loudnesslogdatabase.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/hardware.h"
#include "hardware/hardwaresimulated.h"
#include "hardware/usbstickfolder.h"
#include "hardware/systemfunctions.h"
#include "utility/fastxml.h"
#include "utility/saturatedint.h"

#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QThread>


namespace {

const char* const kDriver = "QSQLITE";

// The two states in which the group's file takes batches: slotWriteSamples drops calls in other
// states, and the stick poll treats a missing stick as a lost log only in these.
bool isWriting(int state)
{
    return state == LoggingStateUsbLogging || state == LoggingStateUsbFlushing;
}

// The group's writing connection, as it is.
QSqlDatabase logConnection(const QString& name)
{
    // The false keeps Qt from opening a closed connection as a side effect of looking it up, so
    // callers can test isOpen() themselves.
    return QSqlDatabase::database(LoudnessLogDatabase::connectionName(name), false);
}

QString logFileName(const QString& name)
{
    // The name is kept by the connection alone, so it has to be asked for before closeUsbDatabase
    // removes that.
    return logConnection(name).databaseName();
}

QString globalText(QString (GlobalConfig::*getter)())
{
    // Without a global configuration the text is empty, and the file name is built all the same.
    return g_globalConfig ? (g_globalConfig->*getter)() : QString();
}

} // namespace

// Built where the preset lives, at registration.
QString LoudnessThread::loggingConfigurationText()
{
    XmlNode configuration(nullptr, false, QStringLiteral("Configuration"));
    g_configManager.getLoggingConfiguration(&configuration, true);
    return configuration.toString().replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QString LoudnessThread::getLoggingPath()
{
    // The trailing slash matters, as callers append the bare file name.
    return getUsbStickPathWithoutOvSuffix() + QStringLiteral("logging/");
}

void LoudnessThread::setLoggingState(const QString& name, LoggingGroup& entry, LoggingState state)
{
    // Stored before the signal goes out, so a directly connected receiver that asks for the state
    // gets the new one.
    entry.loggingState = state;
    emit signalLoggingStateChanged(name);
}

// On failure the connection may stay registered; slotStartLogging removes it by calling
// closeUsbDatabase.
bool LoudnessThread::createUsbDatabase(const QString& name, LoggingGroup& entry)
{
    TRACE_FUNCTION();
    const QString folder = getLoggingPath();
    // A connection left by a vanished stick goes first.
    closeUsbDatabase(name);
    QSqlDatabase database
        = QSqlDatabase::addDatabase(QString::fromLatin1(kDriver), LoudnessLogDatabase::connectionName(name));
    // A stick pulled since the last poll is not made anew in its place.
    if (!prepareUsbStickFolder(folder)) {
        qDebug().noquote() << QStringLiteral("Error creating logging path '") + folder + QStringLiteral("'.");
        return false;
    }
    database.setDatabaseName(LoudnessLogDatabase::freeFilePath(folder, globalText(&GlobalConfig::getDeviceName),
                                                               name, globalText(&GlobalConfig::getSerialNumber),
                                                               now()));
    if (!database.open() || !database.isValid()) {
        qDebug().noquote() << QStringLiteral("Something went wrong!") << database.lastError().text();
        return false;
    }
    QString configText;
    {
        // The text is copied under the lock and used after it, so that setting up the file on the
        // stick doesn't hold up threads that want to write to the cache.
        const std::shared_lock<std::shared_mutex> locker(entry.lock);
        configText = entry.configText;
    }
    return LoudnessLogDatabase::initialise(database, name, configText, getVersion());
}

// Does nothing when the group has no connection, so failure paths can call it without knowing how
// far the opening got.
void LoudnessThread::closeUsbDatabase(const QString& name)
{
    const QString connection = LoudnessLogDatabase::connectionName(name);
    if (!QSqlDatabase::contains(connection))
        return;
    // The handle is a temporary that is gone at the end of this statement; Qt warns that a
    // connection is still in use when removeDatabase runs while a QSqlDatabase copy of it exists.
    QSqlDatabase::database(connection, false).close();
    QSqlDatabase::removeDatabase(connection);
    fileSync();
}

void LoudnessThread::updateDiskSpace()
{
    m_freeDiskSpace = getUsbStickFreeSpaceMb();
}

void LoudnessThread::slotStartLogging(QString audioGroupName)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(audioGroupName, "slotStartLogging");
    if (!entry || entry->loggingMode != LoggingModeUsb || !hasStickMounted())
        return;
    // A file that cannot be made fails as a write would, so that the instrument shows it.
    if (!createUsbDatabase(audioGroupName, *entry)) {
        closeUsbDatabase(audioGroupName);
        setLoggingState(audioGroupName, *entry, LoggingStateUsbFailed);
        return;
    }
    {
        const std::unique_lock<std::shared_mutex> locker(entry->lock);
        entry->fileDate = now();
        // Starting from index 0 puts the records already in the cache into the new file too, not
        // just those that arrive from now on.
        entry->writeIndex = 0;
    }
    // The state has to be set before the first batch, which slotWriteSamples would otherwise
    // ignore. The signal waits until after it; if that batch failed, the state is
    // LoggingStateUsbFailed by then and is not overwritten here.
    entry->loggingState = LoggingStateUsbLogging;
    slotWriteSamples(audioGroupName);
    emit signalLoggingStateChanged(audioGroupName);
}

void LoudnessThread::slotStopLogging(QString audioGroupName)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(audioGroupName, "slotStopLogging");
    if (entry && entry->loggingMode == LoggingModeUsb)
        flushDatabase(audioGroupName, *entry);
}

// Fixes how many records the flush still owes and writes the first batch. The state goes back to
// ready in slotWriteSamples, once nothing is left.
void LoudnessThread::flushDatabase(const QString& name, LoggingGroup& entry)
{
    if (!logConnection(name).isOpen()) {
        m_statusText = QStringLiteral("Could not find database!");
        qDebug().noquote() << m_statusText;
        return;
    }
    entry.loggingState = LoggingStateUsbFlushing;
    {
        const std::shared_lock<std::shared_mutex> locker(entry.lock);
        // With 500 cached records and a write index of 380, 120 are pending out of a total of 120.
        // The total stays put while pending shrinks, which gives getFlushPercentage its ratio.
        entry.flushPending = int(entry.cache.size()) - entry.writeIndex;
        entry.flushTotal = entry.flushPending.load();
    }
    // With nothing pending this call writes no record, but it still ends the flush and closes the
    // file.
    slotWriteSamples(name);
}

// Writes at most one batch from the write index on. False means a closed connection, a vanished
// file or a failed write, and slotWriteSamples then closes the file and marks the group failed;
// written is set only on success.
bool LoudnessThread::writeBatch(const QString& name, LoggingGroup& entry, int& written, int& left)
{
    QSqlDatabase database = logConnection(name);
    if (!database.isValid() || !database.isOpen())
        return false;
    // An open handle can go on accepting writes after its file's path has disappeared, so the path
    // is checked before each batch.
    if (!QFileInfo::exists(database.databaseName())) {
        qDebug().noquote() << QStringLiteral("USB log file of ") + name + QStringLiteral(" is gone: ")
                + database.databaseName();
        return false;
    }
    int limit = m_writeBatchSize;
    if (entry.loggingState == LoggingStateUsbFlushing)
        limit = qMin(limit, entry.flushPending.load());
    // The batch is read in place and written under the read lock; the commit, which
    // waits for the medium, runs after it.
    std::shared_lock<std::shared_mutex> locker(entry.lock);
    const int from = entry.writeIndex;
    const int available = qMax(0, int(entry.cache.size()) - from);
    // A negative limit means no limit, also while flushing, as qMin keeps the negative value. With
    // a batch size of 50, 120 pending, 500 cached and an index of 380, count is 50 and 70 are
    // left.
    const int count = limit < 0 ? available : qMin(limit, available);
    LoudnessLogDatabase::BatchResult result;
    result.ok = true;
    if (count > 0)
        result = LoudnessLogDatabase::stage(database, entry.cache.constData() + from, count);
    if (result.ok)
        entry.writeIndex = from + count;
    left = qMax(0, int(entry.cache.size()) - entry.writeIndex);
    locker.unlock();
    if (result.ok && count > 0 && !LoudnessLogDatabase::commit(database)) {
        result.ok = false;
        // Trimming meanwhile moved the index with the records: the batch stays unwritten.
        locker.lock();
        // Stepping back by count works on the shifted index: a batch of 50 from 380 sets it to
        // 430, trimming 100 records makes that 330, and 280 is where the batch now starts. If
        // trimming cut into the batch itself, the result stops at 0.
        entry.writeIndex = qMax(0, entry.writeIndex - count);
    }
    if (!result.ok) {
        qDebug().noquote() << QStringLiteral("USB database write failed!");
        return false;
    }
    if (result.duplicates > 0)
        qDebug().noquote() << QStringLiteral("Skipped %1 records of %2 whose timestamp is already stored")
                                  .arg(result.duplicates)
                                  .arg(name);
    // The write index has moved past the duplicates as well, so written can be 0 although the
    // batch made headway.
    written = count - result.duplicates;
    return true;
}

void LoudnessThread::slotWriteSamples(QString audioGroupName)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(audioGroupName, "slotWriteSamples");
    if (!entry)
        return;
    // A queued call can arrive after the group finished, failed or lost its stick; writing then
    // would turn a settled state into a failure.
    if (!isWriting(entry->loggingState)) {
        qDebug().noquote() << QStringLiteral("Ignoring deferred USB write on ") + audioGroupName;
        return;
    }
    QElapsedTimer timer;
    timer.start();
    int written = 0;
    int left = 0;
    if (!writeBatch(audioGroupName, *entry, written, left)) {
        closeUsbDatabase(audioGroupName);
        setLoggingState(audioGroupName, *entry, LoggingStateUsbFailed);
        return;
    }
    // Checked after the batch, and it ends plain logging as well as a flush. Without a full stick,
    // plain logging goes on even when no record is left.
    const bool stickFull = getFreeDiskSpace() < MinFreeMb;
    bool finished = stickFull;
    if (entry->loggingState == LoggingStateUsbFlushing) {
        // With nothing unwritten left the flush is over, whatever records the file
        // already held.
        entry->flushPending = stickFull || left == 0 ? 0 : qMax(0, entry->flushPending - written);
        // While flushing, the signal reports what the flush still owes, not what the cache holds:
        // 120 pending less 50 written gives 70, even if new samples came in meanwhile.
        left = entry->flushPending;
        finished = left == 0;
    }
    if (finished) {
        if (stickFull)
            qDebug().noquote() << QStringLiteral("USB stick full, closing the log file of ") + audioGroupName
                    + QStringLiteral(": ") + logFileName(audioGroupName);
        setLoggingState(audioGroupName, *entry, LoggingStateUsbReady);
        closeUsbDatabase(audioGroupName);
    }
    emit signalWriteSamplesDone(audioGroupName, int(timer.elapsed()), written, left);
}

// Writes one batch per pass and queues itself again until the state leaves flushing, so other
// events of the store's thread get their turn between batches.
void LoudnessThread::slotFinishFlush(QString audioGroupName)
{
    TRACE_FUNCTION();
    Entry entry = findGroup(audioGroupName, "slotFinishFlush");
    if (!entry || entry->loggingState != LoggingStateUsbFlushing)
        return;
    slotWriteSamples(audioGroupName);
    if (entry->loggingState == LoggingStateUsbFlushing)
        QMetaObject::invokeMethod(this, "slotFinishFlush", Qt::QueuedConnection, Q_ARG(QString, audioGroupName));
}

void LoudnessThread::slotUpdateUSBState()
{
    TRACE_FUNCTION();
    m_usbStick = isUsbStickMounted();
    if (m_usbStick)
        updateDiskSpace();
    else
        m_freeDiskSpace = 0.0f;
    for (const auto& [name, group] : groupsSnapshot()) {
        LoggingGroup& entry = *group;
        const int state = entry.loggingState;
        // Only these two states simply follow the stick. A failed group keeps its state through
        // the poll, so the failure stays visible.
        if (state == LoggingStateUsbNoStick || state == LoggingStateUsbReady) {
            const LoggingState polled = m_usbStick ? LoggingStateUsbReady : LoggingStateUsbNoStick;
            if (polled != state)
                setLoggingState(name, entry, polled);
        } else if (isWriting(state) && !m_usbStick) {
            qDebug().noquote() << QStringLiteral("USB stick gone while logging ") + name + QStringLiteral(" to ")
                    + logFileName(name);
            // Ends the flush count, so that getFlushPercentage gives 100 instead of freezing
            // partway. The connection stays registered here; the next createUsbDatabase removes
            // it.
            entry.flushPending = 0;
            setLoggingState(name, entry, LoggingStateUsbNoStick);
        }
    }
}

void LoudnessThread::slotEjectUSB()
{
    TRACE_FUNCTION();
    if (!m_usbStick)
        return;
    unmountStick();
    // Polls at once instead of waiting for the next round, and asks for the mount state anew, so a
    // stick that is still mounted leaves the states as they were.
    slotUpdateUSBState();
}

int LoudnessThread::getFlushPercentage(const QString& name)
{
    Entry entry = findGroup(name, "getFlushPercentage");
    if (!entry)
        return 0;
    const int total = entry->flushTotal;
    // Nothing to flush counts as complete, which also avoids dividing by zero. Otherwise 30
    // pending of 120 gives 75.
    if (total == 0)
        return 100;
    return saturatedTruncation(100.0f * (1.0f - float(entry->flushPending) / float(total)));
}

// From another thread the call is queued with copies of its arguments and returns before the
// records are written; on the store's thread it is done on return.
void LoudnessThread::finishLogOnStoreThread(const QString& name, const QList<LoudnessSet>& unwritten)
{
    if (QThread::currentThread() == thread())
        slotFinishLog(name, unwritten);
    else
        QMetaObject::invokeMethod(this, "slotFinishLog", Qt::QueuedConnection, Q_ARG(QString, name),
                                  Q_ARG(QList<LoudnessSet>, unwritten));
}

// Works from the name and the list alone, without looking up the group, so it doesn't depend on
// the group still being registered.
void LoudnessThread::slotFinishLog(QString name, QList<LoudnessSet> unwritten)
{
    TRACE_FUNCTION();
    {
        QSqlDatabase database = logConnection(name);
        // Without a positive batch size the whole list goes in one piece. With 120 records and a
        // size of 50 the pieces are 50, 50 and 20; an empty list skips the loop, so a step of 0
        // does no harm.
        const int batch = m_writeBatchSize > 0 ? m_writeBatchSize.load() : int(unwritten.size());
        for (qsizetype from = 0; database.isOpen() && from < unwritten.size(); from += batch) {
            const int count = int(qMin<qsizetype>(batch, unwritten.size() - from));
            if (!LoudnessLogDatabase::insert(database, unwritten.constData() + from, count).ok) {
                qDebug().noquote() << QStringLiteral("USB database write failed!");
                break;
            }
        }
    }
    // Reached after a failed insert too. The block above ends first so that its database handle is
    // gone before the connection is removed.
    closeUsbDatabase(name);
}
