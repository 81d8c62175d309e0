/*
 * Checks ChartInstrument on audio groups built by the shared fixture, using a subclass that
 * records what the group and the buttons make it do. A typical test builds a chart with
 * addChart(), changes it through its attributes, saves it to text, loads that text into a second
 * chart and compares getters, stored values or the text itself. Others drive the group or press
 * buttons and compare the recorded steps. The chart reads global state such as the installed
 * hardware device, the main widget and the raster sizes; tests that swap one put the old value
 * back. Hardware and smart device state must be set before the chart or load that depends on it.
 */
#include "audiogroupfixture.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "scriptedloudnesslog.h"
#include "smartdevicescope.h"
#include "stubinstrument.h"
#include "testregistry.h"

#include "application/instruments.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "datamodel/attribute.h"
#include "hardware/hardware.h"
#include "hardware/hardwaredevice.h"
#include "instrument/chartbarattribute.h"
#include "instrument/chartgraphattribute.h"
#include "instrument/chartinstrument.h"
#include "menu/chartmenu.h"
#include "menubase/action.h"
#include "view/widget.h"

#include <QTest>

#include <memory>
#include <vector>

namespace ChartInstrumentTest {

using namespace LoudnessInstrumentTest;

const QString ChartClass = QStringLiteral("ChartInstrument");
const QString SecondChartClass = QStringLiteral("SecondChart");
// This order is also the index of a row in the chart's bar, graph and smart attribute lists. The
// tests rely on it: at(0) is TP, at(1) M, at(2) S, and at(3) or back() is I.
const QStringList RowNames{"TP", "M", "S", "I"};

// A chart that records the group's measurement steps and the log pages it is asked for,
// and reaches the row builder. A group keeps one instrument of a class, so a second
// chart in a group goes by another class name.
class RecordingChart : public ChartInstrument
{
public:
    // The name member is set only after the ChartInstrument constructor has finished, so a
    // className() call made during that constructor reaches the base version and not the override
    // below.
    explicit RecordingChart(AudioGroup* group, const QString& name = QStringLiteral("ChartInstrument"))
        : ChartInstrument(group, TestSupport::steppedClock)
        , name(name)
    {
    }
    QString className() override { return name; }
    void start() override
    {
        // Each step is noted before the base class runs, so it is recorded even when the base does
        // nothing with it, as happens while the chart has no view.
        steps.append(QStringLiteral("start"));
        ChartInstrument::start();
    }
    void stop() override
    {
        steps.append(QStringLiteral("stop"));
        ChartInstrument::stop();
    }
    void resetLoudness() override
    {
        steps.append(QStringLiteral("reset"));
        ChartInstrument::resetLoudness();
    }
    void startRecalc() override
    {
        steps.append(QStringLiteral("recalc"));
        ChartInstrument::startRecalc();
    }
    // Forwards to the row builder with two fixed numbers, which the one test using this method
    // does not look at; it checks colour, label, style and stored defaults.
    void addRow(const QString& label, LoudnessDataType type) { _addChartAttributes(label, type, -1.0f, 1.0f); }

