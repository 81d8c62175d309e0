// Listing and import of the stick's log files. The listing runs on the caller's
// thread; the import reads on the store's thread into a list of its own and swaps it
// into the group's cache under the write lock only once the whole file was read.
#include "application/loudnessthread.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "hardware/hardwaresimulated.h"
#include "utility/dir.h"
#include "utility/saturatedint.h"
#include "utility/storedfile.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

namespace {

// The listing never waits for a file's writer: a file busy at that moment stays
// listed unchecked, as any file that cannot be read.
constexpr int kListingBusyTimeoutMs = 0;
// The import waits a little, as the writer's commits are short.
constexpr int kImportBusyTimeoutMs = 100;

bool hasLogFileName(const QString& name)
{
    return name.toUpper().endsWith(QLatin1String(".DB"));
}

// A file of the log folder itself: no folder steps.
bool isPlainFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
        && name != QLatin1String("..");
}

bool startsByTimecode(AudioGroup* group)
{
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
    return standard && standard->startsByTimecode();
}

QString timecodeStopText()
{
    return QCoreApplication::translate("SettingsTestTimeControlStop", "link to timecode");
}

// Milliseconds between the first and the last record's timecodes at the file's frame
// rate; -1 when they run backwards.
int timecodeSpanMs(const QList<LoudnessSet>& records, float frameRate)
{
    const int frames = TimecodeDigits::frameCountOfPacked(records.last().timecode, frameRate)
        - TimecodeDigits::frameCountOfPacked(records.first().timecode, frameRate);
    return frames < 0 ? -1 : saturatedTruncation(float(frames) / frameRate * 1000.0f);
}

} // namespace

bool LoudnessThread::hasStickMounted() const
{
    return m_usbStick && !getUsbStickMountPath().isEmpty();
}

QStringList LoudnessThread::getValidLoggingFiles(AudioGroup* group)
{
    TRACE_FUNCTION();
    if (!hasStickMounted())
        return {};
    const bool needsTimecode = group && startsByTimecode(group);
    const QString folder = getLoggingPath();
    QStringList files;
    for (const QString& name : Dir(folder).getEntries()) {
        if (hasLogFileName(name) && isListable(folder + name, needsTimecode))
            files.append(name);
    }
    return files;
}

// A file that cannot be opened stays listed; the import reports it. An entry that is no
// regular file is no log at all, and is never opened: a named pipe would hold the
// listing until a writer came.
bool LoudnessThread::isListable(const QString& path, bool needsTimecode)
{
    const QString kind = nonRegularKindOf(path);
    if (!kind.isEmpty()) {
        qDebug().noquote() << QStringLiteral("Not listed, no regular file: ") + path + QStringLiteral(" is ") + kind;
        return false;
    }
    LoudnessLogReader reader(path, kListingBusyTimeoutMs);
    if (!reader.isOpen()) {
        qDebug().noquote() << QStringLiteral("Error reading db file: ") + reader.lastError();
        return true;
    }
    const std::optional<QString> version = reader.version();
    if (version && !LoudnessLogReader::isCompatibleVersion(*version)) {
        qDebug().noquote() << "Incompatible database version" << *version << "for file" << path;
        return false;
    }
    if (!needsTimecode)
        return true;
    const std::optional<LoudnessLogReader::Header> header = reader.header();
    if (!header)
        return true;
    if (header->timeReference == QLatin1String("Unknown") || header->timeReference == QLatin1String("None")) {
        qDebug().noquote() << QStringLiteral("Missing timecode in Audiogroup for file ") + path;
        return false;
    }
    if (header->stopText != timecodeStopText()) {
        qDebug().noquote() << QStringLiteral("Audiogroup not stored with timecode control for file ") + path;
        return false;
    }
    return true;
}

void LoudnessThread::slotImportLoggingFile(AudioGroup* audioGroup, QString dbFile)
{
    TRACE_FUNCTION();
    if (!audioGroup)
        return;
    ImportRequest request;
    request.name = audioGroup->getObjectName();
    request.dbFile = dbFile;
    request.timecodeMode = startsByTimecode(audioGroup);
    if (AudioGroup* timecodeGroup = g_configManager.getTimecodeAudioGroup())
        request.frameRate = timecodeGroup->getTimecodeFramerate();
    if (hasStickMounted() && !findGroup(request.name))
        slotRegisterAudioGroup(audioGroup);
    if (QThread::currentThread() == thread())
        importLoggingFile(request);
    else
        QMetaObject::invokeMethod(this, [this, request] { importLoggingFile(request); }, Qt::QueuedConnection);
}

bool LoudnessThread::isLoggingToUsb(const LoggingGroup& entry)
{
    const int state = entry.loggingState;
    return entry.loggingMode == LoggingModeUsb
        && (state == LoggingStateUsbLogging || state == LoggingStateUsbFlushing);
}

