/*
 * Checks the number and item sliders on a laid-out panel: how a point on the track becomes a
 * value, how a value becomes a marker position and title, what each button does, and how the scale
 * is painted. Track positions are per mille, 0 at the left end and 1000 at the right. SliderScope
 * makes the slider and records the numbers it reports, so most tests compare both the value and
 * the list of changes. Direct calls act at once; tapped buttons post their step to the queue and
 * need frames to run.
 */
#include "menubasetest.h"
#include "menutestharness.h"
#include "numberfieldtest.h"
#include "testregistry.h"

#include "menubase/itemchangeevent.h"
#include "menubase/itemslider.h"
#include "menubase/itemslidercontent.h"
#include "menubase/numberslidercontent.h"

#include <QTest>

#include <climits>
#include <cmath>
#include <limits>

using Harness = TestSupport::MenuTestHarness;

namespace {

// Off is negative infinity, below any finite minimum; it compares equal to itself, so it can stand
// in the tables as an expected value.
const float SliderTestOff = -std::numeric_limits<float>::infinity();

// A landscape menu with a panel to put one slider in.
struct SliderScope
{
    SliderScope()
        : panel(NumberFieldTest::sliderPanel(menu.frame()))
    {
    }
    // The recorder is attached after the slider is created, so the start value is not in numbers
    // and a test sees only later changes. It keeps a pointer to that list, which therefore has to
    // live as long as the slider can report.
    NumberSlider* number(float value, float minValue, float maxValue, float step, bool offAllowed,
                         int markerCount = 11, float defaultValue = 0.0f)
    {
        NumberSlider* slider = NumberSlider::create(panel, QStringLiteral("Gain"), value, minValue, maxValue,
                                                    defaultValue, step, markerCount, QStringLiteral("dB"), true,
                                                    offAllowed);
        slider->setNumberChangeEvent(new NumberFieldTest::RecordingNumberChange(&numbers));
        layOut();
        return slider;
    }
    // Gives the widgets their places and then runs one frame. Tests that create a slider
    // themselves have to call this before they use screen positions.
    void layOut()
    {
        panel->doLayout();
        menu.step();
    }
    // Must stay ahead of panel: members are initialised in the order of declaration, and panel is
    // made from this menu's frame.
    Harness menu;
    Group* panel;
    QList<float> numbers;
};

// Calls the slider directly, so the step has run when this returns and no frames are needed. A
// caption that is not one of the four arrows counts as the default button, so both "default" and
// "choose default value" work.
void runSliderButton(Slider* slider, const QString& button)
{
    if (button == QLatin1String("<<"))
        slider->onFastLeft();
    else if (button == QLatin1String("<"))
        slider->onLeft();
    else if (button == QLatin1String(">"))
        slider->onRight();
    else if (button == QLatin1String(">>"))
        slider->onFastRight();
    else
        slider->onDefault();
}

class RecordingItemChange : public ItemChangeEvent
{
public:
    explicit RecordingItemChange(QList<int>* indexes)
        : indexes(indexes)
    {
    }
    // The index comes from the base class. Appending to a list rather than keeping the last one
    // lets a test see repeated or unwanted reports too.
    void process() override { indexes->append(index); }

private:
    QList<int>* indexes;
};

// A value component with any number of markers that counts the texts asked for.
class CountingSliderContent : public ValueSliderContent
{
public:
    CountingSliderContent(Widget* parent, int count)
        : ValueSliderContent(parent, QStringLiteral("Count"))
        , count(count)
    {
    }
    int getMarkerCount() override { return count; }
    // Counting the calls shows how many markers the painting visits, which the picture alone can't
    // tell once they lie closer than a pixel.
    QString getMarkerText(int index) override
    {
        ++textCalls;
        return index == 0 ? QStringLiteral("first") : QString();
    }
    int count;
    int textCalls = 0;
};

} // namespace

class TestNumberSlider : public QObject
{
    Q_OBJECT

private slots:
    void pressPicksNearestStep_data();
    void pressPicksNearestStep();
    void setValueHoldsToTrackAndShowsOneDecimal_data();
    void setValueHoldsToTrackAndShowsOneDecimal();
    void fineStepShowsTwoDecimals_data();
    void fineStepShowsTwoDecimals();
    void stepButtonsDoNotSnap_data();
    void stepButtonsDoNotSnap();
    void buttonsPostTheirStepsWhenTapped();
    void markerTextsOnlyAtTheEnds_data();
    void markerTextsOnlyAtTheEnds();
    void sliderInfoFromSetting_data();
    void sliderInfoFromSetting();
    void pressesBesideTheTrackTakeItsEnds_data();
    void pressesBesideTheTrackTakeItsEnds();
    void itemSliderHoldsIndexToList_data();
    void itemSliderHoldsIndexToList();
    void itemSliderStepsAndPresses();
    void scalePaintingFollowsTrackWidth_data();
    void scalePaintingFollowsTrackWidth();
    void degenerateSlidersStaySafe();
    void heldLeftAtLowerEndStaysThere_data();
    void heldLeftAtLowerEndStaysThere();
    void quickSecondPressEndsWithItsRelease_data();
    void quickSecondPressEndsWithItsRelease();
};

