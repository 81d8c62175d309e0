/*
 * Builds the debug page in a menu harness and checks what it shows, opens and saves. A test makes
 * a Scene, adds boards to its list if it needs them, calls open(), taps captions, and then reads
 * the page text, the active page, global.xml or the device's call log. Boards go in before open(),
 * since the ADC buttons are expected as soon as the page stands. The settings object is shared by
 * the whole process, so init() takes a snapshot of it and cleanup() writes the values back after
 * the test's Scene is gone.
 */
#include "germanmisses.h"
#include "installeddevice.h"
#include "listedboardcontroller.h"
#include "loudnesspagetest.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "metertables.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "client/ovlibmode.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "hardware/board/analogin2board.h"
#include "hardware/board/analoginboard.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/board/digitalspdifboard.h"
#include "menu/adccorrectionmenu.h"
#include "menu/debuggpiomenu.h"
#include "menu/debugmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/messagemenu.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace DebugMenuTest {

using Harness = TestSupport::MenuTestHarness;
using LoudnessPageTest::lines;
using LoudnessPageTest::showPage;
using TestSupport::MenuPageFixture;

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
// A caption to tap, with a real line break. The page text shows the same break as a backslash and
// an n, which is why rowsWithAdcButtons() spells it differently.
const QString Reset = QStringLiteral("Reset Factory\nDefault");

// The menu over a fixture preset and a scripted device, with a board list the test
// fills; the page takes that list unless a test opens it over the meter's own.
struct Scene
{
    // The comma expression runs the frame's init() first and then hands the menu on, so the
    // fixture starts on a frame that is already set up.
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark,
                   const QString& global = QString())
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("references"), global)
    {
    }
    // With a null controller the page falls back to the meter's own board list; the tests that
    // pass nullptr rely on that.
    DebugMenu* open(BoardControllerBase* controller)
    {
        auto* page = new DebugMenu(controller);
        showPage(menu, page);
        return page;
    }
    DebugMenu* open() { return open(&boards); }
    bool tapped(const QString& caption) { return LoudnessPageTest::tapped(menu, caption); }
    // Counts the entries of the call log that equal "reboot()" exactly, so a "restart()" is not
    // counted.
    int reboots() const { return int(installed.device.calls().count(QStringLiteral("reboot()"))); }
    // The text of that element of global.xml; a null string when missing.
    QString saved(const QString& key) const
    {
        // arg() fills in both places of %1: for the key "Demo" the pattern is
        // <Demo>([^<]*)</Demo>. The group stops at the next tag, so it holds the text of this one
        // element.
        const QRegularExpression element(QStringLiteral("<%1>([^<]*)</%1>").arg(key));
        const QRegularExpressionMatch match = element.match(fixture.globalText());
        return match.hasMatch() ? match.captured(1) : QString();
    }

    // The order of the members counts: they are built from top to bottom, and the fixture's
    // initialiser already uses the menu.
    Harness menu;
    MenuPageFixture fixture;
    InstalledDevice installed;
    ListedBoardController boards;
};

// The page text expected with the fixture's settings. The argument is the row of ADC buttons,
// captions joined by " | "; an empty one stands for a meter without such boards and adds no row at
// all, not a blank one.
QString rowsWithAdcButtons(const QString& buttons)
{
    QStringList rows{"Debug Menu",
                     "Debug = off | Paint Debug = off | Help Debug = off",
                     "Audio Loopback = off | Burst Amplitude = -21 dBFS | Demo Output = off",
                     "Touch Sens. = 20 k",
                     "Serial Number = 0 | Model Number = 47300"};
    if (!buttons.isEmpty())
        rows << buttons;
    // The ADC row, if there is one, stands between the serial number and the samplerate, so it has
    // to be added before these rows.
    rows << "(empty) | Reference Samplerate = 48 kHz"
         << "Info Instrument = on | GPIO | Reset Factory\\nDefault"
         << "Stagetec Display = off | Seiko Display = off | AES to SDI Test = off" << Buttons;
    return lines(rows);
}