    QString name;
    QStringList steps;
    QList<int> pagesAsked;

protected:
    MenuScreen* createChartIOMenu(ChartFileMode mode) override
    {
        // The mode is noted before the base decides, so a request counts even if no page comes
        // back. The base's result is passed on unchanged.
        pagesAsked.append(int(mode));
        return ChartInstrument::createChartIOMenu(mode);
    }
};

// A chart in a new group of the preset that lists it.
RecordingChart* addChart(AudioGroupFixture::GroupSetup setup = AudioGroupFixture::GroupSetup())
{
    // A caller may already have listed the chart to fix its place among other classes, as
    // radarInTheGroup does; then it must not be listed twice. The setup is taken by value, so the
    // caller's copy stays as it was.
    if (!setup.classNames.contains(ChartClass))
        setup.classNames.append(ChartClass);
    // The second name is listed in each group made here, so that addSecondChart() can later add to
    // the same group without preparing it.
    setup.classNames.append(SecondChartClass);
    AudioGroup* group = AudioGroupFixture::addListedGroup(setup);
    return addInstrument<RecordingChart>(group);
}

// Gives the group a second recording chart under SecondChartClass. The new chart is handed to the
// group and is not deleted here, so tests treat the returned pointer as borrowed.
RecordingChart* addSecondChart(AudioGroup* group)
{
    auto* chart = new RecordingChart(group, SecondChartClass);
    group->addInstrument(chart);
    return chart;
}

// A setup that varies only in its start mode. The class list is left empty because addChart()
// fills it in.
AudioGroupFixture::GroupSetup startingWith(int startMode)
{
    return AudioGroupFixture::GroupSetup({}, QStringLiteral("stereo"), QStringLiteral("digital"),
                                         QStringLiteral("EBU"), startMode);
}

// Returns the first attribute with this exact key, or nullptr. stored() handles the null, while
// barColours() dereferences the result at once and so needs the key to exist.
Attribute* attributeNamed(Data* data, const QString& key)
{
    for (Attribute* attribute : data->getAttributes()) {
        if (attribute->getName() == key)
            return attribute;
    }
    return nullptr;
}

// The stored text of a setting; "missing" when the chart has none of that key.
QString stored(Data* data, const QString& key)
{
    Attribute* attribute = attributeNamed(data, key);
    return attribute ? attribute->getAsString() : QStringLiteral("missing");
}

// The keys the chart registers after the instrument base's.
QStringList chartKeys(Instrument* chart)
{
    // A bare stub shows how many attributes the instrument base registers. Those come first in the
    // chart's list, so reading from that index on leaves the chart's own: with 10 in the stub, the
    // loop starts at index 10. Only the count is used, not the stub's keys.
    StubInstrument base;
    QStringList keys;
    const QList<Attribute*> attributes = chart->getAttributes();
    for (int i = int(base.getAttributes().size()); i < int(attributes.size()); ++i)
        keys.append(attributes.at(i)->getName());
    return keys;
}

// The keys one row registers, in order of registration, because settingKeys() compares whole
// lists. The mix of spaces and underscores belongs to the saved key: row TP gives "TP Field
// enabled" but "TP_NormalColorIndex". The smart switch, where there is one, comes last.
QStringList rowKeys(const QString& row, bool smart)
{
    QStringList keys{row + " Field enabled",       row + "_NormalColorIndex", row + "_OperationColorIndex",
                     row + "_OverColorIndex",      row + "_InvalidColorIndex", row + " Graph color",
                     row + " Graph style"};
    if (smart)
        keys.append(row + " Smart Field enabled");
    return keys;
}

// The style of each row's graph as a number, in row order. In the expected lists 1 is
// ChartGraphStyleBarOutlineOver, 2 ChartGraphStyleLine, 3 ChartGraphStyleDots, 5
// ChartGraphStyleFillLinear and 6 ChartGraphStyleOff; 4 stands for the rectangular fill.
QList<int> graphStyles(ChartInstrument* chart)
{
    QList<int> styles;
    for (ChartGraphAttribute* graph : chart->getChartGraphAttributes())
        styles.append(int(graph->getStyle()));
    return styles;
}

// The smart switches in row order. The list is empty when the chart was built without smart rows.
QList<bool> smartSwitches(ChartInstrument* chart)
{
    QList<bool> switches;
    for (FieldAttribute* smart : chart->getGraphSmartAttributes())
        switches.append(smart->isEnabled());
    return switches;
}

// The instrument screen's root for the lifetime of the object.
class ScreenScope
{
public:
    ScreenScope()
        : saved(g_mainWidget)
        , root(0, 0, 480, 272, nullptr)
    {
        // The old pointer is already held in the saved member at this point, so nested or repeated
        // scopes each return to the screen they found.
        g_mainWidget = &root;
    }
    // The body runs before the members are destroyed, so the global stops pointing at root while
    // root still exists.
    ~ScreenScope() { g_mainWidget = saved; }
    // A copy would restore the global in its own destructor, while the first object is still in
    // scope and its root should stay the screen.
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

private:
    Widget* saved;
    Widget root;
};

// Qt Test runs the private slots as tests. A slot whose name has a _data twin runs once for each
// row of that twin and reads the columns with QFETCH by the same names, so a column and its fetch
// must be renamed together. Q_OBJECT in a source file is why the moc output is included at the
// end.
class TestChartInstrument : public Fixture
{
    Q_OBJECT

private slots:
    void newChartOnAnEbuGroup();
    void rowDefaults_data();
    void rowDefaults();
    void settingKeys_data();
    void settingKeys();
    void barColours_data();
    void barColours();
    void rowsOfOtherReadings_data();
    void rowsOfOtherReadings();
    void chartInAnSplGroup();
    void radarInTheGroup();
    void defaultChartSavesTheGolden();
    void changedSettingsRoundTrip();
    void presetKeepsItsChart();
    void startModes_data();
    void startModes();
    void loadRules_data();
    void loadRules();
    void requirements_data();
    void requirements();
    void allowedByTheStandard_data();
    void allowedByTheStandard();
    void configurationPassSetsTheChartUp();
    void withoutViewNothingChanges();
    void groupStepsReachEveryChart();
    void recalculationRestartReachesEveryChart();
    void pauseAndButtons();
    void toggleTimeRangeCyclesQuickRanges();
    void logPagesAreRefused();
    void badInput_data();
    void badInput();
};

// Walks through the getters of an untouched chart: rows, styles, time range, view window, menu
// page, tolerances and pixel sizes.
void TestChartInstrument::newChartOnAnEbuGroup()
{
    RecordingChart* chart = addChart();
    QCOMPARE(chart->className(), ChartClass);
    QCOMPARE(chart->getLabel(), QStringLiteral("Loudness Chart"));
    QStringList labels;
    QList<int> types;
    for (ChartBarAttribute* bar : chart->getBarAttributes()) {
        labels.append(bar->getLabel());
        types.append(int(bar->getLoudnessType()));
        QVERIFY(bar->isEnabled());
    }
    QCOMPARE(labels, RowNames);
    // The reading types in row order: 8 for TP, 0 for M, 1 for S and 2 for I. The numbers do not
    // follow the row order, so a row index must not be used as a type.
    QCOMPARE(types, (QList<int>{8, 0, 1, 2}));
    ChartBarAttribute* integrated = chart->getBarAttributeI();
    QCOMPARE(integrated, chart->getBarAttributes().back());
    integrated->setEnabled(false);
    QVERIFY(integrated->isVisible());
    chart->getBarAttributes().front()->setEnabled(false);
    QVERIFY(!chart->getBarAttributes().front()->isVisible());
    // Only S starts with a graph, a linear fill, and it is also the only row whose smart switch
    // starts on.
    QCOMPARE(graphStyles(chart), (QList<int>{6, 6, 5, 6}));
    QCOMPARE(smartSwitches(chart), (QList<bool>{false, false, true, false}));
    QCOMPARE(chart->getChartGraphStyleAttribute()->getValue(), ChartGraphStyleFillLinear);
    QCOMPARE(chart->getViewStart(), 0);
    // The window end is in seconds and follows from the default range: 0 hours and 1 minute give
    // 60.
    QCOMPARE(chart->getViewEnd(), 60);
    QCOMPARE(chart->getTimerangeHour(), 0);
    QCOMPARE(chart->getTimerangeMinute(), 1);
    QCOMPARE(chart->getTimeResolution(), ChartTimeResMin);
    QCOMPARE(chart->getGraphToleranceStyle(), ChartGraphToleranceStyleFill);
    QCOMPARE(chart->getGraphTPScaleName(), QStringLiteral("TruePeak60-3"));
    QCOMPARE(chart->getChartMode(), ChartModeLive);
    QVERIFY(!chart->usesTimecode());
    QVERIFY(!chart->getAutoResize());
    QCOMPARE(chart->getInstrumentRotation(), InstrumentRotationNone);
    // The test takes ownership of the page that createMenu() returns.
    const std::unique_ptr<MenuScreen> page(chart->createMenu());
    QVERIFY(dynamic_cast<ChartMenu*>(page.get()));
    const QList<float> standardTolerances{chart->getBarAttributes().at(1)->getToleranceRangeLow(),
                                          chart->getBarAttributes().at(1)->getToleranceRangeHigh()};
    // The tolerances are compared with the standard's own values rather than with fixed numbers.
    // The cast needs a group whose standard is a LoudnessLoudnessType, since its result is used
    // directly.
    auto* standard = dynamic_cast<LoudnessLoudnessType*>(chart->getAudioGroup()->getLoudnessType());
    QCOMPARE(standardTolerances,
             (QList<float>{standard->getToleranceLowMomentary(), standard->getToleranceHighMomentary()}));
    QCOMPARE(chart->getChartGraphAttributes().at(0)->getToleranceRangeHigh(), standard->getToleranceHighTP());

    int* savedWidths = g_rasterPixelWidth;
    int* savedHeights = g_rasterPixelHeight;
    // The expected sizes are multiples of the first entries: 4 x 30 and 2 x 20 for the minimum, 6
    // x 30 and 4 x 20 for the default. The second entries differ, so reading the wrong one would
    // change the results: 180 is no multiple of 40, and neither 40 nor 80 is one of 50.
    int widths[] = {30, 40};
    int heights[] = {20, 50};
    g_rasterPixelWidth = widths;
    g_rasterPixelHeight = heights;
    QCOMPARE(chart->getMinPixelWidth(), 120);
    QCOMPARE(chart->getMinPixelHeight(), 40);
    QCOMPARE(chart->getDefaultPixelWidth(), 180);
    QCOMPARE(chart->getDefaultPixelHeight(), 80);
    // The test arrays are locals of this function, so the globals may not keep pointing at them
    // after it returns.
    g_rasterPixelWidth = savedWidths;
    g_rasterPixelHeight = savedHeights;
}

// The defaults of the four rows by key suffix, as stored.
void TestChartInstrument::rowDefaults_data()
{
    // A row holds one key suffix and four values, given in the order of RowNames. Adding a row to
    // the chart means adding a value to each list here.
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("values");
    QTest::newRow("switch") << " Field enabled" << QStringList{"1", "1", "1", "1"};
    QTest::newRow("normal") << "_NormalColorIndex" << QStringList{"13", "31", "31", "31"};
    QTest::newRow("operation") << "_OperationColorIndex" << QStringList{"29", "29", "29", "29"};
    QTest::newRow("over") << "_OverColorIndex" << QStringList{"28", "28", "28", "28"};
    // TP departs from the other rows here: its invalid colour starts at 3 instead of 9. That is
    // also the colour getTPToleranceColorIndex() reports for a default chart.
    QTest::newRow("invalid") << "_InvalidColorIndex" << QStringList{"3", "9", "9", "9"};
    QTest::newRow("graph colour") << " Graph color" << QStringList{"13", "31", "12", "29"};
    // Styles are stored by enumerator name and not by number, unlike the colours and switches.
    QTest::newRow("graph style") << " Graph style"
                                 << QStringList{"ChartGraphStyleOff", "ChartGraphStyleOff",
                                                "ChartGraphStyleFillLinear", "ChartGraphStyleOff"};
    QTest::newRow("smart") << " Smart Field enabled" << QStringList{"0", "0", "1", "0"};
}

void TestChartInstrument::rowDefaults()
{
    QFETCH(QString, suffix);
    QFETCH(QStringList, values);
    RecordingChart* chart = addChart();
    QStringList found;
    // The key is the row name joined to the suffix, for example "TP" and "_NormalColorIndex". A
    // key the chart lacks shows up as "missing" in the comparison.
    for (const QString& row : RowNames)
        found.append(stored(chart, row + suffix));
    QCOMPARE(found, values);
}

void TestChartInstrument::settingKeys_data()
{
    QTest::addColumn<bool>("largerModel");
    QTest::addColumn<bool>("smartDevice");
    QTest::addColumn<bool>("smartRows");
    // The smart rows are missing only in the last case: the served model has them even without the
    // smart setting, the larger model only with it.
    QTest::newRow("served model") << false << false << true;
    QTest::newRow("larger model with the smart setting") << true << true << true;
    QTest::newRow("larger model without it") << true << false << false;
}

// Eight keys per row (seven without smart rows) in row order, then the chart's own.
void TestChartInstrument::settingKeys()
{
    QFETCH(bool, largerModel);
    QFETCH(bool, smartDevice);
    QFETCH(bool, smartRows);
    ScriptedHardwareDevice device;
    device.setOv68(largerModel);
    // The device has to be in place before the chart is built, because the registered attributes
    // depend on the model. It can go again right after, since the checks below read the finished
    // list, and as a local object it must not stay installed.
    HardwareDevice* previous = HardwareDevice::install(&device);
    const SmartDeviceScope smart(smartDevice);
    RecordingChart* chart = addChart();
    HardwareDevice::install(previous);
    QStringList expected;
    for (const QString& row : RowNames)
        expected += rowKeys(row, smartRows);
    // These eleven keys follow the rows, which makes 4 x 8 + 11 = 43 keys with smart rows and 4 x
    // 7 + 11 = 39 without.
    expected += QStringList{"GraphToleranceStyleEnabled", "GraphStyle",    "GraphToleranceColor",
                            "GraphRelativeGateColor",     "GraphRelativeGateEnabled",
                            "GraphIntegratedSumBar",      "TimeResolution", "TimerangeHours",
                            "TimerangeMinutes",           "AutoResize",     "Scale"};
    QCOMPARE(chartKeys(chart), expected);
    QCOMPARE(int(chart->getGraphSmartAttributes().size()), smartRows ? 4 : 0);
}

void TestChartInstrument::barColours_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QList<int>>("indices");
    // The TP row uses the same four colour slots under other labels: its over slot is called
    // "Headroom", and "TP Over" is the label of its invalid slot. The key suffixes stay the same.
    QTest::newRow("TP") << 0 << QStringList{"Normal", "Operation Range", "Headroom",
                                            "TP Over"}
                        << QList<int>{13, 29, 28, 3};
    for (int row = 1; row < 4; ++row)
        QTest::newRow(qPrintable(RowNames.at(row)))
            << row << QStringList{"Normal", "Operation", "Over", "Invalid"}
            << QList<int>{31, 29, 28, 9};
}