void TestNumberSlider::pressPicksNearestStep_data()
{
    QTest::addColumn<float>("minValue");
    QTest::addColumn<float>("maxValue");
    QTest::addColumn<float>("step");
    QTest::addColumn<bool>("offAllowed");
    QTest::addColumn<int>("position");
    QTest::addColumn<float>("expected");
    // 370 per mille of 0 to 10 is the point 3.7. That is 7.4 steps of 0.5, and the nearest whole
    // number of steps, 7, gives 3.5.
    QTest::newRow("3.7 rounds down to 3.5") << 0.0f << 10.0f << 0.5f << false << 370 << 3.5f;
    QTest::newRow("left end") << 0.0f << 10.0f << 0.5f << false << 0 << 0.0f;
    QTest::newRow("right end") << 0.0f << 10.0f << 0.5f << false << 1000 << 10.0f;
    QTest::newRow("off at the left end") << -60.0f << 0.0f << 1.0f << true << 0 << SliderTestOff;
    // Off makes the track one unit longer, here from -61 to 0. 17 per mille of 61 units is 1.04,
    // which is the point -59.96 and snaps to -60; position 0 is off itself.
    QTest::newRow("first step after off is the minimum") << -60.0f << 0.0f << 1.0f << true << 17 << -60.0f;
    QTest::newRow("without off the left end is the minimum") << -60.0f << 0.0f << 1.0f << false << 0 << -60.0f;
    // A step of 0 or below can't be used to count steps, so the point is taken as it is: 370 gives
    // 3.7, and 250 in the next row gives 2.5.
    QTest::newRow("step 0 takes the point unsnapped") << 0.0f << 10.0f << 0.0f << false << 370 << 3.7f;
    QTest::newRow("negative step takes the point unsnapped") << 0.0f << 10.0f << -1.0f << false << 250 << 2.5f;
    QTest::newRow("maximum at the lower end") << 5.0f << 5.0f << 1.0f << false << 700 << 5.0f;
    // With the ends reversed the maximum wins over the minimum, wherever the press lands.
    QTest::newRow("maximum below the minimum") << 5.0f << 2.0f << 1.0f << false << 500 << 2.0f;
}

void TestNumberSlider::pressPicksNearestStep()
{
    QFETCH(float, minValue);
    QFETCH(float, maxValue);
    QFETCH(float, step);
    QFETCH(bool, offAllowed);
    QFETCH(int, position);
    QFETCH(float, expected);
    SliderScope scope;
    // Starting at the maximum means the "right end" row presses onto the value already set. It
    // still expects one report: a press reports even when nothing changes.
    NumberSlider* slider = scope.number(maxValue, minValue, maxValue, step, offAllowed);
    slider->setNearProMillValue(position);
    QCOMPARE(slider->getValue(), expected);
    QCOMPARE(scope.numbers.size(), 1);
    QCOMPARE(scope.numbers.at(0), expected);
    // Off has no finite distance from the minimum, so its marker position is checked on its own:
    // it has to be the left end.
    if (expected == SliderTestOff)
        QCOMPARE(slider->getContent()->getProMillValue(), 0);
}

void TestNumberSlider::setValueHoldsToTrackAndShowsOneDecimal_data()
{
    QTest::addColumn<float>("minValue");
    QTest::addColumn<float>("maxValue");
    QTest::addColumn<bool>("offAllowed");
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("expected");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("titleLine");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("3.5") << 0.0f << 10.0f << false << 3.5f << 3.5f << 350 << "Gain 3.5 dB";
    QTest::newRow("whole number with one decimal") << 0.0f << 10.0f << false << 5.0f << 5.0f << 500 << "Gain 5.0 dB";
    QTest::newRow("below the range") << 0.0f << 10.0f << false << -3.0f << 0.0f << 0 << "Gain 0.0 dB";
    QTest::newRow("above the range") << 0.0f << 10.0f << false << 12.0f << 10.0f << 1000 << "Gain 10.0 dB";
    // Off is kept even where it isn't allowed, and is not raised to the minimum as -3 is in the
    // row above. Only its marker is held to position 0.
    QTest::newRow("off without off allowed") << 0.0f << 10.0f << false << SliderTestOff << SliderTestOff << 0
                                             << "Gain -inf dB";
    QTest::newRow("off allowed") << -60.0f << 0.0f << true << SliderTestOff << SliderTestOff << 0 << "Gain -inf dB";
    // The track runs from -61 to 0 when off is allowed, so the minimum lies one unit in: 1000 / 61
    // is 16.39, cut to 16.
    QTest::newRow("minimum one unit in with off") << -60.0f << 0.0f << true << -60.0f << -60.0f << 16
                                                  << "Gain -60.0 dB";
    // NaN compares false with both ends, so a plain range check would let it through; it has to
    // end up at the lower end.
    QTest::newRow("NaN takes the lower end") << 0.0f << 10.0f << false << nan << 0.0f << 0 << "Gain 0.0 dB";
    QTest::newRow("empty range") << 5.0f << 5.0f << false << 5.0f << 5.0f << 0 << "Gain 5.0 dB";
    QTest::newRow("reversed range") << 5.0f << 2.0f << false << 3.0f << 2.0f << 0 << "Gain 2.0 dB";
    QTest::newRow("float range of 1e30") << -1e30f << 1e30f << false << 0.0f << 0.0f << 500 << "Gain 0.0 dB";
    // The width of this range is twice the largest float and overflows to infinity in float
    // arithmetic. 0 must still land in the middle, at 500.
    QTest::newRow("widest float range") << -std::numeric_limits<float>::max() << std::numeric_limits<float>::max()
                                        << true << 0.0f << 0.0f << 500 << "Gain 0.0 dB";
    // As a float, INT_MAX rounds up to 2147483648. That makes the range symmetric and puts 0 at
    // exactly 500.
    QTest::newRow("int range") << float(INT_MIN) << float(INT_MAX) << false << 0.0f << 0.0f << 500 << "Gain 0.0 dB";
}

