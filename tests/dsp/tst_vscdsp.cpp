/*
 * Checks the vectorscope programs from placement to point stream, on a preset of groups with a
 * scripted device. Configuring the preset assigns each scope a program and its channels; the tests
 * then read the control and gain blocks that were written, or feed the stream and fetch it. One
 * scope gets the single program, while two share a dual program whose second half has its own
 * blocks. Channel numbers are those within the program, so the second scope's gain positions
 * depend on the channels taken by the first. A new configuration may replace the program, so its
 * pointer has to be fetched again from the scope.
 */
#include "testregistry.h"
#include "vectorscopefixture.h"

#include "dsp/dspinputchannel.h"
#include "dsp/vscdsp.h"
#include "dsp/vscdualdsp.h"

#include <QTest>

#include <algorithm>
#include <limits>
#include <vector>

namespace VscDspTest {

using VectorscopeFixture::Preset;

// The words of the block that are not zero, by position.
QList<QPair<int, int>> nonZero(const std::vector<int>& block)
{
    QList<QPair<int, int>> words;
    for (size_t i = 0; i < block.size(); ++i) {
        if (block[i])
            words << qMakePair(int(i), block[i]);
    }
    return words;
}

// The program channels the scope's program took, in creation order.
QList<int> programChannels(const Dsp* program)
{
    QList<int> channels;
    for (DspInputChannel* channel : g_dspController.getDspInputChannels()) {
        // Channels of all programs are in the controller's one list, so they are told apart by the
        // address of their program.
        if (channel->getDsp() == program)
            channels << channel->getDspChannelIndex();
    }
    return channels;
}

// Rising values let a test see from a word where in the stream it came from: counting(10001, 2000)
// runs from 10001 to 12000.
std::vector<int> counting(int from, int count)
{
    std::vector<int> words;
    for (int i = 0; i < count; ++i)
        words.push_back(from + i);
    return words;
}

// The vectorscope programs: placing the scopes, the configuration words they send and
// the fetch of the point stream.
class TestVscDsp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { VectorscopeFixture::prepare(); }
    void cleanupTestCase() { g_configManager.terminate(); }

    void controlWordsFollowRateAndRadius_data();
    void controlWordsFollowRateAndRadius();
    void noSamplerateLeavesControlBlocksZero();
    void gainWordsPickTheSelectedPair_data();
    void gainWordsPickTheSelectedPair();
    void secondScopeGainsFollowTheFirstScopesChannels();
    void dualProgramGivesRolesAndReducedScale();
    void fiveZeroLeavesSlotThreeFree();
    void thirdScopeTakesNoPlace();
    void withoutFreeCoreNoProgram();
    void secondScopeFitsBesideTheFirstScopesChannels_data();
    void secondScopeFitsBesideTheFirstScopesChannels();
    void streamIsFetchedInHalves();
    void faultyStreamCountsStayInTheHalf_data();
    void faultyStreamCountsStayInTheHalf();
    void taskListReadsKeepaliveAndProfile();
};

// At 48 kHz; the radius 60 is that of a 150-pixel view.
void TestVscDsp::controlWordsFollowRateAndRadius_data()
{
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("fourChannels");
    QTest::addColumn<bool>("slowAgc");
    QTest::addColumn<QList<int>>("words");
    // Words 1 to 4 are the same in all rows. Words 5 and 6 grow with the radius, and word 6 is a
    // sixteenth of word 5 here: 466943 / 16 is 29183 after the fraction is cut.
    QTest::newRow("radius 60") << 60 << false << false << QList<int>{7, 0, 256, 274, 0x800227, 466943, 29183};
    // Four channels add bit 0x8 to word 0, making 7 into 15, and bring word 5 down to 15/16:
    // 466944 x 15 / 16 = 437760. Word 6 keeps its value.
    QTest::newRow("4 channels reduce") << 60 << true << false
                                       << QList<int>{15, 0, 256, 274, 0x800227, 437760, 29183};
    // Slow AGC shows only in word 0, as the added bit 0x100.
    QTest::newRow("slow agc") << 60 << false << true << QList<int>{0x107, 0, 256, 274, 0x800227, 466943, 29183};
    // Half the radius gives half of both scale words, again without the fraction: 233471 and
    // 14591.
    QTest::newRow("radius 30 halves") << 30 << false << false
                                      << QList<int>{7, 0, 256, 274, 0x800227, 233471, 14591};
    QTest::newRow("radius 0") << 0 << false << false << QList<int>{7, 0, 256, 274, 0x800227, 0, 0};
}

