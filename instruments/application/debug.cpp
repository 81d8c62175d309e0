/*
 * Feeds the function trace ring and dumps it as text, and saves picture areas as numbered PNG
 * files. Each trace scope records itself with its thread and nesting level; a dump collects the
 * ring, groups the entries by thread and writes the calling thread's block last. The dump works
 * with static or stack memory and write(2), so that it can run inside a signal handler.
 * prepareCrashLog has to run first, because saveFunctionTrace only opens the path stored there.
 */
#include "debug.h"

#include "application/functiontracering.h"
#include "utility/writablepath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int kMaxDebugImages = 100;

// Nesting depth of the calling thread, so that indentation in the dump is per thread.
// Static TLS: the plug-in is loaded at run time, and a lazily allocated block would be
// reached through the dynamic thread vector on every scope.
__attribute__((tls_model("initial-exec"))) thread_local int t_functionLevel = 0;
std::atomic<int> g_DebugImageCounter{0};

// The crash log's path, resolved before any crash: the handler may not allocate.
char g_crashLogPath[4096] = {0};

// Buffered output made of write(2) calls alone, usable inside a signal handler.
class SignalSafeWriter
{
public:
    explicit SignalSafeWriter(int fd)
        : m_fd(fd)
    {
    }
    ~SignalSafeWriter() { flush(); }

    void text(const char* s)
    {
        if (!s)
            s = "(null)";
        while (*s)
            put(*s++);
    }

    void number(long long value)
    {
        // The longest 64-bit value has 20 digits, so 24 places are enough.
        char digits[24];
        int count = 0;
        // Negating in unsigned arithmetic also covers the lowest long long, whose positive
        // counterpart does not fit the signed type.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value)
                                                 : static_cast<unsigned long long>(value);
        // Digits come out lowest first and are written backwards: 305 is stored as 5, 0, 3.
        // Testing at the end makes 0 print one digit.
        do {
            digits[count++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0)
            put('-');
        while (count > 0)
            put(digits[--count]);
    }

    void flush()
    {
        const char* p = m_buffer;
        while (m_length > 0) {
            const ssize_t written = ::write(m_fd, p, size_t(m_length));
            // An interrupted write is repeated; any other failure drops the rest of the buffer, so
            // a dump cannot hang on a dead descriptor.
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                break;
            p += written;
            m_length -= int(written);
        }
        // Also empties the buffer after a failed write, since put relies on flush to make room.
        m_length = 0;
    }

private:
    void put(char c)
    {
        if (m_length == int(sizeof(m_buffer)))
            flush();
        m_buffer[m_length++] = c;
    }

    int m_fd;
    char m_buffer[1024];
    int m_length = 0;
};

// Threads are keyed by their handle narrowed to 32 bits.
int threadKey(unsigned long long handle)
{
    return static_cast<int>(static_cast<unsigned int>(handle));
}

// Stable insertion sort by thread key: entries of one thread keep ring order.
void sortByThread(tagCallStack* entries, int count)
{
    for (int i = 1; i < count; ++i) {
        const tagCallStack entry = entries[i];
        int j = i;
        // The strict comparison never moves an entry past one with the same key, which is what
        // keeps the sort stable. Sorting in place needs no allocation.
        while (j > 0 && threadKey(entries[j - 1].threadHandle) > threadKey(entry.threadHandle)) {
            entries[j] = entries[j - 1];
            --j;
        }
        entries[j] = entry;
    }
}

void writeEntry(SignalSafeWriter& out, const tagCallStack& entry)
{
    for (int i = 0; i < entry.level; ++i)
        out.text("  ");
    out.text(entry.function);
    out.text(" (");
    out.text(entry.file);
    out.text(") Call-ID: ");
    out.number(static_cast<long long>(entry.callNumber));
    out.text("\n");
}

void writeThreads(SignalSafeWriter& out, const tagCallStack* entries, int count, int activeKey, bool active)
{
    for (int i = 0; i < count; ++i) {
        const int key = threadKey(entries[i].threadHandle);
        // Selects either the calling thread's entries or those of all the others; the dump makes
        // one pass for each.
        if ((key == activeKey) != active)
            continue;
        // A heading is due where the key changes, so the entries must already be sorted by thread.
        const bool firstOfThread = i == 0 || threadKey(entries[i - 1].threadHandle) != key;
        if (firstOfThread) {
            out.text(active ? "\n\n ------------- ACTIVE Thread: " : "\n\n +++ Thread: ");
            out.number(key);
            out.text(active ? " -------------- \n\n" : " \n\n");
        }
        writeEntry(out, entries[i]);
    }
}

unsigned long long currentThreadHandle()
{
    return static_cast<unsigned long long>(reinterpret_cast<quintptr>(QThread::currentThreadId()));
}

} // namespace