void TestNumberSlider::setValueHoldsToTrackAndShowsOneDecimal()
{
    QFETCH(float, minValue);
    QFETCH(float, maxValue);
    QFETCH(bool, offAllowed);
    QFETCH(float, value);
    QFETCH(float, expected);
    QFETCH(int, position);
    QFETCH(QString, titleLine);
    SliderScope scope;
    NumberSlider* slider = scope.number(minValue, minValue, maxValue, 1.0f, offAllowed);
    slider->setValue(value);
    QCOMPARE(slider->getValue(), expected);
    QCOMPARE(slider->getContent()->getProMillValue(), position);
    QCOMPARE(slider->getContent()->getTitleLine(), titleLine);
    // One report for one call, and it carries the value after it was held to the track: 12 on a
    // range of 0 to 10 is reported as 10.
    QCOMPARE(scope.numbers, QList<float>{expected});
    scope.menu.step();
    QVERIFY(scope.menu.find(titleLine));
}

void TestNumberSlider::fineStepShowsTwoDecimals_data()
{
    QTest::addColumn<float>("step");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("titleLine");
    QTest::newRow("0.05") << 0.05f << -0.65f << "Gain -0.65 dB";
    // The decimals follow the step and not the value, so 1.2 is shown as 1.20 to keep the text in
    // line with its neighbours 1.15 and 1.25.
    QTest::newRow("0.05 on a tenth") << 0.05f << 1.2f << "Gain 1.20 dB";
    QTest::newRow("0.1") << 0.1f << 0.3f << "Gain 0.3 dB";
    QTest::newRow("0.5") << 0.5f << 2.5f << "Gain 2.5 dB";
    // Without a step one decimal is used, and only the text is rounded to it: 2.24 becomes 2.2.
    QTest::newRow("no step") << 0.0f << 2.24f << "Gain 2.2 dB";
}

void TestNumberSlider::fineStepShowsTwoDecimals()
{
    QFETCH(float, step);
    QFETCH(float, value);
    QFETCH(QString, titleLine);
    SliderScope scope;
    NumberSlider* slider = scope.number(0.0f, -5.0f, 5.0f, step, false);
    slider->setValue(value);
    QCOMPARE(slider->getContent()->getTitleLine(), titleLine);
}

void TestNumberSlider::stepButtonsDoNotSnap_data()
{
    QTest::addColumn<bool>("offAllowed");
    QTest::addColumn<float>("start");
    QTest::addColumn<QString>("button");
    QTest::addColumn<float>("expected");
    QTest::addColumn<float>("step");
    QTest::newRow("<< goes off") << true << -20.0f << "<<" << SliderTestOff << 1.0f;
    QTest::newRow("<< stops at the minimum without off") << false << -20.0f << "<<" << -60.0f << 1.0f;
    // Adding a step to negative infinity would give negative infinity again, so the way out of off
    // is a case of its own and leads to the minimum.
    QTest::newRow("> from off gives the minimum") << true << SliderTestOff << ">" << -60.0f << 1.0f;
    QTest::newRow("< from the minimum goes off") << true << -60.0f << "<" << SliderTestOff << 1.0f;
    QTest::newRow("< from the minimum stays without off") << false << -60.0f << "<" << -60.0f << 1.0f;
    // -59.0005 less 1 is -60.0005, only a hair under the minimum. Going off takes more than that,
    // so rounding errors from repeated steps don't switch the setting off; the value is kept as it
    // is.
    QTest::newRow("< a hair below the minimum is not off") << true << -59.0005f << "<" << -60.0005f << 1.0f;
    QTest::newRow("< from off stays off") << true << SliderTestOff << "<" << SliderTestOff << 1.0f;
    // Buttons add or take away one step and keep the fraction, -33.3 to -32.3, unlike a press on
    // the track, which picks a multiple of the step.
    QTest::newRow("> does not snap") << false << -33.3f << ">" << -32.3f << 1.0f;
    QTest::newRow("< does not snap") << false << -33.3f << "<" << -34.3f << 1.0f;
    // -0.5 plus 1 would be 0.5, which is above the range and is held to 0.
    QTest::newRow("> stops at the maximum") << false << -0.5f << ">" << 0.0f << 1.0f;
    QTest::newRow(">> gives the maximum") << true << SliderTestOff << ">>" << 0.0f << 1.0f;
    QTest::newRow("default") << true << SliderTestOff << "choose default value" << -18.0f << 1.0f;
    QTest::newRow("step 0 stays") << false << -33.0f << ">" << -33.0f << 0.0f;
}