void TestVscDsp::controlWordsFollowRateAndRadius()
{
    QFETCH(int, radius);
    QFETCH(bool, fourChannels);
    QFETCH(bool, slowAgc);
    QFETCH(QList<int>, words);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("5.1"));
    // Mode and AGC are chosen before the pass, and the radius is given to the program after it,
    // since there is no program earlier.
    scope->setChannelMode(fourChannels ? VectorscopeChannelMode4 : VectorscopeChannelMode2);
    scope->getAgcAttribute()->setValue(slowAgc ? VectorscopeAgcSlow : VectorscopeAgcFast);
    preset.configure();
    VscDsp* program = scope->getVscDsp();
    QVERIFY(program);
    QCOMPARE(program->className(), "VscDsp");
    QCOMPARE(program->getDspFilename(), "VECSCOPE.PBL");
    program->setupVscControl1(radius);
    // Configuring has already written blocks. Dropping them makes sure that the words read below
    // come from this writeConfig().
    preset.forgetWrites();
    program->writeConfig();
    const std::vector<int> sent = preset.lastWords(*program, VscDsp::Control1Command);
    QCOMPARE(QList<int>(sent.begin(), sent.end()), words);
    QCOMPARE(preset.lastWords(*program, VscDsp::Gain1Command).size(), size_t(VscDsp::Gain1Words));
}

void TestVscDsp::noSamplerateLeavesControlBlocksZero()
{
    // Two scopes at rate 0 bring in the dual program, so both control blocks are covered. They are
    // still sent at full length, but stay zero although a radius of 60 was set.
    Preset preset(0);
    VectorscopeInstrument* first = preset.add(QStringLiteral("stereo"));
    preset.add(QStringLiteral("stereo"));
    preset.configure();
    auto* program = dynamic_cast<VscDualDsp*>(first->getVscDsp());
    QVERIFY(program);
    program->setupVscControl1(60);
    program->setupVscControl2(60);
    program->writeConfig();
    QCOMPARE(preset.lastWords(*program, VscDsp::Control1Command), std::vector<int>(VscDsp::ControlWords, 0));
    QCOMPARE(preset.lastWords(*program, VscDualDsp::Control2Command), std::vector<int>(VscDsp::ControlWords, 0));
    // The gains do not depend on the rate.
    QCOMPARE(nonZero(preset.lastWords(*program, VscDsp::Gain1Command)).size(), 2);
}

void TestVscDsp::gainWordsPickTheSelectedPair_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("inputIndex");
    QTest::addColumn<QList<int>>("unityWords");
    // Each channel n has two words: 2n for the first side of the pair and 2n + 1 for the second. L
    // on channel 0 gives word 0, and R on channel 1 gives word 3.
    QTest::newRow("stereo L/R") << "stereo" << 0 << QList<int>{0, 3};
    // LS and RS are on channels 4 and 5 in 5.0 as in 5.1, because 5.0 leaves channel 3 empty: 2 x
    // 4 = 8 and 2 x 5 + 1 = 11.
    QTest::newRow("5.0 LS/RS") << "5.0" << 1 << QList<int>{8, 11};
    QTest::newRow("5.1 LS/RS") << "5.1" << 1 << QList<int>{8, 11};
    // C is channel 2 and R channel 1, so the first side has the higher position: words 4 and 3.
    QTest::newRow("5.1 C/R") << "5.1" << 3 << QList<int>{4, 3};
    QTest::newRow("7.1 LC/RC") << "7.1" << 8 << QList<int>{12, 15};
    // A selection outside the list on either side, or a group without a mode, leaves the gains at
    // zero; the block is still sent with its full length.
    QTest::newRow("index past the list") << "stereo" << 3 << QList<int>{};
    QTest::newRow("negative index") << "5.1" << -1 << QList<int>{};
    QTest::newRow("no channel mode") << "" << 0 << QList<int>{};
}

