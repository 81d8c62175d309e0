/*
 * Checks the radar instrument from its saved settings and engine parameters to its value queues,
 * texts, control bar and the readings it lends to its group. In the frame tests, scripted result
 * words go onto the level and loudness programs, fetch() selects the newest frame and update()
 * queues one value per fetched frame; updateAsync() then empties the queues and publishes the
 * engine's record, which the text and value getters read. RecordedRadar lets a test write that
 * record itself. The programs and output data hang on the global g_dspController, so groups must
 * be set up on the programs before result words are written, and the configuration is started anew
 * after each test.
 */
#include "audiogroupfixture.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "menutestharness.h"
#include "scriptedprograms.h"
#include "stubinstrument.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/loudnesstype/loudnesstype.h"
#include "dsp/dspcontroller.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/radarintegratedoutputdata.h"
#include "dsp/radarlraoutputdata.h"
#include "dsp/shortoutputdata.h"
#include "dsp/spldsp.h"
#include "dsp/sploutputdata.h"
#include "instrument/radarinstrument.h"
#include "instrumentview/instrumentview.h"
#include "instrumentview/radarview.h"
#include "menu/radarmenu.h"
#include "menubase/action.h"
#include "menubase/controlbar.h"
#include "view/widget.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <memory>
#include <thread>

namespace RadarTest {

using namespace LoudnessInstrumentTest;

using Record = CKXLoudnessDescriptors::Descriptors;

// A radar whose engine record the test writes; updateAsync publishes it as it
// publishes the engine's.
class RecordedRadar : public RadarInstrument
{
public:
    // BarInstrument is a virtual base, so the most derived class has to initialise it here; an
    // initialiser for it inside RadarInstrument has no effect on a RecordedRadar.
    explicit RecordedRadar(AudioGroup* group)
        : BarInstrument(group)
        , RadarInstrument(group)
    {
    }
    // Changes the engine's side only: the getters show the record after the next updateAsync().
    // The write takes no lock, so it belongs on the thread that calls updateAsync().
    void setEngineRecord(const Record& record) { m_engineDescriptors = record; }
    void publish(const Record& record)
    {
        setEngineRecord(record);
        updateAsync();
    }
};

// An instrument of the radar's group that needs the group's integrated loudness and
// loudness range.
class MeasuringNeighbour : public StubInstrument
{
public:
    explicit MeasuringNeighbour(InstrumentGroup* group)
        : StubInstrument(QStringLiteral("LoudnessSumInstrument"), group)
    {
    }
    // These two answers make the configuration pass give the group real outputs for integrated
    // loudness and range, where a radar alone gets empty ones.
    bool isLoudnessIntegratedRequired() override { return true; }
    bool isLraRequired() override { return true; }
};

const QString RadarClass = QStringLiteral("RadarInstrument");

// A radar added to a new group of the preset that lists it first.
RecordedRadar* addRadar(AudioGroupFixture::GroupSetup setup = AudioGroupFixture::GroupSetup())
{
    // The set-up is a copy, so the caller's list stays as it was. A caller that already names the
    // radar keeps its own order, and the class is not entered twice.
    if (!setup.classNames.contains(RadarClass))
        setup.classNames.prepend(RadarClass);
    AudioGroup* group = AudioGroupFixture::addListedGroup(setup);
    auto* radar = new RecordedRadar(group);
    group->addInstrument(radar);
    return radar;
}

// The analog correction factor of a group: 10^((24 - dBu at 0 dBFS) / 20), 1 when digital.
float correctionFactor(AudioGroup* group)
{
    // With 18 dBu at 0 dBFS the factor is 10^(6/20), about 2.0; with 24 dBu it is 1, the same as
    // for a digital group.
    return group->isDigital() ? 1.0f : std::pow(10.0f, (24.0f - group->getDbFor0dbfs()) / 20.0f);
}

// The queued values of one DSP frame.
float momentaryValue(int word, float factor)
{
    // The word becomes a fraction of the largest positive 24-bit value, and the scaled amplitude
    // is squared. With factor 1, 0x400000 gives 0.5, then 0.542 and finally about 0.294. The
    // square also removes the sign of a negative word.
    const float amplitude = float(word) / 8388607.0f * (1.08407f * factor);
    return amplitude * amplitude;
}

float shortTermValue(float db, float factor)
{
    // The level in dB is turned back into an amplitude before squaring. At -100 dB and factor 1
    // that is 0.00001 times about 1.082, squared about 1.17e-10, so even the lowest level used
    // here is queued as a value above 0.
    const float amplitude = std::pow(10.0f, db / 20.0f) * (std::pow(10.0f, 0.034406f) * factor);
    return amplitude * amplitude;
}

float truePeakValue(int word, float factor)
{
    // Linear in the word and not squared, unlike the two loudness values: with factor 1, 0x400000
    // gives about 1.0 and 0x200000 about 0.5.
    return 2.3841864e-7f * factor * float(word);
}

int momentaryIndex(AudioGroup* group)
{
    // The momentary output stands first in the group's list. value(0) yields a null pointer for an
    // empty list, the cast passes it on, and index 0 is then the fallback.
    auto* momentary = dynamic_cast<SplOutputData*>(group->getLoudnessOutputDatas().value(0));
    return momentary ? momentary->getDspDataIndex() : 0;
}

// Result words of a frame on the group's programs.
void setMomentaryBinWord(AudioGroup* group, int frame, int word)
{
    // The group's program is dereferenced unchecked, so the group must already be on a loudness
    // program, as it is once FrameReadingPrograms exists. This is the word that update() queues as
    // the momentary value.
    setFrameWord(*group->getSplDsp(), g_splCommands, frame, SplRxItuSplBinRadar, momentaryIndex(group), word);
}

void setMomentaryNumWord(AudioGroup* group, int frame, int word)
{
    // Another result word of the same momentary output: getPeakDb10() reads this one, while the
    // queue takes the one written by setMomentaryBinWord().
    setFrameWord(*group->getSplDsp(), g_splCommands, frame, SplRxSplNum, momentaryIndex(group), word);
}

void setTruePeakWord(AudioGroup* group, int frame, int dspChannel, int word)
{
    // dspChannel counts over all groups on the level program. A group's own channels start at
    // getLastPpmStartOffset(), which is 2 when one stereo group stands before it.
    setFrameWord(*group->getPpmDsp(), g_ppmCommands, frame, PpmRxTruePeakNum, dspChannel, word);
}

// The frame-reading level and loudness programs with the groups on them in order, as
// the controller's pass places them; the radar's set-up then has the loudness program
// build its group's outputs. The output data and input channels go before the programs.
class FrameReadingPrograms
{
public:
    // The order of the groups fixes their channels on the programs, so a test that needs a group
    // at an offset other than 0 lists another group before it.
    FrameReadingPrograms(std::initializer_list<AudioGroup*> groups, RadarInstrument* radar)
    {
        // A reserved pair starts its internal sum channels again; its own programs go,
        // so that these take the groups.
        g_dspController.reserveNextPpmSpl();
        g_dspController.startConfig();
        for (AudioGroup* group : groups) {
            ppm.setupAudioGroup(group);
            spl.setupAudioGroup(group);
        }
        radar->setupDsp();
        spl.setupRadar(radar);
    }
    // A destructor's body runs before the members are destroyed, so the configuration starts anew
    // while both programs still exist and the groups let go of them in time.
    ~FrameReadingPrograms() { g_dspController.startConfig(); }
    // The end of a copy would start the configuration anew while the groups are still being read
    // through the original.
    FrameReadingPrograms(const FrameReadingPrograms&) = delete;
    FrameReadingPrograms& operator=(const FrameReadingPrograms&) = delete;

