/*
 * Puts the sum and numeric loudness instruments through their work on a measuring group: offered
 * actions, start, stop, reset and pause handlers, accessors onto the group's outputs, layout, and
 * what they write to and read from presets. A test makes a group with addGroup, calls
 * buildLoudnessOutputs if it needs outputs, then adds instruments. The running state belongs to
 * the group, so a handler called on one instrument shows in another on the same group. Elapsed
 * time comes from TestSupport::clockMicroseconds, set to StartUs before each test, and cleanUp
 * follows each test, so a test must build all it uses.
 */
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "testregistry.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "dsp/emptyoutputdata.h"
#include "dsp/integratedoutputdata.h"
#include "dsp/lraoutputdata.h"
#include "dsp/maxoutputdata.h"
#include "instrument/barattribute.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "menubase/action.h"
#include "utility/fastxml.h"

#include <QImage>
#include <QTest>
#include <QTextStream>

#include <memory>

namespace LoudnessInstrumentModelTest {

using namespace LoudnessInstrumentTest;

// Qt Test runs these private slots in the order of their declaration. It treats init, cleanup and
// their TestCase forms as hooks, and takes a slot ending in _data as the source of rows for the
// test named without that ending, so the two must be renamed together. Q_OBJECT on a class inside
// a .cpp is also why the generated .moc is included at the very end.
class TestLoudnessInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void actionsByTestTimeModes_data();
    void actionsByTestTimeModes();
    void aPresetSavesOnlyTheOfferedActions();
    void handlersDriveTheGroup();
    void pauseContinuesTheIntegratedValue();
    void startResetEnvelRunsWhileHeld();
    void twoInstrumentsShareOneMeasurement();
    void accessorsOnAnEmptyList();
    void accessorsByPosition();
    void numericOffsetFollowsTheFirstStart();
    void withoutAStandard();

    void sumSavesItsSettingsAfterTheBars();
    void sumPeakHoldByFallbackTime_data();
    void sumPeakHoldByFallbackTime();
    void sumKeepsNoOperationRange();
    void sumLayout();
    void sumWithoutIntegratedBarNeedsNoIntegratedValue();

    void numericRows();
    void numericPadsToEightRows();
    void numericRangeRowAsksForARange();
    void numericElapsedTime();

    void iconsExist();
    void presetRoundTrip();
    void wholePresetRoundTrip();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
};

void TestLoudnessInstrument::initTestCase()
{
    MeasurementTest::prepare();
}

void TestLoudnessInstrument::init()
{
    // The clock is a global that numericElapsedTime moves forward. Setting it back here keeps an
    // elapsed time from depending on which tests ran before.
    TestSupport::clockMicroseconds = StartUs;
}

void TestLoudnessInstrument::cleanup()
{
    MeasurementTest::cleanUp();
}

void TestLoudnessInstrument::cleanupTestCase()
{
    // Runs once, after the last per-test cleanup, so cleanUp has been called for each test before
    // the configuration manager shuts down.
    g_configManager.terminate();
}

// The two modes weigh differently. A linked start (4 or 5) takes away Start alone, while a linked
// stop (3) takes away Stop, StartResetPulse, StartResetEnvel and Pause together; with both linked
// only ResetLoudness is left. Modes are plain ints cast to the enums in the test, so renumbering
// an enum changes what a row means without a compile error.
void TestLoudnessInstrument::actionsByTestTimeModes_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("startMode");
    QTest::addColumn<int>("stopMode");
    QTest::addColumn<QStringList>("actions");
    // The lists are compared element by element, so the order in which actions are offered is
    // checked along with their presence.
    const QStringList all{"Start", "Stop", "ResetLoudness", "StartResetPulse", "StartResetEnvel", "Pause"};
    QTest::newRow("nothing linked") << "EBU" << 1 << 0 << all;
    QTest::newRow("start linked") << "EBU" << 4 << 0
                                  << QStringList{"Stop", "ResetLoudness", "StartResetPulse", "StartResetEnvel",
                                                 "Pause"};
    QTest::newRow("start linked with recalculation")
        << "EBU" << 5 << 2 << QStringList{"Stop", "ResetLoudness", "StartResetPulse", "StartResetEnvel", "Pause"};
    QTest::newRow("stop linked") << "EBU" << 0 << 3 << QStringList{"Start", "ResetLoudness"};
    QTest::newRow("both linked") << "EBU" << 4 << 3 << QStringList{"ResetLoudness"};
    QTest::newRow("SPL standard") << "SPL" << 0 << 0 << all;
    QTest::newRow("no standard") << "" << 0 << 0 << all;
}

