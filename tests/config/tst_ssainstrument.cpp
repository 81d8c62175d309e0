/*
 * Tests the surround sound analyser at two levels. The simpler tests add it to a measuring group
 * and hand it scripted programs through setMcInfo, setSplInfo and setPpmDsp, so each reader can be
 * checked against a known word. The last two run a whole configuration pass on an installed device
 * and check which programs the DSP controller attaches. Control bar tests show the analyser on a
 * focused screen and compare the labels after its handlers have run. Readers give 0 until a
 * program is attached, and again once startDspConfig has dropped it.
 */
#include "configurationpass.h"
#include "focusedinstrumentscreen.h"
#include "installeddevice.h"
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "audiogroupfixture.h"
#include "scriptedprograms.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/mcdsp.h"
#include "instrument/ssainstrument.h"
#include "menu/ssamenu.h"
#include "menubase/action.h"

#include <QTest>

#include <memory>

namespace SsaInstrumentTest {

using namespace LoudnessInstrumentTest;

namespace {

// Collects the texts as shown, which in the control bar carry the on or off state, whereas
// selected() below collects the fixed action names.
QStringList labels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList texts;
    for (const std::shared_ptr<Action>& action : actions)
        texts << action->getLabel();
    return texts;
}

QStringList selected(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList names;
    for (const std::shared_ptr<Action>& action : actions) {
        if (action->isSelected())
            names << action->getName();
    }
    return names;
}

// The entries stand in the order of the analyser's actions, so a test can replace the entry at an
// action's index with its flipped label. LFE is the one that starts off.
const QStringList AllOnLabels{"PSI\n{on} off", "DMI\n{on} off", "COR\n{on} off", "LFE\non {off}"};

// Every word of the correlator group's blocks and of the level and loudness blocks the
// analyser reads answers position x 100 + index.
void scriptWords(ScriptedWords& words, std::initializer_list<int> positions)
{
    for (int position : positions) {
        // With only 18 indices per position the values never overlap, so a wrong position or a
        // wrong index shows up in the result: position 7, index 10 holds 710 and position 6, index
        // 17 holds 617.
        for (int index = 0; index < 18; ++index)
            words.setWord(position, index, position * 100 + index);
    }
}

// The handler of the action at its place in the control bar.
void runHandler(SsaInstrument& ssa, int action)
{
    // The numbers follow the order PSI, DMI, COR, LFE of AllOnLabels and must change together with
    // it, since the same number selects the expected label.
    switch (action) {
    case 0:
        ssa.onPsi();
        break;
    case 1:
        ssa.onDmi();
        break;
    case 2:
        ssa.onCorrelator();
        break;
    default:
        ssa.onLfePhase();
        break;
    }
}

} // namespace

// The surround sound analyser's model: settings and their element, the control bar and
// its handlers, the readers and the DSP set-up.
class TestSsaInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void newAnalyserHasItsDefaults();
    void elementMatchesTheStoredOneAndLoadsBack();
    void allowedByChannelMode_data();
    void allowedByChannelMode();
    void detectorFollowsTheStandard_data();
    void detectorFollowsTheStandard();
    void handlersFlipTheirSwitch_data();
    void handlersFlipTheirSwitch();
    void pressedActionsRunTheHandlers();
    void readersFollowTheScale_data();
    void readersFollowTheScale();
    void stereoCorrelationReadsTheCorrelatorProgram();
    void readersGiveZeroWithoutPrograms();
    void rotationStaysNone();
    void rebuildAttachesLevelAndLoudnessPrograms();
    void freeCoreGivesTheCorrelatorProgram();
};

