/*
 * Drives the system settings page in a simulated menu and checks its rows, its validity checks and
 * the pages and actions it starts. Tests write g_globalConfig before opening the page, because the
 * page builds its rows from it, and then act by taps, keys or direct handler calls followed by a
 * few menu steps. Edits reach the settings at once, while the files change only with the frame's
 * Save; Cancel brings the saved values back. Global state such as g_pHost, g_isModalDialog and the
 * calibration flags is shared, so tests set it back before the checks that depend on it. Device,
 * network programs and boot environment are scripted ones.
 */
#include "../menubase/controlbartest.h"
#include "germanmisses.h"
#include "menulocktest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "recordinghost.h"
#include "systemmenutest.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "hardware/bootenvironment.h"
#include "menu/additionalinfosmenu.h"
#include "menu/loggingsettingsmenu.h"
#include "menu/menulocksettingmenu.h"
#include "menu/systemmenu.h"
#include "menubase/controlbar.h"
#include "menubase/menuframe.h"
#include "menubase/questionmenu.h"
#include "view/touchcalibration.h"

#include <QDir>
#include <QTest>
#include <QTranslator>

namespace SystemMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;

namespace {

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

// The page's text with every line; the tab row marks the selected tab.
QString lines(const QStringList& texts)
{
    // The page text ends its last line with a newline too, so one is added after the join; the
    // rows are compared as one exact string.
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The index must lie between 0 and 4, as it is used unchecked. For example, tabRow(1) gives "tabs:
// General | [Audio] | Monitoring | Network | Special".
QString tabRow(int selected)
{
    QStringList tabs{QStringLiteral("General"), QStringLiteral("Audio"), QStringLiteral("Monitoring"),
                     QStringLiteral("Network"), QStringLiteral("Special")};
    tabs[selected] = QLatin1Char('[') + tabs[selected] + QLatin1Char(']');
    return QStringLiteral("tabs: ") + tabs.join(QStringLiteral(" | "));
}

// Without a handler the page stays on the tab it opens with. The handler runs after the page has
// been handed to the frame, and the steps then let the menu take up the change. Callers use the
// returned pointer but do not delete it.
SystemMenu* openSystemMenu(Harness& menu, void (SystemMenu::*tab)() = nullptr)
{
    auto* page = new SystemMenu;
    menu.frame()->showMenuScreenAndAddToHistory(page);
    if (tab)
        (page->*tab)();
    menu.step(3);
    return page;
}

// The configurator's system pages are modal: nothing but the frame's Save writes the files.
struct ModalScope
{
    // Leaving the scope sets the flag to false and not to its earlier value, so these scopes must
    // not be nested.
    ModalScope() { g_isModalDialog = true; }
    ~ModalScope() { g_isModalDialog = false; }
};

bool visible(MenuButton* button)
{
    // A missing button counts as not visible, so callers need no null check of their own.
    return button && button->isVisible();
}

} // namespace

// The system settings page: its tabs and rows, the commits and checks of its validity,
// and its openers.
class TestSystemMenu : public QObject
{
    Q_OBJECT

private slots:
    void tabsShowTheirRows_data();
    void tabsShowTheirRows();
    void switchesRebuildTheNetworkTab();
    void dhcpRowsShowTheDeviceState();
    void invalidAddressHidesBackAndSave();
    void savedAddressAsksForTheReboot();
    void cancelAfterInvalidEditKeepsTheFile();
    void typedJunkKeepsThePageInvalid();
    void startupPresetCommits_data();
    void startupPresetCommits();
    void emptyPresetFoldersOfferDefaultTwice();
    void syncLostOpensTheReference();
    void operationsOpenTheirPages_data();
    void operationsOpenTheirPages();
    void calibrationIsRequestedUntilTheNextPage();
    void clockTimerLivesWithThePage();
    void rebootIsRecordedByTheDevice();
    void tabPictures_data();
    void tabPictures();
};

void TestSystemMenu::tabsShowTheirRows_data()
{
    // The tab column is an index into the handlers of tabsShowTheirRows and not the tab's place on
    // the page. Index 3 has no handler there, so Network is 4 here while its tab row is tabRow(3),
    // and Special is 5 with tabRow(4).
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("dhcp");
    QTest::addColumn<int>("source");
    QTest::addColumn<bool>("largeSmart");
    QTest::addColumn<QString>("rows");
    const QString title = QStringLiteral("System");
    // "last" appears because the test switches the power-off preset on before it opens the page.
    QTest::newRow("General") << 0 << true << 0 << false
                             << lines({title, tabRow(0), QStringLiteral("# General"),
                                       QStringLiteral("Startup Preset = last"),
                                       QStringLiteral("Display Brightness = 80 %"), QStringLiteral("Touch = on"),
                                       QStringLiteral("Additional Infos"), Buttons});
    // The blank after "4" belongs to the expected text; without it the exact comparison fails.
    QTest::newRow("Audio") << 1 << true << 0 << false
                           << lines({title, tabRow(1), QStringLiteral("# Audio"),
                                     QStringLiteral("Sync Reference = Auto"), QStringLiteral("Over Hold = 1 s"),
                                     QStringLiteral("# PPM"), QStringLiteral("Over Resolution = 16 bit"),
                                     QStringLiteral("Over Samples = 4 "),
                                     QStringLiteral("Over Sensitivity = Full Scale"), Buttons});
    // The page text carries this heading twice, so both entries are needed.
    QTest::newRow("Monitoring") << 2 << true << 0 << false
                                << lines({title, tabRow(2), QStringLiteral("# Monitoring"),
                                          QStringLiteral("# Monitoring"),
                                          QStringLiteral("Ref 78 dB(A) SPL Offset = 0.0 dB"),
                                          QStringLiteral("Power-On SPL = off"),
                                          QStringLiteral("Maximum-SPL Level = 78.0 dB(A)"),
                                          QStringLiteral("DIM Level = -20.0 dB"),
                                          QStringLiteral("DIM function = momentary"),
                                          QStringLiteral("Mute function = hold"), Buttons});
    const QStringList networkHead{title, tabRow(3), QStringLiteral("# Network")};
    // The stub root of this test gets no network programs, so the values are empty. That leaves
    // two blanks before "(disabled)", one on each side of the missing value.
    const QStringList infoRows{QStringLiteral("DHCP = on"), QStringLiteral("IP Address =  (disabled)"),
                               QStringLiteral("Netmask =  (disabled)"), QStringLiteral("Gateway =  (disabled)"),
                               QStringLiteral("Nameserver =  (disabled)")};
    // With DHCP off the same rows show the addresses from the settings and can be edited, so the
    // "(disabled)" mark is gone.
    const QStringList addressRows{QStringLiteral("DHCP = off"), QStringLiteral("IP Address = 192.168.103.254"),
                                  QStringLiteral("Netmask = 255.255.255.0"),
                                  QStringLiteral("Gateway = 192.168.103.1"),
                                  QStringLiteral("Nameserver = 192.168.103.1")};
    const QStringList noSource{QStringLiteral("# External Data"), QStringLiteral("Source = None")};
    const QStringList studer{QStringLiteral("# External Data"), QStringLiteral("Source = Studer"),
                             QStringLiteral("IP Address = 192.168.103.100"), QStringLiteral("Port = 7600"),
                             QStringLiteral("Stream = 1 ")};
    QTest::newRow("Network, DHCP on") << 4 << true << 0 << false
                                      << lines(networkHead + infoRows + noSource + QStringList{Buttons});
    QTest::newRow("Network, DHCP off") << 4 << false << 0 << false
                                       << lines(networkHead + addressRows + noSource + QStringList{Buttons});
    QTest::newRow("Network, Studer") << 4 << true << 1 << false
                                     << lines(networkHead + infoRows + studer + QStringList{Buttons});
    // The source is Studer here as well, yet the large smart model drops the whole external data
    // section, its heading included.
    QTest::newRow("Network, large smart model") << 4 << true << 1 << true
                                                << lines(networkHead + infoRows + QStringList{Buttons});
    QTest::newRow("Special") << 5 << true << 0 << false
                             << lines({title, tabRow(4), QStringLiteral("# Special"), QStringLiteral("Demo = off"),
                                       Buttons});
}

void TestSystemMenu::tabsShowTheirRows()
{
    QFETCH(int, tab);
    QFETCH(bool, dhcp);
    QFETCH(int, source);
    QFETCH(bool, largeSmart);
    QFETCH(QString, rows);
    const SettingsScope scope;
    StubRoot root;
    // The model is set in two places, on the scripted device here and as an attribute in the
    // settings below, so that both agree.
    root.scripted().setOv68(largeSmart);
    Harness menu;
    menu.frame()->init();
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(largeSmart);
    g_globalConfig->getDhcpAttribute()->setValue(dhcp);
    g_globalConfig->getExternalDataSourceAttribute()->setValue(ExternalDataSource(source));
    g_globalConfig->setUsePowerOffPreset(true);
    // Indexed by the tab column. The null entry keeps the later handlers at their numbers; no data
    // row uses it, and openSystemMenu would then leave the first tab showing.
    static void (SystemMenu::*const handlers[])() = {&SystemMenu::onGeneral, &SystemMenu::onAudio,
                                                     &SystemMenu::onMonitoring, nullptr,
                                                     &SystemMenu::onNetwork, &SystemMenu::onSpecial};
    openSystemMenu(menu, handlers[tab]);
    const QString text = Harness::pageText();
    QVERIFY2(text == rows, qPrintable(text));
}

// "DHCP" switches between the information rows and the address fields, "Source" adds
// and removes the external data rows, at once.
void TestSystemMenu::switchesRebuildTheNetworkTab()
{
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    openSystemMenu(menu, &SystemMenu::onNetwork);
    // Each change takes two taps: the first on the row opens its choices, the second picks one.
    // Steps in between let the page rebuild before the next caption is searched.
    QVERIFY(menu.tap(QStringLiteral("DHCP")));
    menu.step(3);
    QVERIFY(menu.tap(QStringLiteral("off")));
    menu.step(3);
    QVERIFY(!g_globalConfig->isDhcp());
    // This address comes from the settings and shows only in the editable fields, so finding it
    // proves that the rows were exchanged.
    QVERIFY(menu.find(QStringLiteral("192.168.103.254")));
    QVERIFY(menu.tap(QStringLiteral("Source")));
    menu.step(3);
    QVERIFY(menu.tap(QStringLiteral("Studer")));
    menu.step(3);
    QVERIFY(menu.find(QStringLiteral("7600")));
    // The choices of "Source" are still open after the rebuild, so "None" can be tapped without
    // opening the row again.
    QVERIFY(menu.tap(QStringLiteral("None")));
    menu.step(3);
    QVERIFY(!menu.find(QStringLiteral("7600")));
    // The detail area still belongs to "Source", so the DHCP row has to be opened first, otherwise
    // "on" would not be among the choices.
    QVERIFY(menu.tap(QStringLiteral("DHCP")));
    menu.step(3);
    QVERIFY(menu.tap(QStringLiteral("on")));
    menu.step(3);
    QVERIFY(!menu.find(QStringLiteral("192.168.103.254")));
}

void TestSystemMenu::dhcpRowsShowTheDeviceState()
{
    const SettingsScope scope;
    StubRoot root;
    QVERIFY(root.addProgram(QStringLiteral("sbin"), QStringLiteral("ifconfig"),
                            "eth0 Link encap:Ethernet HWaddr 00:1A:2B:3C:4D:5E\n"
                            "     inet addr:10.4.0.7  Bcast:10.4.255.255  Mask:255.255.0.0\n"));
    QVERIFY(root.addProgram(QStringLiteral("sbin"), QStringLiteral("route"),
                            "0.0.0.0 10.4.0.1 0.0.0.0 UG 0 0 0 eth0\n"));
    QVERIFY(root.setResolvConf("nameserver 10.4.0.2\n"));
    Harness menu;
    menu.frame()->init();
    g_globalConfig->getDhcpAttribute()->setValue(true);
    openSystemMenu(menu, &SystemMenu::onNetwork);
    const QString text = Harness::pageText();
    // The values are those of the device and not those in the settings. They are matched as one
    // block, so the order of the four rows is checked too.
    QVERIFY2(text.contains(QStringLiteral("IP Address = 10.4.0.7 (disabled)\nNetmask = 255.255.0.0 (disabled)\n"
                                          "Gateway = 10.4.0.1 (disabled)\nNameserver = 10.4.0.2 (disabled)\n")),
             qPrintable(text));
}

// The address field's keys write the setting; the frame's check of the page follows.
void TestSystemMenu::invalidAddressHidesBackAndSave()
{
    const SettingsScope scope;
    // The settings dialog shows the system page: Back goes back from its second page.
    const ModalScope modal;
    Harness menu;
    menu.frame()->init();
    RecordingHost host;
    IOVHost* previousHost = g_pHost;
    g_pHost = &host;
    g_globalConfig->getDhcpAttribute()->setValue(false);
    // A page below the system page gives Back something to return to. Without it, a missing Back
    // button would say nothing about the address.
    menu.frame()->showMenuScreenAndAddToHistory(new MenuLockTest::NamedPage(QStringLiteral("Below")));
    openSystemMenu(menu, &SystemMenu::onNetwork);
    QVERIFY(menu.tap(QStringLiteral("IP Address")));
    menu.step(3);
    // Forgets what the host was told while the pages opened, so the calls read later come from the
    // edit alone.
    host.calls.clear();
    for (int i = 0; i < 15; ++i)
        QVERIFY(MenuLockTest::tapKey(menu, QStringLiteral("<-")));
    menu.step(3);
    // The results go into locals and are compared after g_pHost has its old value back. A failed
    // comparison returns at once and would otherwise leave the global pointing at a destroyed
    // host.
    const QString emptied = g_globalConfig->getIpaddr();
    const bool backHidden = !visible(menu.frame()->getBackButton()) && !visible(menu.frame()->getSaveButton());
    const QStringList toldHidden = host.callsOf(QStringLiteral("ShowBackButton"));
    host.calls.clear();
    const bool typed = MenuLockTest::tapKeys(menu, QStringLiteral("10.0.0.5"));
    menu.step(3);
    const bool backShown = visible(menu.frame()->getBackButton()) && visible(menu.frame()->getSaveButton());
    const QStringList toldShown = host.callsOf(QStringLiteral("ShowBackButton"));
    g_pHost = previousHost;
    QCOMPARE(emptied, QString());
    QVERIFY(backHidden);
    // Only the last call counts, as the host may be told several times while the address is being
    // deleted.
    QVERIFY(!toldHidden.isEmpty() && toldHidden.last().endsWith(QStringLiteral(", false)")));
    QVERIFY(typed);
    QCOMPARE(g_globalConfig->getIpaddr(), QStringLiteral("10.0.0.5"));
    QVERIFY(backShown);
    QVERIFY(!toldShown.isEmpty() && toldShown.last().endsWith(QStringLiteral(", true)")));
}

// The address needs a reboot: Save asks first; its Save writes global.xml and the boot
// environment and reboots once.
void TestSystemMenu::savedAddressAsksForTheReboot()
{
    const SettingsScope scope;
    const ModalScope modal;
    StubRoot root;
    // The environment is a run of "name=value" entries, each ended by a zero byte, with one more
    // zero byte to end the list.
    QByteArray entries;
    for (const char* pair : {"ipaddr=192.168.103.254", "netmask=255.255.255.0", "gateway=192.168.103.1",
                             "nameserver=192.168.103.1", "dhcp=0"})
        entries += QByteArray(pair) + '\0';
    entries += '\0';
    // The storage holds the same environment in two copies. It must be filled before envInit,
    // which reads it.
    root.scripted().setBootEnvironmentStorage(ScriptedHardwareDevice::bootEnvironmentCopy(entries, 1)
                                              + ScriptedHardwareDevice::bootEnvironmentCopy(entries, 1));
    envRelease();
    QCOMPARE(envInit(), 0);
    Harness menu;
    menu.frame()->init();
    MenuPageFixture fixture(menu, QStringLiteral("keys"), QStringLiteral("global"));
    QVERIFY(fixture.isLoaded());
    g_globalConfig->getDhcpAttribute()->setValue(false);
    // Writes the starting state with DHCP already off, so the address is the only setting changed
    // between this file and the one saved at the end.
    QVERIFY(g_globalConfig->save(false));
    openSystemMenu(menu, &SystemMenu::onNetwork);
    g_globalConfig->getIpaddrAttribute()->setValue(QStringLiteral("10.0.0.5"));
    // Drops the calls made so far, so the count at the end covers just the saving.
    root.scripted().clearCalls();
    // The first Save only brings up the question. The file is read while the question is open, to
    // show that nothing has been written yet; the second Save answers it and does the writing.
    menu.frame()->onSaveButton();
    menu.step(3);
    const bool asked = dynamic_cast<QuestionMenu*>(menu.frame()->getActiveMenuScreen()) != nullptr;
    const QString fileBefore = fixture.globalText();
    menu.frame()->onSaveButton();
    menu.step(3);
    // The value is copied into a QString before envRelease gives the environment up. The release
    // comes ahead of the checks, so a failed one does not leave it loaded.
    const QString stored = QString::fromUtf8(envGet("ipaddr"));
    envRelease();
    QVERIFY(asked);
    QVERIFY(!fileBefore.contains(QStringLiteral("10.0.0.5")));
    QVERIFY(fixture.globalText().contains(QStringLiteral("<ipaddr>10.0.0.5</ipaddr>")));
    QCOMPARE(stored, QStringLiteral("10.0.0.5"));
    QCOMPARE(root.scripted().callCount(QStringLiteral("reboot()")), 1);
}

void TestSystemMenu::cancelAfterInvalidEditKeepsTheFile()
{
    const SettingsScope scope;
    const ModalScope modal;
    Harness menu;
    menu.frame()->init();
    MenuPageFixture fixture(menu, QStringLiteral("keys"), QStringLiteral("global"));
    QVERIFY(fixture.isLoaded());
    g_globalConfig->getDhcpAttribute()->setValue(false);
    // Saved first, so that the file holds the values Cancel has to return to. Its bytes are then
    // kept for the comparison at the end.
    QVERIFY(g_globalConfig->save(false));
    const QByteArray before = TestSupport::readFile(fixture.globalPath());
    openSystemMenu(menu, &SystemMenu::onNetwork);
    QVERIFY(menu.tap(QStringLiteral("Netmask")));
    menu.step(3);
    QVERIFY(MenuLockTest::tapKey(menu, QStringLiteral("<-")));
    QVERIFY(MenuLockTest::tapKeys(menu, QStringLiteral("99")));
    menu.step(3);
    QCOMPARE(g_globalConfig->getNetmask(), QStringLiteral("255.255.255.99"));
    QVERIFY(MenuLockTest::tapKeys(menu, QStringLiteral("9")));
    menu.step(3);
    QVERIFY(!visible(menu.frame()->getSaveButton()));
    menu.frame()->onCancelButton();
    menu.step(3);
    // Compares raw bytes, so even a rewrite with the same values but another layout would be
    // noticed. The setting itself must also be back at its saved value.
    QCOMPARE(TestSupport::readFile(fixture.globalPath()), before);
    QCOMPARE(g_globalConfig->getNetmask(), QStringLiteral("255.255.255.0"));
}

// Host keys reach the open address field: letters, "+" and a long run never make a
// valid address.
void TestSystemMenu::typedJunkKeepsThePageInvalid()
{
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    g_globalConfig->getDhcpAttribute()->setValue(false);
    openSystemMenu(menu, &SystemMenu::onNetwork);
    QVERIFY(menu.tap(QStringLiteral("Gateway")));
    menu.step(3);
    for (int i = 0; i < 15; ++i)
        menu.key(Qt::Key_Backspace);
    menu.step(2);
    // The casts give the list one element type, which the loop needs to deduce it.
    for (int key : {int(Qt::Key_A), int(Qt::Key_Plus), int(Qt::Key_1)})
        menu.key(key);
    // Together with the 1 above, up to 41 digits arrive without a single dot. However many the
    // field keeps, they cannot form four parts.
    for (int i = 0; i < 40; ++i)
        menu.key(Qt::Key_1);
    menu.step(5);
    QVERIFY(!validIp(g_globalConfig->getGateway()));
    QVERIFY(!visible(menu.frame()->getSaveButton()));
}

void TestSystemMenu::startupPresetCommits_data()
{
    // Choosing "last" turns the power-off mode on and leaves the stored name alone, so KEYS stays.
    // Choosing a preset does the reverse: it stores the name and turns the mode off.
    QTest::addColumn<bool>("powerOffBefore");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("powerOff");
    QTest::addColumn<QString>("stored");
    QTest::newRow("last keeps the name") << false << "last" << true << "KEYS";
    QTest::newRow("a preset ends the power-off mode") << true << "DEFAULT" << false << "DEFAULT";
}

// The choice commits with the page's next check: "last" is the power-off preset mode.
void TestSystemMenu::startupPresetCommits()
{
    QFETCH(bool, powerOffBefore);
    QFETCH(QString, choice);
    QFETCH(bool, powerOff);
    QFETCH(QString, stored);
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    MenuPageFixture fixture(menu, QStringLiteral("keys"));
    QVERIFY(fixture.isLoaded());
    g_globalConfig->setUsePowerOffPreset(powerOffBefore);
    // Both rows start from KEYS, so the row that expects DEFAULT shows a real change and the row
    // that expects KEYS shows that nothing was overwritten.
    g_globalConfig->setStartupPresetName(QStringLiteral("KEYS"));
    auto* page = openSystemMenu(menu);
    const QStringList choices = page->getStartupPresetChoices();
    // "last" comes first, and the two presets are checked without regard to their order.
    QCOMPARE(choices.size(), 3);
    QCOMPARE(choices.first(), QStringLiteral("last"));
    QVERIFY(choices.contains(QStringLiteral("KEYS")) && choices.contains(QStringLiteral("DEFAULT")));
    QVERIFY(menu.tap(QStringLiteral("Startup Preset")));
    menu.step(3);
    QVERIFY(menu.tap(choice));
    menu.step(3);
    QCOMPARE(g_globalConfig->isUsePowerOffPreset(), powerOff);
    QCOMPARE(g_globalConfig->getStartupPresetName(), stored);
}

void TestSystemMenu::emptyPresetFoldersOfferDefaultTwice()
{
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    // Makes sure that neither orientation has a preset; otherwise the fallback names below would
    // not be what is tested.
    for (int orientation : {0, 1})
        QVERIFY(g_configManager.getPresetNames(false, orientation).isEmpty());
    // The page is never shown: the choices are available as soon as it has been constructed.
    SystemMenu page;
    QCOMPARE(page.getStartupPresetChoices(), (QStringList{"last", "DEFAULT", "DEFAULT"}));
}

// The control bar's message button on a lost sync opens the Audio tab with the sync
// reference's choices open.
void TestSystemMenu::syncLostOpensTheReference()
{
    const SettingsScope scope;
    InstalledDevice installed;
    ControlbarTest::Screen screen;
    // The real pages are registered after the screen has been made, so that the button on the bar
    // can open the system page by way of the registry.
    MenuPages::clear();
    registerMenuPages();
    // The lost sync must be on the device before updateControlbar runs, since the button to be
    // tapped is the one the bar shows for that state.
    installed.device.setSyncLost(true);
    screen.instrumentBar->setMessage(QStringLiteral("Sync Error"));
    screen.menu.instruments()->updateControlbar();
    screen.menu.step();
    const QPoint centre = Harness::centreOf(ControlbarTest::buttonAt(screen.instrumentBar, 0));
    screen.menu.tap(centre.x(), centre.y());
    screen.menu.step(3);
    auto* page = dynamic_cast<SystemMenu*>(screen.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    QCOMPARE(page->getCurrentTab(), int(SystemMenu::TabAudio));
    // Compares attribute pointers: the focus must be the sync reference of the global settings
    // itself and not merely a row with the same caption.
    QCOMPARE(page->getFocus(), g_globalConfig->getSyncRefAttribute());
    QVERIFY(Harness::pageText().contains(tabRow(1)));
    // This caption is one of the choices and not the current value, so finding it proves that the
    // choice list is open.
    QVERIFY(screen.menu.find(QStringLiteral("Internal (48 kHz)")));
}

void TestSystemMenu::operationsOpenTheirPages_data()
{
    QTest::addColumn<QString>("title");
    QTest::newRow("additional infos") << "Additional Infos";
    QTest::newRow("logging") << "Identification for Logging";
    QTest::newRow("menu lock") << "Menu Lock Setting Menu";
}

void TestSystemMenu::operationsOpenTheirPages()
{
    QFETCH(QString, title);
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    SystemMenu* page = openSystemMenu(menu);
    // The expected title also picks the handler. The last branch takes whatever is left, so a new
    // data row needs its own branch ahead of it.
    if (title == QLatin1String("Additional Infos"))
        page->onAdditionalInfos();
    else if (title == QLatin1String("Identification for Logging"))
        page->onLogging();
    else
        page->onMenuLock();
    menu.step(3);
    QCOMPARE(MenuLockTest::activeTitle(), title);
    // The system page and the page it opened. Back must then return to the very same object, so
    // the frame has to keep it alive while it is covered.
    QCOMPARE(menu.frame()->getHistoryCount(), 2);
    menu.frame()->onBackButton();
    menu.step(3);
    QCOMPARE(menu.frame()->getActiveMenuScreen(), page);
}

// The request survives until the menu closes, where the frame starts the calibration;
// a new system page withdraws a request still pending.
void TestSystemMenu::calibrationIsRequestedUntilTheNextPage()
{
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    // Stands for a request left over from earlier; opening the page has to withdraw it.
    g_calibrationRequested = true;
    SystemMenu* page = openSystemMenu(menu);
    QVERIFY(!g_calibrationRequested);
    g_calibration = false;
    page->onTochscreenCalibration();
    menu.step(3);
    // The flag is copied and cleared before the check, because a failed check returns at once and
    // would leave the calibration on for later tests.
    const bool started = g_calibration;
    g_calibration = false;
    QVERIFY(started);
    QVERIFY(!menu.instruments()->isMenuVisible());
    g_calibrationRequested = true;
    // Constructing a page is enough to withdraw the request; it does not have to be shown.
    SystemMenu other;
    QVERIFY(!g_calibrationRequested);
}

void TestSystemMenu::clockTimerLivesWithThePage()
{
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    // The harness may have timers of its own, so the test counts from this number and not from
    // zero.
    const int before = menu.timerCount();
    {
        // The inner block ends the page's life, so the count after it shows that the destructor
        // gave the timer back.
        SystemMenu page;
        QCOMPARE(menu.timerCount(), before + 1);
        // Its date is today's before the first showing.
        QVERIFY(page.isPageValid());
    }
    QCOMPARE(menu.timerCount(), before);
}

void TestSystemMenu::rebootIsRecordedByTheDevice()
{
    const SettingsScope scope;
    InstalledDevice installed;
    Harness menu;
    menu.frame()->init();
    // Calling the handler directly reboots at once, with no question in between, unlike the Save
    // of a changed address.
    openSystemMenu(menu)->onReboot();
    QCOMPARE(installed.device.callCount(QStringLiteral("reboot()")), 1);
}

void TestSystemMenu::tabPictures_data()
{
    // Integers carry the harness enums through the data table; the test casts them back when it
    // makes the harness.
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("scheme");
    QTest::addColumn<bool>("german");
    QTest::newRow("landscape, dark") << int(Harness::Landscape) << int(Harness::Dark) << false;
    QTest::newRow("portrait, bright") << int(Harness::Portrait) << int(Harness::Bright) << false;
    QTest::newRow("landscape, german") << int(Harness::Landscape) << int(Harness::Dark) << true;
}

// Every tab, the Network tab with its address fields and the Studer rows.
void TestSystemMenu::tabPictures()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    QFETCH(bool, german);
    const SettingsScope scope;
    // Declared ahead of the harness, so it outlives the menu that asks it for texts. It is
    // installed just for the German row, so in the other rows no text can be missing from it.
    TestSupport::GermanMisses catalogue;
    if (german) {
        QVERIFY(catalogue.load());
        QVERIFY(QCoreApplication::installTranslator(&catalogue));
    }
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    menu.frame()->init();
    // Set before the page is made, so the Network picture has both the address fields and the
    // Studer rows.
    g_globalConfig->getDhcpAttribute()->setValue(false);
    g_globalConfig->getExternalDataSourceAttribute()->setValue(ExternalDataSourceStuder);
    SystemMenu* page = openSystemMenu(menu);
    // The last two entries open pages of their own above the system page. Their handlers are still
    // called on the system page, which must therefore stay alive underneath.
    const QList<QPair<QString, void (SystemMenu::*)()>> tabs{{QStringLiteral("general"), &SystemMenu::onGeneral},
                                                           {QStringLiteral("audio"), &SystemMenu::onAudio},
                                                           {QStringLiteral("monitoring"), &SystemMenu::onMonitoring},
                                                           {QStringLiteral("network"), &SystemMenu::onNetwork},
                                                           {QStringLiteral("special"), &SystemMenu::onSpecial},
                                                           {QStringLiteral("infos"), &SystemMenu::onAdditionalInfos},
                                                           {QStringLiteral("logging"), &SystemMenu::onLogging}};
    // Faults are collected with the tab's name in front, so one run reports every tab and not just
    // the first bad one.
    QStringList faults;
    QStringList pictures;
    for (const auto& tab : tabs) {
        (page->*tab.second)();
        menu.step(3);
        for (const QString& fault : Harness::layoutFaults())
            faults << tab.first + QStringLiteral(": ") + fault;
        // The suffix gives the German pictures names of their own, so they do not replace those of
        // the landscape row with the same scheme.
        pictures << menu.saveScreenshot(tab.first + (german ? QStringLiteral("-de") : QString()));
    }
    // Taken out before the first comparison, which returns on failure. For the rows that never
    // installed it, Qt just answers false.
    QCoreApplication::removeTranslator(&catalogue);
    QCOMPARE(faults, QStringList());
    // An empty name in the list stands for a picture that could not be saved.
    QVERIFY(!pictures.contains(QString()));
    QStringList misses(catalogue.misses.cbegin(), catalogue.misses.cend());
    // Sorted so that the failure message lists the missing texts in a stable order.
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
}

} // namespace SystemMenuTest

using SystemMenuTest::TestSystemMenu;
QUILLON_TEST(TestSystemMenu)
#include "tst_systemmenu.moc"
