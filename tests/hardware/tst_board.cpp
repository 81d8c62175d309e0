/*
 * Checks the board classes one at a time, without a controller, against expected channel counts,
 * offsets, references and ADC corrections. The table-driven tests take a class name from the row,
 * build the board through createBoard and compare its getters. The EEPROM and gain tests install a
 * ScriptedHardwareDevice, which holds EEPROM images and logs calls, so that stored bytes and call
 * lists can be compared exactly. The variant in the global configuration and the installed device
 * are shared state: a test sets them before it relies on them, and cleanup resets both.
 */
#include "config/globalconfig.h"
#include "hardware/board/analogin2board.h"
#include "hardware/board/analogindigitalioboard.h"
#include "hardware/board/analoginboard.h"
#include "hardware/board/auxinboard.h"
#include "hardware/board/digitalaes6board.h"
#include "hardware/board/digitalinoutboard.h"
#include "hardware/board/digitalinoutbncboard.h"
#include "hardware/board/digitalspdifboard.h"
#include "hardware/board/generatorboard.h"
#include "hardware/board/monitoringboard.h"
#include "hardware/board/noboard.h"
#include "hardware/board/ov5sdi3ginboard.h"
#include "hardware/board/ov5sdianalogoutboard.h"
#include "hardware/board/ov5sdidigitaloutboard.h"
#include "hardware/board/sdiboard.h"
#include "hardware/board/xlrboard.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"

#include <QTest>

#include <memory>

namespace {

// Boards by class name; "given" slots are taken from the row.
std::unique_ptr<Board> createBoard(const QString& className, int slot)
{
    if (className == "NoBoard")
        return std::make_unique<NoBoard>(slot);
    if (className == "AnalogIn2Board")
        return std::make_unique<AnalogIn2Board>(slot);
    if (className == "DigitalSpdifBoard")
        return std::make_unique<DigitalSpdifBoard>(slot);
    if (className == "DigitalAes6Board")
        return std::make_unique<DigitalAes6Board>(slot);
    if (className == "Ov5Sdi3gInBoard")
        return std::make_unique<Ov5Sdi3gInBoard>(slot);
    if (className == "Ov5SdiDigitalOutBoard")
        return std::make_unique<Ov5SdiDigitalOutBoard>(slot);
    if (className == "Ov5SdiAnalogOutBoard")
        return std::make_unique<Ov5SdiAnalogOutBoard>(slot);
    if (className == "MonitoringBoard")
        return std::make_unique<MonitoringBoard>(slot);
    if (className == "AuxInBoard")
        return std::make_unique<AuxInBoard>(slot);
    if (className == "GeneratorBoard")
        return std::make_unique<GeneratorBoard>(slot);
    // The constructor takes no slot, so the slot argument is dropped here. The row has to carry
    // the board's fixed slot, 0, or the getSlot comparison in boardTypes fails.
    if (className == "XlrBoard")
        return std::make_unique<XlrBoard>();
    if (className == "AnalogInBoard")
        return std::make_unique<AnalogInBoard>(slot);
    if (className == "DigitalInOutBoard")
        return std::make_unique<DigitalInOutBoard>(slot);
    if (className == "DigitalInOutBncBoard")
        return std::make_unique<DigitalInOutBncBoard>(slot);
    if (className == "AnalogInDigitalIoBoard")
        return std::make_unique<AnalogInDigitalIoBoard>(slot);
    // The slot argument is dropped here as well; a row for this board has to say 2.
    if (className == "SdiBoard")
        return std::make_unique<SdiBoard>();
    // An unknown name gives null. boardTypes checks for that, while offsets and adcCorrection
    // dereference the result at once, so a class new to their tables needs its branch here first.
    return nullptr;
}

} // namespace

// Qt Test finds the tests through the private slots. A slot ending in _data fills the table for
// its namesake, which then runs once for each row, so the two names must stay in step.
class TestBoard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void boardTypes_data();
    void boardTypes();
    void offsets_data();
    void offsets();
    void adcCorrection_data();
    void adcCorrection();
    void adcCorrectionFromEeprom();
    void adcCorrectionSurvivesRereading();
    void adcCorrectionToEeprom();
    void boardWithoutAnalogInputsWritesNoEeprom();
    void analogGainReachesOnlyAnalogBoards();
    void bigEndianHelpers();
};

