/*
 * Tests the moving coil meter's model: where each needle's reading comes from, which settings each
 * mode allows, how validation repairs a bad combination, and what its buttons do. Most tests add a
 * group to the global preset, put an instrument into it, set mode, arrangement and type, and then
 * ask the model. Needles 0 and 1 are the main pair, 2 and 3 the extra M and S needles, and -1 the
 * loudness needle. Tests that need meter readings fill the DSP programs' result memory first;
 * cleanup() deletes the groups after each test.
 */
#include "cachedmovingcoilfaces.h"
#include "installeddevice.h"
#include "programmetertest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "dsp/dsp.h"
#include "dsp/outputdata.h"
#include "dsp/ppmdsp.h"
#include "dsp/spldsp.h"
#include "instrument/movingcoilinstrument.h"
#include "instrumentview/movingcoilneedle.h"
#include "instrumentview/movingcoilview.h"
#include "menu/movingcoilmenu.h"
#include "menubase/action.h"
#include "utility/fastlog.h"
#include "utility/fastxml.h"
#include "utility/scale.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace MovingCoilTest {

using namespace ProgramMeterTest;

// The product's scales, as the build stages them.
QString movingCoilScaleFolder()
{
    return TestSupport::buildPath("Resources/vantrelfs/scale/");
}

// A loudness result whose words the test sets.
class FixedOutputData : public OutputData
{
public:
    // The number is handed out through getDataNum(); getData() stays 0, so a reading taken from
    // the wrong one of the two would show.
    explicit FixedOutputData(int num)
        : num(num)
    {
    }
    int getData() override { return 0; }
    int getDataNum() override { return num; }
    // Public so that a test can change the reading while a group already holds a pointer to this
    // object.
    int num;
};

// A group added to the preset, which owns it from now on.
AudioGroup* addGroup(const QString& mode, bool digital, const QString& standard = QStringLiteral("EBU"))
{
    // release() gives up ownership and the global preset takes the group over. The returned
    // pointer is good until cleanup() deletes the groups, so tests must not delete it or keep it.
    // An empty standard gives a group without a loudness type.
    AudioGroup* group = makeGroup(mode, digital, standard).release();
    g_configManager.addInstrumentGroup(group);
    return group;
}

// The group is passed to the constructor and the instrument is also added to the group's list. The
// second step matters for ConfiguredDsp, which walks that list to set up the instruments.
MovingCoilInstrument* addMovingCoil(AudioGroup* group)
{
    auto* instrument = new MovingCoilInstrument(group);
    group->addInstrument(instrument);
    return instrument;
}

// The groups' DSP set up as the screen's rebuild does, with every result word of the
// level and loudness programs different; the simulation stays off.
class ConfiguredDsp
{
public:
    // The groups must already hold their instruments, as one added later would get no setupDsp()
    // call from here.
    explicit ConfiguredDsp(const QList<AudioGroup*>& groups)
    {
        g_dspController.startConfig();
        for (AudioGroup* group : groups)
            g_dspController.setupAudioGroup(group);
        // A second pass on purpose: the instruments are set up after all the groups are known to
        // the controller, not in between.
        for (AudioGroup* group : groups) {
            for (Instrument* instrument : group->getInstrumentList())
                instrument->setupDsp();
        }
        // The simulation is switched off before the words are written, so that the instruments
        // read the filled memory.
        g_DemoModus = 0;
        // The two bases keep the programs apart: level words start at 0x10000 and loudness words
        // at 0x20000, so a value also tells which program it came from.
        fill(g_dspController.getCurrentPpmDsp(), g_ppmCommands, PPM_COMMAND_LIST_SIZE, 0x10000);
        fill(g_dspController.getCurrentSplDsp(), g_splCommands, SPL_COMMAND_LIST_SIZE, 0x20000);
    }
    ~ConfiguredDsp() { g_DemoModus = demoModus; }

    // Overwrites one result word of one channel, found from the command's offset plus the
    // instrument's own channel index. It needs a configured loudness program and an index of 0 or
    // more, so it is called after a ConfiguredDsp has been built.
    static void setSplWord(ProgramMeterInstrument* meter, int command, int channel, int word)
    {
        SplDsp* program = g_dspController.getCurrentSplDsp();
        program->getDataPointer()[g_splCommands[command].offset + meter->getSplDspIndex(channel)] = word;
    }

private:
    // Gives each word a value made from its place: word 3 of command 2 in the level program
    // becomes 0x10000 + 2 * 0x100 + 3 = 0x10203. Values stay distinct within a program as long as
    // no command has more than 0x100 words.
    static void fill(Dsp* program, const DspCommand* commands, int count, int base)
    {
        // The groups may need just one of the programs; a missing one is passed over.
        if (!program)
            return;
        for (int c = 0; c < count; ++c) {
            for (int i = 0; i < commands[c].size; ++i)
                program->getDataPointer()[commands[c].offset + i] = base + c * 0x100 + i;
        }
    }

    // Initialized before the constructor body sets the global to 0, so it holds the earlier value
    // that the destructor writes back.
    const int demoModus = g_DemoModus;
    // As a member it is ready before the constructor body configures the DSP, and it is destroyed
    // after the destructor body has run.
    InstalledDevice installed;
};

using TestSupport::actionNames;

// "cb bt cbE btE gv gE" for the set flags, "-" for each clear one.
QString flags(const std::shared_ptr<Action>& action)
{
    // Each flag has a fixed place, so a failed comparison shows at once which one differs. "cb -
    // cbE btE gv gE", for example, is an action that has all flags except the enabled button.
    return QStringList{action->isControlbarEnabled() ? "cb" : "-", action->isButtonEnabled() ? "bt" : "-",
                       action->isControlbarEnableable() ? "cbE" : "-", action->isButtonEnableable() ? "btE" : "-",
                       action->isGlobalButtonVisible() ? "gv" : "-", action->isGlobalButtonEnableable() ? "gE" : "-"}
        .join(QLatin1Char(' '));
}

// Turns lists of different enum types into plain numbers, so that they can be compared with short
// lists such as {0, 3, 4}. The order is kept and is part of what the tests check.
template <typename T>
QList<int> ints(const std::vector<T>& values)
{
    QList<int> list;
    for (T value : values)
        list << int(value);
    return list;
}

// The numbers in the data tables are enum values: modes 0 PPM, 1 VU, 2 Loudness, 3 PPM + Loudness;
// arrangements 0 Dual, 1 and 2 Dual plus M/S horizontal and vertical, 3 and 4 Stereo horizontal
// and vertical; types 0 L/R and 1 M/S. Changing the order of an enum means changing these tables
// too.
class TestMovingCoilInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void defaults_data();
    void defaults();
    void isAllowed_data();
    void isAllowed();
    void tablesAreFilledOnce();
    void iconsExist();

    void needleRouting_data();
    void needleRouting();
    void loudnessReadings_data();
    void loudnessReadings();
    void loudnessNeedleReports();
    void loudnessDeflection_data();
    void loudnessDeflection();
    void loudnessText_data();
    void loudnessText();
    void isOver_data();
    void isOver();
    void britishPeak_data();
    void britishPeak();
    void britishPeakBeyondTheReadout_data();
    void britishPeakBeyondTheReadout();
    void channelLabels();

    void typeButtonsCycle();
    void memoryButtons();
    void gainReachesTheAnalogMovingCoils();
    void gainRefusals();
    void sGainToggles();
    void savesEachSettingOnce();

    void allowedLists_data();
    void allowedLists();
    void allowedModes();
    void availability_data();
    void availability();
    void validate_data();
    void validate();
    void actionFlagsByMode_data();
    void actionFlagsByMode();
    void controlbar_data();
    void controlbar();

    void badInput();
};

void TestMovingCoilInstrument::initTestCase()
{
    prepare();
    // Loaded after prepare(), so that the product's own scales are the ones in use; the tests name
    // scales such as "qBritish2a" and "VuDig".
    g_scaleManager.loadScales(movingCoilScaleFolder());
}

void TestMovingCoilInstrument::cleanup()
{
    // QtTest calls this after each test function and data row, also after a failed one, so groups
    // do not pile up in the global preset. Locals of the test, such as views and ConfiguredDsp,
    // are already gone by then.
    g_configManager.deleteInstrumentGroups();
}

void TestMovingCoilInstrument::cleanupTestCase()
{
    // Puts the other scale folder back before finish(), since the scale manager is global and
    // outlives this class.
    g_scaleManager.loadScales(scaleFolder());
    finish();
}

