/*
 * Tests the global DSP controller: which program sits on which core, what it owns and deletes,
 * which instruments it still accepts, and how it boots and fetches. init() installs a fresh
 * scripted device and empties the controller; a test then calls the controller directly, through
 * groups with stub instruments, or through a whole configuration pass. Results are read from the
 * controller's getters, the captured standard output and the device's recorded calls. Controller,
 * configuration manager and global configuration outlive a test, so changes to them have to be
 * undone.
 */
#include "configurationpass.h"
#include "dspdevicelog.h"
#include "dsptest.h"
#include "scriptedhardwaredevice.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspinputchannel.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/dspcommand.h"
#include "dsp/dsptasklist.h"
#include "dsp/mcdsp.h"
#include "dsp/ppmdsp.h"
#include "dsp/ppmdspsimulation.h"
#include "dsp/spldsp.h"
#include "hardware/domain/domain.h"
#include "instrument/ppmbarconfig.h"
#include "instrument/programmeterinstrument.h"
#include "instrument/instrument.h"

#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace DspControllerTest {

using namespace DspTest;

// An instrument of a class name its group holds, whose DSP set-up counts itself and
// runs the controller's chart set-up, as the chart recorder's does.
class ChartLikeInstrument : public StubInstrument
{
public:
    ChartLikeInstrument(const QString& className, InstrumentGroup* group)
        : StubInstrument(className, group)
    {
    }
    void setupDsp() override
    {
        ++setups;
        // Counts one chart in the controller, so the limit of two charts shown in
        // countersLimitInstruments() reveals how many set-ups have run since the last
        // startConfig().
        g_dspController.setupChart(nullptr);
    }
    // The class does not reset it, so it tells an instrument set up once from one set up twice.
    int setups = 0;
};

using LoudnessSetUp = void (DspController::*)(Instrument*);

// A program of its own for an instrument: its configuration is one write of its chip
// and core to command 99, its task list reads its one block, of a command number no
// other program uses.
class OwnProgram : public TestProgram
{
public:
    // ownTasklistSlots() searches the started task lists for this number.
    static constexpr int TaskCommandNumber = 4321;

    // The instances share one static table. Construction writes the offsets into it again, but
    // with a single record the offset is 0 each time, so the instances do not disturb each other.
    OwnProgram(int chip, int core)
        : TestProgram(table().records, 1, chip, core)
    {
    }
    void writeConfig() override
    {
        // The words repeat the address the write goes to, so dspWriteData(0,1,99,[0,1]) in the
        // device's record shows that the program on core 1 was the one configured.
        int words[2] = {getDspNumber(), getCoreNumber()};
        writeData(99, words, 2);
    }
    void initTasklist() override
    {
        beginTaskList();
        // 0 is the position in the table, not the command number; the task gets 4321 from the
        // record found there.
        addTask(0, false);
        endTaskList();
    }
    const char* className() override { return "OwnProgram"; }

private:
    struct Table
    {
        // The second record ends the table with size 0 and is not part of the count of 1 given to
        // the constructor.
        DspCommand records[2] = {{0, "OWN", TaskCommandNumber, 4}, {0, "OWN_COMMAND_LIST_SIZE", 0, 0}};
    };
    // The programs keep their table, so it outlives them.
    static Table& table()
    {
        // Built at the first call and kept until the process ends, so it is still there when
        // startConfig() deletes the programs.
        static Table records;
        return records;
    }
};

// An instrument whose DSP set-up asks for programs of its own on the next free cores,
// as the analyser does, and keeps what it got ("chip/core" or "-").
class ProgramRequester : public StubInstrument
{
public:
    ProgramRequester(InstrumentGroup* group, int requests)
        : StubInstrument(QStringLiteral("RtaInstrument"), group)
        , requests(requests)
    {
    }
    void setupDsp() override
    {
        // Taken before the first request, so it shows what the pass left free and not what the
        // requests below use up.
        freeAtSetUp = g_dspController.getFreeCoresCount();
        // startConfig() deletes the programs of an earlier configuration, so their pointers must
        // not stay in the list when the set-up runs again.
        programs.clear();
        for (int i = 0; i < requests; ++i) {
            // A refused request returns null, which is kept so that created() can show it as "-"
            // in its place.
            programs << g_dspController.createOnNextFreeCore(
                [](int chip, int core) -> Dsp* { return new OwnProgram(chip, core); });
        }
    }
    // Reads chip and core from the programs themselves, so it has to be called before the next
    // startConfig() deletes them.
    QString created() const
    {
        QStringList texts;
        for (Dsp* program : programs)
            texts << (program ? QStringLiteral("%1/%2").arg(program->getDspNumber()).arg(program->getCoreNumber())
                              : QStringLiteral("-"));
        return texts.join(' ');
    }

    int requests;
    // Stays -1 until setupDsp() has run, which keeps "not set up" apart from "no core free".
    int freeAtSetUp = -1;
    // Not owned here: the controller deletes the programs it accepted.
    QList<Dsp*> programs;
};

// The boards and domains of the SDI variant while it lives.
struct SdiVariant
{
    // The flag is set first, because init() rebuilds the boards from the global configuration.
    SdiVariant()
    {
        g_globalConfig->setOv5Sdi(true);
        g_boardController.init();
    }
    // The configuration and the groups go while the SDI boards they were set up on still exist;
    // after that the flag is cleared and the boards are rebuilt without it.
    ~SdiVariant()
    {
        g_dspController.startConfig();
        g_configManager.deleteInstrumentGroups();
        g_globalConfig->setOv5Sdi(false);
        g_boardController.init();
    }
};

using ResourceTest = bool (DspController::*)(AudioGroup*);

// Pairs a test method with a readable name, so that expected and actual sets can be compared as
// lists of names and a mismatch shows which test differs.
struct NamedTest
{
    const char* name;
    ResourceTest test;
};