void TestVscDsp::gainWordsPickTheSelectedPair()
{
    QFETCH(QString, mode);
    QFETCH(int, inputIndex);
    QFETCH(QList<int>, unityWords);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(mode);
    // The selection is made before the pass, which writes the gain block that is read below.
    scope->setSelectedInputIndex(inputIndex);
    preset.configure();
    QVERIFY(scope->getVscDsp());
    const std::vector<int> gains = preset.lastWords(*scope->getVscDsp(), VscDsp::Gain1Command);
    QCOMPARE(gains.size(), size_t(VscDsp::Gain1Words));
    QList<QPair<int, int>> expected;
    for (int word : unityWords)
        expected << qMakePair(word, VscDsp::UnityGain);
    // The rows name the first side first, as in {4, 3} for C/R, while nonZero() goes by position.
    std::sort(expected.begin(), expected.end());
    QCOMPARE(nonZero(gains), expected);
}

void TestVscDsp::secondScopeGainsFollowTheFirstScopesChannels()
{
    Preset preset;
    preset.add(QStringLiteral("stereo"));
    VectorscopeInstrument* second = preset.add(QStringLiteral("stereo"));
    preset.configure();
    auto* program = dynamic_cast<VscDualDsp*>(second->getVscDsp());
    QVERIFY(program);
    const std::vector<int> gains = preset.lastWords(*program, VscDualDsp::Gain2Command);
    QCOMPARE(gains.size(), size_t(VscDualDsp::Gain2Words));
    // The first stereo scope holds channels 0 and 1, so the second has 2 and 3: left is word 2 x 2
    // = 4 and right is word 2 x 3 + 1 = 7. Numbering from its own first channel would give 0 and
    // 3, the first scope's words.
    QCOMPARE(nonZero(gains), (QList<QPair<int, int>>{{4, VscDsp::UnityGain}, {7, VscDsp::UnityGain}}));
    QCOMPARE(nonZero(preset.lastWords(*program, VscDsp::Gain1Command)),
             (QList<QPair<int, int>>{{0, VscDsp::UnityGain}, {3, VscDsp::UnityGain}}));
    QCOMPARE(programChannels(program), (QList<int>{0, 1, 2, 3}));
}

void TestVscDsp::dualProgramGivesRolesAndReducedScale()
{
    Preset preset;
    VectorscopeInstrument* first = preset.add(QStringLiteral("stereo"));
    VectorscopeInstrument* second = preset.add(QStringLiteral("5.1"));
    preset.configure();
    auto* program = dynamic_cast<VscDualDsp*>(first->getVscDsp());
    QVERIFY(program);
    QCOMPARE(second->getVscDsp(), program);
    QCOMPARE(program->className(), "VscDualDsp");
    QCOMPARE(program->getDspFilename(), "VECDUAL.PBL");
    QCOMPARE(first->getDualVectorscopeMode(), DualVectorscopeModeFirst);
    QCOMPARE(second->getDualVectorscopeMode(), DualVectorscopeModeSecond);
    QVERIFY(!first->isSecondVectorscope());
    QVERIFY(second->isSecondVectorscope());
    QCOMPARE(program->getNumChannels(), 6);

    program->setupVscControl1(60);
    program->setupVscControl2(60);
    // Only the blocks of the next writeConfig() may be counted, as the exact list of commands is
    // compared below.
    preset.forgetWrites();
    program->writeConfig();
    const QList<int> commands{VscDualDsp::Control2Command, VscDualDsp::Gain2Command};
    QList<int> sent;
    for (const ScriptedHardwareDevice::DspWrite& write : preset.writes())
        sent << write.command;
    // The order is fixed: control and then gains for the first scope, followed by the same two for
    // the second.
    QCOMPARE(sent, (QList<int>{VscDsp::Control1Command, VscDsp::Gain1Command, VscDualDsp::Control2Command,
                               VscDualDsp::Gain2Command}));
    for (int command : {VscDsp::Control1Command, VscDualDsp::Control2Command}) {
        const std::vector<int> control = preset.lastWords(*program, command);
        // Sharing the program gives both scopes the words of the four-channel case, 15 and 437760,
        // although no channel mode was set here.
        QCOMPARE(control[0], 15);
        QCOMPARE(control[5], 437760);
    }
    // A rebuild with one scope left makes it a single scope again.
    g_configManager.deleteInstrumentGroup(second->getAudioGroup());
    // The second scope went with its group, so only the first is followed from here. Its program
    // is asked for anew, because the dual one is replaced by a single one.
    preset.configure();
    QVERIFY(first->getVscDsp());
    QCOMPARE(first->getVscDsp()->className(), "VscDsp");
    QCOMPARE(first->getDualVectorscopeMode(), DualVectorscopeModeNone);
    QVERIFY(!first->isSecondVectorscope());
}