void TestMovingCoilInstrument::defaults_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("scale");
    QTest::newRow("analog") << false << "British2a";
    QTest::newRow("digital") << true << "qBritish2a";
}

void TestMovingCoilInstrument::defaults()
{
    QFETCH(bool, digital);
    QFETCH(QString, scale);
    // The default scale depends on the group: the digital one has a "q" in front of the name. The
    // other defaults are the same in both rows.
    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), digital));
    QCOMPARE(coil->getMovingCoilMode(), MovingCoilModePpm);
    QCOMPARE(coil->getMovingCoilArrangement(), MovingCoilArrangementDual);
    QCOMPARE(coil->getMovingCoilType(), MovingCoilTypeLR);
    QCOMPARE(coil->getMovingCoilPeakIndicator(), MovingCoilPeakIndicatorBrPeak);
    QCOMPARE(coil->getMovingCoilLoudnessType(), MovingCoilLoudnessTypeIntegrated);
    QVERIFY(coil->isNumericEnabled());
    QCOMPARE(coil->getBritishPeakThreshold(), 6.0f);
    QCOMPARE(coil->getBritishPeakThresholdAttribute()->getDisplayValue(), QStringLiteral("6.00 dB"));
    QVERIFY(!coil->isMovingCoilMemory());
    QCOMPARE(coil->getPpmBarConfig()->getScaleName(), scale);
    QCOMPARE(coil->getMinPixelWidth(), 179);
    QCOMPARE(coil->getMinPixelHeight(), 103);
    // The meter does not turn: setting a rotation is accepted as a call but leaves it at none.
    coil->setInstrumentRotation(InstrumentRotationHorizontal);
    QCOMPARE(coil->getInstrumentRotation(), InstrumentRotationNone);
    QCOMPARE(coil->getIconFilename(), QStringLiteral("../icons/MovingCoilInstrument.png"));
    QCOMPARE(coil->getLabel(), QStringLiteral("Moving Coil"));
    QCOMPARE(coil->className(), QStringLiteral("MovingCoilInstrument"));
    QVERIFY(!coil->isVu());
    QVERIFY(coil->isSumDiffRequired());
    QVERIFY(coil->getLoudnessScale());
    QCOMPARE(coil->getLoudnessScale()->getShortName(), QStringLiteral("RelativeLoudnessMC"));
    // The page is owned here. The cast checks its class, and the title and help name are the ones
    // the menu shows and looks up.
    const std::unique_ptr<MenuScreen> page(coil->createMenu());
    QVERIFY(dynamic_cast<MovingCoilMenu*>(page.get()));
    QCOMPARE(page->getTitle(), QStringLiteral("Moving Coil"));
    QCOMPARE(page->getHelpName(), QStringLiteral("MovingCoilMenu"));
    // The pulse and envelope starts are never offered.
    QCOMPARE(flags(coil->getStartResetPulseAction()), QStringLiteral("- - - - - -"));
    QCOMPARE(flags(coil->getStartResetEnvelAction()), QStringLiteral("- - - - - -"));
}

void TestMovingCoilInstrument::isAllowed_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("allowed");
    // Three standards, the last one empty, times three channel modes give nine rows. The expected
    // answer follows the mode alone: stereo and single are allowed, 5.1 is not.
    for (const char* standard : {"EBU", "SPL", ""}) {
        QTest::addRow("stereo, %s", standard) << "stereo" << standard << true;
        QTest::addRow("single, %s", standard) << "single" << standard << true;
        QTest::addRow("5.1, %s", standard) << "5.1" << standard << false;
    }
}

void TestMovingCoilInstrument::isAllowed()
{
    QFETCH(QString, mode);
    QFETCH(QString, standard);
    QFETCH(bool, allowed);
    AudioGroup* group = addGroup(mode, true, standard);
    QCOMPARE(MovingCoilInstrument::isAllowed(group, group->getLoudnessType()), allowed);
    // A group without a standard offers no instruments at all.
    if (!standard.isEmpty())
        QCOMPARE(group->getInstrumentClassNames().contains(QStringLiteral("MovingCoilInstrument")), allowed);
    // The factory does not apply the isAllowed() rule: it builds the instrument for the 5.1 group
    // as well. The object is not added to the group, so the pointer here owns it.
    std::unique_ptr<Instrument> made(Instrument::createByType(QStringLiteral("MovingCoilInstrument"), group));
    QVERIFY(dynamic_cast<MovingCoilInstrument*>(made.get()));
}

void TestMovingCoilInstrument::tablesAreFilledOnce()
{
    // Called twice on top of the start-up. Tables that were appended to instead of filled once
    // would show multiples of the sizes below, such as 8 modes instead of 4.
    initMovingCoilDefines();
    initMovingCoilDefines();
    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    QCOMPARE(coil->getMovingCoilModeAttribute()->getEnumItemList().size(), size_t(4));
    QCOMPARE(coil->getMovingCoilArrangementAttribute()->getEnumItemList().size(), size_t(5));
    QCOMPARE(coil->getMovingCoilTypeAttribute()->getEnumItemList().size(), size_t(2));
    QCOMPARE(coil->getMovingCoilPeakIndicatorAttribute()->getEnumItemList().size(), size_t(4));
    QCOMPARE(coil->getMovingCoilLoudnessTypeAttribute()->getEnumItemList().size(), size_t(3));
    QCOMPARE(coil->getMovingCoilArrangementAttribute()->getDisplayValue(), QStringLiteral("Dual"));
    // The value saved to a preset is the enum's name, while the display value checked above is the
    // short "Dual".
    coil->setMovingCoilArrangement(MovingCoilArrangementDualPlusMsVertical);
    QCOMPARE(coil->getMovingCoilArrangementAttribute()->getAsString(),
             QStringLiteral("MovingCoilArrangementDualPlusMsVertical"));
}

void TestMovingCoilInstrument::iconsExist()
{
    const QString folder = TestSupport::buildPath("Resources/vantrelfs/instruments/");
    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    // The buttons element has an icon of its own, and its name may depend on the rotation, so both
    // rotations are tried. The meter's icon stays the same in each round.
    InstrumentBase* buttons = coil->getButtonsConfig();
    for (InstrumentRotation rotation : {InstrumentRotationHorizontal, InstrumentRotationVertical}) {
        buttons->setInstrumentRotation(rotation);
        // The cast gives both list entries the same pointer type, which the loop's braces need.
        for (InstrumentBase* element : {static_cast<InstrumentBase*>(coil), buttons}) {
            const QImage icon(folder + element->getIconFilename());
            QVERIFY2(!icon.isNull(), qPrintable(element->getIconFilename()));
        }
    }
}

void TestMovingCoilInstrument::needleRouting_data()
{
    QTest::addColumn<int>("needle");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<QString>("accessor");
    const int lr = MovingCoilTypeLR;
    const int ms = MovingCoilTypeMS;
    const int dual = MovingCoilArrangementDual;
    const int msHorizontal = MovingCoilArrangementDualPlusMsHorizontal;
    const int msVertical = MovingCoilArrangementDualPlusMsVertical;
    const int stereo = MovingCoilArrangementStereoHorizontal;
    const int ppm = MovingCoilModePpm;
    const int loudness = MovingCoilModeLoudness;
    // The extra needles 2 and 3 read the sum/difference values 0 and 1, whatever the mode and the
    // type.
    QTest::newRow("2, PPM, L/R") << 2 << ppm << lr << msHorizontal << "sumdiff 0";
    QTest::newRow("3, Loudness, L/R") << 3 << loudness << lr << dual << "sumdiff 1";
    // In Loudness mode needles 0 and 1 read the loudness values of their own channel; neither the
    // type nor the arrangement changes that.
    QTest::newRow("0, Loudness, M/S") << 0 << loudness << ms << dual << "spl 0";
    QTest::newRow("1, Loudness, L/R") << 1 << loudness << lr << stereo << "spl 1";
    // In the other modes the type decides: L/R reads the level of the channel with the needle's
    // number.
    QTest::newRow("0, PPM, L/R, Dual") << 0 << ppm << lr << dual << "ppm 0";
    QTest::newRow("1, VU, L/R, Stereo") << 1 << int(MovingCoilModeVu) << lr << stereo << "ppm 1";
    // Beside the extra M and S needles the main pair keeps showing the channels, even with the
    // type at M/S.
    QTest::newRow("0, PPM, M/S, Dual+M/S H") << 0 << ppm << ms << msHorizontal << "ppm 0";
    QTest::newRow("1, PPM, M/S, Dual+M/S V") << 1 << ppm << ms << msVertical << "ppm 1";
    // With the type at M/S and no extra needles, the main pair itself shows sum and difference.
    QTest::newRow("0, PPM, M/S, Dual") << 0 << ppm << ms << dual << "sumdiff 0";
    QTest::newRow("1, PPM + Loudness, M/S, Stereo") << 1 << int(MovingCoilModePpmLoudness) << ms << stereo
                                                    << "sumdiff 1";
}

