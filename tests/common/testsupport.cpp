/*
 * Gives tests controlled surroundings and readable results: a temporary working folder, settings
 * trees as text, captured output and messages, a clock set by hand, thread lists, file size limits
 * and a writer that dies in a transaction. The scoped classes change state of the whole process
 * (working directory, standard output, message handler) and put it back when they go, so nested
 * ones must end in reverse order. Two helpers fork, so that the limit or the sudden death stays in
 * a child, and the parent waits for it.
 */
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "datamodel/data.h"
#include "instrument/barinstrument.h"
#include "instrument/buttonsconfig.h"
#include "instrument/chartdefines.h"
#include "instrument/programmeterdefines.h"
#include "instrument/rtadefines.h"
#include "instrument/ssadefines.h"
#include "instrument/tracklayout.h"
#include "instrument/vectorscopedefines.h"
#include "menu/loudnesstimemenudefines.h"
#include "menubase/action.h"
#include "utility/enumitem.h"
#include "utility/fastxml.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <mutex>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each name is looked up by the item's value through getName, so the line shows what a lookup by
// value gives, in list order.
template<typename T>
QString tableLine(const char* name, const EnumItemList<T>& items)
{
    QStringList names;
    for (const auto& item : items)
        names.append(EnumItem<T>::getName(items, item->getValue()));
    return QString::fromLatin1(name) + QStringLiteral(": ") + names.join(QLatin1Char(','));
}

// Track layouts carry their name themselves, so they need a line builder of their own beside
// tableLine.
QString trackLayoutsLine()
{
    QStringList names;
    for (const TrackLayout* layout : g_trackLayouts)
        names.append(layout->getObjectName());
    return QStringLiteral("g_trackLayouts: ") + names.join(QLatin1Char(','));
}

// Copies, not links: the product writes pictures into its icon folder too.
bool copyShippedPictures(const QString& target)
{
    const QDir shipped(QDir::cleanPath(TestSupport::productWorkingFolder() + QStringLiteral("/../icons")));
    if (!QDir().mkpath(target))
        return false;
    const QStringList names = shipped.entryList(QDir::Files);
    // Stops at the first failed copy. QFile::copy does not overwrite, so a picture already in the
    // target counts as a failure.
    return std::all_of(names.cbegin(), names.cend(), [&](const QString& name) {
        return QFile::copy(shipped.filePath(name), target + QLatin1Char('/') + name);
    });
}

} // namespace

namespace TestSupport {

// The initialiser reads the old path before the body moves away. The folder is created first
// because setCurrent fails on a missing one.
ScopedCurrentDir::ScopedCurrentDir(const QString& path)
    : m_previous(QDir::currentPath())
{
    QDir().mkpath(path);
    QDir::setCurrent(path);
}

ScopedCurrentDir::~ScopedCurrentDir()
{
    QDir::setCurrent(m_previous);
}

TemporaryWorkFolder::TemporaryWorkFolder()
{
    const QString work = m_dir.path() + QStringLiteral("/fs/work");
    // m_cwd is set only after every step succeeded, so isValid() answers for all of them and a
    // failure leaves the working directory alone. Being declared after m_dir, m_cwd is destroyed
    // first: the process leaves the folder before it is removed.
    if (m_dir.isValid() && QDir().mkpath(work) && QDir().mkpath(configurationPath())
        && copyShippedPictures(m_dir.path() + QStringLiteral("/fs/icons")))
        m_cwd = std::make_unique<ScopedCurrentDir>(work);
}

// A file that cannot be opened gives an empty array, the same answer as an empty file.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Replaces the whole content. The folder must exist already, since opening a file does not create
// it.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString saveToText(Data& data, const QString& rootName)
{
    // xmlWriteFile only reads through the plain pointer here; the tree is freed once the text is
    // built.
    std::unique_ptr<XmlNode> root(xmlCreateRoot(rootName));
    data.save(root.get());
    return indentedText(root.get());
}

QString indentedText(XmlNode* node)
{
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, node);
    stream.flush();
    return text;
}

QString compactText(XmlNode* node)
{
    QString text;
    QTextStream stream(&text);
    xmlWriteFileSmall(&stream, node);
    stream.flush();
    return text;
}

std::unique_ptr<XmlNode> parse(const QString& text)
{
    // QTextStream wants a pointer to a string it may change, hence the copy. The caller owns the
    // returned tree.
    QString copy = text;
    QTextStream stream(&copy);
    return std::unique_ptr<XmlNode>(xmlReadFile(&stream));
}