// possible() and allTestsBut() walk this table in the same order, so their lists compare directly.
// A further test method is covered once it has a row here, and the expectations built with
// allTestsBut() then include it by themselves.
const NamedTest ResourceTests[] = {
    {"ProgramMeter", &DspController::isProgramMeterInstrumentPossible},
    {"MovingCoil", &DspController::isMovingCoilInstrumentPossible},
    {"Multicorrelator", &DspController::isMulticorrelatorInstrumentPossible},
    {"Ssa", &DspController::isSsaInstrumentPossible},
    {"Rta", &DspController::isRtaInstrumentPossible},
    {"LoudnessSum", &DspController::isLoudnessSumInstrumentPossible},
    {"LoudnessNumeric", &DspController::isLoudnessNumericInstrumentPossible},
    {"Lra", &DspController::isLraInstrumentPossible},
    {"SplSum", &DspController::isSplSumInstrumentPossible},
    {"Dialnorm", &DspController::isDialnormInstrumentPossible},
    {"AesEbuStatus", &DspController::isAesEbuStatusInstrumentPossible},
    {"GainReduction", &DspController::isGainReductionInstrumentPossible},
    {"Monitoring", &DspController::isMonitoringInstrumentPossible},
    {"Chart", &DspController::isChartInstrumentPossible},
    {"Logging", &DspController::isLoggingInstrumentPossible},
    {"Radar", &DspController::isRadarInstrumentPossible},
    {"Recalc", &DspController::isRecalcInstrumentPossible},
    {"TimecodeReader", &DspController::isTimecodeReaderInstrumentPossible},
    {"Vectorscope", &DspController::isVectorscopeInstrumentPossible},
    {"Blits", &DspController::isBlitsInstrumentPossible},
};

// The names of the tests that answer true for the group, in table order.
QStringList possible(AudioGroup* group)
{
    QStringList names;
    for (const NamedTest& entry : ResourceTests) {
        // The entry holds a pointer to a member function, so the object and .* need parentheses
        // around them; the call would bind tighter otherwise.
        if ((g_dspController.*entry.test)(group))
            names << QString::fromLatin1(entry.name);
    }
    return names;
}

// Builds the expected side for possible(). A misspelt exclusion matches nothing, so its test stays
// in the list and the comparison fails where the controller answers false.
QStringList allTestsBut(const QStringList& excluded)
{
    QStringList names;
    for (const NamedTest& entry : ResourceTests) {
        if (!excluded.contains(QLatin1String(entry.name)))
            names << QString::fromLatin1(entry.name);
    }
    return names;
}

// getDsp() answers null for an empty slot, which is shown as "-", so a free core can be listed
// beside class names.
QString slotText(int slot)
{
    Dsp* program = g_dspController.getDsp(slot);
    return program ? QString::fromLatin1(program->className()) : QStringLiteral("-");
}

// The core slots of the started task lists that read the own programs' block, in the
// order they were started.
QString ownTasklistSlots(const ScriptedHardwareDevice& device)
{
    // A slot appears once per matching task, so a list started twice would show up as a repeated
    // number.
    QStringList coreSlots;
    for (const ScriptedHardwareDevice::StartedTasklist& tasklist : device.startedTasklists()) {
        for (const DspTask& task : tasklist.tasks) {
            if (task.command == OwnProgram::TaskCommandNumber)
                coreSlots << QString::number(tasklist.dspIndex);
        }
    }
    return coreSlots.join(QLatin1Char(' '));
}

// Core table, program reservation, owned lists and the resource tests of the DSP controller.
class TestDspController : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void coreCases_data();
    void coreCases();
    void badSlotsAnswerNothing();
    void startConfigEmptiesEverything();
    void outputDataLeavesTheListWhenDeleted();
    void resourceTestsOfAFreshController();
    void timecodeGroupOnlyTakesItsReader();
    void programMeterOncePerGroup();
    void countersLimitInstruments();
    void fullCoresRefuseProgramsOfTheirOwn();
    void radarNeedsNoRecalculationLink();
    void audioGroupPossible_data();
    void audioGroupPossible();
    void resourceTestRebuildsThePreset();
    void groupsReserveAPairWhenTheyHoldInstruments();
    void groupBeyondThePairIsSkippedWithAWarning();
    void programMeterWithoutPairIsRefused();
    void fetch_data();
    void fetch();
    void bootRunsItsStepsInOrder();
    void bootRoutesIndividualOutputs();
    void loudnessSetUpsReachTheLoudnessProgram_data();
    void loudnessSetUpsReachTheLoudnessProgram();
    void correlatorSetUps();
    void surroundCorrelatorsShareACorrelatorProgram();
    void configurationPassTranscript_data();
    void configurationPassTranscript();
    void passesWithFreeCores_data();
    void passesWithFreeCores();

private:
    std::unique_ptr<ScriptedHardwareDevice> m_device;
};

void TestDspController::initTestCase()
{
    prepare();
}

void TestDspController::init()
{
    m_device = std::make_unique<ScriptedHardwareDevice>();
    HardwareDevice::install(m_device.get());
    // The controller is global and may still hold objects from another test class of the same
    // process, so it is emptied before the first test too.
    g_dspController.startConfig();
}

void TestDspController::cleanup()
{
    // The groups go first and the controller's objects second, both while the device is still
    // installed. The device is uninstalled before it is destroyed, so no dangling pointer stays
    // behind.
    g_configManager.deleteInstrumentGroups();
    g_dspController.startConfig();
    HardwareDevice::install(nullptr);
    m_device.reset();
}

void TestDspController::cleanupTestCase()
{
    finish();
}

// Actions: "program" creates a test program on the next free core, "pair" reserves a
// level/loudness pair, "internal" reserves an internal channel. Each leaves a token:
// the program's chip/core or "-", the reservation's 1 or 0, the channel handed out.
void TestDspController::coreCases_data()
{
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("results");
    // Class names found in slots 0 and 1, with "-" for a free core.
    QTest::addColumn<QStringList>("slotClasses");
    QTest::addColumn<int>("freeCores");
    QTest::addColumn<bool>("twoCoresPossible");
    // In these rows the answer is true just where both cores are free, the same as room for two
    // cores.
    QTest::addColumn<bool>("oneDspPossible");
    QTest::addColumn<QString>("output");

    // The text of one refused request; a row with one refusal expects it exactly once.
    const QString full = "----warning: DspController::createOnNextFreeCore: no free DSP core\n";
    QTest::newRow("empty") << QStringList{} << "" << QStringList{"-", "-"} << 2 << true << true << "";
    QTest::newRow("one program") << QStringList{"program"} << "0/0" << QStringList{"TestProgram", "-"} << 1 << false
                                 << false << "";
    QTest::newRow("second program on core 1") << QStringList{"program", "program"} << "0/0 0/1"
                                              << QStringList{"TestProgram", "TestProgram"} << 0 << false << false << "";
    QTest::newRow("third program refused") << QStringList{"program", "program", "program"} << "0/0 0/1 -"
                                           << QStringList{"TestProgram", "TestProgram"} << 0 << false << false << full;
    QTest::newRow("pair") << QStringList{"pair", "internal", "internal"} << "1 16 17"
                          << QStringList{"PpmDsp", "SplDsp"} << 0 << false << false << "";
    // The refused second pair must not restart the internal channel numbers: 16 is handed out
    // before it and 17 after it.
    QTest::newRow("second pair keeps the internal channels") << QStringList{"pair", "internal", "pair", "internal"}
                                                             << "1 16 0 17" << QStringList{"PpmDsp", "SplDsp"} << 0
                                                             << false << false << "";
    // A pair needs both cores. With core 0 taken the reservation answers 0, and core 1 stays free
    // instead of holding half a pair.
    QTest::newRow("pair after a program") << QStringList{"program", "pair"} << "0/0 0"
                                          << QStringList{"TestProgram", "-"} << 1 << false << false << "";
    QTest::newRow("program beside a pair refused") << QStringList{"pair", "program"} << "1 -"
                                                   << QStringList{"PpmDsp", "SplDsp"} << 0 << false << false << full;
}