// Every word of the programs differs, so each accessor gives its own value; the texts
// come from one buffer per accessor.
void TestMovingCoilInstrument::needleRouting()
{
    QFETCH(int, needle);
    QFETCH(int, mode);
    QFETCH(int, type);
    QFETCH(int, arrangement);
    QFETCH(QString, accessor);
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* coil = addMovingCoil(group);
    // Built after the instrument has joined the group, because its constructor configures the
    // instruments it finds there.
    ConfiguredDsp dsp({group});
    // The settings are made without validate(), which would change some rows before they are read:
    // M/S in a Dual plus M/S arrangement, for instance, would go back to L/R.
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->setMovingCoilType(MovingCoilType(type));
    coil->setMovingCoilArrangement(MovingCoilArrangement(arrangement));

    // The expected values are read through the base class, the ones under test through the needle
    // methods that choose between them.
    ProgramMeterInstrument* meter = coil;
    // The accessor text has two parts, so "sumdiff 1" gives the source "sumdiff" and the index 1.
    const int index = accessor.section(QLatin1Char(' '), 1).toInt();
    const QString source = accessor.section(QLatin1Char(' '), 0, 0);
    const QList<int> bals{meter->getPpmBal(index), meter->getSpl(index), meter->getSumDiff(index)};
    const QList<int> nums{meter->getPpmBalNum(index), meter->getSplNum(index), meter->getSumDiffNum(index)};
    // If two of the three sources gave the same number, a wrong choice could pass unnoticed.
    // Checking for three different values first makes the comparisons below meaningful.
    QCOMPARE(QSet<int>(bals.begin(), bals.end()).size(), 3);
    QCOMPARE(QSet<int>(nums.begin(), nums.end()).size(), 3);
    const int which = QStringList{"ppm", "spl", "sumdiff"}.indexOf(source);
    QCOMPARE(coil->getBal(needle), bals[which]);
    QCOMPARE(coil->getBalNum(needle), nums[which]);
    const char* texts[] = {meter->getPpmBalNumDisplayValue(index), meter->getSplNumDisplayValue(index),
                           meter->getSumDiffNumDisplayValue(index)};
    // Compares addresses, not text. QCOMPARE on two char pointers compares the strings, and equal
    // strings from different buffers would then pass; the casts to void pointers prevent that.
    QCOMPARE(static_cast<const void*>(coil->getBalNumDisplayValue(needle)), static_cast<const void*>(texts[which]));
}

void TestMovingCoilInstrument::loudnessReadings_data()
{
    QTest::addColumn<int>("loudnessType");
    QTest::addColumn<int>("items");
    QTest::addColumn<int>("reading");
    QTest::newRow("M") << int(MovingCoilLoudnessTypeMomentary) << 3 << 111;
    QTest::newRow("S") << int(MovingCoilLoudnessTypeShort) << 3 << 222;
    QTest::newRow("I") << int(MovingCoilLoudnessTypeIntegrated) << 3 << 333;
    // The readings are found by position: momentary, short, integrated. With a list too short for
    // the chosen type the result is 0 instead of a read past its end.
    QTest::newRow("S with one item") << int(MovingCoilLoudnessTypeShort) << 1 << 0;
    QTest::newRow("I with two items") << int(MovingCoilLoudnessTypeIntegrated) << 2 << 0;
}

void TestMovingCoilInstrument::loudnessReadings()
{
    QFETCH(int, loudnessType);
    QFETCH(int, items);
    QFETCH(int, reading);
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* coil = addMovingCoil(group);
    // Three different numbers, so the reading shows which item of the list was used.
    FixedOutputData momentary(111), shortTerm(222), integrated(333);
    const QList<OutputData*> all{&momentary, &shortTerm, &integrated};
    // mid() cuts the list to the length the row asks for; a length of 1 leaves the momentary item
    // alone.
    group->setLoudnessOutputDatas(all.mid(0, items));
    coil->setMovingCoilLoudnessType(MovingCoilLoudnessType(loudnessType));
    QCOMPARE(coil->getBalNum(-1), reading);
    // The momentary reading holds no peak: a lower one comes through at once.
    momentary.num = 50;
    if (loudnessType == MovingCoilLoudnessTypeMomentary)
        QCOMPARE(coil->getBalNum(-1), 50);
    // The group holds pointers to objects on this function's stack and lives on until cleanup(),
    // so the list is emptied before they go.
    group->clearLoudnessOutputDatas();
}

void TestMovingCoilInstrument::loudnessNeedleReports()
{
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* coil = addMovingCoil(group);
    {
        // The inner block ends this capture before the second one further down starts.
        TestSupport::StdoutCapture capture;
        // The group has a standard but no loudness results yet: the reading is 0 and one message
        // is printed.
        QCOMPARE(coil->getBalNum(-1), 0);
        QCOMPARE(capture.text(), QStringLiteral("OutputDatas are not filled yet!\n"));
    }
    AudioGroup* bare = addGroup(QStringLiteral("stereo"), true, QString());
    MovingCoilInstrument* withoutStandard = addMovingCoil(bare);
    FixedOutputData integrated(333);
    // All three results are present here, so the missing standard is the only thing that can stop
    // the reading.
    bare->setLoudnessOutputDatas({&integrated, &integrated, &integrated});
    TestSupport::StdoutCapture capture;
    QCOMPARE(withoutStandard->getBalNum(-1), 0);
    QCOMPARE(withoutStandard->getBal(-1), 0);
    QCOMPARE(QString::fromLatin1(withoutStandard->getBalNumDisplayValue(-1)), QString());
    // Three calls, but two lines of output. The numbers are 0 and the text is empty, so a group
    // without a standard gives no stale reading.
    QCOMPARE(capture.text(), QStringLiteral("COULDN'T FIND LOUDNESS TYPE!\nCOULDN'T FIND LOUDNESS TYPE!\n"));
    bare->clearLoudnessOutputDatas();
}

void TestMovingCoilInstrument::loudnessDeflection_data()
{
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("standardScale");
    QTest::addColumn<float>("readingDb");
    QTest::addColumn<float>("needleDb");
    QTest::newRow("digital, relative scale") << true << "Ebu9" << -5.0f << -5.0f;
    // On an absolute scale the reading is taken relative to the target of -23: -23 - (-23) = 0.
    // The analog row below works the same way with -26 - (-23) = -3. On a relative scale the
    // reading is used as it is.
    QTest::newRow("digital, absolute scale") << true << "Ebu9abs" << -23.0f << 0.0f;
    QTest::newRow("analog, relative scale") << false << "Ebu9" << 3.0f << 3.0f;
    QTest::newRow("analog, absolute scale") << false << "Ebu9abs" << -26.0f << -3.0f;
}

void TestMovingCoilInstrument::loudnessDeflection()
{
    QFETCH(bool, digital);
    QFETCH(QString, standardScale);
    QFETCH(float, readingDb);
    QFETCH(float, needleDb);
    AudioGroup* group = addGroup(QStringLiteral("stereo"), digital);
    // Changes the standard of the group, not the scale of the instrument. It is set before the
    // instrument is built and decides whether the reading counts as relative or absolute.
    group->getLoudnessType()->getScaleNameAttribute()->setValue(standardScale);
    MovingCoilInstrument* coil = addMovingCoil(group);
    FixedOutputData integrated(dbToNumeric(readingDb));
    // The same object stands in all three places, so the result does not depend on the chosen
    // loudness type.
    group->setLoudnessOutputDatas({&integrated, &integrated, &integrated});
    // The expected place is looked up on the meter's own loudness scale, as a number from 0 to
    // 0x7FFF.
    const int position = coil->getLoudnessScale()->getValueByDb(needleDb, 0x7FFF);
    // Keeps the row away from both ends of the scale, where a limited value could match by
    // accident.
    QVERIFY(position > 0 && position < 0x7FFF);
    // The deflection runs backwards: a higher place gives a smaller number. Position 0x4000 gives
    // 0x7FFFFF - 0x400000 = 0x3FFFFF, and position 0 would give the full 0x7FFFFF.
    QCOMPARE(coil->getBal(-1), 0x7FFFFF - 256 * position);
    group->clearLoudnessOutputDatas();
}

