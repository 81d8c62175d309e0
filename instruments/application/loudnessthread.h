#pragma once

#include "application/loudnesslogreader.h"
#include "application/loudnessset.h"
#include "config/instrumentgroup/iloudnesslogstore.h"
#include "utility/enumitem.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <utility>
#include <vector>

class AudioGroup;
class QSqlDatabase;
class QTimer;

enum LoggingMode : int {
    LoggingModeOff = 0,
    LoggingModeUsb = 1,
    LoggingModeIp = 2,
};

enum LoggingState : int {
    LoggingStateRegistered = 0,
    LoggingStateIp = 1,
    LoggingStateIpServed = 2,
    LoggingStateUsbNoStick = 3,
    LoggingStateUsbReady = 4,
    LoggingStateUsbLogging = 5,
    LoggingStateUsbFlushing = 6,
    LoggingStateUsbFailed = 7,
};

enum RecalcStatus : int {
    RecalcStatusUnknown = 0,
    RecalcStatusEmpty = 1,
    RecalcStatusInside = 2,
    RecalcStatusAfterEnd = 3,
    RecalcStatusElsewhere = 4,
};

enum LoadLoggingStatus : int {
    LoadLoggingStatusNoStick = 0,
    LoadLoggingStatusNoFile = 1,
    LoadLoggingStatusOpenFailed = 2,
    LoadLoggingStatusLoading = 3,
    LoadLoggingStatusDone = 4,
};

Q_DECLARE_METATYPE(LoggingMode)
Q_DECLARE_METATYPE(LoggingState)
Q_DECLARE_METATYPE(RecalcStatus)
Q_DECLARE_METATYPE(LoadLoggingStatus)

// The logging modes offered to the logging instrument, built by initLoggingDefines.
extern EnumItemList<LoggingMode> g_loggingModes;
// Fills g_loggingModes once; a later call finds it filled and leaves it.
void initLoggingDefines();

// The store's entry of one audio group. It stays at one address from
// registration to unregistration. cache and the fields after it change only
// under the write lock; the atomics are read without it.
struct LoggingGroup
{
    AudioGroup* audioGroup = nullptr;
    QDateTime fileDate;
    std::shared_mutex lock;
    std::atomic<bool> recalcEnabled { false };
    std::atomic<bool> timecodeMode { false };
    std::atomic<float> frameRate { 0.0f };
    std::atomic<int> firstFrame { -1 };
    std::atomic<int> lastFrame { -1 };
    int recalcEnd = 0;
    std::atomic<int> recalcStatus { RecalcStatusEmpty };
    QList<LoudnessSet> cache;
    // cache's size for the lock-free getters.
    std::atomic<int> cachedRecords { 0 };
    // Records trimmed off cache's front since it was last laid out: the list leaves
    // their room unused before the oldest record.
    int trimmedRoom = 0;
    // The oldest record not yet in the log file. Moved on by a write step under the
    // read lock, which only the store's thread does.
    std::atomic<int> writeIndex { 0 };
    int runStartIndex = -1;
    int runTime = 0;
    std::atomic<int> loggingMode { LoggingModeOff };
    std::atomic<int> loggingState { LoggingStateRegistered };
    std::atomic<int> flushPending { 0 };
    std::atomic<int> flushTotal { 0 };
    // The measurement set-up every log file of the group carries, made on the
    // registering thread, which owns the preset.
    QString configText;
    // Set under the write lock when the entry leaves the table.
    bool removed = false;

    // Wall-clock rules unless a timecode start has a frame rate to count with.
    bool countsFrames() const { return timecodeMode && frameRate > 0.0f; }
};

// Keeps the last three hours of loudness samples of every registered audio
// group. Lives in a thread of its own, which runs the queued slots and the USB
// poll. The audio groups call it directly on their own thread, so that every
// sample of a group reaches the cache in the order it was taken; each entry has
// its own lock for that.
class LoudnessThread : public ILoudnessLogStore
{
    Q_OBJECT

public:
    // Records of three hours at one record per 100 ms.
    static constexpr int CacheCapacity = 108000;
    // Room of a group's cache: a fifth more than three hours, so that trimming at the
    // front and appending at the end go on in one allocation.
    static constexpr int ReservedRecords = CacheCapacity + CacheCapacity / 5;
    // Logging ends in order on a stick with less room than this.
    static constexpr float MinFreeMb = 5.0f;