void TestLoudnessInstrument::actionsByTestTimeModes()
{
    QFETCH(QString, standard);
    QFETCH(int, startMode);
    QFETCH(int, stopMode);
    QFETCH(QStringList, actions);
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), standard);
    // The two modes are settings of a LoudnessLoudnessType. When standard() gives null there is
    // nothing to set them on, and the row's mode numbers have no effect.
    if (LoudnessLoudnessType* type = group->standard()) {
        type->getTestTimeControlStartAttribute()->setValue(TestTimeControlStart(startMode));
        type->getTestTimeControlStopAttribute()->setValue(TestTimeControlStop(stopMode));
    }
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QCOMPARE(actionNames(numeric->getAllActions()), actions);
}

// Links start and stop to timecode so that only ResetLoudness stays on offer, then reads the
// action names back from the saved tree. An action that is no longer offered but still written
// would show up as an extra name in the list.
void TestLoudnessInstrument::aPresetSavesOnlyTheOfferedActions()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->standard()->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecode);
    group->standard()->getTestTimeControlStopAttribute()->setValue(TestTimeControlStopTimecode);
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    // The tree is owned here and save only adds nodes to it, so root has to live until the loop
    // below has read the names.
    std::unique_ptr<XmlNode> root(xmlCreateRoot(sum->className()));
    sum->save(root.get());
    QStringList saved;
    for (XmlNode* action : xmlGetNodes(root.get(), QStringLiteral("Actions/Action")))
        saved << xmlGetText(action, QStringLiteral("Name"));
    QCOMPARE(saved, QStringList{"ResetLoudness"});
}

// Start twice leaves the maxima; Stop while stopped stays stopped; Reset keeps the state.
void TestLoudnessInstrument::handlersDriveTheGroup()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    // The maximum is looked up by position: value(5) gives null instead of asserting when the list
    // is shorter, and the cast gives null if another kind of output stands there. Either way the
    // QVERIFY ends the test before the pointer is used.
    auto* maximum = dynamic_cast<MaxOutputData*>(group->getLoudnessOutputDatas().value(5));
    QVERIFY(maximum);

    // Stop comes first on purpose, on a group that was never started: it must not toggle the group
    // into running.
    sum->onStop();
    QVERIFY(!group->isRunning());
    QVERIFY(!maximum->isRunning());
    sum->onStart();
    QVERIFY(group->isRunning());
    QVERIFY(maximum->isRunning());
    QVERIFY(sum->isGainInhibit());
    QVERIFY(sum->getStartAction()->isDimmed());
    QVERIFY(!sum->getStopAction()->isDimmed());
    // Gives the maximum a known content to lose. Its number is kept in held, so a second Start
    // that cleared the maximum would change getDataNum, and a Reset that failed to clear it would
    // leave the number equal.
    maximum->resetWithValue(-12.0f);
    const int held = maximum->getDataNum();
    sum->onStart();
    QCOMPARE(maximum->getDataNum(), held);
    // Reset has to do both halves: the maximum moves away from held, yet the group goes on
    // running, so it cannot be built as a stop followed by nothing.
    sum->onResetLoudness();
    QVERIFY(group->isRunning());
    QVERIFY(maximum->getDataNum() != held);
    sum->onStop();
    QVERIFY(!group->isRunning());
    QVERIFY(!maximum->isRunning());
    QVERIFY(!sum->getStartAction()->isDimmed());
    QVERIFY(sum->getStopAction()->isDimmed());
    // Called from the stopped state reached just above, so the pulse alone accounts for the group
    // running again.
    sum->onStartResetPulse();
    QVERIFY(group->isRunning());
}

