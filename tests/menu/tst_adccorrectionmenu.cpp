/*
 * Tests the page that edits and calibrates a board's ADC corrections, by driving the menu frame by
 * frame over a scripted device that logs its calls. A correction travels from the EEPROM image
 * through the board into the page's fields, and back through the board and the table to the
 * EEPROM. The tests check each station: the page text, the board's value, the call log and the
 * stored image. Calibration is fed with sine words as the port would deliver them. A test loads
 * the EEPROM before it opens the page, and clears the log just before the action whose calls it
 * checks.
 */
#include "fieldpage.h"
#include "germanmisses.h"
#include "installeddevice.h"
#include "loudnesspagetest.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "hardware/board/analogin2board.h"
#include "hardware/board/analoginboard.h"
#include "hardware/board/digitalspdifboard.h"
#include "hardware/hardwaresimulated.h"
#include "menu/adccorrectionmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <vector>

namespace AdcCorrectionMenuTest {

using LoudnessPageTest::lines;
using LoudnessPageTest::showPage;
using LoudnessPageTest::tapped;
using TestSupport::MenuPageFixture;
using Harness = TestSupport::MenuTestHarness;

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");
const QString Calibrate = QStringLiteral("Auto-Calibrate (+23 dBu input)");
// The calibration tests that need a sine fail when no sox is found at this path.
const char* const SoxProgram = "/usr/bin/sox";
// 48 kHz, two channels.
constexpr int WordsPerMillisecond = 96;
constexpr int OneSecondOfWords = 96000;

// An EEPROM image with these corrections, in hundredths of a dB, from channel 1 on.
QByteArray eepromImage(const QList<int>& hundredths)
{
    // Bytes that belong to no given correction stay zero, so channels beyond the list read as 0.00
    // dB.
    QByteArray image(EepromImageSize, '\0');
    for (int channel = 0; channel < hundredths.size(); ++channel) {
        // Each correction is a 16-bit two's complement word, high byte first, starting at offset
        // 8. For example -125 is 0xFF83, so as channel 2 it puts FF at offset 10 and 83 at offset
        // 11.
        image[8 + channel * 2] = char((hundredths[channel] >> 8) & 0xFF);
        image[9 + channel * 2] = char(hundredths[channel] & 0xFF);
    }
    return image;
}

// The corrections of the image in hundredths of a dB, eight of them.
QList<int> eepromCorrections(const QByteArray& image)
{
    QList<int> hundredths;
    for (int channel = 0; channel < Board::AdcCorrectionCount; ++channel) {
        const int offset = 8 + channel * 2;
        // A word counts only when both its bytes are in the image, otherwise it reads as 0. An
        // image cut to 10 bytes thus still holds the first correction, at offsets 8 and 9, and
        // nothing of the second.
        const int word = offset + 1 < image.size()
                             ? (static_cast<unsigned char>(image[offset]) << 8) | static_cast<unsigned char>(image[offset + 1])
                             : 0;
        // The cast brings the sign back: 0xFF83 is 65411 as an int and -125 as a qint16.
        hundredths << qint16(word);
    }
    return hundredths;
}

// All the board's corrections in dB, including those the page does not show, so that a test can
// see a change to a channel that should have stayed as it was.
QList<float> boardCorrections(const Board& board)
{
    QList<float> values;
    for (int channel = 0; channel < Board::AdcCorrectionCount; ++channel)
        values << board.getAdcCorrectionDb(channel);
    return values;
}

// A stereo 1 kHz sine of 1.5 s at that level, made by sox as signed 24-bit raw and read
// back as the port's words: the sample's 24 bits, without a sign above them. Empty when
// sox failed.
std::vector<int> soxSineWords(const QString& folder, double levelDb)
{
    const QString path = folder + QStringLiteral("/sine.raw");
    // -D turns dithering off, so that no noise is added to the sine, and -L sets the low byte
    // first, which is the order the loop below relies on.
    const QStringList arguments{"-D", "-n", "-r", "48000", "-c", "2", "-b", "24", "-e", "signed-integer", "-L",
                                "-t", "raw", path, "synth", "1.5", "sine", "1000", "gain",
                                QString::number(levelDb)};
    if (QProcess::execute(QString::fromLatin1(SoxProgram), arguments) != 0)
        return {};
    const QByteArray raw = TestSupport::readFile(path);
    std::vector<int> words;
    // Three bytes make one word, and an incomplete triple at the end is dropped. The bytes go
    // through unsigned char, because a negative char would spread its sign over the upper bits. A
    // sample of -1 becomes 0xFFFFFF, that is 16777215 and not -1.
    for (qsizetype i = 0; i + 2 < raw.size(); i += 3) {
        words.push_back(static_cast<unsigned char>(raw[i]) | (static_cast<unsigned char>(raw[i + 1]) << 8) |
                        (static_cast<unsigned char>(raw[i + 2]) << 16));
    }
    return words;
}

// The menu over the references fixture preset, a scripted device with its FPGA object,
// and three boards: a two-input analog board in slot 0, an eight-input one in slot 2
// and a digital board.
struct Scene
{
    // The comma expression initialises the frame before the fixture is built on the menu. This
    // depends on the menu being declared before the fixture, since members are constructed in the
    // order of their declaration.
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("references"))
    {
    }