// The values of every global setting, put back when it goes: the tests edit the
// process's settings object.
class SettingsSnapshot
{
public:
    // Values are kept as strings by position, without names, so the snapshot fits only as long as
    // getAttributes() gives the same attributes in the same order.
    SettingsSnapshot()
    {
        for (Attribute* attribute : g_globalConfig->getAttributes())
            values << attribute->getAsString();
    }
    ~SettingsSnapshot()
    {
        const QList<Attribute*> attributes = g_globalConfig->getAttributes();
        // Stops at the shorter of the two lists, so a list that has changed its length is not read
        // past its end.
        for (qsizetype i = 0; i < attributes.size() && i < values.size(); ++i)
            attributes.at(i)->initByString(values.at(i));
    }
    // A copy would write the old values back a second time when it goes.
    SettingsSnapshot(const SettingsSnapshot&) = delete;
    SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

private:
    QStringList values;
};

class TestDebugMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<SettingsSnapshot> settings;

private slots:
    void init();
    void cleanup();
    void rowsShowTheDebugSettings();
    void adcButtonPerBoardWithCorrection();
    void adcButtonOpensThePageOfItsBoard_data();
    void adcButtonOpensThePageOfItsBoard();
    void meterBoardsGiveTheirButtons_data();
    void meterBoardsGiveTheirButtons();
    void boardIndexWithoutBoardOpensNothing_data();
    void boardIndexWithoutBoardOpensNothing();
    void gpioButtonOpensTheGpioPage();
    void factoryResetWritesDefaultsAndReboots_data();
    void factoryResetWritesDefaultsAndReboots();
    void factoryResetThatCannotWriteReportsIt();
    void serialNumberKeepsFifteenTypedCharacters();
    void burstAmplitudeOutOfRangeInTheFileBuilds();
    void everyTextOfThePageIsInTheGermanCatalogue();
    void debugPageLaysOutCleanly_data();
    void debugPageLaysOutCleanly();
};

// Qt Test calls this before each test function and again before each data row, so each row starts
// without pages of the one before and with a snapshot of its own.
void TestDebugMenu::init()
{
    MenuPages::clear();
    settings = std::make_unique<SettingsSnapshot>();
}

// Runs after a failed test too, so changed settings do not leak into the next one. Resetting the
// pointer destroys the snapshot, and its destructor does the writing.
void TestDebugMenu::cleanup()
{
    MenuPages::clear();
    settings.reset();
}

void TestDebugMenu::rowsShowTheDebugSettings()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.open();
    QUILLON_COMPARE_TEXT(Harness::pageText(), rowsWithAdcButtons(QString()));
}

// The caption carries the board's index plus one: boards 0 and 2 give "Slot 1" and "Slot 3". The
// S/PDIF board between them has no correction and gets no button, and its number is skipped, not
// handed to the next board.
void TestDebugMenu::adcButtonPerBoardWithCorrection()
{
    Scene scene;
    scene.boards.addBoard(new AnalogIn2Board(0), nullptr);
    scene.boards.addBoard(new DigitalSpdifBoard(1), nullptr);
    scene.boards.addBoard(new AnalogInBoard(2), nullptr);
    scene.open();
    QUILLON_COMPARE_TEXT(Harness::pageText(), rowsWithAdcButtons(QStringLiteral("ADC cor. Slot 1 | ADC cor. Slot 3")));
}

void TestDebugMenu::adcButtonOpensThePageOfItsBoard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("boardIndex");
    QTest::newRow("slot 0") << "ADC cor. Slot 1" << 0;
    QTest::newRow("slot 2") << "ADC cor. Slot 3" << 2;
}

