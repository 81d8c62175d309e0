/*
 * Runs small real programs through Process and checks their output, exit status and descriptors.
 * The usual course is to start a child, write its input, close it, read the output and then wait
 * for the status. Several tests leave that order or move more data than a pipe holds, so a fault
 * in Process may show as a hang rather than a failed comparison. The tools sh, cat, printf, head,
 * yes and true must be on the path.
 */
#include "qor-crypt/process.h"

#include "testregistry.h"

#include <QDir>
#include <QTest>

#include <sstream>
#include <string>

namespace {

// Gives the arguments for the program sh, which takes the script as the one word after -c.
StringList shell(const char* script)
{
    StringList arguments;
    arguments << "-c" << script;
    return arguments;
}

int openDescriptorCount()
{
    // The listing itself holds a descriptor open, which is in every count and so cancels out in a
    // comparison. QDir::System is needed for pipes to be listed.
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size());
}

} // namespace

class TestProcess : public QObject
{
    Q_OBJECT

private slots:
    void readsChildOutput();
    void exitStatus_data();
    void exitStatus();
    void secondWaitDoesNotBlock();
    void argumentsBypassShell();
    void closeInEndsReader();
    void writeAndReadEchoes();
    void largeOutputDoesNotDeadlock();
    void waitDrainsBothPipes();
    void childGoneBeforeInputIsFailure();
    void waitReturnsWhileGrandchildWrites();
    void pipesStayWithTheirChild();
    void descriptorsAreClosed();
};

void TestProcess::readsChildOutput()
{
    Process process("sh", shell("echo one; echo two; echo three"));
    QCOMPARE(process.readAll(), std::string("one\ntwo\nthree\n"));
    QCOMPARE(process.wait(), 0);
}

void TestProcess::exitStatus_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QByteArray>("script");
    QTest::addColumn<int>("status");
    QTest::newRow("exit 3") << QByteArray("sh") << QByteArray("exit 3") << 3;
    // Death by a signal gives -1, not the 137 (128 + 9) a shell would report.
    QTest::newRow("killed by signal") << QByteArray("sh") << QByteArray("kill -9 $$") << -1;
    // A program that cannot be started shows up as status 127, as in a shell, and not as an error
    // from the constructor.
    QTest::newRow("missing program") << QByteArray("no-such-tool-on-any-path") << QByteArray() << 127;
    QTest::newRow("missing path") << QByteArray("/nonexistent/tool") << QByteArray() << 127;
}

void TestProcess::exitStatus()
{
    QFETCH(QByteArray, program);
    QFETCH(QByteArray, script);
    QFETCH(int, status);
    StringList arguments;
    // Without a script the program gets no arguments at all.
    if (!script.isEmpty())
        arguments << "-c" << script.constData();
    Process process(program.toStdString(), arguments);
    QCOMPARE(process.readAll(), std::string());
    QCOMPARE(process.wait(), status);
}

void TestProcess::secondWaitDoesNotBlock()
{
    Process process("sh", shell("exit 3"));
    QCOMPARE(process.wait(), 3);
    // The first wait() has collected the child, so there is no status left. The -1 is the same
    // value as for a child killed by a signal.
    QCOMPARE(process.wait(), -1);
}

void TestProcess::argumentsBypassShell()
{
    StringList arguments;
    std::string spaced("a b");
    // printf repeats its format for each further argument, so three arguments give three pieces
    // ending in "|". A shell in between would expand $HOME and split at the semicolon.
    arguments << "%s|" << spaced << "$HOME;echo x" << "'q'";
    Process process("printf", arguments);
    QCOMPARE(process.readAll(), std::string("a b|$HOME;echo x|'q'|"));
    QCOMPARE(process.wait(), 0);
}

void TestProcess::closeInEndsReader()
{
    Process process("cat", StringList());
    QVERIFY(process.writeAll("line\n"));
    // cat ends only at the end of its input, so without this readAll() would wait forever. The
    // second call checks that closing twice does no harm.
    process.closeIn();
    process.closeIn();
    QCOMPARE(process.readAll(), std::string("line\n"));
    QCOMPARE(process.wait(), 0);
}