    // The board's corrections loaded from that image, as the board controller does at
    // start-up.
    void loadEeprom(Board& board, const QByteArray& image)
    {
        // The image is stored under the board's own I2C address. The tests read it back under
        // address 0, for the board in slot 2 as well.
        installed.device.setEepromImage(board.getEepromI2cAddress(), image);
        board.loadAdcCorrectionFromEeprom();
    }
    // The page above a stand-in of the debug page, as that page opens it.
    AdcCorrectionMenu* open(Board* board)
    {
        showPage(menu, new FieldPage(QStringLiteral("Debug")));
        auto* page = new AdcCorrectionMenu(board);
        menu.frame()->showMenuScreenAndAddToHistory(page);
        menu.step(3);
        return page;
    }
    // Inside the scene this name hides the free function of the same name, hence the qualified
    // call.
    bool tapped(const QString& caption) { return LoudnessPageTest::tapped(menu, caption); }
    // Holds the button down for that many frames, so that it repeats.
    bool held(const QString& caption, int frames)
    {
        // False only when the press finds no such button. The button is looked up again after the
        // frames, so that the release goes to where it is by then.
        if (!menu.press(caption))
            return false;
        menu.step(frames);
        const QPoint centre = Harness::centreOf(menu.find(caption));
        menu.release(centre.x(), centre.y());
        menu.step(3);
        return true;
    }
    // The calls logged since the scene was built or since the last clearCalls().
    QStringList calls() const { return installed.device.calls(); }

    // The order of the members matters: the menu comes before the fixture that uses it, and the
    // device is in place before the boards are constructed.
    Harness menu;
    MenuPageFixture fixture;
    InstalledDevice installed;
    AnalogIn2Board twoInputs{0};
    AnalogInBoard eightInputs{2};
    DigitalSpdifBoard digital{0};
};

// The line of the page text with both fields, neither of them selected. A selected field has
// brackets around its cell and does not match this.
QString fieldRow(const QString& first, const QString& second)
{
    return QStringLiteral("Channel 1 = %1 dB | Channel 2 = %2 dB").arg(first, second);
}

// Qt Test runs init() and cleanup() around every test function, once for each data row. A slot
// whose name ends in _data supplies the rows of the slot it is named after.
class TestAdcCorrectionMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void openingPreparesTheHardwareInOrder_data();
    void openingPreparesTheHardwareInOrder();
    void fieldsShowTheBoardsFirstTwoChannels();
    void changeReachesTheBoardInTheFrameThatMakesIt();
    void fieldsStopAtBothEnds();
    void saveAndBackStoreTheCorrections_data();
    void saveAndBackStoreTheCorrections();
    void cancelRestoresTheEeprom();
    void correctionsThePageDoesNotShowStay();
    void rebuildsKeepTheCorrection();
    void calibrationSetsTheExpectedLevel_data();
    void calibrationSetsTheExpectedLevel();
    void calibrationUsesOnlyWordsAfterTheReset();
    void calibrationOnAnEmptyPortEndsWithinItsWait();
    void boardWithoutAnalogInputsChangesNothing();
    void pageWithoutABoardTouchesNoHardware();
    void shortOrMissingEepromImageReadsZeros_data();
    void shortOrMissingEepromImageReadsZeros();
    void quickPressesAndAPresetLoadLeaveThePageWhole();
    void everyTextOfThePageIsInTheGermanCatalogue();
    void adcCorrectionPageLaysOutCleanly_data();
    void adcCorrectionPageLaysOutCleanly();
};

void TestAdcCorrectionMenu::init()
{
    // Page makers are static state of the menu, so they are cleared before and after each test to
    // keep one test from affecting the next.
    MenuPages::clear();
}

