/*
 * Checks the DSP program classes by comparing what they return, print and send with literal
 * expectations. Before each test init() installs a fresh scripted device as the hardware, so the
 * calls a program makes are recorded as text and can be compared as a list. The tests build their
 * own programs, but the selected frame index sits in the global controller, which is why cleanup()
 * resets it. Tests with several cases take their rows from the slot of the same name ending in
 * _data.
 */
#include "dsptest.h"
#include "scriptedhardwaredevice.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/mcdsp.h"
#include "dsp/ppmdsp.h"
#include "dsp/ppmdspsimulation.h"
#include "dsp/spldsp.h"
#include "dsp/spldspsimulation.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaresimulated.h"

#include <QTest>

#include <cerrno>
#include <memory>

namespace DspProgramTest {

using namespace DspTest;

// The program base: read-command tables, result frames, task lists, scales, the
// surround-to-stereo area and the routing memory offsets.
class TestDsp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void readTables_data();
    void readTables();
    void offsetsAreRunningSums();
    void readsTheSelectedFrame();
    void outOfRangeReadsAnswerZero_data();
    void outOfRangeReadsAnswerZero();
    void simulatedProgramsCheckTheirRanges();
    void addTaskTakesTheRecord();
    void endTaskListHandsOverACopy();
    void writeDataAndBootReachTheDevice();
    void scaleIndices();
    void writeScalesSendsAtMostFour();
    void surround2StereoArea_data();
    void surround2StereoArea();
    void routingRamOffset_data();
    void routingRamOffset();
    void dumpDataPrintsEveryWord();
    void deviceRecordsTheDspCalls();
    void fetchAnswersAsScripted();

private:
    // HardwareDevice is given the plain pointer while this member owns the object, so the device
    // has to be uninstalled before it is reset.
    std::unique_ptr<ScriptedHardwareDevice> m_device;
};

void TestDsp::initTestCase()
{
    prepare();
}

void TestDsp::cleanupTestCase()
{
    finish();
}

void TestDsp::init()
{
    // A new device starts with an empty call list, and tests such as deviceRecordsTheDspCalls()
    // compare the complete list from the first call on.
    m_device = std::make_unique<ScriptedHardwareDevice>();
    HardwareDevice::install(m_device.get());
}

void TestDsp::cleanup()
{
    // readsTheSelectedFrame() leaves the frame index at 2; without this reset a later getData()
    // would read two frames too far into its buffer.
    g_dspController.startConfig();
    HardwareDevice::install(nullptr);
    m_device.reset();
}

// name, command, size and offset of every record, as the programs' descriptions list them.
void TestDsp::readTables_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("filename");
    QTest::addColumn<QString>("terminator");
    QTest::addColumn<int>("frameWords");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QList<int>>("offsets");

    // An offset is the sum of the sizes before it, and the frame ends behind the last record: here
    // 226 + 7 = 233 words.
    QTest::newRow("level") << "PpmDsp" << "BASISA.PBL" << "PPM_COMMAND_LIST_SIZE" << 233
        << QStringList{"Keepalive", "ProfileDsp", "PpmRxSample", "PpmRxBal", "PpmRxBalNum", "PpmRxSampleNum",
                       "PpmRxPpmCorr", "PpmRxPpmOverNull", "PpmRxMovingBits", "PpmRxTruePeak", "PpmRxTruePeakNum",
                       "PpmRxTimecodeReader"}
        << QList<int>{0, 1, 3, 4, 5, 6, 7, 10, 12, 16, 19, 22}
        << QList<int>{4, 6, 16, 32, 32, 16, 8, 48, 32, 16, 16, 7}
        << QList<int>{0, 4, 10, 26, 58, 90, 106, 114, 162, 194, 210, 226};
    // SplProfileDsp and SplRxData1 share command number 1, so a command number does not identify a
    // record; its position in the table does. The frame is 206 + 33 = 239 words.
    QTest::newRow("loudness") << "SplDsp" << "BASISB.PBL" << "SPL_COMMAND_LIST_SIZE" << 239
        << QStringList{"SplKeepalive", "SplProfileDsp", "SplRxData1", "SplRxSpl", "SplRxSplNum", "SplRxSplOver",
                       "SplRxSplOverTruePeak", "SplRxSsaScale", "SplRxSsaNum", "SplRxSsaLinBin",
                       "SplRxItuSplBinRadar", "SplRxEbuSamples"}
        << QList<int>{0, 1, 1, 8, 9, 10, 11, 13, 14, 15, 18, 21}
        << QList<int>{4, 6, 20, 32, 32, 16, 16, 16, 16, 16, 32, 33}
        << QList<int>{0, 4, 10, 30, 62, 94, 110, 126, 142, 158, 174, 206};
    // The last four records repeat the sizes 18, 11, 8 and 8 of the four before them, so each lies
    // 45 words behind its counterpart, for example 55 behind 10. The frame is 92 + 8 = 100 words.
    QTest::newRow("correlator") << "McDsp" << "MULTICOR.PBL" << "MC_COMMAND_LIST_SIZE" << 100
        << QStringList{"McKeepalive", "McProfileDsp", "McRxSsaCorr", "McRxSsaPosition", "McRxLfeCorr", "McRxLfeFlag",
                       "McRxSsaCorrGrp2", "McRxSsaPositionGrp2", "McRxLfeCorr2", "McRxLfeFlag2"}
        << QList<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10}
        << QList<int>{4, 6, 18, 11, 8, 8, 18, 11, 8, 8}
        << QList<int>{0, 4, 10, 28, 39, 47, 55, 73, 84, 92};
}