void loadFromText(Data& data, const QString& text)
{
    // The tree is freed on return, so the object must not keep pointers to its nodes after load().
    std::unique_ptr<XmlNode> root = parse(text);
    data.load(root.get());
}

QStringList actionNames(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList names;
    for (const auto& action : actions)
        names << action->getName();
    return names;
}

StdoutCapture::StdoutCapture()
{
    m_file.open();
    // Text printed earlier may still sit in the buffer; without this flush it would land in the
    // capture file.
    std::fflush(stdout);
    m_saved = dup(fileno(stdout));
    // Redirects the descriptor itself, so output that bypasses the stdio buffer is captured as
    // well.
    dup2(m_file.handle(), fileno(stdout));
}

StdoutCapture::~StdoutCapture()
{
    restore();
}

// May be called again: the capture is then already over and the file is read from its start once
// more.
QString StdoutCapture::text()
{
    restore();
    // The redirected descriptor shared its file position with m_file, so the position stands at
    // the end of the output.
    m_file.seek(0);
    return QString::fromLocal8Bit(m_file.readAll());
}

void StdoutCapture::restore()
{
    // m_saved doubles as the sign that the capture is active, so the destructor does nothing after
    // text().
    if (m_saved < 0)
        return;
    // Must come before the switch back, or the last buffered lines would go to the real output
    // instead of the file.
    std::fflush(stdout);
    dup2(m_saved, fileno(stdout));
    close(m_saved);
    m_saved = -1;
}

namespace {

// The innermost capture takes every line; the plug-ins' threads write too.
std::mutex g_captureMutex;
// Top of a stack linked through m_outer. Qt takes a plain function as handler, so handle() finds
// its object here.
MessageCapture* g_currentCapture = nullptr;

} // namespace

MessageCapture::MessageCapture()
{
    const std::lock_guard<std::mutex> locker(g_captureMutex);
    m_outer = g_currentCapture;
    g_currentCapture = this;
    // In a nested capture the previous handler is handle() itself, so the outer capture goes on
    // collecting when the inner one ends.
    m_previous = qInstallMessageHandler(&MessageCapture::handle);
}

// Captures must end innermost first; otherwise g_currentCapture would be set back to the wrong
// object.
MessageCapture::~MessageCapture()
{
    const std::lock_guard<std::mutex> locker(g_captureMutex);
    qInstallMessageHandler(m_previous);
    g_currentCapture = m_outer;
}

QStringList MessageCapture::lines() const
{
    // The copy is made under the lock because another thread may be appending.
    const std::lock_guard<std::mutex> locker(g_captureMutex);
    return m_lines;
}

void MessageCapture::clear()
{
    const std::lock_guard<std::mutex> locker(g_captureMutex);
    m_lines.clear();
}

// Lines are not passed on to the previous handler, so neither an outer capture nor the console
// gets them. The mutex is not recursive: nothing in here may write a message itself.
void MessageCapture::handle(QtMsgType, const QMessageLogContext&, const QString& text)
{
    const std::lock_guard<std::mutex> locker(g_captureMutex);
    // A thread can enter just before the last capture ends and get the lock after it; its line is
    // then dropped.
    if (g_currentCapture)
        g_currentCapture->m_lines.append(text);
}

// Keeps its value from one test to the next in the same executable, so a test that relies on a
// starting time sets it first.
qint64 clockMicroseconds = 0;

qint64 steppedClock()
{
    return clockMicroseconds;
}

namespace {

// The trailing line break is trimmed. An empty name tells applicationThreads() to skip the thread.
QString threadName(const QString& taskFolder)
{
    QFile comm(taskFolder + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly))
        return {}; // ended while listed
    return QString::fromLocal8Bit(comm.readAll()).trimmed();
}

} // namespace

QStringList applicationThreads()
{
    // On Linux the main thread's id equals the process id. In process 100 named "tst_x", thread
    // 100 stays in the list while a thread 101 still called "tst_x" is left out.
    const QString mainThread = QString::number(getpid());
    const QString processName = threadName(QStringLiteral("/proc/self"));
    QStringList threads;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString name = threadName(tasks.filePath(tid));
        // A thread still carrying the process name has not named itself yet: a helper
        // being born. Every QThread names itself after its class when it starts.
        const bool unnamed = name == processName && tid != mainThread;
        // The kernel keeps 15 characters of a thread name, and "Thread (pooled)" is exactly 15
        // long, so it compares whole.
        if (!name.isEmpty() && !unnamed && name != QLatin1String("Thread (pooled)"))
            threads.append(tid + QLatin1Char(' ') + name);
    }
    return threads;
}