void TestSsaInstrument::newAnalyserHasItsDefaults()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* ssa = addInstrument<SsaInstrument>(group);
    QVERIFY(ssa->isPsiEnabled());
    QVERIFY(ssa->isDmiEnabled());
    QVERIFY(ssa->isCorrelatorEnabled());
    QVERIFY(!ssa->isLfePhaseEnabled());
    QCOMPARE(ssa->getScale(), SsaScaleClassic);
    QCOMPARE(ssa->className(), QStringLiteral("SsaInstrument"));
    QCOMPARE(ssa->getLabel(), QStringLiteral("SSA"));
    QCOMPARE(QSize(ssa->getMinPixelWidth(), ssa->getMinPixelHeight()), QSize(100, 100));
    QCOMPARE(QSize(ssa->getDefaultPixelWidth(), ssa->getDefaultPixelHeight()), QSize(150, 150));
    // createMenu returns a plain pointer that the caller has to delete, so the temporary
    // unique_ptr frees the menu at the end of the statement.
    QVERIFY(dynamic_cast<SsaMenu*>(std::unique_ptr<MenuScreen>(ssa->createMenu()).get()));
    QCOMPARE(actionNames(ssa->getAllActions()), QStringList({"PSI", "DMI", "COR", "LFE"}));
    // The action list has the bare names as labels, while the control bar actions on the next line
    // have the state in theirs.
    QCOMPARE(labels(ssa->getAllActions()), QStringList({"PSI", "DMI", "COR", "LFE"}));
    QCOMPARE(labels(ssa->getCurrentControlbarActions()), AllOnLabels);
    QCOMPARE(ssa->getPsiEnabledAttribute()->getLabel(), QStringLiteral("PSI"));
    QCOMPARE(ssa->getDmiEnabledAttribute()->getLabel(), QStringLiteral("DMI"));
    QCOMPARE(ssa->getCorrelatorEnabledAttribute()->getLabel(), QStringLiteral("Correlator"));
    QCOMPARE(ssa->getLfePhaseEnabledAttribute()->getLabel(), QStringLiteral("LFE Phase"));
    QCOMPARE(ssa->getScaleAttribute()->getLabel(), QStringLiteral("Scale"));
}

// The saved element holds the settings after "Detector" in their order and the actions;
// loading it into an analyser with other settings gives the same element again.
void TestSsaInstrument::elementMatchesTheStoredOneAndLoadsBack()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* ssa = addInstrument<SsaInstrument>(group);
    // Three settings are moved off their defaults, so the stored element does not just repeat a
    // new analyser.
    ssa->setDmiEnabled(false);
    ssa->setLfePhaseEnabled(true);
    ssa->getScaleAttribute()->setValue(SsaScaleLoudness);
    const QString saved = savedText(ssa);
    const QString stored = QString::fromUtf8(TestSupport::readFile(TestSupport::testData("config/ssa/SsaInstrument.xml")));
    QCOMPARE(saved, stored);
    auto* other = addInstrument<SsaInstrument>(group);
    // PSI is on in the stored element. Switching it off here makes the load turn it on again, so a
    // load that skipped it would be noticed.
    other->setPsiEnabled(false);
    loadText(other, stored);
    QCOMPARE(savedText(other), stored);
    QVERIFY(other->isPsiEnabled());
    QVERIFY(!other->isDmiEnabled());
    QVERIFY(other->isLfePhaseEnabled());
    QCOMPARE(other->getScale(), SsaScaleLoudness);
}

void TestSsaInstrument::allowedByChannelMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("allowed");
    for (const char* mode : {"stereo", "3.1", "5.0", "5.1", "7.1", "7.1dd"})
        QTest::newRow(mode) << mode << true;
    // The empty mode gets a readable row name, and the test below turns it into a group with no
    // channel mode at all.
    for (const char* mode : {"single", "multi", "Timecode", ""})
        QTest::newRow(*mode ? mode : "no channel mode") << mode << false;
}

void TestSsaInstrument::allowedByChannelMode()
{
    QFETCH(QString, mode);
    QFETCH(bool, allowed);
    MeasuringGroup* group = MeasurementTest::addGroup(mode, QString());
    // Clearing the mode explicitly makes the analyser face a null channel mode, whatever the group
    // made of the empty name.
    if (mode.isEmpty())
        group->setChannelMode(nullptr);
    QCOMPARE(SsaInstrument::isAllowed(group, nullptr), allowed);
    QVERIFY(!SsaInstrument::isAllowed(nullptr, nullptr));
}

void TestSsaInstrument::detectorFollowsTheStandard_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("momentaryTime");
    // The 250 ms row expects the same value as the default, so it is the 400 ms row that shows the
    // standard being followed.
    QTest::newRow("EBU, 400 ms") << "EBU" << int(MomentaryIntegrationTime400);
    QTest::newRow("EBU, 250 ms") << "EBU" << int(MomentaryIntegrationTime250);
    // -1 marks the row without a standard: the test then leaves the standard alone and expects 250
    // ms.
    QTest::newRow("no standard keeps the default") << "" << -1;
}

