/*
 * Opens FunctionTracer scopes, has the ring of recorded calls written to a file descriptor, and
 * compares the text that comes back. The helpers make flat or nested scopes and pick the entry
 * lines out of a dump. The ring and its call counter are shared by all threads and tests, so
 * init() resets them before every test and data row; the exact Call-IDs expected below depend on
 * that. Further tests cover standard output, the crash log and the numbered debug images.
 */
#include "functiontraceaccess.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/debug.h"
#include "application/threads.h"
#include "qor-crypt/process.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kHead[] = "\n\n printFunctionTrace---------\n";
const char kTail[] = "---------printFunctionTrace\n";

QByteArray dumpToBytes(const QString& folder)
{
    const QString path = folder + QStringLiteral("/dump.txt");
    // O_TRUNC lets a test dump twice into one folder without reading leftovers of the first dump.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    saveFunctionTraceImpl(fd);
    ::close(fd);
    return TestSupport::readFile(path);
}

// The tracer dies at the end of its pass through the loop, so the scopes follow one another at one
// depth instead of nesting.
void openScopes(int count)
{
    for (int i = 0; i < count; ++i)
        FunctionTracer tracer("application/tst.cpp", "scope");
}

void nestedScopes(int depth)
{
    if (depth == 0)
        return;
    // Stays alive during the recursive call below, which is what makes the next scope an inner
    // one. A depth of 3 records three entries, and 0 records none.
    FunctionTracer tracer("application/tst.cpp", "nested");
    nestedScopes(depth - 1);
}

// Drops the head, the tail and the thread headers but keeps leading spaces, so that callers can
// check the indentation.
QList<QByteArray> entryLines(const QByteArray& dump)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : dump.split('\n')) {
        if (line.contains("Call-ID:"))
            lines.append(line);
    }
    return lines;
}

} // namespace

class TestFunctionTracer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FunctionTraceAccess::reset(); }
    void emptyRingDumpsFrame();
    void dumpKeepsLast256OldestFirst();
    void indentationFollowsNesting();
    void otherThreadsComeFirst();
    void concurrentScopesLoseNoCount();
    void printsToStandardOutputOnce();
    void crashLogIsReplaced();
    void debugImagesStopAtHundred();
    void scopesNameTheirSourceAndFunction_data();
    void scopesNameTheirSourceAndFunction();
};

void TestFunctionTracer::emptyRingDumpsFrame()
{
    QTemporaryDir folder;
    // With nothing recorded, head and tail meet directly, without a thread header between them.
    QCOMPARE(dumpToBytes(folder.path()), QByteArray(kHead) + kTail);
}

void TestFunctionTracer::dumpKeepsLast256OldestFirst()
{
    QTemporaryDir folder;
    openScopes(300);
    const QByteArray dump = dumpToBytes(folder.path());
    QVERIFY(dump.startsWith(kHead));
    QVERIFY(dump.endsWith(kTail));
    QVERIFY(dump.contains(" ------------- ACTIVE Thread: "));
    QVERIFY(!dump.contains("+++ Thread"));
    const QList<QByteArray> lines = entryLines(dump);
    QCOMPARE(lines.size(), 256);
    // The 300 calls are numbered 0 to 299 and the ring holds 256, so the oldest one left is 300 -
    // 256 = 44 and the last line is 299.
    for (int i = 0; i < lines.size(); ++i)
        QCOMPARE(lines.at(i), QByteArray("scope (application/tst.cpp) Call-ID: ") + QByteArray::number(44 + i));
}

void TestFunctionTracer::indentationFollowsNesting()
{
    QTemporaryDir folder;
    nestedScopes(3);
    const QList<QByteArray> lines = entryLines(dumpToBytes(folder.path()));
    QCOMPARE(lines, (QList<QByteArray>{"nested (application/tst.cpp) Call-ID: 0",
                                       "  nested (application/tst.cpp) Call-ID: 1",
                                       "    nested (application/tst.cpp) Call-ID: 2"}));
}

void TestFunctionTracer::otherThreadsComeFirst()
{
    QTemporaryDir folder;
    openScopes(2);
    std::thread other([] { nestedScopes(2); });
    // Joining before the next scope fixes the numbering across threads: 0 and 1 here, 2 and 3 in
    // the other thread, then 4 here again.
    other.join();
    openScopes(1);
    const QByteArray dump = dumpToBytes(folder.path());
    const qsizetype otherHeader = dump.indexOf("\n\n +++ Thread: ");
    const qsizetype activeHeader = dump.indexOf("\n\n ------------- ACTIVE Thread: ");
    // indexOf gives -1 for a missing header, which fails here too; 0 would mean that the head is
    // not in front.
    QVERIFY(otherHeader > 0);
    QVERIFY(activeHeader > otherHeader);
    const QByteArray otherPart = dump.mid(otherHeader, activeHeader - otherHeader);
    QVERIFY(otherPart.contains("\nnested (application/tst.cpp) Call-ID: 2\n"));
    QVERIFY(otherPart.contains("\n  nested (application/tst.cpp) Call-ID: 3\n"));
    const QByteArray activePart = dump.mid(activeHeader);
    // Entries are grouped by thread, so 4 follows 1 directly although 2 and 3 were recorded in
    // between.
    QCOMPARE(entryLines(activePart), (QList<QByteArray>{"scope (application/tst.cpp) Call-ID: 0",
                                                        "scope (application/tst.cpp) Call-ID: 1",
                                                        "scope (application/tst.cpp) Call-ID: 4"}));
}

