/*
 * Checks the multicorrelator instrument, which acts as a plain stereo correlator on a stereo group
 * and as a multichannel one with a Normal/LFE mode elsewhere. Tests put words into a group's DSP
 * programs or into a scripted correlator program, connect the instrument to them and read the
 * words back through its getters. Correlation values are 24-bit signed words held in an int, which
 * matters wherever two of them are compared. After startDspConfig() the instrument is cut off from
 * its programs and its reads give 0 until it is connected again.
 */
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "scriptedprograms.h"
#include "testregistry.h"

#include "dsp/mcdsp.h"
#include "instrument/multicorrelatorinstrument.h"
#include "menu/multicorrelatormenu.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace MulticorrelatorInstrumentTest {

using namespace LoudnessInstrumentTest;

namespace {

// The words are two's complement fractions in the low 24 bits, with 0x800000 steps to 1.0, so
// 0x400000 is +0.5.
const int PlusHalf = 0x400000;
// A negative value is 0x1000000 less its size. 0x199999 is just under a fifth of 0x800000, and the
// result is 0xE66667.
const int MinusPointTwo = 0x1000000 - 0x199999;
// The highest word, one step short of 1.0. As plain ints it is smaller than MinusOne, 8388607
// against 8388608, so words must not be compared without regard to their sign bit.
const int PlusOne = 0x7FFFFF;
const int MinusOne = 0x800000;

} // namespace

class TestMulticorrelatorInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void byGroup_data();
    void byGroup();
    void modeSwitchesAndRelabels();
    void memoryFollowsTheLowestStereoValue();
    void correlationOrder_data();
    void correlationOrder();
    void readsByCorrelatorGroup_data();
    void readsByCorrelatorGroup();
    void detachedReadsGiveZero();
    void modeFromPreset_data();
    void modeFromPreset();
};

void TestMulticorrelatorInstrument::byGroup_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("controlbar");
    const QStringList memory{"Memory", "ResetMemory"};
    const QStringList lfe{"NormalLfe"};
    // The icon name is relative to the instruments folder, so the leading ../ leads to its
    // sibling: Resources/vantrelfs/icons/.
    QTest::newRow("stereo horizontal") << "stereo" << true << true << "Correlator" << "CorrelatorInstrument"
                                       << "../icons/StereocorrelatorInstrument_hor.png" << QSize(80, 28) << memory
                                       << QStringList();
    QTest::newRow("stereo vertical") << "stereo" << false << true << "Correlator" << "CorrelatorInstrument"
                                     << "../icons/StereocorrelatorInstrument_ver.png" << QSize(32, 100) << memory
                                     << QStringList();
    QTest::newRow("5.1") << "5.1" << true << false << "Multicorrelator" << "MulticorrelatorInstrument"
                         << "../icons/MulticorrelatorInstrument.png" << QSize(100, 100) << lfe << lfe;
    QTest::newRow("7.1") << "7.1" << false << false << "Multicorrelator" << "MulticorrelatorInstrument"
                         << "../icons/MulticorrelatorInstrument.png" << QSize(100, 100) << lfe << lfe;
    QTest::newRow("single") << "single" << true << false << "Multicorrelator" << "MulticorrelatorInstrument"
                            << "../icons/MulticorrelatorInstrument.png" << QSize(100, 100) << QStringList()
                            << QStringList();
}