    ScriptedPpmDsp ppm;
    ScriptedSplDsp spl;
};

// The frame loop's fetch of that many result frames, which selects the newest.
void fetch(ScriptedHardwareDevice& device, int frames)
{
    // The count also fixes the item index: after three frames, 0 to 2, the controller stands at
    // index 2. Words written to frame 3 and beyond are then not read.
    device.setTasklistData(frames, {}, {});
    g_dspController.update();
}

QStringList labels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList texts;
    for (const std::shared_ptr<Action>& action : actions)
        texts << action->getLabel();
    return texts;
}

// The checkbox actions whose box is ticked.
QStringList selectedLabels(const std::vector<std::shared_ptr<Action>>& actions)
{
    QStringList texts;
    for (const std::shared_ptr<Action>& action : actions) {
        if (action->isCheckbox() && action->isSelected())
            texts << action->getLabel();
    }
    return texts;
}

// The instruments screen of one radar: its focused view and both control bars placed
// as on the meter, on the menu harness.
struct RadarScreen
{
    // The constructor's order matters: the main widget comes before the bars that take it as
    // parent, and the view has the focus and the menu knows both bars before updateControlbar()
    // fills the instrument bar with the radar's actions.
    RadarScreen(RadarInstrument* radar, TestSupport::MenuTestHarness::Orientation orientation,
                TestSupport::MenuTestHarness::Scheme scheme)
        : menu(orientation, scheme)
    {
        menu.instruments()->showNewMenu(false);
        const int w = menu.width();
        const int h = menu.height();
        const int barHeight = g_controlbarHeight;
        const bool portrait = orientation == TestSupport::MenuTestHarness::Portrait;
        g_mainWidget = new Widget(0, 0, w, h, nullptr);
        auto* view = new InstrumentView(20, 20, w - 40, h - 3 * barHeight, radar);
        view->setFocus(true, false);
        // In portrait both bars take the full width, this one above the main bar. In landscape
        // they share the bottom row and overlap by three pixels: at a width of 800 this bar covers
        // 0 to 401 and the main bar 399 to 799.
        instrumentBar = new Controlbar(0, h - (portrait ? 2 : 1) * barHeight, portrait ? w : w / 2 + 2, barHeight,
                                       g_mainWidget);
        mainBar = new Controlbar(portrait ? 0 : w / 2 - 1, h - barHeight, portrait ? w : w / 2 + 1, barHeight,
                                 g_mainWidget);
        instrumentBar->setVisible(true);
        mainBar->setVisible(true);
        menu.setControlbars(mainBar, instrumentBar);
        mainBar->addMainActions();
        mainBar->update();
        radar->initActionCallbacks();
        menu.instruments()->resetActionIndex();
        menu.instruments()->updateControlbar();
        menu.step();
    }

    // The label has to match exactly, line breaks and braces included. Without a match the result
    // is null, which press() reports as a failure.
    std::shared_ptr<Action> barAction(const QString& label) const
    {
        for (const std::shared_ptr<Action>& action : instrumentBar->getActions()) {
            if (action->getLabel() == label)
                return action;
        }
        return nullptr;
    }
    // A press and release of the action, run by the next frame.
    void press(const std::shared_ptr<Action>& action)
    {
        // A failed QVERIFY returns from press() only; the calling test goes on with the failure
        // recorded, so the checks after it may fail in turn.
        QVERIFY(action);
        action->process();
        menu.step();
    }
    QStringList barLabels() const { return labels(instrumentBar->getActions()); }

    TestSupport::MenuTestHarness menu;
    Controlbar* instrumentBar = nullptr;
    Controlbar* mainBar = nullptr;
};

class TestRadarInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void newRadarSavesItsSettingsAndActions();
    void allowedByTheStandard_data();
    void allowedByTheStandard();
    void setupFollowsTheScale_data();
    void setupFollowsTheScale();
    void windowsOfEveryItem_data();
    void windowsOfEveryItem();
    void setupCountsEachRadarAndBuildsTheGroupsOutputs();
    void framesQueueTheirValues_data();
    void framesQueueTheirValues();
    void queuesStopAtTheirCapacity();
    void measurementTime();
    void descriptorTexts_data();
    void descriptorTexts();
    void noReadingUntilTheEngineGives();
    void compactCaptions_data();
    void compactCaptions();
    void peakLevel_data();
    void peakLevel();
    void controlBarPages_data();
    void controlBarPages();
    void groupFindsItsRadar();
    void radarFeedsTheGroupsIntegratedAndRange();
    void threadsShareOnlyQueuesAndRecord();
    void badInputIsHarmless_data();
    void badInputIsHarmless();

protected:
    void initTest() override { g_DemoModus = 0; }
    // Keeps programs and counts set up by one test from reaching the next through the global
    // controller, also when a test returned early on a failed check.
    void cleanupTest() override { g_dspController.startConfig(); }
};

