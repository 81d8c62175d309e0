/*
 * Checks the timecode reader instrument against simulated hardware: the digits it packs from LTC
 * words, VITC bytes or the simulation clock, the settings it saves and loads, the domain it looks
 * up and the DSP cores it takes. For each data row init() builds a fresh device, DSP
 * configuration, group and reader, and cleanup() takes them down. The helpers at the top build
 * both the raw source data and the expected packed value, so a row can name a time instead of bit
 * patterns. The DSP controller, variant flag, simulation flag and test clock are globals, so a
 * test that changes one relies on init(), cleanup() or a scope object to restore it.
 */
#include "installeddevice.h"
#include "metertables.h"
#include "scriptedprograms.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/instrumentgroup/timecodedigits.h"
#include "dsp/dsp.h"
#include "dsp/dspcontroller.h"
#include "dsp/ppmdsp.h"
#include "hardware/domain/domain.h"
#include "instrument/timecodereaderinstrument.h"
#include "menu/timecodereadermenu.h"
#include "utility/fastxml.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTest>

#include <memory>

namespace TimecodeReaderInstrumentTest {

// The packed timecode of a time, bit positions as the reader's table gives them.
unsigned packed(int hours, int minutes, int seconds, int frames)
{
    // Tens get only the bits they need, two for hours and frames, three for minutes and seconds,
    // while units get four. 01:23:45.12 gives 1 << 20 | 2 << 17 | 3 << 13 | 4 << 10 | 5 << 6 | 1
    // << 4 | 2 = 0x147152. The arguments are not checked: a tens digit too large for its field
    // would run into the next one.
    return unsigned(hours / 10) << 24 | unsigned(hours % 10) << 20 | unsigned(minutes / 10) << 17
        | unsigned(minutes % 10) << 13 | unsigned(seconds / 10) << 10 | unsigned(seconds % 10) << 6
        | unsigned(frames / 10) << 4 | unsigned(frames % 10);
}

// The FPGA's VITC record of a time, every bit the reader does not read set.
QByteArray vitcRecord(int hours, int minutes, int seconds, int frames)
{
    // Starts at ten bytes because the lines below assign by index and do not append.
    QByteArray record(10, '\0');
    record[0] = char(0xC3 | (frames % 10) << 2);
    record[1] = char(0xFC | frames / 10);
    record[2] = char(0xFC | (seconds % 10) >> 2);
    // The units of seconds and hours are split over two bytes: the upper two bits go to the bottom
    // of the first, the lower two to the top of the second. For 6, binary 0110, byte 2 becomes
    // 0xFC | 1 = 0xFD and byte 3 becomes 0x3F | 2 << 6 = 0xBF.
    record[3] = char(0x3F | (seconds % 10 & 3) << 6);
    record[4] = char(0x8F | (seconds / 10) << 4);
    record[5] = char(0xC3 | (minutes % 10) << 2);
    record[6] = char(0xF8 | minutes / 10);
    record[7] = char(0xFC | (hours % 10) >> 2);
    record[8] = char(0x3F | (hours % 10 & 3) << 6);
    record[9] = char(0xCF | (hours / 10) << 4);
    return record;
}

QList<int> bytes(const QByteArray& record)
{
    // Goes through unsigned char so that a byte such as 0xC3 becomes 195 and not -61 where char is
    // signed. The test turns the numbers back into bytes, so both sources can share one "words"
    // column.
    QList<int> list;
    for (char byte : record)
        list.append(int(static_cast<unsigned char>(byte)));
    return list;
}

// Microseconds since the epoch of a UTC time of day.
qint64 utcMicroseconds(const QTime& time)
{
    // Only the time of day matters to the expected values; the fixed date makes the result a full,
    // positive epoch time, which sets it apart from the -1 that stands for no clock.
    return QDateTime(QDate(2026, 12, 14), time, Qt::UTC).toMSecsSinceEpoch() * 1000;
}

// The three LTC words of the level program, with the words of a time.
struct LtcWords
{
    static QList<int> of(int hours, int minutes, int seconds, int frames)
    {
        // Each digit has a byte of its own: 01:23:45.12 gives 0x000001, 0x020304 and 0x050102. The
        // tens of seconds sit in the second word and their units in the third.
        return {(hours / 10) << 8 | hours % 10, (minutes / 10) << 16 | (minutes % 10) << 8 | seconds / 10,
                (seconds % 10) << 16 | (frames / 10) << 8 | frames % 10};
    }
};

// The level program's result words of the LTC block, in the frame the programs read.
void setLtcWords(const QList<int>& words)
{
    // There must be a current level program, as the pointer is used unchecked; callers reserve one
    // with reserveNextPpmSpl() first.
    PpmDsp* program = g_dspController.getCurrentPpmDsp();
    // An empty list writes nothing, which the clock rows use.
    for (int index = 0; index < words.size(); ++index)
        setFrameWord(*program, g_ppmCommands, g_dspController.getItemIndex(), PpmRxTimecodeReader, index,
                     words[index]);
}

// Each digit within its range; nothing above bit 25.
bool isWellFormed(unsigned timecode)
{
    // The limit follows from the topmost field: the tens of hours occupy bits 24 and 25, so a
    // value of 1 << 26 or more has a bit no digit owns.
    return timecode < (1u << 26) && TimecodeReaderInstrument::unpackTimecode(timecode).isPlausible();
}

// The simulation flag for the lifetime of the object; the programs set it when made.
class DemoModus
{
public:
    // m_saved is initialised before this body runs, so it still catches the old flag value.
    explicit DemoModus(int on) { g_DemoModus = on; }
    ~DemoModus() { g_DemoModus = m_saved; }
    // A copy would restore the flag a second time, possibly after someone else had set it.
    DemoModus(const DemoModus&) = delete;
    DemoModus& operator=(const DemoModus&) = delete;

private:
    int m_saved = g_DemoModus;
};

// The timecode reader model: its sources and their packing, its settings as presets
// hold them, its input domain and its DSP set-up.
class TestTimecodeReaderInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase() { g_configManager.terminate(); }