void TestAdcCorrectionMenu::cleanup()
{
    MenuPages::clear();
}

void TestAdcCorrectionMenu::openingPreparesTheHardwareInOrder_data()
{
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("slot");
    // The calls count slots from 0 and the title counts them from 1, so slot 2 is shown as "board
    // in slot 3".
    QTest::newRow("slot 0") << 0 << "ADC Correction, board in slot 1" << "0";
    QTest::newRow("slot 2") << 2 << "ADC Correction, board in slot 3" << "2";
}

void TestAdcCorrectionMenu::openingPreparesTheHardwareInOrder()
{
    QFETCH(int, board);
    QFETCH(QString, title);
    QFETCH(QString, slot);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    Board* shown = board == 0 ? static_cast<Board*>(&scene.twoInputs) : &scene.eightInputs;
    // The page is only constructed here, not shown, so the whole sequence has to come from its
    // constructor. The log is not cleared first: the exact comparison also demands that building
    // the scene logs no call.
    AdcCorrectionMenu page(shown);
    QCOMPARE(scene.calls(), (QStringList{"routeAnalogBoardInputToDigitalOutput(" + slot + ")",
                                         "updateReferenceSamplerate()", "waitMicroseconds(100000)",
                                         "updateStatus()", "writeAdcCorrectionTable()"}));
    QCOMPARE(page.getTitle(), title);
    QCOMPARE(page.getHelpName(), QStringLiteral("AdcCorrectionMenu"));
}

void TestAdcCorrectionMenu::fieldsShowTheBoardsFirstTwoChannels()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // Four channels get different values, so that a field reading the wrong channel would show.
    // Only 0.50 and -1.25 may appear on the page.
    scene.loadEeprom(scene.eightInputs, eepromImage({50, -125, 300, 400}));
    // The capture has to start before the page opens, because the values are printed during
    // opening. The printed channels count from 0, the fields from 1.
    TestSupport::StdoutCapture output;
    AdcCorrectionMenu* page = scene.open(&scene.eightInputs);
    const QString printed = output.text();
    QVERIFY2(printed.contains(QStringLiteral(" Analog Wert: Cha 0  --> 0.50\n Analog Wert: Cha 1  --> -1.25\n")),
             qPrintable(printed));
    QUILLON_COMPARE_TEXT(Harness::pageText(),
                         lines({"ADC Correction, board in slot 3", fieldRow("0.50", "-1.25"), Calibrate, Buttons}));
    NumericAttribute<float>* field = page->getCorrectionAttribute(1);
    QVERIFY(field);
    QCOMPARE(field->getMinValue(), -5.0f);
    QCOMPARE(field->getMaxValue(), 5.0f);
    QCOMPARE(field->getDefaultValue(), 0.0f);
    QVERIFY(field->getName().isEmpty());
    // The page has an attribute for each of the eight channels although it shows two fields. An
    // index outside 0 to 7 gives null.
    QVERIFY(page->getCorrectionAttribute(7));
    QVERIFY(!page->getCorrectionAttribute(8));
    QVERIFY(!page->getCorrectionAttribute(-1));
}

// Step by step from 1.00 to 1.25: the board and a table write follow in the very frame
// in which the field changes.
void TestAdcCorrectionMenu::changeReachesTheBoardInTheFrameThatMakesIt()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.loadEeprom(scene.twoInputs, eepromImage({100, 0}));
    AdcCorrectionMenu* page = scene.open(&scene.twoInputs);
    NumericAttribute<float>* field = page->getCorrectionAttribute(0);
    QVERIFY(scene.tapped(QStringLiteral("Channel 1\n1.00 dB")));
    for (int step = 1; step <= 5; ++step) {
        // The value is read after these frames, so that a late effect of the previous step is not
        // taken for the effect of this one.
        scene.menu.step(6);
        const float before = field->getValue();
        scene.installed.device.clearCalls();
        // The arrow is pressed directly and not through tapped(), which would run three frames at
        // once and hide in which of them the change took place.
        const QPoint arrow = Harness::centreOf(scene.menu.find(QStringLiteral(">")));
        scene.menu.press(arrow.x(), arrow.y());
        scene.menu.release(arrow.x(), arrow.y());
        int frames = 0;
        // The loop stops at the first frame that changes the field, and the board is compared
        // without another frame in between. Ten frames bound the wait if nothing changes.
        while (field->getValue() == before && frames < 10) {
            scene.menu.step(1);
            ++frames;
        }
        QVERIFY2(frames < 10, "the field did not change");
        QCOMPARE(scene.twoInputs.getAdcCorrectionDb(0), field->getValue());
        QVERIFY(scene.calls().contains(QStringLiteral("writeAdcCorrectionTable()")));
    }
    // Five steps of 0.05 dB lead from 1.00 to 1.25, and the EEPROM then holds 125 hundredths.
    QCOMPARE(scene.twoInputs.getAdcCorrectionDb(0), 1.25f);
    QVERIFY2(Harness::pageText().contains(QStringLiteral("[Channel 1 = 1.25 dB]")), qPrintable(Harness::pageText()));
    QVERIFY(tapped(scene.menu, QStringLiteral("Save")));
    QCOMPARE(eepromCorrections(scene.installed.device.eepromImage(0)).first(), 125);
}