void TestDspController::coreCases()
{
    QFETCH(QStringList, actions);
    QFETCH(QString, results);
    QFETCH(QStringList, slotClasses);
    QFETCH(int, freeCores);
    QFETCH(bool, twoCoresPossible);
    QFETCH(bool, oneDspPossible);
    QFETCH(QString, output);

    SmallTable table;
    QStringList tokens;
    TestSupport::StdoutCapture out;
    for (const QString& action : actions) {
        if (action == "program") {
            // The controller picks the core and calls the factory with it, so the program learns
            // its place at construction.
            Dsp* program = g_dspController.createOnNextFreeCore(
                [&table](int chip, int core) -> Dsp* { return new TestProgram(table.records, 3, chip, core); });
            tokens << (program ? QStringLiteral("%1/%2").arg(program->getDspNumber()).arg(program->getCoreNumber())
                               : QStringLiteral("-"));
        } else if (action == "pair") {
            tokens << QString::number(g_dspController.reserveNextPpmSpl());
        } else {
            tokens << QString::number(g_dspController.reserveInternalPpmSplChannelIndex());
        }
    }
    QCOMPARE(out.text(), output);
    QCOMPARE(tokens.join(' '), results);
    QCOMPARE((QStringList{slotText(0), slotText(1)}), slotClasses);
    QCOMPARE(g_dspController.getFreeCoresCount(), freeCores);
    QCOMPARE(g_dspController.isNextCoresPossible(2), twoCoresPossible);
    // Asking for one core follows the free count, asking for none succeeds even when both are
    // taken, and three exceed the two cores there are.
    QCOMPARE(g_dspController.isNextCoresPossible(1), freeCores >= 1);
    QVERIFY(g_dspController.isNextCoresPossible(0));
    QVERIFY(!g_dspController.isNextCoresPossible(3));
    QCOMPARE(g_dspController.isOneDspPossible(), oneDspPossible);
    // dynamic_cast gives null for an empty slot as well as for a program of another class, so one
    // line covers both: a TestProgram in slot 0 must not pass for the current level program.
    QCOMPARE(g_dspController.getCurrentPpmDsp(), dynamic_cast<PpmDsp*>(g_dspController.getDsp(0)));
    QCOMPARE(g_dspController.getCurrentSplDsp(), dynamic_cast<SplDsp*>(g_dspController.getDsp(1)));
}

void TestDspController::badSlotsAnswerNothing()
{
    TestSupport::StdoutCapture out;
    QVERIFY(!g_dspController.getDsp(2));
    QVERIFY(!g_dspController.getDsp(-1));
    // Slot 0 exists but holds no program yet; the answer and the message are the same as for slot
    // 7, which does not exist.
    QCOMPARE(g_dspController.getData(0, PpmRxBal, 0), 0);
    QCOMPARE(g_dspController.getData(7, 0, 0), 0);
    // Neither a missing factory nor one that returns null takes up a core or prints anything.
    QVERIFY(!g_dspController.createOnNextFreeCore(nullptr));
    QVERIFY(!g_dspController.createOnNextFreeCore([](int, int) -> Dsp* { return nullptr; }));
    QCOMPARE(g_dspController.getFreeCoresCount(), 2);
    QCOMPARE(out.text(), QStringLiteral("DspController::getDsp: index out of range: 2\n"
                                        "DspController::getDsp: index out of range: -1\n"
                                        "DspController::getData: invalid dspIndex: 0\n"
                                        "DspController::getData: invalid dspIndex: 7\n"));

    QVERIFY(g_dspController.reserveNextPpmSpl());
    // With the pair in place, slot 0 leads to the level program, which answers from the
    // simulation.
    QCOMPARE(g_dspController.getData(0, PpmRxBal, 7), g_PpmDspSimulation.getData(PpmRxBal, 7));
    QCOMPARE(g_dspController.getData(1, 0, 0), 0);
}

void TestDspController::startConfigEmptiesEverything()
{
    QVERIFY(g_dspController.reserveNextPpmSpl());
    // The objects register with the controller when constructed and are deleted by it, so no
    // pointer is kept here.
    new EmptyOutputData;
    new EmptyOutputData;
    new DspInputChannel(nullptr, 0, 3, 0);
    // Two set-ups reach the chart limit and one reaches the monitoring limit, so the answers
    // checked after startConfig() show that the counts were cleared.
    g_dspController.setupChart(nullptr);
    g_dspController.setupChart(nullptr);
    g_dspController.setupMonitoring();
    // Moved off 0 so that the index checked at the end shows a reset.
    g_dspController.setItemIndex(4);
    auto group = makeGroup("stereo");
    QVERIFY(!g_dspController.isChartInstrumentPossible(group.get()));
    // The input channel is kept in a list of its own and does not count among the output data.
    QCOMPARE(int(g_dspController.getOutputDatas().size()), 2);

    // The sanitizer reports any object the controller fails to delete.
    g_dspController.startConfig();
    QCOMPARE(g_dspController.getFreeCoresCount(), 2);
    QVERIFY(!g_dspController.getCurrentPpmDsp());
    QVERIFY(!g_dspController.getCurrentSplDsp());
    QVERIFY(g_dspController.getOutputDatas().empty());
    QVERIFY(g_dspController.getDspInputChannels().empty());
    QVERIFY(g_dspController.isChartInstrumentPossible(group.get()));
    QVERIFY(g_dspController.isMonitoringInstrumentPossible(group.get()));
    QCOMPARE(g_dspController.getItemIndex(), 0);
    QCOMPARE(g_dspController.getItemCount(), 0);
    QCOMPARE(g_dspController.getInternalPpmSplChannelIndex(), 16);
}