// Qt Test calls this after every test function and every data row, also when a comparison has
// failed and returned early. The scripted devices are locals of the tests, so the installed
// pointer has to be dropped before the next test uses the hardware.
void TestBoard::cleanup()
{
    g_globalConfig->setOv5Sdi(false);
    HardwareDevice::install(nullptr);
}

// The values of a row are streamed in the order of the columns, and their types must match the
// column types. A string literal is stored as a QString.
void TestBoard::boardTypes_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<int>("analogIn");
    QTest::addColumn<int>("digitalIn");
    QTest::addColumn<int>("analogOut");
    QTest::addColumn<int>("digitalOut");
    QTest::addColumn<int>("references");
    QTest::addColumn<int>("referenceIndex1");

    // Reference index of input 1, for the slot of the row (fixed slots: XLR 0, SDI 2).
    QTest::newRow("NoBoard") << "NoBoard" << 1 << "not populated" << 0 << 0 << 0 << 0 << 0 << 0;
    // The last value is getReferenceIndex(1), not a count: this board has one reference and still
    // answers 1 for input 1.
    QTest::newRow("AnalogIn2Board") << "AnalogIn2Board" << 1 << "2 channel analog" << 2 << 0 << 0 << 0 << 1 << 1;
    QTest::newRow("DigitalSpdifBoard") << "DigitalSpdifBoard" << 1 << "2 channel SPDIF" << 0 << 2 << 0 << 0 << 1 << 1;
    QTest::newRow("DigitalAes6Board") << "DigitalAes6Board" << 1 << "6 channel AES" << 0 << 6 << 0 << 0 << 3 << 1;
    QTest::newRow("Ov5Sdi3gInBoard") << "Ov5Sdi3gInBoard" << 1 << "3G SDI" << 0 << 16 << 0 << 0 << 1 << 0;
    QTest::newRow("Ov5SdiDigitalOutBoard") << "Ov5SdiDigitalOutBoard" << 1 << "AES out" << 0 << 0 << 0 << 16 << 1 << 0;
    QTest::newRow("Ov5SdiAnalogOutBoard") << "Ov5SdiAnalogOutBoard" << 1 << "Analog out" << 0 << 0 << 2 << 0 << 1 << 0;
    QTest::newRow("MonitoringBoard") << "MonitoringBoard" << 1 << "Monitoring" << 0 << 2 << 0 << 0 << 1 << 0;
    QTest::newRow("AuxInBoard") << "AuxInBoard" << 1 << "AuxIn" << 1 << 0 << 0 << 0 << 0 << 0;
    QTest::newRow("GeneratorBoard") << "GeneratorBoard" << 1 << "Generator" << 0 << 8 << 0 << 0 << 0 << 0;
    QTest::newRow("XlrBoard") << "XlrBoard" << 0 << "XLR 4 channel digital IO" << 0 << 4 << 0 << 4 << 2 << 1;
    QTest::newRow("AnalogInBoard") << "AnalogInBoard" << 1 << "8 channel analog in" << 8 << 0 << 0 << 0 << 0 << 0;
    // The last value depends on the slot for the digital IO boards. It fits 4 * slot + input: 4 *
    // 1 + 1 = 5 here, and 4 * 2 + 1 = 9 for the BNC board in slot 2.
    QTest::newRow("DigitalInOutBoard") << "DigitalInOutBoard" << 1 << "8 channel digital IO" << 0 << 8 << 0 << 8 << 4 << 5;
    QTest::newRow("DigitalInOutBncBoard") << "DigitalInOutBncBoard" << 2 << "8 channel digital IO BNC" << 0 << 8 << 0 << 8 << 4 << 9;
    QTest::newRow("AnalogInDigitalIoBoard") << "AnalogInDigitalIoBoard" << 1 << "4 analog in / 4 digital IO" << 4 << 4 << 0 << 4 << 2 << 5;
    QTest::newRow("SdiBoard") << "SdiBoard" << 2 << "SDI: 32 channel digital in" << 0 << 32 << 0 << 0 << 1 << 0;
}