// Labels and defaults by the normal, operation, over and invalid colour; the colour list
// runs the other way.
void TestChartInstrument::barColours()
{
    QFETCH(int, row);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, indices);
    RecordingChart* chart = addChart();
    ChartBarAttribute* bar = chart->getBarAttributes().at(size_t(row));
    QStringList shown;
    // The keys are built from the bar's label, which works because the default group labels its
    // bars with the row names.
    for (const char* suffix : {"_NormalColorIndex", "_OperationColorIndex", "_OverColorIndex", "_InvalidColorIndex"})
        shown.append(attributeNamed(chart, bar->getLabel() + QLatin1String(suffix))->getLabel());
    QCOMPARE(shown, labels);
    QCOMPARE((QList<int>{bar->getNormalColorIndex(), bar->getOperationColorIndex(), bar->getOverColorIndex(),
                         bar->getInvalidColorIndex()}),
             indices);
    QList<int> listed;
    for (InstrumentColorAttribute* colour : *bar->getColorFieldAttributes())
        listed.append(colour->getValue());
    // For TP the list reads 3, 28, 29, 13, so front() is the invalid colour and back() the normal
    // one. Code that picks a colour by position depends on this order.
    QCOMPARE(listed, (QList<int>{indices[3], indices[2], indices[1], indices[0]}));
    const ColorFieldAttribute group = chart->getColorFieldAttributes().at(size_t(row));
    // This compares pointers: the group entry must refer to the bar's own colour list and to the
    // bar itself, not to equal copies, so that a change made through one is seen through the
    // other.
    QCOMPARE(group.colors, bar->getColorFieldAttributes());
    QCOMPARE(group.field, static_cast<FieldAttribute*>(bar));
}