// An object deleted by someone else must not be deleted again by the next configuration.
void TestDspController::outputDataLeavesTheListWhenDeleted()
{
    auto* first = new EmptyOutputData;
    auto* second = new EmptyOutputData;
    auto* third = new EmptyOutputData;
    // The destructor takes the object out of the controller's list and leaves the order of the
    // others alone; deleteOutputDatas() then deletes just the two that remain.
    delete second;
    QCOMPARE(g_dspController.getOutputDatas(), (std::vector<OutputData*>{first, third}));
    g_dspController.deleteOutputDatas();
    QVERIFY(g_dspController.getOutputDatas().empty());
}

void TestDspController::resourceTestsOfAFreshController()
{
    auto stereo = makeGroup("stereo");
    QCOMPARE(possible(stereo.get()), allTestsBut({"TimecodeReader"}));
    // A null group is refused by each test in the table instead of being dereferenced.
    QCOMPARE(possible(nullptr), QStringList());
}

// The vectorscope test does not look at the channel mode.
void TestDspController::timecodeGroupOnlyTakesItsReader()
{
    auto timecode = makeGroup("Timecode");
    QVERIFY(timecode->isTimecode());
    QCOMPARE(possible(timecode.get()), (QStringList{"TimecodeReader", "Vectorscope"}));
    // The stub is not a timecode reader, yet the group no longer accepts a reader once the stub is
    // in it.
    timecode->addInstrument(new StubInstrument("LoudnessSumInstrument", timecode.get()));
    QCOMPARE(timecode->getInstrumentsCount(), 1);
    QCOMPARE(possible(timecode.get()), (QStringList{"Vectorscope"}));
}

void TestDspController::programMeterOncePerGroup()
{
    auto withMeter = makeGroup("stereo");
    Instrument* meter = Instrument::createByType("ProgramMeterInstrument", withMeter.get());
    QVERIFY(meter);
    withMeter->addInstrument(meter);
    auto without = makeGroup("stereo");
    without->addInstrument(new StubInstrument("LoudnessSumInstrument", without.get()));
    // A programme meter rules out a second one and also a moving coil in the same group; the
    // loudness instrument in the other group rules out neither.
    QVERIFY(!g_dspController.isProgramMeterInstrumentPossible(withMeter.get()));
    QVERIFY(!g_dspController.isMovingCoilInstrumentPossible(withMeter.get()));
    QVERIFY(g_dspController.isProgramMeterInstrumentPossible(without.get()));
    QVERIFY(g_dspController.isMovingCoilInstrumentPossible(without.get()));
}

// Every kind's count from its counting set-up, for every group; startConfig clears them.
void TestDspController::countersLimitInstruments()
{
    // The groups differ in mode to show that the counts belong to the controller and not to a
    // group: what was set up shuts out both.
    auto first = makeGroup("stereo");
    auto second = makeGroup("5.1");
    const QStringList limited{"Monitoring", "Chart", "Logging", "Radar", "Vectorscope", "Blits"};
    QCOMPARE(possible(first.get()), allTestsBut({"TimecodeReader"}));

    // One set-up of each kind. Monitoring and Blits allow one, so they drop out of the list, while
    // Chart, Logging, Radar and Vectorscope allow two.
    g_dspController.setupMonitoring();
    g_dspController.setupChart(nullptr);
    g_dspController.setupLogging(nullptr);
    g_dspController.setupRadar(nullptr);
    g_dspController.setupVsc(nullptr);
    g_dspController.setupBlits(nullptr);
    QCOMPARE(possible(first.get()), allTestsBut({"TimecodeReader", "Monitoring", "Blits"}));

    // The second set-up of the other four kinds reaches their limit; the answers for the remaining
    // tests do not change.
    g_dspController.setupChart(nullptr);
    g_dspController.setupLogging(nullptr);
    g_dspController.setupRadar(nullptr);
    g_dspController.setupVsc(nullptr);
    QCOMPARE(possible(first.get()), allTestsBut(QStringList{"TimecodeReader"} + limited));
    QCOMPARE(possible(second.get()), allTestsBut(QStringList{"TimecodeReader"} + limited));

    g_dspController.startConfig();
    QCOMPARE(possible(second.get()), allTestsBut({"TimecodeReader"}));
}

// With the pair on both cores, the instruments that need a program of their own do not
// fit; a stereo group's correlator runs on the level program and still does.
void TestDspController::fullCoresRefuseProgramsOfTheirOwn()
{
    QVERIFY(g_dspController.reserveNextPpmSpl());
    auto stereo = makeGroup("stereo");
    auto surround = makeGroup("5.1");
    const QStringList ownProgram{"Ssa", "Rta", "Vectorscope"};
    QCOMPARE(possible(stereo.get()), allTestsBut(QStringList{"TimecodeReader"} + ownProgram));
    QCOMPARE(possible(surround.get()), allTestsBut(QStringList{"TimecodeReader", "Multicorrelator"} + ownProgram));
    // With index 0 the group counts as having its place in a correlator program already, so these
    // two tests pass although no core is free.
    surround->setCurrentMcGroup(0);
    QVERIFY(g_dspController.isMulticorrelatorInstrumentPossible(surround.get()));
    QVERIFY(g_dspController.isSsaInstrumentPossible(surround.get()));
}

void TestDspController::radarNeedsNoRecalculationLink()
{
    auto group = makeGroup("stereo");
    // The start attribute is reached through this loudness type, so the test first makes sure that
    // the group has it.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
    QVERIFY(standard);
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecode);
    QVERIFY(g_dspController.isRadarInstrumentPossible(group.get()));
    // Starting by recalculated timecode rules the radar out but leaves the recalculation
    // instrument possible; plain timecode leaves the radar possible.
    standard->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecodeRecalc);
    QVERIFY(!g_dspController.isRadarInstrumentPossible(group.get()));
    QVERIFY(g_dspController.isRecalcInstrumentPossible(group.get()));
}

