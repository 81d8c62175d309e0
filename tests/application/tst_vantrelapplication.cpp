#include "application/audiotransferthread.h"
#include "application/debug.h"
#include "application/frameratemeter.h"
#include "application/instruments.h"
#include "application/threads.h"
#include "application/vantrelapplication.h"
#include "client/instrumentsclient.h"
#include "config/globalconfig.h"
#include "config/configmanager.h"
#include "config/defines.h"
#include "config/instrumentgroup/iloudnesslogstore.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "hardware/desktophardwaredevice.h"
#include "hardware/hardware.h"
#include "instrument/instrument.h"
#include "instrumentsupdatethreadaccess.h"
#include "recordinghost.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"
#include "utility/fastxml.h"
#include "view/fastfont.h"
#include "view/virtualfb.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTextStream>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <csignal>
#include <memory>
#include <cstdlib>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A plug-in object bound to a host that hands out the given widget as its
// instrument widget; the application is started by the test.
struct BoundClient
{
    explicit BoundClient(QWidget* widget)
    {
        host.widgets[IOVHost::ParentInstrumentWidget] = widget;
        client.bindHost(&host, IOVHost::ParentInstrumentWidget);
    }
    RecordingHost host;
    CInstrumentsClient client;
};

// The application started on a host widget of its own, with its threads and frame
// timer; stopped at the end unless the test stopped it.
struct StartedApplication
{
    StartedApplication()
        : bound(&host)
    {
        instruments = StartVantrelApplication(0, nullptr, &container, &bound.client);
    }
    ~StartedApplication()
    {
        if (container)
            TerminateVantrelApplication(instruments, &container);
    }
    QWidget host;
    BoundClient bound;
    tagThreadContainer* container = nullptr;
    Instruments* instruments = nullptr;
};

class NamedInstrument : public StubInstrument
{
public:
    explicit NamedInstrument(const QString& name)
        : StubInstrument(name)
    {
    }
};


// A device whose watchdog is the write end of a pipe. Its own close, which may lock and
// allocate, writes its name there too, so the reader sees which way the watchdog went.
class PipeWatchdogDevice : public DesktopHardwareDevice
{
public:
    explicit PipeWatchdogDevice(int descriptor)
        : descriptor(descriptor)
    {
    }
    int watchdogDescriptor() override { return descriptor; }
    void closeWatchdog() override
    {
        const ssize_t written = ::write(descriptor, "closeWatchdog()", 15);
        (void)written;
    }

private:
    int descriptor;
};

// Two trace scopes that are still open when the signal comes.
void crashInsideScopes(int signalNumber)
{
    FunctionTracer outer("application/tst_vantrelapplication.cpp", "crashOuterScope");
    FunctionTracer inner("application/tst_vantrelapplication.cpp", "crashInnerScope");
    raise(signalNumber);
}

// The entry lines of the crashing thread's part of a trace dump.
QStringList activeThreadLines(const QString& log)
{
    const int start = int(log.indexOf(QStringLiteral("------------- ACTIVE Thread:")));
    const int end = int(log.indexOf(QStringLiteral("---------printFunctionTrace"), start));
    if (start < 0 || end < 0)
        return {};
    QStringList lines = log.mid(start, end - start).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeFirst();
    return lines;
}

// A group of the preset with two instruments that the group keeps in its list.
NonAudioGroup* addGroupWithInstruments(const QString& name)
{
    auto* group = new NonAudioGroup();
    group->setObjectName(name);
    group->addInstrument(new NamedInstrument(QStringLiteral("TimecodeReaderInstrument")));
    group->addInstrument(new NamedInstrument(QStringLiteral("GlobalKeyboardInstrument")));
    g_configManager.addInstrumentGroup(group);
    return group;
}

} // namespace

class TestVantrelApplication : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void startRunsFrameLoopAndStopEndsThreads();
    void updateThreadSkipsAsyncUpdatesWhileMenuShown();
    void groupChangesWhileUpdateThreadRuns();
    void safeModeArgument_data();
    void safeModeArgument();
    void slideShowLoadsOnlyPngFiles();
    void slideShowOrderAndTwoFramesPerImage();
    void frameRateFirstMeasuredOn181stFrame_data();
    void frameRateFirstMeasuredOn181stFrame();
    void stopWithNullArgumentsReturnsZero();
    void restartKeepsEveryTable();
    void refreshRateWaits_data();
    void refreshRateWaits();
    void crashDiesBySignalAfterLoggingOpenScopes_data();
    void crashDiesBySignalAfterLoggingOpenScopes();