void TestDsp::readTables()
{
    QFETCH(QString, program);
    QFETCH(QString, filename);
    QFETCH(QString, terminator);
    QFETCH(int, frameWords);
    QFETCH(QStringList, names);
    QFETCH(QList<int>, commands);
    QFETCH(QList<int>, sizes);
    QFETCH(QList<int>, offsets);

    // The program is built before its table is compared, because constructing a program fills in
    // the offsets, as offsetsAreRunningSums() shows.
    std::unique_ptr<Dsp> dsp;
    const DspCommand* table = nullptr;
    if (program == "PpmDsp") {
        dsp = std::make_unique<PpmDsp>(0, 0);
        table = g_ppmCommands;
    } else if (program == "SplDsp") {
        dsp = std::make_unique<SplDsp>(0, 1);
        table = g_splCommands;
    } else {
        dsp = std::make_unique<McDsp>(0, 1);
        table = g_mcCommands;
    }
    QCOMPARE(QString::fromLatin1(dsp->className()), program);
    QCOMPARE(QString::fromLatin1(dsp->getDspFilename()), filename);
    // The count leaves out the terminating record, which is read below from the position just
    // behind the last name.
    QCOMPARE(dsp->getCommandCount(), int(names.size()));
    QCOMPARE(dsp->getFrameWords(), frameWords);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(QString::fromLatin1(table[i].name), names[i]);
        QCOMPARE(table[i].command, commands[i]);
        QCOMPARE(table[i].size, sizes[i]);
        QCOMPARE(table[i].offset, offsets[i]);
    }
    const DspCommand& end = table[names.size()];
    QCOMPARE(QString::fromLatin1(end.name), terminator);
    QCOMPARE(end.command, 0);
    QCOMPARE(end.size, 0);
    QCOMPARE(g_DemoModus, 1);
}

void TestDsp::offsetsAreRunningSums()
{
    SmallTable table;
    // The constructor writes the offsets into the records it is given: sizes 4, 6 and 16 lead to
    // offsets 0, 4 and 10 and a frame of 26 words.
    TestProgram program(table.records, 3);
    QCOMPARE(table.records[0].offset, 0);
    QCOMPARE(table.records[1].offset, 4);
    QCOMPARE(table.records[2].offset, 10);
    QCOMPARE(program.getFrameWords(), 26);
    // The whole buffer exists and starts zeroed; the sanitizer catches a shorter one.
    int* words = program.getDataPointer();
    QCOMPARE(words[0], 0);
    // 26 words times 150 frames make 3900 words, so index 3899 is the last one.
    QCOMPARE(words[26 * 150 - 1], 0);
    words[26 * 150 - 1] = 1;
}