    // UTC now; QDateTime::currentDateTimeUtc without a clock.
    using UtcClock = QDateTime (*)();

    explicit LoudnessThread(UtcClock clock = nullptr);
    ~LoudnessThread() override;

    // The entry with its read lock held until releaseGroup; null for an unknown
    // name.
    LoggingGroup* lockGroup(const QString& name);
    void releaseGroup(LoggingGroup* group);
    int getCacheSize(const QString& name);
    // Seconds covered by the cache.
    int getTimerange(const QString& name);
    int getRecalculationStatus(const QString& name, int frame) override;
    int getTimecodeStart(const QString& name) override;
    int getTimecodeEnd(const QString& name) override;
    int getTimecodeRange(const QString& name);
    int getLoggingState(const QString& name);
    int getFlushPercentage(const QString& name);
    float getFreeDiskSpace() const { return m_freeDiskSpace; }
    bool hasUsbStick() const { return m_usbStick; }
    // Most records of one write step; any thread may set it.
    void setWriteBatchSize(int records) { m_writeBatchSize = records; }
    int getWriteBatchSize() const { return m_writeBatchSize; }
    void setStopEvent(const QString& name) override;
    Q_INVOKABLE void unregisterAudioGroups();
    void printHistogram(const QString& name);
    // The stick's log files the group may import, sorted by name; runs on the caller's
    // thread.
    QStringList getValidLoggingFiles(AudioGroup* group);
    // The config row's text of a log file written in the loaded preset.
    static QString loggingConfigurationText();

    // The IP hand-shake: the requester holds netlogMutex, invokes slotRequestData
    // and waits on responseReady; the answer is read under responseDataMutex.
    static std::mutex netlogMutex;
    static std::mutex responseDataMutex;
    static std::condition_variable_any responseReady;
    QList<LoudnessSet> responseSets() const { return m_responseSets; }
    // The status text of the last failure ("Could not find database!").
    QString statusText() const { return m_statusText; }

signals:
    void signalWriteSamplesDone(
        QString audioGroupName, int timetaken, int samplesWritten, int samplesLeft);
    void signalLoggingStateChanged(QString audioGroupName);
    void signalImportLoggingChanged(LoadLoggingStatus status, float progressPct);

public slots:
    // Call it directly: it takes what it needs of the group on the caller's thread and
    // reads the file on the store's thread, reporting by signalImportLoggingChanged.
    void slotImportLoggingFile(AudioGroup* audioGroup, QString dbFile);
    void slotRegisterAudioGroup(AudioGroup* audioGroup) override;
    void slotUnregisterAudioGroup(QString audioGroupName) override;
    void slotSetLoggingMode(QString audioGroupName, LoggingMode mode);
    void slotStartLogging(QString audioGroupName);
    void slotStopLogging(QString audioGroupName);
    void slotResetLoudness(QString audioGroupName) override;
    void slotWriteSamples(QString audioGroupName);
    void slotInsert(QString audioGroupName, QList<LoudnessSet> s, int flags) override;
    void slotRequestData(QString audioGroupName, uint64_t startTime);
    void slotUpdateUSBState();
    void slotEjectUSB();
    // Takes the flush steps of a group whose logging instrument has gone, one queued step
    // after another, until the flush ends; nothing unless the group flushes.
    void slotFinishFlush(QString audioGroupName);

private slots:
    // The unwritten records of an unregistered group, written and the file closed.
    void slotFinishLog(QString audioGroupName, QList<LoudnessSet> unwritten);

private:
    using Entry = std::shared_ptr<LoggingGroup>;