// Pause acts as a toggle over three presses: the first starts a stopped group, the second stops
// it, the third starts it again. Unlike a start with reset, the third press must leave the
// integrated value gathered so far as it was.
void TestLoudnessInstrument::pauseContinuesTheIntegratedValue()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    IntegratedOutputData* integrated = numeric->getIntegratedOutputData();
    QVERIFY(integrated);
    numeric->onPause();
    QVERIFY(group->isRunning());
    QVERIFY(integrated->isRunning());
    // No audio is processed in this test, so the histogram gets an entry by hand, and updateSum is
    // called before the value is read so that the entry is taken into account.
    integrated->addHisto(400);
    integrated->updateSum();
    const float value = integrated->getIntegrated();
    numeric->onPause();
    QVERIFY(!group->isRunning());
    QVERIFY(!integrated->isRunning());
    numeric->onPause();
    QVERIFY(group->isRunning());
    QVERIFY(integrated->isRunning());
    QCOMPARE(integrated->getIntegrated(), value);
}

// The press handler both resets and starts, the release handler stops. The handlers are called
// directly here; that they are hooked to the action is checked separately through the callback
// counts.
void TestLoudnessInstrument::startResetEnvelRunsWhileHeld()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    // Removing and setting up again must end with one callback for press and one for release. If
    // removal left the old ones in place, the count would be 2 and one press would run the handler
    // twice.
    sum->removeActionCallbacks();
    sum->initActionCallbacks();
    QCOMPARE(sum->getStartResetEnvelAction()->getPressedCallbackCount(), 1);
    QCOMPARE(sum->getStartResetEnvelAction()->getReleasedCallbackCount(), 1);
    IntegratedOutputData* integrated = sum->getIntegratedOutputData();
    integrated->addHisto(400);
    integrated->updateSum();
    // Taken before the press so that the reset can be seen: after it the integrated value must
    // differ from the one the hand-made entry produced.
    const float before = integrated->getIntegrated();
    sum->onStartResetEnvelPressed();
    QVERIFY(group->isRunning());
    QVERIFY(integrated->getIntegrated() != before);
    sum->onStartResetEnvelReleased();
    QVERIFY(!group->isRunning());
}

// Both instruments must return the very same integrated output, not equal copies. Start goes
// through the numeric instrument and Stop through the sum, so each direction is seen from the
// instrument that was not called, including the dimming of its buttons.
void TestLoudnessInstrument::twoInstrumentsShareOneMeasurement()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QCOMPARE(sum->getIntegratedOutputData(), numeric->getIntegratedOutputData());
    numeric->onStart();
    QVERIFY(sum->getIntegratedOutputData()->isRunning());
    QVERIFY(sum->getStartAction()->isDimmed());
    QVERIFY(numeric->getStartAction()->isDimmed());
    sum->onStop();
    QVERIFY(!numeric->getIntegratedOutputData()->isRunning());
    QVERIFY(numeric->getStopAction()->isDimmed());
}

// buildLoudnessOutputs is left out, so the output list is empty. Accessors that return an output
// then give null, and those that return numbers fall back to fixed values, which are not all
// alike: getShortDb gives -100 but getIntegratedDb gives 0.
void TestLoudnessInstrument::accessorsOnAnEmptyList()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QVERIFY(numeric->getOutputDatas().isEmpty());
    QVERIFY(!numeric->getMomentaryOutputData());
    QVERIFY(!numeric->getShortOutputData());
    QVERIFY(!numeric->getIntegratedOutputData());
    QVERIFY(!numeric->getLraOutputData());
    QVERIFY(!numeric->getTpLogOutputData());
    QVERIFY(!numeric->getLoudnessSourceOutputData());
    QCOMPARE(numeric->getMomentaryNum(), 0);
    QCOMPARE(numeric->getShort(), 0);
    QCOMPARE(numeric->getShortDb(), -100.0f);
    QCOMPARE(numeric->getIntegratedDb(), 0.0f);
    QCOMPARE(numeric->getDspDataNum(0), 0);
    QCOMPARE(QString::fromLatin1(numeric->getNumDisplayValue(1)), QString());
    // With no outputs to act on, the handlers have nothing to show; the check is that the three
    // calls return.
    numeric->onStart();
    numeric->onResetLoudness();
    numeric->onStop();
}