void TestNumberSlider::stepButtonsDoNotSnap()
{
    QFETCH(bool, offAllowed);
    QFETCH(float, start);
    QFETCH(QString, button);
    QFETCH(float, expected);
    QFETCH(float, step);
    SliderScope scope;
    NumberSlider* slider = scope.number(start, -60.0f, 0.0f, step, offAllowed, 61, -18.0f);
    QCOMPARE(slider->getValue(), start);
    // Creating the slider with a start value, off included, must not report a change.
    QVERIFY(scope.numbers.isEmpty());
    runSliderButton(slider, button);
    QCOMPARE(slider->getValue(), expected);
    // Every button reports exactly once, also in rows where the value stays put, such as "<" from
    // off or a step of 0.
    QCOMPARE(scope.numbers, QList<float>{expected});
    if (expected == SliderTestOff)
        QCOMPARE(slider->getContent()->getProMillValue(), 0);
}

// Each button posts its step through the queue; the value, marker and change event
// follow in the frame that runs it.
void TestNumberSlider::buttonsPostTheirStepsWhenTapped()
{
    SliderScope scope;
    NumberSlider* slider = scope.number(3.3f, 0.0f, 10.0f, 1.0f, false, 11, 5.0f);
    // The taps build on one another from 3.3: one step up gives 4.3, "<<" goes to 0, "<" stays
    // there, ">>" goes to 10 and the default is 5.
    const QList<QPair<QString, float>> taps = {
        {">", 4.3f}, {"<<", 0.0f}, {"<", 0.0f}, {">>", 10.0f}, {"choose default value", 5.0f},
    };
    QList<float> expected;
    for (const auto& tap : taps) {
        // The tap only posts the step; the frames after it run the step, so the value may not be
        // read before them.
        QVERIFY2(scope.menu.tap(tap.first), qPrintable(tap.first));
        scope.menu.step(3);
        QCOMPARE(slider->getValue(), tap.second);
        expected.append(tap.second);
    }
    QCOMPARE(scope.numbers, expected);
    QCOMPARE(slider->getContent()->getProMillValue(), 500);
    QCOMPARE(scope.menu.queuedEventCount(), 0);

    // The default button takes four times the room of each other button.
    Widget* fastLeft = scope.menu.find(QStringLiteral("<<"));
    Widget* defaultButton = scope.menu.find(QStringLiteral("choose default value"));
    // Widths are whole pixels, and multiplying by four also multiplies what was lost in rounding,
    // hence the room of 4 pixels.
    QVERIFY(qAbs(defaultButton->getWidth() - 4 * fastLeft->getWidth()) <= 4);
    auto* left = dynamic_cast<MenuButton*>(scope.menu.find(QStringLiteral("<")));
    QVERIFY(left);
}

void TestNumberSlider::markerTextsOnlyAtTheEnds_data()
{
    QTest::addColumn<float>("minValue");
    QTest::addColumn<float>("maxValue");
    QTest::addColumn<int>("markerCount");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<bool>("numberVisible");
    QTest::addColumn<bool>("offAllowed");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    // Off adds a marker of its own, 61 to 62, but shares the text at the left end with the
    // minimum.
    QTest::newRow("with off") << -60.0f << 0.0f << 61 << "dB" << true << true << 62 << "off, -60 dB" << "0 dB";
    QTest::newRow("without off") << -60.0f << 0.0f << 61 << "dB" << true << false << 61 << "-60 dB" << "0 dB";
    QTest::newRow("numbers hidden") << -60.0f << 0.0f << 61 << "dB" << false << true << 62 << "off, " << "";
    // The ends are cut to whole numbers for their texts, so 0.1 reads 0. Without a unit there is
    // no trailing space either.
    QTest::newRow("no unit, truncated ends") << 0.1f << 6.0f << 6 << "" << true << false << 6 << "0" << "6";
    // With one marker, index 0 is both the first and the last, so both columns have to hold the
    // same text.
    QTest::newRow("single marker") << 0.0f << 0.5f << 1 << "dB" << true << false << 1 << "0 dB" << "0 dB";
    // One more marker for off would overflow the int, so the count stays at INT_MAX. Ends beyond
    // the int range are shown as the smallest and largest int.
    QTest::newRow("most markers with off") << -1e30f << 1e30f << INT_MAX << "" << true << true << INT_MAX
                                           << "off, -2147483648" << "2147483647";
}