    void factoryMakesTheReader();
    // QtTest pairs a test with its rows by name, here with the suffix _data, so both slots must be
    // renamed together. It runs the tests in the order declared here, with init() and cleanup()
    // around each row.
    void packsTheDigitsOfItsSource_data();
    void packsTheDigitsOfItsSource();
    void ltcWithoutLevelProgramIsNoTimecode();
    void anyReadingPacksWellFormed();
    void newReaderTypeFollowsTheVariant_data();
    void newReaderTypeFollowsTheVariant();
    void savesItsFourSettings();
    void presetKeepsTheReader();
    void domainIndexStaysInTheDomain_data();
    void domainIndexStaysInTheDomain();
    void domainIsFoundByName_data();
    void domainIsFoundByName();
    void ltcReservesLevelProgram_data();
    void ltcReservesLevelProgram();

private:
    std::unique_ptr<InstalledDevice> m_hardware;
    std::unique_ptr<NonAudioGroup> m_group;
    // Handed to m_group in init() and not deleted by the fixture. Use it only until cleanup()
    // resets the group.
    TimecodeReaderInstrument* m_reader = nullptr;
};

void TestTimecodeReaderInstrument::initTestCase()
{
    // Set before anything is prepared, so that standard paths asked for from here on lead to Qt's
    // test locations and not to the user's own files.
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
}

void TestTimecodeReaderInstrument::init()
{
    // The device comes first, so that the configuration, the group and the reader are all made
    // with it in place.
    m_hardware = std::make_unique<InstalledDevice>();
    g_dspController.startConfig();
    // Must precede the reader, since a new reader takes its type from this flag. With false it
    // starts as LTC, which ltcWithoutLevelProgramIsNoTimecode() relies on.
    g_globalConfig->setOv5Sdi(false);
    m_group = std::make_unique<NonAudioGroup>();
    // The stepped clock lets a test set the time through TestSupport::clockMicroseconds, so the
    // simulated timecode does not depend on when the test runs.
    m_reader = new TimecodeReaderInstrument(m_group.get(), TestSupport::steppedClock);
    m_group->addInstrument(m_reader);
}

void TestTimecodeReaderInstrument::cleanup()
{
    // The reverse of init(): the group goes while the device still exists.
    m_group.reset();
    // A global that newReaderTypeFollowsTheVariant() changes; clearing it here works even when a
    // check fails and the test returns early.
    g_globalConfig->setOv5Sdi(false);
    m_hardware.reset();
    g_DemoModus = 0;
}