void TestBoard::boardTypes()
{
    QFETCH(QString, className);
    QFETCH(int, slot);
    QFETCH(QString, typeName);
    QFETCH(int, analogIn);
    QFETCH(int, digitalIn);
    QFETCH(int, analogOut);
    QFETCH(int, digitalOut);
    QFETCH(int, references);
    QFETCH(int, referenceIndex1);

    std::unique_ptr<Board> board = createBoard(className, slot);
    // QVERIFY returns from the test on failure, so a misspelt class name ends the row here and not
    // in a null dereference below.
    QVERIFY(board);
    QCOMPARE(board->getSlot(), slot);
    QCOMPARE(QString::fromLatin1(board->getTypeName()), typeName);
    QCOMPARE(board->getAnalogInputChannelCount(), analogIn);
    QCOMPARE(board->getDigitalInputChannelCount(), digitalIn);
    QCOMPARE(board->getAnalogOutputChannelCount(), analogOut);
    QCOMPARE(board->getDigitalOutputChannelCount(), digitalOut);
    QCOMPARE(board->getReferenceCount(), references);
    QCOMPARE(board->getReferenceIndex(1), referenceIndex1);
    // The correction flag is tied to analog inputs, not to analog connectors in general: the row
    // with two analog outputs and no analog input expects false.
    QCOMPARE(board->hasAdcCorrection(), analogIn > 0);
    // No sensor is ever updated on the desktop.
    board->onVsync();
    // A float comparison against 0 has no tolerance in practice, because the fuzzy margin scales
    // with the smaller operand. The temperature must be exactly 0.
    QCOMPARE(board->getTemperature(), 0.0f);
}

// On the SDI variant the rows fit 8 channels per slot, counted from 0 for analog inputs and from
// 16 for the other three. Slot 2 gives 8 * 2 = 16 and 16 + 16 = 32. On the standard variant slots
// 0 and 2 give the same offsets.
void TestBoard::offsets_data()
{
    QTest::addColumn<bool>("sdiVariant");
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("analogIn");
    QTest::addColumn<int>("digitalIn");
    QTest::addColumn<int>("analogOut");
    QTest::addColumn<int>("digitalOut");

    QTest::newRow("standard, slot 0") << false << "AnalogIn2Board" << 0 << 6 << 0 << 0 << 0;
    QTest::newRow("standard, slot 2") << false << "DigitalAes6Board" << 2 << 6 << 0 << 0 << 0;
    QTest::newRow("sdi, slot 0") << true << "AnalogIn2Board" << 0 << 0 << 16 << 16 << 16;
    QTest::newRow("sdi, slot 2") << true << "Ov5SdiAnalogOutBoard" << 2 << 16 << 32 << 32 << 32;
    // This board's digital input offset departs from the slot rule: slot 0 would give 16, but 32
    // is expected, and the next row expects 32 on the standard variant too.
    QTest::newRow("3G SDI input offset") << true << "Ov5Sdi3gInBoard" << 0 << 0 << 32 << 16 << 16;
    QTest::newRow("3G SDI on standard") << false << "Ov5Sdi3gInBoard" << 0 << 6 << 32 << 0 << 0;
    // Slot 3 gives 24 for analog input and 16 + 24 = 40 for the outputs, but the digital input
    // offset is 0 for this board and for the aux board in slot 4.
    QTest::newRow("monitoring input offset") << true << "MonitoringBoard" << 3 << 24 << 0 << 40 << 40;
    QTest::newRow("aux input offset") << true << "AuxInBoard" << 4 << 32 << 0 << 48 << 48;
}

void TestBoard::offsets()
{
    QFETCH(bool, sdiVariant);
    QFETCH(QString, className);
    QFETCH(int, slot);
    QFETCH(int, analogIn);
    QFETCH(int, digitalIn);
    QFETCH(int, analogOut);
    QFETCH(int, digitalOut);

    // Set ahead of construction, so the row's variant applies both while the board is built and
    // when its offsets are read.
    g_globalConfig->setOv5Sdi(sdiVariant);
    std::unique_ptr<Board> board = createBoard(className, slot);
    QCOMPARE(board->getAudioInputAnalogOffset(), analogIn);
    QCOMPARE(board->getAudioInputDigitalOffset(), digitalIn);
    QCOMPARE(board->getAudioOutputAnalogOffset(), analogOut);
    QCOMPARE(board->getAudioOutputDigitalOffset(), digitalOut);
}