void TestMovingCoilInstrument::loudnessText_data()
{
    QTest::addColumn<QString>("standardScale");
    QTest::addColumn<float>("readingDb");
    QTest::addColumn<QString>("text");
    QTest::newRow("relative") << "Ebu9" << -5.0f << "-5.0";
    // The text shows the distance to the target: -20 - (-23) = 3.0.
    QTest::newRow("absolute: against the target") << "Ebu9abs" << -20.0f << "3.0";
    // -80.0 still gets a text, while -80.1 in the next row gives an empty one.
    QTest::newRow("lower limit") << "Ebu9" << -80.0f << "-80.0";
    QTest::newRow("below the lower limit") << "Ebu9" << -80.1f << "";
    // The loudness needle's text has no upper limit at this level, unlike the main needles'
    // readout, which stops at the end of its scale with a ">" text.
    QTest::newRow("loud") << "Ebu9" << 90.0f << "90.0";
}

void TestMovingCoilInstrument::loudnessText()
{
    QFETCH(QString, standardScale);
    QFETCH(float, readingDb);
    QFETCH(QString, text);
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    group->getLoudnessType()->getScaleNameAttribute()->setValue(standardScale);
    MovingCoilInstrument* coil = addMovingCoil(group);
    FixedOutputData integrated(dbToNumeric(readingDb));
    group->setLoudnessOutputDatas({&integrated, &integrated, &integrated});
    QCOMPARE(QString::fromLatin1(coil->getBalNumDisplayValue(-1)), text);
    group->clearLoudnessOutputDatas();
}

void TestMovingCoilInstrument::isOver_data()
{
    QTest::addColumn<int>("indicator");
    QTest::addColumn<int>("needle");
    QTest::addColumn<bool>("over");
    const int off = MovingCoilPeakIndicatorOff;
    const int peak = MovingCoilPeakIndicatorPeak;
    const int truePeak = MovingCoilPeakIndicatorTruePeak;
    QTest::newRow("Off, 0") << off << 0 << false;
    QTest::newRow("Off, 1") << off << 1 << false;
    // The two indicators answer from separate flags. The test raises the plain one on channel 0
    // and the true-peak one on channel 1, so each indicator must light on exactly one of the two
    // needles.
    QTest::newRow("Peak, 0") << peak << 0 << true;
    QTest::newRow("Peak, 1") << peak << 1 << false;
    QTest::newRow("True Peak, 0") << truePeak << 0 << false;
    QTest::newRow("True Peak, 1") << truePeak << 1 << true;
    // The loudness needle and the extra M and S needles have no channel flag of their own, so
    // these two indicators stay dark for them.
    QTest::newRow("Peak, -1") << peak << -1 << false;
    QTest::newRow("True Peak, -1") << truePeak << -1 << false;
    QTest::newRow("Peak, 2") << peak << 2 << false;
    QTest::newRow("True Peak, 2") << truePeak << 2 << false;
}

// Over on channel 0, true-peak over on channel 1.
void TestMovingCoilInstrument::isOver()
{
    QFETCH(int, indicator);
    QFETCH(int, needle);
    QFETCH(bool, over);
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* coil = addMovingCoil(group);
    ConfiguredDsp dsp({group});
    // The helper below adds this index to a memory offset when it writes, so it must not be
    // negative.
    QVERIFY(coil->getSplDspIndex(1) >= 0);
    for (int channel : {0, 1}) {
        // Both words are written for both channels, also where the value is 0: the fill pattern
        // left numbers other than 0 there, which could be taken for an over.
        ConfiguredDsp::setSplWord(coil, SplRxSplOver, channel, channel == 0 ? 1 : 0);
        ConfiguredDsp::setSplWord(coil, SplRxSplOverTruePeak, channel, channel == 1 ? 1 : 0);
    }
    coil->setMovingCoilPeakIndicator(MovingCoilPeakIndicator(indicator));
    QCOMPARE(coil->isOver(needle), over);
}

void TestMovingCoilInstrument::britishPeak_data()
{
    QTest::addColumn<float>("threshold");
    QTest::addColumn<float>("readingDb");
    QTest::addColumn<bool>("over");
    // The reading has to be above the threshold; being equal to it is not enough.
    QTest::newRow("at the threshold") << 6.0f << 6.0f << false;
    QTest::newRow("above the threshold") << 6.0f << 6.1f << true;
    QTest::newRow("below the threshold") << 6.0f << 5.9f << false;
    // A level of -90 is below the readout's lower limit and has an empty text. That must count as
    // not over, not as some leftover number.
    QTest::newRow("no text") << 1.0f << -90.0f << false;
    QTest::newRow("threshold 1000") << 1000.0f << 90.0f << false;
}

void TestMovingCoilInstrument::britishPeak()
{
    QFETCH(float, threshold);
    QFETCH(float, readingDb);
    QFETCH(bool, over);
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* coil = addMovingCoil(group);
    FixedOutputData integrated(dbToNumeric(readingDb));
    group->setLoudnessOutputDatas({&integrated, &integrated, &integrated});
    coil->getBritishPeakThresholdAttribute()->setValue(threshold);
    // The indicator is not set in this test. isOver() gives the British peak answer below because
    // this is the default.
    QCOMPARE(coil->getMovingCoilPeakIndicator(), MovingCoilPeakIndicatorBrPeak);
    QCOMPARE(coil->isBritishPeak(-1), over);
    // With the British peak indicator the loudness needle can light too, which it does not do for
    // the other two indicators.
    QCOMPARE(coil->isOver(-1), over);
    group->clearLoudnessOutputDatas();
}

void TestMovingCoilInstrument::britishPeakBeyondTheReadout_data()
{
    QTest::addColumn<float>("threshold");
    QTest::addColumn<bool>("over");
    QTest::newRow("bound above the threshold") << 8.0f << true;
    // The level is 12, but the answer is taken from the limit of 9.0: 9 is above 8, not above 9
    // and not above 10. The last row is therefore not over although the level itself is higher.
    QTest::newRow("bound at the threshold") << 9.0f << false;
    QTest::newRow("bound below the threshold") << 10.0f << false;
}

// A level at or above the readout's upper limit shows ">" and the limit, a lower bound
// of the level: the loudness readout of the EBU +9 scale ends at 9 LU.
void TestMovingCoilInstrument::britishPeakBeyondTheReadout()
{
    QFETCH(float, threshold);
    QFETCH(bool, over);
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* coil = addMovingCoil(group);
    ConfiguredDsp dsp({group});
    // In Loudness mode needle 0 shows the loudness of channel 0, which is the word written below.
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilModeLoudness);
    coil->setMovingCoilPeakIndicator(MovingCoilPeakIndicatorBrPeak);
    coil->getBritishPeakThresholdAttribute()->setValue(threshold);
    // Written after the DSP has been set up, as the constructor of ConfiguredDsp fills this word
    // with its pattern.
    ConfiguredDsp::setSplWord(coil, SplRxSplNum, 0, dbToNumeric(12.0f));
    QCOMPARE(QString::fromLatin1(coil->getBalNumDisplayValue(0)), QStringLiteral(">9.0"));
    QCOMPARE(coil->isOver(0), over);
}

void TestMovingCoilInstrument::channelLabels()
{
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    group->setUserChannelLabel(0, QStringLiteral("Left"));
    group->setUserChannelLabel(1, QStringLiteral("Right"));
    MovingCoilInstrument* coil = addMovingCoil(group);
    // Collects the labels of needles -1 to 3 in that order and asks again at each call, so it can
    // be used before and after the type changes.
    const auto labels = [coil] {
        QStringList list;
        for (int needle = -1; needle <= 3; ++needle)
            list << coil->getChannelLabel(needle);
        return list;
    };
    // The extra parentheses keep the commas inside the braces from being read as separate macro
    // arguments. The loudness needle has no label, and the extra needles are M and S whatever the
    // type.
    QCOMPARE(labels(), (QStringList{"", "Left", "Right", "M", "S"}));
    coil->setMovingCoilType(MovingCoilTypeMS);
    QCOMPARE(labels(), (QStringList{"", "M", "S", "M", "S"}));
}

void TestMovingCoilInstrument::typeButtonsCycle()
{
    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    QList<int> types;
    QList<int> loudnessTypes;
    for (int press = 0; press < 3; ++press) {
        // Each press moves to the next choice and wraps at the end. The type starts at L/R, so
        // three presses give M/S, L/R, M/S. The loudness type starts at integrated, so the first
        // press already wraps to momentary.
        coil->onMovingCoilType();
        types << coil->getMovingCoilType();
        coil->onMovingCoilLoudnessType();
        loudnessTypes << coil->getMovingCoilLoudnessType();
    }
    QCOMPARE(types, (QList<int>{MovingCoilTypeMS, MovingCoilTypeLR, MovingCoilTypeMS}));
    QCOMPARE(loudnessTypes,
             (QList<int>{MovingCoilLoudnessTypeMomentary, MovingCoilLoudnessTypeShort, MovingCoilLoudnessTypeIntegrated}));
}