// The eight settings with their initial items, the actions and the fixed answers; the
// element loads into a fresh radar and saves the same, a value beyond the limits
// included.
void TestRadarInstrument::newRadarSavesItsSettingsAndActions()
{
    RecordedRadar* radar = addRadar();
    QCOMPARE(radar->className(), QStringLiteral("RadarInstrument"));
    QCOMPARE(radar->getLabel(), QStringLiteral("Radar"));
    QCOMPARE(radar->getMinPixelWidth(), 100);
    QCOMPARE(radar->getMinPixelHeight(), 100);
    QCOMPARE(radar->getInstrumentRotation(), InstrumentRotationNone);
    radar->setInstrumentRotation(InstrumentRotationHorizontal);
    // The radar has no rotation: the setter may be called, but the value stays at none.
    QCOMPARE(radar->getInstrumentRotation(), InstrumentRotationNone);
    QVERIFY(!radar->isLoudnessIntegratedRequired());
    QVERIFY(!radar->isLraRequired());
    QVERIFY(!radar->isMaxRequired());
    // The caller owns the new menu. The temporary pointer keeps it alive to the end of the whole
    // expression, so the cast still looks at a living object.
    QVERIFY(dynamic_cast<RadarMenu*>(std::unique_ptr<MenuScreen>(radar->createMenu()).get()));
    QCOMPARE(radar->getControlbarPage(), int(RadarInstrument::MainPage));
    QVERIFY(!radar->getSpeedAction()->isButtonEnableable());
    QVERIFY(!radar->getResolutionAction()->isGlobalButtonEnableable());
    QVERIFY(radar->getInstrumentModeAction()->isButtonEnableable());

    const QString text = savedText(radar);
    // The comparison is exact, so a new setting, another default or another order of the elements
    // has to be entered in this file as well.
    QCOMPARE(text, QString::fromUtf8(TestSupport::readFile(TestSupport::testData("config/radar/radar_new.xml"))));
    RecordedRadar* fresh = addRadar();
    loadText(fresh, text);
    QCOMPARE(savedText(fresh), text);

    QString beyond = text;
    beyond.replace(QStringLiteral("<LowLevelBelow>-9<"), QStringLiteral("<LowLevelBelow>10000<"));
    // Makes sure that the replacement found its text. If the initial value were no longer -9, the
    // steps below would test an unchanged element.
    QVERIFY(beyond != text);
    loadText(fresh, beyond);
    // Loading does not clamp: 10000 stays although the attribute's maximum is -6, and it is
    // written back as it came.
    QCOMPARE(fresh->getLowLevelBelow(), 10000);
    QCOMPARE(fresh->getLowLevelBelowAttribute()->getMaxValue(), -6);
    QCOMPARE(savedText(fresh), beyond);
}

void TestRadarInstrument::allowedByTheStandard_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("EBU stereo") << "stereo" << "EBU" << true;
    QTest::newRow("ITU 5.1") << "5.1" << "ITU_BS_1771" << true;
    QTest::newRow("EBU single") << "single" << "EBU" << false;
    QTest::newRow("SPL stereo") << "stereo" << "SPL" << false;
    QTest::newRow("no standard") << "stereo" << "" << false;
}

// Each row makes a group outside the preset and asks with its loudness type, which a group without
// a standard may lack.
void TestRadarInstrument::allowedByTheStandard()
{
    QFETCH(QString, mode);
    QFETCH(QString, standard);
    QFETCH(bool, allowed);
    const auto group = AudioGroupFixture::makeListedGroup({{}, mode, QStringLiteral("digital"), standard});
    LoudnessType* type = group->getLoudnessType();
    QCOMPARE(RadarInstrument::isAllowed(group.get(), type), allowed);
    // Leaving out the group changes no answer, in the single-channel row either, so the loudness
    // type alone decides in these rows.
    QCOMPARE(RadarInstrument::isAllowed(nullptr, type), allowed);
}

void TestRadarInstrument::setupFollowsTheScale_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<int>("target");
    QTest::newRow("relative") << "EBU" << "Rel" << false << -23;
    QTest::newRow("absolute") << "EBU" << "Abs" << true << -23;
    // The correction scale counts as absolute, and choosing it leaves the target at the -23 of the
    // standard.
    QTest::newRow("correction") << "EBU" << "ATSC0" << true << -23;
    QTest::newRow("ITU, absolute") << "ITU_BS_1771" << "Abs" << true << -24;
    QTest::newRow("no standard") << "" << "" << false << 0;
}

// Unit, scale kind and the engine's target and sensitivity; the view link goes.
void TestRadarInstrument::setupFollowsTheScale()
{
    QFETCH(QString, standard);
    QFETCH(QString, scale);
    QFETCH(bool, absolute);
    QFETCH(int, target);
    RecordedRadar* radar = addRadar({{}, QStringLiteral("stereo"), QStringLiteral("digital"), standard});
    AudioGroup* group = radar->getAudioGroup();
    // A group without a standard may have no loudness type and so no scale to choose; the radar
    // then has to fall back to a relative scale with target 0.
    if (LoudnessType* type = group->getLoudnessType())
        type->getScaleNameAttribute()->setValue(scale);
    group->setTruepeakOverSensitivity(TruepeakOverSensitivity_3db);
    // Too small for video memory: the view only registers.
    const std::unique_ptr<InstrumentView> view(radar->createView(0, 0, 1, 1));
    QVERIFY(dynamic_cast<RadarView*>(view.get()));
    QCOMPARE(radar->getRadarView(), view.get());
    radar->setupDsp();

    // The view object is still alive at this point, so it is the set-up that cleared the link and
    // not the view's destructor.
    QVERIFY(!radar->getRadarView());
    QCOMPARE(radar->isAbsoluteScale(), absolute);
    const QString unit = absolute ? QStringLiteral("LUFS") : QStringLiteral("LU");
    QCOMPARE(radar->getUnit(), unit);
    QCOMPARE(radar->getDescriptorUnit(RadarDescriptorProgramLoudness), unit);
    QCOMPARE(radar->getDescriptorUnit(RadarDescriptorSlidingLoudness), unit);
    // A range is a difference between two levels, so its unit stays LU on an absolute scale too.
    QCOMPARE(radar->getDescriptorUnit(RadarDescriptorLoudnessRange), QStringLiteral("LU"));
    const CKXLoudnessDescriptors::Parameters& parameters = radar->getEngineParameters();
    QCOMPARE(parameters.relativeScale, absolute ? 0 : 1);
    QCOMPARE(parameters.targetLevel, float(target));
    QCOMPARE(parameters.truePeakOverSensitivity, -3.0f);
    // The windows of a radar whose settings nobody touched, 10 and 3 seconds. They are the entries
    // at index 2 of the sliding list and index 1 of the maximum list in the rows of the next test.
    QCOMPARE(parameters.slidingLoudnessTime, 10.0f);
    QCOMPARE(parameters.loudnessMaxTime, 3.0f);
}

void TestRadarInstrument::windowsOfEveryItem_data()
{
    QTest::addColumn<int>("sliding");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<float>("slidingSeconds");
    QTest::addColumn<float>("maximumSeconds");
    // The position in each array is the number of the setting's item, so a new or moved item has
    // to be entered here at the same place.
    const float sliding[] = {3, 6, 10, 15, 30, 60, 120, 240, 480};
    const float maximum[] = {0.4f, 3, 4, 5, 10};
    // Nine rows cover both lists, because i % 5 starts the shorter one again: row 5 pairs 60
    // seconds with 0.4, and row 7 pairs 240 seconds with 4.
    for (int i = 0; i < 9; ++i)
        QTest::addRow("sliding %d, max %d", i, i % 5) << i << i % 5 << sliding[i] << maximum[i % 5];
    // Items outside the lists leave the fields as the engine gave them.
    QTest::newRow("sliding 9, max 5") << 9 << 5 << 0.0f << 0.0f;
    QTest::newRow("sliding -1, max -1") << -1 << -1 << 0.0f << 0.0f;
}