void TestSsaInstrument::detectorFollowsTheStandard()
{
    QFETCH(QString, standard);
    QFETCH(int, momentaryTime);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"), standard);
    // The time is set before the analyser is added, and only where there is a standard to set it
    // on.
    if (momentaryTime >= 0)
        group->standard()->getMomentaryIntegrationTimeAttribute()->setValue(MomentaryIntegrationTime(momentaryTime));
    auto* ssa = addInstrument<SsaInstrument>(group);
    QCOMPARE(int(ssa->getDetector()), momentaryTime >= 0 ? momentaryTime : int(MomentaryIntegrationTime250));
}

void TestSsaInstrument::handlersFlipTheirSwitch_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("flipped");
    QTest::newRow("PSI") << 0 << "PSI\non {off}";
    QTest::newRow("DMI") << 1 << "DMI\non {off}";
    QTest::newRow("COR") << 2 << "COR\non {off}";
    QTest::newRow("LFE") << 3 << "LFE\n{on} off";
}

// Each press flips the switch and rebuilds the control bar with the new label; two
// presses give the first state back. The selected states stay as setupDsp left them.
void TestSsaInstrument::handlersFlipTheirSwitch()
{
    QFETCH(int, action);
    QFETCH(QString, flipped);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* ssa = addInstrument<SsaInstrument>(group);
    // The set-up marks the actions of the enabled switches as selected, which gives the state that
    // the presses must leave alone.
    ssa->setupDsp();
    const QStringList selectedBefore = selected(ssa->getAllActions());
    QCOMPARE(selectedBefore, QStringList({"PSI", "DMI", "COR"}));
    FocusedInstrumentScreen screen(ssa);
    QCOMPARE(screen.barLabels(), AllOnLabels);
    runHandler(*ssa, action);
    QStringList expected = AllOnLabels;
    // Only the pressed action's label may differ, so a handler that touched another switch fails
    // the comparison.
    expected[action] = flipped;
    QCOMPARE(screen.barLabels(), expected);
    runHandler(*ssa, action);
    QCOMPARE(screen.barLabels(), AllOnLabels);
    QCOMPARE(selected(ssa->getAllActions()), selectedBefore);
}

// A press of each action, as the control bar makes it, runs its handler at the next pass.
void TestSsaInstrument::pressedActionsRunTheHandlers()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("7.1dd"));
    auto* ssa = addInstrument<SsaInstrument>(group);
    FocusedInstrumentScreen screen(ssa);
    ssa->initActionCallbacks();
    for (const std::shared_ptr<Action>& action : ssa->getAllActions()) {
        // Exactly one callback matters because the handlers toggle: with two, a press would flip
        // the switch and flip it back.
        QCOMPARE(action->getPressedCallbackCount(), 1);
        action->process();
    }
    // All four presses are made before this single step, which has to run every handler waiting by
    // then.
    screen.menu.step();
    QVERIFY(!ssa->isPsiEnabled());
    QVERIFY(!ssa->isDmiEnabled());
    QVERIFY(!ssa->isCorrelatorEnabled());
    QVERIFY(ssa->isLfePhaseEnabled());
    QCOMPARE(screen.barLabels(),
             QStringList({"PSI\non {off}", "DMI\non {off}", "COR\non {off}", "LFE\n{on} off"}));
}

void TestSsaInstrument::readersFollowTheScale_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("levelPosition");
    // The scale decides which block getSsaNum reads: the analyser's own one for Classic and the
    // SPL numerics for Loudness.
    QTest::newRow("Classic") << int(SsaScaleClassic) << int(SplRxSsaNum);
    QTest::newRow("Loudness") << int(SsaScaleLoudness) << int(SplRxSplNum);
}

// Every reader at the analyser's program channel and correlator group 1.
void TestSsaInstrument::readersFollowTheScale()
{
    QFETCH(int, scale);
    QFETCH(int, levelPosition);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* ssa = addInstrument<SsaInstrument>(group);
    ssa->getScaleAttribute()->setValue(SsaScale(scale));
    ScriptedCorrelatorProgram correlator;
    // Correlator group 1 has the positions 6 to 9, four after those of group 0, which has 2 to 5.
    scriptWords(correlator, {6, 7, 8, 9});
    scriptWords(group->loudness, {SplRxSplNum, SplRxSsaNum, SplRxSsaLinBin});
    ssa->setMcInfo(&correlator, 1);
    // Channel 2 is the first program channel of the analyser, so index 3 reads word 3 + 2 = 5 of a
    // loudness block.
    ssa->setSplInfo(&group->loudness, 2);
    QCOMPARE(ssa->getSsaNum(3), levelPosition * 100 + 5);
    // This reader stays on the SPL numerics, and the next one on its own block, under both scales.
    QCOMPARE(ssa->getSplNum(3), SplRxSplNum * 100 + 5);
    QCOMPARE(ssa->getSsaLinBin(3), SplRxSsaLinBin * 100 + 5);
    // The correlator readers add no channel offset: index 17 reads word 17 of position 6, and the
    // next three readers take the positions 7, 8 and 9.
    QCOMPARE(ssa->getSsaCorrDat(17), 617);
    QCOMPARE(ssa->getSsaPositionDat(10), 710);
    QCOMPARE(ssa->getLfeCorrDat(7), 807);
    QCOMPARE(ssa->getLfeFlagDat(1), 901);
}