void TestNumberSlider::markerTextsOnlyAtTheEnds()
{
    QFETCH(float, minValue);
    QFETCH(float, maxValue);
    QFETCH(int, markerCount);
    QFETCH(QString, unit);
    QFETCH(bool, numberVisible);
    QFETCH(bool, offAllowed);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    SliderScope scope;
    // Made without the scope's helper, which fixes unit and number visibility; both vary in this
    // table. No changes are recorded here.
    NumberSlider* slider = NumberSlider::create(scope.panel, QStringLiteral("Level"), minValue, minValue, maxValue,
                                                minValue, 1.0f, markerCount, unit, numberVisible, offAllowed);
    scope.layOut();
    NumberSliderContent* content = slider->getContent();
    QCOMPARE(content->getMarkerCount(), count);
    QCOMPARE(content->getMarkerText(0), first);
    QCOMPARE(content->getMarkerText(count - 1), last);
    // From three markers on, count / 2 is neither the first nor the last, and a marker in between
    // must have no text.
    if (count > 2)
        QCOMPARE(content->getMarkerText(count / 2), QString());
}

void TestNumberSlider::sliderInfoFromSetting_data()
{
    QTest::addColumn<bool>("isFloat");
    // Doubles hold every int exactly. A float would round INT_MAX up to 2147483648, which can't be
    // converted back to an int.
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<int>("markerCount");
    // The count is the whole units in the range plus one: 6 less 0.1 is 5.9, cut to 5, plus 1
    // gives 6. A range under one unit or a reversed one still gets one marker, and huge ranges
    // stop at INT_MAX.
    QTest::newRow("float 0.1 to 6") << true << 0.1 << 6.0 << 6;
    QTest::newRow("float 0 to 500") << true << 0.0 << 500.0 << 501;
    QTest::newRow("int -60 to 0") << false << -60.0 << 0.0 << 61;
    QTest::newRow("int full range") << false << double(INT_MIN) << double(INT_MAX) << INT_MAX;
    QTest::newRow("float 1e30") << true << -1e30 << 1e30 << INT_MAX;
    QTest::newRow("float under one unit") << true << 0.0 << 0.5 << 1;
    QTest::newRow("int reversed") << false << 10.0 << 0.0 << 1;
    QTest::newRow("float reversed") << true << 10.0 << -10.0 << 1;
}

void TestNumberSlider::sliderInfoFromSetting()
{
    QFETCH(bool, isFloat);
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(int, markerCount);
    // Filled inside a branch but read after it, when the setting is already gone. The description
    // therefore has to stand on its own.
    NumberSliderInfo info;
    if (isFloat) {
        NumericAttribute<float> setting;
        setting.init(nullptr, QStringLiteral("Level"), QStringLiteral("Level"), float(minValue), float(minValue),
                     float(maxValue), 2.0f, QStringLiteral("dB"));
        // The two flags differ from each other here and are the other way round in the int branch,
        // so mixing them up would fail in both.
        info = createNumberSliderInfo<float>(&setting, 0.5f, false, true);
        QCOMPARE(info.getStep(), 0.5f);
        QVERIFY(!info.isNumberVisible());
        QVERIFY(info.isOffAllowed());
    } else {
        NumericAttribute<int> setting;
        setting.init(nullptr, QStringLiteral("Level"), QStringLiteral("Level"), int(minValue), int(minValue),
                     int(maxValue), 2, QStringLiteral("dB"));
        info = createNumberSliderInfo<int>(&setting, 1.0f, true, false);
        QCOMPARE(info.getStep(), 1.0f);
        QVERIFY(info.isNumberVisible());
        QVERIFY(!info.isOffAllowed());
    }
    QCOMPARE(info.getMarkerCount(), markerCount);
    QCOMPARE(info.getTitle(), QStringLiteral("Level"));
    QCOMPARE(info.getUnit(), QStringLiteral("dB"));
    QCOMPARE(info.getMinValue(), float(minValue));
    QCOMPARE(info.getMaxValue(), float(maxValue));
    QCOMPARE(info.getDefaultValue(), 2.0f);

    // A slider from that description paints and takes presses at both ends.
    SliderScope scope;
    NumberSlider* slider = NumberSlider::create(scope.panel, info.getTitle(), info.getMinValue(), info.getMinValue(),
                                                info.getMaxValue(), info.getDefaultValue(), info.getStep(),
                                                info.getMarkerCount(), info.getUnit(), info.isNumberVisible(),
                                                info.isOffAllowed());
    scope.layOut();
    // Nothing is compared after these presses; they have to get through even with INT_MAX markers
    // or a reversed range, and the frame then runs with the result.
    slider->setNearProMillValue(1000);
    slider->setNearProMillValue(0);
    scope.menu.step();
}