// The item numbers are cast to the enumerations, so the rows can also set values that no menu
// offers. The set-up then has to cope with them by itself.
void TestRadarInstrument::windowsOfEveryItem()
{
    QFETCH(int, sliding);
    QFETCH(int, maximum);
    QFETCH(float, slidingSeconds);
    QFETCH(float, maximumSeconds);
    RecordedRadar* radar = addRadar();
    radar->getKxSlidingLoudnessAttribute()->setValue(KxSlidingLoudness(sliding));
    radar->getKxLoudnessMaxAttribute()->setValue(KxLoudnessMax(maximum));
    radar->setupDsp();
    QCOMPARE(radar->getEngineParameters().slidingLoudnessTime, slidingSeconds);
    QCOMPARE(radar->getEngineParameters().loudnessMaxTime, maximumSeconds);
}

// Each radar's set-up counts once: two radars leave room for no third. The first has
// the loudness program build its group's outputs, without the results it needs none of.
void TestRadarInstrument::setupCountsEachRadarAndBuildsTheGroupsOutputs()
{
    const InstalledDevice installed;
    RecordedRadar* first = addRadar();
    AudioGroup* spare = AudioGroupFixture::addListedGroup({{RadarClass}});
    runConfigurationPass();
    // The spare group names the radar class in its list but holds no radar, so it adds nothing to
    // the count and can ask for one more: yes beside one radar, no beside two.
    QVERIFY(g_dspController.isRadarInstrumentPossible(spare));
    AudioGroup* group = first->getAudioGroup();
    QCOMPARE(group->getSplDsp(), g_dspController.getCurrentSplDsp());
    const QList<OutputData*> outputs = group->getLoudnessOutputDatas();
    QCOMPARE(outputs.size(), 9);
    QVERIFY(dynamic_cast<SplOutputData*>(outputs.at(0)));
    // Positions 2 and 3 belong to integrated loudness and loudness range. No instrument of this
    // group needs them, so empty outputs hold the places and the positions of the others stay the
    // same.
    QVERIFY(dynamic_cast<EmptyOutputData*>(outputs.at(2)));
    QVERIFY(dynamic_cast<EmptyOutputData*>(outputs.at(3)));

    addRadar();
    runConfigurationPass();
    QVERIFY(!g_dspController.isRadarInstrumentPossible(spare));
}

void TestRadarInstrument::framesQueueTheirValues_data()
{
    QTest::addColumn<QString>("domain");
    QTest::newRow("digital") << "digital";
    QTest::newRow("analog") << "analog";
}

// Three frames of one display frame, the radar's group second on the programs: one
// value each per queue by the momentary word, the short-term level and the largest
// true-peak word of the group's own channels, words taken as 24-bit words.
void TestRadarInstrument::framesQueueTheirValues()
{
    QFETCH(QString, domain);
    InstalledDevice installed;
    AudioGroup* before = AudioGroupFixture::addListedGroup({});
    RecordedRadar* radar = addRadar({{}, QStringLiteral("stereo"), domain});
    AudioGroup* group = radar->getAudioGroup();
    const FrameReadingPrograms programs({before, group}, radar);
    const float f = correctionFactor(group);
    // The stereo group before it takes channels 0 and 1, so the radar's group owns 2 and 3. The
    // loop below writes channels 1 to 4, one neighbour on each side.
    const int first = group->getLastPpmStartOffset();
    QCOMPARE(first, 2);

    const int momentary[] = {0x400000, 0x900000, 0x1234567};
    // Within 24 bits, 0x900000 has bit 23 set and counts as -0x100000, whose sign the square
    // removes. 0x1234567 loses the bit above the 24 and leaves 0x234567.
    const int folded[] = {0x400000, 0x800000 - 0x900000, 0x234567};
    // Per frame: the channel before the group, its two channels and the one after.
    const int peaks[3][4] = {{0x7FFFFF, 0x200000, 0xC00000, 0x7FFFFF},
                             {0x7FFFFF, -5, 0x3FFFFF, 0x7FFFFF},
                             {0x7FFFFF, 0x1000010, 0x8, 0x7FFFFF}};
    // Frame 0: 0xC00000 has bit 23 set and loses against 0x200000. Frame 1: -5 loses against
    // 0x3FFFFF. Frame 2: 0x1000010 shrinks to 0x10 and beats 8. The neighbouring channels hold
    // 0x7FFFFF, which would win in each frame if a channel outside the group were read.
    const int loudest[] = {0x200000, 0x3FFFFF, 0x10};
    // A fourth frame gets full-scale words although only three are fetched, so reading one frame
    // too many would show.
    for (int frame = 0; frame < 4; ++frame) {
        setMomentaryBinWord(group, frame, frame < 3 ? momentary[frame] : 0x7FFFFF);
        for (int c = 0; c < 4; ++c)
            setTruePeakWord(group, frame, first - 1 + c, frame < 3 ? peaks[frame][c] : 0x7FFFFF);
    }
    fetch(installed.device, 3);
    // The short-term level comes from this output and not from a frame word. The reset gives it a
    // known level of -100 dB, so the three queued values are equal.
    radar->getShortOutputData()->reset();
    QCOMPARE(radar->getShortDb(), -100.0f);
    group->start(false);

    radar->update();
    QCOMPARE(g_dspController.getItemIndex(), 2);
    RadarInstrument::QueuedBlocks queued = radar->getQueuedBlocks();
    QCOMPARE(queued.momentary.size(), size_t(3));
    QCOMPARE(queued.shortTerm.size(), size_t(3));
    QCOMPARE(queued.truePeak.size(), size_t(3));
    // Index 0 is the oldest frame: the queues keep the order in which the frames arrived.
    for (int frame = 0; frame < 3; ++frame) {
        QCOMPARE(queued.momentary[size_t(frame)], momentaryValue(folded[frame], f));
        QCOMPARE(queued.shortTerm[size_t(frame)], shortTermValue(-100.0f, f));
        QCOMPARE(queued.truePeak[size_t(frame)], truePeakValue(loudest[frame], f));
    }

    // Stopped: no peaks. Without a level program: peaks of 0.
    group->stop();
    // No fetch lies between the calls, so update() goes over the same three frames again. The two
    // loudness queues grow to 6 while the peaks stay at 3, which means that the queues can differ
    // in length.
    radar->update();
    queued = radar->getQueuedBlocks();
    QCOMPARE(queued.momentary.size(), size_t(6));
    QCOMPARE(queued.shortTerm.size(), size_t(6));
    QCOMPARE(queued.truePeak.size(), size_t(3));
    group->start(false);
    group->setPpmDsp(nullptr);
    // A missing level program does not shorten the queue: three zeros are added while the group
    // runs, and 3 + 3 gives 6.
    radar->update();
    queued = radar->getQueuedBlocks();
    QCOMPARE(queued.truePeak.size(), size_t(6));
    QCOMPARE(queued.truePeak.back(), 0.0f);

    radar->updateAsync();
    queued = radar->getQueuedBlocks();
    QVERIFY(queued.momentary.empty() && queued.shortTerm.empty() && queued.truePeak.empty());
}

