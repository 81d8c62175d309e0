#include "menulocktest.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "menu/menulockmenu.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"

#include <QTest>
#include <QTranslator>

namespace MenuLockMenuTest {

using Harness = TestSupport::MenuTestHarness;
using namespace MenuLockTest;

namespace {

// Translates the label of the first fixed PIN, as a catalogue of another language might.
class PinLabelTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        if (qstrcmp(context, "SettingsMenuLockPin") == 0 && qstrcmp(sourceText, "6087") == 0)
            return QStringLiteral("1234");
        return QString();
    }
    bool isEmpty() const override { return false; }
};

// Opens the page "Underneath" as the control bar does, with the lock check, and runs
// the frames that show it.
void openLocked(Harness& menu)
{
    menu.frame()->showMenuWithMenuLock(new NamedPage(QStringLiteral("Underneath")), true);
    menu.step(3);
}

void setLock(MenuLockPin lock, int customPin = 0)
{
    g_globalConfig->getMenuLockPinAttribute()->setValue(lock);
    g_globalConfig->getMenuLockCustomPinAttribute()->setValue(customPin);
}

// Whether the frame's main buttons show, as "Save Back Cancel Help" with "-" for a
// hidden one.
QString mainButtons()
{
    QStringList shown;
    for (MenuButton* button : {g_menuFrame->getSaveButton(), g_menuFrame->getBackButton(),
                               g_menuFrame->getCancelButton(), g_menuFrame->getHelpButton()})
        shown << (button->isVisible() ? button->getText() : QStringLiteral("-"));
    return shown.join(QLatin1Char(' '));
}

bool isLocked()
{
    return activeTitle() == QLatin1String("Menu Locked");
}

} // namespace

// The PIN entry page over a page opened with the lock check, typed on its keypad.
class TestMenuLockMenu : public QObject
{
    Q_OBJECT

private slots:
    void pinUnlocksAtItsFourthDigit_data();
    void pinUnlocksAtItsFourthDigit();
    void wrongPinKeepsItsDigitsUntilTakenBack();
    void keysAfterTheRightPinLeaveThePageUnderneath();
    void lockOffShowsThePageAtOnce();
    void customPinWithoutPadOffersOnlyCancel();
    void onlyHelpAndCancelWhileLocked();
    void translatedLabelKeepsThePin();
    void badInputNeverUnlocks_data();
    void badInputNeverUnlocks();
    void badStoredPinNeverUnlocks_data();
    void badStoredPinNeverUnlocks();
    void lockPagePictures_data();
    void lockPagePictures();
};

void TestMenuLockMenu::pinUnlocksAtItsFourthDigit_data()
{
    QTest::addColumn<int>("lock");
    QTest::addColumn<int>("customPin");
    QTest::addColumn<QString>("pin");
    QTest::newRow("1") << 1 << 0 << "6087";
    QTest::newRow("2") << 2 << 0 << "7960";
    QTest::newRow("3") << 3 << 0 << "8059";
    QTest::newRow("4") << 4 << 0 << "9706";
    QTest::newRow("5") << 5 << 0 << "6978";
    QTest::newRow("6") << 6 << 0 << "8790";
    QTest::newRow("7") << 7 << 0 << "7069";
    QTest::newRow("8") << 8 << 0 << "9608";
    QTest::newRow("custom 42") << 9 << 42 << "0042";
    QTest::newRow("custom 0") << 9 << 0 << "0000";
    QTest::newRow("custom 9999") << 9 << 9999 << "9999";
}

// Three digits leave the lock page; the fourth shows the page underneath.
void TestMenuLockMenu::pinUnlocksAtItsFourthDigit()
{
    QFETCH(int, lock);
    QFETCH(int, customPin);
    QFETCH(QString, pin);
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPin(lock), customPin);
    openLocked(menu);
    QVERIFY(isLocked());
    QCOMPARE(menu.frame()->getHistoryCount(), 2);
    QVERIFY(tapKeys(menu, pin.left(3)));
    menu.step(2);
    QVERIFY(isLocked());
    QCOMPARE(keypadText(), pin.left(3));
    QVERIFY(tapKeys(menu, pin.right(1)));
    menu.step(2);
    QCOMPARE(activeTitle(), QStringLiteral("Underneath"));
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
    QVERIFY(menu.find(QStringLiteral("Underneath")));
}