QStringList threadsStartedSince(const QStringList& before)
{
    QStringList started = applicationThreads();
    // Entries are compared as whole "tid name" texts, so a thread that was renamed in between
    // counts as started.
    started.removeIf([&before](const QString& thread) { return before.contains(thread); });
    return started;
}

QStringList definesTables()
{
    // The list is written out by hand: a new table appears only once it is added here, and moving
    // a line changes the text that tests compare.
    return {
        tableLine("g_overSensitivities", g_overSensitivities),
        tableLine("g_monitoringFunctions", g_monitoringFunctions),
        tableLine("g_referenceSamplerates", g_referenceSamplerates),
        tableLine("g_controlbarModes", g_controlbarModes),
        tableLine("g_groupTitleModes", g_groupTitleModes),
        tableLine("g_overHoldTimes", g_overHoldTimes),
        tableLine("g_decimalDigits", g_decimalDigits),
        tableLine("g_colorSchemes", g_colorSchemes),
        tableLine("g_syncRefs", g_syncRefs),
        tableLine("g_menuLockPins", g_menuLockPins),
        tableLine("g_screenResolutions", g_screenResolutions),
        tableLine("g_gpioFunctions", g_gpioFunctions),
        tableLine("g_timeFormats", g_timeFormats),
        tableLine("g_dateFormats", g_dateFormats),
        tableLine("g_outputRoutings", g_outputRoutings),
        tableLine("g_externalDataSources", g_externalDataSources),
        tableLine("g_remotePins", g_remotePins),
        tableLine("g_keyFunctions", g_keyFunctions),
        tableLine("g_buttonsOrientations", g_buttonsOrientations),
        tableLine("g_integrationTimes", g_integrationTimes),
        tableLine("g_momentaryIntegrationTimes", g_momentaryIntegrationTimes),
        tableLine("g_weightingFilters", g_weightingFilters),
        tableLine("g_testTimeControlStarts", g_testTimeControlStarts),
        tableLine("g_testTimeControlStops", g_testTimeControlStops),
        tableLine("g_splIntegrations", g_splIntegrations),
        tableLine("g_timecodeFramerates", g_timecodeFramerates),
        tableLine("g_timecodeTypes", g_timecodeTypes),
        tableLine("g_truepeakOverSensitivities", g_truepeakOverSensitivities),
        tableLine("g_monitoringModes", g_monitoringModes),
        tableLine("g_barOrientations", g_barOrientations),
        tableLine("g_barDesigns", g_barDesigns),
        tableLine("g_barStyles", g_barStyles),
        tableLine("g_numericTypes", g_numericTypes),
        tableLine("g_indicatorTypes", g_indicatorTypes),
        tableLine("g_peakholdFallbackTimes", g_peakholdFallbackTimes),
        tableLine("g_dcFilters", g_dcFilters),
        tableLine("g_peakholdIntegrationTimes", g_peakholdIntegrationTimes),
        tableLine("g_alarmHolds", g_alarmHolds),
        tableLine("g_lfeWeightingLevels", g_lfeWeightingLevels),
        tableLine("g_sumDiffModes", g_sumDiffModes),
        tableLine("g_loggingModes", g_loggingModes),
        tableLine("g_chartTimeRanges", g_chartTimeRanges),
        tableLine("g_chartTimeResolutions", g_chartTimeResolutions),
        tableLine("g_chartGraphStyles", g_chartGraphStyles),
        tableLine("g_chartGraphToleranceStyles", g_chartGraphToleranceStyles),
        tableLine("g_rtaRanges", g_rtaRanges),
        tableLine("g_rtaFilters", g_rtaFilters),
        tableLine("g_rtaBarOrganizations", g_rtaBarOrganizations),
        tableLine("g_rtaResolutions", g_rtaResolutions),
        tableLine("g_rtaBallistics", g_rtaBallistics),
        tableLine("g_rtaWeightingFilters", g_rtaWeightingFilters),
        tableLine("g_rtaPeakholdModes", g_rtaPeakholdModes),
        tableLine("g_ssaScales", g_ssaScales),
        tableLine("g_vectorscopeGridLines", g_vectorscopeGridLines),
        tableLine("g_vectorscopeGridTypes", g_vectorscopeGridTypes),
        tableLine("g_vectorscopeAgcs", g_vectorscopeAgcs),
        tableLine("g_vectorscopeChannelModes", g_vectorscopeChannelModes),
        tableLine("g_relativeGates", g_relativeGates),
        tableLine("g_silenceGates", g_silenceGates),
        trackLayoutsLine(),
        QStringLiteral("scales: ")
            + (g_scaleManager.getDigitalScaleNames() + g_scaleManager.getAnalogScaleNames()).join(QLatin1Char(',')),
    };
}