// Its size, label and pictures; it has no actions and no settings page yet.
void TestTimecodeReaderInstrument::factoryMakesTheReader()
{
    NonAudioGroup group;
    // The test owns what the factory returns. The group is declared first and so is destroyed
    // last, after the instrument made from it.
    const std::unique_ptr<Instrument> made(group.createInstrument(QStringLiteral("TimecodeReaderInstrument")));
    auto* reader = dynamic_cast<TimecodeReaderInstrument*>(made.get());
    QVERIFY(reader);
    QCOMPARE(reader->className(), QStringLiteral("TimecodeReaderInstrument"));
    QCOMPARE(reader->getLabel(), QStringLiteral("Timecode Reader"));
    QCOMPARE(QSize(reader->getMinPixelWidth(), reader->getMinPixelHeight()), QSize(100, 29));
    QCOMPARE(QSize(reader->getDefaultPixelWidth(), reader->getDefaultPixelHeight()), QSize(100, 29));
    QCOMPARE(reader->getIconFilename(), QStringLiteral("../icons/TimecodeReaderInstrument.png"));
    // The icon and its drag picture, read as the plug-in reads them.
    const QString icons = TestSupport::buildPath("Resources/vantrelfs/icons/");
    QCOMPARE(QImage(icons + QStringLiteral("TimecodeReaderInstrument.png")).size(), QSize(128, 128));
    QCOMPARE(QImage(icons + QStringLiteral("preview/TimecodeReaderInstrument.png")).size(), QSize(128, 128));
    QVERIFY(reader->getAllActions().empty());
    // The caller owns the page; the cast below fails on a null page as well as on one of another
    // class.
    const std::unique_ptr<MenuScreen> page(reader->createMenu());
    QVERIFY(dynamic_cast<TimecodeReaderMenu*>(page.get()));
    // A new reader's settings: the values a preset without these elements would leave in place.
    QCOMPARE(reader->getColorIndex(), 31);
    QCOMPARE(reader->getDomainName(), QString());
    QCOMPARE(reader->getDomainIndex(), 0);
}