void TestLoudnessInstrument::accessorsByPosition()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    QList<OutputData*> list = group->getLoudnessOutputDatas();
    // Remembered before the list is rearranged. The list holds pointers, so swapping entries moves
    // the output without changing its address, and the later lookup can be compared with this one.
    LraOutputData* range = sum->getLraOutputData();
    QVERIFY(range);
    QVERIFY(sum->getTpLogOutputData());
    QVERIFY(sum->getLoudnessSourceOutputData());
    QCOMPARE(sum->getMomentaryOutputData(), list.at(0));
    QVERIFY(sum->getShortOutputData());
    QCOMPARE(sum->getMomentaryBin(), 0);

    // The loudness range is found wherever it stands; an empty output gives no values.
    list.swapItemsAt(3, 8);
    auto* empty = new EmptyOutputData;
    // Position 2 is where the integrated output is looked up and position 0 the momentary one.
    // With an EmptyOutputData standing there, the integrated accessor gives null and the numbers
    // read through these positions become 0.
    list[2] = empty;
    list[0] = new EmptyOutputData;
    group->setLoudnessOutputDatas(list);
    QCOMPARE(sum->getLraOutputData(), range);
    QVERIFY(!sum->getIntegratedOutputData());
    QCOMPARE(sum->getIntegratedNum(), 0);
    QCOMPARE(sum->getIntegratedDb(), 0.0f);
    QCOMPARE(sum->getDspDataNum(2), 0);
    // Position -1 lies before the start of the list and must yield 0 instead of being used as an
    // index.
    QCOMPARE(sum->getDspData(-1), 0);
    QCOMPARE(sum->getDspDataNum(9), 0);
    QCOMPARE(sum->getMomentaryBin(), 0);
    QCOMPARE(sum->getSplMinDisplayValue10(3), 0);
    int low = 0;
    int high = 0;
    // The expected limit is asked from the standard, so the check follows the scale in use.
    // Argument 1 answers with that limit, while argument 3 above gave 0.
    group->getLoudnessType()->getMinMaxSplDisplayValues(low, high);
    QCOMPARE(sum->getSplMinDisplayValue10(1), low);
}

// The instrument's offset is expected to be 0 before the first start, to match the standard's once
// started, and to stay there after the stop; stopping must not put it back to 0.
void TestLoudnessInstrument::numericOffsetFollowsTheFirstStart()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QCOMPARE(numeric->getNumericOffset(), 0);
    numeric->onStart();
    QCOMPARE(numeric->getNumericOffset(), group->getLoudnessType()->getNumericOffset());
    numeric->onStop();
    QCOMPARE(numeric->getNumericOffset(), group->getLoudnessType()->getNumericOffset());
}

void TestLoudnessInstrument::withoutAStandard()
{
    MeasuringGroup* group = MeasurementTest::addGroup(QStringLiteral("stereo"), QString());
    group->buildLoudnessOutputs();
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QCOMPARE(numeric->getNumericOffset(), 0);
    // Goes from -1 to 9 so that a row before the first and rows beyond the instrument's eight are
    // asked for too. Without a standard each of them gives empty text.
    for (int i = -1; i <= 9; ++i)
        QCOMPARE(QString::fromLatin1(numeric->getNumDisplayValue(i)), QString());
    numeric->onStart();
    QCOMPARE(numeric->getNumericOffset(), 0);
    // Built with a null group, and held by a unique_ptr because no group takes it in. Outputs,
    // running state and layout must all cope with having no group to ask.
    std::unique_ptr<LoudnessSumInstrument> alone(new LoudnessSumInstrument(nullptr));
    QVERIFY(alone->getOutputDatas().isEmpty());
    QVERIFY(!alone->isRunning());
    alone->initBarInstrumentDimension(0, 0, 200, 300);
    QVERIFY(alone->getBarInstrumentDimension());
}

// Fixes both the place and the form of the sum's own settings: they follow directly after
// BarConfig, the threshold as 0, the hold as its enum token and the switch as 1.
void TestLoudnessInstrument::sumSavesItsSettingsAfterTheBars()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(sum->className()));
    sum->save(root.get());
    const QStringList names = childNames(root.get());
    const int bars = int(names.indexOf(QStringLiteral("BarConfig")));
    // indexOf gives -1 when the element is absent, and mid would then compare the first three
    // names; this check makes the real cause visible.
    QVERIFY(bars >= 0);
    QCOMPARE(names.mid(bars + 1, 3), (QStringList{"AlarmThreshold", "AlarmHold", "NumericOn"}));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("AlarmThreshold")), QStringLiteral("0"));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("AlarmHold")), QStringLiteral("AlarmHold5"));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("NumericOn")), QStringLiteral("1"));
}