// While the update thread stalls, newer values are dropped; updateAsync empties all
// three queues, which fill again.
void TestRadarInstrument::queuesStopAtTheirCapacity()
{
    InstalledDevice installed;
    RecordedRadar* radar = addRadar();
    AudioGroup* group = radar->getAudioGroup();
    const FrameReadingPrograms programs({group}, radar);
    const int first = group->getLastPpmStartOffset();
    fetch(installed.device, 3);
    group->start(false);
    for (int frame = 0; frame < 3; ++frame) {
        setMomentaryBinWord(group, frame, 0x100000);
        setTruePeakWord(group, frame, first, 0x100000);
    }
    // 333 calls with three frames each queue 999 values, one short of full.
    for (int i = 0; i < 333; ++i)
        radar->update();
    for (int frame = 0; frame < 3; ++frame) {
        setMomentaryBinWord(group, frame, 0x200000 + frame);
        setTruePeakWord(group, frame, first, 0x200000 + frame);
    }
    // The first call finds one free place, so the value of frame 0 lands at index 999 and the
    // other two are dropped. The second call finds the queues full and adds nothing.
    radar->update();
    radar->update();
    RadarInstrument::QueuedBlocks queued = radar->getQueuedBlocks();
    QCOMPARE(queued.momentary.size(), size_t(RadarInstrument::QueueCapacity));
    QCOMPARE(queued.shortTerm.size(), size_t(RadarInstrument::QueueCapacity));
    QCOMPARE(queued.truePeak.size(), size_t(RadarInstrument::QueueCapacity));
    QCOMPARE(queued.momentary[998], momentaryValue(0x100000, 1.0f));
    QCOMPARE(queued.momentary[999], momentaryValue(0x200000, 1.0f));
    QCOMPARE(queued.truePeak[999], truePeakValue(0x200000, 1.0f));

    radar->updateAsync();
    // Full queues are emptied completely and not just shortened, so the update() after this starts
    // again with three values.
    queued = radar->getQueuedBlocks();
    QVERIFY(queued.momentary.empty() && queued.shortTerm.empty() && queued.truePeak.empty());
    radar->update();
    QCOMPARE(radar->getQueuedBlocks().momentary.size(), size_t(3));
}

// The group's duration stopwatch, whose clock the test steps.
void TestRadarInstrument::measurementTime()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    // This radar lives on the stack and is not added to the group. It takes its time and running
    // state from the group alone.
    const RecordedRadar radar(group);
    QCOMPARE(radar.getTimeSeconds(), 0);
    QVERIFY(!radar.isRadarRunning());
    group->start(false);
    TestSupport::clockMicroseconds += 65500000;
    QVERIFY(radar.isRadarRunning());
    // 65500000 microseconds are 65.5 seconds, and the result is cut down to 65 rather than rounded
    // to 66.
    QCOMPARE(radar.getTimeSeconds(), 65);
    group->stop();
    QVERIFY(!radar.isRadarRunning());
}

void TestRadarInstrument::descriptorTexts_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<int>("descriptor");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("text");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (const bool absolute : {false, true}) {
        const char* scale = absolute ? "absolute" : "relative";
        // The numbers stand for the descriptors: 0 is off, 1 the programme loudness, 2 the
        // maximum, 3 the range and 4 the sliding loudness.
        QTest::addRow("%s: off", scale) << absolute << 0 << -23.0f << "";
        // -0.04 rounds to zero and must not keep its minus sign. On an absolute scale the loudness
        // texts then read ">0.0", while the range shows a plain "0.0" on both scales.
        QTest::addRow("%s: loudness -0.04", scale) << absolute << 1 << -0.04f << (absolute ? ">0.0" : "0.0");
        QTest::addRow("%s: maximum 0.0", scale) << absolute << 2 << 0.0f << (absolute ? ">0.0" : "0.0");
        QTest::addRow("%s: sliding 0.04", scale) << absolute << 4 << 0.04f << (absolute ? ">0.0" : "0.0");
        QTest::addRow("%s: range 0.0", scale) << absolute << 3 << 0.0f << "0.0";
        QTest::addRow("%s: range -0.04", scale) << absolute << 3 << -0.04f << "0.0";
        QTest::addRow("%s: loudness -23.45", scale) << absolute << 1 << -23.46f << "-23.5";
        // A value too low to show gives a single dash, whereas -90 is still written out. The range
        // has such a limit at its upper end, with 200 shown and 201 not.
        QTest::addRow("%s: loudness -95", scale) << absolute << 1 << -95.0f << "-";
        QTest::addRow("%s: loudness -90", scale) << absolute << 1 << -90.0f << "-90.0";
        QTest::addRow("%s: range 200", scale) << absolute << 3 << 200.0f << "200.0";
        QTest::addRow("%s: range 201", scale) << absolute << 3 << 201.0f << "-";
        // Not a number has its own text, so it can be told apart from a value outside the limits.
        QTest::addRow("%s: sliding not a number", scale) << absolute << 4 << nan << "----";
        // A number without a descriptor gives an empty text, the same as off.
        QTest::addRow("%s: descriptor 7", scale) << absolute << 7 << -23.0f << "";
    }
}

// The value published by the update thread, as the view shows it.
void TestRadarInstrument::descriptorTexts()
{
    QFETCH(bool, absolute);
    QFETCH(int, descriptor);
    QFETCH(float, value);
    QFETCH(QString, text);
    RecordedRadar* radar = addRadar();
    radar->getAudioGroup()->getLoudnessType()->getScaleNameAttribute()->setValue(absolute ? "Abs" : "Rel");
    radar->setupDsp();
    Record record;
    // All four fields get the same value, so one column serves whichever descriptor the row picks.
    record.programLoudness = record.loudnessMax = record.loudnessRange = record.slidingLoudness = value;
    radar->publish(record);
    QCOMPARE(QString::fromLatin1(radar->getDescriptorText(RadarDescriptor(descriptor))), text);
    // The same text has to come out when the descriptor is taken from the radar's setting instead
    // of the argument.
    radar->getDescriptor1Attribute()->setValue(RadarDescriptor(descriptor));
    QCOMPARE(QString::fromLatin1(radar->getDescriptor1Text()), text);
}

