#include "menutestharness.h"
#include "runningclient.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "menu/globalkeyboardmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuscreen.h"

#include <QKeyEvent>
#include <QTest>

namespace MenuPageOpenersTest {

using namespace NSInstruments;

namespace {

QString activeTitle()
{
    MenuScreen* page = g_menuFrame ? g_menuFrame->getActiveMenuScreen() : nullptr;
    return page ? page->getTitle() : QString();
}

void runFrames(RunningClient& running, int count)
{
    for (int i = 0; i < count; ++i)
        running.screen()->onIdle();
}

// Types the text with the host's keys into the menu view.
void typeKeys(RunningClient& running, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, int(Qt::Key_0) + c.digitValue(), Qt::NoModifier, QString(c));
        running.client.notify(&running.widgets[1], &press);
        runFrames(running, 1);
    }
}

// The information rows of the shown page, "label = value" each.
QStringList infoRows()
{
    QStringList rows;
    const QStringList lines = TestSupport::MenuTestHarness::pageText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.endsWith(QLatin1String(" (disabled)")))
            rows << line.chopped(11);
    }
    return rows;
}

// A main menu for the start's preset load to end the menu view on, as in the
// configurator, so that the menu takes the host's input.
class MainPage : public MenuScreen
{
public:
    void show() override
    {
        createMainAndDetailContent(true);
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Main"); }
    QString getHelpName() override { return QStringLiteral("Main"); }
};

// Registers the main menu, and puts the makers, the menu lock and the debug setting
// back.
struct SettingsScope
{
    SettingsScope() { MenuPages::setMainMenuMaker([]() -> MenuScreen* { return new MainPage; }); }
    ~SettingsScope()
    {
        MenuPages::clear();
        g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPinOff);
        g_globalConfig->getDebugAttribute()->setValue(false);
    }
};

} // namespace

// The pages the host opens, through the real plug-in object in the menu view.
class TestMenuPageOpeners : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void infoOpensBehindTheLock();
    void infoRowsFromGlobalSettings_data();
    void infoRowsFromGlobalSettings();
    void instrumentPagesNameTheirHelp_data();
    void instrumentPagesNameTheirHelp();
    void keyboardPageOpensTheKeyPage();
    void statusPagesOpenFromTheHostsEdit_data();
    void statusPagesOpenFromTheHostsEdit();
};

void TestMenuPageOpeners::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// With a PIN the host's Info shows the lock page, whose Back the host does not offer
// although a page lies below; the PIN typed with the host's keys shows the information
// page.
void TestMenuPageOpeners::infoOpensBehindTheLock()
{
    const SettingsScope scope;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    g_globalConfig->getMenuLockPinAttribute()->setValue(MenuLockPin7069);
    QVERIFY(running.client.ShowMenu(MenuInfo, CloseNone, nullptr));
    runFrames(running, 3);
    QCOMPARE(activeTitle(), QStringLiteral("Menu Locked"));
    QCOMPARE(running.host.callsOf(QStringLiteral("ShowBackButton")).last(), QStringLiteral("ShowBackButton(1, false)"));
    QCOMPARE(running.client.GetCurrentHelpPage(false), QStringLiteral("MenuLockMenu/MenuLockMenu.html"));
    QVERIFY(running.screen()->isMenuVisible());
    typeKeys(running, QStringLiteral("7069"));
    runFrames(running, 3);
    QCOMPARE(activeTitle(), QStringLiteral("Info"));
    QCOMPARE(g_menuFrame->getHistoryCount(), 1);
    QCOMPARE(running.client.GetCurrentHelpPage(false), QStringLiteral("InfoMenu/InfoMenu.html"));
}

void TestMenuPageOpeners::infoRowsFromGlobalSettings_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QStringList>("rows");
    const QStringList fixed{"Software Version = OV5_3.01", "Hardware ID = 00a1b2c3", "Serial Number = ",
                            "Model Number = 47301"};
    QTest::newRow("debug off") << false << fixed;
    QTest::newRow("debug on") << true << fixed + QStringList{"Restart Counter = 12"};
}