int runWithFileSizeLimit(long long limitBytes, const std::function<bool()>& action)
{
    // The child inherits a copy of the buffer; unflushed text would be printed by both processes.
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        // By default this signal kills the process; ignored, the write fails with an error that
        // the action can handle.
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{rlim_t(limitBytes), rlim_t(limitBytes)};
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool result = action();
        fflush(stdout);
        // Skips exit handlers and static destructors, which would otherwise run in the child on
        // state copied from the parent. It does not flush stdio either, hence the flush before it.
        _exit(result ? 1 : 0);
    }
    if (child < 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool dieInsideTransaction(const QString& path)
{
    fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        {
            QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("dying"));
            database.setDatabaseName(path);
            database.open();
            QSqlQuery query(database);
            // A small cache spills pages into the file, which writes the journal's header.
            query.exec(QStringLiteral("pragma cache_size=10"));
            query.exec(QStringLiteral("begin"));
            // With one row at timestamp 0, the first pass adds 1000000 and the second adds 2000000
            // and 3000000: four rows, none sharing a timestamp.
            for (int doubling = 0; doubling < 2; ++doubling)
                query.exec(QStringLiteral("insert into Loudness select timestamp + %1, timecode, programId, TP, TPMax, "
                                          "M100ms, M400ms, MMax, S, SMax, I, Ihisto, LRA, Events, Flags from Loudness")
                               .arg(1000000LL << doubling));
        }
        // The connection stays registered under its name, so leaving the block does not close it.
        // Exiting this way skips the orderly close that would roll back and remove the journal.
        _exit(0);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return false;
    // The child exits with 0 whether or not its statements worked; the journal file is the
    // evidence.
    return QFile::exists(path + QStringLiteral("-journal"));
}

bool runWithFileSizeLimitInProcess(long long limitBytes, const std::function<bool()>& action)
{
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // Only the soft limit is lowered, because an unprivileged process cannot raise its hard limit
    // again. The soft one may not exceed the hard one: asking for 4096 under a hard limit of 1000
    // gives 1000.
    const rlim_t soft = previous.rlim_max == RLIM_INFINITY ? rlim_t(limitBytes)
                                                           : std::min(rlim_t(limitBytes), previous.rlim_max);
    const rlimit limited{soft, previous.rlim_max};
    // The signal is ignored before the limit drops and handled again only after it is lifted, so
    // no write meets the limit with the deadly default in force. Both settings hold for all
    // threads of the process.
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limited);
    const bool result = action();
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);
    return result;
}

QString firstDifferingRow(const QString& actual, const QString& expected)
{
    // An empty answer means equal; QUILLON_COMPARE_TEXT relies on it.
    if (actual == expected)
        return QString();
    const QStringList actualRows = actual.split(QLatin1Char('\n'));
    const QStringList expectedRows = expected.split(QLatin1Char('\n'));
    qsizetype row = 0;
    // Ends at the first difference or where the shorter text stops. For "a" against "a\nb", row
    // becomes 1 and the message says row 2, with "(no row)" as the actual side.
    while (row < actualRows.size() && row < expectedRows.size() && actualRows.at(row) == expectedRows.at(row))
        ++row;
    const auto shown = [row](const QStringList& rows) {
        return row < rows.size() ? QLatin1Char('"') + rows.at(row) + QLatin1Char('"') : QStringLiteral("(no row)");
    };
    // Both rows go into one arg() call, so a "%3" inside the actual text is not taken for a
    // placeholder.
    return QStringLiteral("row %1 differs\n   Actual  : %2\n   Expected: %3")
        .arg(row + 1)
        .arg(shown(actualRows), shown(expectedRows));
}

} // namespace TestSupport