void TestNumberSlider::pressesBesideTheTrackTakeItsEnds_data()
{
    QTest::addColumn<bool>("offAllowed");
    QTest::newRow("off allowed") << true;
    QTest::newRow("without off") << false;
}

// Real touches: the eighth of the component left of the track is its lower end, the
// eighth right of it the maximum; above the component the slider takes nothing.
void TestNumberSlider::pressesBesideTheTrackTakeItsEnds()
{
    QFETCH(bool, offAllowed);
    SliderScope scope;
    NumberSlider* slider = scope.number(-30.0f, -60.0f, 0.0f, 1.0f, offAllowed, 61);
    NumberSliderContent* content = slider->getContent();
    const int y = content->getScreenY0() + content->getHeight() / 2;
    // Two pixels in from the left edge is well inside the eighth beside the track. The lower end
    // is off where off is allowed and the minimum otherwise.
    scope.menu.tap(content->getScreenX0() + 2, y);
    QCOMPARE(slider->getValue(), offAllowed ? SliderTestOff : -60.0f);
    scope.menu.tap(content->getScreenX0() + content->getWidth() - 2, y);
    QCOMPARE(slider->getValue(), 0.0f);
    QCOMPARE(scope.numbers.size(), 2);
    // One row above the component: the call must return false. The x lies inside the component, so
    // only the height can be the reason.
    QVERIFY(!content->mousePressed(content->getScreenX0() + 20, content->getScreenY0() - 1));
    // Pixels and per mille are both whole numbers, so the middle of the track may miss 500 by one.
    QVERIFY(qAbs(content->getProMillValueByPosition(content->getLineX0() + content->getLineWidth() / 2) - 500) <= 1);
}

void TestNumberSlider::itemSliderHoldsIndexToList_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("position");
    const QStringList five = {"A", "B", "C", "D", "E"};
    // Five items leave four gaps, so index 4 sits at 1000 and index 2 at 500. An index outside the
    // list is held to the nearest end.
    QTest::newRow("7 of five shows the last") << five << 7 << 4 << 1000;
    QTest::newRow("-3 shows the first") << five << -3 << 0 << 0;
    QTest::newRow("middle") << five << 2 << 2 << 500;
    // A single item leaves no gap to divide by, so its position is simply the left end.
    QTest::newRow("single item at the left end") << QStringList{"Only"} << 3 << 0 << 0;
    // An empty list has no valid index at all: it is -1, and no change is reported.
    QTest::newRow("empty list has no index") << QStringList{} << 2 << -1 << 0;
}

void TestNumberSlider::itemSliderHoldsIndexToList()
{
    QFETCH(QStringList, items);
    QFETCH(int, index);
    QFETCH(int, expected);
    QFETCH(int, position);
    SliderScope scope;
    // The last two numbers are the start index and the default index. A default of 1 lies outside
    // the list with one item and has to be held to it.
    ItemSlider* slider = ItemSlider::create(scope.panel, QStringLiteral("Mode"), items, 0, 1);
    QList<int> indexes;
    slider->setItemChangeEvent(new RecordingItemChange(&indexes));
    scope.layOut();
    slider->setItemIndex(index);
    QCOMPARE(slider->getItemIndex(), expected);
    QCOMPARE(slider->getContent()->getProMillValue(), position);
    QCOMPARE(indexes, expected < 0 ? QList<int>{} : QList<int>{expected});
    QCOMPARE(slider->getContent()->getTitleLine(), QStringLiteral("Mode "));
    QCOMPARE(slider->getContent()->getMarkerCount(), int(items.size()));
    // Runs every kind of input, also on the empty list, and ends with the default. The result is
    // then 1 with five items, 0 with one and -1 with none.
    slider->setNearProMillValue(1000);
    slider->onRight();
    slider->onLeft();
    slider->onDefault();
    scope.menu.step();
    QCOMPARE(slider->getItemIndex(), items.isEmpty() ? -1 : qMin(1, int(items.size()) - 1));
}

void TestNumberSlider::itemSliderStepsAndPresses()
{
    SliderScope scope;
    ItemSlider* slider = ItemSlider::create(scope.panel, QStringLiteral("Mode"), {"A", "B", "C", "D", "E"}, 2, 3);
    scope.layOut();
    QCOMPARE(slider->getContent()->getMarkerText(4), QStringLiteral("E"));
    // One past the last item gives an empty text and must not reach into the list.
    QCOMPARE(slider->getContent()->getMarkerText(5), QString());
    // 370 of 1000 over four gaps is 1.48: the nearest item is 1.
    slider->setNearProMillValue(370);
    QCOMPARE(slider->getItemIndex(), 1);
    QVERIFY(scope.menu.tap(QStringLiteral(">>")));
    scope.menu.step(3);
    QCOMPARE(slider->getItemIndex(), 4);
    QVERIFY(scope.menu.tap(QStringLiteral("choose default value")));
    scope.menu.step(3);
    QCOMPARE(slider->getItemIndex(), 3);
    ItemSliderContent* content = slider->getContent();
    // A press left of the track takes the first item, in the same way as it takes the lower end of
    // a number slider.
    scope.menu.tap(content->getScreenX0() + 2, content->getScreenY0() + content->getHeight() / 2);
    QCOMPARE(slider->getItemIndex(), 0);
}