private:
    std::unique_ptr<TestSupport::TemporaryWorkFolder> m_dir;
};

void TestVantrelApplication::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Every relative path of the application ("diashow", "../../configfs/") stays inside the
// temporary folder.
void TestVantrelApplication::init()
{
    m_dir = std::make_unique<TestSupport::TemporaryWorkFolder>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/presets")));
    g_globalConfig->setGlobalConfigPath(m_dir->path());
    g_configManager.setInternalPresetRootPath(m_dir->path() + QStringLiteral("/presets/"));
}

void TestVantrelApplication::cleanup()
{
    OvLibMode::g_OvHostWidget = -1;
    g_iHardwareConfiguration = 3;
    qDeleteAll(g_images);
    g_images.clear();
    g_testImage = nullptr;
    g_imagesIndex = 0;
    g_imagesDelay = 0;
    m_dir.reset();
}

void TestVantrelApplication::startRunsFrameLoopAndStopEndsThreads()
{
    // Two cycles: the second start must find nothing left over from the first.
    for (int cycle = 0; cycle < 2; ++cycle) {
        const QStringList threadsBefore = TestSupport::applicationThreads();
        QWidget host;
        BoundClient bound(&host);
        tagThreadContainer* container = nullptr;
        char arg0[] = "quillon";
        char* argv[] = {arg0, nullptr};
        Instruments* instruments = StartVantrelApplication(1, argv, &container, &bound.client);
        QVERIFY(instruments);
        QCOMPARE(bound.client.GetWidget(), instruments);
        QCOMPARE(g_instruments, instruments);
        QCOMPARE(instruments->parentWidget(), &host);
        QVERIFY(container);
        QVERIFY(container->timer->isActive());
        QCOMPARE(container->timer->interval(), 33);
        // The desktop never feeds audio.
        QCOMPARE(g_audioTransferThread, nullptr);
        QVERIFY(g_loudnessThread);
        QVERIFY(g_loudnessThread->thread() != QThread::currentThread());
        QVERIFY(g_font10 && g_font14 && g_font18 && g_font48);
        QCOMPARE(g_fonts[0], g_font10);
        QCOMPARE(g_fonts[3], g_font48);

        InstrumentsUpdateThread* updater = container->instrumentsUpdateThread;
        QVERIFY(updater->isRunning());
        QTRY_VERIFY_WITH_TIMEOUT(InstrumentsUpdateThreadAccess::updatePassCount(*updater) > 0, 10000);
        // Frames stepped directly, with and without the menu.
        for (int frame = 0; frame < 3; ++frame)
            instruments->onIdle();
        instruments->showNewMenu(true);
        instruments->repaintAll();
        for (int frame = 0; frame < 3; ++frame)
            instruments->onIdle();
        QCOMPARE(instruments->getMenuRepaintCount(), 0);

        QCOMPARE(TerminateVantrelApplication(instruments, &container), 0);
        QCOMPARE(container, nullptr);
        QCOMPARE(g_loudnessThread, nullptr);
        // Painting the menu frame lets Qt's raster engine start helpers in the global
        // pool, which idle for 30 seconds unless asked to leave.
        QThreadPool::globalInstance()->waitForDone();
        // A joined thread may still be leaving the process list for a moment.
        QTRY_VERIFY2_WITH_TIMEOUT(TestSupport::threadsStartedSince(threadsBefore).isEmpty(),
                              qPrintable(TestSupport::threadsStartedSince(threadsBefore).join(QStringLiteral(", "))), 10000);
        QCOMPARE(g_instruments, nullptr);
        QCOMPARE(g_font10, nullptr);
        QCOMPARE(g_fonts[0], nullptr);
        QVERIFY(host.findChildren<Instruments*>().isEmpty());
    }
}