// Unlike the correlator instrument's, the stereo correlation comes from the correlator
// program, not from the level program's stereo correlator.
void TestSsaInstrument::stereoCorrelationReadsTheCorrelatorProgram()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* ssa = addInstrument<SsaInstrument>(group);
    QVERIFY(SsaInstrument::isAllowed(group, nullptr));
    ScriptedCorrelatorProgram correlator;
    // The two programs hold different words, so the result tells which one was read. Position 2 is
    // the first of correlator group 0.
    correlator.setWord(2, 0, 0x400000);
    group->level.setWord(PpmRxPpmCorr, 0, 0x123456);
    ssa->setMcInfo(&correlator, 0);
    ssa->setPpmDsp(&group->level);
    ssa->setStereoCorrelatorIndex(0);
    QCOMPARE(ssa->getSsaCorrDat(0), 0x400000);
}

void TestSsaInstrument::readersGiveZeroWithoutPrograms()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("7.1"));
    auto* ssa = addInstrument<SsaInstrument>(group);
    ScriptedCorrelatorProgram correlator;
    scriptWords(correlator, {2, 3, 4, 5});
    // The words are scripted before anything is attached, so the first zeros come from the missing
    // programs and not from empty blocks.
    scriptWords(group->loudness, {SplRxSplNum, SplRxSsaNum, SplRxSsaLinBin});
    // The list has eight words: getSsaNum under both scales, then six other readers. The return
    // type is a plain QList, so the local list is copied out and no reference to it escapes.
    const auto readers = [ssa] {
        QList<int> words;
        for (SsaScale scale : {SsaScaleClassic, SsaScaleLoudness}) {
            ssa->getScaleAttribute()->setValue(scale);
            words << ssa->getSsaNum(1);
        }
        return words << ssa->getSsaCorrDat(1) << ssa->getLfeCorrDat(1) << ssa->getLfeFlagDat(1)
                     << ssa->getSsaLinBin(1) << ssa->getSsaPositionDat(1) << ssa->getSplNum(1);
    };
    const QList<int> zeros(8, 0);
    QCOMPARE(readers(), zeros);
    ssa->setMcInfo(&correlator, 0);
    ssa->setSplInfo(&group->loudness, 0);
    // This guards the test itself: without it, readers that always gave 0 would pass both
    // comparisons with zeros.
    QVERIFY(readers() != zeros);
    // The scripted programs still hold their words, so the zeros that follow mean the analyser has
    // let go of them.
    ssa->startDspConfig();
    QCOMPARE(readers(), zeros);
}

void TestSsaInstrument::rotationStaysNone()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* ssa = addInstrument<SsaInstrument>(group);
    // Both other rotations are tried, and the setter has to ignore each of them.
    ssa->setInstrumentRotation(InstrumentRotationVertical);
    QCOMPARE(ssa->getInstrumentRotation(), InstrumentRotationNone);
    ssa->setInstrumentRotation(InstrumentRotationHorizontal);
    QCOMPARE(ssa->getInstrumentRotation(), InstrumentRotationNone);
}

