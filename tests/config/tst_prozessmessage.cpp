/*
 * Checks ConfigManager::sendProzessMessage against small shell scripts: its result, the lines it
 * prints, the arguments a program receives and the end of one that runs too long. initTestCase
 * writes the scripts once into a temporary folder, and the tests then choose them by name through
 * stub(). Two scripts report back through files beside them, args.txt and sleeps.pid, so a test
 * that reads such a file removes it first and cannot pass on one left by an earlier run.
 */
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// A shell script that the runner starts directly; it never goes through a shell of ours.
bool writeStub(const QString& path, const QByteArray& body)
{
    return TestSupport::writeFile(path, "#!/bin/sh\n" + body + "\n")
        && QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

bool anyLineContains(const QStringList& lines, const QString& text)
{
    for (const QString& line : lines) {
        if (line.contains(text))
            return true;
    }
    return false;
}

} // namespace

class TestProzessMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void runs_data();
    void runs();
    void argumentsReachTheProgramAsWritten_data();
    void argumentsReachTheProgramAsWritten();
    void overrunningProgramIsStopped();
    void sixSecondsIsTheDefaultTimeOut();

private:
    QString stub(const QString& name) const { return m_folder.path() + "/" + name; }
    // The process that wrote its id into the file has ended and been reaped.
    bool hasEnded(const QString& pidFile) const;

    QTemporaryDir m_folder;
};

void TestProzessMessage::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(writeStub(stub("silent"), "exit 0"));
    QVERIFY(writeStub(stub("talks"), "echo hello"));
    QVERIFY(writeStub(stub("complains"), "echo oops >&2"));
    QVERIFY(writeStub(stub("fails"), "exit 3"));
    // The blanks in the name show that a program given with an argument list is taken as one path
    // and is not split.
    QVERIFY(writeStub(stub("fails silently on error"), "exit 1"));
    QVERIFY(writeStub(stub("killed"), "kill -9 $$"));
    // 1048576 zero bytes become as many x, far more than a Linux pipe usually holds, so the script
    // can end only if its output is read while it runs.
    QVERIFY(writeStub(stub("floods"), "head -c 1048576 /dev/zero | tr '\\0' x"));
    // The quoted "$@" hands on each argument unsplit, and the brackets make an empty one visible
    // as [].
    QVERIFY(writeStub(stub("args"), "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$(dirname \"$0\")/args.txt\""));
    // exec lets sleep take over the shell's process id, so the id in the file stays that of the
    // process to be stopped. Without it, sleep would be a child that could outlive the shell.
    QVERIFY(writeStub(stub("sleeps"), "echo $$ > \"$(dirname \"$0\")/sleeps.pid\"\nexec sleep 30"));
    QVERIFY(TestSupport::writeFile(stub("not executable"), "#!/bin/sh\nexit 0\n"));
}

void TestProzessMessage::runs_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("checkErrors");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("line");

    QTest::newRow("silent, status 0") << "silent" << true << true << "";
    QTest::newRow("standard output") << "talks" << true << false << "Error message from system : hello";
    QTest::newRow("standard error, checked") << "complains" << true << false << "Error message from system : oops";
    QTest::newRow("standard error, not checked") << "complains" << false << true << "";
    // The exit status counts even when checkErrors is off, unlike the text on standard error in
    // the row above.
    QTest::newRow("status 3") << "fails" << false << false << "exit status 3";
    QTest::newRow("status 1, checked") << "fails silently on error" << true << false << "exit status 1";
    QTest::newRow("ended by a signal") << "killed" << true << false << "ended by a signal";
    QTest::newRow("1 MiB of output") << "floods" << true << false << "Error message from system : xxxx";
    QTest::newRow("missing program") << "no such program" << true << false << "call not successfull";
    QTest::newRow("not executable") << "not executable" << true << false << "call not successfull";
}

void TestProzessMessage::runs()
{
    QFETCH(QString, program);
    QFETCH(bool, checkErrors);
    QFETCH(bool, result);
    QFETCH(QString, line);
    TestSupport::MessageCapture messages;

    QCOMPARE(ConfigManager::sendProzessMessage(stub(program), QStringList(), checkErrors), result);

    if (!line.isEmpty())
        QVERIFY2(anyLineContains(messages.lines(), line), qPrintable(messages.lines().join("\n").left(500)));
    if (program == "missing program")
        QVERIFY(anyLineContains(messages.lines(), "process : " + stub(program) + " call not successfull"));
    // A flood is quoted in part only.
    for (const QString& printed : messages.lines())
        QVERIFY(printed.size() < 8192);
}

void TestProzessMessage::argumentsReachTheProgramAsWritten_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QStringList>("received");

    QTest::newRow("single spaces") << "args" << "-t vfat /dev/loop0" << QStringList{"[-t]", "[vfat]", "[/dev/loop0]"};
    // Each blank separates, so "a  b" splits into a, an empty text and b.
    QTest::newRow("two spaces pass an empty argument") << "args" << "a  b" << QStringList{"[a]", "[]", "[b]"};
    QTest::newRow("quotes are plain characters") << "args" << "\"x y\" 'z' $HOME;"
                                                 << QStringList{"[\"x]", "[y\"]", "['z']", "[$HOME;]"};
    // With no argument text the program text itself is split at blanks, so this row yields the
    // path of args followed by one and two.
    QTest::newRow("empty argument text: the command line") << "args one two" << "" << QStringList{"[one]", "[two]"};
    QTest::newRow("empty argument text: program alone") << "args" << "" << QStringList();
}

void TestProzessMessage::argumentsReachTheProgramAsWritten()
{
    QFETCH(QString, program);
    QFETCH(QString, arguments);
    QFETCH(QStringList, received);
    QFile::remove(stub("args.txt"));

    QVERIFY(ConfigManager::sendProzessMessage(stub(program), arguments, true));

    const QString text = QString::fromUtf8(TestSupport::readFile(stub("args.txt")));
    // An empty argument was printed as [], so skipping empty parts drops nothing but the piece
    // after the last line break.
    QCOMPARE(text.split('\n', Qt::SkipEmptyParts), received);
}

bool TestProzessMessage::hasEnded(const QString& pidFile) const
{
    // An empty id means that the script never got as far as writing it, and that does not count as
    // ended.
    const QByteArray pid = TestSupport::readFile(pidFile).trimmed();
    return !pid.isEmpty() && !QFileInfo::exists("/proc/" + QString::fromLatin1(pid));
}

// The finish time-out is passed in, so a short one stands for the six seconds.
void TestProzessMessage::overrunningProgramIsStopped()
{
    QFile::remove(stub("sleeps.pid"));
    TestSupport::MessageCapture messages;

    QVERIFY(!ConfigManager::sendProzessMessage(stub("sleeps"), QString(), true, 300));

    QVERIFY(anyLineContains(messages.lines(), "process : " + stub("sleeps") + " call not successfull"));
    QVERIFY(hasEnded(stub("sleeps.pid")));
}

// The one slow case: the default finish time-out ends a program that runs on.
void TestProzessMessage::sixSecondsIsTheDefaultTimeOut()
{
    QFile::remove(stub("sleeps.pid"));

    // The script would end by itself after 30 seconds with status 0 and no output, which counts as
    // success, so a result of false shows that the time-out came first.
    QVERIFY(!ConfigManager::sendProzessMessage(stub("sleeps"), QStringList(), true));

    QVERIFY(hasEnded(stub("sleeps.pid")));
}

QUILLON_TEST(TestProzessMessage)
#include "tst_prozessmessage.moc"