// Until the engine gives a record, after the set-up and after a reset, every value
// and the true peak read as no reading, as on the other loudness views.
void TestRadarInstrument::noReadingUntilTheEngineGives()
{
    RecordedRadar* radar = addRadar();
    radar->setupDsp();
    // Publishing without a record from the engine must not turn into zeros, which would look like
    // measured values.
    radar->updateAsync();
    const auto texts = [radar] {
        QStringList shown;
        // Four descriptors, from programme loudness to sliding loudness, and the true peak behind
        // them give the five entries that the comparisons expect.
        for (int descriptor = RadarDescriptorProgramLoudness; descriptor <= RadarDescriptorSlidingLoudness;
             ++descriptor)
            shown << QString::fromLatin1(radar->getDescriptorText(RadarDescriptor(descriptor)));
        return shown << QString::fromLatin1(radar->getTruePeakMaxText());
    };
    const QStringList none(5, QString::fromLatin1(NoLoudnessReading));
    QCOMPARE(texts(), none);
    // A new record reads 0.0 in the loudness fields, so the published texts show that a real zero
    // differs from no reading.
    Record record;
    record.truePeakMax = -1.0f;
    radar->publish(record);
    QCOMPARE(texts(), (QStringList{"0.0", "0.0", "0.0", "0.0", "-1.0"}));
    // The reset shows at once, without waiting for the update thread. The updateAsync() after it
    // must not bring back the record from before the reset.
    radar->resetLoudness();
    QCOMPARE(texts(), none);
    radar->updateAsync();
    QCOMPARE(texts(), none);
}

void TestRadarInstrument::compactCaptions_data()
{
    QTest::addColumn<bool>("absolute");
    QTest::addColumn<int>("descriptor");
    QTest::addColumn<QString>("caption");
    QTest::newRow("relative, off") << false << 0 << "";
    QTest::newRow("relative, loudness") << false << 1 << "Program Loudn. LU";
    QTest::newRow("relative, maximum") << false << 2 << "Max 0.4 s LU";
    QTest::newRow("relative, range") << false << 3 << "Range LU";
    QTest::newRow("relative, sliding") << false << 4 << "Sliding 2 min LU";
    QTest::newRow("absolute, off") << true << 0 << "";
    QTest::newRow("absolute, loudness") << true << 1 << "Program Loudn. LUFS";
    QTest::newRow("absolute, maximum") << true << 2 << "Max 0.4 s LUFS";
    // The range keeps LU here, while the other three captions change to LUFS with the scale.
    QTest::newRow("absolute, range") << true << 3 << "Range LU";
    QTest::newRow("absolute, sliding") << true << 4 << "Sliding 2 min LUFS";
    QTest::newRow("absolute, 5") << true << 5 << "";
}

void TestRadarInstrument::compactCaptions()
{
    QFETCH(bool, absolute);
    QFETCH(int, descriptor);
    QFETCH(QString, caption);
    RecordedRadar* radar = addRadar();
    radar->getAudioGroup()->getLoudnessType()->getScaleNameAttribute()->setValue(absolute ? "Abs" : "Rel");
    // The caption names the window chosen in the settings. Both windows are set to items other
    // than a new radar's 3 and 10 seconds, so a caption with fixed text would fail.
    radar->getKxLoudnessMaxAttribute()->setValue(KxLoudnessMax04s);
    radar->getKxSlidingLoudnessAttribute()->setValue(KxSlidingLoudness2min);
    radar->setupDsp();
    QCOMPARE(radar->getCompactDescriptorLabel(RadarDescriptor(descriptor)), caption);
}

void TestRadarInstrument::peakLevel_data()
{
    QTest::addColumn<int>("word");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("tenths");
    QTest::newRow("full scale") << 0x7FFFFF << "Rel" << 0;
    QTest::newRow("half scale") << 0x400000 << "Rel" << -60;
    QTest::newRow("quarter scale") << 0x200000 << "Rel" << -120;
    // The lower 23 bits alone would be -60 tenths. Bit 23 turns the same distance upwards, to +60.
    QTest::newRow("twice full scale") << (0x800000 | 0x400000) << "Rel" << 60;
    // 0x7400000 without the bits above 23 is 0x400000, so the result is that of half scale.
    QTest::newRow("bits above 23") << 0x7400000 << "Rel" << -60;
    // The scale's offset is -23.0 dB, or -230 tenths, so half scale reads -60 - 230 = -290. The
    // row for the absolute scale expects the same offset.
    QTest::newRow("half scale, correction scale") << 0x400000 << "ATSC0" << -60 - 230;
    QTest::newRow("twice full scale, correction scale") << (0x800000 | 0x400000) << "ATSC0" << 60 - 230;
    QTest::newRow("half scale, absolute scale") << 0x400000 << "Abs" << -60 - 230;
}

// The momentary level word of the newest frame, in tenths of a dB from full scale,
// upwards with bit 23; the correction scale's offset added.
void TestRadarInstrument::peakLevel()
{
    QFETCH(int, word);
    QFETCH(QString, scale);
    QFETCH(int, tenths);
    InstalledDevice installed;
    RecordedRadar* radar = addRadar();
    AudioGroup* group = radar->getAudioGroup();
    // The scale is set before the programs are built, because that step also runs the radar's
    // set-up.
    group->getLoudnessType()->getScaleNameAttribute()->setValue(scale);
    const FrameReadingPrograms programs({group}, radar);
    fetch(installed.device, 3);
    // getPeakDb10() looks at one frame only, so the word has to go to the index the controller
    // selected, which is 2 after three frames.
    const int newest = g_dspController.getItemIndex();
    setMomentaryNumWord(group, newest, word);
    QCOMPARE(radar->getPeakDb10(), tenths);

    // A word of 0 reads as a word of 1.
    setMomentaryNumWord(group, newest, 1);
    // Zero has no logarithm, so it is raised to 1. That is about -138.5 dB from full scale, near
    // -1385 tenths before any offset.
    const int one = radar->getPeakDb10();
    setMomentaryNumWord(group, newest, 0);
    QCOMPARE(radar->getPeakDb10(), one);
    // The scale's offset is part of both sides and cancels out. The tightest row is quarter scale,
    // where about -1385 still lies below -120 - 1000 = -1120.
    QVERIFY(one < tenths - 1000);
}

void TestRadarInstrument::controlBarPages_data()
{
    TestSupport::MenuTestHarness::addVariantRows();
}