void TestMovingCoilInstrument::memoryButtons()
{
    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    // There is no view yet, so there are no needles to reset; the call must simply return.
    coil->onMovingCoilResetMemory();
    // The memory is on while the button is held: pressing sets the flag and releasing clears it.
    coil->onMovingCoilMemoryPressed();
    QVERIFY(coil->isMovingCoilMemory());
    coil->onMovingCoilMemoryReleased();
    QVERIFY(!coil->isMovingCoilMemory());
    coil->initActionCallbacks();
    QList<int> counts;
    for (const auto& action : coil->getAllActions())
        counts << action->getPressedCallbackCount() << action->getReleasedCallbackCount();
    // Each action adds two numbers, its pressed and its released callbacks, so the 24 values stand
    // for twelve actions. A pair of 1, 1 also reacts to the release, as a button that works while
    // held needs.
    QCOMPARE(counts, (QList<int>{1, 1, 1, 0, 1, 1, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1, 1, 0}));
    coil->removeActionCallbacks();

    std::unique_ptr<InstrumentView> view(coil->createView(0, 0, 200, 120));
    auto* movingCoilView = dynamic_cast<MovingCoilView*>(view.get());
    QVERIFY(movingCoilView);
    // Creating a view makes it known to the model, which needs it to reach the needles.
    QCOMPARE(coil->getMovingCoilView(), movingCoilView);
    // The dials, with the needles' memories raised by one reading each.
    CachedMovingCoilFaces faces;
    // The needles are asked for after this call. The Dual arrangement of a new meter gives two of
    // them.
    movingCoilView->buildDials();
    QCOMPARE(movingCoilView->getNeedles().size(), size_t(2));
    for (MovingCoilNeedle* needle : movingCoilView->getNeedles()) {
        // Painting is what takes a reading into the needle's memory; -999 is the value of an empty
        // memory.
        needle->paintDynamic();
        QVERIFY(needle->getMemoryValue() > -999.0f);
    }
    // The second call finds the memories already empty and must leave them so.
    coil->onMovingCoilResetMemory();
    coil->onMovingCoilResetMemory();
    for (MovingCoilNeedle* needle : movingCoilView->getNeedles())
        QCOMPARE(needle->getMemoryValue(), -999.0f);
    // A view that goes is no longer reached.
    view.reset();
    QVERIFY(!coil->getMovingCoilView());
    // If the model still held the pointer to the destroyed view, this call would use it. It must
    // do nothing instead.
    coil->onMovingCoilResetMemory();
}

void TestMovingCoilInstrument::gainReachesTheAnalogMovingCoils()
{
    AudioGroup* analog = addGroup(QStringLiteral("stereo"), false);
    AudioGroup* otherAnalog = addGroup(QStringLiteral("single"), false);
    AudioGroup* digital = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* first = addMovingCoil(analog);
    MovingCoilInstrument* second = addMovingCoil(otherAnalog);
    MovingCoilInstrument* digitalCoil = addMovingCoil(digital);
    ConfiguredDsp dsp({analog, otherAnalog, digital});
    std::vector<std::unique_ptr<InstrumentView>> views;
    // Each meter gets a view, because pressing Gain on one without a view has no effect.
    for (MovingCoilInstrument* coil : {first, second, digitalCoil})
        views.emplace_back(coil->createView(0, 0, 200, 120));
    // Captures by reference and asks the three meters again at each call, always in the order
    // first, second, digital.
    const auto gains = [&] { return QList<bool>{first->isGain(), second->isGain(), digitalCoil->isGain()}; };

    // Pressing Gain on an analog meter switches it on for the analog meters of both groups, not
    // just its own. The digital one is left alone.
    first->onMovingCoilGainPressed();
    QCOMPARE(gains(), (QList<bool>{true, true, false}));
    first->onMovingCoilGainReleased();
    QCOMPARE(gains(), (QList<bool>{false, false, false}));
    // The other way round, a press on the digital meter does not reach the analog ones.
    digitalCoil->onMovingCoilGainPressed();
    QCOMPARE(gains(), (QList<bool>{false, false, true}));
    digitalCoil->onMovingCoilGainReleased();
    QCOMPARE(gains(), (QList<bool>{false, false, false}));
}

void TestMovingCoilInstrument::gainRefusals()
{
    AudioGroup* group = addGroup(QStringLiteral("stereo"), false);
    MovingCoilInstrument* coil = addMovingCoil(group);
    ConfiguredDsp dsp({group});
    // Without a view nothing happens.
    coil->onMovingCoilGainPressed();
    QVERIFY(!coil->isGain());
    std::unique_ptr<InstrumentView> view(coil->createView(0, 0, 200, 120));

    // Gain is refused while S-Gain is on, so the two are not active at the same time.
    coil->setSumDiffGain(true);
    coil->onMovingCoilGainPressed();
    QVERIFY(!coil->isGain());
    // Asking for the control bar also updates the actions, which is why it comes before the look
    // at the dimmed state. The later calls that ignore the returned list are made for the same
    // reason.
    QVERIFY(coil->getCurrentControlbarActions().size() > 0);
    QVERIFY(coil->getMovingCoilGainAction()->isDimmed());
    coil->setSumDiffGain(false);

    // While the group is running, Gain is not possible: the press is refused and the button is
    // dimmed.
    group->start(true);
    QVERIFY(!coil->isGainPossible());
    coil->onMovingCoilGainPressed();
    QVERIFY(!coil->isGain());
    coil->getCurrentControlbarActions();
    QVERIFY(coil->getMovingCoilGainAction()->isDimmed());
    group->stop();

    // With a view, S-Gain off and the group stopped, nothing stands in the way any more. This
    // shows that the refusals above came from those conditions.
    coil->onMovingCoilGainPressed();
    QVERIFY(coil->isGain());
    coil->getCurrentControlbarActions();
    QVERIFY(!coil->getMovingCoilGainAction()->isDimmed());
    // S-gain does nothing while Gain is held.
    coil->onMovingCoilSGain();
    QVERIFY(!coil->isSumDiffGain());
    // Released before the test ends, so the gain is switched off again.
    coil->onMovingCoilGainReleased();
    QVERIFY(!coil->isGain());
}

void TestMovingCoilInstrument::sGainToggles()
{
    AudioGroup* group = addGroup(QStringLiteral("stereo"), true);
    MovingCoilInstrument* coil = addMovingCoil(group);
    coil->setMovingCoilType(MovingCoilTypeMS);
    coil->onMovingCoilSGain();
    QVERIFY(coil->isSumDiffGain());
    // The label changes when the control bar is asked for, not when S-Gain is pressed. Braces
    // around the text mark the active state.
    coil->getCurrentControlbarActions();
    QCOMPARE(coil->getMovingCoilSGainAction()->getLabel(), QStringLiteral("{S-Gain}"));
    coil->onMovingCoilSGain();
    QVERIFY(!coil->isSumDiffGain());
    coil->getCurrentControlbarActions();
    QCOMPARE(coil->getMovingCoilSGainAction()->getLabel(), QStringLiteral("S-Gain"));
}

void TestMovingCoilInstrument::savesEachSettingOnce()
{
    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    // Changes the mode alone and leaves the arrangement at Dual, which VU on a stereo group does
    // not allow. save() therefore has something to correct.
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilModeVu);
    coil->getBritishPeakThresholdAttribute()->setValue(7.5f);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(coil->className()));
    coil->save(root.get());
    for (const char* key : {"MovingCoilMode", "MovingCoilArrangement", "MovingCoilType", "MovingCoilPeakIndicator",
                            "MovingCoilLoudnessType", "NumericEnabled", "BritishPeakThreshold"})
        QCOMPARE(xmlGetNodes(root.get(), QString::fromLatin1(key)).size(), 1);
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("MovingCoilMode")), QStringLiteral("MovingCoilModeVu"));
    // Saving validates first.
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("MovingCoilArrangement")),
             QStringLiteral("MovingCoilArrangementStereoHorizontal"));
    QStringList saved;
    for (XmlNode* action : xmlGetNodes(xmlGetNode(root.get(), QStringLiteral("Actions")), QStringLiteral("Action")))
        saved << xmlGetText(action, QStringLiteral("Name"));
    // The order in which the actions are written is checked as well, the meter's own first and the
    // loudness control after them.
    QCOMPARE(saved, (QStringList{"Gain", "SGain", "Memory", "ResetMemory", "Type", "Loudness Type", "Start", "Stop",
                                 "ResetLoudness", "StartResetPulse", "StartResetEnvel", "Pause"}));

    MovingCoilInstrument* loaded = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    // Loaded into a new instrument in a second group, so a value can have come only from the saved
    // text or from validation.
    loaded->load(root.get());
    QCOMPARE(loaded->getMovingCoilMode(), MovingCoilModeVu);
    QCOMPARE(loaded->getMovingCoilArrangement(), MovingCoilArrangementStereoHorizontal);
    QCOMPARE(loaded->getBritishPeakThreshold(), 7.5f);
    // The test did not choose this scale; it follows from VU mode in a digital group, whose list
    // holds this one name.
    QCOMPARE(loaded->getPpmBarConfig()->getScaleName(), QStringLiteral("VuDig"));
}