void TestDebugMenu::adcButtonOpensThePageOfItsBoard()
{
    QFETCH(QString, button);
    QFETCH(int, boardIndex);
    Scene scene;
    scene.boards.addBoard(new AnalogIn2Board(0), nullptr);
    scene.boards.addBoard(new DigitalSpdifBoard(1), nullptr);
    scene.boards.addBoard(new AnalogInBoard(2), nullptr);
    scene.open();
    QVERIFY(scene.tapped(button));
    auto* page = dynamic_cast<AdcCorrectionMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    // The slot number is the last character of the caption, so "ADC cor. Slot 3" expects a title
    // ending in "slot 3". This works for one-digit slots.
    QCOMPARE(page->getTitle(), QStringLiteral("ADC Correction, board in slot %1").arg(button.right(1)));
    // Two entries: the debug page and the correction page on top of it.
    QCOMPARE(scene.menu.frame()->getHistoryCount(), 2);
    // Ties the row's board index to the button: the board at that index has to be one with a
    // correction.
    QVERIFY(scene.boards.getBoard(boardIndex)->hasAdcCorrection());
}

void TestDebugMenu::meterBoardsGiveTheirButtons_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QString>("buttons");
    QTest::newRow("standard") << false << "ADC cor. Slot 1";
    QTest::newRow("sdi") << true << "ADC cor. Slot 5";
}

void TestDebugMenu::meterBoardsGiveTheirButtons()
{
    QFETCH(bool, sdi);
    QFETCH(QString, buttons);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The flag has to be set before init(), which sets the board list up anew for the chosen
    // variant; the page is then opened over that list.
    g_globalConfig->setOv5Sdi(sdi);
    g_boardController.init();
    scene.open(nullptr);
    const QString text = Harness::pageText();
    // The standard boards come back before the comparison, because a failing QCOMPARE returns at
    // once and would leave the SDI boards to the tests that follow.
    g_globalConfig->setOv5Sdi(false);
    g_boardController.init();
    QCOMPARE(text, rowsWithAdcButtons(buttons));
}

// The test adds a single board, so 0 is the one valid index and 1 is the first past the end.
void TestDebugMenu::boardIndexWithoutBoardOpensNothing_data()
{
    QTest::addColumn<int>("boardIndex");
    QTest::newRow("negative") << -1;
    QTest::newRow("past the end") << 1;
    QTest::newRow("far") << 1000;
}

void TestDebugMenu::boardIndexWithoutBoardOpensNothing()
{
    QFETCH(int, boardIndex);
    Scene scene;
    scene.boards.addBoard(new AnalogIn2Board(0), nullptr);
    DebugMenu* page = scene.open();
    // Called directly, since no button carries such an index. The steps after it give a page
    // opened by mistake the time to show up.
    page->onAdcCorrection(boardIndex);
    scene.menu.step(3);
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen(), page);
    QCOMPARE(scene.menu.frame()->getHistoryCount(), 1);
}

void TestDebugMenu::gpioButtonOpensTheGpioPage()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tapped(QStringLiteral("GPIO")));
    QVERIFY(dynamic_cast<DebugGpioMenu*>(scene.menu.frame()->getActiveMenuScreen()));
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QVERIFY(dynamic_cast<DebugMenu*>(scene.menu.frame()->getActiveMenuScreen()));
}

void TestDebugMenu::factoryResetWritesDefaultsAndReboots_data()
{
    QTest::addColumn<bool>("modal");
    QTest::newRow("modal, as the configurator's settings dialogs") << true;
    QTest::newRow("every change saved by the frame pass") << false;
}