void TestTimecodeReaderInstrument::packsTheDigitsOfItsSource_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("words");
    QTest::addColumn<qint64>("clock");
    QTest::addColumn<unsigned>("expected");
    const int ltc = TimecodeTypeLtc;
    const int vitc = TimecodeTypeVitc;
    // Negative, so the test leaves the simulation flag clear and the reader has to use the words.
    const qint64 noClock = -1;

    // Written out as a literal, not through packed(), so that an error shared by packed() and
    // LtcWords cannot hide.
    QTest::newRow("LTC 01:23:45.12") << ltc << QList<int>{0x000001, 0x020304, 0x050102} << noClock << 0x147152u;
    // The digits after the first word are a good time, so the first word alone has to turn the
    // reading into 0.
    QTest::newRow("LTC none: first word AFAFAF")
        << ltc << QList<int>{0xAFAFAF, 0x020304, 0x050102} << noClock << 0u;
    QTest::newRow("LTC none, the rest zero") << ltc << QList<int>{0xAFAFAF, 0, 0} << noClock << 0u;
    // Set bits outside the digit fields must be masked off. In 0xFFFEF1 the tens byte 0xFE keeps
    // its low two bits, 2, and the units byte 0xF1 its low four, 1, which makes hour 21. In the
    // second word 0xFA keeps three bits and gives 2, the tens of seconds.
    QTest::newRow("LTC bits beside the digits") << ltc << QList<int>{0xFFFEF1, 0xF8F0FA, 0xF0FCF3} << noClock
                                                << packed(21, 0, 20, 3);
    // Digits are checked one by one, not the hour as a whole: tens up to 2 and units up to 9 pass,
    // so 24 to 29 come through as they are.
    for (int hours = 24; hours <= 29; ++hours)
        QTest::addRow("LTC hour %d", hours) << ltc << LtcWords::of(hours, 59, 59, 29) << noClock
                                            << packed(hours, 59, 59, 29);
    // 3 fits the two-bit field but is no hour digit. One digit out of range makes the whole
    // reading 0.
    QTest::newRow("LTC hour tens 3") << ltc << QList<int>{0x300, 0, 0} << noClock << 0u;
    // 6 and 7 are the values a three-bit field can hold beyond the largest valid tens digit, 5.
    for (int tens : {6, 7}) {
        QTest::addRow("LTC minute tens %d", tens) << ltc << QList<int>{0, tens << 16, 0} << noClock << 0u;
        QTest::addRow("LTC second tens %d", tens) << ltc << QList<int>{0, tens, 0} << noClock << 0u;
    }
    // The values a four-bit field can hold beyond 9, tried in each of the four units positions
    // with all other digits zero.
    for (int units = 10; units <= 15; ++units) {
        QTest::addRow("LTC hour units %d", units) << ltc << QList<int>{units, 0, 0} << noClock << 0u;
        QTest::addRow("LTC minute units %d", units) << ltc << QList<int>{0, units << 8, 0} << noClock << 0u;
        QTest::addRow("LTC second units %d", units) << ltc << QList<int>{0, 0, units << 16} << noClock << 0u;
        QTest::addRow("LTC frame units %d", units) << ltc << QList<int>{0, 0, units} << noClock << 0u;
    }
    // Tens of frames use the full range of their two bits, so 3 is accepted here while it is
    // refused for hours. 0x050305 holds second units 5, frame tens 3 and frame units 5.
    QTest::newRow("LTC frame 35: tens 3") << ltc << QList<int>{0, 0, 0x050305} << noClock
                                          << (unsigned(5) << 6 | 3u << 4 | 5u);

    QTest::newRow("VITC ten zero bytes") << vitc << bytes(QByteArray(10, '\0')) << noClock << 0u;
    QTest::newRow("VITC 12:34:56.07") << vitc << bytes(vitcRecord(12, 34, 56, 7)) << noClock
                                      << packed(12, 34, 56, 7);
    QTest::newRow("VITC 23:59:59.39") << vitc << bytes(vitcRecord(23, 59, 59, 39)) << noClock
                                      << packed(23, 59, 59, 39);
    QByteArray hourTensThree = vitcRecord(12, 34, 56, 7);
    // Bits 4 and 5 hold the tens of hours, so 0x30 makes them 3. The other nine bytes stay a good
    // time, which leaves this digit as the one reason for 0.
    hourTensThree[9] = char(0x30);
    QTest::newRow("VITC hour tens 3") << vitc << bytes(hourTensThree) << noClock << 0u;
    QByteArray minuteTensSix = vitcRecord(12, 34, 56, 7);
    // The low three bits hold the tens of minutes, here 6.
    minuteTensSix[6] = char(0x06);
    QTest::newRow("VITC minute tens 6") << vitc << bytes(minuteTensSix) << noClock << 0u;

    // The simulation clock counts 30 frames whatever the type and the sources hold.
    QTest::newRow("clock 23:59:59.999") << ltc << QList<int>{0xAFAFAF, 0, 0}
                                        << utcMicroseconds(QTime(23, 59, 59, 999)) << packed(23, 59, 59, 29);
    // Frames are rounded down: 0.960 s * 30 = 28.8 gives frame 28. The source bytes of 0x3F hold a
    // frame digit of 15, which could not give this result.
    QTest::newRow("clock 12:34:56.960, VITC") << vitc << bytes(QByteArray(10, '\x3f'))
                                              << utcMicroseconds(QTime(12, 34, 56, 960)) << packed(12, 34, 56, 28);
    // Here 0 is a real time. The packed value cannot tell midnight from no timecode.
    QTest::newRow("clock midnight") << ltc << QList<int>{} << utcMicroseconds(QTime(0, 0)) << 0u;
    // 34 ms * 30 / 1000 = 1.02, just past the start of frame 1; 33 ms would still be frame 0.
    QTest::newRow("clock 00:00:00.034: frame 1") << ltc << QList<int>{} << utcMicroseconds(QTime(0, 0, 0, 34))
                                                 << packed(0, 0, 0, 1);
}