void TestAdcCorrectionMenu::fieldsStopAtBothEnds()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // Both start 0.20 dB, or four steps, before their limit, so that holding the button for 200
    // frames runs well into it.
    scene.loadEeprom(scene.twoInputs, eepromImage({480, -480}));
    scene.open(&scene.twoInputs);
    QVERIFY(scene.tapped(QStringLiteral("Channel 1\n4.80 dB")));
    QVERIFY(scene.held(QStringLiteral(">"), 200));
    QCOMPARE(scene.twoInputs.getAdcCorrectionDb(0), 5.0f);
    // One more tap at the limit must neither move the value beyond it nor wrap it round to the
    // other end.
    QVERIFY(scene.tapped(QStringLiteral(">")));
    QCOMPARE(scene.twoInputs.getAdcCorrectionDb(0), 5.0f);
    QVERIFY(scene.tapped(QStringLiteral("Channel 2\n-4.80 dB")));
    QVERIFY(scene.held(QStringLiteral("<"), 200));
    QVERIFY(scene.tapped(QStringLiteral("<")));
    QCOMPARE(scene.twoInputs.getAdcCorrectionDb(1), -5.0f);
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 1, 1), QStringLiteral("Channel 1 = 5.00 dB | [Channel 2 = -5.00 dB]"));
}

void TestAdcCorrectionMenu::saveAndBackStoreTheCorrections_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("activeTitle");
    // Save leaves the menu altogether, so there is no active page and its title is compared as an
    // empty string.
    QTest::newRow("Save") << "Save" << QString();
    QTest::newRow("Back") << "Back" << "Debug";
}

// Each is one block write at offset 8; Back returns to the page below.
void TestAdcCorrectionMenu::saveAndBackStoreTheCorrections()
{
    QFETCH(QString, button);
    QFETCH(QString, activeTitle);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.loadEeprom(scene.twoInputs, eepromImage({20, -35}));
    scene.open(&scene.twoInputs);
    QVERIFY(scene.tapped(QStringLiteral("Channel 2\n-0.35 dB")));
    QVERIFY(scene.tapped(QStringLiteral(">")));
    // Editing is over at this point, so the count below covers only what the button itself writes.
    scene.installed.device.clearCalls();
    QVERIFY(scene.tapped(button));
    QCOMPARE(scene.installed.device.callCount(QStringLiteral("eepromWriteBlock(0,8)")), 1);
    // One step takes channel 2 from -0.35 to -0.30 dB. Channel 1 keeps its 20 hundredths and the
    // six channels without a field stay 0.
    QCOMPARE(eepromCorrections(scene.installed.device.eepromImage(0)), (QList<int>{20, -30, 0, 0, 0, 0, 0, 0}));
    MenuScreen* active = g_menuFrame->getActiveMenuScreen();
    QCOMPARE(active ? active->getTitle() : QString(), activeTitle);
}

// Cancel puts back what the EEPROM holds, writes the table and leaves the menu; no
// frame writes the edited value back.
void TestAdcCorrectionMenu::cancelRestoresTheEeprom()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.loadEeprom(scene.twoInputs, eepromImage({100, -40}));
    scene.open(&scene.twoInputs);
    QVERIFY(scene.tapped(QStringLiteral("Channel 1\n1.00 dB")));
    for (int i = 0; i < 5; ++i)
        QVERIFY(scene.tapped(QStringLiteral(">")));
    QCOMPARE(scene.twoInputs.getAdcCorrectionDb(0), 1.25f);
    scene.installed.device.clearCalls();
    QVERIFY(scene.tapped(QStringLiteral("Cancel")));
    // These extra frames give a pending update of the field the chance to overwrite the restored
    // value, which would then show in the comparison.
    scene.menu.step(5);
    QCOMPARE(boardCorrections(scene.twoInputs).mid(0, 2), (QList<float>{1.0f, -0.4f}));
    QVERIFY(scene.calls().contains(QStringLiteral("writeAdcCorrectionTable()")));
    // Cancel only reads the EEPROM. A block write here would mean that it stored something.
    QCOMPARE(scene.installed.device.callCount(QStringLiteral("eepromWriteBlock(0,8)")), 0);
    QCOMPARE(g_menuFrame->getHistoryCount(), 0);
}