FunctionTracer::FunctionTracer(const char* sourcePath, const char* functionName)
{
    // The level is recorded before it is raised: the outermost scope gets 0, a scope opened inside
    // it gets 1. The destructor lowers it again.
    FunctionTraceRing::record(sourcePath, functionName, currentThreadHandle(), t_functionLevel++);
}

FunctionTracer::~FunctionTracer()
{
    --t_functionLevel;
}

tagCallStack::tagCallStack(const char* function, const char* file, int level, unsigned long long threadHandle,
                           unsigned long long callNumber)
    : function(function)
    , file(file)
    , level(level)
    , threadHandle(threadHandle)
    , callNumber(callNumber)
{
}

void saveFunctionTraceImpl(int fd)
{
    // Static, so that the whole ring's copy takes no room on the stack of a crashing thread.
    static tagCallStack entries[FunctionTraceRing::Size];
    SignalSafeWriter out(fd);
    out.text("\n\n printFunctionTrace---------\n");
    const int count = FunctionTraceRing::collect(entries);
    sortByThread(entries, count);
    const int activeKey = threadKey(currentThreadHandle());
    writeThreads(out, entries, count, activeKey, false);
    writeThreads(out, entries, count, activeKey, true);
    out.text("---------printFunctionTrace\n");
}

void saveFunctionTraceImpl(FILE* stream)
{
    if (!stream)
        return;
    // The dump bypasses the stream's buffer, so text still waiting there must go out first to keep
    // its place before the dump.
    std::fflush(stream);
    saveFunctionTraceImpl(fileno(stream));
}

void printFunctionTrace()
{
    // Only the first call in the life of the process prints.
    if (!FunctionTraceRing::claimPrint())
        return;
    saveFunctionTraceImpl(STDOUT_FILENO);
}

void saveFunctionTrace()
{
    if (g_crashLogPath[0] == 0)
        return;
    const int fd = ::open(g_crashLogPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    // The writer inside flushes in its destructor, so all text has been handed over before the
    // descriptor is closed.
    saveFunctionTraceImpl(fd);
    ::close(fd);
}

void prepareCrashLog(const QString& path)
{
    const QString resolved = path.isEmpty() ? writablePath(QStringLiteral("../../configfs/crashlog.txt")) : path;
    // The directory is created now, because the crash path does no more than open the file.
    QDir().mkpath(QFileInfo(resolved).absolutePath());
    const QByteArray encoded = QFile::encodeName(resolved);
    // The terminating zero must fit too, so 4095 bytes is the longest path. A longer one clears
    // the stored path, which turns the crash log off.
    if (encoded.size() >= int(sizeof(g_crashLogPath))) {
        g_crashLogPath[0] = 0;
        return;
    }
    std::memcpy(g_crashLogPath, encoded.constData(), size_t(encoded.size()) + 1);
}

QString crashLogPath()
{
    return QFile::decodeName(g_crashLogPath);
}

void DebugWriteFileToDisc(const void* pixels, int width, int height, int x, int y, int w, int h,
                          int bitsPerPixel)
{
    TRACE_FUNCTION();
    if (!pixels || width <= 0 || height <= 0)
        return;
    // Claims a number atomically. A failed exchange reloads counter and the limit is tested again,
    // so concurrent callers get different numbers and the count stops at 100. The first image is
    // 001.png.
    int counter = g_DebugImageCounter.load();
    do {
        if (counter >= kMaxDebugImages)
            return;
    } while (!g_DebugImageCounter.compare_exchange_weak(counter, counter + 1));
    const int number = counter + 1;
    const bool argb = bitsPerPixel == 32;
    // Rows must be packed without padding: a width of 640 means 2560 bytes at 32 bits and 1280 at
    // any other depth, which is read as RGB16.
    const int bytesPerLine = width * (argb ? 4 : 2);
    // The image only wraps the caller's pixels, which must stay valid until the copied area has
    // been saved.
    const QImage frame(static_cast<const uchar*>(pixels), width, height, bytesPerLine,
                       argb ? QImage::Format_ARGB32 : QImage::Format_RGB16);
    const QString name = QStringLiteral("%1.png").arg(number, 3, 10, QLatin1Char('0'));
    frame.copy(x, y, w, h).save(writablePath(name), "PNG");
}