// The main actions, the pages of speeds and resolutions opened by their actions and
// closed by Close, and the mode toggle, through the meter's control bar.
void TestRadarInstrument::controlBarPages()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    RecordedRadar* radar = addRadar();
    RadarScreen screen(radar, TestSupport::MenuTestHarness::Orientation(orientation),
                       TestSupport::MenuTestHarness::Scheme(scheme));
    // Braces mark the half of a toggle that is in force, so this label changes with the mode while
    // its place at index 4 stays.
    const QStringList main{"Start", "Stop", "Reset\nLoudness", "Pause", "{Radar}\nStats", "Speed", "Resolution"};
    QCOMPARE(screen.barLabels(), main);
    screen.menu.saveScreenshot(QStringLiteral("main"));
    // Pages the bar on, so that it does not stand at its first action when the page of speeds
    // opens.
    screen.instrumentBar->onMore();
    QVERIFY(screen.instrumentBar->getActionIndex() > 0);

    const QStringList speeds{"1 min",   "4 min",   "12 min",   "30 min",  "1 hour",
                             "2 hours", "4 hours", "12 hours", "24 hours", "Close"};
    screen.press(radar->getSpeedAction());
    QCOMPARE(radar->getControlbarPage(), int(RadarInstrument::SpeedPage));
    QCOMPARE(screen.barLabels(), speeds);
    // One box is ticked, that of the new radar's speed. Choosing another has to move the tick and
    // not add a second one.
    QCOMPARE(selectedLabels(screen.instrumentBar->getActions()), QStringList{"4 min"});
    // The bar keeps its page until Close; its first page for the picture.
    screen.instrumentBar->resetActionIndex();
    screen.menu.instruments()->updateControlbar();
    screen.menu.step();
    screen.menu.saveScreenshot(QStringLiteral("speeds"));

    screen.press(screen.barAction(QStringLiteral("12 min")));
    QCOMPARE(radar->getSpeed(), RadarSpeed12min);
    // A choice leaves the page open, so several speeds can be tried in a row.
    QCOMPARE(radar->getControlbarPage(), int(RadarInstrument::SpeedPage));
    QCOMPARE(selectedLabels(screen.instrumentBar->getActions()), QStringList{"12 min"});
    // The current speed again: the bar is built anew, the speed stays.
    const std::shared_ptr<Action> current = screen.barAction(QStringLiteral("12 min"));
    // Paging on first shows what happens to the index: building the bar anew for the same speed
    // keeps the place, and Close later returns to 0.
    screen.instrumentBar->onMore();
    screen.press(current);
    QCOMPARE(radar->getSpeed(), RadarSpeed12min);
    // The old action is still held, so its address cannot have been used again and a different
    // pointer proves a new object.
    QVERIFY(screen.barAction(QStringLiteral("12 min")) != current);
    QVERIFY(screen.instrumentBar->getActionIndex() > 0);

    screen.press(screen.barAction(QStringLiteral("Close")));
    QCOMPARE(radar->getControlbarPage(), int(RadarInstrument::MainPage));
    QCOMPARE(screen.instrumentBar->getActionIndex(), 0);
    QCOMPARE(screen.barLabels(), main);

    screen.press(radar->getResolutionAction());
    QCOMPARE(screen.barLabels(), (QStringList{"3 dB/div", "4 dB/div", "6 dB/div", "8 dB/div", "10 dB/div",
                                              "12 dB/div", "Close"}));
    QCOMPARE(selectedLabels(screen.instrumentBar->getActions()), QStringList{"6 dB/div"});
    screen.press(screen.barAction(QStringLiteral("10 dB/div")));
    QCOMPARE(radar->getResolution(), RadarResolution10);
    QCOMPARE(selectedLabels(screen.instrumentBar->getActions()), QStringList{"10 dB/div"});
    // The radar's own Close action does the same as the one found by its label on the bar: the
    // next press works on the main page again.
    screen.press(radar->getCloseAction());

    screen.press(radar->getInstrumentModeAction());
    QCOMPARE(radar->getInstrumentMode(), RadarInstrumentModeStatistics);
    QCOMPARE(screen.barLabels().at(4), QStringLiteral("Radar\n{Stats}"));
    screen.menu.saveScreenshot(QStringLiteral("statistics"));
    // The toggle has two states, so a second press leads back to the radar and moves the braces
    // back.
    screen.press(radar->getInstrumentModeAction());
    QCOMPARE(radar->getInstrumentMode(), RadarInstrumentModeRadar);
    QCOMPARE(screen.barLabels().at(4), QStringLiteral("{Radar}\nStats"));
}

// The group's radar by class name, a test instrument of that name too; the visible one
// only while it is visible. A group with a radar takes no recalculation instrument.
void TestRadarInstrument::groupFindsItsRadar()
{
    const auto empty = AudioGroupFixture::makeListedGroup({{RadarClass}});
    // The group's list names the class, but no instrument was added. The search goes through the
    // instruments and not through the list.
    QVERIFY(!empty->getRadarInstrument());
    QVERIFY(g_dspController.isRecalcInstrumentPossible(empty.get()));

    RecordedRadar* radar = addRadar();
    AudioGroup* group = radar->getAudioGroup();
    QCOMPARE(group->getRadarInstrument(), radar);
    // The radar is not visible yet, so the plain search finds it and this one does not. A caller
    // must be ready for null here even when the group has a radar.
    QVERIFY(!group->getRadarInstrumentIfVisible());
    radar->setVisible(true);
    QCOMPARE(group->getRadarInstrumentIfVisible(), radar);
    QVERIFY(!g_dspController.isRecalcInstrumentPossible(group));

    // The match is by class name alone, so the instrument found need not be a RadarInstrument and
    // code that wants one has to check the type.
    auto* stub = new StubInstrument(RadarClass, empty.get());
    empty->addInstrument(stub);
    QCOMPARE(empty->getRadarInstrument(), stub);
}

// A group that needs its integrated loudness and range reads both from a visible radar:
// the programme loudness and the range of the published record.
void TestRadarInstrument::radarFeedsTheGroupsIntegratedAndRange()
{
    const InstalledDevice installed;
    RecordedRadar* radar = addRadar({{RadarClass, "LoudnessSumInstrument"}});
    AudioGroup* group = radar->getAudioGroup();
    group->addInstrument(new MeasuringNeighbour(group));
    // The neighbour asks for both values in this pass too, but a radar that is not visible does
    // not supply them.
    runConfigurationPass();
    QVERIFY(!dynamic_cast<RadarIntegratedOutputData*>(group->getLoudnessOutputDatas().value(2)));
    QVERIFY(!dynamic_cast<RadarLraOutputData*>(group->getLoudnessOutputDatas().value(3)));

    radar->setVisible(true);
    // Outputs are chosen during a configuration pass, so the change of visibility needs another
    // one. The outputs are looked up afresh after it instead of keeping pointers from the first
    // pass.
    runConfigurationPass();
    auto* integrated = dynamic_cast<RadarIntegratedOutputData*>(group->getLoudnessOutputDatas().value(2));
    auto* range = dynamic_cast<RadarLraOutputData*>(group->getLoudnessOutputDatas().value(3));
    QVERIFY(integrated);
    QVERIFY(range);
    // Before a record is published both outputs read 0, although the radar's own texts show no
    // reading in that state.
    QCOMPARE(integrated->getIntegrated(), 0.0f);
    QCOMPARE(range->getDb(), 0.0f);
    Record record;
    record.programLoudness = -21.5f;
    record.loudnessRange = 6.5f;
    radar->publish(record);
    // The outputs follow the radar directly: no frame was fetched and no update() ran between
    // publishing and reading.
    QCOMPARE(integrated->getIntegrated(), -21.5f);
    QCOMPARE(range->getDb(), 6.5f);
    QCOMPARE(QString::fromLatin1(range->getText()), QStringLiteral("6.5"));
    QCOMPARE(radar->getDescriptorValue(RadarDescriptorProgramLoudness), -21.5f);
}