void TestChartInstrument::rowsOfOtherReadings_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("colour");
    // Readings 3 and 7 are used by none of the four standard rows, whose types are 8, 0, 1 and 2.
    QTest::newRow("loudness range") << 3 << 21;
    QTest::newRow("unknown reading 7") << 7 << 7;
}

// Such a row is named by its label and keeps its graph off.
void TestChartInstrument::rowsOfOtherReadings()
{
    QFETCH(int, type);
    QFETCH(int, colour);
    RecordingChart* chart = addChart();
    // The new row is added behind the four built by the constructor, so back() below is the added
    // one.
    chart->addRow(QStringLiteral("Extra"), LoudnessDataType(type));
    ChartGraphAttribute* graph = chart->getChartGraphAttributes().back();
    QCOMPARE(graph->getColor(), colour);
    QCOMPARE(graph->getLabel(), QStringLiteral("Extra"));
    QCOMPARE(stored(chart, QStringLiteral("Extra Graph color")), QString::number(colour));
    QCOMPARE(stored(chart, QStringLiteral("Extra Graph style")), QStringLiteral("ChartGraphStyleOff"));
    QCOMPARE(stored(chart, QStringLiteral("Extra_InvalidColorIndex")), QStringLiteral("9"));
    QVERIFY(!graph->isEnabled());
    // A graph counts as enabled for each style number but 6, ChartGraphStyleOff. That includes 17,
    // which loadRules() lists among the unknown styles.
    for (int style = 0; style <= 17; ++style) {
        graph->setStyle(ChartGraphStyle(style));
        QCOMPARE(graph->isEnabled(), style != ChartGraphStyleOff);
    }
}

// A preset may put a chart where the standard measures sound pressure: fixed labels,
// tolerances of 0 and a wall-clock start.
void TestChartInstrument::chartInAnSplGroup()
{
    RecordingChart* chart = addChart({{}, QStringLiteral("stereo"), QStringLiteral("digital"), QStringLiteral("SPL")});
    QStringList labels;
    for (ChartGraphAttribute* graph : chart->getChartGraphAttributes()) {
        labels.append(graph->getLabel());
        QCOMPARE(graph->getToleranceRangeLow(), 0.0f);
        QCOMPARE(graph->getToleranceRangeHigh(), 0.0f);
    }
    QCOMPARE(labels, RowNames);
    QVERIFY(!chart->usesTimecode());
    // The same 43 settings as on a loudness group: the standard changes tolerances, not which keys
    // are registered.
    QCOMPARE(chartKeys(chart).size(), 4 * 8 + 11);
}

void TestChartInstrument::radarInTheGroup()
{
    AudioGroup* group = AudioGroupFixture::addListedGroup({{"RadarInstrument", ChartClass}});
    // The stub has nothing of a radar but the class name, and that is enough for the chart to turn
    // its relative gate off and leave the gate colour out of its list.
    group->addInstrument(new StubInstrument(QStringLiteral("RadarInstrument"), group));
    auto* chart = addInstrument<RecordingChart>(group);
    QVERIFY(!chart->getGraphRelativeGateI());
    std::vector<InstrumentColorAttribute*> colours = chart->getChartGraphColorAttributes();
    QCOMPARE(int(colours.size()), 5);
    QCOMPARE(colours.back()->getName(), QStringLiteral("GraphToleranceColor"));

    // The counterpart without a radar, in a group of its own: the gate is on and its colour is the
    // sixth and last entry, after the tolerance colour.
    RecordingChart* alone = addChart();
    QVERIFY(alone->getGraphRelativeGateI());
    colours = alone->getChartGraphColorAttributes();
    QStringList names;
    for (InstrumentColorAttribute* colour : colours)
        names.append(colour->getName());
    QCOMPARE(names, (QStringList{"TP Graph color", "M Graph color", "S Graph color", "I Graph color",
                                 "GraphToleranceColor", "GraphRelativeGateColor"}));
    // The chart itself is not rebuilt here. The same object that gave six colours now gives two,
    // so the list is worked out at the time of the call and should not be kept by a caller.
    const SmartDeviceScope smart(true);
    QCOMPARE(int(alone->getChartGraphColorAttributes().size()), 2);
}