// The settings 4 and 7 reach the outputs as the same numbers, but 0, off, arrives as 1 and also
// withdraws the ResetPeakhold action.
void TestLoudnessInstrument::sumPeakHoldByFallbackTime_data()
{
    QTest::addColumn<int>("fallback");
    QTest::addColumn<bool>("resetOffered");
    QTest::addColumn<int>("holdTime");
    QTest::newRow("off") << 0 << false << 1;
    QTest::newRow("10 s") << 4 << true << 4;
    QTest::newRow("manual") << 7 << true << 7;
}

void TestLoudnessInstrument::sumPeakHoldByFallbackTime()
{
    QFETCH(int, fallback);
    QFETCH(bool, resetOffered);
    QFETCH(int, holdTime);
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    sum->getBarConfig()->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTime(fallback));
    QCOMPARE(actionNames(sum->getAllActions()).contains(QStringLiteral("ResetPeakhold")), resetOffered);
    // The fallback time must be set before this call, which carries it to the outputs. Each output
    // of the group is then checked, not just those shown as bars; without buildLoudnessOutputs the
    // loop would have nothing to compare.
    sum->setupDsp();
    for (OutputData* output : group->getLoudnessOutputDatas())
        QCOMPARE(int(output->getPeakHold().getPeakHoldTime()), holdTime);
}

// The sum writes the operation area like any other bar setting but comes back from loading with 0.
// Finding -10 in the text first proves that the value is dropped while loading and not while
// saving.
void TestLoudnessInstrument::sumKeepsNoOperationRange()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    sum->getBarConfig()->setOperationIndicatorArea(-10);
    const QString text = savedText(sum);
    QVERIFY(text.contains(QStringLiteral("-10")));
    auto* loaded = addInstrument<LoudnessSumInstrument>(group);
    loadText(loaded, text);
    QCOMPARE(loaded->getBarConfig()->getOperationIndicatorArea(), 0);
}

void TestLoudnessInstrument::sumLayout()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    sum->initBarInstrumentDimension(0, 0, 200, 400);
    QCOMPARE(sum->getBarInstrumentDimension()->getNumericType(), NumericTypeSpl);
    QCOMPARE(sum->getBarInstrumentDimension()->getBarCount(), 3);
    sum->getNumericOnAttribute()->setValue(false);
    sum->getBarConfig()->getBarAttributes().at(2)->setBargraphEnabled(false);
    // The layout is worked out again after the two settings changed. With the numerics off and bar
    // 2 disabled, three bars become two and the numeric type becomes off.
    sum->initBarInstrumentDimension(0, 0, 200, 400);
    QCOMPARE(sum->getBarInstrumentDimension()->getNumericType(), NumericTypeOff);
    QCOMPARE(sum->getBarCount(), 2);
    QCOMPARE(sum->getBarInstrumentDimension()->getBarCount(), 2);
}

// What the group has to measure follows from what its instruments show. Bar 2 is the integrated
// one: disabling it withdraws the sum's need, and as the sum is the only instrument here, the
// group's need goes with it.
void TestLoudnessInstrument::sumWithoutIntegratedBarNeedsNoIntegratedValue()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    QVERIFY(sum->isLoudnessIntegratedRequired());
    QVERIFY(sum->isMaxRequired());
    QVERIFY(!sum->isLraRequired());
    sum->getBarConfig()->getBarAttributes().at(2)->setBargraphEnabled(false);
    QVERIFY(!sum->isLoudnessIntegratedRequired());
    QVERIFY(!group->isLoudnessIntegratedRequired());
}

void TestLoudnessInstrument::numericRows()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QStringList rows;
    for (BarAttribute* bar : numeric->getBarConfig()->getBarAttributes())
        rows << (bar->isBargraphEnabled() ? QStringLiteral("on") : QStringLiteral("off"));
    // Rows 1, 2 and 7, counted from 0, start enabled. Joining the states into one string lets a
    // failure show the whole pattern at once.
    QCOMPARE(rows.join(QLatin1Char(' ')), QStringLiteral("off on on off off off off on"));
    QCOMPARE(numeric->getMinPixelWidth(), 100);
    QCOMPARE(numeric->getMinPixelHeight(), 30);
    numeric->setBarOrientation(BarOrientationHorizontal);
    QCOMPARE(int(numeric->getInstrumentRotation()), 0);
    QCOMPARE(numeric->getLabel(), QStringLiteral("Loud. Num."));
}

