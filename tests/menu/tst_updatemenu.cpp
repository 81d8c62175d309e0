#include "germanmisses.h"
#include "menutestharness.h"
#include "simulatedstick.h"
#include "systemmenutest.h"
#include "testregistry.h"
#include "testsupport.h"
#include "updatestub.h"

#include "hardware/hardwaresimulated.h"
#include "hardware/systemfunctions.h"
#include "menu/systemmenu.h"
#include "menu/updatemenu.h"
#include "menu/updatethread.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <pthread.h>
#include <sched.h>

namespace UpdateMenuTest {

using Harness = TestSupport::MenuTestHarness;
using SystemMenuTest::SettingsScope;
using SystemMenuTest::StubRoot;

namespace {

// The stub's end may take a while on a loaded machine; the tests wait for it, never sleep.
constexpr int ProgramEndTimeoutMs = 60000;
constexpr qint64 TickUs = UpdateMenu::TimerPeriodMs * 1000LL;

const QString Progress = QStringLiteral("Update in progress. This will take up to 10 minutes. ");

QString pageLines(const QString& status, const QString& buttons)
{
    return QStringLiteral("Firmware Update\nFirmware: b-fw-1-10\n") + status + QStringLiteral("\nbuttons: ")
           + buttons + QLatin1Char('\n');
}

UpdateMenu* newUpdatePage()
{
    return new UpdateMenu(QStringLiteral("b-fw-1-10"), QStringLiteral("b-fw-1-10.bin"), TestSupport::steppedClock);
}

// The system page on its Special tab, with the stick holding b-fw-1-10.bin, and a
// sandbox device root; the update page goes on top with the stepped clock.
struct Scene
{
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , stub(root.path())
    {
        TestSupport::clockMicroseconds = 0;
        menu.frame()->init();
        SimulatedStick::create({QStringLiteral("a-fw-1-2.bin"), QStringLiteral("b-fw-1-10.bin")});
        systemPage = new SystemMenu;
        menu.frame()->showMenuScreenAndAddToHistory(systemPage);
        systemPage->onSpecial();
        menu.step(3);
        timersBefore = menu.timerCount();
    }
    UpdateMenu* open()
    {
        page = newUpdatePage();
        menu.frame()->showMenuScreenAndAddToHistory(page);
        menu.step(3);
        return page;
    }
    void tick()
    {
        TestSupport::clockMicroseconds += TickUs;
        menu.step();
    }
    bool waitForProgramEnd() const
    {
        return QTest::qWaitFor([this] { return page->getUpdateThread()->isFinished(); }, ProgramEndTimeoutMs);
    }
    int reboots() { return root.scripted().callCount(QStringLiteral("reboot()")); }