// Saved, loaded into a new chart and saved again, the text stays the golden one;
// the actions are the five of the lists, never TimeSelect.
void TestChartInstrument::defaultChartSavesTheGolden()
{
    RecordingChart* chart = addChart();
    const QString text = savedText(chart);
    QCOMPARE(text, QString::fromUtf8(TestSupport::readFile(TestSupport::testData("config/chart/chart_new.xml"))));
    // QTextStream needs a string it can modify, so it gets a copy and the saved text stays intact
    // for the load below.
    QString stored = text;
    QTextStream stream(&stored);
    // The tree belongs to root; the actions pointer only looks into it and is valid as long as
    // root lives.
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    const XmlNode* actions = xmlGetNode(root.get(), QStringLiteral("Actions"));
    QVERIFY(actions);
    QStringList actionNames;
    for (int i = 0; i < actions->getChildCount(); ++i)
        actionNames.append(xmlGetText(actions->getChild(i), QStringLiteral("Name")));
    QCOMPARE(actionNames, (QStringList{"Start", "Stop", "ResetLoudness", "Pause", "ToggleTimeRange"}));
    RecordingChart* fresh = addChart();
    loadText(fresh, text);
    QCOMPARE(savedText(fresh), text);
}

// Every setting changed, also a style the served model does not offer, comes back.
void TestChartInstrument::changedSettingsRoundTrip()
{
    RecordingChart* chart = addChart();
    chart->getChartGraphAttributes().at(0)->setStyle(ChartGraphStyleDots);
    chart->getChartGraphAttributes().at(2)->setStyle(ChartGraphStyleOff);
    chart->getChartGraphAttributes().at(3)->setStyle(ChartGraphStyleBarOutlineOver);
    chart->getChartGraphAttributes().at(1)->getColorAttribute()->setValue(5);
    chart->getBarAttributes().at(2)->setEnabled(false);
    // front() is the invalid colour, since the list runs from invalid to normal. After the load
    // getTPToleranceColorIndex() returns this 17.
    chart->getBarAttributes().at(0)->getColorFieldAttributes()->front()->setValue(17);
    chart->getGraphSmartAttributes().at(1)->setEnabled(true);
    chart->getGraphSmartAttributes().at(2)->setEnabled(false);
    chart->getChartGraphStyleAttribute()->setValue(ChartGraphStyleLine);
    // The tolerance style is saved as a plain switch: false reads back as
    // ChartGraphToleranceStyleOff, true as ChartGraphToleranceStyleFill.
    chart->getGraphToleranceStyleAttribute()->setValue(false);
    chart->getGraphRelativeGateIAttribute()->setValue(false);
    chart->getGraphIntegratedSumBarAttribute()->setValue(false);
    chart->setTimerangeHour(2);
    chart->setTimerangeMinute(30);
    chart->setTimeResolution(ChartTimeResHour);
    const QString text = savedText(chart);
    RecordingChart* fresh = addChart();
    loadText(fresh, text);
    QCOMPARE(savedText(fresh), text);
    QCOMPARE(graphStyles(fresh), (QList<int>{3, 6, 6, 1}));
    QCOMPARE(fresh->getChartGraphAttributes().at(1)->getColor(), 5);
    QVERIFY(!fresh->getBarAttributes().at(2)->isEnabled());
    QCOMPARE(fresh->getTPToleranceColorIndex(), 17);
    QCOMPARE(smartSwitches(fresh), (QList<bool>{false, true, false, false}));
    QCOMPARE(fresh->getChartGraphStyleAttribute()->getValue(), ChartGraphStyleLine);
    QCOMPARE(fresh->getGraphToleranceStyle(), ChartGraphToleranceStyleOff);
    QVERIFY(!fresh->getGraphRelativeGateI());
    QVERIFY(!fresh->getGraphIntegratedSumBar());
    QCOMPARE(fresh->getTimerangeHour(), 2);
    QCOMPARE(fresh->getTimerangeMinute(), 30);
    QCOMPARE(fresh->getTimeResolution(), ChartTimeResHour);
}

// A preset whose group holds a chart keeps it through a load and a save.
void TestChartInstrument::presetKeepsItsChart()
{
    RecordingChart* chart = addChart();
    chart->getChartGraphAttributes().at(1)->setStyle(ChartGraphStyleLine);
    // As in the round trip above, the fill on S would make the load drop the line on M.
    chart->getChartGraphAttributes().at(2)->setStyle(ChartGraphStyleOff);
    chart->setTimerangeMinute(7);
    const QByteArray preset = presetText();
    // The element is named after className(), so the recording chart is saved under the same name
    // as a plain one.
    QVERIFY(preset.contains("<ChartInstrument>"));
    MeasurementTest::cleanUp();
    loadPresetText(preset);
    ChartInstrument* loaded = nullptr;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        // The walk keeps the first chart it meets. Other instruments give a null cast and are
        // passed over, and once a chart is found the remaining ones are not cast at all.
        for (Instrument* instrument : group->getInstrumentList())
            loaded = loaded ? loaded : dynamic_cast<ChartInstrument*>(instrument);
    }
    QVERIFY(loaded);
    QCOMPARE(loaded->getTimerangeMinute(), 7);
    QCOMPARE(graphStyles(loaded), (QList<int>{6, 2, 6, 6}));
    QCOMPARE(presetText(), preset);
}

void TestChartInstrument::startModes_data()
{
    QTest::addColumn<int>("startMode");
    QTest::addColumn<QStringList>("controlbar");
    QTest::addColumn<bool>("timecode");
    QTest::addColumn<bool>("autoResize");
    const QStringList wallClock{"Start", "Stop", "ResetLoudness", "Pause"};
    QTest::newRow("autostart") << 0 << wallClock << false << false;
    QTest::newRow("manual") << 1 << wallClock << false << false;
    QTest::newRow("gate") << 2 << wallClock << false << false;
    QTest::newRow("gate with reset") << 3 << wallClock << false << false;
    // Modes 4 and 5 both follow timecode and lose Start, Stop and Pause on the control bar; they
    // differ only in the automatic resize, which mode 5 turns on.
    QTest::newRow("timecode") << 4 << QStringList{"ResetLoudness"} << true << false;
    QTest::newRow("timecode with recalculation") << 5 << QStringList{"ResetLoudness"} << true << true;
}