void TestProcess::writeAndReadEchoes()
{
    std::string input;
    for (int i = 0; i < 20000; ++i)
        input += char('a' + i % 26);
    {
        Process process("cat", StringList());
        std::istringstream in(input);
        std::ostringstream out;
        // The limit is half of the 20000 characters, so only the first 10000 may come back.
        QVERIFY(process.writeAndRead(&in, &out, 10000));
        QCOMPARE(out.str(), input.substr(0, 10000));
        // This test never calls closeIn(), so cat can end only if Process has closed its input by
        // itself.
        QCOMPARE(process.wait(), 0);
    }
    {
        Process process("cat", StringList());
        std::istringstream in(input);
        std::ostringstream out;
        QVERIFY(process.writeAndReadAll(&in, &out));
        QCOMPARE(out.str(), input);
    }
    {
        Process process("cat", StringList());
        std::istringstream in(input);
        QVERIFY(process.write(&in, 300));
        process.closeIn();
        QCOMPARE(process.readAll(), input.substr(0, 300));
    }
}

// Each stream carries 1 MiB, more than a pipe holds by default. A reader that emptied only
// standard output would wait for a child that is itself stuck writing to standard error.
void TestProcess::largeOutputDoesNotDeadlock()
{
    // Standard error fills its pipe before any output appears.
    Process process("sh", shell("head -c 1048576 /dev/zero >&2; head -c 1048576 /dev/zero"));
    std::ostringstream out;
    QVERIFY(process.readAll(&out));
    QCOMPARE(out.str().size(), size_t(1048576));
    QCOMPARE(process.wait(), 0);
}

void TestProcess::waitDrainsBothPipes()
{
    // Nobody reads before wait(), so the child can reach its exit only if wait() empties both
    // pipes.
    Process process("sh", shell("head -c 1048576 /dev/zero; head -c 1048576 /dev/zero >&2; exit 4"));
    QCOMPARE(process.wait(), 4);
    // What the child wrote is still there for a late reader.
    QCOMPARE(process.readAll().size(), size_t(1048576));
}

void TestProcess::childGoneBeforeInputIsFailure()
{
    // More than a pipe holds, so the write is still going when the child ends.
    const std::string input(1 << 20, 'x');
    {
        Process process("true", StringList());
        // Writing to a pipe without a reader raises SIGPIPE, which by default ends the writer. The
        // test needs a false result instead, with the child's own status still available.
        QVERIFY(!process.writeAll(input));
        QCOMPARE(process.wait(), 0);
    }
    {
        Process process("sh", shell("echo early; exit 2"));
        std::istringstream in(input);
        std::ostringstream out;
        QVERIFY(!process.writeAndRead(&in, &out, int(input.size())));
        // Output written before the child ended is delivered even though sending the input failed.
        QCOMPARE(out.str(), std::string("early\n"));
        QCOMPARE(process.wait(), 2);
    }
}

// The background writer keeps the output pipe busy after its parent ended;
// it dies of the closed pipe when the object goes.
void TestProcess::waitReturnsWhileGrandchildWrites()
{
    // yes inherits the output pipe, so its end does not come while yes runs. wait() has to go by
    // the exit of the shell itself.
    Process process("sh", shell("yes & exit 5"));
    QCOMPARE(process.wait(), 5);
}

// A child started later must not hold the input of an earlier one open.
void TestProcess::pipesStayWithTheirChild()
{
    Process first("cat", StringList());
    // Started while the first child's input is open. If it inherited that end, closeIn() on the
    // first would not end its cat, and readAll() below would hang.
    Process second("cat", StringList());
    QVERIFY(first.writeAll("first\n"));
    first.closeIn();
    QCOMPARE(first.readAll(), std::string("first\n"));
    QCOMPARE(first.wait(), 0);
    second.closeIn();
    QCOMPARE(second.wait(), 0);
}

void TestProcess::descriptorsAreClosed()
{
    // Neither block calls wait(), so the descriptors have to be released by the destructor, after
    // a normal start as well as a failed one.
    const int before = openDescriptorCount();
    {
        Process process("sh", shell("echo x; echo y >&2"));
        QCOMPARE(process.readAll(), std::string("x\n"));
    }
    {
        Process process("no-such-tool-on-any-path", StringList());
    }
    QCOMPARE(openDescriptorCount(), before);
}

QUILLON_TEST(TestProcess)
#include "tst_process.moc"