// A clock of -1 leaves the simulation flag clear.
void TestTimecodeReaderInstrument::packsTheDigitsOfItsSource()
{
    QFETCH(int, type);
    QFETCH(QList<int>, words);
    QFETCH(qint64, clock);
    QFETCH(unsigned, expected);
    // Needed before setLtcWords(), as init() leaves no current level program.
    QVERIFY(g_dspController.reserveNextPpmSpl());
    // Made after the reservation, because making a program sets the same flag and would undo the
    // choice.
    const DemoModus demo(clock >= 0);
    TestSupport::clockMicroseconds = clock;
    m_reader->getTypeAttribute()->setValue(TimecodeType(type));
    if (type == TimecodeTypeVitc) {
        QByteArray record;
        for (int byte : words)
            record.append(char(byte));
        // The VITC bytes go to the simulated device, whereas the LTC words below go into the level
        // program's result frame.
        m_hardware->device.setTimecode(record);
    } else {
        setLtcWords(words);
    }
    // Capturing starts after the set-up, so it covers the reading alone: even a refused timecode
    // must print nothing.
    TestSupport::StdoutCapture out;
    // Compared as hexadecimal text so that a failure shows the digit fields in readable form.
    QCOMPARE(QString::number(m_reader->getTimecode(), 16), QString::number(expected, 16));
    QCOMPARE(out.text(), QString());
}

void TestTimecodeReaderInstrument::ltcWithoutLevelProgramIsNoTimecode()
{
    const DemoModus demo(0);
    // No type is set here: the reader is LTC because init() cleared the variant flag before making
    // it.
    QCOMPARE(g_dspController.getCurrentPpmDsp(), nullptr);
    QCOMPARE(m_reader->getTimecode(), 0u);
    // Without the FPGA object VITC has nothing to read either.
    m_reader->getTypeAttribute()->setValue(TimecodeTypeVitc);
    g_cyclone = nullptr;
    QCOMPARE(m_reader->getTimecode(), 0u);
}

// Random VITC records and LTC words: a reading is 0 or a packing of digits in range.
void TestTimecodeReaderInstrument::anyReadingPacksWellFormed()
{
    QVERIFY(g_dspController.reserveNextPpmSpl());
    // Off, or the clock would answer in place of the random sources.
    const DemoModus demo(0);
    // A fixed seed repeats the same records on each run, so a failure can be reproduced.
    QRandomGenerator random(1212);
    int valid = 0;
    for (int round = 0; round < 2000; ++round) {
        QByteArray record(10, '\0');
        for (char& byte : record)
            byte = char(random.bounded(256));
        m_hardware->device.setTimecode(record);
        // All 32 bits are random, so the bits around the digits are exercised too.
        setLtcWords({int(random.generate()), int(random.generate()), int(random.generate())});
        for (TimecodeType type : {TimecodeTypeVitc, TimecodeTypeLtc}) {
            m_reader->getTypeAttribute()->setValue(type);
            const unsigned timecode = m_reader->getTimecode();
            QVERIFY2(timecode == 0 || isWellFormed(timecode), qPrintable(QString::number(timecode, 16)));
            // Counts the readings that passed as a timecode; a true comparison adds 1.
            valid += timecode != 0;
        }
    }
    // Without this a reader that answered 0 every time would pass the loop. With random digits a
    // reading is valid with a chance of 3/4 * 6/8 * 6/8 * (10/16)^4, about 6 %, or some 250 of the
    // 4000 readings.
    QVERIFY(valid > 0);
}

void TestTimecodeReaderInstrument::newReaderTypeFollowsTheVariant_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("type");
    // The element column takes three forms: nothing, a bare type name that the test wraps, or a
    // complete element starting with "<".
    QTest::newRow("OV5") << false << "" << int(TimecodeTypeLtc);
    QTest::newRow("SDI variant") << true << "" << int(TimecodeTypeVitc);
    QTest::newRow("OV5, preset VITC") << false << "TimecodeTypeVitc" << int(TimecodeTypeVitc);
    QTest::newRow("SDI variant, preset LTC") << true << "TimecodeTypeLtc" << int(TimecodeTypeLtc);
    // An element without a type in it leaves the variant's choice standing.
    QTest::newRow("SDI variant, empty element") << true << "<TimecodeType></TimecodeType>" << int(TimecodeTypeVitc);
}