void TestDsp::readsTheSelectedFrame()
{
    SmallTable table;
    TestProgram program(table.records, 3);
    int* words = program.getDataPointer();
    // Each word holds its own index, so a value read back tells exactly which word getData() went
    // to.
    for (int i = 0; i < 26 * 150; ++i)
        words[i] = i;
    QCOMPARE(program.getData(1, 3), 4 + 3);
    g_dspController.setItemIndex(2);
    // Frame 2 starts at word 2 * 26 = 52; the record adds 4 and the index 3, which gives 59.
    QCOMPARE(program.getData(1, 3), 2 * 26 + 4 + 3);
    QCOMPARE(program.getData(2, 15), 2 * 26 + 10 + 15);

    TestSupport::StdoutCapture out;
    // The buffers hold frames 0 to 149, so 150 is the first index refused. A refused index prints
    // a message and leaves the selection at 2.
    g_dspController.setItemIndex(150);
    g_dspController.setItemIndex(-1);
    QCOMPARE(out.text(), QStringLiteral("DspController::setItemIndex: index out of range: 150\n"
                                        "DspController::setItemIndex: index out of range: -1\n"));
    QCOMPARE(g_dspController.getItemIndex(), 2);
}

void TestDsp::outOfRangeReadsAnswerZero_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");
    QTest::newRow("position -1") << -1 << 0 << "TEST.PBL: dsp command out of range: -1\n";
    QTest::newRow("position = count") << 3 << 0 << "TEST.PBL: dsp command out of range: 3\n";
    QTest::newRow("huge position") << 1000000 << 0 << "TEST.PBL: dsp command out of range: 1000000\n";
    QTest::newRow("index -1") << 1 << -1 << "TEST.PBL: dsp data index out of range. Command: B, index: -1\n";
    // Record B has six words, so index 5 is its last word and 6 would already be the first word of
    // the next record.
    QTest::newRow("index = size") << 1 << 6 << "TEST.PBL: dsp data index out of range. Command: B, index: 6\n";
}

void TestDsp::outOfRangeReadsAnswerZero()
{
    QFETCH(int, command);
    QFETCH(int, index);
    QFETCH(QString, message);
    SmallTable table;
    TestProgram program(table.records, 3);
    // With 77 in the whole buffer, an answer of 0 must come from the range check and not from a
    // word that happened to be zero.
    std::fill(program.getDataPointer(), program.getDataPointer() + 26 * 150, 77);
    // Word 4 + 5 = 9 is the last of record B; reading it at the end shows that the check does not
    // cut off the last valid index.
    program.getDataPointer()[4 + 5] = 55;
    TestSupport::StdoutCapture out;
    QCOMPARE(program.getData(command, index), 0);
    QCOMPARE(out.text(), message);
    QCOMPARE(program.getData(1, 5), 55);
}

// The simulation stands in for the frames, not for the table: a read the device
// could not answer is refused the same way.
void TestDsp::simulatedProgramsCheckTheirRanges()
{
    PpmDsp level(0, 0);
    SplDsp loudness(0, 1);
    level.update();
    loudness.update();
    // Both sides read the same simulation object with no update in between, so the comparison
    // needs no literal values.
    QCOMPARE(level.getData(PpmRxBal, 7), g_PpmDspSimulation.getData(PpmRxBal, 7));
    QCOMPARE(loudness.getData(SplRxSpl, 9), g_SplDspSimulation.getData(SplRxSpl, 9));

    TestSupport::StdoutCapture out;
    // PpmRxBal has 32 words, so 32 is one past its end. The message names the record when the
    // index is wrong, but prints the number 12 when the position is, as there is no record to
    // name.
    QCOMPARE(level.getData(PpmRxBal, 32), 0);
    QCOMPARE(level.getData(PPM_COMMAND_LIST_SIZE, 0), 0);
    QCOMPARE(loudness.getData(SplRxEbuSamples, -1), 0);
    QCOMPARE(out.text(), QStringLiteral("BASISA.PBL: dsp data index out of range. Command: PpmRxBal, index: 32\n"
                                        "BASISA.PBL: dsp command out of range: 12\n"
                                        "BASISB.PBL: dsp data index out of range. Command: SplRxEbuSamples, "
                                        "index: -1\n"));
}