void TestMovingCoilInstrument::allowedLists_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stereo");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QStringList>("scales");
    QTest::addColumn<QList<int>>("arrangements");
    QTest::addColumn<QList<int>>("peakIndicators");
    const QStringList digitalPpm{"qBritish2a", "qBritish2b", "qBritish2aMC", "qBritish2bMC"};
    const QStringList analogPpm{"British2a", "British2b", "British2aMC", "British2bMC"};
    // The order matters: validation falls back to the first entry of a list, so the first name or
    // number is also the replacement for a value that is not allowed.
    const QList<int> all{0, 1, 2, 3, 4};
    const QList<int> dual{0};
    const QList<int> stereoOnly{3, 4};
    const QList<int> dualOrStereo{0, 3, 4};
    const QList<int> fourIndicators{0, 1, 2, 3};
    const QList<int> threeIndicators{0, 1, 2};
    const QList<int> offOnly{0};
    QTest::newRow("PPM, stereo, digital") << 0 << true << true << digitalPpm << all << fourIndicators;
    QTest::newRow("PPM, stereo, analog") << 0 << true << false << analogPpm << all << fourIndicators;
    // With a single channel there is no pair to arrange, so Dual is the only choice left.
    QTest::newRow("PPM, single, digital") << 0 << false << true << digitalPpm << dual << fourIndicators;
    // VU has no British peak indicator, which is number 3, and on a stereo group it does not offer
    // Dual.
    QTest::newRow("VU, stereo, digital") << 1 << true << true << QStringList{"VuDig"} << stereoOnly << threeIndicators;
    QTest::newRow("VU, stereo, analog") << 1 << true << false << QStringList{"Vu"} << stereoOnly << threeIndicators;
    QTest::newRow("VU, single, analog") << 1 << false << false << QStringList{"Vu"} << dual << threeIndicators;
    // Loudness offers no scales in this list and no peak indicator other than off.
    QTest::newRow("Loudness, stereo, digital") << 2 << true << true << QStringList{} << dualOrStereo << offOnly;
    QTest::newRow("Loudness, single, analog") << 2 << false << false << QStringList{} << dual << offOnly;
    QTest::newRow("PPM + Loudness, stereo, digital") << 3 << true << true << digitalPpm << dual << fourIndicators;
    QTest::newRow("PPM + Loudness, single, analog") << 3 << false << false << analogPpm << dual << fourIndicators;
}

void TestMovingCoilInstrument::allowedLists()
{
    QFETCH(int, mode);
    QFETCH(bool, stereo);
    QFETCH(bool, digital);
    QFETCH(QStringList, scales);
    QFETCH(QList<int>, arrangements);
    QFETCH(QList<int>, peakIndicators);
    MovingCoilInstrument* coil =
        addMovingCoil(addGroup(stereo ? QStringLiteral("stereo") : QStringLiteral("single"), digital));
    // The lists are worked out from the current mode when they are asked for, so no validate() is
    // needed in between.
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    QCOMPARE(coil->getAllowedMovingCoilScales(), scales);
    QCOMPARE(ints(coil->getAllowedMovingCoilArrangements()), arrangements);
    QCOMPARE(ints(coil->getAllowedMovingCoilPeakIndicators()), peakIndicators);
    QCOMPARE(ints(coil->getAllowedMovingCoilLoudnessTypes()), (QList<int>{0, 1, 2}));
    // Types: M/S only for PPM and Loudness, and not beside the M and S needles.
    const bool msOffered = mode == MovingCoilModePpm || mode == MovingCoilModeLoudness;
    // The types depend on the arrangement too, so it is set before each of the two questions.
    coil->setMovingCoilArrangement(MovingCoilArrangementDual);
    QCOMPARE(ints(coil->getAllowedMovingCoilTypes()), (msOffered ? QList<int>{0, 1} : QList<int>{0}));
    coil->setMovingCoilArrangement(MovingCoilArrangementDualPlusMsVertical);
    QCOMPARE(ints(coil->getAllowedMovingCoilTypes()), QList<int>{0});
}

void TestMovingCoilInstrument::allowedModes()
{
    MovingCoilInstrument* ebu = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    // PPM + Loudness, number 3, comes before Loudness, number 2: the list is not sorted by value.
    QCOMPARE(ints(ebu->getAllowedMovingCoilModes()), (QList<int>{0, 1, 3, 2}));
    MovingCoilInstrument* spl = addMovingCoil(addGroup(QStringLiteral("stereo"), true, QStringLiteral("SPL")));
    // The SPL standard offers no loudness modes, and neither does a group without a standard.
    QCOMPARE(ints(spl->getAllowedMovingCoilModes()), (QList<int>{0, 1}));
    MovingCoilInstrument* none = addMovingCoil(addGroup(QStringLiteral("stereo"), true, QString()));
    QCOMPARE(ints(none->getAllowedMovingCoilModes()), (QList<int>{0, 1}));
    // A mode the standard no longer offers stays.
    spl->getMovingCoilModeAttribute()->setValue(MovingCoilModePpmLoudness);
    // The mode is not corrected against its list, unlike arrangement, type and peak indicator.
    spl->validate();
    QCOMPARE(spl->getMovingCoilMode(), MovingCoilModePpmLoudness);
    // Integration times: the list of the PPM scale.
    QCOMPARE(ints(ebu->getAllowedMovingCoilIntegrationTimes()),
             (QList<int>{IntegrationTime10, IntegrationTime1, IntegrationTime01, IntegrationTimeSample}));
    ebu->getMovingCoilModeAttribute()->setValue(MovingCoilModeVu);
    // Validation switches to the VU scale, and the integration times follow the scale. They shrink
    // from four to the single 300 entry.
    ebu->validate();
    QCOMPARE(ints(ebu->getAllowedMovingCoilIntegrationTimes()), (QList<int>{IntegrationTime300}));
}

void TestMovingCoilInstrument::availability_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("single");
    // Loudness enabled, loudness type, gain, S-gain, S-mode, type.
    QTest::addColumn<QString>("available");
    const int dual = MovingCoilArrangementDual;
    const int msHorizontal = MovingCoilArrangementDualPlusMsHorizontal;
    const int stereo = MovingCoilArrangementStereoVertical;
    // Gain belongs to the channel needles, so it is there for L/R and goes away when the type is
    // M/S; S-Gain takes its place in the next row.
    QTest::newRow("PPM, Dual, L/R") << 0 << dual << 0 << false << "- - gain - - type";
    QTest::newRow("PPM, Dual, M/S") << 0 << dual << 1 << false << "- - - sgain smode type";
    // With a single channel there is no sum or difference to switch to, so the type is not
    // available.
    QTest::newRow("PPM, Stereo, L/R, single") << 0 << stereo << 0 << true << "- - gain - - -";
    // The arrangement has both kinds of needles at once, so both gains are available. The type is
    // not, as M and S already have needles of their own.
    QTest::newRow("PPM, Dual+M/S, L/R") << 0 << msHorizontal << 0 << false << "- - gain sgain smode -";
    // VU has no type choice and no S-mode, even where the arrangement shows M and S.
    QTest::newRow("VU, Stereo, L/R") << 1 << stereo << 0 << false << "- - gain - - -";
    QTest::newRow("VU, Dual+M/S, L/R") << 1 << msHorizontal << 0 << false << "- - gain sgain - -";
    QTest::newRow("VU, Stereo, M/S") << 1 << stereo << 1 << false << "- - - sgain - -";
    // Pure Loudness makes none of the six available.
    QTest::newRow("Loudness, Dual, L/R") << 2 << dual << 0 << false << "- - - - - -";
    QTest::newRow("Loudness, Dual+M/S, M/S") << 2 << msHorizontal << 1 << false << "- - - - - -";
    QTest::newRow("PPM + Loudness, Dual, L/R") << 3 << dual << 0 << false << "loud ltype gain - - -";
    // Loudness and its type are available in this mode alone. S-Gain is missing here although M/S
    // is shown, but the S-mode remains.
    QTest::newRow("PPM + Loudness, Dual, M/S") << 3 << dual << 1 << false << "loud ltype - - smode -";
    QTest::newRow("PPM + Loudness, Dual+M/S") << 3 << msHorizontal << 0 << false << "loud ltype gain - smode -";
}