void TestDspController::audioGroupPossible_data()
{
    QTest::addColumn<bool>("pair");
    // channelsInUse and scales are put on the level program, so they count just in the rows with a
    // pair.
    QTest::addColumn<int>("channelsInUse");
    QTest::addColumn<int>("scales");
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("possible");
    QTest::newRow("free chip") << false << 0 << 0 << 8 << true;
    // 17 is more than the 16 channels of a pair, but as long as no pair is reserved the free chip
    // is enough.
    QTest::newRow("free chip, 17 channels") << false << 0 << 0 << 17 << true;
    // 10 + 8 = 18 exceeds the 16 channels of a pair; 10 + 6 = 16 in the next row just fits.
    QTest::newRow("8 after 10 in use") << true << 10 << 0 << 8 << false;
    QTest::newRow("6 after 10 in use") << true << 10 << 0 << 6 << true;
    QTest::newRow("16 on an empty pair") << true << 0 << 0 << 16 << true;
    // Four scales leave no place for another group although no channel is in use; with three, one
    // more still fits.
    QTest::newRow("no room for a fourth scale") << true << 0 << 4 << 1 << false;
    QTest::newRow("three scales leave room") << true << 0 << 3 << 1 << true;
    // A negative number is refused even with both cores free.
    QTest::newRow("negative") << false << 0 << 0 << -1 << false;
}

void TestDspController::audioGroupPossible()
{
    QFETCH(bool, pair);
    QFETCH(int, channelsInUse);
    QFETCH(int, scales);
    QFETCH(int, channels);
    QFETCH(bool, possible);
    if (pair) {
        QVERIFY(g_dspController.reserveNextPpmSpl());
        PpmDsp* level = g_dspController.getCurrentPpmDsp();
        level->setChannelsInUse(channelsInUse);
        for (int i = 0; i < scales; ++i)
            level->addScaleName(QStringLiteral("S%1").arg(i));
    }
    QCOMPARE(g_dspController.isAudioGroupPossible(channels), possible);
}

// Task lists stop and the DSPs reset, the previous configuration goes, and every
// instrument of every group is set up again in preset order; nothing boots.
void TestDspController::resourceTestRebuildsThePreset()
{
    QVERIFY(g_dspController.reserveNextPpmSpl());
    // Belongs to the previous configuration, so the rebuild has to delete it.
    new EmptyOutputData;
    // addInstrumentGroup() hands the group to the configuration manager, whose
    // deleteInstrumentGroups() in cleanup() deletes it, hence the release().
    auto* stereo = makeGroup("stereo").release();
    auto* chart = new ChartLikeInstrument("ChartInstrument", stereo);
    stereo->addInstrument(chart);
    // Set to something other than -1 so that the reset by the rebuild is visible.
    stereo->setCurrentMcGroup(1);
    g_configManager.addInstrumentGroup(stereo);
    auto* other = new NonAudioGroup;
    auto* otherChart = new ChartLikeInstrument("GlobalKeyboardInstrument", other);
    other->addInstrument(otherChart);
    g_configManager.addInstrumentGroup(other);
    m_device->clearCalls();

    g_dspController.createInstrumentsForResourceTest();
    // The complete list is compared, so a boot or a data write during the rebuild would fail here.
    QCOMPARE(m_device->calls(), (QStringList{"stopAllTasklist()", "dspReset()"}));
    QCOMPARE(chart->setups, 1);
    QCOMPARE(otherChart->setups, 1);
    // The stereo group holds an instrument, so it gets a pair again, which takes both cores and
    // its channels.
    QCOMPARE(g_dspController.getFreeCoresCount(), 0);
    QVERIFY(g_dspController.getCurrentPpmDsp()->getChannelsInUse() > 0);
    QCOMPARE(stereo->getCurrentMcGroup(), -1);
    // Both chart-like instruments count, the one in the non-audio group too, so the limit of two
    // is reached.
    QVERIFY(!g_dspController.isChartInstrumentPossible(stereo));

    // A second rebuild gives the same answer, though on its own this cannot tell fresh counts from
    // counts that add up; the rebuild after the removal below does.
    g_dspController.createInstrumentsForResourceTest();
    QVERIFY(!g_dspController.isChartInstrumentPossible(stereo));
    // removeInstrument() leaves the instrument to the caller, so the test deletes it. With one
    // chart left, the next rebuild has room for another.
    other->removeInstrument(otherChart);
    delete otherChart;
    g_dspController.createInstrumentsForResourceTest();
    QVERIFY(g_dspController.isChartInstrumentPossible(stereo));
}

// A group without instruments leaves the cores free; the next group with one takes
// a pair and its channels.
void TestDspController::groupsReserveAPairWhenTheyHoldInstruments()
{
    auto empty = makeGroup("stereo");
    g_dspController.setupAudioGroup(empty.get());
    QCOMPARE(g_dspController.getFreeCoresCount(), 2);
    auto surround = makeGroup("5.1");
    surround->addInstrument(new StubInstrument("ChartInstrument", surround.get()));
    g_dspController.setupAudioGroup(surround.get());
    QCOMPARE(g_dspController.getFreeCoresCount(), 0);
    QCOMPARE(g_dspController.getCurrentPpmDsp()->getChannelsInUse(), 6);
    // A null group must be tolerated.
    g_dspController.setupAudioGroup(nullptr);
}

void TestDspController::groupBeyondThePairIsSkippedWithAWarning()
{
    QVERIFY(g_dspController.reserveNextPpmSpl());
    // 11 + 6 = 17 channels exceed the 16 of the pair, so the 5.1 group does not fit.
    g_dspController.getCurrentPpmDsp()->setChannelsInUse(11);
    auto group = makeGroup("5.1");
    group->setObjectName(QStringLiteral("Eight"));
    group->addInstrument(new StubInstrument("ChartInstrument", group.get()));
    // The index goes back to -1 even for a group that is then skipped; starting from 1 makes that
    // visible.
    group->setCurrentMcGroup(1);
    TestSupport::StdoutCapture out;
    g_dspController.setupAudioGroup(group.get());
    const QString printed = out.text();
    // Just the prefix and the group's object name are fixed, so the wording of the warning may
    // change without breaking the test.
    QVERIFY2(printed.startsWith(QLatin1String("----warning: ")) && printed.contains(QLatin1String("Eight")),
             qPrintable(printed));
    QCOMPARE(g_dspController.getCurrentPpmDsp()->getChannelsInUse(), 11);
    QCOMPARE(group->getCurrentMcGroup(), -1);
}

void TestDspController::programMeterWithoutPairIsRefused()
{
    auto group = makeGroup("stereo");
    auto* meter = new ProgramMeterInstrument(group.get());
    group->addInstrument(meter);
    TestSupport::StdoutCapture out;
    // The group was not passed to setupAudioGroup(), so no pair exists and the meter must be left
    // without a level program.
    g_dspController.setupProgramMeter(meter);
    QCOMPARE(out.text(), QStringLiteral("----warning: setupProgramMeter: no ppmdsp or spldsp"));
    QCOMPARE(meter->getPpmDsp(), nullptr);
}