// Corrections are kept as whole hundredths of a dB in a signed 16-bit word, so what is read back
// can differ from what was set. 0.057 dB is 5.7 hundredths, stored as 6 and read as 0.06.
void TestBoard::adcCorrection_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<int>("channel");
    QTest::addColumn<float>("dB");
    QTest::addColumn<float>("readBack");

    QTest::newRow("rounded to hundredths") << "AnalogIn2Board" << 0 << 0.057f << 0.06f;
    QTest::newRow("rounded down") << "AnalogIn2Board" << 0 << 0.054f << 0.05f;
    // -1.239 dB is -123.9 hundredths and must become -124; cutting off the fraction would give
    // -123.
    QTest::newRow("negative rounds away from zero") << "AnalogIn2Board" << 1 << -1.239f << -1.24f;
    // 1.14 is 113.99... hundredths as a float.
    QTest::newRow("float just below a hundredth") << "AnalogIn2Board" << 1 << 1.14f << 1.14f;
    QTest::newRow("last analog channel") << "AnalogInBoard" << 7 << 2.5f << 2.5f;
    QTest::newRow("digital board stores nothing") << "DigitalSpdifBoard" << 0 << 0.057f << 0.0f;
    // The board has eight channels, 0 to 7. For 8 and for -1 the setter must store nothing and the
    // getter must answer 0 instead of reaching outside the table.
    QTest::newRow("channel beyond the table") << "AnalogInBoard" << 8 << 1.0f << 0.0f;
    QTest::newRow("negative channel") << "AnalogInBoard" << -1 << 1.0f << 0.0f;
    // 1000 dB would be 100000 hundredths, which does not fit 16 bits. It has to stop at 32767
    // rather than wrap, and at -32768 on the negative side.
    QTest::newRow("clamped to 16 bits") << "AnalogIn2Board" << 0 << 1000.0f << 327.67f;
    QTest::newRow("clamped below") << "AnalogIn2Board" << 0 << -1000.0f << -327.68f;
}

void TestBoard::adcCorrection()
{
    QFETCH(QString, className);
    QFETCH(int, channel);
    QFETCH(float, dB);
    QFETCH(float, readBack);

    std::unique_ptr<Board> board = createBoard(className, 0);
    board->setAdcCorrectionDb(channel, dB);
    QCOMPARE(board->getAdcCorrectionDb(channel), readBack);
    // Neighbouring channels keep their zero.
    for (int other = 0; other < Board::AdcCorrectionCount; ++other) {
        // For the rows with channel 8 or -1 no index is skipped, so the whole table must still be
        // zero. This catches an out-of-range write that lands in another entry.
        if (other != channel)
            QCOMPARE(board->getAdcCorrectionDb(other), 0.0f);
    }
}

void TestBoard::adcCorrectionFromEeprom()
{
    AnalogIn2Board board(0);
    // A value other than 0 beforehand shows that the load overwrites the table; with an untouched
    // board the comparison below would pass even if the load did nothing.
    board.setAdcCorrectionDb(0, 3.0f);
    // The desktop has no EEPROM content: every correction reads 0.
    board.loadAdcCorrectionFromEeprom();
    QCOMPARE(board.getAdcCorrectionDb(0), 0.0f);

    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    QByteArray image(EepromImageSize, '\0');
    // Words start at byte 8 with the high byte first: 0x0005 is 5 hundredths for channel 0, 0xFFFB
    // is -5 for channel 1, and bytes 22 and 23 belong to channel 7, as 8 + 2 * 7 = 22.
    image[8] = char(0x00);
    image[9] = char(0x05);
    image[10] = char(0xFF);
    image[11] = char(0xFB);
    image[22] = char(0x01);
    image[23] = char(0x00);
    // The image is stored under the address the board itself reports, so the load finds it
    // whatever address that is.
    device.setEepromImage(board.getEepromI2cAddress(), image);
    board.loadAdcCorrectionFromEeprom();
    QCOMPARE(board.getAdcCorrectionDb(0), 0.05f);
    QCOMPARE(board.getAdcCorrectionDb(1), -0.05f);
    QCOMPARE(board.getAdcCorrectionDb(2), 0.0f);
}