    const SettingsScope scope;
    Harness menu;
    StubRoot root;
    UpdateStub stub;
    SystemMenu* systemPage = nullptr;
    UpdateMenu* page = nullptr;
    int timersBefore = 0;
};

struct SchedulingState
{
    int policy = -1;
    int priority = -1;
    bool operator==(const SchedulingState& other) const
    {
        return policy == other.policy && priority == other.priority;
    }
};

SchedulingState currentScheduling()
{
    SchedulingState state;
    sched_param parameters{};
    if (pthread_getschedparam(pthread_self(), &state.policy, &parameters) == 0)
        state.priority = parameters.sched_priority;
    return state;
}

} // namespace

// The firmware update page: the update program on its thread, the progress, the result
// and the page's end while the program still runs.
class TestUpdateMenu : public QObject
{
    Q_OBJECT

private slots:
    void specialTabOffersTheNewestFile_data();
    void specialTabOffersTheNewestFile();
    void buttonStartsTheProgramWithTheFile();
    void progressCountsStarsUpToSeven();
    void programEndDecidesThePhase_data();
    void programEndDecidesThePhase();
    void pageGoneWhileTheProgramRuns();
    void guiThreadPriorityComesBack();
    void talkativeProgramFinishes();
    void updatePictures_data();
    void updatePictures();
};

void TestUpdateMenu::specialTabOffersTheNewestFile_data()
{
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("rows");
    const QString head = QStringLiteral("# Special\nDemo = off\n");
    const QString rows = head + QStringLiteral("Start Firmware Update:\\nb-fw-1-10\nInstalled Version = ")
                         + getVersion() + QStringLiteral(" (disabled)\n");
    const QStringList files{QStringLiteral("a-fw-1-2.bin"), QStringLiteral("b-fw-1-10.bin")};
    QTest::newRow("newer file") << files << false << rows;
    QTest::newRow("newer file, debugging") << files << true << rows;
    QTest::newRow("-ov5- file only") << QStringList{QStringLiteral("b-ov5-fw-1-10.bin")} << false << head;
    QTest::newRow("no firmware file") << QStringList{QStringLiteral("b-fw-1-10.txt")} << false << head;
    QTest::newRow("no stick") << QStringList() << true << head;
}

// The installed version of this build carries no release tag, so every file counts as
// newer (the comparison itself is tested with the file scan).
void TestUpdateMenu::specialTabOffersTheNewestFile()
{
    QFETCH(QStringList, files);
    QFETCH(bool, debug);
    QFETCH(QString, rows);
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    g_globalConfig->getDebugAttribute()->setValue(debug);
    if (!files.isEmpty())
        QVERIFY(SimulatedStick::create(files));
    auto* page = new SystemMenu;
    menu.frame()->showMenuScreenAndAddToHistory(page);
    page->onSpecial();
    menu.step(3);
    const QString text = Harness::pageText();
    const QString expected = QStringLiteral("System\ntabs: General | Audio | Monitoring | Network | [Special]\n") + rows
                             + QStringLiteral("buttons: Save | Back | Cancel | Help\n");
    QVERIFY2(text == expected, qPrintable(text));
}

// The button opens the update page for the kept file; the program receives the file
// name, the base name and the stick folder, in this order.
void TestUpdateMenu::buttonStartsTheProgramWithTheFile()
{
    Scene scene;
    QVERIFY(SimulatedStick::create({QStringLiteral("XY-fw-2-14.bin")}));
    QVERIFY(scene.stub.install("exit 0"));
    scene.systemPage->onSpecial();
    scene.menu.step(3);
    QVERIFY(scene.menu.tap(QStringLiteral("Start Firmware Update:\nxy-fw-2-14")));
    scene.menu.step(3);
    scene.page = dynamic_cast<UpdateMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(scene.page);
    QVERIFY(scene.waitForProgramEnd());
    QCOMPARE(scene.stub.arguments(),
             QStringList({QStringLiteral("XY-fw-2-14.bin"), QStringLiteral("xy-fw-2-14"), getUsbStickMountPath()}));
    QVERIFY(QFileInfo(getUsbStickMountPath()).isAbsolute());
    QCOMPARE(scene.page->getUpdateThread()->getExitCode(), 0);
}

// While the program runs: no frame button, and one more star each second up to seven,
// then none.
void TestUpdateMenu::progressCountsStarsUpToSeven()
{
    Scene scene;
    QVERIFY(scene.stub.installGated(0));
    UpdateMenu* page = scene.open();
    QUILLON_COMPARE_TEXT(Harness::pageText(), pageLines(QStringLiteral(" "), QString()));
    QCOMPARE(scene.menu.timerCount(), scene.timersBefore + 1);
    QStringList statuses;
    QStringList expected;
    for (int tick = 1; tick <= 9; ++tick) {
        scene.tick();
        statuses << Harness::pageText();
        expected << pageLines(Progress + QString(tick % 8, QLatin1Char('*')), QString());
    }
    QCOMPARE(statuses, expected);
    QCOMPARE(page->getTickCount(), 9);
    QCOMPARE(page->getPhase(), int(UpdateMenu::PhaseRunning));
    QVERIFY(scene.stub.letGo(ProgramEndTimeoutMs));
    QVERIFY(scene.waitForProgramEnd());
    scene.tick();
    QCOMPARE(page->getPhase(), int(UpdateMenu::PhaseFinished));
}

void TestUpdateMenu::programEndDecidesThePhase_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<bool>("root");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("back");
    QTest::newRow("exit 3") << QByteArray("exit 3") << true << 3 << int(UpdateMenu::PhaseFailed)
                            << "Update failed, error code 3" << "Back";
    QTest::newRow("exit 255") << QByteArray("exit 255") << true << 255 << int(UpdateMenu::PhaseFailed)
                              << "Update failed, error code 255" << "Back";
    QTest::newRow("exit 0") << QByteArray("exit 0") << true << 0 << int(UpdateMenu::PhaseFinished)
                            << "Update finished, click Reboot" << "Reboot";
    QTest::newRow("killed by a signal") << QByteArray("kill -KILL $$") << true << -1 << int(UpdateMenu::PhaseFailed)
                                        << "Update failed, error code -1" << "Back";
    QTest::newRow("no program below the root") << QByteArray() << true << -1 << int(UpdateMenu::PhaseFailed)
                                               << "Update failed, error code -1" << "Back";
    QTest::newRow("desktop device without a root") << QByteArray() << false << -1 << int(UpdateMenu::PhaseFailed)
                                                   << "Update failed, error code -1" << "Back";
}