// error: the errno of a failed fetch, 0 for success with count frames.
void TestDspController::fetch_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("itemCount");
    // A successful fetch selects the newest frame, so the index is count - 1: three frames give 2.
    // With no frames it is 0 and not -1.
    QTest::newRow("three frames") << 0 << 3 << QString() << 2 << 3;
    QTest::newRow("none") << 0 << 0 << QString() << 0 << 0;
    // 150 frames fill the buffers, so 149 is the highest index that can be selected, and the 151
    // in the last row is the first count refused.
    QTest::newRow("all the buffers hold") << 0 << 150 << QString() << 149 << 150;
    // In this and the following rows the fetch fails or its count is refused; index and item count
    // both go to 0, so no frame of the previous fetch stays selected.
    QTest::newRow("timeout") << 1100 << 0 << QStringLiteral("SPI_DSP_GET_TASKLIST_DATA: timeout error\n") << 0 << 0;
    QTest::newRow("other error") << 5 << 0 << QStringLiteral("SPI_DSP_GET_TASKLIST_DATA: unknown error: 5\n") << 0
                                 << 0;
    QTest::newRow("negative count") << 0 << -1
                                    << QStringLiteral("SPI_DSP_GET_TASKLIST_DATA: invalid frame count: -1\n") << 0
                                    << 0;
    QTest::newRow("beyond the buffers") << 0 << 151
                                        << QStringLiteral("SPI_DSP_GET_TASKLIST_DATA: invalid frame count: 151\n")
                                        << 0 << 0;
}

void TestDspController::fetch()
{
    QFETCH(int, error);
    QFETCH(int, count);
    QFETCH(QString, printed);
    QFETCH(int, index);
    QFETCH(int, itemCount);
    QVERIFY(g_dspController.reserveNextPpmSpl());
    // A first good fetch of five frames moves the index to 4. Without it, the zeros expected after
    // a failure could be the values that were there from the start.
    m_device->setTasklistData(5, {}, {});
    updateDspData();
    QCOMPARE(g_dspController.getItemIndex(), 4);
    if (error != 0)
        m_device->setTasklistError(error);
    else
        m_device->setTasklistData(count, {7}, {});
    TestSupport::StdoutCapture out;
    updateDspData();
    QCOMPARE(out.text(), printed);
    QCOMPARE(g_dspController.getItemIndex(), index);
    QCOMPARE(g_dspController.getItemCount(), itemCount);
}

// The FPGA routing is cleared and set, the chips settle and reset, both programs boot,
// then the configurations and the task lists follow.
void TestDspController::bootRunsItsStepsInOrder()
{
    QVERIFY(g_dspController.reserveNextPpmSpl());
    m_device->setSamplerate(48000);
    m_device->clearCalls();
    TestSupport::StdoutCapture out;
    g_dspController.bootDSPs();
    QVERIFY(out.text().contains(QLatin1String("recalcSamplerateConfig, samplerate: 48000\n")));
    QStringList steps;
    for (const QString& call : m_device->calls()) {
        // Data writes, output routes and task list starts are left out because this test fixes the
        // order of the steps; configurationPassTranscript() compares the transcript of a whole
        // pass.
        if (!call.startsWith(QLatin1String("dspWriteData")) && !call.startsWith(QLatin1String("routeOutput"))
            && !call.startsWith(QLatin1String("startTasklist")))
            steps << call;
    }
    QCOMPARE(steps, (QStringList{"clearRoutingTable()", "setDspOutputSelection(0,65535)",
                                 "setDspOutputSelection(1,65535)", "setDspOutputSelection(2,65535)",
                                 "updateReferenceSamplerate()", "writeDspOutputSelection()",
                                 "waitMicroseconds(100000)", "dspReset()", "dspBoot(0,0,BASISA.PBL)",
                                 "dspBoot(0,1,BASISB.PBL)", "dspEnableVSync()", "writeRoutingTable()", "onVSync()",
                                 "setupReferenceTable()"}));
    // One task list for each program of the pair.
    QCOMPARE(m_device->startedTasklists().size(), size_t(2));
}

// Step 3 on the SDI variant, whose boards have outputs: each output of every domain
// routed from its source channel, 255 for a source channel without an index;
// loop-through routing leaves them alone.
void TestDspController::bootRoutesIndividualOutputs()
{
    // Created before the domains are looked up, because init() sets up the boards and domains
    // anew; the destructor brings the ordinary ones back at the end of the test.
    const SdiVariant variant;
    Domain* analog = g_boardController.getDomainByName(QStringLiteral("analog"));
    Domain* digital = g_boardController.getDomainByName(QStringLiteral("sdi"));
    // Output 0 of the analog domain is fed from channel 3 of the SDI domain, and output 1 gets no
    // source index, which is the case routed as 255.
    analog->setInputDomain(0, digital);
    analog->setInputDomainIndex(0, 3);
    analog->setInputDomainIndex(1, -1);
    QStringList routes;
    int outputs = 0;
    // One route per output is expected, so the outputs are summed over the domains.
    for (Domain* domain : g_boardController.getDomains())
        outputs += int(domain->getInputDomainChannels().size());
    // Individual routing has to come last: routes is overwritten in each turn, and the checks
    // behind the loop need the individual ones.
    for (OutputRouting routing : {OutputRoutingLoopThrough, OutputRoutingIndividual}) {
        g_globalConfig->setOutputRouting(routing);
        m_device->clearCalls();
        g_dspController.bootDSPs();
        const QStringList calls = m_device->calls();
        // The boot starts with clearRoutingTable() and three setDspOutputSelection() calls, so the
        // routes begin at position 4 and end before updateReferenceSamplerate(). With loop-through
        // routing that call is itself at position 4, which gives length 0 and an empty list.
        routes = calls.mid(4, int(calls.indexOf(QStringLiteral("updateReferenceSamplerate()"))) - 4);
        QCOMPARE(routes.size(), routing == OutputRoutingIndividual ? outputs : 0);
    }
    // The global configuration outlives the test, so the routing is put back.
    g_globalConfig->setOutputRouting(OutputRoutingLoopThrough);
    const QString first = QStringLiteral("routeOutput(%1,%2)")
                              .arg(analog->calculateAudioOutputRouting(0))
                              .arg(digital->calculateAudioInputRouting(3));
    // The route is searched for and not taken by position, as its position depends on the order of
    // the domains.
    QVERIFY2(routes.contains(first), qPrintable(routes.join(' ')));
    QVERIFY(routes.contains(QStringLiteral("routeOutput(%1,255)").arg(analog->calculateAudioOutputRouting(1))));
}