// A custom 42 typed without its zeros, then a wrong fourth digit: the four stand, a
// fifth is ignored; backspace and the right digit unlock.
void TestMenuLockMenu::wrongPinKeepsItsDigitsUntilTakenBack()
{
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPinCustom, 42);
    openLocked(menu);
    QVERIFY(tapKeys(menu, QStringLiteral("42")));
    menu.step(2);
    QVERIFY(isLocked());
    QVERIFY(tapKey(menu, QStringLiteral("<-")));
    QVERIFY(tapKey(menu, QStringLiteral("<-")));
    QVERIFY(tapKeys(menu, QStringLiteral("0041")));
    menu.step(2);
    QVERIFY(isLocked());
    QCOMPARE(keypadText(), QStringLiteral("0041"));
    QVERIFY(tapKey(menu, QStringLiteral("2")));
    menu.step(2);
    QVERIFY(isLocked());
    QCOMPARE(keypadText(), QStringLiteral("0041"));
    QVERIFY(tapKey(menu, QStringLiteral("<-")));
    menu.step(2);
    QCOMPARE(keypadText(), QStringLiteral("004"));
    QVERIFY(tapKey(menu, QStringLiteral("2")));
    menu.step(2);
    QCOMPARE(activeTitle(), QStringLiteral("Underneath"));
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
}

// The right PIN followed at once, in the same frame, by more keys: the page underneath
// stays, its Back is not run a second time (which would save and close the menu).
void TestMenuLockMenu::keysAfterTheRightPinLeaveThePageUnderneath()
{
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPin6087);
    openLocked(menu);
    for (int key : {Qt::Key_6, Qt::Key_0, Qt::Key_8, Qt::Key_7, Qt::Key_7, Qt::Key_Backspace, Qt::Key_7})
        menu.key(key);
    menu.step(4);
    QCOMPARE(activeTitle(), QStringLiteral("Underneath"));
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
    QVERIFY(menu.instruments()->isMenuVisible());
}

void TestMenuLockMenu::lockOffShowsThePageAtOnce()
{
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPinOff);
    openLocked(menu);
    QCOMPARE(activeTitle(), QStringLiteral("Underneath"));
    QCOMPARE(menu.frame()->getHistoryCount(), 1);
}

void TestMenuLockMenu::customPinWithoutPadOffersOnlyCancel()
{
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPinCustom, 1234);
    g_globalConfig->getMenuLockPinPadAttribute()->setValue(false);
    openLocked(menu);
    QVERIFY(isLocked());
    QCOMPARE(keypadText(), QStringLiteral("(no keypad)"));
    QVERIFY(!menu.find(QStringLiteral("Enter unlock pin")));
    for (int key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_4})
        menu.key(key);
    menu.step(2);
    QVERIFY(isLocked());
    QVERIFY(menu.tap(QStringLiteral("Cancel")));
    menu.step(3);
    QCOMPARE(menu.frame()->getHistoryCount(), 0);
    QVERIFY(!menu.instruments()->isMenuVisible());
}

// Back and Save stay hidden while the lock page is in the history, also under a page
// opened above it; after the PIN they return.
void TestMenuLockMenu::onlyHelpAndCancelWhileLocked()
{
    const LockScope scope;
    MenuPages::setHelpMenuMaker(
        [](const QString& file, const QString&) -> MenuScreen* { return new NamedPage(QStringLiteral("Help ") + file); });
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPin9608);
    openLocked(menu);
    QCOMPARE(mainButtons(), QStringLiteral("- - Cancel Help"));
    QVERIFY(menu.find(QStringLiteral("Enter unlock pin")));
    QVERIFY(menu.tap(QStringLiteral("Help")));
    menu.step(3);
    QCOMPARE(activeTitle(), QStringLiteral("Help MenuLockMenu/MenuLockMenu.html"));
    QCOMPARE(mainButtons(), QStringLiteral("- Back Cancel Help"));
    QVERIFY(menu.tap(QStringLiteral("Back")));
    menu.step(3);
    QVERIFY(isLocked());
    QVERIFY(tapKeys(menu, QStringLiteral("9608")));
    menu.step(3);
    QCOMPARE(activeTitle(), QStringLiteral("Underneath"));
    QCOMPARE(mainButtons(), QStringLiteral("Save Back Cancel Help"));
}

// The fixed PINs do not follow the translation of their items' labels.
void TestMenuLockMenu::translatedLabelKeepsThePin()
{
    const LockScope scope;
    PinLabelTranslator translator;
    QVERIFY(QCoreApplication::installTranslator(&translator));
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPin6087);
    QCOMPARE(g_globalConfig->getMenuLockPinAttribute()->getDisplayValue(), QStringLiteral("1234"));
    openLocked(menu);
    QVERIFY(tapKeys(menu, QStringLiteral("1234")));
    menu.step(2);
    QVERIFY(isLocked());
    QVERIFY(tapKey(menu, QStringLiteral("<-")));
    for (int i = 0; i < 3; ++i)
        QVERIFY(tapKey(menu, QStringLiteral("<-")));
    QVERIFY(tapKeys(menu, QStringLiteral("6087")));
    menu.step(2);
    QCoreApplication::removeTranslator(&translator);
    QCOMPARE(activeTitle(), QStringLiteral("Underneath"));
}

