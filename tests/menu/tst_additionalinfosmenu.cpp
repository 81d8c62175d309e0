/*
 * Drives the additional infos page through a menu harness and checks both what the page shows and
 * what the global configuration holds. Each test opens a settings scope, then the harness, and
 * initialises the frame before the page is shown. Switching the units changes the shared
 * g_globalConfig at once; the second test follows edits into the file through Save, or back to the
 * stored values through Cancel.
 */
#include "menupagefixture.h"
#include "menutestharness.h"
#include "systemmenutest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "menu/additionalinfosmenu.h"
#include "client/ovlibmode.h"
#include "menubase/menuframe.h"

#include <QTest>

namespace AdditionalInfosMenuTest {

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;
using SystemMenuTest::SettingsScope;

namespace {

void openInfos(Harness& menu)
{
    menu.frame()->showMenuScreenAndAddToHistory(new AdditionalInfosMenu);
    menu.step(3);
}

} // namespace

// The units and decimal digits of the meters, edited live and kept or discarded by
// the frame.
class TestAdditionalInfosMenu : public QObject
{
    Q_OBJECT

private slots:
    void unitsSwitchRebuildsThePage();
    void saveWritesAndCancelReloads();
};

void TestAdditionalInfosMenu::unitsSwitchRebuildsThePage()
{
    // Declared before the harness, so it is destroyed after it, once the menu is gone.
    const SettingsScope scope;
    Harness menu;
    menu.frame()->init();
    openInfos(menu);
    QUILLON_COMPARE_TEXT(Harness::pageText(), QStringLiteral("Additional Infos\n# Additional Infos\nUnits = on\n"
                                                 "Decimal Digits = Small\nbuttons: Save | Back | Cancel | Help\n"));
    QVERIFY(menu.tap(QStringLiteral("Units")));
    menu.step(3);
    QVERIFY(menu.tap(QStringLiteral("off")));
    menu.step(3);
    // Save has not been pressed: choosing "off" alone has changed the live configuration.
    QVERIFY(!g_globalConfig->isUnitsEnabled());
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nUnits = [off]\n")));
}

void TestAdditionalInfosMenu::saveWritesAndCancelReloads()
{
    for (bool save : {true, false}) {
        const SettingsScope scope;
        // The configurator's menu is modal: nothing but Save writes the file.
        g_isModalDialog = true;
        Harness menu;
        menu.frame()->init();
        MenuPageFixture fixture(menu, QStringLiteral("keys"), QStringLiteral("global"));
        QVERIFY(fixture.isLoaded());
        g_globalConfig->getUnitsEnabledAttribute()->setValue(true);
        g_globalConfig->getDecimalDigitsAttribute()->setValue(DecimalDigitsSmall);
        // Puts units on and small digits in the file as the baseline of both passes: Save must
        // turn them into 0 and DecimalDigitsLarge, Cancel must bring them back.
        QVERIFY(g_globalConfig->save(false));
        const QByteArray before = TestSupport::readFile(fixture.globalPath());
        openInfos(menu);
        // Units change directly in the configuration and digits through the page, so Save and
        // Cancel must cover both kinds of edit.
        g_globalConfig->getUnitsEnabledAttribute()->setValue(false);
        QVERIFY(menu.tap(QStringLiteral("Decimal Digits")));
        menu.step(3);
        QVERIFY(menu.tap(QStringLiteral("Large")));
        menu.step(3);
        if (save) {
            QVERIFY(fixture.save());
            QVERIFY(fixture.globalText().contains(QStringLiteral("<UnitsEnabled>0</UnitsEnabled>")));
            QVERIFY(fixture.globalText().contains(QStringLiteral("<DecimalDigits>DecimalDigitsLarge</DecimalDigits>")));
            g_isModalDialog = false;
            continue;
        }
        // Cancel reloads the file; the page opened again shows its values.
        menu.frame()->onCancelButton();
        menu.step(3);
        // Equal bytes show that neither edit reached the file; the next two checks show that the
        // live values went back too.
        QCOMPARE(TestSupport::readFile(fixture.globalPath()), before);
        QVERIFY(g_globalConfig->isUnitsEnabled());
        QCOMPARE(g_globalConfig->getDecimalDigits(), DecimalDigitsSmall);
        g_isModalDialog = false;
        openInfos(menu);
        QVERIFY(Harness::pageText().contains(QStringLiteral("Units = on\nDecimal Digits = Small\n")));
    }
}

} // namespace AdditionalInfosMenuTest

using AdditionalInfosMenuTest::TestAdditionalInfosMenu;
QUILLON_TEST(TestAdditionalInfosMenu)
#include "tst_additionalinfosmenu.moc"