// A timecode-driven chart offers the reset alone and dims Start and Stop; only the
// recalculating start mode stretches the range, also over a preset that says otherwise.
void TestChartInstrument::startModes()
{
    QFETCH(int, startMode);
    QFETCH(QStringList, controlbar);
    QFETCH(bool, timecode);
    QFETCH(bool, autoResize);
    RecordingChart* chart = addChart(startingWith(startMode));
    QCOMPARE(actionNames(chart->getCurrentControlbarActions()), controlbar);
    QCOMPARE(actionNames(chart->getAllActions()), controlbar + QStringList{"ToggleTimeRange"});
    QCOMPARE(chart->usesTimecode(), timecode);
    QCOMPARE(chart->getStartAction()->isDimmed(), timecode);
    QCOMPARE(chart->getStopAction()->isDimmed(), timecode);
    QCOMPARE(chart->getAutoResize(), autoResize);
    // Pause is in the wall-clock list of control bar actions yet not enabled there from the start;
    // its global button is visible. TimeSelect cannot be enabled in either place.
    QVERIFY(!chart->getPauseAction()->isControlbarEnabled());
    QVERIFY(chart->getPauseAction()->isGlobalButtonVisible());
    QVERIFY(!chart->getTimeSelectAction()->isButtonEnableable());
    QVERIFY(!chart->getTimeSelectAction()->isGlobalButtonEnableable());

    QString text = savedText(chart);
    // Writes a 0 into the saved resize setting. In mode 5 this turns 1 into 0 and the chart must
    // still report true after the load, so the start mode wins over the text. In the other modes
    // the text already holds 0 and the replacement changes nothing.
    text.replace(QStringLiteral("<AutoResize>%1<").arg(int(autoResize)), QStringLiteral("<AutoResize>0<"));
    loadText(chart, text);
    QCOMPARE(chart->getAutoResize(), autoResize);
    // A timecode-driven chart has no frame rate before its view, so no running time.
    QCOMPARE(chart->getTimeRunning(), 0);
    QCOMPARE(chart->getStartTimestamp(), qint64(0));
}

void TestChartInstrument::loadRules_data()
{
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<bool>("smartDevice");
    QTest::addColumn<QList<int>>("loaded");
    // M and S are both fills, 4 and 5. M comes first in row order and stays, S is switched off.
    QTest::newRow("M rectangular fill, S linear fill") << QList<int>{6, 4, 5, 6} << false << QList<int>{6, 4, 6, 6};
    // A fill wins over graphs that are not fills, even over an earlier row: TP comes first but is
    // a line, so it is switched off along with the dots of I. The next case has no fill, and there
    // line and dots both stay.
    QTest::newRow("TP line, S linear fill, I dots") << QList<int>{2, 6, 5, 3} << false << QList<int>{6, 6, 5, 6};
    QTest::newRow("M line, I dots") << QList<int>{6, 2, 6, 3} << false << QList<int>{6, 2, 6, 3};
    // On a smart device the first shown graph stays and the others go off, fill or not. With the
    // same saved styles as above, only M remains.
    QTest::newRow("M line, I dots, smart device") << QList<int>{6, 2, 6, 3} << true << QList<int>{6, 2, 6, 6};
    QTest::newRow("all off") << QList<int>{6, 6, 6, 6} << true << QList<int>{6, 6, 6, 6};
    // An unknown style counts as shown. 17 on TP is therefore the first shown graph and keeps its
    // number, while 9 and 2 are switched off.
    QTest::newRow("unknown styles, smart device") << QList<int>{17, 9, 6, 2} << true << QList<int>{17, 6, 6, 6};
}

// One fill graph, the first in row order; on a smart device one shown graph.
void TestChartInstrument::loadRules()
{
    QFETCH(QList<int>, saved);
    QFETCH(bool, smartDevice);
    QFETCH(QList<int>, loaded);
    RecordingChart* chart = addChart();
    for (int row = 0; row < 4; ++row)
        chart->getChartGraphAttributes().at(size_t(row))->setStyle(ChartGraphStyle(saved.at(row)));
    const QString text = savedText(chart);
    // The scope opens after the first chart is saved and before the second is built and loaded, so
    // the smart rule acts on the load and not on the saved styles.
    const SmartDeviceScope smart(smartDevice);
    RecordingChart* fresh = addChart();
    loadText(fresh, text);
    QCOMPARE(graphStyles(fresh), loaded);
}

void TestChartInstrument::requirements_data()
{
    QTest::addColumn<bool>("tpBar");
    QTest::addColumn<int>("tpGraph");
    QTest::addColumn<bool>("integratedBar");
    QTest::addColumn<int>("integratedGraph");
    QTest::addColumn<bool>("sumBar");
    QTest::addColumn<bool>("relativeGate");
    QTest::addColumn<bool>("truePeak");
    QTest::addColumn<bool>("integrated");
    QTest::newRow("defaults") << true << 6 << true << 6 << true << true << true << true;
    QTest::newRow("TP bar off") << false << 6 << true << 6 << true << true << false << true;
    QTest::newRow("TP graph only") << false << 2 << true << 6 << true << true << true << true;
    QTest::newRow("I bar off, forced visible") << true << 6 << false << 6 << false << false << true << false;
    QTest::newRow("I bar only") << true << 6 << true << 6 << false << false << true << true;
    QTest::newRow("I graph only") << true << 6 << false << 3 << false << false << true << true;
    QTest::newRow("sum bar only") << true << 6 << false << 6 << true << false << true << true;
    QTest::newRow("relative gate only") << true << 6 << false << 6 << false << true << true << true;
}