// The boot-environment settings survive, everything else takes its default; the
// running settings stay as they were, and neither the frame pass nor a later change
// saves them over the reset's file until they are loaded again.
void TestDebugMenu::factoryResetWritesDefaultsAndReboots()
{
    QFETCH(bool, modal);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // This local name hides the member of the same name, which holds the snapshot. Here it means
    // the running settings.
    GlobalConfig* settings = g_globalConfig;
    // These five have to come through the reset, so they get values that can be recognised in the
    // file.
    settings->getSerialNumberAttribute()->setValue(QStringLiteral("SN4711"));
    settings->getStagetecDisplayAttribute()->setValue(true);
    settings->getSeikoDisplayAttribute()->setValue(true);
    settings->getIpaddrAttribute()->setValue(QStringLiteral("10.0.0.5"));
    settings->getGatewayAttribute()->setValue(QStringLiteral("10.0.0.1"));
    // These four have to fall back in the file: debug, demo and help debug to 0, the amplitude
    // from -50 to -21.
    settings->setDebug(true);
    settings->setDemo(true);
    settings->getBurstAmplitudeAttribute()->setValue(-50);
    settings->getHelpDebugAttribute()->setValue(true);
    scene.open();
    g_isModalDialog = modal;
    // Clears the flag when the function is left, also when a failing check returns early.
    const auto notModal = qScopeGuard([] { g_isModalDialog = false; });
    QVERIFY(scene.tapped(Reset));
    // The file as the reset wrote it, kept to show further down that later changes do not touch
    // it.
    const QByteArray reset = scene.fixture.globalText().toUtf8();
    QCOMPARE(scene.saved("AppSerialNumber"), QStringLiteral("SN4711"));
    QCOMPARE(scene.saved("AppStagetecDisplay"), QStringLiteral("1"));
    QCOMPARE(scene.saved("AppSeikoDisplay"), QStringLiteral("1"));
    QCOMPARE(scene.saved("ipaddr"), QStringLiteral("10.0.0.5"));
    QCOMPARE(scene.saved("gateway"), QStringLiteral("10.0.0.1"));
    QCOMPARE(scene.saved("AppDebug"), QStringLiteral("0"));
    QCOMPARE(scene.saved("Demo"), QStringLiteral("0"));
    QCOMPARE(scene.saved("BurstAmplitude"), QStringLiteral("-21"));
    QCOMPARE(scene.saved("HelpDebug"), QStringLiteral("0"));
    QCOMPARE(scene.reboots(), 1);
    QVERIFY(!scene.installed.device.calls().contains(QStringLiteral("restart()")));
    QVERIFY(dynamic_cast<DebugMenu*>(scene.menu.frame()->getActiveMenuScreen()));
    // The file already says -21 while the running value is still -50: the reset writes the file
    // without changing the running settings.
    QCOMPARE(settings->getBurstAmplitude(), -50);
    QVERIFY(settings->isDemo());

    // A change made on the page after the reset. It reaches the running setting, yet isChanged()
    // stays false and save() returns false, so the file keeps the bytes taken above.
    QVERIFY(scene.tapped(QStringLiteral("Paint Debug\noff")));
    QVERIFY(scene.tapped(QStringLiteral("on")));
    scene.menu.step(5);
    QVERIFY(settings->isPaintDebug());
    QVERIFY(!settings->isChanged());
    QVERIFY(!settings->save(false));
    QCOMPARE(scene.fixture.globalText().toUtf8(), reset);
    // Read again, the settings are the reset's and save as ever.
    settings->load();
    // Demo was on before load() and is off now, so the values come from the reset's file. From
    // here on save() returns true and writes again.
    QVERIFY(!settings->isDemo());
    settings->getPaintDebugAttribute()->setValue(true);
    QVERIFY(settings->save(false));
    QCOMPARE(scene.saved("PaintDebug"), QStringLiteral("1"));
}

