/*
 * Checks the information page against fixed settings, once as page text and once as pictures. Both
 * tests put chosen values into the one global configuration, then create the page, so the values
 * are in place whenever the page reads them. Each value is held by a scope object that restores
 * the old one as the test function returns, which keeps the tests independent of each other. The
 * data slots supply the rows that the test slots fetch by column name.
 */
#include "goldenpicture.h"
#include "menulocktest.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "menu/infomenu.h"
#include "menubase/menuframe.h"

#include <QTest>

namespace InfoMenuTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

// Sets the global setting stored under that key, as global.xml would, and puts it back
// when the test leaves.
struct KeyScope
{
    KeyScope(const QString& key, const QString& value)
    {
        // The null check makes the first attribute with a matching name win; later duplicates are
        // passed over.
        for (Attribute* candidate : g_globalConfig->getAttributes()) {
            if (!attribute && candidate->getName() == key)
                attribute = candidate;
        }
        // An unknown key leaves the pointer null: nothing is written here or in the destructor,
        // and the test can check the pointer to notice it.
        if (!attribute)
            return;
        // The old value has to be read before the next line overwrites it, or the destructor would
        // put the test's own value back.
        saved = attribute->getAsString();
        attribute->initByString(value);
    }
    // Runs on early returns too, so a failed QVERIFY or QCOMPARE still restores the setting.
    ~KeyScope()
    {
        if (attribute)
            attribute->initByString(saved);
    }
    Attribute* attribute = nullptr;
    QString saved;
};

} // namespace

// The read-only information page.
class TestInfoMenu : public QObject
{
    Q_OBJECT

private slots:
    void rowsFollowTheDebugSetting_data();
    void rowsFollowTheDebugSetting();
    void infoPictures_data();
    void infoPictures();
};

void TestInfoMenu::rowsFollowTheDebugSetting_data()
{
    QTest::addColumn<bool>("debug");
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("rows");
    // Ends in a newline, so each row appends its remaining lines directly.
    const QString head = QStringLiteral("Info\nSoftware Version = OV5_2.14 (disabled)\nHardware ID = 1f00a2 (disabled)\n");
    QTest::newRow("debug off") << false << "123456"
                               << head + QStringLiteral("Serial Number = 123456 (disabled)\n"
                                                        "Model Number = 47300 (disabled)\n"
                                                        "buttons: Save | Back | Cancel | Help\n");
    QTest::newRow("debug on") << true << "123456"
                              << head + QStringLiteral("Serial Number = 123456 (disabled)\n"
                                                       "Model Number = 47300 (disabled)\n"
                                                       "Restart Counter = 17 (disabled)\n"
                                                       "buttons: Save | Back | Cancel | Help\n");
    // An empty value keeps its row: the two spaces are the one after the equals sign and the one
    // before the bracket.
    QTest::newRow("empty serial number") << false << ""
                                         << head + QStringLiteral("Serial Number =  (disabled)\n"
                                                                  "Model Number = 47300 (disabled)\n"
                                                                  "buttons: Save | Back | Cancel | Help\n");
}

void TestInfoMenu::rowsFollowTheDebugSetting()
{
    QFETCH(bool, debug);
    QFETCH(QString, serial);
    QFETCH(QString, rows);
    Harness menu;
    menu.frame()->init();
    const KeyScope version(QStringLiteral("FirmwareVersion"), QStringLiteral("OV5_2.14"));
    const KeyScope uid(QStringLiteral("UID"), QStringLiteral("1f00a2"));
    const KeyScope serialNumber(QStringLiteral("AppSerialNumber"), serial);
    const KeyScope model(QStringLiteral("AppModelNumber"), QStringLiteral("47300"));
    const KeyScope restarts(QStringLiteral("DebugRestartCounter"), QStringLiteral("17"));
    const KeyScope debugSetting(QStringLiteral("AppDebug"), debug ? QStringLiteral("1") : QStringLiteral("0"));
    QVERIFY(version.attribute && uid.attribute && serialNumber.attribute && model.attribute && restarts.attribute);
    // The debug setting is checked by its effect: "1" must read back as true and "0" as false.
    QCOMPARE(g_globalConfig->isDebug(), debug);
    menu.frame()->showMenuWithMenuLock(new InfoMenu, false);
    menu.step(3);
    QUILLON_COMPARE_TEXT(Harness::pageText(), rows);
}

void TestInfoMenu::infoPictures_data()
{
    Harness::addVariantRows();
}

void TestInfoMenu::infoPictures()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    menu.frame()->init();
    const KeyScope version(QStringLiteral("FirmwareVersion"), QStringLiteral("OV5_2.14"));
    const KeyScope uid(QStringLiteral("UID"), QStringLiteral("0012-3456-789a"));
    const KeyScope serialNumber(QStringLiteral("AppSerialNumber"), QStringLiteral("310042"));
    const KeyScope model(QStringLiteral("AppModelNumber"), QStringLiteral("47300"));
    menu.frame()->showMenuWithMenuLock(new InfoMenu, false);
    menu.step(3);
    // Comes before the picture comparison, since a failed QCOMPARE leaves the function and so
    // reports the layout faults first.
    QCOMPARE(Harness::layoutFaults(), QStringList());
    QVERIFY(!menu.saveScreenshot().isEmpty());
    QUILLON_VERIFY_GOLDEN(menu.compareWithGolden(TestSupport::testData("menu/golden")));
}

} // namespace InfoMenuTest

using InfoMenuTest::TestInfoMenu;
QUILLON_TEST(TestInfoMenu)
#include "tst_infomenu.moc"