void TestMovingCoilInstrument::availability()
{
    QFETCH(int, mode);
    QFETCH(int, arrangement);
    QFETCH(int, type);
    QFETCH(bool, single);
    QFETCH(QString, available);
    MovingCoilInstrument* coil =
        addMovingCoil(addGroup(single ? QStringLiteral("single") : QStringLiteral("stereo"), true));
    // Set without validate(), as some rows hold combinations it would change, such as VU with Dual
    // plus M/S. The availability methods must answer for those too.
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->setMovingCoilArrangement(MovingCoilArrangement(arrangement));
    coil->setMovingCoilType(MovingCoilType(type));
    const QStringList answers{coil->isMovingCoilLoudnessEnabled() ? "loud" : "-",
                              coil->isMovingCoilLoudnessTypeAvailable() ? "ltype" : "-",
                              coil->isMovingCoilGainAvailable() ? "gain" : "-",
                              coil->isMovingCoilSGainAvailable() ? "sgain" : "-",
                              coil->isSModeAvailable() ? "smode" : "-",
                              coil->isMovingCoilTypeAvailable() ? "type" : "-"};
    QCOMPARE(answers.join(QLatin1Char(' ')), available);
}

void TestMovingCoilInstrument::validate_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("peakIndicator");
    QTest::addColumn<QString>("scaleAfter");
    QTest::addColumn<int>("arrangementAfter");
    QTest::addColumn<int>("typeAfter");
    QTest::addColumn<int>("peakIndicatorAfter");
    QTest::newRow("new analog stereo keeps PPM, Dual, L/R, BR Peak")
        << "stereo" << false << 0 << "British2a" << 0 << 0 << 3 << "British2a" << 0 << 0 << 3;
    // Three values change: the scale to VU's only one, the arrangement from Dual to 3, the first
    // that VU allows, and the indicator from 3 to 0, because VU does not have British peak.
    QTest::newRow("analog stereo to VU")
        << "stereo" << false << 1 << "British2a" << 0 << 0 << 3 << "Vu" << 3 << 0 << 0;
    // Stereo vertical and M/S both fall back to 0, while indicator 1 is allowed here and stays.
    QTest::newRow("PPM + Loudness: Dual and L/R")
        << "stereo" << true << 3 << "qBritish2b" << 4 << 1 << 1 << "qBritish2b" << 0 << 0 << 1;
    // Loudness has an empty scale list. That must leave the scale as it is and not clear it.
    QTest::newRow("Loudness: peak off, scale stays")
        << "stereo" << true << 2 << "qBritish2bMC" << 3 << 1 << 3 << "qBritish2bMC" << 3 << 1 << 0;
    QTest::newRow("Loudness keeps Stereo Vertical")
        << "stereo" << true << 2 << "qBritish2a" << 4 << 0 << 0 << "qBritish2a" << 4 << 0 << 0;
    // The arrangement has to be settled before the type. Arrangement 2 offers L/R alone, so
    // checking the type first would reset it to 0; after the change to Dual, M/S is allowed and
    // stays 1.
    QTest::newRow("single channel: only Dual")
        << "single" << true << 0 << "qBritish2a" << 2 << 1 << 3 << "qBritish2a" << 0 << 1 << 3;
    // An analog scale in a digital group is replaced by the first digital one.
    QTest::newRow("digital PPM with British2a")
        << "stereo" << true << 0 << "British2a" << 0 << 0 << 3 << "qBritish2a" << 0 << 0 << 3;
    QTest::newRow("Dual+M/S offers only L/R")
        << "stereo" << false << 0 << "British2b" << 1 << 1 << 2 << "British2b" << 1 << 0 << 2;
    QTest::newRow("VU digital") << "stereo" << true << 1 << "qBritish2a" << 1 << 1 << 2 << "VuDig" << 3 << 0 << 2;
    // Values outside every enum: the scale, arrangement, type and indicator go back to usable
    // ones, but the mode stays at 9, as the test checks for each row.
    QTest::newRow("bad values") << "stereo" << true << 9 << "Nowhere" << 9 << 5 << 7 << "qBritish2a" << 0 << 0 << 0;
}

void TestMovingCoilInstrument::validate()
{
    QFETCH(QString, group);
    QFETCH(bool, digital);
    QFETCH(int, mode);
    QFETCH(QString, scale);
    QFETCH(int, arrangement);
    QFETCH(int, type);
    QFETCH(int, peakIndicator);
    QFETCH(QString, scaleAfter);
    QFETCH(int, arrangementAfter);
    QFETCH(int, typeAfter);
    QFETCH(int, peakIndicatorAfter);
    MovingCoilInstrument* coil = addMovingCoil(addGroup(group, digital));
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->getPpmBarConfig()->setScaleName(scale);
    coil->setMovingCoilArrangement(MovingCoilArrangement(arrangement));
    coil->setMovingCoilType(MovingCoilType(type));
    coil->setMovingCoilPeakIndicator(MovingCoilPeakIndicator(peakIndicator));
    // Momentary and numeric off are not the defaults, so the checks at the end show that
    // validation leaves both alone and does not reset them.
    coil->setMovingCoilLoudnessType(MovingCoilLoudnessTypeMomentary);
    coil->getNumericEnabledAttribute()->setValue(false);
    coil->validate();
    QCOMPARE(coil->getPpmBarConfig()->getScaleName(), scaleAfter);
    QCOMPARE(int(coil->getMovingCoilArrangement()), arrangementAfter);
    QCOMPARE(int(coil->getMovingCoilType()), typeAfter);
    QCOMPARE(int(coil->getMovingCoilPeakIndicator()), peakIndicatorAfter);
    QCOMPARE(int(coil->getMovingCoilMode()), mode);
    QCOMPARE(coil->getMovingCoilLoudnessType(), MovingCoilLoudnessTypeMomentary);
    QVERIFY(!coil->isNumericEnabled());
    // The integration time must fit the scale that validation chose. Where the list is empty there
    // is nothing to compare with, so the check passes.
    const std::vector<IntegrationTime> times = coil->getAllowedMovingCoilIntegrationTimes();
    QVERIFY(times.empty()
            || std::find(times.begin(), times.end(), coil->getPpmBarConfig()->getIntegrationTime()) != times.end());
}

void TestMovingCoilInstrument::actionFlagsByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("expected");
    const QString all = QStringLiteral("cb bt cbE btE gv gE");
    // The global key binding is left as the construction's validation in PPM left it.
    const QString shown = QStringLiteral("cb bt cbE btE gv -");
    const QString off = QStringLiteral("- - - - - -");
    const QString visible = QStringLiteral("- - - - gv -");
    // S-gain, Type, Start, Stop, Pause, ResetLoudness, StartResetPulse, StartResetEnvel, Loudness type.
    QTest::newRow("PPM, L/R") << 0 << "stereo" << 0
                              << QStringList{off, all, off, off, off, off, off, off, off};
    // Only S-Gain differs from the row before: it appears with M/S.
    QTest::newRow("PPM, M/S") << 0 << "stereo" << 1
                              << QStringList{shown, all, off, off, off, off, off, off, off};
    // The same settings with one channel hide the type button, while S-Gain stays as the type is
    // still M/S.
    QTest::newRow("PPM, M/S, single") << 0 << "single" << 1
                                      << QStringList{shown, off, off, off, off, off, off, off, off};
    QTest::newRow("VU") << 1 << "stereo" << 0 << QStringList{off, off, off, off, off, off, off, off, off};
    QTest::newRow("Loudness") << 2 << "stereo" << 0 << QStringList{off, off, off, off, off, off, off, off, off};
    // The pulse and envelope starts are visible globally but cannot be enabled in the control bar
    // or on a button, unlike the other loudness actions here.
    QTest::newRow("PPM + Loudness")
        << 3 << "stereo" << 0 << QStringList{off, off, shown, shown, shown, shown, visible, visible, shown};
}