void TestDspController::loudnessSetUpsReachTheLoudnessProgram_data()
{
    QTest::addColumn<void*>("setUp");
    // A pointer to a member function cannot be converted to void*, so each row stores the address
    // of a heap copy of it.
    const auto row = [](const char* name, LoudnessSetUp setUp) {
        QTest::newRow(name) << reinterpret_cast<void*>(new LoudnessSetUp(setUp));
    };
    row("moving coil", &DspController::setupMovingCoil);
    row("loudness sum", &DspController::setupLoudnessSum);
    row("loudness numerics", &DspController::setupLoudnessNumeric);
    row("loudness range", &DspController::setupLra);
}

// Without a loudness program nothing happens; with one the group gets its loudness sum.
void TestDspController::loudnessSetUpsReachTheLoudnessProgram()
{
    QFETCH(void*, setUp);
    // Takes over the copy made for this row, so it is freed even when a check ends the test early.
    const std::unique_ptr<LoudnessSetUp> forward(static_cast<LoudnessSetUp*>(setUp));
    auto group = makeGroup("stereo");
    auto* instrument = new StubInstrument("LoudnessSumInstrument", group.get());
    group->addInstrument(instrument);
    TestSupport::StdoutCapture out;
    (g_dspController.**forward)(instrument);
    // The first call ran without a loudness program, so the group must have no loudness output
    // data yet.
    QVERIFY(group->getLoudnessOutputDatas().isEmpty());
    // The group holds an instrument, so this reserves the pair, and the same call now finds a
    // loudness program.
    g_dspController.setupAudioGroup(group.get());
    (g_dspController.**forward)(instrument);
    QVERIFY(!group->getLoudnessOutputDatas().isEmpty());
    QCOMPARE(out.text(), QString());
}

// A stereo group's correlator is on the level program; a surround group's needs a
// program of its own, for which the pair leaves no core.
void TestDspController::correlatorSetUps()
{
    auto stereo = makeGroup("stereo");
    auto* stereoCorrelator = new FakeCorrelator(stereo.get());
    stereo->addInstrument(stereoCorrelator);
    auto surround = makeGroup("5.1");
    auto* surroundCorrelator = new FakeCorrelator(surround.get());
    surround->addInstrument(surroundCorrelator);
    // Both groups share one pair, which takes both cores before the first correlator is set up.
    g_dspController.setupAudioGroup(stereo.get());
    g_dspController.setupAudioGroup(surround.get());
    {
        // The scope ends this capture before the second one starts, so each holds the output of
        // one set-up.
        TestSupport::StdoutCapture out;
        g_dspController.setupMulticorrelator(stereoCorrelator);
        QCOMPARE(out.text(), QString());
    }
    // The fake keeps what it was given: the level program and the first index.
    QCOMPARE(stereoCorrelator->program, g_dspController.getCurrentPpmDsp());
    QCOMPARE(stereoCorrelator->index, 0);
    TestSupport::StdoutCapture out;
    g_dspController.setupMulticorrelator(surroundCorrelator);
    // The refusal is one warning; it leaves no current correlator program and does not disturb the
    // pair.
    QCOMPARE(out.text(), QStringLiteral("----warning: DspController::createOnNextFreeCore: no free DSP core\n"));
    QCOMPARE(g_dspController.getCurrentMcDsp(), nullptr);
    QCOMPARE(slotText(0) + slotText(1), QStringLiteral("PpmDspSplDsp"));
    // Null instruments must be tolerated by these set-ups.
    g_dspController.setupMulticorrelator(nullptr);
    g_dspController.setupSsa(nullptr);
    g_dspController.setupRta(nullptr, 2);
}

// Two surround groups share a correlator program on a free core; a third group's
// correlator gets the next one, and a group's second correlator its group's index.
void TestDspController::surroundCorrelatorsShareACorrelatorProgram()
{
    // The groups own the correlators and live until the end of the test; the second vector just
    // refers to them.
    std::vector<std::unique_ptr<AudioGroup>> groups;
    std::vector<FakeCorrelator*> correlators;
    for (int g = 0; g < 3; ++g) {
        groups.push_back(makeGroup("5.1"));
        correlators.push_back(new FakeCorrelator(groups.back().get()));
        groups.back()->addInstrument(correlators.back());
        // setupAudioGroup() is not called, so no pair is reserved and both cores are open to
        // correlator programs.
        g_dspController.setupMulticorrelator(correlators.back());
    }
    // Group 0 comes back after the second program was created, so the answer must come from the
    // place the group already has and not from the current program.
    auto* again = new FakeCorrelator(groups[0].get());
    groups[0]->addInstrument(again);
    g_dspController.setupMulticorrelator(again);

    McDsp* first = correlators[0]->mcProgram;
    QVERIFY(first);
    QCOMPARE(correlators[0]->mcGroup, 0);
    QCOMPARE(correlators[1]->mcProgram, first);
    QCOMPARE(correlators[1]->mcGroup, 1);
    QVERIFY(correlators[2]->mcProgram && correlators[2]->mcProgram != first);
    // A program takes two groups: groups 0 and 1 get the indices 0 and 1 in the first, and group 2
    // starts again at 0 in the second.
    QCOMPARE(correlators[2]->mcGroup, 0);
    QCOMPARE(g_dspController.getCurrentMcDsp(), correlators[2]->mcProgram);
    QCOMPARE(again->mcProgram, first);
    QCOMPARE(again->mcGroup, 0);
    QCOMPARE(slotText(0) + slotText(1), QStringLiteral("McDspMcDsp"));
}

void TestDspController::configurationPassTranscript_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::addColumn<int>("routing");
    QTest::addColumn<QString>("file");
    QTest::newRow("loop-through routing") << false << int(OutputRoutingLoopThrough) << "configpass_loopthrough.txt";
    QTest::newRow("SDI variant, individual routing")
        << true << int(OutputRoutingIndividual) << "configpass_sdi_individual.txt";
}

