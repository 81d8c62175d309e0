/*
 * Checks the touch-and-hold hint first as a bare dialog, then inside the eject call, and last as a
 * window on a real X display. The eject call does not return while the hint is modal, so a
 * HintDriver made beforehand finds the hint from a timer and acts on it. Each test starts with a
 * fake meter volume and a watcher whose signal updates the shared g_App; through that chain the
 * hint learns that the meter went and came back.
 */
#include "fakemeter.h"
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/longtouchhintdialog.h"
#include "ovconf/ovconfapp.h"
#include "ovconf/platform/volumewatcher.h"

#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <memory>

// The touch-and-hold hint, and the eject that shows it or warns instead.
class TestLongTouchHintDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void formShowsTheGesture();
    void closedByLeftClickOkAndEmClose_data();
    void closedByLeftClickOkAndEmClose();
    void ejectShowsTheHintUntilTheMeterReturns_data();
    void ejectShowsTheHintUntilTheMeterReturns();
    void failedEjectWarnsWithoutHint_data();
    void failedEjectWarnsWithoutHint();
    void hintWindowOnX11HasItsSize();

private:
    std::unique_ptr<FakeMeter::Volume> m_volume;
    std::unique_ptr<VolumeWatcher> m_watcher;
    // One plain widget serves all tests; g_App gets its address in init() and nullptr in
    // cleanup(), so no pointer to it is left there between tests.
    QWidget m_mainWindow;
};

namespace {

// Runs an action once on the hint while it runs modally; what the action saw is kept.
class HintDriver
{
public:
    // Must be constructed before the call that shows the hint: that call blocks, and only the
    // timer still runs in its nested event loop.
    explicit HintDriver(std::function<void(LongTouchHintDialog*)> action)
        : m_action(std::move(action))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this]() { poll(); });
        m_timer.start();
    }
    bool sawHint() const { return m_sawHint; }

private:
    void poll()
    {
        auto* hint = qobject_cast<LongTouchHintDialog*>(QApplication::activeModalWidget());
        // An action may itself run the event loop, as QTRY_VERIFY does, so the timer fires again
        // while the action is at work; m_busy turns those ticks away.
        if (!hint || !hint->isVisible() || m_busy)
            return;
        m_sawHint = true;
        m_busy = true;
        // The exchange empties m_action before the call, so later ticks on the same hint find
        // nothing to run.
        if (m_action)
            std::exchange(m_action, nullptr)(hint);
        m_busy = false;
    }

    std::function<void(LongTouchHintDialog*)> m_action;
    QTimer m_timer;
    bool m_sawHint = false;
    bool m_busy = false;
};

} // namespace

// The meter is connected and watched; the main window stands at a known place.
void TestLongTouchHintDialog::init()
{
    m_volume = std::make_unique<FakeMeter::Volume>();
    QVERIFY(m_volume->isValid());
    m_watcher = std::make_unique<VolumeWatcher>();
    connect(m_watcher.get(), &VolumeWatcher::volumesChanged, g_App, &OvConfApp::updateConnectedDevices);
    // Set by hand, so that a test starts connected without waiting for the watcher's first look.
    g_App->setDeviceConnected(true);
    m_mainWindow.setGeometry(40, 30, 1000, 900);
    g_App->setMainWindow(&m_mainWindow);
}

void TestLongTouchHintDialog::cleanup()
{
    g_App->setMainWindow(nullptr);
    // The watcher goes before the volume: its connection to g_App ends with it, and the volume's
    // removal is no longer reported as a change.
    m_watcher.reset();
    m_volume.reset();
    g_App->setDeviceConnected(false);
}