void TestMulticorrelatorInstrument::byGroup()
{
    QFETCH(QString, mode);
    QFETCH(bool, horizontal);
    QFETCH(bool, allowed);
    QFETCH(QString, label);
    QFETCH(QString, help);
    QFETCH(QString, icon);
    QFETCH(QSize, minimum);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, controlbar);
    MeasuringGroup* group = MeasurementTest::addGroup(mode);
    QCOMPARE(MulticorrelatorInstrument::isAllowed(group, nullptr), allowed);
    QCOMPARE(group->getInstrumentClassNames().contains(QStringLiteral("MulticorrelatorInstrument")), allowed);
    // The instrument is added even in the rows where it is not allowed. isAllowed() governs what
    // the group offers, while an instrument that is already there still has to give a proper
    // label, size and icon.
    auto* correlator = addInstrument<MulticorrelatorInstrument>(group);
    correlator->setBarOrientation(horizontal ? BarOrientationHorizontal : BarOrientationVertical);
    QCOMPARE(correlator->className(), QStringLiteral("MulticorrelatorInstrument"));
    QCOMPARE(correlator->getLabel(), label);
    QCOMPARE(correlator->getHelpName(), help);
    QCOMPARE(correlator->getIconFilename(), icon);
    QVERIFY(!QImage(TestSupport::buildPath("Resources/vantrelfs/instruments/") + icon).isNull());
    QCOMPARE(QSize(correlator->getMinPixelWidth(), correlator->getMinPixelHeight()), minimum);
    // The default size is the same in all rows, unlike the minimum.
    QCOMPARE(QSize(correlator->getDefaultPixelWidth(), correlator->getDefaultPixelHeight()), QSize(100, 100));
    QCOMPARE(actionNames(correlator->getAllActions()), actions);
    QCOMPARE(actionNames(correlator->getCurrentControlbarActions()), controlbar);
    // The page's help follows the instrument's: the stereo correlator's on a stereo group.
    const std::unique_ptr<MenuScreen> page(correlator->createMenu());
    QVERIFY(dynamic_cast<MulticorrelatorMenu*>(page.get()));
    QCOMPARE(page->getTitle(), label);
    // The help name of the page is that of the instrument with the ending exchanged:
    // CorrelatorInstrument gives CorrelatorMenu.
    QCOMPARE(page->getHelpName(), QString(help).replace(QStringLiteral("Instrument"), QStringLiteral("Menu")));
}

// Mode 5 stands for a hand-edited preset.
void TestMulticorrelatorInstrument::modeSwitchesAndRelabels()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* correlator = addInstrument<MulticorrelatorInstrument>(group);
    correlator->initActionCallbacks();
    // Asks for the action anew on each call, so the test holds whether a mode change relabels the
    // action or replaces it. front() needs a list that is not empty, which a 5.1 group provides.
    // The braces in the label mark the active mode.
    const auto label = [correlator] { return correlator->getCurrentControlbarActions().front()->getLabel(); };
    QCOMPARE(label(), QStringLiteral("{Normal}\nLFE"));
    correlator->onMode();
    QCOMPARE(correlator->getMode(), MulticorrelatorModeLfe);
    QCOMPARE(label(), QStringLiteral("Normal\n{LFE}"));
    correlator->onMode();
    QCOMPARE(correlator->getMode(), MulticorrelatorModeNormal);
    // A mode that is neither of the two is shown as LFE and, like LFE, goes to Normal on the next
    // press, so onMode() always gets back to a valid value.
    correlator->setMode(MulticorrelatorMode(5));
    QCOMPARE(label(), QStringLiteral("Normal\n{LFE}"));
    correlator->onMode();
    QCOMPARE(correlator->getMode(), MulticorrelatorModeNormal);
}