// The reference preset: programme meters on "Dig60" on a digital stereo EBU group and
// on an analog 5.1 SPL group, run through the pass as the screen's rebuild does it.
void TestDspController::configurationPassTranscript()
{
    QFETCH(bool, sdi);
    QFETCH(int, routing);
    QFETCH(QString, file);
    // Lives until the end of the test, when its destructor restores the ordinary boards; in the
    // loop-through row it is null.
    const std::unique_ptr<SdiVariant> variant(sdi ? new SdiVariant : nullptr);
    // The input channels route through the FPGA object of a running meter.
    Cyclone cyclone;
    // The global points to a local object, so it is cleared right after the pass, before the
    // object goes out of scope.
    g_cyclone = &cyclone;
    g_globalConfig->setOutputRouting(OutputRouting(routing));
    m_device->setSamplerate(48000);
    // An entry holds the mode, the digital flag and the standard for makeGroup(). The groups are
    // added in this order, which the transcript depends on.
    for (auto [mode, digital, standard] : {std::tuple{"stereo", true, "EBU"}, std::tuple{"5.1", false, "SPL"}}) {
        AudioGroup* group = makeGroup(mode, digital, standard).release();
        g_configManager.addInstrumentGroup(group);
        auto* meter = new ProgramMeterInstrument(group);
        meter->getPpmBarConfig()->setScaleName(QStringLiteral("Dig60"));
        group->addInstrument(meter);
    }
    // Drops calls made while the groups were built, so the transcript begins with the pass.
    m_device->clearCalls();
    TestSupport::StdoutCapture out;
    runConfigurationPass();
    g_cyclone = nullptr;
    // Put back before the comparison, so that a mismatch does not leave the routing changed for
    // later tests.
    g_globalConfig->setOutputRouting(OutputRoutingLoopThrough);
    compareWithGolden(transcript(*m_device, out.text()), file);
}

// freeCores: the pass with free cores leaving that many, -1 the screen rebuild's own pass.
// boots: what the boot sent, its dspBoot calls and the writes of the own programs;
// ownTasklists: the core slots of the own programs' started task lists.
void TestDspController::passesWithFreeCores_data()
{
    QTest::addColumn<int>("freeCores");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("freeAtSetUp");
    QTest::addColumn<QString>("created");
    QTest::addColumn<int>("warnings");
    QTest::addColumn<QStringList>("slotClasses");
    QTest::addColumn<QStringList>("boots");
    QTest::addColumn<QString>("ownTasklists");

    const QStringList pairBoots{"dspBoot(0,0,BASISA.PBL)", "dspBoot(0,1,BASISB.PBL)"};
    // Both programs boot before the first configuration write, and the words written are the
    // program's own chip and core.
    const QStringList ownBoots{"dspBoot(0,0,TEST.PBL)", "dspBoot(0,1,TEST.PBL)", "dspWriteData(0,0,99,[0,0])",
                               "dspWriteData(0,1,99,[0,1])"};
    // The pair is reserved before the instruments are set up, so the requester already sees 0 free
    // cores and its request ends in one warning.
    QTest::newRow("full pass") << -1 << 1 << 0 << "-" << 1 << QStringList{"PpmDsp", "SplDsp"} << pairBoots << "";
    QTest::newRow("full pass, two requests") << -1 << 2 << 0 << "- -" << 2 << QStringList{"PpmDsp", "SplDsp"}
                                             << pairBoots << "";
    QTest::newRow("both cores free") << 2 << 2 << 2 << "0/0 0/1" << 0 << QStringList{"OwnProgram", "OwnProgram"}
                                     << ownBoots << "0 1";
    // The third request finds both cores taken and leaves a "-" and one warning; the first two
    // programs stay as they are.
    QTest::newRow("a third request") << 2 << 3 << 2 << "0/0 0/1 -" << 1 << QStringList{"OwnProgram", "OwnProgram"}
                                     << ownBoots << "0 1";
    // A TestProgram fills slot 0 to leave one core, so the first request gets core 1 and the
    // second is refused. The filler boots too, but sends no write to command 99.
    QTest::newRow("one core free") << 1 << 2 << 1 << "0/1 -" << 1 << QStringList{"TestProgram", "OwnProgram"}
                                   << QStringList{"dspBoot(0,0,TEST.PBL)", "dspBoot(0,1,TEST.PBL)",
                                                  "dspWriteData(0,1,99,[0,1])"}
                                   << "1";
}

// The rebuild's pair takes both cores, so an instrument's own program gets none: one
// warning per request and nothing created. The pass with free cores gives the cores to
// the instruments' programs instead; the boot configures them in slot order and each
// reads the words fetched for its slot.
void TestDspController::passesWithFreeCores()
{
    QFETCH(int, freeCores);
    QFETCH(int, requests);
    QFETCH(int, freeAtSetUp);
    QFETCH(QString, created);
    QFETCH(int, warnings);
    QFETCH(QStringList, slotClasses);
    QFETCH(QStringList, boots);
    QFETCH(QString, ownTasklists);

    // The group is listed with the configuration manager, so the pass reaches the instrument added
    // to it below, and cleanup() deletes both.
    AudioGroup* group = AudioGroupFixture::addListedGroup({{"RtaInstrument"}});
    auto* requester = new ProgramRequester(group, requests);
    group->addInstrument(requester);
    m_device->clearCalls();
    TestSupport::StdoutCapture out;
    if (freeCores < 0)
        runConfigurationPass();
    else
        runConfigurationPassWithFreeCores(freeCores);
    const QString printed = out.text();

    QCOMPARE(requester->freeAtSetUp, freeAtSetUp);
    QCOMPARE(requester->created(), created);
    QCOMPARE(int(printed.count(QLatin1String("----warning: DspController::createOnNextFreeCore: no free DSP core\n"))),
             warnings);
    QCOMPARE((QStringList{slotText(0), slotText(1)}), slotClasses);
    // The rows all end with both cores taken: by the pair, by two own programs, or by the filler
    // and one own program.
    QCOMPARE(g_dspController.getFreeCoresCount(), 0);
    const QStringList calls = m_device->calls();
    // Command 99 is the one OwnProgram writes its configuration to, so the filter keeps the boots
    // and those writes and drops the writes of the other programs.
    const QStringList sent = calls.filter(QRegularExpression(QStringLiteral("^(dspBoot|dspWriteData\\(\\d,\\d,99,)")));
    QCOMPARE(sent, boots);
    QCOMPARE(ownTasklistSlots(*m_device), ownTasklists);

    // One frame with 1000 for slot 0 and 1001 for slot 1. The own block starts at offset 0, so the
    // program on core 1 must read 1000 + 1 = 1001; a mix-up of the slots would give 1000.
    m_device->setTasklistData(1, {1000}, {1001});
    updateDspData();
    for (Dsp* program : requester->programs) {
        // Refused requests are null in this list, so in the rows of the full pass nothing is read
        // here.
        if (program)
            QCOMPARE(program->getData(0, 0), 1000 + program->getCoreNumber());
    }
}

QUILLON_TEST(TestDspController)

} // namespace DspControllerTest

#include "tst_dspcontroller.moc"