// addTask() takes a table position, copies that record's command number, offset and size, and adds
// the program's chip and core and the flag as 1 or 0. A position outside the table prints a
// message and adds no task. beginTaskList() drops the tasks of the previous list.
void TestDsp::addTaskTakesTheRecord()
{
    PpmDsp level(0, 0);
    level.beginTaskList();
    level.addTask(PpmRxBal, true);
    level.addTask(ProfileDsp, false);
    TestSupport::StdoutCapture out;
    level.addTask(12, true);
    level.addTask(-1, false);
    QCOMPARE(out.text(), QStringLiteral("dsp command out of range: 12\ndsp command out of range: -1\n"));
    const std::vector<DspTask>& tasks = level.getTasks();
    QCOMPARE(int(tasks.size()), 2);
    QCOMPARE((QList<int>{tasks[0].chip, tasks[0].core, tasks[0].command, tasks[0].offset, tasks[0].size, tasks[0].flag}),
             (QList<int>{0, 0, 4, 26, 32, 1}));
    QCOMPARE((QList<int>{tasks[1].command, tasks[1].offset, tasks[1].size, tasks[1].flag}), (QList<int>{1, 4, 6, 0}));
    level.beginTaskList();
    QVERIFY(level.getTasks().empty());
}

// The device copies what it keeps; reading its copy after the call returned would
// touch freed memory otherwise.
void TestDsp::endTaskListHandsOverACopy()
{
    SplDsp loudness(0, 1);
    loudness.beginTaskList();
    loudness.addTask(SplRxEbuSamples, false);
    loudness.addTask(SplRxSpl, true);
    loudness.endTaskList();
    // The second, empty list clears the tasks the program holds after the first was handed over;
    // the device must still show two tasks for the first. An empty list is started as well, not
    // skipped.
    loudness.beginTaskList();
    loudness.endTaskList();

    const auto started = m_device->startedTasklists();
    QCOMPARE(int(started.size()), 2);
    QCOMPARE(started[0].dspIndex, 1);
    QCOMPARE(started[0].frameWords, 239);
    QCOMPARE(int(started[0].tasks.size()), 2);
    QCOMPARE(started[0].tasks[1].offset, 30);
    QVERIFY(started[1].tasks.empty());
    // In the recorded text a task reads chip:core:command:offset:size:flag, so 0:1:21:206:33:0 is
    // SplRxEbuSamples on core 1.
    QCOMPARE(m_device->calls(), (QStringList{"startTasklist(1,239,[0:1:21:206:33:0 0:1:8:30:32:1])",
                                             "startTasklist(1,239,[])"}));
}

void TestDsp::writeDataAndBootReachTheDevice()
{
    McDsp correlator(0, 1);
    // A negative value and 0x7fffff = 8388607 show that the words arrive unchanged, sign included.
    int words[3] = {5, -6, 0x7fffff};
    correlator.writeData(6, words, 3);
    correlator.boot();
    QCOMPARE(m_device->calls(), (QStringList{"dspWriteData(0,1,6,[5,-6,8388607])", "dspBoot(0,1,MULTICOR.PBL)"}));
    const auto writes = m_device->dspWrites();
    QCOMPARE(int(writes.size()), 1);
    QCOMPARE(writes[0].words, (std::vector<int>{5, -6, 0x7fffff}));
}

// The index is the order in which the names were added. The lookup is exact, so "lin20" does not
// find "Lin20", and an unknown or null name answers -1.
void TestDsp::scaleIndices()
{
    PpmDsp level(0, 0);
    QCOMPARE(level.getScaleIndex("Dig60"), -1);
    QCOMPARE(level.addScaleName("Dig60"), 0);
    QCOMPARE(level.addScaleName("Lin20"), 1);
    QCOMPARE(level.getScaleIndex("Lin20"), 1);
    QCOMPARE(level.getScaleIndex("lin20"), -1);
    QCOMPARE(level.getScaleIndex(QString()), -1);
}