// The second scope's channels start after the slot the first 5.0 scope leaves free,
// not on its last channel.
void TestVscDsp::fiveZeroLeavesSlotThreeFree()
{
    Preset preset;
    VectorscopeInstrument* first = preset.add(QStringLiteral("5.0"));
    VectorscopeInstrument* second = preset.add(QStringLiteral("stereo"));
    preset.configure();
    // The 5.0 scope takes 0, 1, 2, 4 and 5, so the stereo scope gets 6 and 7 and its gains are at
    // 2 x 6 = 12 and 2 x 7 + 1 = 15. Starting at the channel count, 5, would put two inputs on
    // channel 5.
    QCOMPARE(programChannels(first->getVscDsp()), (QList<int>{0, 1, 2, 4, 5, 6, 7}));
    QCOMPARE(nonZero(preset.lastWords(*second->getVscDsp(), VscDualDsp::Gain2Command)),
             (QList<QPair<int, int>>{{12, VscDsp::UnityGain}, {15, VscDsp::UnityGain}}));
}

// Three scopes (a preset bypasses the resource test): the single program serves two,
// the third gets no program and no channels, so the others keep theirs.
void TestVscDsp::thirdScopeTakesNoPlace()
{
    Preset preset;
    VectorscopeInstrument* first = preset.add(QStringLiteral("stereo"));
    VectorscopeInstrument* second = preset.add(QStringLiteral("stereo"));
    VectorscopeInstrument* third = preset.add(QStringLiteral("5.1"));
    preset.configure();
    VscDsp* program = first->getVscDsp();
    QVERIFY(program);
    QCOMPARE(program->className(), "VscDsp");
    QCOMPARE(second->getVscDsp(), program);
    QVERIFY(second->isSecondVectorscope());
    QCOMPARE(third->getVscDsp(), nullptr);
    QVERIFY(!third->isSecondVectorscope());
    // Two stereo groups account for these four channels; a 5.1 group let in by mistake would add
    // its own to the list.
    QCOMPARE(programChannels(program), (QList<int>{0, 1, 2, 3}));
    QCOMPARE(program->getSecondScope(), second);
    // Both callbacks have to return without a program to write to; reaching the end of the test is
    // the check.
    third->onMode();
    third->onInputChannelCombination(2);
}

// The pair of a real rebuild takes both cores: no program, nothing written for the
// scope, the callbacks skip their write.
void TestVscDsp::withoutFreeCoreNoProgram()
{
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("5.1"));
    preset.configure();
    // The first pass proves that the scope can get a program, so the null pointer after the second
    // pass comes from the missing core.
    QVERIFY(scope->getVscDsp());
    preset.configure(0);
    QCOMPARE(scope->getVscDsp(), nullptr);
    preset.forgetWrites();
    scope->onMode();
    scope->onInputChannelCombination(1);
    QVERIFY(preset.writes().empty());
    QVERIFY(!g_dspController.isVectorscopeInstrumentPossible(scope->getAudioGroup()));
}

void TestVscDsp::secondScopeFitsBesideTheFirstScopesChannels_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("possible");
    // Six and six channels meet the limit of 12 exactly, which still counts as possible.
    QTest::newRow("5.1 beside 5.1, 12 channels") << "5.1" << "5.1" << true;
    QTest::newRow("stereo beside 3.1") << "stereo" << "3.1" << true;
}