void TestVantrelApplication::updateThreadSkipsAsyncUpdatesWhileMenuShown()
{
    StartedApplication app;
    QVERIFY(app.instruments && app.container);
    Instruments* instruments = app.instruments;
    InstrumentsUpdateThread* updater = app.container->instrumentsUpdateThread;
    long long passes = 0;
    long long cycles = 0;
    {
        // Under the lock no cycle is half-way: every later cycle sees the menu.
        const HardwareUpdateLocker locker;
        instruments->showNewMenu(true);
        passes = InstrumentsUpdateThreadAccess::updatePassCount(*updater);
        cycles = InstrumentsUpdateThreadAccess::cycleCount(*updater);
    }
    QTRY_VERIFY_WITH_TIMEOUT(InstrumentsUpdateThreadAccess::cycleCount(*updater) >= cycles + 3, 10000);
    QCOMPARE(InstrumentsUpdateThreadAccess::updatePassCount(*updater), passes);
    instruments->showNewMenu(false);
    QTRY_VERIFY_WITH_TIMEOUT(InstrumentsUpdateThreadAccess::updatePassCount(*updater) > passes, 10000);
    // Stopping while the menu is shown still ends the thread.
    instruments->showNewMenu(true);
    QCOMPARE(TerminateVantrelApplication(instruments, &app.container), 0);
    QCOMPARE(app.container, nullptr);
}

// Preset loads and group deletions on the GUI thread while the instruments-update thread
// walks the groups and their instruments without pause: every change must wait for the
// update cycle, which must never see a group half-built or already deleted.
void TestVantrelApplication::groupChangesWhileUpdateThreadRuns()
{
    StartedApplication app;
    QVERIFY(app.instruments && app.container);
    Instruments* instruments = app.instruments;
    InstrumentsUpdateThread* updater = app.container->instrumentsUpdateThread;

    g_configManager.deleteInstrumentGroups();
    for (int i = 0; i < 3; ++i)
        addGroupWithInstruments(QStringLiteral("G%1").arg(i));
    QString presetText;
    QTextStream stream(&presetText);
    g_configManager.save(&stream);
    stream.flush();
    const std::unique_ptr<XmlNode> preset = TestSupport::parse(presetText);
    QVERIFY(preset);

    // While a fade runs the update thread loops without sleeping.
    g_ForceRefresh = true;
    const long long passesBefore = InstrumentsUpdateThreadAccess::updatePassCount(*updater);
    for (int round = 0; round < 200; ++round) {
        QVERIFY(g_configManager.loadImpl(preset.get()));
        QCOMPARE(g_configManager.getInstrumentGroups().size(), 3);
        NonAudioGroup* added = addGroupWithInstruments(QStringLiteral("ADDED"));
        addGroupWithInstruments(QStringLiteral("KEPT"));
        g_configManager.duplicateInstrumentGroup(added);
        g_configManager.deleteInstrumentGroup(added);
        g_configManager.deleteInstrumentGroup(g_configManager.getInstrumentGroups().first());
        if (round % 2 == 0)
            g_configManager.deleteInstrumentGroups();
    }
    QTRY_VERIFY_WITH_TIMEOUT(InstrumentsUpdateThreadAccess::updatePassCount(*updater) > passesBefore, 10000);
    g_ForceRefresh = false;
    QCOMPARE(TerminateVantrelApplication(instruments, &app.container), 0);
    QVERIFY(g_configManager.getInstrumentGroups().isEmpty());
}

void TestVantrelApplication::safeModeArgument_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("safe");
    QTest::newRow("third argument safe") << QStringList{"quillon", "x", "safe"} << true;
    QTest::newRow("two arguments") << QStringList{"quillon", "safe"} << false;
    QTest::newRow("other case") << QStringList{"quillon", "x", "Safe"} << false;
    QTest::newRow("longer word") << QStringList{"quillon", "x", "safer"} << false;
}

void TestVantrelApplication::safeModeArgument()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, safe);
    g_globalConfig->setStartupPresetName(QStringLiteral("Studio"));
    QList<QByteArray> storage;
    std::vector<char*> argv;
    for (const QString& argument : arguments)
        storage.append(argument.toUtf8());
    for (QByteArray& bytes : storage)
        argv.push_back(bytes.data());
    argv.push_back(nullptr);
    tagThreadContainer* container = nullptr;
    // Without a host no Instruments object is made.
    QCOMPARE(StartVantrelApplication(int(arguments.size()), argv.data(), &container, nullptr), nullptr);
    QCOMPARE(container, nullptr);
    const QByteArray file = TestSupport::readFile(g_globalConfig->getGlobalConfigFile());
    QCOMPARE(file.contains("DEFAULT"), safe);
    QCOMPARE(TerminateVantrelApplication(nullptr, &container), 0);
}