// Scale i goes to write command i + 2 with the scale's whole table; an unknown or empty
// name sends "Dig60". A fifth scale would land on the main block's command 6.
void TestDsp::writeScalesSendsAtMostFour()
{
    Scale* dig60 = g_scaleManager.getScale("Dig60");
    Scale* lin20 = g_scaleManager.getScale("Lin20");
    QVERIFY(dig60 && lin20);
    QCOMPARE(lin20->getName(), QStringLiteral("Lin20"));
    // getDSPScaleTable() gives a bare pointer, so the number of words to expect is stated here: 16
    // for Dig60 and 14 for Lin20.
    const std::vector<int> dig60Words(dig60->getDSPScaleTable(), dig60->getDSPScaleTable() + 16);
    const std::vector<int> lin20Words(lin20->getDSPScaleTable(), lin20->getDSPScaleTable() + 14);

    SplDsp loudness(0, 1);
    // The repeated "Lin20" takes a place of its own, the fifth, so it is refused although the same
    // scale was sent from the first place. The other four go to commands 2 to 5.
    for (const char* name : {"Lin20", "", "Dig60", "NoSuchScale", "Lin20"})
        loudness.addScaleName(QString::fromLatin1(name));
    TestSupport::StdoutCapture out;
    loudness.writeScales();
    QCOMPARE(out.text(), QStringLiteral("writing scale: Lin20\nwriting scale: \nwriting scale: Dig60\n"
                                        "writing scale: NoSuchScale\n"
                                        "----warning: SplDsp: scale Lin20 not sent, a program takes 4 scales\n"));
    const auto writes = m_device->dspWrites();
    QCOMPARE(int(writes.size()), 4);
    const std::vector<int>* expected[] = {&lin20Words, &dig60Words, &dig60Words, &dig60Words};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(writes[size_t(i)].command, i + 2);
        QCOMPARE((QList<int>{writes[size_t(i)].chip, writes[size_t(i)].core}), (QList<int>{0, 1}));
        QCOMPARE(writes[size_t(i)].words, *expected[i]);
    }
    QCOMPARE(int(lin20Words.size()), 2 * (2 + 1) + 8);
}

void TestDsp::surround2StereoArea_data()
{
    QTest::addColumn<QList<int>>("requests");
    QTest::addColumn<QList<int>>("blockStarts");  // -1: null
    QTest::addColumn<int>("groupCount");
    // A group of two channels takes 7 words, hence the starts at 0, 7, 14 and 21. The fifth
    // request is refused and the count stays at 4.
    QTest::newRow("four stereo groups, a fifth refused") << QList<int>{2, 2, 2, 2, 2} << QList<int>{0, 7, 14, 21, -1} << 4;
    // A request that does not fit answers null but still counts as a group.
    QTest::newRow("37 channels do not fit") << QList<int>{37} << QList<int>{-1} << 1;
    // After 36 channels not even a group of 0 channels gets a block, though it is counted.
    QTest::newRow("36 channels fill the area") << QList<int>{36, 0} << QList<int>{0, -1} << 2;
    // Negative requests are refused without being counted.
    QTest::newRow("negative channels") << QList<int>{-1, -1000000} << QList<int>{-1, -1} << 0;
    // Twice this value exceeds a 32-bit int, so a size computed from it in plain int arithmetic
    // could wrap round and pass for a small one.
    QTest::newRow("huge request") << QList<int>{2000000000} << QList<int>{-1} << 1;
}

void TestDsp::surround2StereoArea()
{
    QFETCH(QList<int>, requests);
    QFETCH(QList<int>, blockStarts);
    QFETCH(int, groupCount);
    PpmDsp level(0, 0);
    // Word 0 of the block holds the number of groups; the words of the groups start behind it.
    const int* area = level.getSurround2StereoBlock() + 1;
    for (int i = 0; i < requests.size(); ++i) {
        int* block = level.addSurround2StereoGroup(requests[i]);
        // -1 marks null, which keeps it apart from offset 0, the valid start of the first group.
        QCOMPARE(block ? int(block - area) : -1, blockStarts[i]);
    }
    QCOMPARE(level.getSurround2StereoGroupCount(), groupCount);
    QCOMPARE(level.getSurround2StereoBlock()[0], groupCount);
}

void TestDsp::routingRamOffset_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("core");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("offset");
    // With the three DSPs set in routingRamOffset(), the rows fit 8 * (2 * chip + core) + channel
    // / 2, plus 3 * 16 = 48 for an odd channel. Channel 9 on chip 0, core 0 gives 0 + 4 + 48 = 52;
    // the last row gives 24 + 7 + 48 = 79.
    QTest::newRow("chip 0 core 0 channel 8") << 0 << 0 << 8 << 4;
    QTest::newRow("chip 0 core 0 channel 9") << 0 << 0 << 9 << 3 * 16 + 4;
    QTest::newRow("chip 0 core 1 channel 0") << 0 << 1 << 0 << 8;
    QTest::newRow("chip 1 core 1 channel 15") << 1 << 1 << 15 << 24 + 48 + 7;
}