// Which results the group must compute for the chart; the group asks every chart.
void TestChartInstrument::requirements()
{
    QFETCH(bool, tpBar);
    QFETCH(int, tpGraph);
    QFETCH(bool, integratedBar);
    QFETCH(int, integratedGraph);
    QFETCH(bool, sumBar);
    QFETCH(bool, relativeGate);
    QFETCH(bool, truePeak);
    QFETCH(bool, integrated);
    RecordingChart* first = addChart();
    AudioGroup* group = first->getAudioGroup();
    RecordingChart* chart = addSecondChart(group);
    // Both charts start with the TP bar off, and the first one stays so. The group's answer at the
    // end then depends on the second chart alone; with its default TP bar on, the first chart
    // would make the group need true peak in each case.
    for (RecordingChart* each : {first, chart}) {
        each->getBarAttributes().front()->setEnabled(false);
        each->getChartGraphAttributes().at(2)->setStyle(ChartGraphStyleOff);
    }
    chart->getBarAttributes().front()->setEnabled(tpBar);
    chart->getChartGraphAttributes().front()->setStyle(ChartGraphStyle(tpGraph));
    chart->getBarAttributeI()->setEnabled(integratedBar);
    chart->getChartGraphAttributes().back()->setStyle(ChartGraphStyle(integratedGraph));
    chart->getGraphIntegratedSumBarAttribute()->setValue(sumBar);
    chart->getGraphRelativeGateIAttribute()->setValue(relativeGate);
    QCOMPARE(chart->isTPRequired(), truePeak);
    QCOMPARE(chart->isLoudnessIntegratedRequired(), integrated);
    QVERIFY(!chart->isLraRequired());
    QVERIFY(!chart->isMaxRequired());
    QCOMPARE(chart->getTPToleranceColorIndex(), 3);
    QVERIFY(!first->isTPRequired());
    // One chart with the need is enough for the group, although the first chart has just answered
    // no.
    QCOMPARE(group->isTPRequired(), truePeak);
}

void TestChartInstrument::allowedByTheStandard_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("EBU") << "EBU" << true;
    QTest::newRow("ITU") << "ITU_BS_1771" << true;
    QTest::newRow("SPL") << "SPL" << false;
    QTest::newRow("no standard") << "" << false;
}

void TestChartInstrument::allowedByTheStandard()
{
    QFETCH(QString, standard);
    QFETCH(bool, allowed);
    // This group is owned by the test itself. isAllowed() and the group's list of class names are
    // asked separately and must agree, so a standard that refuses the chart also does not offer
    // it.
    const std::unique_ptr<AudioGroup> group = AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true, standard);
    QCOMPARE(ChartInstrument::isAllowed(group.get(), group->getLoudnessType()), allowed);
    QCOMPARE(group->getInstrumentClassNames().contains(ChartClass), allowed);
}

// The chart asks the loudness program for its group's loudness sum.
void TestChartInstrument::configurationPassSetsTheChartUp()
{
    // The device must be installed before the pass runs and remain until the checks are done, so
    // it is the first local here and the last to be destroyed.
    const InstalledDevice installed;
    RecordingChart* chart = addChart();
    runConfigurationPass();
    AudioGroup* group = chart->getAudioGroup();
    QCOMPARE(group->getSplDsp(), g_dspController.getCurrentSplDsp());
    QVERIFY(!group->getLoudnessOutputDatas().isEmpty());
}

// Without a view the chart neither runs nor stamps nor counts.
void TestChartInstrument::withoutViewNothingChanges()
{
    RecordingChart* chart = addChart();
    AudioGroup* group = chart->getAudioGroup();
    const QString before = savedText(chart);
    // The steps are sent through the group and then again directly to the chart, so neither way
    // may change a chart that has no view.
    group->start(true);
    chart->start();
    chart->update();
    // Moves the test clock on by 5 seconds between start and stop. The running time must still be
    // 0 afterwards, because no start was stamped.
    TestSupport::clockMicroseconds += 5000000;
    chart->stop();
    chart->resetLoudness();
    chart->startRecalc();
    chart->updateAsync();
    QVERIFY(!chart->isRunning());
    QCOMPARE(chart->getStartTimestamp(), qint64(0));
    QCOMPARE(chart->getTimeRunning(), 0);
    QCOMPARE(chart->getChartMode(), ChartModeLive);
    QVERIFY(!chart->getStartAction()->isDimmed());
    QVERIFY(!chart->getStopAction()->isDimmed());
    QCOMPARE(savedText(chart), before);
}

// Start, stop and reset of the group reach each of its charts.
void TestChartInstrument::groupStepsReachEveryChart()
{
    RecordingChart* first = addChart();
    AudioGroup* group = first->getAudioGroup();
    RecordingChart* second = addSecondChart(group);
    group->start(true);
    // A second start of a running group is not passed on, which is why the expected steps hold
    // "start" only once.
    group->start(true);
    group->resetLoudness();
    group->stop();
    for (RecordingChart* chart : {first, second})
        QCOMPARE(chart->steps, (QStringList{"start", "reset", "stop"}));
}

// Once the timecode lies inside the logged history, the chart shows recalculation, once.
void TestChartInstrument::recalculationRestartReachesEveryChart()
{
    ScriptedLoudnessLog store;
    MeasurementTest::addTimecodeGroup();
    MeasuringGroup* group = MeasurementTest::addGroup();
    group->buildLoudnessOutputs();
    // The recalculating start mode is set before the chart joins the group and before the first
    // update.
    group->standard()->getTestTimeControlStartAttribute()->setValue(TestTimeControlStartTimecodeRecalc);
    auto* chart = addInstrument<RecordingChart>(group);
    // Status 1 must not trigger the restart and status 2 must. The second update with status 2
    // checks that the chart is told when the status is reached and not on each update.
    store.setRecalculationStatus(1);
    group->update(false);
    QCOMPARE(group->getLoudnessSetup(), 2 + 4 + 8);
    QVERIFY(!chart->steps.contains(QStringLiteral("recalc")));
    store.setRecalculationStatus(2);
    group->update(false);
    group->update(false);
    QCOMPARE(chart->steps.count(QStringLiteral("recalc")), 1);
    store.sync();
    // The groups are deleted here and not left to later cleanup, because the scripted log is a
    // local object and ends with this function.
    g_configManager.deleteInstrumentGroups();
}