void TestNumberSlider::scalePaintingFollowsTrackWidth_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("none") << 0;
    QTest::newRow("one") << 1;
    QTest::newRow("eleven") << 11;
    QTest::newRow("501") << 501;
    QTest::newRow("65536") << 65536;
    QTest::newRow("INT_MAX") << INT_MAX;
}

// Up to one marker per pixel column every marker is drawn where lw * i / (n - 1)
// puts it; beyond that each column is drawn once, so the work stays with the width.
void TestNumberSlider::scalePaintingFollowsTrackWidth()
{
    QFETCH(int, count);
    SliderScope scope;
    auto* content = new CountingSliderContent(scope.panel, count);
    scope.layOut();
    const int x0 = content->getLineX0();
    const int lw = content->getLineWidth();
    // Keeps the samples below meaningful: with eleven markers the ticks are then at least ten
    // pixels apart, so the column halfway between two of them is clear.
    QVERIFY(lw > 100);
    // The layout ran a frame that may have asked for texts already, so counting starts again just
    // before the painting under test.
    content->textCalls = 0;
    // Black is the background, so a sample that is still black shows that nothing was drawn there.
    const QImage picture = MenuBaseTest::paintOnto(*content, scope.menu.width(), scope.menu.height(), Qt::black);
    if (count == 0)
        QCOMPARE(content->textCalls, 0);
    else
        QCOMPARE(content->textCalls, int(qMin<qint64>(count, lw + 1)));
    const int h = content->getHeight();
    // A row that crosses the ticks, using the component's own proportions: with a height of 100 it
    // is row 65, while the marker is sampled at row 81. It has to follow any change to that
    // layout.
    const int tickY = content->getScreenY0() + h - h / 5 - 20 + 5;
    const QColor tick = g_menuFrame->getValueSliderTextPen().color();
    if (count >= 1)
        QCOMPARE(MenuBaseTest::colourAt(picture, x0, tickY), tick);
    if (count == 11) {
        for (int i = 0; i < count; ++i)
            QCOMPARE(MenuBaseTest::colourAt(picture, x0 + lw * i / 10, tickY), tick);
        // Halfway between the first two ticks, which are lw / 10 apart, so the background must
        // show through.
        QCOMPARE(MenuBaseTest::colourAt(picture, x0 + lw / 20, tickY), QColor(Qt::black));
    }
    // From lw + 1 markers on there is one for each pixel column, both ends included, so a column
    // picked at a third of the width has a tick too.
    if (count >= lw + 1)
        QCOMPARE(MenuBaseTest::colourAt(picture, x0 + lw / 3, tickY), tick);
    // Marker at the left end.
    QCOMPARE(MenuBaseTest::colourAt(picture, x0, content->getScreenY0() + h - h / 5 + 1),
             g_menuFrame->getValueSliderTextColor());
}

// Empty, reversed, huge and NaN ranges, steps and counts: no crash, no undefined behaviour, the
// marker on the track.
void TestNumberSlider::degenerateSlidersStaySafe()
{
    SliderScope scope;
    struct Case
    {
        float minValue, maxValue, step;
        int markerCount;
        bool offAllowed;
    };
    const float huge = std::numeric_limits<float>::max();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Covers steps that can't divide a range (0 and NaN), steps so small that the number of steps
    // is beyond any int, a negative marker count, ends that are NaN, and reversed ends with no
    // markers.
    const Case cases[] = {
        {0.0f, 10.0f, 0.0f, 11, false},           {5.0f, 5.0f, 1.0f, 1, false},
        {5.0f, 5.0f, 1.0f, 1, true},              {10.0f, 0.0f, 1.0f, 0, false},
        {float(INT_MIN), float(INT_MAX), 1.0f, INT_MAX, false}, {-1e30f, 1e30f, 1.0f, INT_MAX, true},
        {-huge, huge, 1e-30f, INT_MAX, true},     {0.0f, 10.0f, nan, -5, false},
        {nan, nan, 1.0f, 3, true},                {0.0f, 10.0f, std::numeric_limits<float>::denorm_min(), 11, false},
    };
    for (const Case& c : cases) {
        // Before any layout the track has no length.
        NumberSlider* slider = NumberSlider::create(scope.panel, QStringLiteral("Edge"), c.minValue, c.minValue,
                                                    c.maxValue, c.minValue, c.step, c.markerCount, QStringLiteral("x"),
                                                    true, c.offAllowed);
        // With a track of no length the position can't be divided by it; the answer is 0 for any
        // x. The press right after has to work with that.
        QCOMPARE(slider->getContent()->getProMillValueByPosition(100), 0);
        slider->setNearProMillValue(slider->getContent()->getProMillValueByPosition(100));
        scope.layOut();
        // Includes positions outside 0 to 1000, which a caller may pass although the track itself
        // ends there.
        for (int position : {-5, 0, 1, 370, 999, 1000, 100000})
            slider->setNearProMillValue(position);
        for (const char* button : {"<<", "<", ">", ">>", "default", "<"})
            runSliderButton(slider, QString::fromLatin1(button));
        // Infinity comes first and NaN last, so the position read below belongs to a slider whose
        // last input was not a number.
        slider->setValue(std::numeric_limits<float>::infinity());
        slider->setValue(nan);
        const int position = slider->getContent()->getProMillValue();
        QVERIFY2(position >= 0 && position <= 1000, qPrintable(QString::number(position)));
        scope.menu.step();
        // Taken out again so that the next case is laid out alone in the panel.
        scope.panel->removeChild(slider);
    }
    ItemSlider* empty = ItemSlider::create(scope.panel, QStringLiteral("None"), {}, 0, 0);
    scope.layOut();
    empty->setNearProMillValue(500);
    for (const char* button : {"<<", "<", ">", ">>", "default"})
        runSliderButton(empty, QString::fromLatin1(button));
    // No press or button may give an empty list an index.
    QCOMPARE(empty->getItemIndex(), -1);
    scope.menu.step();
}