// The values of global.xml, the empty serial number empty, and the restart counter last
// only while debugging.
void TestMenuPageOpeners::infoRowsFromGlobalSettings()
{
    QFETCH(bool, debug);
    QFETCH(QStringList, rows);
    const SettingsScope scope;
    RunningClient running(1);
    QVERIFY(running.isRunning());
    QVERIFY(TestSupport::writeFile(g_globalConfig->getGlobalConfigFile(),
                                   "<GlobalConfig>\n\t<rotation>0</rotation>\n\t<FirmwareVersion>OV5_3.01</FirmwareVersion>\n"
                                   "\t<UID>00a1b2c3</UID>\n\t<AppSerialNumber></AppSerialNumber>\n"
                                   "\t<AppModelNumber>47301</AppModelNumber>\n"
                                   "\t<DebugRestartCounter>12</DebugRestartCounter>\n</GlobalConfig>\n"));
    g_globalConfig->getSerialNumberAttribute()->setValue(QStringLiteral("stale"));
    g_globalConfig->load();
    g_globalConfig->getDebugAttribute()->setValue(debug);
    QVERIFY(running.client.ShowMenu(MenuInfo, CloseNone, nullptr));
    runFrames(running, 3);
    QCOMPARE(activeTitle(), QStringLiteral("Info"));
    QCOMPARE(infoRows(), rows);
}

QUILLON_TEST(TestMenuPageOpeners)

void TestMenuPageOpeners::instrumentPagesNameTheirHelp_data()
{
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("help");
    QTest::newRow("moving coil") << "METERS.XML" << "COIL" << "MovingCoilInstrument" << "Moving Coil"
                                 << "MovingCoilMenu/MovingCoilMenu.html";
    QTest::newRow("loudness sum") << "METERS.XML" << "LOUD" << "LoudnessSumInstrument" << "Loudness Sum"
                                  << "LoudnessSumMenu/LoudnessSumMenu.html";
    QTest::newRow("numeric loudness") << "METERS.XML" << "LOUD" << "LoudnessNumericInstrument" << "Loud. Num."
                                      << "LoudnessNumericMenu/LoudnessNumericMenu.html";
    QTest::newRow("LRA") << "METERS.XML" << "LOUD" << "LraInstrument" << "LRA" << "LraMenu/LraMenu.html";
    QTest::newRow("dialnorm") << "METERS.XML" << "LOUD" << "DialnormInstrument" << "Dialnorm" << "DialnormMenu/DialnormMenu.html";
    QTest::newRow("SPL sum") << "METERS.XML" << "SPL" << "SplSumInstrument" << "SPL Sum" << "SplSumMenu/SplSumMenu.html";
    // An instrument of the SDI variant only.
    QTest::newRow("monitoring") << "METERS.XML" << "LOUD" << "MonitoringInstrument" << "Monitoring"
                                << "MonitoringMenu/MonitoringMenu.html";
    QTest::newRow("timecode reader") << "READER.XML" << "KEYS" << "TimecodeReaderInstrument" << "Timecode Reader"
                                     << "TimecodeReaderMenu/TimecodeReaderMenu.html";
    QTest::newRow("global keyboard") << "READER.XML" << "KEYS" << "GlobalKeyboardInstrument" << "Global Keyboard"
                                     << "GlobalKeyboardMenu/GlobalKeyboardMenu.html";
}

// The host's Edit Instrument on a preset of the menu fixtures opens the instrument's
// page, whose help file the host is told.
void TestMenuPageOpeners::instrumentPagesNameTheirHelp()
{
    QFETCH(QString, preset);
    QFETCH(QString, group);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(QString, help);
    const SettingsScope scope;
    RunningClient running(1, QStringLiteral("../menu/config/ov5h/preset/") + preset);
    QVERIFY(running.isRunning());
    g_globalConfig->setOv5Sdi(className == QLatin1String("MonitoringInstrument"));
    QVERIFY(running.client.SetSelectedInstrument(&className, &group));
    QVERIFY(running.client.ShowInstrumentEdit());
    runFrames(running, 3);
    QCOMPARE(activeTitle(), title);
    QCOMPARE(running.client.GetCurrentHelpPage(false), help);
}