// The page shows two of the eight corrections and writes back only those two.
void TestAdcCorrectionMenu::correctionsThePageDoesNotShowStay()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // All eight channels hold 1.50 dB, so a channel that the page reset or overwrote with a
    // default would stand out. One step down makes channel 1 1.45 dB.
    scene.loadEeprom(scene.eightInputs, eepromImage({150, 150, 150, 150, 150, 150, 150, 150}));
    scene.open(&scene.eightInputs);
    QVERIFY(scene.tapped(QStringLiteral("Channel 1\n1.50 dB")));
    QVERIFY(scene.tapped(QStringLiteral("<")));
    QVERIFY(scene.tapped(QStringLiteral("Save")));
    QCOMPARE(boardCorrections(scene.eightInputs),
             (QList<float>{1.45f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f, 1.5f}));
    QCOMPARE(eepromCorrections(scene.installed.device.eepromImage(0)),
             (QList<int>{145, 150, 150, 150, 150, 150, 150, 150}));
}

void TestAdcCorrectionMenu::rebuildsKeepTheCorrection()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // 1.14 is no multiple of the 0.05 dB step. If a rebuild snapped the value to the step or lost
    // a little in a conversion, a hundred rebuilds would make it visible.
    scene.loadEeprom(scene.twoInputs, eepromImage({114, -114}));
    AdcCorrectionMenu* page = scene.open(&scene.twoInputs);
    for (int i = 0; i < 100; ++i) {
        page->showThis();
        scene.menu.step(1);
    }
    QCOMPARE(boardCorrections(scene.twoInputs).mid(0, 2), (QList<float>{1.14f, -1.14f}));
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 1, 1), fieldRow("1.14", "-1.14"));
}

// The result is the distance from the measured level to -1.00 dBFS: -1.2 gives 0.20 and -3.5 gives
// 2.50. It does not depend on the corrections set before, because they are off during the
// measurement.
void TestAdcCorrectionMenu::calibrationSetsTheExpectedLevel_data()
{
    QTest::addColumn<double>("levelDb");
    QTest::addColumn<int>("wordForm");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("shown");
    // The port's words as sox wrote them, with the sign taken into the upper byte, or
    // with other bits set there: only the low 24 bits count.
    enum { Plain, SignExtended, HighBitsSet };
    QTest::newRow("-1.2 dBFS") << -1.2 << int(Plain) << "0: -1.200\n1: -1.200\n\n" << fieldRow("0.20", "0.20");
    QTest::newRow("-1.2 dBFS, sign above bit 23")
        << -1.2 << int(SignExtended) << "0: -1.200\n1: -1.200\n\n" << fieldRow("0.20", "0.20");
    QTest::newRow("-1.2 dBFS, other bits above bit 23")
        << -1.2 << int(HighBitsSet) << "0: -1.200\n1: -1.200\n\n" << fieldRow("0.20", "0.20");
    QTest::newRow("-3.5 dBFS") << -3.5 << int(Plain) << "0: -3.500\n1: -3.500\n\n" << fieldRow("2.50", "2.50");
    // This signal would need 11 dB, far beyond the field's range of 5 dB. The level is still
    // printed, but both corrections stay as they were.
    QTest::newRow("-12 dBFS is no calibration signal")
        << -12.0 << int(Plain) << "0: -12.000\n1: -12.000\n\n" << fieldRow("0.50", "-0.30");
}