// Loads the settings of a sum, which has three bars, into a numeric instrument, which needs eight
// rows. The three loaded ones stay enabled and the five added to fill up are disabled.
void TestLoudnessInstrument::numericPadsToEightRows()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    QString text = savedText(sum);
    // The root element is named after the class, so it is renamed to suit the instrument that will
    // read it.
    text.replace(QStringLiteral("LoudnessSumInstrument"), QStringLiteral("LoudnessNumericInstrument"));
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    loadText(numeric, text);
    const QList<BarAttribute*> bars = numeric->getBarConfig()->getBarAttributes();
    QCOMPARE(bars.size(), 8);
    for (int i = 0; i < bars.size(); ++i)
        QCOMPARE(bars.at(i)->isBargraphEnabled(), i < 3);
}

// The loudness range is not needed by default. Enabling row 3 makes the instrument ask for it, and
// the group passes the need on.
void TestLoudnessInstrument::numericRangeRowAsksForARange()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QVERIFY(!group->isLraRequired());
    numeric->getBarConfig()->getBarAttributes().at(3)->setBargraphEnabled(true);
    QVERIFY(numeric->isLraRequired());
    QVERIFY(group->isLraRequired());
}

// Elapsed time adds up over runs and stands still between them. 65 s give 00:01:05, the 30 s spent
// stopped add nothing, and a further 3600 s make 3665 s, shown as 01:01:05. The LL factors matter:
// 3600 times 1000000 is 3.6 billion, more than a 32-bit int holds.
void TestLoudnessInstrument::numericElapsedTime()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    QCOMPARE(numeric->getElapsedString(), QStringLiteral("00:00:00"));
    numeric->onStart();
    TestSupport::clockMicroseconds += 65LL * 1000000;
    QCOMPARE(numeric->getElapsedString(), QStringLiteral("00:01:05"));
    numeric->onStop();
    TestSupport::clockMicroseconds += 30LL * 1000000;
    QCOMPARE(numeric->getElapsedString(), QStringLiteral("00:01:05"));
    numeric->onStart();
    TestSupport::clockMicroseconds += 3600LL * 1000000;
    QCOMPARE(numeric->getElapsedString(), QStringLiteral("01:01:05"));
}

// The icons are read relative to the instrument resource folder, as the plug-in does.
void TestLoudnessInstrument::iconsExist()
{
    const QString folder = TestSupport::buildPath("Resources/vantrelfs/instruments/");
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    for (BarOrientation orientation : {BarOrientationVertical, BarOrientationHorizontal}) {
        // The casts give both list entries one common type, without which the braced list could
        // not be deduced for the loop.
        for (LoudnessInstrument* instrument : {static_cast<LoudnessInstrument*>(sum),
                                               static_cast<LoudnessInstrument*>(numeric)}) {
            instrument->setBarOrientation(orientation);
            // The button block turns with the bar orientation, even beside the numerics.
            InstrumentBase* buttons = instrument->getButtonsConfig();
            buttons->setInstrumentRotation(orientation == BarOrientationHorizontal ? InstrumentRotationHorizontal
                                                                                  : InstrumentRotationVertical);
            for (InstrumentBase* element : {static_cast<InstrumentBase*>(instrument), buttons}) {
                // QImage comes out null both for a missing file and for one it cannot decode, so
                // one check covers the two; the message names the file.
                const QImage icon(folder + element->getIconFilename());
                QVERIFY2(!icon.isNull(), qPrintable(element->getIconFilename()));
            }
        }
    }
}

void TestLoudnessInstrument::presetRoundTrip()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    // Three settings are moved away from their defaults first. A copy starts with the defaults, so
    // a setting lost on the way would otherwise go unnoticed.
    sum->getNumericOnAttribute()->setValue(false);
    numeric->getBarConfig()->getBarAttributes().at(4)->setBargraphEnabled(true);
    numeric->getPauseAction()->setButtonEnabled(true);
    for (Instrument* instrument : {static_cast<Instrument*>(sum), static_cast<Instrument*>(numeric)}) {
        const QString text = savedText(instrument);
        Instrument* copy = Instrument::createByType(instrument->className(), group);
        QVERIFY(copy);
        // The copy joins the group before it is loaded, as the original did, so both texts are
        // saved under the same conditions.
        group->addInstrument(copy);
        loadText(copy, text);
        QCOMPARE(savedText(copy), text);
    }
}