    // What an import needs of the group and the preset, taken on the caller's thread.
    struct ImportRequest
    {
        QString name;
        QString dbFile;
        bool timecodeMode = false;
        // Of the preset's timecode group; 0 without one.
        float frameRate = 0.0f;
    };

    // Null with the debug line for an unknown name.
    Entry findGroup(const QString& name, const char* operation) const;
    Entry findGroup(const QString& name) const;
    std::vector<std::pair<QString, Entry>> groupsSnapshot() const;
    void refreshFromGroup(LoggingGroup& entry, AudioGroup* group, bool firstTime);
    void rebuildGroupState(LoggingGroup& entry, AudioGroup* group);
    void rollLogFile(const QString& name, LoggingGroup& entry);
    QDateTime now() const;

    // The USB log files, on the store's thread only.
    static QString getLoggingPath();
    bool createUsbDatabase(const QString& name, LoggingGroup& entry);
    void flushDatabase(const QString& name, LoggingGroup& entry);
    // Closes and removes the group's connection and syncs the file systems.
    static void closeUsbDatabase(const QString& name);
    void updateDiskSpace();
    // Writes one batch from writeIndex on; false when the file refused it.
    bool writeBatch(const QString& name, LoggingGroup& entry, int& written, int& left);
    void finishLogOnStoreThread(const QString& name, const QList<LoudnessSet>& unwritten);
    void setLoggingState(const QString& name, LoggingGroup& entry, LoggingState state);

    // Listing and import of log files.
    bool hasStickMounted() const;
    static bool isListable(const QString& path, bool needsTimecode);
    void importLoggingFile(const ImportRequest& request);
    void refuseImport();
    // The whole file into records; false, with status 2 sent, when it cannot be read or
    // is no meter's log.
    bool readLogFile(const QString& path, float frameRate, QList<LoudnessSet>& records,
                     std::optional<LoudnessLogReader::Header>& header);
    bool readRecords(LoudnessLogReader& reader, float frameRate, QList<LoudnessSet>& records);
    // Puts records in the cache's place and starts the run bookkeeping afresh from them;
    // false when the group meanwhile left or logs.
    static bool replaceCache(LoggingGroup& entry, const QList<LoudnessSet>& records, const ImportRequest& request,
                             const std::optional<LoudnessLogReader::Header>& header);
    static bool isLoggingToUsb(const LoggingGroup& entry);
    bool splice(LoggingGroup& entry, const QList<LoudnessSet>& s, int flags);
    static void layOutAfresh(LoggingGroup& entry, qsizetype records);
    static void makeRoom(LoggingGroup& entry, qsizetype records);
    void append(LoggingGroup& entry, const QList<LoudnessSet>& s);
    // Opens or closes the run with the cached record at index by its events.
    static void followRun(LoggingGroup& entry, int index);
    void trim(LoggingGroup& entry);
    void updateFrameRange(LoggingGroup& entry);
    static int recalcStatusOf(const LoggingGroup& entry, int frame);
    static void processStopEvent(LoggingGroup& entry, const LoudnessSet& record);
    static int timerangeOf(const LoggingGroup& entry);
    static bool isResetAllowed(const LoggingGroup& entry);

    QList<LoudnessSet> m_responseSets;
    std::atomic<int> m_writeBatchSize { 200 };
    UtcClock m_clock = nullptr;
    // Guards the table, not the entries.
    mutable std::shared_mutex m_groupsLock;
    QMap<QString, Entry> m_groups;
    QString m_statusText;
    std::atomic<float> m_freeDiskSpace { 0.0f };
    std::atomic<bool> m_usbStick { false };
    quint64 m_maxResponseSets = 0;
    QTimer* m_usbPollTimer = nullptr;
};

// Creates the store in a low-priority thread of its own and sets
// g_loudnessThread; before any audio group exists. The clock is the store's UTC now.
void startLoudnessLogStore(LoudnessThread::UtcClock clock = nullptr);
// Quits and joins the store's thread, deletes the store and clears
// g_loudnessThread; after the last audio group is gone.
void stopLoudnessLogStore();