// From corrections of 0.50 and -0.30 dB; the result is stored and shown at once.
void TestAdcCorrectionMenu::calibrationSetsTheExpectedLevel()
{
    QFETCH(double, levelDb);
    QFETCH(int, wordForm);
    QFETCH(QString, printed);
    QFETCH(QString, shown);
    QTemporaryDir folder;
    std::vector<int> words = soxSineWords(folder.path(), levelDb);
    // 1.5 s at 48000 samples and two channels make 144000 words. The 100 ms of settling use up
    // 9600 of them, which leaves 1.4 s to measure.
    QVERIFY2(words.size() == 144000, "sox made no sine");
    for (int& word : words) {
        // A word above 8388607 has bit 23 set and so is a negative sample. Filling the upper byte
        // turns 0xFFFFFF into the int -1.
        if (wordForm == 1 && word > 8388607)
            word |= int(0xFF000000);
        // These bits are set whatever the sign of the sample, so code that took the whole int as
        // the sample would measure a wrong level.
        if (wordForm == 2)
            word |= 0x5A000000;
    }
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.loadEeprom(scene.twoInputs, eepromImage({50, -30}));
    scene.open(&scene.twoInputs);
    scene.installed.device.setSscRing(16384, 0, 0);
    scene.installed.device.receiveSscWords(words, WordsPerMillisecond);
    // Opening the page also waits 100 ms and writes the table. Without clearing, the search below
    // would find the wait of the opening.
    scene.installed.device.clearCalls();
    TestSupport::StdoutCapture output;
    QVERIFY(scene.tapped(Calibrate));
    const QString printedText = output.text();
    QVERIFY2(printedText.contains(printed), qPrintable(printedText));
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 1, 1), shown);
    // The one write is expected for the -12 dBFS row too, where it stores the unchanged
    // corrections.
    QCOMPARE(scene.installed.device.callCount(QStringLiteral("eepromWriteBlock(0,8)")), 1);
    const QStringList calls = scene.calls();
    // The corrections go off in the table before the settling; the result goes into
    // the table before the EEPROM.
    const qsizetype settling = calls.indexOf(QStringLiteral("waitMicroseconds(100000)"));
    // An index above 0 means that the call was found and that another one precedes it, which the
    // access to settling - 1 needs.
    QVERIFY(settling > 0);
    QCOMPARE(calls[settling - 1], QStringLiteral("writeAdcCorrectionTable()"));
    const qsizetype stored = calls.indexOf(QStringLiteral("eepromWriteBlock(0,8)"));
    QVERIFY(stored > 0);
    QCOMPARE(calls[stored - 1], QStringLiteral("writeAdcCorrectionTable()"));
    const QList<int> hundredths = eepromCorrections(scene.installed.device.eepromImage(0));
    // Split at spaces, "Channel 1 = 0.20 dB | ..." has the number as its part 3. The comparison
    // thus ties the stored 20 hundredths to the text on the page.
    QCOMPARE(QString::asprintf("%.2f", hundredths[0] / 100.0), shown.section(QLatin1Char(' '), 3, 3));
}

// Words that wait in the port when the calibration starts, and those that come during
// the settling, were measured with the old corrections: they are skipped.
void TestAdcCorrectionMenu::calibrationUsesOnlyWordsAfterTheReset()
{
    QTemporaryDir folder;
    const std::vector<int> sine = soxSineWords(folder.path(), -1.2);
    QVERIFY(!sine.empty());
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.open(&scene.twoInputs);
    ScriptedHardwareDevice& device = scene.installed.device;
    device.setSscRing(16384, 1000, 1000);
    // The waiting words are put straight into the ring at the largest positive 24-bit value. If
    // even some of them were measured, the level would come out above -1.2 dBFS.
    int* ring = sscGetWriteBuffer();
    QVERIFY(ring);
    for (int i = 0; i < 1000; ++i)
        ring[i] = 8388607;
    // The settling brings 100 ms of full scale before the sine.
    std::vector<int> words(100 * WordsPerMillisecond, 8388607);
    // One second of a 1 kHz sine is a whole number of periods, so the cut does not shift its
    // level.
    words.insert(words.end(), sine.begin(), sine.begin() + OneSecondOfWords);
    device.receiveSscWords(words, WordsPerMillisecond);
    TestSupport::StdoutCapture output;
    QVERIFY(scene.tapped(Calibrate));
    const QString printed = output.text();
    QVERIFY2(printed.contains(QStringLiteral("0: -1.200\n1: -1.200\n\n")), qPrintable(printed));
    // No EEPROM image is loaded here. The 0.2 dB lead from the measured -1.2 to the expected -1.0
    // dBFS.
    QCOMPARE(boardCorrections(scene.twoInputs).mid(0, 2), (QList<float>{0.2f, 0.2f}));
}