// The memory keeps the lowest value seen since the last reset, and a read gives it instead of the
// live value while the button is held. It is updated by the read of index 0 itself, so a word that
// is never read leaves no trace.
void TestMulticorrelatorInstrument::memoryFollowsTheLowestStereoValue()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* correlator = addInstrument<MulticorrelatorInstrument>(group);
    correlator->setPpmDsp(&group->level);
    correlator->setStereoCorrelatorIndex(1);
    // One display frame: a new word arrives in the program and is then read. The word goes to
    // index 1 because that is the stereo index set above, although the read asks for index 0.
    const auto frame = [&](int word) {
        group->level.setWord(PpmRxPpmCorr, 1, word);
        return correlator->getSsaCorrDat(0);
    };
    // The memory starts at the highest word, so any lower reading replaces it.
    QCOMPARE(correlator->getMemory(), PlusOne);
    frame(PlusHalf);
    frame(MinusPointTwo);
    // The lower -0.2 has been stored by now, but without the button the live value is given.
    QCOMPARE(frame(PlusHalf), PlusHalf);
    correlator->onMemoryPressed();
    QCOMPARE(frame(PlusHalf), MinusPointTwo);
    correlator->onMemoryReleased();
    QCOMPARE(frame(PlusHalf), PlusHalf);
    QCOMPARE(correlator->getMemory(), MinusPointTwo);
    // After the reset the next frame sets the memory anew. The held read below then gives +0.5;
    // without a reset it would still be -0.2.
    correlator->onResetMemory();
    frame(PlusHalf);
    correlator->onMemoryPressed();
    QCOMPARE(frame(PlusHalf), PlusHalf);
    // Any other index reads the stereo correlator too, but leaves the memory alone.
    group->level.setWord(PpmRxPpmCorr, 1, MinusOne);
    // The memory button is still held here, yet the live -1.0 is given and not the stored +0.5.
    QCOMPARE(correlator->getSsaCorrDat(3), MinusOne);
    QCOMPARE(correlator->getMemory(), PlusHalf);
}

// isLowerCorrelation() compares the low 24 bits as signed values and is strict, so equal words are
// not lower.
void TestMulticorrelatorInstrument::correlationOrder_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("than");
    QTest::addColumn<bool>("lower");
    QTest::newRow("-1.0 < +1.0") << MinusOne << PlusOne << true;
    QTest::newRow("+1.0 > -1.0") << PlusOne << MinusOne << false;
    QTest::newRow("-0.2 < +0.5") << MinusPointTwo << PlusHalf << true;
    QTest::newRow("equal") << PlusHalf << PlusHalf << false;
    QTest::newRow("0 < +1.0") << 0 << PlusOne << true;
    // The low 24 bits are -1.0 and 0. The cast is needed because a row value must have the
    // column's type, and the unsigned literal would not be an int.
    QTest::newRow("high bits ignored") << int(0xFF800000u) << 0x7F000000 << true;
    // As an int the first value is negative, but its low 24 bits are 0x400000, which is +0.5. The
    // two words are equal, so the answer is false, where a plain int compare would say true.
    QTest::newRow("negative int, positive word") << int(0x80400000u) << PlusHalf << false;
}

void TestMulticorrelatorInstrument::correlationOrder()
{
    QFETCH(int, word);
    QFETCH(int, than);
    QFETCH(bool, lower);
    QCOMPARE(MulticorrelatorInstrument::isLowerCorrelation(word, than), lower);
}

void TestMulticorrelatorInstrument::readsByCorrelatorGroup_data()
{
    QTest::addColumn<int>("correlatorGroup");
    QTest::newRow("group 0") << 0;
    QTest::newRow("group 1") << 1;
}

// Every block answers position x 100 + index; the memory stays out of it.
void TestMulticorrelatorInstrument::readsByCorrelatorGroup()
{
    // A correlator group owns four consecutive positions: correlation, position, LFE correlation
    // and LFE flag. Group 0 starts at 2 and group 1 at 6, so getSsaPositionDat(10) reads position
    // 7 in group 1 and gives 710.
    QFETCH(int, correlatorGroup);
    ScriptedCorrelatorProgram program;
    for (int position = 2; position < 10; ++position) {
        // The index stays below 100, so each answer tells exactly which position and index were
        // read.
        for (int index = 0; index < 18; ++index)
            program.setWord(position, index, position * 100 + index);
    }
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* correlator = addInstrument<MulticorrelatorInstrument>(group);
    correlator->setMcInfo(&program, correlatorGroup);
    const int base = correlatorGroup * 400;
    QCOMPARE(correlator->getSsaCorrDat(0), base + 200);
    QCOMPARE(correlator->getSsaCorrDat(17), base + 217);
    QCOMPARE(correlator->getSsaPositionDat(10), base + 310);
    QCOMPARE(correlator->getLfeCorrDat(7), base + 407);
    QCOMPARE(correlator->getLfeFlagDat(1), base + 501);
    // Reading index 0 through the correlator program must not feed the stereo memory.
    QCOMPARE(correlator->getMemory(), MulticorrelatorInstrument::ClearedMemory);
    // The program still holds its words, so the zeros below show that the instrument no longer
    // reads from it. It is a local of this test, while the instrument belongs to the group.
    correlator->startDspConfig();
    QCOMPARE(correlator->getSsaCorrDat(0), 0);
    QCOMPARE(correlator->getSsaPositionDat(10), 0);
    QCOMPARE(correlator->getLfeCorrDat(7), 0);
    QCOMPARE(correlator->getLfeFlagDat(1), 0);
}