void TestTimecodeReaderInstrument::newReaderTypeFollowsTheVariant()
{
    QFETCH(bool, sdi);
    QFETCH(QString, element);
    QFETCH(int, type);
    // Has to come before the constructor, which is where the default type is chosen.
    g_globalConfig->setOv5Sdi(sdi);
    TimecodeReaderInstrument reader(m_group.get());
    // Rows without an element load nothing and so show the constructor's default.
    if (!element.isEmpty()) {
        const QString child = element.startsWith(QLatin1Char('<'))
            ? element
            : QStringLiteral("<TimecodeType>%1</TimecodeType>").arg(element);
        TestSupport::loadFromText(reader, QStringLiteral("<TimecodeReaderInstrument>%1</TimecodeReaderInstrument>")
                                              .arg(child));
    }
    // Both getters have to agree, whether the type came from the variant or from the preset.
    QCOMPARE(int(reader.getType()), type);
    QCOMPARE(int(reader.getTimecodeType()), type);
}

// The four settings after the base's, as the golden holds them; loading the golden
// gives the same settings and the same text back.
void TestTimecodeReaderInstrument::savesItsFourSettings()
{
    const QString golden =
        QString::fromUtf8(TestSupport::readFile(TestSupport::testData("instrument/timecodereader_golden.xml")));
    // Stops here when there is no golden text, before the comparisons below fail for a less
    // obvious reason.
    QVERIFY(!golden.isEmpty());
    // Each value differs from a new reader's, such as 7 against 31 and VITC against LTC, so a
    // setting that was not saved or not loaded cannot go unnoticed.
    m_reader->getColorIndexAttribute()->setValue(7);
    m_reader->getTypeAttribute()->setValue(TimecodeTypeVitc);
    m_reader->setDomainName(QStringLiteral("digital"));
    m_reader->setDomainIndex(5);
    QCOMPARE(TestSupport::saveToText(*m_reader, QStringLiteral("TimecodeReaderInstrument")), golden);

    TimecodeReaderInstrument loaded(m_group.get());
    TestSupport::loadFromText(loaded, golden);
    QCOMPARE(loaded.getColorIndex(), 7);
    QCOMPARE(loaded.getType(), TimecodeTypeVitc);
    QCOMPARE(loaded.getDomainName(), QStringLiteral("digital"));
    QCOMPARE(loaded.getDomainIndex(), 5);
    QCOMPARE(TestSupport::saveToText(loaded, QStringLiteral("TimecodeReaderInstrument")), golden);
}

// A non-audio group saved with its reader loads it back as the reader, settings and all.
void TestTimecodeReaderInstrument::presetKeepsTheReader()
{
    m_reader->getTypeAttribute()->setValue(TimecodeTypeVitc);
    m_reader->setDomainName(QStringLiteral("analog"));
    m_reader->setDomainIndex(12);
    // A position setting beside the reader's own four, to show that it also survives the trip
    // through the group.
    m_reader->setRasterX0(3);
    const QString saved = TestSupport::saveToText(*m_group, QStringLiteral("NonAudioGroup"));
    QVERIFY(saved.contains(QLatin1String("<TimecodeReaderInstrument>")));

    NonAudioGroup loaded;
    TestSupport::loadFromText(loaded, saved);
    // The loaded group has to create the right class from the element name; an instrument of
    // another class makes this cast null.
    auto* reader = dynamic_cast<TimecodeReaderInstrument*>(
        loaded.getInstrumentByClassName(QStringLiteral("TimecodeReaderInstrument")));
    QVERIFY(reader);
    QCOMPARE(reader->getType(), TimecodeTypeVitc);
    QCOMPARE(reader->getDomainName(), QStringLiteral("analog"));
    QCOMPARE(reader->getDomainIndex(), 12);
    QCOMPARE(reader->getRasterX0(), 3);
    // Saving again must give identical text, so nothing was added, lost or reordered by loading.
    QCOMPARE(TestSupport::saveToText(loaded, QStringLiteral("NonAudioGroup")), saved);
}

void TestTimecodeReaderInstrument::domainIndexStaysInTheDomain_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("kept");
    QTest::newRow("0") << 0 << 0;
    QTest::newRow("17") << 17 << 17;
    // 32 is the last index that is kept; the next rows step outside at both ends, where -5 becomes
    // 0 and 33 becomes 32.
    QTest::newRow("32") << 32 << 32;
    QTest::newRow("-5") << -5 << 0;
    QTest::newRow("33") << 33 << 32;
    QTest::newRow("999") << 999 << 32;
}