// Silence, or a port without a ring, keeps both corrections; the page waits no longer
// than its bound and returns.
void TestAdcCorrectionMenu::calibrationOnAnEmptyPortEndsWithinItsWait()
{
    // Two seconds of zero words and a port without a ring must end alike: a level of -inf is
    // printed and the corrections stay.
    for (const bool withRing : {true, false}) {
        Scene scene;
        QVERIFY(scene.fixture.isLoaded());
        scene.loadEeprom(scene.twoInputs, eepromImage({50, -30}));
        scene.open(&scene.twoInputs);
        if (withRing) {
            scene.installed.device.setSscRing(16384, 0, 0);
            scene.installed.device.receiveSscWords(std::vector<int>(OneSecondOfWords * 2, 0), WordsPerMillisecond);
        }
        scene.installed.device.clearCalls();
        TestSupport::StdoutCapture output;
        QVERIFY(scene.tapped(Calibrate));
        const QString printed = output.text();
        QVERIFY2(printed.contains(QStringLiteral("0: -inf\n1: -inf\n\n")), qPrintable(printed));
        QCOMPARE(boardCorrections(scene.twoInputs).mid(0, 2), (QList<float>{0.5f, -0.3f}));
        QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 1, 1), fieldRow("0.50", "-0.30"));
        // The log holds the waits as text. The prefix "waitMicroseconds(" has 17 characters, so
        // cutting it and the closing bracket leaves the number, such as 100000. The sum may reach
        // 2.1 s, including the 0.1 s of settling.
        long long waited = 0;
        for (const QString& call : scene.calls()) {
            if (call.startsWith(QStringLiteral("waitMicroseconds(")))
                waited += call.mid(17).chopped(1).toLongLong();
        }
        QVERIFY2(waited <= 2100000, qPrintable(QString::number(waited)));
        QCOMPARE(eepromCorrections(scene.installed.device.eepromImage(0)).mid(0, 2), (QList<int>{50, -30}));
    }
}

// Every field reads 0; changes, calibrations and Save reach neither board nor EEPROM.
void TestAdcCorrectionMenu::boardWithoutAnalogInputsChangesNothing()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The EEPROM holds 1.50 dB for both channels, so that a field showing 0.00 proves the value is
    // not taken over for this board, and any write to the image would show as well.
    scene.loadEeprom(scene.digital, eepromImage({150, 150}));
    scene.open(&scene.digital);
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 1),
                         QStringLiteral("ADC Correction, board in slot 1\n") + fieldRow("0.00", "0.00"));
    QVERIFY(scene.tapped(QStringLiteral("Channel 1\n0.00 dB")));
    QVERIFY(scene.tapped(QStringLiteral(">")));
    QVERIFY(scene.tapped(Calibrate));
    QVERIFY(scene.tapped(QStringLiteral("Save")));
    // The list has eight zeros, one for each channel, so the channels without a field are covered
    // too.
    QCOMPARE(boardCorrections(scene.digital), QList<float>(8, 0.0f));
    QCOMPARE(scene.installed.device.callCount(QStringLiteral("eepromWriteBlock(0,8)")), 0);
    QCOMPARE(eepromCorrections(scene.installed.device.eepromImage(0)).mid(0, 2), (QList<int>{150, 150}));
}

void TestAdcCorrectionMenu::pageWithoutABoardTouchesNoHardware()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.installed.device.clearCalls();
    AdcCorrectionMenu* page = scene.open(nullptr);
    // Without a board the page has neither fields nor the calibration button, and the title shows
    // slot 0, which no real board gets because its number is raised by one.
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"ADC Correction, board in slot 0", Buttons}));
    // There is no button to tap, so the handlers are called directly. They have to cope with the
    // null board themselves.
    page->onCalibrate();
    QVERIFY(page->onCancel());
    scene.menu.step(3);
    // The log is not cleared after opening, so this covers the constructor, the calibration and
    // Cancel together. Calls that do not concern the corrections or the routing are allowed.
    for (const QString& call : scene.calls())
        QVERIFY2(!call.contains(QStringLiteral("AdcCorrection")) && !call.startsWith(QStringLiteral("route")),
                 qPrintable(call));
    QVERIFY(tapped(scene.menu, QStringLiteral("Save")));
    QCOMPARE(scene.calls().filter(QStringLiteral("eeprom")), QStringList());
}