// The frame loop's collection and the view's texts on this thread against the update
// thread's feeding, which changes the record on every pass.
void TestRadarInstrument::threadsShareOnlyQueuesAndRecord()
{
    InstalledDevice installed;
    RecordedRadar* radar = addRadar();
    AudioGroup* group = radar->getAudioGroup();
    const FrameReadingPrograms programs({group}, radar);
    fetch(installed.device, 3);
    group->start(false);
    constexpr int Passes = 10000;
    // The new thread alone writes the engine's record and calls updateAsync(), while the test's
    // thread alone calls update() and the getters. What both touch is therefore the queues and the
    // published record.
    std::thread updateThread([radar] {
        Record record;
        for (int i = 0; i < Passes; ++i) {
            record.programLoudness = -float(i % 50);
            record.truePeakMax = -float(i % 7);
            record.peakLed = i % 2 == 0;
            radar->setEngineRecord(record);
            radar->updateAsync();
        }
    });
    int texts = 0;
    for (int i = 0; i < Passes; ++i) {
        // Each call adds up to three values per queue while the other thread empties them, so the
        // queues may be empty, partly filled or full at this point.
        radar->update();
        texts += int(std::strlen(radar->getDescriptor2Text()));
        texts += int(std::strlen(radar->getTruePeakMaxText()));
        texts += radar->isPeakLed() ? 1 : 0;
        texts += int(radar->getDescriptorValue(RadarDescriptorProgramLoudness) <= 0.0f);
    }
    // After the join this thread may call updateAsync() itself. That last call clears what
    // update() queued after the other thread's final pass, and without it the queue could still
    // hold values.
    updateThread.join();
    QVERIFY(texts > 0);
    radar->updateAsync();
    QVERIFY(radar->getQueuedBlocks().momentary.empty());
}

void TestRadarInstrument::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("programs");
    QTest::addColumn<int>("outOfList");
    QTest::newRow("no standard") << "stereo" << "" << true << 0;
    QTest::newRow("no channel mode") << "" << "EBU" << true << 0;
    // This row skips the configuration pass, so the radar's set-up runs without programs being
    // placed for the group.
    QTest::newRow("no level program") << "stereo" << "EBU" << false << 0;
    QTest::newRow("values beyond the lists") << "5.1" << "EBU" << true << 1;
    QTest::newRow("values below the lists") << "stereo" << "ITU_BS_1771" << true << -1;
}

// Groups without parts and settings outside their items set in code: every operation
// runs without a fault, and a group without a standard measures relative at target 0.
void TestRadarInstrument::badInputIsHarmless()
{
    QFETCH(QString, mode);
    QFETCH(QString, standard);
    QFETCH(bool, programs);
    QFETCH(int, outOfList);
    InstalledDevice installed;
    RecordedRadar* radar = addRadar({{}, mode, QStringLiteral("digital"), standard});
    AudioGroup* group = radar->getAudioGroup();
    if (outOfList != 0) {
        // 42 lies beyond the end of each list and -3 before its start. The values are cast to the
        // enumerations and set directly, without going through a menu.
        const int beyond = outOfList > 0 ? 42 : -3;
        radar->setInstrumentMode(RadarInstrumentMode(beyond));
        radar->setSpeed(RadarSpeed(beyond));
        radar->setResolution(RadarResolution(beyond));
        radar->getKxSlidingLoudnessAttribute()->setValue(KxSlidingLoudness(beyond));
        radar->getKxLoudnessMaxAttribute()->setValue(KxLoudnessMax(beyond));
        radar->getDescriptor1Attribute()->setValue(RadarDescriptor(beyond));
        radar->getDescriptor2Attribute()->setValue(RadarDescriptor(beyond));
    }
    radar->setVisible(true);
    if (programs)
        runConfigurationPass();
    else
        radar->setupDsp();
    fetch(installed.device, 3);
    group->start(false);
    radar->update();
    radar->updateAsync();
    radar->update();
    // updateAsync() removed what the first update() had queued, so the three values come from the
    // second call. They are expected in each row, also in the one without a level program.
    QCOMPARE(radar->getQueuedBlocks().momentary.size(), size_t(3));
    if (standard.isEmpty()) {
        QCOMPARE(radar->getUnit(), QStringLiteral("LU"));
        QCOMPARE(radar->getEngineParameters().targetLevel, 0.0f);
        QCOMPARE(radar->getEngineParameters().relativeScale, 1);
    }
    // The label needs some text even when the descriptor is outside its list. The calls after it
    // have no expected value and only have to return.
    QVERIFY(radar->getDescriptor1Label().size() > 0);
    radar->getDescriptor1Text();
    radar->getDescriptor2Text();
    radar->getTruePeakMaxText();
    radar->getCompactDescriptorLabel(radar->getDescriptor2());
    radar->getPeakDb10();
    CKXLoudnessDescriptors::RadarBufferDesc buffer;
    radar->getRadarBufferDesc(buffer);
    QVERIFY(buffer.values);
    // The position is an index into the history, so HistoryLength itself would already be one past
    // the end.
    QVERIFY(buffer.position >= 0 && buffer.position < CKXLoudnessDescriptors::HistoryLength);
    radar->initActionCallbacks();
    // Opens the page of speeds, then that of resolutions, and closes last, so the radar is back on
    // its main page afterwards. Each page must offer actions even when the current item is outside
    // its list.
    for (const int page : {1, 2, 0}) {
        if (page == 1)
            radar->onInstrumentSpeed();
        else if (page == 2)
            radar->onInstrumentResolution();
        else
            radar->onClose();
        QVERIFY(!radar->getCurrentControlbarActions().empty());
    }
    // The speeds are items 0 to 8 and the resolutions 0 to 5, so -1 and 99 lie outside the first
    // list and 6 is the first number past the second.
    radar->onSpeed(-1);
    radar->onSpeed(99);
    radar->onResolution(6);
    // The mode may be 42, -3 or the radar mode here, and in each case the toggle goes to the
    // statistics.
    radar->onInstrumentMode();
    QCOMPARE(radar->getInstrumentMode(), RadarInstrumentModeStatistics);
    radar->resetLoudness();
    radar->stop();
    // Settings outside their lists still have to give a text that loads again and saves unchanged.
    const QString text = savedText(radar);
    loadText(radar, text);
    QCOMPARE(savedText(radar), text);
}

} // namespace RadarTest

using RadarTest::TestRadarInstrument;
// The using declaration above lets the macro take the plain class name although the class lives in
// a namespace. The class has Q_OBJECT in a source file, so the moc output is included at the end,
// after its definition.
QUILLON_TEST(TestRadarInstrument)
#include "tst_radarinstrument.moc"