// The setter keeps the index in range; a preset's value loads and saves as stored, but
// the routing is only ever given an index in range.
void TestTimecodeReaderInstrument::domainIndexStaysInTheDomain()
{
    QFETCH(int, index);
    QFETCH(int, kept);
    // The setter clamps before it stores, so the getter and the attribute hold the same value
    // afterwards.
    m_reader->setDomainIndex(index);
    QCOMPARE(m_reader->getDomainIndex(), kept);
    QCOMPARE(m_reader->getDomainIndexAttribute()->getValue(), kept);

    TimecodeReaderInstrument loaded(m_group.get());
    TestSupport::loadFromText(
        loaded, QStringLiteral("<TimecodeReaderInstrument><DomainIndex>%1</DomainIndex></TimecodeReaderInstrument>")
                    .arg(index));
    // Loading bypasses the setter, so the limit is applied when the index is read. With 999 in the
    // preset the getter gives 32, while the attribute and the saved text keep 999.
    QCOMPARE(loaded.getDomainIndex(), kept);
    QCOMPARE(loaded.getDomainIndexAttribute()->getValue(), index);
    QVERIFY(TestSupport::saveToText(loaded, QStringLiteral("TimecodeReaderInstrument"))
                .contains(QStringLiteral("<DomainIndex>%1</DomainIndex>").arg(index)));
}

void TestTimecodeReaderInstrument::domainIsFoundByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("printed");
    QTest::newRow("digital") << "digital" << true << "";
    QTest::newRow("unknown") << "nowhere" << false << "Couldn't find domain nowhere!\n";
    QTest::newRow("empty") << "" << false << "Couldn't find domain !\n";
    // Names are compared with regard to case, and the message repeats the name as it was asked
    // for.
    QTest::newRow("differs in case") << "DIGITAL" << false << "Couldn't find domain DIGITAL!\n";
}

void TestTimecodeReaderInstrument::domainIsFoundByName()
{
    QFETCH(QString, name);
    QFETCH(bool, found);
    QFETCH(QString, printed);
    m_reader->setDomainName(name);
    // Started after the name is set, so the captured text comes from the lookup alone.
    TestSupport::StdoutCapture out;
    Domain* domain = m_reader->getDomain();
    QCOMPARE(out.text(), printed);
    QCOMPARE(domain != nullptr, found);
    // Null is the expected answer in the rows that are not found.
    if (domain)
        QCOMPARE(domain->getObjectName(), name);
}

void TestTimecodeReaderInstrument::ltcReservesLevelProgram_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("program");
    QTest::newRow("LTC, no program yet") << int(TimecodeTypeLtc) << false << true;
    QTest::newRow("LTC keeps the existing program") << int(TimecodeTypeLtc) << true << true;
    QTest::newRow("VITC") << int(TimecodeTypeVitc) << false << false;
}

void TestTimecodeReaderInstrument::ltcReservesLevelProgram()
{
    QFETCH(int, type);
    QFETCH(bool, existing);
    QFETCH(bool, program);
    if (existing)
        QVERIFY(g_dspController.reserveNextPpmSpl());
    // Pointer and core count are both taken after the optional reservation, so they describe the
    // state that setupDsp() starts from.
    PpmDsp* before = g_dspController.getCurrentPpmDsp();
    const int freeCores = g_dspController.getFreeCoresCount();
    m_reader->getTypeAttribute()->setValue(TimecodeType(type));
    m_reader->setupDsp();
    PpmDsp* after = g_dspController.getCurrentPpmDsp();
    QCOMPARE(after != nullptr, program);
    if (existing)
        QCOMPARE(after, before);
    // A newly reserved level program costs two cores. With one already there, or with VITC, the
    // count has to stay as it was.
    QCOMPARE(g_dspController.getFreeCoresCount(), freeCores - (program && !existing ? 2 : 0));
}

QUILLON_TEST(TestTimecodeReaderInstrument)

} // namespace TimecodeReaderInstrumentTest

#include "tst_timecodereaderinstrument.moc"