namespace {

// The analyser on a listed group of the preset, with the scripted device installed.
struct SetUpAnalyser
{
    explicit SetUpAnalyser(const QString& mode)
    {
        AudioGroup* group = AudioGroupFixture::addListedGroup({{"SsaInstrument"}, mode, "digital", "EBU"});
        ssa = new SsaInstrument(group);
        group->addInstrument(ssa);
        // One switch is turned off before the configuration pass, so the selected actions
        // afterwards reflect the settings: PSI and COR without DMI.
        ssa->setDmiEnabled(false);
    }
    ~SetUpAnalyser()
    {
        // This body runs before the installed device is destroyed, so the mode is restored and the
        // configuration restarted while the device is still there.
        g_DemoModus = demoModus;
        g_dspController.startConfig();
    }
    // Programs read the frames the test writes, as on the meter.
    void readFrames() { g_DemoModus = 0; }
    // The word goes into the frame at the controller's current item index, so a test writes words
    // after its configuration pass.
    void setWord(Dsp* program, const DspCommand* table, int position, int index, int word)
    {
        setFrameWord(*program, table, g_dspController.getItemIndex(), position, index, word);
    }

    InstalledDevice installed;
    SsaInstrument* ssa = nullptr;
    // Members are initialised in the order of declaration, so this takes the mode as it is once
    // the device is installed, and the destructor puts that value back.
    const int demoModus = g_DemoModus;
};

} // namespace

// The rebuild's level and loudness pair takes both cores: the analyser reads both
// programs, and 0 where the correlator program would be.
void TestSsaInstrument::rebuildAttachesLevelAndLoudnessPrograms()
{
    SetUpAnalyser f(QStringLiteral("5.1"));
    runConfigurationPass();
    f.readFrames();
    // The programs are asked for after the pass, since it is the pass that attaches them.
    SplDsp* loudness = g_dspController.getCurrentSplDsp();
    PpmDsp* level = g_dspController.getCurrentPpmDsp();
    QVERIFY(loudness && level);
    QCOMPARE(g_dspController.getCurrentMcDsp(), nullptr);
    // Each block has its own base and the index in the low digit, so 0x2005 can only be word 5 of
    // the SplRxSsaLinBin block.
    for (int i = 0; i < 6; ++i) {
        f.setWord(loudness, g_splCommands, SplRxSsaNum, i, 0x1000 + i);
        f.setWord(loudness, g_splCommands, SplRxSsaLinBin, i, 0x2000 + i);
        f.setWord(level, g_ppmCommands, PpmRxBal, i, 0x3000 + i);
    }
    QCOMPARE(f.ssa->getSsaNum(4), 0x1004);
    QCOMPARE(f.ssa->getSsaLinBin(5), 0x2005);
    QCOMPARE(f.ssa->getPpmBal(2), 0x3002);
    // No correlator program is attached, so its readers give 0 while the level and loudness
    // readers work.
    QCOMPARE(f.ssa->getSsaCorrDat(0), 0);
    QCOMPARE(f.ssa->getLfeFlagDat(0), 0);
    QCOMPARE(selected(f.ssa->getAllActions()), QStringList({"PSI", "COR"}));
}

// With free cores (the pair not placed) the analyser gets a correlator program of its
// own and reads its correlator group there.
void TestSsaInstrument::freeCoreGivesTheCorrelatorProgram()
{
    SetUpAnalyser f(QStringLiteral("7.1dd"));
    runConfigurationPassWithFreeCores();
    McDsp* correlator = g_dspController.getCurrentMcDsp();
    QVERIFY(correlator);
    // The correlator program has taken a core and one is still left over.
    QCOMPARE(g_dspController.getFreeCoresCount(), 1);
    // The positions 2 to 5 are correlator group 0. The base grows by 0x100 with each position, so
    // 0x305 is word 5 of position 4.
    for (int i = 0; i < 8; ++i) {
        f.setWord(correlator, g_mcCommands, 2, i, 0x100 + i);
        f.setWord(correlator, g_mcCommands, 3, i, 0x200 + i);
        f.setWord(correlator, g_mcCommands, 4, i, 0x300 + i);
        f.setWord(correlator, g_mcCommands, 5, i, 0x400 + i);
    }
    QCOMPARE(f.ssa->getSsaCorrDat(7), 0x107);
    QCOMPARE(f.ssa->getSsaPositionDat(6), 0x206);
    QCOMPARE(f.ssa->getLfeCorrDat(5), 0x305);
    QCOMPARE(f.ssa->getLfeFlagDat(4), 0x404);
    // Without a loudness program the numerics read 0, the reverse of the case above.
    QCOMPARE(f.ssa->getSsaNum(0), 0);
    QCOMPARE(selected(f.ssa->getAllActions()), QStringList({"PSI", "COR"}));
}

QUILLON_TEST(TestSsaInstrument)

} // namespace SsaInstrumentTest

#include "tst_ssainstrument.moc"