// Both instruments placed in a preset: the file read back writes the very same bytes,
// and so does the file read from that.
void TestLoudnessInstrument::wholePresetRoundTrip()
{
    MeasuringGroup* group = MeasurementTest::addGroup();
    auto* sum = addInstrument<LoudnessSumInstrument>(group);
    auto* numeric = addInstrument<LoudnessNumericInstrument>(group);
    place(sum, 0, 0, 8, 18);
    place(numeric, 8, 0, 8, 9);
    sum->getNumericOnAttribute()->setValue(false);
    numeric->getBarConfig()->getBarAttributes().at(4)->setBargraphEnabled(true);
    numeric->getPauseAction()->setButtonEnabled(true);
    const QByteArray built = presetText();

    // From here on the checks use what g_configManager holds after loading; group, sum and numeric
    // belong to the configuration built before and are not touched again.
    loadPresetText(built);
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    QCOMPARE(groups.size(), 1);
    const QList<Instrument*> instruments = groups.at(0)->getInstrumentList();
    QCOMPARE(instruments.size(), 2);
    // The casts check the order as well as the kinds: instruments must come back in the order they
    // were added.
    QVERIFY(dynamic_cast<LoudnessSumInstrument*>(instruments.at(0)));
    QVERIFY(dynamic_cast<LoudnessNumericInstrument*>(instruments.at(1)));
    const QByteArray saved = presetText();
    QCOMPARE(saved, built);

    // The second pass starts from text written by loaded objects, so it catches values that drift
    // a little with each load and save.
    loadPresetText(saved);
    QCOMPARE(presetText(), saved);
}

// The bars column holds the expected number of bars after loading, with -1 for rows where the
// count is left open. An empty BarConfig leaves a sum with 0 bars but a numeric instrument with 8,
// whereas a body without any BarConfig keeps the sum's 3 default bars.
void TestLoudnessInstrument::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("bars");
    QTest::newRow("unknown tokens") << "LoudnessSumInstrument"
                                    << "<AlarmHold>AlarmHold9</AlarmHold><NumericOn>maybe</NumericOn>"
                                       "<BarConfig><PeakholdFallbackTime>never</PeakholdFallbackTime></BarConfig>"
                                    << 0;
    QTest::newRow("nothing") << "LoudnessSumInstrument" << "" << 3;
    QTest::newRow("no bars") << "LoudnessNumericInstrument" << "<BarConfig></BarConfig>" << 8;
    QString many;
    for (int i = 0; i < 50; ++i)
        many += QStringLiteral("<BarAttribute><BargraphEnabled>true</BargraphEnabled></BarAttribute>");
    QTest::newRow("fifty bars") << "LoudnessNumericInstrument" << "<BarConfig>" + many + "</BarConfig>" << -1;
    QTest::newRow("fifty bars in a sum") << "LoudnessSumInstrument" << "<BarConfig>" + many + "</BarConfig>" << -1;
}

void TestLoudnessInstrument::badInputIsHarmless()
{
    QFETCH(QString, className);
    QFETCH(QString, body);
    QFETCH(int, bars);
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    auto* instrument = dynamic_cast<LoudnessInstrument*>(Instrument::createByType(className, group));
    QVERIFY(instrument);
    group->addInstrument(instrument);
    // The two-argument form of arg fills both places in one pass, so a percent sign inside body
    // would not be taken for another placeholder.
    loadText(instrument, QStringLiteral("<%1>%2</%1>").arg(className, body));
    const int count = int(instrument->getBarConfig()->getBarAttributes().size());
    if (bars >= 0)
        QCOMPARE(count, bars);
    // Return values are ignored from here on: whatever was loaded, these calls have to come back.
    instrument->getAllActions();
    instrument->onStart();
    instrument->onResetLoudness();
    instrument->onStop();
    instrument->isLoudnessIntegratedRequired();
    instrument->isLraRequired();
    // Runs one step past either end, from -1 to count, so indices outside the loaded bars are
    // covered however many there are.
    for (int i = -1; i <= count; ++i)
        instrument->getNumDisplayValue(i);
    instrument->initBarInstrumentDimension(0, 0, 300, 300);
}

QUILLON_TEST(TestLoudnessInstrument)

} // namespace LoudnessInstrumentModelTest

#include "tst_loudnessinstrument.moc"