void TestLongTouchHintDialog::formShowsTheGesture()
{
    LongTouchHintDialog hint;
    QCOMPARE(hint.size(), QSize(525, 700));
    QCOMPARE(hint.windowTitle(), QStringLiteral("Touch & Hold"));
    QCOMPARE(hint.windowModality(), Qt::ApplicationModal);
    QCOMPARE(hint.locale().name(), QStringLiteral("en_US"));
    QVERIFY(hint.styleSheet().contains(QStringLiteral(":/images/Res/LongTouchHint.png")));
    // The style sheet check above only compares text; this one proves that the picture it names is
    // really built into the resources.
    QVERIFY(QFileInfo::exists(QStringLiteral(":/images/Res/LongTouchHint.png")));
    auto* button = hint.findChild<QPushButton*>();
    auto* label = hint.findChild<QLabel*>();
    QVERIFY(button && label);
    QCOMPARE(button->text(), QStringLiteral("OK"));
    QCOMPARE(button->geometry(), QRect(210, 650, 75, 23));
    QCOMPARE(label->text(), QStringLiteral("Touch & Hold the OV5 display."));
    QCOMPARE(label->geometry(), QRect(0, 480, 521, 151));
    QCOMPARE(label->font().pointSize(), 15);
    QVERIFY(label->font().bold());
    QCOMPARE(label->alignment(), Qt::AlignCenter);
    QVERIFY(label->wordWrap());
    hint.show();
    QVERIFY(hint.grab().save(OvConfTest::artifactFolder("formShowsTheGesture") + QStringLiteral("/hint.png")));
}

void TestLongTouchHintDialog::closedByLeftClickOkAndEmClose_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("closes");
    QTest::newRow("left click") << "left" << true;
    QTest::newRow("right click") << "right" << false;
    QTest::newRow("middle click") << "middle" << false;
    QTest::newRow("OK") << "ok" << true;
    QTest::newRow("emClose") << "emClose" << true;
}

void TestLongTouchHintDialog::closedByLeftClickOkAndEmClose()
{
    QFETCH(QString, way);
    LongTouchHintDialog hint;
    hint.show();
    QVERIFY(QTest::qWaitForWindowExposed(&hint));
    // The point (40, 40) lies on the bare dialog, above the label, which starts at y 480, and the
    // button at y 650.
    if (way == QLatin1String("left"))
        QTest::mouseClick(&hint, Qt::LeftButton, Qt::NoModifier, QPoint(40, 40));
    else if (way == QLatin1String("right"))
        QTest::mouseClick(&hint, Qt::RightButton, Qt::NoModifier, QPoint(40, 40));
    else if (way == QLatin1String("middle"))
        QTest::mouseClick(&hint, Qt::MiddleButton, Qt::NoModifier, QPoint(40, 40));
    else if (way == QLatin1String("ok"))
        hint.findChild<QPushButton*>()->click();
    else
        emit hint.emClose();
    // Read without waiting, so a way that closes the hint must do so before its click or signal
    // returns.
    QTEST(!hint.isVisible(), "closes");
}

void TestLongTouchHintDialog::ejectShowsTheHintUntilTheMeterReturns_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("console");
    QTest::newRow("ejected") << 0 << QStringList();
    QTest::newRow("ejected, code 1") << 1 << QStringList();
    // Codes 0, 1 and 10 all lead to the hint; code 10 differs only in the line printed, whose
    // trailing space is part of the comparison.
    QTest::newRow("meter not found") << 10 << QStringList{"Could not find device, trying to copy anyway. "};
}