// A page reads the corrections and writes them back on every rebuild.
void TestBoard::adcCorrectionSurvivesRereading()
{
    AnalogIn2Board board(0);
    board.setAdcCorrectionDb(0, 1.14f);
    board.setAdcCorrectionDb(1, -0.07f);
    // Repetition makes a small loss visible. If the setter cut off fractions, 1.14 would be 113.99
    // hundredths, become 113 on the first pass and could drift further on later ones.
    for (int i = 0; i < 100; ++i) {
        for (int channel : {0, 1})
            board.setAdcCorrectionDb(channel, board.getAdcCorrectionDb(channel));
    }
    QCOMPARE(board.getAdcCorrectionDb(0), 1.14f);
    QCOMPARE(board.getAdcCorrectionDb(1), -0.07f);
}

// The eight words, big-endian, at offset 8 in one block; the rest of the image stays.
void TestBoard::adcCorrectionToEeprom()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    // A filler other than 0 lets the full comparison below reveal a byte written outside the 16
    // correction bytes.
    QByteArray image(EepromImageSize, char(0x5A));
    device.setEepromImage(0, image);
    AnalogInBoard board(1);
    // The values cover both signs and both bytes of a word: 2.56 is 256 = 0x0100 with an empty low
    // byte, -5.0 is -500 = 0xFE0C, and 1.14 must become 114 = 0x0072.
    const float values[Board::AdcCorrectionCount] = {0.05f, -0.05f, 2.56f, 0.0f, -5.0f, 5.0f, 1.14f, -1.5f};
    for (int channel = 0; channel < Board::AdcCorrectionCount; ++channel)
        board.setAdcCorrectionDb(channel, values[channel]);
    board.saveAdcCorrectionToEeprom();
    // One logged call for address 0 and offset 8 proves that the words are not written one by one.
    QCOMPARE(device.calls(), QStringList{"eepromWriteBlock(0,8)"});
    const QByteArray expected = QByteArray::fromHex("0005FFFB01000000FE0C01F40072FF6A");
    image.replace(8, 16, expected);
    QCOMPARE(device.eepromImage(0).toHex(), image.toHex());

    // A fresh board in another slot starts with zeros, so its values can only come from the image.
    // That also shows slots 1 and 2 of this board type using the same EEPROM address.
    AnalogInBoard reader(2);
    reader.loadAdcCorrectionFromEeprom();
    for (int channel = 0; channel < Board::AdcCorrectionCount; ++channel)
        QCOMPARE(reader.getAdcCorrectionDb(channel), values[channel]);
}

void TestBoard::boardWithoutAnalogInputsWritesNoEeprom()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    DigitalSpdifBoard board(0);
    board.setAdcCorrectionDb(0, 1.0f);
    board.saveAdcCorrectionToEeprom();
    // Neither a write call nor an image may appear: with no analog inputs the save has to end
    // before it reaches the device.
    QVERIFY(device.calls().isEmpty());
    QVERIFY(device.eepromImage(0).isEmpty());
}

void TestBoard::analogGainReachesOnlyAnalogBoards()
{
    ScriptedHardwareDevice device;
    HardwareDevice::install(&device);
    AnalogInBoard analog(2);
    DigitalInOutBoard digital(1);
    // The digital call sits between the two analog ones, so if it reached the device it would show
    // up as a middle entry for slot 1. The logged pair is the slot and the gain flag.
    analog.setAnalogGain(true);
    digital.setAnalogGain(true);
    analog.setAnalogGain(false);
    QCOMPARE(device.calls(), QStringList({"setGain(2,1)", "setGain(2,0)"}));
}

void TestBoard::bigEndianHelpers()
{
    unsigned char buffer[6] = {};
    Board::writeUint32(buffer, 0x12345678u);
    Board::writeUint16(buffer + 4, 0xABCDu);
    // The bytes are spelled out one by one, so the check does not depend on the byte order of the
    // host. Reading back alone would miss a writer and a reader that are wrong in the same way.
    const unsigned char expected[6] = {0x12, 0x34, 0x56, 0x78, 0xAB, 0xCD};
    QCOMPARE(QByteArray(reinterpret_cast<char*>(buffer), 6), QByteArray(reinterpret_cast<const char*>(expected), 6));
    QCOMPARE(Board::readUint32(buffer), 0x12345678u);
    // QCOMPARE needs the same type on both sides, hence the cast of the literal.
    QCOMPARE(Board::readUint16(buffer + 4), quint16(0xABCD));
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included after it; without that the meta-object that lists the test slots is not linked.
QUILLON_TEST(TestBoard)
#include "tst_board.moc"