// A key of the keyboard's page opens the key's page above it; its help follows.
void TestMenuPageOpeners::keyboardPageOpensTheKeyPage()
{
    const SettingsScope scope;
    RunningClient running(1, QStringLiteral("../menu/config/ov5h/preset/READER.XML"));
    QVERIFY(running.isRunning());
    QString className = QStringLiteral("GlobalKeyboardInstrument");
    QString group = QStringLiteral("KEYS");
    QVERIFY(running.client.SetSelectedInstrument(&className, &group));
    QVERIFY(running.client.ShowInstrumentEdit());
    runFrames(running, 3);
    auto* keyboard = dynamic_cast<GlobalKeyboardMenu*>(g_menuFrame->getActiveMenuScreen());
    QVERIFY(keyboard);
    keyboard->onKey(6);
    runFrames(running, 3);
    QCOMPARE(activeTitle(), QStringLiteral("Global Key"));
    QVERIFY(TestSupport::MenuTestHarness::pageText().contains(QStringLiteral("\nName = KEY 7\n")));
    QCOMPARE(running.client.GetCurrentHelpPage(false), QStringLiteral("GlobalKeyMenu/GlobalKeyMenu.html"));
}

void TestMenuPageOpeners::statusPagesOpenFromTheHostsEdit_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("help");
    QTest::newRow("stereo correlator") << "STEREO" << "MulticorrelatorInstrument" << "Correlator"
                                       << "CorrelatorMenu/CorrelatorMenu.html";
    QTest::newRow("AES/EBU status") << "STEREO" << "AesEbuStatusInstrument" << "AES Status"
                                    << "AesEbuStatusMenu/AesEbuStatusMenu.html";
    QTest::newRow("chart") << "STEREO" << "ChartInstrument" << "Loudness Chart"
                           << "ChartInstrumentMenu/ChartInstrumentMenu.html";
    // An instrument of the SDI variant only.
    QTest::newRow("SDI interface") << "INFO" << "SdiInterfaceInstrument" << "SDI Interface"
                                   << "SdiInterfaceMenu/SdiInterfaceMenu.html";
    // Instruments the group holds from the file but never offers are not the host's to
    // select: the correlator of a 5.1 group and the info element open nothing.
    QTest::newRow("5.1 correlator") << "SURROUND" << "MulticorrelatorInstrument" << "" << "";
    QTest::newRow("info") << "INFO" << "InfoInstrument" << "" << "";
}

// The host's selection and its instrument editor's menu on the menu fixtures' "status"
// preset open each offered instrument's page, whose help file the host is told.
void TestMenuPageOpeners::statusPagesOpenFromTheHostsEdit()
{
    QFETCH(QString, group);
    QFETCH(QString, className);
    QFETCH(QString, title);
    QFETCH(QString, help);
    const SettingsScope scope;
    RunningClient running(1, QStringLiteral("../menu/config/ov5h/preset/STATUS.XML"));
    QVERIFY(running.isRunning());
    g_globalConfig->setOv5Sdi(className == QLatin1String("SdiInterfaceInstrument"));
    QVERIFY(running.client.SetSelectedInstrument(&className, &group));
    QCOMPARE(running.client.ShowMenu(MenuInstrumentEdit, CloseNone, nullptr), !title.isEmpty());
    runFrames(running, 3);
    if (title.isEmpty())
        return;
    QCOMPARE(activeTitle(), title);
    QCOMPARE(running.client.GetCurrentHelpPage(false), help);
}

} // namespace MenuPageOpenersTest

#include "tst_menupageopeners.moc"