// A reset that fails has to say so on a message page, must not reboot and must leave the old file
// alone.
void TestDebugMenu::factoryResetThatCannotWriteReportsIt()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    QTemporaryDir dir;
    QFile blocker(dir.filePath(QStringLiteral("configfs")));
    // Opening for writing creates the file. It then stands where the path set below needs a
    // folder.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const QString folder = g_globalConfig->getGlobalConfigPath();
    const QByteArray before = scene.fixture.globalText().toUtf8();
    // A folder path through a plain file: not even root can write there.
    g_globalConfig->setGlobalConfigPath(blocker.fileName() + QStringLiteral("/sub"));
    scene.open();
    const bool tapped = scene.tapped(Reset);
    // Put back before the result is checked, as a failing QVERIFY would return with the unusable
    // folder still set.
    g_globalConfig->setGlobalConfigPath(folder);
    QVERIFY(tapped);
    auto* message = dynamic_cast<MessageMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(message);
    QCOMPARE(message->getText(), QStringLiteral("Reset failed"));
    QCOMPARE(scene.reboots(), 0);
    QCOMPARE(scene.fixture.globalText().toUtf8(), before);
    QVERIFY(scene.tapped(QStringLiteral("Back")));
    QVERIFY(dynamic_cast<DebugMenu*>(scene.menu.frame()->getActiveMenuScreen()));
}

void TestDebugMenu::serialNumberKeepsFifteenTypedCharacters()
{
    Scene scene;
    scene.open();
    QVERIFY(scene.tapped(QStringLiteral("Serial Number\n0")));
    // Removes the "0" the field starts with, so the letters are the whole text.
    scene.menu.key(Qt::Key_Backspace);
    // Types A to Z and then on from A to N. The field stops taking characters after fifteen, which
    // leaves A to O.
    for (int i = 0; i < 40; ++i)
        scene.menu.key(Qt::Key_A + i % 26);
    scene.menu.step(2);
    QCOMPARE(g_globalConfig->getSerialNumber(), QStringLiteral("ABCDEFGHIJKLMNO"));
    QVERIFY(Harness::pageText().contains(QStringLiteral("Serial Number = ABCDEFGHIJKLMNO")));
}

// The expected number is read from the attribute, not written here: the test asks that page and
// attribute agree and that the slider opens without layout faults, whatever value the setting ends
// up with.
void TestDebugMenu::burstAmplitudeOutOfRangeInTheFileBuilds()
{
    Scene scene{Harness::Landscape, Harness::Dark, QStringLiteral("global-burst500")};
    QVERIFY(scene.fixture.isLoaded());
    scene.open();
    const int value = g_globalConfig->getBurstAmplitudeAttribute()->getValue();
    QVERIFY2(Harness::pageText().contains(QStringLiteral("Burst Amplitude = %1 dBFS").arg(value)),
             qPrintable(Harness::pageText()));
    QVERIFY(scene.tapped(QStringLiteral("Burst Amplitude\n%1 dBFS").arg(value)));
    QVERIFY(Harness::layoutFaults().isEmpty());
}

void TestDebugMenu::everyTextOfThePageIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    // One analog board, so that the caption of the ADC button is looked up as well.
    scene.boards.addBoard(new AnalogIn2Board(0), nullptr);
    QVERIFY(QCoreApplication::installTranslator(&german));
    scene.open();
    // The translator is in place just while the page is built. It is taken out before the check,
    // so a failure does not leave it installed.
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestDebugMenu::debugPageLaysOutCleanly_data()
{
    // Supplies the orientation and scheme columns, which the test fetches as int and casts back to
    // the harness's enums.
    Harness::addVariantRows();
}

// Over the meter's own boards, with the burst amplitude's slider open.
void TestDebugMenu::debugPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    scene.open(nullptr);
    QVERIFY(scene.tapped(QStringLiteral("Burst Amplitude\n-21 dBFS")));
    scene.menu.step(2);
    // An empty text means that nothing was found wrong; otherwise it becomes the failure message.
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace DebugMenuTest

using DebugMenuTest::TestDebugMenu;
// Takes the bare class name, hence the using line above. The .moc include has to follow because a
// class with Q_OBJECT is defined in this .cpp file.
QUILLON_TEST(TestDebugMenu)
#include "tst_debugmenu.moc"