// Pause stops a running group and starts a stopped one; the buttons follow the chart.
void TestChartInstrument::pauseAndButtons()
{
    RecordingChart* chart = addChart();
    AudioGroup* group = chart->getAudioGroup();
    // The group has not been started yet, so the first pause starts it and the second stops it.
    chart->onPause();
    QVERIFY(group->isRunning());
    chart->onPause();
    QVERIFY(!group->isRunning());
    chart->onStart();
    QVERIFY(group->isRunning());
    chart->onStop();
    QVERIFY(!group->isRunning());
    chart->onResetLoudness();
    // There is no step of its own for pause. The buttons act on the group, which calls start() and
    // stop() on the chart, so both presses appear as ordinary steps.
    QCOMPARE(chart->steps, (QStringList{"start", "stop", "start", "stop", "reset"}));
    chart->updateButtons();
    QVERIFY(!chart->getStartAction()->isDimmed());
    QVERIFY(chart->getStopAction()->isDimmed());

    chart->initActionCallbacks();
    // Exactly one callback for each listed action means that one press acts once. TimeSelect is in
    // none of the lists and gets no callback.
    for (const std::shared_ptr<Action>& action : chart->getAllActions())
        QCOMPARE(action->getPressedCallbackCount(), 1);
    QCOMPARE(chart->getTimeSelectAction()->getPressedCallbackCount(), 0);
}

// From a new chart: 5 min, 1 h, then 1 min again, the window following each.
void TestChartInstrument::toggleTimeRangeCyclesQuickRanges()
{
    RecordingChart* chart = addChart();
    QStringList ranges;
    for (int press = 0; press < 3; ++press) {
        // Each press sets hours, minutes and window together: 5 minutes end the window at 5 x 60 =
        // 300 and 1 hour at 3600. The third press returns to the range a new chart starts with.
        chart->onToggleTimeRange();
        ranges.append(QStringLiteral("%1h%2m %3-%4")
                          .arg(chart->getTimerangeHour())
                          .arg(chart->getTimerangeMinute())
                          .arg(chart->getViewStart())
                          .arg(chart->getViewEnd()));
    }
    QCOMPARE(ranges, (QStringList{"0h5m 0-300", "1h0m 0-3600", "0h1m 0-60"}));
}

// The log pages are asked for only while a screen exists, the export only while the
// group stands; without a page the screen stays.
void TestChartInstrument::logPagesAreRefused()
{
    RecordingChart* chart = addChart();
    AudioGroup* group = chart->getAudioGroup();
    // With no screen yet, neither call gets as far as asking for a page.
    chart->onExport();
    chart->onImport();
    QCOMPARE(chart->pagesAsked, QList<int>{});
    const ScreenScope screen;
    group->start(true);
    // The group is running now, so the export is turned down before a page is requested, while the
    // import is still asked for. After the stop below the export is asked for too.
    chart->onExport();
    chart->onImport();
    QCOMPARE(chart->pagesAsked, QList<int>{ChartFileModeImport});
    group->stop();
    chart->onExport();
    QCOMPARE(chart->pagesAsked, (QList<int>{ChartFileModeImport, ChartFileModeExport}));
    QVERIFY(g_mainWidget);
}

void TestChartInstrument::badInput_data()
{
    // Each case replaces one piece of the saved text, from by to, and names the setting to read
    // back with the text it must then hold.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Numbers out of range are not clamped in the stored setting: 0 minutes, 99, colour -1, colour
    // 40 and style 17 are kept as read. Code that uses these settings has to cope with such
    // values.
    QTest::newRow("range 0 h 0 min") << "<TimerangeMinutes>1<" << "<TimerangeMinutes>0<"
                                     << "TimerangeMinutes" << "0";
    QTest::newRow("range 99 h") << "<TimerangeHours>0<" << "<TimerangeHours>99<" << "TimerangeHours" << "99";
    QTest::newRow("range 99 min") << "<TimerangeMinutes>1<" << "<TimerangeMinutes>99<"
                                  << "TimerangeMinutes" << "99";
    QTest::newRow("style 17") << "<S Graph style>ChartGraphStyleFillLinear<" << "<S Graph style>17<"
                              << "S Graph style" << "17";
    // An unknown name does not leave the default in place. The style becomes
    // ChartGraphStyleFillLinear although M starts as off, and the resolution case below becomes
    // ChartTimeResHour although the default is ChartTimeResMin. Since M comes before S, its new
    // fill is the one the load rules keep.
    QTest::newRow("unknown style name") << "<M Graph style>ChartGraphStyleOff<" << "<M Graph style>Wavy<"
                                        << "M Graph style" << "ChartGraphStyleFillLinear";
    QTest::newRow("colour -1") << "<TP_InvalidColorIndex>3<" << "<TP_InvalidColorIndex>-1<"
                               << "TP_InvalidColorIndex" << "-1";
    QTest::newRow("colour 40") << "<GraphToleranceColor>2<" << "<GraphToleranceColor>40<"
                               << "GraphToleranceColor" << "40";
    QTest::newRow("unknown resolution") << "<TimeResolution>ChartTimeResMin<" << "<TimeResolution>Days<"
                                        << "TimeResolution" << "ChartTimeResHour";
    // A missing or empty element leaves the setting as the new chart had it, so the expected
    // values are the defaults.
    QTest::newRow("missing element") << "<AutoResize>0</AutoResize>" << "" << "AutoResize" << "0";
    QTest::newRow("empty element") << "<Scale>TruePeak60-3</Scale>" << "<Scale/>" << "Scale" << "TruePeak60-3";
    QTest::newRow("not a number") << "<TimerangeHours>0<" << "<TimerangeHours>two<" << "TimerangeHours" << "0";
}

// Loaded over a default chart, the setting holds what the text leaves it.
void TestChartInstrument::badInput()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, key);
    QFETCH(QString, value);
    RecordingChart* chart = addChart();
    QString text = savedText(chart);
    // Guards the case itself: if the text to replace were not there, replace() would do nothing
    // and an unchanged chart would be tested.
    QVERIFY2(text.contains(from), qPrintable(from));
    text.replace(from, to);
    RecordingChart* fresh = addChart();
    loadText(fresh, text);
    QCOMPARE(stored(fresh, key), value);
    // Saves and loads once more, so the value must also be stable after the first load has settled
    // it.
    loadText(fresh, savedText(fresh));
    QCOMPARE(stored(fresh, key), value);
    // The results are not compared. These calls use the colours, styles and time range and only
    // have to return with the odd value in place.
    fresh->getChartGraphColorAttributes();
    fresh->getTPToleranceColorIndex();
    fresh->getTimeRunning();
}

QUILLON_TEST(TestChartInstrument)

} // namespace ChartInstrumentTest

#include "tst_chartinstrument.moc"