void TestMulticorrelatorInstrument::detachedReadsGiveZero()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* correlator = addInstrument<MulticorrelatorInstrument>(group);
    group->level.setWord(PpmRxPpmCorr, 0, PlusHalf);
    group->loudness.setWord(SplRxSplNum, 0, 7);
    correlator->setPpmDsp(&group->level);
    correlator->setSplInfo(&group->loudness, 0);
    // These first two reads prove that the connection worked. Without them the zeros after
    // startDspConfig() would say nothing.
    QCOMPARE(correlator->getSsaCorrDat(0), PlusHalf);
    QCOMPARE(correlator->getSplNum(0), 7);
    correlator->startDspConfig();
    QCOMPARE(correlator->getSsaCorrDat(0), 0);
    QCOMPARE(correlator->getSplNum(0), 0);
    // The remaining getters were not given words of their own. They are called to show that a read
    // without a program gives 0.
    QCOMPARE(correlator->getSsaNum(0), 0);
    QCOMPARE(correlator->getSsaLinBin(0), 0);
    QCOMPARE(correlator->getPpmBal(0), 0);
    QCOMPARE(correlator->getPpmBalNum(0), 0);
    QCOMPARE(correlator->getLfeCorrDat(0), 0);
}

// A mode is read by its name; anything else, a hand-edited 5 too, gives Normal.
void TestMulticorrelatorInstrument::modeFromPreset_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("label");
    QTest::newRow("5") << "5" << int(MulticorrelatorModeNormal) << "{Normal}\nLFE";
    QTest::newRow("by name") << "MulticorrelatorModeLfe" << int(MulticorrelatorModeLfe) << "Normal\n{LFE}";
    QTest::newRow("unknown name") << "MulticorrelatorModeSurround" << int(MulticorrelatorModeNormal)
                                  << "{Normal}\nLFE";
}

void TestMulticorrelatorInstrument::modeFromPreset()
{
    QFETCH(QString, mode);
    QFETCH(int, loaded);
    QFETCH(QString, label);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("5.1"));
    auto* correlator = dynamic_cast<MulticorrelatorInstrument*>(
        Instrument::createByType(QStringLiteral("MulticorrelatorInstrument"), group));
    // Has to come before the instrument is used: the cast gives null for an unknown class name or
    // another type.
    QVERIFY(correlator);
    group->addInstrument(correlator);
    // Starts from LFE, so a Normal result must come from loading the text and not from the
    // default.
    correlator->setMode(MulticorrelatorModeLfe);
    loadText(correlator, QStringLiteral("<MulticorrelatorInstrument><Mode>%1</Mode></MulticorrelatorInstrument>").arg(mode));
    QCOMPARE(int(correlator->getMode()), loaded);
    // The label is checked too, because loading has to relabel the action as a mode change does.
    QCOMPARE(correlator->getCurrentControlbarActions().front()->getLabel(), label);
}

QUILLON_TEST(TestMulticorrelatorInstrument)

} // namespace MulticorrelatorInstrumentTest

#include "tst_multicorrelatorinstrument.moc"