// Four threads open scopes while a fifth dumps the ring again and again: the ring
// takes no lock, so this runs under ThreadSanitizer too.
void TestFunctionTracer::concurrentScopesLoseNoCount()
{
    QTemporaryDir folder;
    const int devNull = ::open("/dev/null", O_WRONLY);
    std::atomic<bool> done{false};
    std::thread dumper([&] {
        while (!done.load())
            saveFunctionTraceImpl(devNull);
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] { openScopes(100000); });
    for (std::thread& thread : threads)
        thread.join();
    // Set after the writers are joined, so that the dumper keeps reading for as long as they
    // write.
    done.store(true);
    dumper.join();
    ::close(devNull);
    const QList<QByteArray> lines = entryLines(dumpToBytes(folder.path()));
    QCOMPARE(lines.size(), 256);
    // The pattern allows no leading spaces, as none of the four threads nests its scopes. A torn
    // line would not match either.
    const QRegularExpression entry(QStringLiteral("^scope \\(application/tst.cpp\\) Call-ID: (\\d+)$"));
    for (const QByteArray& line : lines) {
        const QRegularExpressionMatch match = entry.match(QString::fromLatin1(line));
        QVERIFY2(match.hasMatch(), line.constData());
        // Four times 100000 calls use the numbers 0 to 399999, so the last 256 begin at 399744. If
        // two threads shared a number, the count would end lower and the oldest entries would fall
        // below that.
        QVERIFY(match.captured(1).toLongLong() >= 400000 - 256);
    }
}

void TestFunctionTracer::printsToStandardOutputOnce()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("stdout.txt"));
    openScopes(1);
    // Empties the buffer first, or text printed earlier could end up in the capture file. No check
    // stands between the two dup2 calls, since a failure there would return with standard output
    // still redirected.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int capture = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(capture, STDOUT_FILENO);
    printFunctionTrace();
    printFunctionTrace();
    ::dup2(saved, STDOUT_FILENO);
    ::close(capture);
    ::close(saved);
    const QByteArray printed = TestSupport::readFile(path);
    // Two calls but one head: the second call printed no further trace.
    QCOMPARE(printed.count(kHead), 1);
    QVERIFY(printed.contains("scope (application/tst.cpp) Call-ID: 0"));
}

void TestFunctionTracer::crashLogIsReplaced()
{
    QTemporaryDir folder;
    {
        // Relative to the plug-in's working folder, two levels below the bundle's root.
        TestSupport::ScopedCurrentDir cwd(folder.filePath(QStringLiteral("vantrelfs/instruments")));
        prepareCrashLog();
    }
    // Two levels up from vantrelfs/instruments is the temporary folder itself, hence configfs
    // directly below it.
    QCOMPARE(crashLogPath(), folder.filePath(QStringLiteral("configfs/crashlog.txt")));
    openScopes(3);
    saveFunctionTrace();
    FunctionTraceAccess::reset();
    openScopes(1);
    saveFunctionTrace();
    const QByteArray log = TestSupport::readFile(crashLogPath());
    // The first save had three entries and the second has one. Appending would leave two heads and
    // four entries.
    QCOMPARE(log.count(kHead), 1);
    QCOMPARE(entryLines(log).size(), 1);

    // A log that cannot be opened writes nothing and does no harm.
    TestSupport::writeFile(folder.filePath(QStringLiteral("plain")), "file, not folder");
    // "plain" is a regular file, so no path below it can be opened, whatever rights the user has.
    prepareCrashLog(folder.filePath(QStringLiteral("plain/crashlog.txt")));
    saveFunctionTrace();
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("plain/crashlog.txt"))));
}

void TestFunctionTracer::debugImagesStopAtHundred()
{
    QTemporaryDir folder;
    TestSupport::ScopedCurrentDir cwd(folder.path());
    QImage frame(8, 4, QImage::Format_ARGB32);
    frame.fill(Qt::red);
    // One call more than the limit, so the 101st must leave no file. The names are padded to three
    // digits, which makes the sorting by name follow the numbers.
    for (int i = 0; i < 101; ++i)
        DebugWriteFileToDisc(frame.constBits(), 8, 4, 2, 1, 4, 2, 32);
    const QStringList written = QDir(folder.path()).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name);
    QCOMPARE(written.size(), 100);
    QCOMPARE(written.first(), QStringLiteral("001.png"));
    QCOMPARE(written.last(), QStringLiteral("100.png"));
    const QImage first(folder.filePath(QStringLiteral("001.png")));
    QCOMPARE(first.size(), QSize(4, 2));
    QCOMPARE(first.pixelColor(0, 0), QColor(Qt::red));
}

QUILLON_TEST(TestFunctionTracer)
// The library's scopes carry the names the compiler gives, relative to the source root.
void TestFunctionTracer::scopesNameTheirSourceAndFunction_data()
{
    QTest::addColumn<std::function<void()>>("call");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("free function") << std::function<void()>([] { setRefreshRate(30.0f); })
                                   << QByteArray("setRefreshRate (application/threads.cpp) Call-ID: 0");
    QTest::newRow("constructor, outside the plug-in tree")
        << std::function<void()>([] { Process process("true", StringList()); })
        << QByteArray("Process (qor-crypt/process.cpp) Call-ID: 0");
}

void TestFunctionTracer::scopesNameTheirSourceAndFunction()
{
    QFETCH(std::function<void()>, call);
    QFETCH(QByteArray, line);
    QTemporaryDir folder;
    call();
    const QList<QByteArray> lines = entryLines(dumpToBytes(folder.path()));
    QVERIFY(!lines.isEmpty());
    // Compares the first entry alone, because the called function may open further scopes of its
    // own.
    QCOMPARE(lines.first(), line);
}

#include "tst_functiontracer.moc"