void TestAdcCorrectionMenu::shortOrMissingEepromImageReadsZeros_data()
{
    QTest::addColumn<QByteArray>("image");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing") << QByteArray() << fieldRow("0.00", "0.00");
    // Ten bytes end just behind the first correction, so 75 is read as 0.75 dB while the 60 of
    // channel 2 is cut off and reads as 0.
    QTest::newRow("first word only") << eepromImage({75, 60}).left(10) << fieldRow("0.75", "0.00");
}

// Cancel reads the image again; Save then writes a whole one.
void TestAdcCorrectionMenu::shortOrMissingEepromImageReadsZeros()
{
    QFETCH(QByteArray, image);
    QFETCH(QString, shown);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The row "missing" has a null array, for which the device gets no image at all.
    if (!image.isNull())
        scene.installed.device.setEepromImage(0, image);
    // A value other than zero makes sure that the 0.00 shown later comes from reading the image
    // again and not from a correction that was never set.
    scene.twoInputs.setAdcCorrectionDb(1, 3.0f);
    AdcCorrectionMenu* page = scene.open(&scene.twoInputs);
    QVERIFY(page->onCancel());
    // onCancel() was called directly, so the page is built again here to show the values that were
    // read and to offer Save.
    page->showThis();
    scene.menu.step(3);
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 1, 1), shown);
    QVERIFY(scene.tapped(QStringLiteral("Save")));
    QCOMPARE(scene.installed.device.eepromImage(0).size(), EepromImageSize);
}

// Two quick presses of the calibration, Escape with a slider open, and a preset load
// that the page does not depend on.
void TestAdcCorrectionMenu::quickPressesAndAPresetLoadLeaveThePageWhole()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    scene.loadEeprom(scene.twoInputs, eepromImage({50, -30}));
    AdcCorrectionMenu* page = scene.open(&scene.twoInputs);
    // The position is taken once, since both presses have to reach the same spot with only one
    // frame between them.
    const QPoint button = Harness::centreOf(scene.menu.find(Calibrate));
    for (int i = 0; i < 2; ++i) {
        scene.menu.sendPress(button.x(), button.y());
        scene.menu.sendRelease(button.x(), button.y());
        scene.menu.step(1);
    }
    scene.menu.step(5);
    QVERIFY(scene.tapped(QStringLiteral("Channel 2\n-0.30 dB")));
    scene.menu.key(Qt::Key_Escape);
    scene.menu.step(3);
    g_configManager.load(QStringLiteral("KEYS"), false);
    scene.menu.step(3);
    QCOMPARE(g_menuFrame->getActiveMenuScreen(), page);
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), 0, 0), QStringLiteral("ADC Correction, board in slot 1"));
    // No ring was set up, so neither calibration has a level to work with and the 0.50 dB stays.
    QCOMPARE(scene.twoInputs.getAdcCorrectionDb(0), 0.5f);
    // For channel 2, whose slider was closed with Escape, only the agreement between board and
    // field is checked.
    QCOMPARE(scene.twoInputs.getAdcCorrectionDb(1), page->getCorrectionAttribute(1)->getValue());
}

void TestAdcCorrectionMenu::everyTextOfThePageIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    // The translator is installed after the preset is loaded, so that only texts requested from
    // the opening of the page on are counted as missing.
    QVERIFY(QCoreApplication::installTranslator(&german));
    scene.open(&scene.twoInputs);
    // Finding the German caption proves that the catalogue is in effect; otherwise an empty list
    // of misses would say nothing. The tap opens the slider, whose texts are then checked as well.
    QVERIFY(scene.tapped(QStringLiteral("Kanal 1\n0.00 dB")));
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QStringLiteral(", "))));
}

void TestAdcCorrectionMenu::adcCorrectionPageLaysOutCleanly_data()
{
    // The rows cover the variants of the picture; the test reads them as the columns "orientation"
    // and "scheme".
    Harness::addVariantRows();
}

// With the slider of channel 2 open.
void TestAdcCorrectionMenu::adcCorrectionPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    scene.loadEeprom(scene.twoInputs, eepromImage({125, -60}));
    scene.open(&scene.twoInputs);
    QVERIFY(scene.tapped(QStringLiteral("Channel 2\n-0.60 dB")));
    scene.menu.step(2);
    // The check returns a description of what is wrong in the picture, which becomes the failure
    // message; an empty string means that it found nothing.
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace AdcCorrectionMenuTest

using AdcCorrectionMenuTest::TestAdcCorrectionMenu;
QUILLON_TEST(TestAdcCorrectionMenu)
#include "tst_adccorrectionmenu.moc"