// The program unmounts the volume; a right click leaves the hint, the remount closes it.
void TestLongTouchHintDialog::ejectShowsTheHintUntilTheMeterReturns()
{
    QFETCH(int, exitCode);
    FakeMeter::EjectCommand command(exitCode, FakeMeter::EjectCommand::ExitCode, m_volume->awayPath());
    QVERIFY(command.isValid());
    QSignalSpy connected(g_App, &OvConfApp::OV5Connected);
    QRect hintGeometry;
    Qt::WindowFlags hintFlags;
    bool keptAfterRightClick = false;
    // The results go into locals and are compared after the eject returns, because a failed check
    // in here would leave only the lambda, not the test.
    HintDriver driver([&](LongTouchHintDialog* hint) {
        hintGeometry = hint->geometry();
        hintFlags = hint->windowFlags();
        QTest::mouseClick(hint, Qt::RightButton, Qt::NoModifier, QPoint(100, 100));
        keptAfterRightClick = hint->isVisible();
        // The remount has to wait until the loss was noticed: a volume that came back sooner could
        // look unchanged to the watcher, and nothing would then close the hint.
        QTRY_VERIFY_WITH_TIMEOUT(!g_App->isDeviceConnected(), 10000);
        m_volume->remountAfter(50);
    });
    const QString volumePath = m_volume->volumePath();
    // The capture starts right before the eject, so output from the setup stays out of it.
    TestSupport::StdoutCapture console;
    QVERIFY(g_App->ejectUsbDevice(volumePath));
    // The test log shares the standard output.
    QStringList printed = console.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    printed.removeIf([](const QString& line) { return line.startsWith(QLatin1String("QDEBUG : ")); });
    QTEST(printed, "console");
    QVERIFY(driver.sawHint());
    QVERIFY(keptAfterRightClick);
    QCOMPARE(connected.size(), 1);
    QVERIFY(g_App->isDeviceConnected());
    QCOMPARE(command.recordedLines(), (QStringList{QStringLiteral("1"), volumePath}));
    QCOMPARE(hintGeometry.size(), QSize(525, 700));
    // The main window at (40, 30) with 1000 x 900 has its centre at (539, 479) in QRect's integer
    // arithmetic; a hint of 525 x 700 matches with its top left corner at (277, 130).
    QCOMPARE(hintGeometry.center(), m_mainWindow.geometry().center());
    QVERIFY(hintFlags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(!QApplication::activeModalWidget());
}

void TestLongTouchHintDialog::failedEjectWarnsWithoutHint_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("ending");
    QTest::addColumn<bool>("programThere");
    QTest::newRow("code 2") << 2 << int(FakeMeter::EjectCommand::ExitCode) << true;
    QTest::newRow("code 255") << 255 << int(FakeMeter::EjectCommand::ExitCode) << true;
    // Code 0 would mean success for a normal end, so this row passes only if dying by itself
    // counts as a failure.
    QTest::newRow("kills itself") << 0 << int(FakeMeter::EjectCommand::KillsItself) << true;
    QTest::newRow("missing program") << 0 << int(FakeMeter::EjectCommand::ExitCode) << false;
}

void TestLongTouchHintDialog::failedEjectWarnsWithoutHint()
{
    QFETCH(int, exitCode);
    QFETCH(int, ending);
    QFETCH(bool, programThere);
    FakeMeter::EjectCommand command(exitCode, FakeMeter::EjectCommand::Ending(ending));
    QVERIFY(command.isValid());
    // The file is deleted after the command was set up, so this row differs from a working one
    // only in the program that cannot be started.
    if (!programThere)
        QVERIFY(QFile::remove(command.programPath()));
    // If a hint did appear, closing it lets the eject call return, and the test fails on sawHint()
    // below instead of hanging.
    HintDriver driver([](LongTouchHintDialog* hint) { hint->close(); });
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    QVERIFY(!g_App->ejectUsbDevice(m_volume->volumePath()));
    QCOMPARE(answers.boxes(), QStringList{QStringLiteral("Warning|Can't copy presets to device. Please ensure it is "
                                                         "connected properly. ")});
    QVERIFY(!driver.sawHint());
}

// The window system's own view of the hint: a child program shows it on a virtual X
// display and measures it with xwininfo; the picture of the screen is kept.
void TestLongTouchHintDialog::hintWindowOnX11HasItsSize()
{
    const QString xvfbRun = QStandardPaths::findExecutable(QStringLiteral("xvfb-run"));
    const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
    if (xvfbRun.isEmpty() || xwininfo.isEmpty())
        QSKIP("xvfb-run or xwininfo is not installed");
    const QString screenshot = OvConfTest::artifactFolder("hintWindowOnX11HasItsSize") + QStringLiteral("/screen.png");
    // A picture from an earlier run would satisfy the size check at the end even if the probe
    // saved none.
    QFile::remove(screenshot);
    QProcess probe;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits the rest of the environment, but must use the xcb platform whatever this
    // test runs on; otherwise no X window would exist to measure.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    probe.setProcessEnvironment(environment);
    probe.setProcessChannelMode(QProcess::MergedChannels);
    // With -a, xvfb-run looks for a free display number, so a server already running is no
    // obstacle; the 1280 x 1024 screen has room for the whole hint.
    probe.start(xvfbRun, {QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1280x1024x24"),
                          TestSupport::buildPath(OVCONF_HINT_PROBE), screenshot});
    QVERIFY(probe.waitForStarted());
    QVERIFY(probe.waitForFinished(120000));
    const QString output = QString::fromLocal8Bit(probe.readAll());
    QVERIFY2(probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0, qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Width: 525")), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Height: 700")), qPrintable(output));
    QVERIFY(QFileInfo(screenshot).size() > 0);
}

QUILLON_TEST(TestLongTouchHintDialog)
#include "tst_longtouchhintdialog.moc"
