/*
 * Drives the page for the logging name and password with simulated taps, then makes a real log to
 * see how its file is named. The single test types both texts, reads them back from
 * g_globalConfig, saves, and searches the saved global text for them. Only then does it call
 * startLog(), which takes no name from the test: the store has to pick it up from the shared
 * configuration, so the typing must come first.
 */
#include "measuringgroup.h"
#include "menulocktest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "systemmenutest.h"
#include "testregistry.h"

#include "application/loudnessthread.h"
#include "client/ovlibmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menu/loggingsettingsmenu.h"
#include "menubase/menuframe.h"

#include <QDateTime>
#include <QDir>
#include <QTest>

namespace LoggingSettingsMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;
using SystemMenuTest::SettingsScope;

namespace {

// A fixed UTC instant, so the store's time depends neither on the wall clock nor on the machine's
// time zone.
QDateTime logClock()
{
    return QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5), Qt::UTC);
}

// Types the text into the field of that label on the text keyboard.
bool typeInto(Harness& menu, const QString& label, const QString& text)
{
    // Without the field opened there is no keyboard to type on, so a missed tap ends the attempt.
    if (!menu.tap(label))
        return false;
    menu.step(3);
    const bool typed = MenuLockTest::tapKeys(menu, text);
    menu.step(3);
    return typed;
}

// The log files that starting to log the group "Main" makes on the simulated stick.
QStringList startLog()
{
    // The same name goes to the group and to the store's slots, and turns up again in the file
    // name the test checks.
    const QString name = QStringLiteral("Main");
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    device.setUsbStickFreeSpaceMb(100.0f);
    QDir().mkpath(QStringLiteral("usb-stick-simulated"));
    auto* group = new MeasuringGroup(TestSupport::steppedClock);
    group->setObjectName(name);
    g_configManager.addInstrumentGroup(group);
    QStringList files;
    {
        // The inner scope destroys the store before the group it was given is deleted below.
        LoudnessThread store(logClock);
        store.slotRegisterAudioGroup(group);
        store.slotSetLoggingMode(name, LoggingModeUsb);
        store.slotUpdateUSBState();
        store.slotStartLogging(name);
        store.slotStopLogging(name);
        // A missing directory gives an empty list, not an error; the caller's size check catches
        // that.
        files = QDir(QStringLiteral("usb-stick-simulated/qor/logging"))
                    .entryList({QStringLiteral("*.db")}, QDir::Files, QDir::Name);
        store.unregisterAudioGroups();
    }
    g_configManager.deleteInstrumentGroups();
    // The device is a local, so it must be uninstalled before this function returns.
    HardwareDevice::install(nullptr);
    return files;
}

} // namespace

// "Identification for Logging": the device name and password live in memory only, and
// new logs carry the name.
class TestLoggingSettingsMenu : public QObject
{
    Q_OBJECT

private slots:
    void typedNameNamesNewLogsAndIsNeverSaved();
};

void TestLoggingSettingsMenu::typedNameNamesNewLogsAndIsNeverSaved()
{
    // Declared first and therefore destroyed last, after the fixture and the harness.
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    MenuPageFixture fixture(menu, QStringLiteral("keys"), QStringLiteral("global"));
    QVERIFY(fixture.isLoaded());
    g_globalConfig->getDeviceNameAttribute()->setValue(QString());
    g_globalConfig->getLoggingPasswordAttribute()->setValue(QString());
    menu.frame()->showMenuScreenAndAddToHistory(new LoggingSettingsMenu);
    menu.step(3);
    QUILLON_COMPARE_TEXT(Harness::pageText(), QStringLiteral("Identification for Logging\n# Network Access\nDevice Name\n"
                                                 "Logging Password\nbuttons: Save | Back | Cancel | Help\n"));
    // A 16th character is not taken.
    QVERIFY(typeInto(menu, QStringLiteral("Device Name"), QStringLiteral("STUDIO7ABCDEFGHX")));
    // "STUDIO7" has 7 characters and A to H add 8, which makes 15, so only the X is lost.
    QCOMPARE(g_globalConfig->getDeviceName(), QStringLiteral("STUDIO7ABCDEFGH"));
    QVERIFY(typeInto(menu, QStringLiteral("Logging Password"), QStringLiteral("SECRET42")));
    QCOMPARE(g_globalConfig->getLoggingPasswordAttribute()->getValue(), QStringLiteral("SECRET42"));
    QVERIFY(fixture.save());
    // Searching for the start alone would also find a name that was saved shortened.
    QVERIFY(!fixture.globalText().contains(QStringLiteral("STUDIO7")));
    QVERIFY(!fixture.globalText().contains(QStringLiteral("SECRET42")));

    const QStringList logs = startLog();
    QCOMPARE(logs.size(), 1);
    QVERIFY2(logs.first().startsWith(QStringLiteral("STUDIO7ABCDEFGH_Main_")), qPrintable(logs.first()));
}

} // namespace LoggingSettingsMenuTest

using LoggingSettingsMenuTest::TestLoggingSettingsMenu;
QUILLON_TEST(TestLoggingSettingsMenu)
#include "tst_loggingsettingsmenu.moc"