void TestDsp::routingRamOffset()
{
    QFETCH(int, chip);
    QFETCH(int, core);
    QFETCH(int, channel);
    QFETCH(int, offset);
    // The DSP count enters the offset of the odd channels, so it is set before the static function
    // is called.
    m_device->setDspCount(3);
    QCOMPARE(Dsp::getDspRoutingRamOffset(chip, core, channel), offset);
}

void TestDsp::dumpDataPrintsEveryWord()
{
    // The offsets are given as 0 and filled in by the constructor, so Second starts at word 2 and
    // the value written there is printed as its index 0000.
    DspCommand records[3] = {{0, "First", 3, 2}, {0, "Second", 12, 1}, {0, "END", 0, 0}};
    TestProgram program(records, 2);
    program.getDataPointer()[0] = 0x12;
    program.getDataPointer()[2] = 0xabcdef;
    TestSupport::StdoutCapture out;
    program.dumpData();
    QCOMPARE(out.text(), QStringLiteral("command First, number: 3, size: 2\n  0000: 000012\n  0001: 000000\n"
                                        "command Second, number: 12, size: 1\n  0000: abcdef\n"));
}

// The transcript that the configuration and boot of the programs are checked against.
void TestDsp::deviceRecordsTheDspCalls()
{
    Cyclone cyclone;
    dspDisableVSync();
    stopAllTasklist();
    dspReset();
    cyclone.clearRoutingTable();
    cyclone.setDspOutputSelection(2, 0xffff);
    cyclone.routeOutput(5, 37);
    cyclone.updateReferenceSamplerate();
    cyclone.writeDspOutputSelection();
    PpmDsp(0, 0).boot();
    dspEnableVSync();
    cyclone.writeRoutingTable();
    cyclone.onVSync();
    cyclone.setupReferenceTable();
    cyclone.initGpioByConfig();
    cyclone.writeAdcCorrectionTable();
    cyclone.updateAesStatusBlock();
    QCOMPARE(m_device->calls(),
             (QStringList{"dspDisableVSync()", "stopAllTasklist()", "dspReset()", "clearRoutingTable()",
                          "setDspOutputSelection(2,65535)", "routeOutput(5,37)", "updateReferenceSamplerate()",
                          "writeDspOutputSelection()", "dspBoot(0,0,BASISA.PBL)", "dspEnableVSync()",
                          "writeRoutingTable()", "onVSync()", "setupReferenceTable()", "initGpioByConfig()",
                          "writeAdcCorrectionTable()", "updateAesStatusBlock()"}));
}

void TestDsp::fetchAnswersAsScripted()
{
    PpmDsp level(0, 0);
    SplDsp loudness(0, 1);
    int* buffers[2] = {level.getDataPointer(), loudness.getDataPointer()};
    int count = -5;
    // Without a script the fetch succeeds and leaves count as the caller set it, so -5 survives.
    QCOMPARE(getTasklistData(buffers, count), 0);
    QCOMPARE(count, -5);

    m_device->setTasklistData(3, {1, 2, 3}, {});
    QCOMPARE(getTasklistData(buffers, count), 0);
    QCOMPARE(count, 3);
    QCOMPARE((QList<int>{buffers[0][0], buffers[0][1], buffers[0][2], buffers[0][3]}), (QList<int>{1, 2, 3, 0}));
    QCOMPARE(buffers[1][0], 0);

    m_device->setTasklistError(1100);
    // Cleared so that the 1100 checked below must come from this fetch. The failed fetch leaves
    // count at 3.
    errno = 0;
    QVERIFY(getTasklistData(buffers, count) != 0);
    QCOMPARE(errno, 1100);
    QCOMPARE(count, 3);

    m_device->clearTasklistScript();
    count = 0;
    QCOMPARE(getTasklistData(buffers, count), 0);
    QCOMPARE(count, 0);
    QCOMPARE(m_device->callCount("getTasklistData()"), 4);
}

QUILLON_TEST(TestDsp)

} // namespace DspProgramTest

#include "tst_dsp.moc"