// The result shows at the tick after the program's end, the timer goes and Back
// appears; after a success the device reboots at once and again on "Reboot", which
// returns to the system page.
void TestUpdateMenu::programEndDecidesThePhase()
{
    QFETCH(QByteArray, program);
    QFETCH(bool, root);
    QFETCH(int, exitCode);
    QFETCH(int, phase);
    QFETCH(QString, status);
    QFETCH(QString, back);
    Scene scene;
    if (!program.isEmpty())
        QVERIFY(scene.stub.install(program));
    if (!root)
        scene.root.scripted().setDeviceRoot(QString());
    UpdateMenu* page = scene.open();
    QVERIFY(scene.waitForProgramEnd());
    QCOMPARE(page->getUpdateThread()->getExitCode(), exitCode);
    QCOMPARE(scene.stub.started(), !program.isEmpty() && root);
    scene.tick();
    QCOMPARE(page->getPhase(), phase);
    QUILLON_COMPARE_TEXT(Harness::pageText(), pageLines(status, back));
    QCOMPARE(scene.menu.timerCount(), scene.timersBefore);
    const int rebootsAtTheEnd = phase == UpdateMenu::PhaseFinished ? 1 : 0;
    QCOMPARE(scene.reboots(), rebootsAtTheEnd);
    scene.tick();
    QCOMPARE(page->getTickCount(), 1);
    QVERIFY(scene.menu.tap(back));
    scene.menu.step(3);
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen(), scene.systemPage);
    QCOMPARE(scene.reboots(), rebootsAtTheEnd * 2);
    QVERIFY(Harness::pageText().contains(QStringLiteral("buttons: Save | Back | Cancel | Help")));
}

// Deleting the page while the program runs takes the timer off at once and leaves the
// thread to end on its own, without a reboot; the thread is freed afterwards.
void TestUpdateMenu::pageGoneWhileTheProgramRuns()
{
    Scene scene;
    QVERIFY(scene.stub.installGated(0));
    auto* page = newUpdatePage();
    QCOMPARE(scene.menu.timerCount(), scene.timersBefore + 1);
    QPointer<UpdateThread> thread = page->getUpdateThread();
    QTRY_VERIFY_WITH_TIMEOUT(scene.stub.started(), ProgramEndTimeoutMs);
    delete page;
    QCOMPARE(scene.menu.timerCount(), scene.timersBefore);
    QVERIFY(thread);
    QVERIFY(thread->isRunning());
    QVERIFY(scene.stub.letGo(ProgramEndTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), ProgramEndTimeoutMs);
    scene.tick();
    QCOMPARE(scene.reboots(), 0);
}

// The GUI thread runs at low priority while the page exists and has its scheduling
// back afterwards.
void TestUpdateMenu::guiThreadPriorityComesBack()
{
    Scene scene;
    const SchedulingState before = currentScheduling();
    QVERIFY(before.policy >= 0);
    auto* page = newUpdatePage();
    QCOMPARE(QThread::currentThread()->priority(), QThread::LowPriority);
    QVERIFY(QTest::qWaitFor([page] { return page->getUpdateThread()->isFinished(); }, ProgramEndTimeoutMs));
    delete page;
    QVERIFY(currentScheduling() == before);
}

// A program that writes a MiB on its output still ends in a success.
void TestUpdateMenu::talkativeProgramFinishes()
{
    Scene scene;
    QVERIFY(scene.stub.install("head -c 1048576 /dev/zero\nhead -c 1048576 /dev/zero >&2\nexit 0"));
    UpdateMenu* page = scene.open();
    QVERIFY(scene.waitForProgramEnd());
    scene.tick();
    QCOMPARE(page->getPhase(), int(UpdateMenu::PhaseFinished));
}

void TestUpdateMenu::updatePictures_data()
{
    Harness::addVariantRows();
}

// The page in each phase and the Special tab with its button; in German the layout and
// the catalogue are checked.
void TestUpdateMenu::updatePictures()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    TestSupport::GermanMisses catalogue;
    QVERIFY(catalogue.load());
    QStringList faults;
    for (const bool german : {false, true}) {
        if (german)
            QVERIFY(QCoreApplication::installTranslator(&catalogue));
        const auto check = [german, &faults](const Scene& scene, const QString& name) {
            if (!german) {
                faults << scene.menu.checkPicture(name);
                return;
            }
            for (const QString& fault : Harness::layoutFaults())
                faults << name + QStringLiteral(" (de): ") + fault;
            scene.menu.saveScreenshot(name + QStringLiteral("-de"));
        };
        for (const int status : {0, 3}) {
            Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
            if (status == 0)
                check(scene, QStringLiteral("special"));
            QVERIFY(scene.stub.installGated(status));
            scene.open();
            for (int tick = 0; tick < 3; ++tick)
                scene.tick();
            if (status == 0)
                check(scene, QStringLiteral("running"));
            QVERIFY(scene.stub.letGo(ProgramEndTimeoutMs));
            QVERIFY(scene.waitForProgramEnd());
            scene.tick();
            check(scene, status == 0 ? QStringLiteral("finished") : QStringLiteral("failed"));
        }
    }
    QCoreApplication::removeTranslator(&catalogue);
    faults.removeAll(QString());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    QStringList misses(catalogue.misses.cbegin(), catalogue.misses.cend());
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
}

} // namespace UpdateMenuTest

using UpdateMenuTest::TestUpdateMenu;
QUILLON_TEST(TestUpdateMenu)
#include "tst_updatemenu.moc"