void TestMenuLockMenu::badInputNeverUnlocks_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("field");
    QTest::newRow("letters") << QList<int>{Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D} << "ABCD";
    QTest::newRow("plus first") << QList<int>{Qt::Key_Plus, Qt::Key_6, Qt::Key_0, Qt::Key_8, Qt::Key_7} << "+608";
    QList<int> forty;
    for (int i = 0; i < 40; ++i)
        forty << Qt::Key_0 + (i * 7) % 10;
    QTest::newRow("40 digits") << forty << "0741";
    QTest::newRow("digits and a letter") << QList<int>{Qt::Key_6, Qt::Key_0, Qt::Key_8, Qt::Key_Z} << "608Z";
}

// Host keys the keypad does not have: the field takes four characters at most and
// nothing but the PIN opens the page; Cancel leaves.
void TestMenuLockMenu::badInputNeverUnlocks()
{
    QFETCH(QList<int>, keys);
    QFETCH(QString, field);
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    setLock(MenuLockPin6087);
    openLocked(menu);
    for (int key : keys)
        menu.key(key);
    menu.step(2);
    QVERIFY(isLocked());
    QCOMPARE(keypadText(), field);
    QVERIFY(menu.tap(QStringLiteral("Cancel")));
    menu.step(3);
    QCOMPARE(menu.frame()->getHistoryCount(), 0);
}

void TestMenuLockMenu::badStoredPinNeverUnlocks_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("lock");
    QTest::addColumn<QString>("typed");
    const QByteArray custom = "<MenuLockPin>MenuLockPinCustom</MenuLockPin>";
    QTest::newRow("custom 12345") << custom + "<MenuLockCustomPin>12345</MenuLockCustomPin>" << 9 << "12345";
    QTest::newRow("custom -5") << custom + "<MenuLockCustomPin>-5</MenuLockCustomPin>" << 9 << "-005";
    QTest::newRow("custom -5, zeros after the sign") << custom + "<MenuLockCustomPin>-5</MenuLockCustomPin>" << 9
                                                     << "00-5";
    QTest::newRow("custom -5 without zeros") << custom + "<MenuLockCustomPin>-5</MenuLockCustomPin>" << 9 << "-5";
    QTest::newRow("lock 42 typed as a custom PIN") << QByteArray("<MenuLockPin>42</MenuLockPin>") << 42 << "0042";
    QTest::newRow("lock 42 typed as the first PIN") << QByteArray("<MenuLockPin>42</MenuLockPin>") << 42 << "6087";
}

// A hand-edited global.xml with a custom PIN out of range, or a lock value no item has:
// the lock stays on, and whatever is typed, padded as stored or not, it stays; Cancel
// leaves.
void TestMenuLockMenu::badStoredPinNeverUnlocks()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, lock);
    QFETCH(QString, typed);
    const LockScope scope;
    Harness menu;
    menu.frame()->init();
    QVERIFY(TestSupport::writeFile(g_globalConfig->getGlobalConfigFile(),
                                   "<?xml version=\"1.0\"?>\n<GlobalConfig>" + settings + "</GlobalConfig>\n"));
    g_globalConfig->load();
    QCOMPARE(int(g_globalConfig->getMenuLockPin()), lock);
    openLocked(menu);
    QVERIFY(isLocked());
    for (const QChar c : typed)
        menu.key(c == u'-' ? int(Qt::Key_Minus) : int(Qt::Key_0) + c.digitValue());
    menu.step(2);
    QVERIFY(isLocked());
    QCOMPARE(keypadText(), typed.left(4));
    QVERIFY(menu.tap(QStringLiteral("Cancel")));
    menu.step(3);
    QCOMPARE(menu.frame()->getHistoryCount(), 0);
}

void TestMenuLockMenu::lockPagePictures_data()
{
    Harness::addVariantRows();
}

// The keypad under its subtitle in both orientations, with three digits typed. No golden
// picture: the field's cursor blinks by the clock.
void TestMenuLockMenu::lockPagePictures()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    const LockScope scope;
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    menu.frame()->init();
    setLock(MenuLockPin7960);
    openLocked(menu);
    QVERIFY(tapKeys(menu, QStringLiteral("796")));
    menu.step(3);
    QCOMPARE(Harness::layoutFaults(), QStringList());
    QVERIFY(!menu.saveScreenshot().isEmpty());
}

} // namespace MenuLockMenuTest

using MenuLockMenuTest::TestMenuLockMenu;
QUILLON_TEST(TestMenuLockMenu)
#include "tst_menulockmenu.moc"