void LoudnessThread::refuseImport()
{
    emit signalImportLoggingChanged(LoadLoggingStatusOpenFailed, 0.0f);
    emit signalImportLoggingChanged(LoadLoggingStatusDone, 1.0f);
}

void LoudnessThread::importLoggingFile(const ImportRequest& request)
{
    TRACE_FUNCTION();
    if (!hasStickMounted()) {
        emit signalImportLoggingChanged(LoadLoggingStatusNoStick, 0.0f);
        return;
    }
    const QString path = getLoggingPath() + request.dbFile;
    // What is there but no regular file the reader refuses, and the import reports so.
    if (!isPlainFileName(request.dbFile) || !QFileInfo::exists(path)) {
        qDebug().noquote() << QStringLiteral("File '") + path + QStringLiteral("' does not exist");
        emit signalImportLoggingChanged(LoadLoggingStatusNoFile, 0.0f);
        return;
    }
    Entry entry = findGroup(request.name, "slotImportLoggingFile");
    if (!entry || isLoggingToUsb(*entry)) {
        if (entry)
            qDebug().noquote() << QStringLiteral("No import while ") + request.name + QStringLiteral(" logs to USB");
        refuseImport();
        return;
    }
    QList<LoudnessSet> records;
    std::optional<LoudnessLogReader::Header> header;
    if (!readLogFile(path, request.frameRate, records, header)) {
        emit signalImportLoggingChanged(LoadLoggingStatusDone, 1.0f);
        return;
    }
    if (!replaceCache(*entry, records, request, header)) {
        qDebug().noquote() << QStringLiteral("Import into ") + request.name
                + QStringLiteral(" dropped: the group left or started logging");
        refuseImport();
        return;
    }
    emit signalImportLoggingChanged(LoadLoggingStatusDone, 1.0f);
}

bool LoudnessThread::readLogFile(const QString& path, float frameRate, QList<LoudnessSet>& records,
                                 std::optional<LoudnessLogReader::Header>& header)
{
    LoudnessLogReader reader(path, kImportBusyTimeoutMs);
    if (reader.isOpen())
        header = reader.header();
    if (header && header->foreignFramerate)
        qDebug().noquote() << QStringLiteral("No timecode frame rate in file ") + path;
    else if (reader.isOpen() && readRecords(reader, frameRate, records))
        return true;
    else
        qDebug().noquote() << QStringLiteral("Something went wrong!") << reader.lastError();
    emit signalImportLoggingChanged(LoadLoggingStatusOpenFailed, 0.0f);
    return false;
}

bool LoudnessThread::readRecords(LoudnessLogReader& reader, float frameRate, QList<LoudnessSet>& records)
{
    QElapsedTimer timer;
    timer.start();
    const std::optional<qint64> total = reader.count();
    if (total)
        qDebug().noquote() << QStringLiteral("Total count ") + QString::number(*total);
    // Only what the file holds: the group's cache keeps its own reserved room.
    records.reserve(total.value_or(0));
    const auto progress = [this, total](qint64 read) {
        const float fraction = total && *total > 0 ? float(read) / float(*total) : 0.0f;
        emit signalImportLoggingChanged(LoadLoggingStatusLoading, fraction);
    };
    if (!reader.readRecords(frameRate, total.value_or(-1), records, progress))
        return false;
    qDebug().noquote() << QStringLiteral("Read ") + QString::number(records.size()) + QStringLiteral("loudness elements");
    qDebug().noquote() << QStringLiteral("Time: ") + QString::number(timer.elapsed()) + QStringLiteral("ms");
    return true;
}

bool LoudnessThread::replaceCache(LoggingGroup& entry, const QList<LoudnessSet>& records, const ImportRequest& request,
                                  const std::optional<LoudnessLogReader::Header>& header)
{
    const std::unique_lock<std::shared_mutex> locker(entry.lock);
    if (entry.removed || isLoggingToUsb(entry))
        return false;
    // Copied into the cache's reserved room, which live samples go on appending into;
    // clearing keeps the allocation, and the room trimmed off its front stays counted.
    entry.cache.clear();
    makeRoom(entry, records.size());
    entry.cache.append(records);
    entry.writeIndex = 0;
    entry.runTime = 0;
    entry.runStartIndex = -1;
    const QList<LoudnessSet>& cache = entry.cache;
    for (int i = 0; i < cache.size(); ++i)
        followRun(entry, i);
    // A run the file ends in counts up to its last record.
    if (entry.runStartIndex != -1)
        processStopEvent(entry, cache.last());
    if (request.timecodeMode) {
        entry.firstFrame = cache.isEmpty() ? -1 : cache.first().frame;
        entry.lastFrame = cache.isEmpty() ? -1 : cache.last().frame;
    } else if (header && header->isTimecodeBased() && !cache.isEmpty()) {
        const int spanMs = timecodeSpanMs(cache, header->timecodeFramerate);
        if (spanMs >= 0)
            entry.runTime = spanMs;
    }
    entry.cachedRecords = int(cache.size());
    return true;
}