void TestMovingCoilInstrument::actionFlagsByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, group);
    QFETCH(int, type);
    QFETCH(QStringList, expected);
    MovingCoilInstrument* coil = addMovingCoil(addGroup(group, true));
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->setMovingCoilType(MovingCoilType(type));
    // The flags are brought in line with the mode and type by validate(); setting the values alone
    // is not enough for the comparison below.
    coil->validate();
    const QStringList actual{flags(coil->getMovingCoilSGainAction()), flags(coil->getMovingCoilTypeAction()),
                             flags(coil->getStartAction()),           flags(coil->getStopAction()),
                             flags(coil->getPauseAction()),           flags(coil->getResetLoudnessAction()),
                             flags(coil->getStartResetPulseAction()), flags(coil->getStartResetEnvelAction()),
                             flags(coil->getMovingCoilLoudnessTypeAction())};
    QCOMPARE(actual, expected);
    // Gain, Memory and Reset memory keep their flags.
    for (const auto& action : {coil->getMovingCoilGainAction(), coil->getMovingCoilMemoryAction(),
                               coil->getMovingCoilResetMemoryAction()})
        QCOMPARE(flags(action), QStringLiteral("cb - cbE btE gv gE"));
}

void TestMovingCoilInstrument::controlbar_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("arrangement");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("loudnessType");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QStringList>("labels");
    // In the loudness modes these six come first in the bar, and the meter's own actions follow.
    const QStringList loudness{"Start", "Stop", "ResetLoudness", "StartResetPulse", "StartResetEnvel", "Pause"};
    QTest::newRow("PPM, plain, L/R") << 0 << 0 << 0 << 2 << QStringList{"Gain", "Memory", "ResetMemory", "Type"}
                                     << QStringList{"{L/R}\nM/S", "S-Gain", "M S {I}"};
    // The labels mark the current choice with braces, here {M/S} and {M}. In the bar SGain stands
    // where the row above has Gain.
    QTest::newRow("PPM, plain, M/S") << 0 << 3 << 1 << 0 << QStringList{"SGain", "Memory", "ResetMemory", "Type"}
                                     << QStringList{"L/R\n{M/S}", "S-Gain", "{M} S I"};
    // Both gains are listed and Type is left out, which matches the availability of this
    // arrangement.
    QTest::newRow("PPM, Dual+M/S") << 0 << 1 << 0 << 1 << QStringList{"Gain", "SGain", "Memory", "ResetMemory"}
                                   << QStringList{"{L/R}\nM/S", "S-Gain", "M {S} I"};
    // No gain and no type choice in pure Loudness, yet their labels are still kept up to date.
    QTest::newRow("Loudness") << 2 << 0 << 0 << 2 << loudness + QStringList{"Memory", "ResetMemory"}
                              << QStringList{"{L/R}\nM/S", "S-Gain", "M S {I}"};
    QTest::newRow("PPM + Loudness") << 3 << 0 << 0 << 0
                                    << loudness + QStringList{"Gain", "Memory", "ResetMemory", "Loudness Type"}
                                    << QStringList{"{L/R}\nM/S", "S-Gain", "{M} S I"};
}

void TestMovingCoilInstrument::controlbar()
{
    QFETCH(int, mode);
    QFETCH(int, arrangement);
    QFETCH(int, type);
    QFETCH(int, loudnessType);
    QFETCH(QStringList, actions);
    QFETCH(QStringList, labels);
    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), true));
    coil->getMovingCoilModeAttribute()->setValue(MovingCoilMode(mode));
    coil->setMovingCoilArrangement(MovingCoilArrangement(arrangement));
    coil->setMovingCoilType(MovingCoilType(type));
    coil->setMovingCoilLoudnessType(MovingCoilLoudnessType(loudnessType));
    // This comparison has to come before the one of the labels, since building the list also
    // refreshes them.
    QCOMPARE(actionNames(coil->getCurrentControlbarActions()), actions);
    QCOMPARE((QStringList{coil->getMovingCoilTypeAction()->getLabel(), coil->getMovingCoilSGainAction()->getLabel(),
                          coil->getMovingCoilLoudnessTypeAction()->getLabel()}),
             labels);
    // Holds for all rows, also those whose bar does not contain Gain: the group is stopped and
    // S-Gain is off.
    QVERIFY(!coil->getMovingCoilGainAction()->isDimmed());
}

// Hand-edited presets and groups the meter does not offer it on stay harmless.
void TestMovingCoilInstrument::badInput()
{
    // One analog channel, put into a mode that needs more than it has. Validation must still end
    // at an arrangement the group allows.
    MovingCoilInstrument* mono = addMovingCoil(addGroup(QStringLiteral("single"), false));
    mono->getMovingCoilModeAttribute()->setValue(MovingCoilModePpmLoudness);
    mono->validate();
    QCOMPARE(mono->getMovingCoilArrangement(), MovingCoilArrangementDual);
    mono->getMovingCoilModeAttribute()->setValue(MovingCoilModeLoudness);
    // 7 is not one of the three loudness types; the reading below must be 0 and not come from a
    // place outside the list.
    mono->setMovingCoilLoudnessType(MovingCoilLoudnessType(7));
    mono->validate();
    QCOMPARE(mono->getBalNum(-1), 0);
    // No DSP has been configured at this point, so the main needles must answer without a program:
    // 0 as the value and one blank as the text.
    QCOMPARE(mono->getBal(0), 0);
    QCOMPARE(QString::fromLatin1(mono->getBalNumDisplayValue(1)), QStringLiteral(" "));

    MovingCoilInstrument* coil = addMovingCoil(addGroup(QStringLiteral("stereo"), false));
    // Enum numbers outside their range are not taken over, so mode, arrangement and type keep
    // their defaults. The scale and the integration time are real names, but they do not fit an
    // analog PPM and are replaced.
    TestSupport::loadFromText(*coil, QStringLiteral("<MovingCoilInstrument><MovingCoilMode>9</MovingCoilMode>"
                                                    "<MovingCoilArrangement>9</MovingCoilArrangement>"
                                                    "<MovingCoilType>5</MovingCoilType>"
                                                    "<BritishPeakThreshold>1000</BritishPeakThreshold>"
                                                    "<PpmBarConfig><Scale>Vu</Scale><IntegrationTime>"
                                                    "IntegrationTime300</IntegrationTime></PpmBarConfig>"
                                                    "</MovingCoilInstrument>"));
    QCOMPARE(coil->getMovingCoilMode(), MovingCoilModePpm);
    QCOMPARE(coil->getMovingCoilArrangement(), MovingCoilArrangementDual);
    QCOMPARE(coil->getMovingCoilType(), MovingCoilTypeLR);
    // The threshold is kept as given. It is only compared with a level, so a value that is never
    // reached just keeps the indicator dark.
    QCOMPARE(coil->getBritishPeakThreshold(), 1000.0f);
    QCOMPARE(coil->getPpmBarConfig()->getScaleName(), QStringLiteral("British2a"));
    QCOMPARE(coil->getPpmBarConfig()->getIntegrationTime(), IntegrationTime10);

    AudioGroup* bareGroup = addGroup(QStringLiteral("stereo"), true, QString());
    MovingCoilInstrument* bare = addMovingCoil(bareGroup);
    bare->getMovingCoilModeAttribute()->setValue(MovingCoilModePpmLoudness);
    ConfiguredDsp dsp({bareGroup});
    // Runs through all five needles without checking the answers; the point is that a group
    // without a standard can be asked for each of them in a loudness mode.
    for (int needle = -1; needle <= 3; ++needle) {
        bare->getBal(needle);
        bare->getBalNumDisplayValue(needle);
        bare->isOver(needle);
    }
    QVERIFY(!bare->getCurrentControlbarActions().empty());

    // Belongs to no group, so this pointer deletes it. Without a group it takes the digital
    // default scale, allows Dual alone and reads 0 for loudness.
    std::unique_ptr<MovingCoilInstrument> orphan(new MovingCoilInstrument(nullptr));
    QCOMPARE(orphan->getPpmBarConfig()->getScaleName(), QStringLiteral("qBritish2a"));
    QCOMPARE(ints(orphan->getAllowedMovingCoilArrangements()), QList<int>{0});
    QCOMPARE(orphan->getBalNum(-1), 0);
    QVERIFY(!MovingCoilInstrument::isAllowed(nullptr, nullptr));
}

QUILLON_TEST(TestMovingCoilInstrument)

} // namespace MovingCoilTest

#include "tst_movingcoilinstrument.moc"