void TestVantrelApplication::slideShowLoadsOnlyPngFiles()
{
    QVERIFY(QDir().mkpath(QStringLiteral("diashow")));
    QImage image(4, 3, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QVERIFY(image.save(QStringLiteral("diashow/a.png"), "PNG"));
    QVERIFY(image.save(QStringLiteral("diashow/b.PNG"), "PNG"));
    TestSupport::writeFile(QStringLiteral("diashow/c.txt"), "text");
    QCOMPARE(StartVantrelApplication(0, nullptr, nullptr, nullptr), nullptr);
    QCOMPARE(g_images.size(), 1);
    QCOMPARE(g_images.at(0)->size(), QSize(4, 3));
    QCOMPARE(TerminateVantrelApplication(nullptr, nullptr), 0);
}

void TestVantrelApplication::slideShowOrderAndTwoFramesPerImage()
{
    for (int i = 0; i < 3; ++i)
        g_images.append(new QImage(1, 1, QImage::Format_ARGB32));
    Instruments instruments;
    const int expected[] = {1, 1, 2, 2, 0, 0, 1};
    for (int frame = 0; frame < 7; ++frame) {
        instruments.paintScreen();
        QCOMPARE(g_testImage, g_images.at(expected[frame]));
    }
}

void TestVantrelApplication::frameRateFirstMeasuredOn181stFrame_data()
{
    QTest::addColumn<qint64>("frameMicroseconds");
    QTest::addColumn<float>("fps");
    QTest::newRow("30 per second") << qint64(33333) << 30.0f;
    QTest::newRow("60 per second") << qint64(16667) << 60.0f;
    // A clock that did not move gives no figure rather than a division by zero.
    QTest::newRow("clock stands still") << qint64(0) << 0.0f;
}

// The first measurement is taken over 180 frames, on the 181st.
void TestVantrelApplication::frameRateFirstMeasuredOn181stFrame()
{
    QFETCH(qint64, frameMicroseconds);
    QFETCH(float, fps);
    const auto clearFigures = [] {
        g_fps = 0.0f;
        g_fpsi = 0;
    };
    clearFigures();
    const auto clearAfterwards = qScopeGuard(clearFigures);
    TestSupport::clockMicroseconds = 1000000;
    FrameRateMeter meter(TestSupport::steppedClock);
    for (int frame = 0; frame < 180; ++frame) {
        meter.countFrame();
        TestSupport::clockMicroseconds += frameMicroseconds;
    }
    QCOMPARE(g_fps, 0.0f);
    meter.countFrame();
    QVERIFY2(qAbs(g_fps - fps) < 0.01f, qPrintable(QString::number(g_fps)));
    QCOMPARE(g_fpsi, int(fps + 0.5f));
}

void TestVantrelApplication::stopWithNullArgumentsReturnsZero()
{
    QCOMPARE(StartVantrelApplication(0, nullptr, nullptr, nullptr), nullptr);
    QVERIFY(g_font10);
    QCOMPARE(TerminateVantrelApplication(nullptr, nullptr), 0);
    QCOMPARE(g_font10, nullptr);
    QVERIFY(g_configManager.getInstrumentGroups().isEmpty());
}

// Each start builds the item tables; a stop and a new start, or a second build, must
// leave every table with the items the first start gave it.
void TestVantrelApplication::restartKeepsEveryTable()
{
    QCOMPARE(StartVantrelApplication(0, nullptr, nullptr, nullptr), nullptr);
    const QStringList first = TestSupport::definesTables();
    QCOMPARE(TerminateVantrelApplication(nullptr, nullptr), 0);
    QCOMPARE(StartVantrelApplication(0, nullptr, nullptr, nullptr), nullptr);
    QCOMPARE(TestSupport::definesTables(), first);
    initDefines();
    QCOMPARE(TestSupport::definesTables(), first);
    QCOMPARE(TerminateVantrelApplication(nullptr, nullptr), 0);
    QCOMPARE(g_screenResolutions.size(), size_t(2));
}

void TestVantrelApplication::refreshRateWaits_data()
{
    QTest::addColumn<float>("rate");
    QTest::addColumn<int>("milliseconds");
    QTest::newRow("30") << 30.0f << 33;
    QTest::newRow("60") << 60.0f << 16;
}

void TestVantrelApplication::refreshRateWaits()
{
    QFETCH(float, rate);
    QFETCH(int, milliseconds);
    VsyncThread thread;
    thread.setRefreshRate(rate);
    QCOMPARE(thread.getWaitMilliseconds(), milliseconds);
}

void TestVantrelApplication::crashDiesBySignalAfterLoggingOpenScopes_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGSEGV") << int(SIGSEGV);
    QTest::newRow("SIGFPE") << int(SIGFPE);
    QTest::newRow("SIGABRT") << int(SIGABRT);
}