// After a pass with one scope, a second fits while both groups' channels are at most 12
// (the fixture's boards give no group more than six); a third never does.
void TestVscDsp::secondScopeFitsBesideTheFirstScopesChannels()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, possible);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(first);
    preset.configure();
    QCOMPARE(scope->getVscDsp()->getNumChannels(), scope->getAudioGroup()->getChannelCount());
    // This group is only asked about and is not added to the preset. The same question is put once
    // with one scope configured and once with two.
    auto other = AudioGroupFixture::makeGroup(second, true, QString());
    QCOMPARE(g_dspController.isVectorscopeInstrumentPossible(other.get()), possible);
    preset.add(second);
    preset.configure();
    QVERIFY(!g_dspController.isVectorscopeInstrumentPossible(other.get()));
}

void TestVscDsp::streamIsFetchedInHalves()
{
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    preset.configure();
    VscDsp* program = scope->getVscDsp();
    QVERIFY(program);
    QCOMPARE(program->getBufferSize(), 0);
    // 12000 waiting words are more than one fetch may take, so they need two: 10000 and then 2000.
    preset.hardware.device.setSscRing(16384, 0, 0);
    preset.hardware.device.queueSscWords(counting(1, 12000));

    program->update();
    // The buffer has two halves, and each fetch fills the one not handed out last. The pointer
    // kept here lets the test see when its half is used again.
    const int* firstRead = program->getBuffer();
    QCOMPARE(program->getBufferSize(), VscDsp::MaxFetchWords);
    QCOMPARE(std::vector<int>(firstRead, firstRead + 10000), counting(1, 10000));
    QCOMPARE(preset.hardware.device.sscUpdateReadInfo(), 2000);

    // readBuffer() fetches and returns the half just filled. The first half stays as it was during
    // this fetch.
    const int* secondRead = program->readBuffer();
    QCOMPARE(secondRead, program->getBuffer());
    QVERIFY(secondRead != firstRead);
    QCOMPARE(program->getBufferSize(), 2000);
    QCOMPARE(std::vector<int>(secondRead, secondRead + 2000), counting(10001, 2000));
    // The first read half is the next fetch's write half.
    preset.hardware.device.queueSscWords(counting(-5, 3));
    // The third fetch is back in the first half and writes over its start, so words from a fetch
    // last for one further fetch and have to be used or copied by then.
    QCOMPARE(program->readBuffer(), firstRead);
    QCOMPARE(std::vector<int>(firstRead, firstRead + 3), counting(-5, 3));
}

void TestVscDsp::faultyStreamCountsStayInTheHalf_data()
{
    QTest::addColumn<int>("waiting");
    QTest::addColumn<int>("fetched");
    QTest::newRow("negative") << -1 << 0;
    // The lowest int has no positive counterpart, so a limit that relied on negating or taking the
    // absolute value would fail here.
    QTest::newRow("most negative") << std::numeric_limits<int>::min() << 0;
    // One below the limit passes unchanged, while the next row is cut to 10000, the most a half is
    // given.
    QTest::newRow("9999") << 9999 << 9999;
    QTest::newRow("a million") << 1000000 << 10000;
}

void TestVscDsp::faultyStreamCountsStayInTheHalf()
{
    QFETCH(int, waiting);
    QFETCH(int, fetched);
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    preset.configure();
    preset.hardware.device.setSscRing(4096, 0, 0);
    // The device reports this count whatever is really queued; only the size taken over is
    // checked, not the words.
    preset.hardware.device.setSscReadSpace(waiting);
    scope->getVscDsp()->update();
    QCOMPARE(scope->getVscDsp()->getBufferSize(), fetched);
}

void TestVscDsp::taskListReadsKeepaliveAndProfile()
{
    Preset preset;
    VectorscopeInstrument* scope = preset.add(QStringLiteral("stereo"));
    preset.configure();
    const Dsp* program = scope->getVscDsp();
    QVERIFY(program);
    QCOMPARE(program->getFrameWords(), 10);
    QCOMPARE(int(program->getTasks().size()), 2);
    // The boot call is matched as text with the program's own DSP and core numbers, so loading the
    // right file onto another core would fail.
    QVERIFY(preset.hardware.device.calls().contains(QStringLiteral("dspBoot(%1,%2,VECSCOPE.PBL)")
                                                        .arg(program->getDspNumber())
                                                        .arg(program->getCoreNumber())));
}

QUILLON_TEST(TestVscDsp)

} // namespace VscDspTest

#include "tst_vscdsp.moc"