void TestNumberSlider::heldLeftAtLowerEndStaysThere_data()
{
    QTest::addColumn<bool>("offAllowed");
    QTest::newRow("off allowed") << true;
    QTest::newRow("without off") << false;
}

// "<" repeats while held; at the lower end each repeat leaves the value where it is.
void TestNumberSlider::heldLeftAtLowerEndStaysThere()
{
    QFETCH(bool, offAllowed);
    SliderScope scope;
    // One step above the minimum: the press reaches -60, the first repeat goes off where that is
    // allowed, and all further repeats find the value at the lower end.
    NumberSlider* slider = scope.number(-59.0f, -60.0f, 0.0f, 1.0f, offAllowed, 61);
    QVERIFY(scope.menu.press(QStringLiteral("<")));
    // Long enough for about six repeats after the first 30 frames, most of which run at the lower
    // end. Repeats that change nothing are still reported, which is why counting them works.
    scope.menu.step(100);
    const QPoint left = Harness::centreOf(scope.menu.find(QStringLiteral("<")));
    scope.menu.release(left.x(), left.y());
    scope.menu.step(3);
    QCOMPARE(slider->getValue(), offAllowed ? SliderTestOff : -60.0f);
    // The press and a repeat every 11 frames after the first 30.
    QVERIFY(scope.numbers.size() >= 6);
    QCOMPARE(scope.menu.queuedEventCount(), 0);
}

void TestNumberSlider::quickSecondPressEndsWithItsRelease_data()
{
    QTest::addColumn<int>("firstHeld");
    QTest::addColumn<int>("gap");
    QTest::addColumn<int>("secondHeld");
    QTest::addColumn<float>("value");
    // A second press after the press hold-off is taken, and so is its release, however
    // soon after the first release it comes; one inside the hold-off is dropped whole.
    QTest::newRow("held 10 frames, again at once") << 10 << 1 << 0 << -7.0f;
    QTest::newRow("held 10 frames, again a frame") << 10 << 1 << 1 << -7.0f;
    QTest::newRow("held 3 frames, again 3 frames later") << 3 << 3 << 0 << -7.0f;
    QTest::newRow("again inside the press hold-off") << 1 << 1 << 1 << -8.0f;
}

// Presses and releases at the frame distances the test steps: each press steps once,
// and nothing moves or stays pressed once the mouse is up.
void TestNumberSlider::quickSecondPressEndsWithItsRelease()
{
    QFETCH(int, firstHeld);
    QFETCH(int, gap);
    QFETCH(int, secondHeld);
    QFETCH(float, value);
    SliderScope scope;
    NumberSlider* slider = scope.number(-9.0f, -60.0f, 0.0f, 1.0f, false, 61);
    scope.menu.step(5);
    auto* right = dynamic_cast<MenuButton*>(scope.menu.find(QStringLiteral(">")));
    QVERIFY(right);
    const QPoint centre = Harness::centreOf(right);
    // Press and release are sent separately so that the frames between them can be chosen. With 0
    // frames held, the release follows its press without any frame in between.
    scope.menu.sendPress(centre.x(), centre.y());
    scope.menu.step(firstHeld);
    scope.menu.sendRelease(centre.x(), centre.y());
    scope.menu.step(gap);
    scope.menu.sendPress(centre.x(), centre.y());
    scope.menu.step(secondHeld);
    scope.menu.sendRelease(centre.x(), centre.y());
    // Far longer than the 30 frames after which a held button starts to repeat. Had the second
    // release been lost, the value would have run on past the expected one.
    scope.menu.step(120);
    QCOMPARE(slider->getValue(), value);
    QVERIFY(!right->isPressed());
    QCOMPARE(scope.menu.queuedEventCount(), 0);
}

QUILLON_TEST(TestNumberSlider)
#include "tst_numberslider.moc"