// The handlers are installed in a forked child only. The child dies by the signal; the
// log shows the scopes that were open at the crash, and the watchdog is closed through
// its prepared descriptor: a handler must not call the device, which may hold a lock or
// allocate.
void TestVantrelApplication::crashDiesBySignalAfterLoggingOpenScopes()
{
    QFETCH(int, signalNumber);
    const QString log = m_dir->path() + QStringLiteral("/crashlog.txt");
    prepareCrashLog(log);
    int watchdog[2];
    QCOMPARE(pipe(watchdog), 0);
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The child dies by the signal: no core dump may land anywhere on the machine.
        prctl(PR_SET_DUMPABLE, 0);
        ::close(watchdog[0]);
        static PipeWatchdogDevice device(watchdog[1]);
        HardwareDevice::install(&device);
        struct sigaction before;
        struct sigaction after;
        sigaction(SIGINT, nullptr, &before);
        installCrashHandlers();
        sigaction(SIGINT, nullptr, &after);
        // SIGINT stays with the host.
        if (before.sa_handler != after.sa_handler)
            _exit(3);
        crashInsideScopes(signalNumber);
        _exit(0);
    }
    ::close(watchdog[1]);
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QByteArray watchdogText;
    char buffer[64];
    for (ssize_t count; (count = ::read(watchdog[0], buffer, sizeof(buffer))) > 0;)
        watchdogText.append(buffer, count);
    ::close(watchdog[0]);

    QVERIFY2(!(WIFEXITED(status) && WEXITSTATUS(status) == 3), "the SIGINT handler was replaced");
    // Killed by the signal itself, so that a waiting parent and core dumps see the crash.
    QVERIFY2(WIFSIGNALED(status), qPrintable(QStringLiteral("exit status %1").arg(WEXITSTATUS(status))));
    QCOMPARE(WTERMSIG(status), signalNumber);
    QCOMPARE(watchdogText, QByteArray("V"));
    const QStringList lines = activeThreadLines(QString::fromLocal8Bit(TestSupport::readFile(log)));
    QVERIFY2(lines.size() >= 2, qPrintable(lines.join(QLatin1Char('\n'))));
    const QRegularExpression entry(QStringLiteral("^( *)(\\w+) \\(([^)]*)\\) Call-ID: (\\d+)$"));
    const QRegularExpressionMatch outer = entry.match(lines.at(lines.size() - 2));
    const QRegularExpressionMatch inner = entry.match(lines.last());
    QVERIFY2(outer.hasMatch() && inner.hasMatch(), qPrintable(lines.join(QLatin1Char('\n'))));
    QCOMPARE(outer.captured(2), QStringLiteral("crashOuterScope"));
    QCOMPARE(inner.captured(2), QStringLiteral("crashInnerScope"));
    QCOMPARE(inner.captured(3), QStringLiteral("application/tst_vantrelapplication.cpp"));
    QCOMPARE(inner.captured(1).size(), outer.captured(1).size() + 2);
    QCOMPARE(inner.captured(4).toLongLong(), outer.captured(4).toLongLong() + 1);
}

QUILLON_TEST(TestVantrelApplication)
#include "tst_vantrelapplication.moc"
