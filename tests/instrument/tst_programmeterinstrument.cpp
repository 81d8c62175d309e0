/*
 * Checks the programme meter as an instrument: the settings a new one takes from its group, the
 * choices and actions it offers, and how it is saved and loaded. Most tests build a group with
 * makeGroup, put a meter on it and query the meter directly or through its XML text. The small
 * helpers turn actions, child elements, enum lists and track layouts into plain lists and strings
 * that QCOMPARE can match. The configuration manager, the global settings and the installed
 * hardware device are shared by all tests, so whatever a test changes there has to be undone
 * before the next one.
 */
#include "programmetertest.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "scriptedhardwaredevice.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/programmeterinstrument.h"
#include "menubase/action.h"
#include "utility/fastxml.h"

#include <QImage>
#include <QTest>

#include <memory>

namespace ProgramMeterInstrumentTest {

using namespace ProgramMeterTest;

// An instrument that forbids the gain step of every programme meter.
class GainInhibitingInstrument : public StubInstrument
{
public:
    GainInhibitingInstrument() : StubInstrument(QStringLiteral("ChartInstrument")) {}
    // In actionsFollowFallbackAndScale this instrument sits in a different group from the meter,
    // so the answer has to take effect across groups.
    bool isGainInhibit() override { return true; }
};

using TestSupport::actionNames;

// Lists direct children only, in document order, so a comparison with it checks the order as well
// as the names.
QStringList childNames(const XmlNode* node)
{
    QStringList names;
    for (int i = 0; i < node->getChildCount(); ++i)
        names.append(node->getChild(i)->getNameOrText());
    return names;
}

// Data columns and expected lists hold plain ints, so enum values are converted before they are
// compared.
template <typename T>
QList<int> values(const std::vector<T>& items)
{
    QList<int> list;
    for (T item : items)
        list.append(int(item));
    return list;
}

// A null layout becomes a text that no test expects, so it shows up as a failed comparison instead
// of a crash inside the helper.
QString trackLayoutName(ProgramMeterInstrument& meter)
{
    return meter.getTrackLayout() ? meter.getTrackLayout()->getObjectName() : QStringLiteral("(null)");
}

using GroupList = std::vector<std::unique_ptr<AudioGroup>>;

// Groups saved as the preset file's "InstrumentGroups" element, in the file's text form.
QString savedGroups(const GroupList& groups)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("InstrumentGroups")));
    // The element is named after the group's class, and the group writes its own content into it,
    // instruments included.
    for (const auto& group : groups)
        group->save(xmlAddNode(root.get(), group->className()));
    return TestSupport::indentedText(root.get());
}

// Reverses savedGroups: each child of the root becomes one AudioGroup, in order and without a look
// at the element's name. Text that doesn't parse leaves root null and gives an empty list, so
// callers should check the size before they rely on the content.
GroupList loadedGroups(const QString& text)
{
    GroupList groups;
    const std::unique_ptr<XmlNode> root = TestSupport::parse(text);
    for (int i = 0; root && i < root->getChildCount(); ++i) {
        groups.push_back(std::make_unique<AudioGroup>());
        groups.back()->load(root->getChild(i));
    }
    return groups;
}

// A programme meter element holding only the given children.
QString meterElement(const QString& children)
{
    return QStringLiteral("<ProgramMeterInstrument>%1</ProgramMeterInstrument>").arg(children);
}

class TestProgramMeterInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Qt runs this after every test function and after each data row, also when that row has
    // failed.
    void cleanup();
    void newMeterForItsGroup_data();
    void newMeterForItsGroup();
    void largerSmartModelLimitsNewMeters_data();
    void largerSmartModelLimitsNewMeters();
    void meterWithoutGroupStaysUsable();
    void settingsAndElementOrder();
    void factoryAndCatalogueMakeIt();
    void possibleBarStyles_data();
    void possibleBarStyles();
    void actionsFollowFallbackAndScale_data();
    void actionsFollowFallbackAndScale();
    void trackLayoutTexts_data();
    void trackLayoutTexts();
    void unknownChoiceTextsTakeTheFirstItem();
    void onReadListsEveryChannel();
    void assignmentChangesNothing();
    void dspLinksBeforeSetUp();
    void iconsOfBothRotationsExist();
    void presetOfMetersKeepsEveryByte();
};

void TestProgramMeterInstrument::cleanupTestCase()
{
    ProgramMeterTest::finish();
}

void TestProgramMeterInstrument::initTestCase()
{
    prepare();
}

void TestProgramMeterInstrument::cleanup()
{
    // Deletes the groups a test has handed to the global manager. Without this, the group added by
    // the row "gain inhibited elsewhere" would still dim the gain action in the row after it,
    // which expects it undimmed.
    g_configManager.deleteInstrumentGroups();
}

// The scale follows input and standard: digital gives TruePeak60-3 with EBU or with no standard
// and Dig60 with SPL, while analogue gives Din5 with either. The spot correlator starts enabled
// for stereo only, and the 5.1 row alone gets a named layout. Gain is missing from the actions
// just where the scale is a true-peak one.
void TestProgramMeterInstrument::newMeterForItsGroup_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("digital");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("spot");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("headroom");
    QTest::addColumn<int>("headroomMin");
    QTest::addColumn<int>("headroomMax");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("actions");

    const QStringList withoutGain{"Memory", "ResetMemory"};
    const QStringList withGain{"Gain", "Memory", "ResetMemory"};
    QTest::newRow("stereo digital EBU") << "stereo" << true << "EBU" << true << "TruePeak60-3" << -9 << -20 << 0 << ""
                                        << withoutGain;
    QTest::newRow("mono digital EBU") << "single" << true << "EBU" << false << "TruePeak60-3" << -9 << -20 << 0 << ""
                                      << withoutGain;
    QTest::newRow("stereo digital SPL") << "stereo" << true << "SPL" << true << "Dig60" << -9 << -20 << 0 << ""
                                        << withGain;
    QTest::newRow("5.1 digital EBU") << "5.1" << true << "EBU" << false << "TruePeak60-3" << -9 << -20 << 0
                                     << "5.1 SMPTE.TV" << withoutGain;
    // The test's Din5 is corrected for the reference.
    QTest::newRow("stereo analog EBU") << "stereo" << false << "EBU" << true << "Din5" << -9 << -20 << -5 << ""
                                       << withGain;
    QTest::newRow("mono analog SPL") << "single" << false << "SPL" << false << "Din5" << -9 << -20 << -5 << ""
                                     << withGain;
    QTest::newRow("digital without standard") << "stereo" << true << "" << true << "TruePeak60-3" << -9 << -20 << 0
                                              << "" << withoutGain;
}

void TestProgramMeterInstrument::newMeterForItsGroup()
{
    QFETCH(QString, mode);
    QFETCH(bool, digital);
    QFETCH(QString, standard);
    QFETCH(bool, spot);
    QFETCH(QString, scale);
    QFETCH(int, headroom);
    QFETCH(int, headroomMin);
    QFETCH(int, headroomMax);
    QFETCH(QString, layout);
    QFETCH(QStringList, actions);

    // The meter keeps a plain pointer to its group, so the group is declared first and destroyed
    // last. The other tests keep to the same order.
    const std::unique_ptr<AudioGroup> group = makeGroup(mode, digital, standard);
    ProgramMeterInstrument meter(group.get());
    QCOMPARE(meter.getBarStyle(), BarStyleDual);
    QCOMPARE(meter.getNumericType(), NumericTypePpm);
    QCOMPARE(meter.getIndicatorType(), IndicatorTypeOver);
    QCOMPARE(meter.isSpotCorrelatorEnabled(), spot);
    QVERIFY(!meter.isAnalogTruepeakOverEnabled());
    QCOMPARE(meter.getVuLead(), 0);
    QCOMPARE(meter.getSumDiffMode(), SumDiffMode3);
    QCOMPARE(trackLayoutName(meter), layout);

    BarConfig* ppm = meter.getPpmBarConfig();
    QCOMPARE(ppm->getScaleName(), scale);
    QCOMPARE(ppm->getHeadroom(), headroom);
    QCOMPARE(ppm->getHeadroomAttribute()->getDefaultValue(), -9);
    QCOMPARE(ppm->getHeadroomAttribute()->getMinValue(), headroomMin);
    QCOMPARE(ppm->getHeadroomAttribute()->getMaxValue(), headroomMax);
    QCOMPARE(ppm->getBarAttributes().size(), group->getChannelCount());
    QCOMPARE(ppm->getEnabledBarAttributesCount(), group->getChannelCount());
    BarConfig* loudness = meter.getLoudnessBarConfig();
    QCOMPARE(loudness->getBarAttributes().size(), group->getChannelCount());
    // The loudness bar has an entry for each channel like the PPM bar, but a new meter has none of
    // them enabled.
    QCOMPARE(loudness->getEnabledBarAttributesCount(), 0);
    QCOMPARE(meter.getLoudnessBarConfigDataAttribute()->getValue(), loudness);

    QCOMPARE(actionNames(meter.getAllActions()), actions);
    // The expected action list also decides these two answers: a row without "Gain" must be a
    // true-peak meter on which the gain step is impossible, and the reverse.
    QCOMPARE(meter.isTruepeak(), !actions.contains(QStringLiteral("Gain")));
    QCOMPARE(meter.isGainPossible(), actions.contains(QStringLiteral("Gain")));
    // The outer parentheses are needed because the preprocessor doesn't see braces as grouping and
    // would split the macro's arguments at the commas inside.
    QCOMPARE(meter.getAllowedNumericTypes(), (std::vector<NumericType>{NumericTypeOff, NumericTypePpm, NumericTypeSpl,
                                                                       NumericTypePpmSpl}));
    QVERIFY(ProgramMeterInstrument::isAllowed(group.get(), group->getLoudnessType()));
}

// Both conditions have to hold for the limits to apply; either one alone leaves the meter with the
// dual arrangement and all four numeric types.
void TestProgramMeterInstrument::largerSmartModelLimitsNewMeters_data()
{
    QTest::addColumn<bool>("larger");
    QTest::addColumn<bool>("smart");
    QTest::addColumn<int>("barStyle");
    QTest::addColumn<QList<int>>("numericTypes");
    const QList<int> all{NumericTypeOff, NumericTypePpm, NumericTypeSpl, NumericTypePpmSpl};
    QTest::newRow("larger smart model") << true << true << int(BarStylePpmBar)
                                        << QList<int>{NumericTypeOff, NumericTypePpm};
    QTest::newRow("larger model") << true << false << int(BarStyleDual) << all;
    QTest::newRow("smart OV5") << false << true << int(BarStyleDual) << all;
    QTest::newRow("OV5") << false << false << int(BarStyleDual) << all;
}

// The device answers whether it is one of the larger models; with "Smart Device" on such
// a model a new meter starts on the PPM bar and offers the numeric types off and PPM.
void TestProgramMeterInstrument::largerSmartModelLimitsNewMeters()
{
    QFETCH(bool, larger);
    QFETCH(bool, smart);
    QFETCH(int, barStyle);
    QFETCH(QList<int>, numericTypes);
    ScriptedHardwareDevice device;
    device.setOv68(larger);
    // Installed before the meter is made, since the starting bar style is settled during
    // construction. The previous device is kept so that it can be put back.
    HardwareDevice* previous = HardwareDevice::install(&device);
    const bool wasSmart = g_globalConfig->isSmartDevice();
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(smart);
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true, QStringLiteral("EBU"));
    auto meter = std::make_unique<ProgramMeterInstrument>(group.get());
    QList<int> allowed;
    for (NumericType type : meter->getAllowedNumericTypes())
        allowed << int(type);
    // Results are copied into locals while the scripted device and the smart setting are still in
    // force, and are compared only at the end.
    const int style = int(meter->getBarStyle());
    // The meter goes first, then the setting and the device are restored, and only then come the
    // comparisons. A failing QCOMPARE returns at once; placed any earlier, it would leave the
    // global pointer aimed at a local device that no longer exists and the changed setting in
    // force for later tests.
    meter.reset();
    g_globalConfig->getIsSmartDeviceAttribute()->setValue(wasSmart);
    HardwareDevice::install(previous);
    QCOMPARE(style, barStyle);
    QCOMPARE(allowed, numericTypes);
}

// The factory may be handed no group: the meter has no bars and answers every question.
void TestProgramMeterInstrument::meterWithoutGroupStaysUsable()
{
    // The warning is printed while the meter is being made, so the capture has to be in place
    // before the factory call.
    TestSupport::StdoutCapture capture;
    std::unique_ptr<Instrument> made(
        Instrument::createByType(QStringLiteral("ProgramMeterInstrument"), static_cast<AudioGroup*>(nullptr)));
    QVERIFY(capture.text().contains(QStringLiteral("warning: BarConfig::isDigital: no group\n")));
    auto* meter = dynamic_cast<ProgramMeterInstrument*>(made.get());
    QVERIFY(meter);
    QCOMPARE(meter->getPpmBarConfig()->getBarAttributes().size(), 0);
    QCOMPARE(meter->getPpmBarConfig()->getScaleName(), QStringLiteral("Dig60"));
    QVERIFY(!meter->isSpotCorrelatorEnabled());
    QCOMPARE(trackLayoutName(*meter), QString());
    // Sizing must also work with no bars to place: a dimension object exists afterwards and its
    // bar count is 0.
    meter->initBarInstrumentDimension(0, 0, 200, 300);
    QVERIFY(meter->getBarInstrumentDimension());
    QCOMPARE(meter->getPpmBarCount(), 0);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Read")));
    // Both lists are still written, just without any Level element, because there is one Level for
    // each channel.
    meter->onRead(root.get());
    QCOMPARE(TestSupport::compactText(root.get()),
             QStringLiteral("<Read><ProgramMeterInstrument><PeakNumeric></PeakNumeric><LoudNumeric></LoudNumeric>"
                            "</ProgramMeterInstrument></Read>"));
    // Loading its own saved text must work without a group as well and keep the Dig60 scale.
    TestSupport::loadFromText(*meter, TestSupport::saveToText(*meter));
    QCOMPARE(meter->getPpmBarConfig()->getScaleName(), QStringLiteral("Dig60"));
}

void TestProgramMeterInstrument::settingsAndElementOrder()
{
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    QCOMPARE(meter.className(), QStringLiteral("ProgramMeterInstrument"));
    QCOMPARE(meter.getLabel(), QStringLiteral("PPM"));
    QCOMPARE(meter.getIconFilename(), QStringLiteral("../icons/ProgramMeterInstrument_ver.png"));
    const QList<Attribute*> settings{meter.getBarStyleAttribute(),
                                     meter.getTrackLayoutAttribute(),
                                     meter.getNumericTypeAttribute(),
                                     meter.getIndicatorTypeAttribute(),
                                     meter.getPpmBarConfigDataAttribute(),
                                     meter.getLoudnessBarConfigDataAttribute(),
                                     meter.getSpotCorrelatorEnabledAttribute(),
                                     meter.getAnalogTruepeakOverEnabledAttribute(),
                                     meter.getVuLeadAttribute(),
                                     meter.getSumDiffModeAttribute()};
    QStringList labels;
    for (Attribute* attribute : settings)
        labels.append(attribute->getName() + QLatin1Char('|') + attribute->getLabel());
    QCOMPARE(labels, (QStringList{"BarStyle|Bar Arrangement", "TrackLayout|Track Layout", "NumericType|Numeric",
                                  "IndicatorType|Indicator Type", "PpmBarConfig|Ppm Bar Config",
                                  "LoudnessBarConfig|Loudness Bar Config", "SpotCorrelatorEnabled|Spot Correlator",
                                  "AnalogTruepeakOver|Analog TP Over", "VuLead|Lead", "SumDiffMode|S-Mode"}));
    QCOMPARE(meter.getVuLeadAttribute()->getMaxValue(), 12);
    // The track layout is not among the general attributes, although it has a name and a label
    // like the rest. It is therefore saved separately, which explains its place after "Actions" in
    // the element order below.
    QVERIFY(!meter.getAttributes().contains(meter.getTrackLayoutAttribute()));

    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("ProgramMeterInstrument")));
    meter.save(root.get());
    const QStringList names = childNames(root.get());
    const int start = int(names.indexOf(QStringLiteral("ButtonsConfig")));
    // indexOf gives -1 for a missing name. Zero is refused too, so at least one element must come
    // before "ButtonsConfig"; those are not compared, while everything from there to the end must
    // match exactly.
    QVERIFY(start > 0);
    QCOMPARE(names.mid(start), (QStringList{"ButtonsConfig", "BarOrientation", "BarDesign", "BarStyle", "NumericType",
                                            "IndicatorType", "PpmBarConfig", "LoudnessBarConfig",
                                            "SpotCorrelatorEnabled", "AnalogTruepeakOver", "VuLead", "SumDiffMode",
                                            "Actions", "TrackLayout"}));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("BarStyle")), QStringLiteral("BarStyleDual"));
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("TrackLayout")), QString());
    QCOMPARE(childNames(xmlGetNode(root.get(), QStringLiteral("PpmBarConfig/BarAttributes"))),
             (QStringList{"BarAttribute", "BarAttribute"}));
}

void TestProgramMeterInstrument::factoryAndCatalogueMakeIt()
{
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("5.1"), true);
    std::unique_ptr<Instrument> made(Instrument::createByType(QStringLiteral("ProgramMeterInstrument"), group.get()));
    auto* meter = dynamic_cast<ProgramMeterInstrument*>(made.get());
    QVERIFY(meter);
    // Made by the factory, the meter starts hidden and knows its group, but the unique_ptr still
    // owns it because it was not added to the group.
    QVERIFY(!meter->isVisible());
    QCOMPARE(meter->getInstrumentGroup(), group.get());
    QCOMPARE(trackLayoutName(*meter), QStringLiteral("5.1 SMPTE.TV"));
    QVERIFY(group->getInstrumentClassNames().contains(QStringLiteral("ProgramMeterInstrument")));
}

// The numbers are BarStyle values, from 0 for the PPM bar to 5 for the vertical split. The classic
// design allows only the two split arrangements, whatever the standard. The other designs allow 1
// to 5, and the PPM bar on its own only with SPL; a group without a standard is treated like EBU.
void TestProgramMeterInstrument::possibleBarStyles_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QList<int>>("styles");
    QTest::newRow("classic, EBU") << int(BarDesignClassic) << "EBU" << QList<int>{4, 5};
    QTest::newRow("classic, SPL") << int(BarDesignClassic) << "SPL" << QList<int>{4, 5};
    QTest::newRow("solid, EBU") << int(BarDesignSolid) << "EBU" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("segment, EBU") << int(BarDesignSegment) << "EBU" << QList<int>{1, 2, 3, 4, 5};
    QTest::newRow("solid, SPL") << int(BarDesignSolid) << "SPL" << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("segment, SPL") << int(BarDesignSegment) << "SPL" << QList<int>{0, 1, 2, 3, 4, 5};
    QTest::newRow("solid, no standard") << int(BarDesignSolid) << "" << QList<int>{1, 2, 3, 4, 5};
}

void TestProgramMeterInstrument::possibleBarStyles()
{
    QFETCH(int, design);
    QFETCH(QString, standard);
    QFETCH(QList<int>, styles);
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true, standard);
    ProgramMeterInstrument meter(group.get());
    meter.getBarDesignAttribute()->setValue(static_cast<BarDesign>(design));
    QCOMPARE(values(meter.getPossibleBarStyles()), styles);
}

// Fall-back numbers are positions in the table, not seconds: 1 is 1 s, 3 is 4 s and 7 is manual
// reset. ResetPeakhold is offered as soon as either bar has a value other than 0. A true-peak
// scale takes Gain off the list and dims the action, whereas an inhibiting instrument dims it but
// leaves it listed.
void TestProgramMeterInstrument::actionsFollowFallbackAndScale_data()
{
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("ppmFallback");
    QTest::addColumn<int>("loudnessFallback");
    QTest::addColumn<bool>("inhibit");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<bool>("gainDimmed");
    QTest::newRow("no fall-back") << "Dig60" << 0 << 0 << false << QStringList{"Gain", "Memory", "ResetMemory"}
                                  << false;
    QTest::newRow("PPM falls back") << "Dig60" << 1 << 0 << false
                                    << QStringList{"Gain", "Memory", "ResetMemory", "ResetPeakhold"} << false;
    QTest::newRow("loudness held manually") << "Dig60" << 0 << 7 << false
                                            << QStringList{"Gain", "Memory", "ResetMemory", "ResetPeakhold"} << false;
    QTest::newRow("true peak: no gain") << "TruePeak60-3" << 3 << 0 << false
                                        << QStringList{"Memory", "ResetMemory", "ResetPeakhold"} << true;
    QTest::newRow("gain inhibited elsewhere") << "Dig60" << 0 << 0 << true
                                              << QStringList{"Gain", "Memory", "ResetMemory"} << true;
    QTest::newRow("unknown scale counts as Dig60") << "NoSuchScale" << 0 << 0 << false
                                                   << QStringList{"Gain", "Memory", "ResetMemory"} << false;
}

void TestProgramMeterInstrument::actionsFollowFallbackAndScale()
{
    QFETCH(QString, scale);
    QFETCH(int, ppmFallback);
    QFETCH(int, loudnessFallback);
    QFETCH(bool, inhibit);
    QFETCH(QStringList, actions);
    QFETCH(bool, gainDimmed);

    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    if (inhibit) {
        // release() gives up ownership because the group goes to g_configManager, and cleanup
        // deletes it through the manager. A unique_ptr kept here would delete it a second time.
        AudioGroup* other = makeGroup(QStringLiteral("stereo"), true).release();
        g_configManager.addInstrumentGroup(other);
        other->addInstrument(new GainInhibitingInstrument);
        // Makes sure the inhibiting instrument really is in the group, so a gain that isn't dimmed
        // can be blamed on the meter.
        QCOMPARE(other->getInstrumentsCount(), 1);
    }
    meter.getPpmBarConfig()->getScaleNameAttribute()->setValue(scale);
    meter.getPpmBarConfig()->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTime(ppmFallback));
    meter.getLoudnessBarConfig()->getPeakholdFallbackTimeAttribute()->setValue(PeakholdFallbackTime(loudnessFallback));
    QCOMPARE(actionNames(meter.getAllActions()), actions);
    // Asked of the action itself and not of the list, since the action exists even where the list
    // leaves it out.
    QCOMPARE(meter.getGainAction()->isDimmed(), gainDimmed);
    QCOMPARE(meter.getMemoryAction()->getLabel(), QStringLiteral("Memory"));
    QCOMPARE(meter.getResetMemoryAction()->getLabel(), QStringLiteral("Reset\nMemory"));
    QCOMPARE(meter.getResetPeakholdAction()->getLabel(), QStringLiteral("Reset\nPeakhold"));
    QCOMPARE(meter.getGainAction()->getInstrument(), &meter);
}

// Names are matched exactly, so "5.1 dts" is as unknown as "9.2 Height". A known name is accepted
// even if no mode offers it. All other cases end at the default layout, including a missing
// element: loading doesn't keep the layout the meter had before.
void TestProgramMeterInstrument::trackLayoutTexts_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("layout");
    QTest::newRow("5.1 DTS") << "<TrackLayout>5.1 DTS</TrackLayout>" << "5.1 DTS";
    QTest::newRow("offered by no mode") << "<TrackLayout>7.1 DD TL2</TrackLayout>" << "7.1 DD TL2";
    QTest::newRow("lower case: default") << "<TrackLayout>5.1 dts</TrackLayout>" << "";
    QTest::newRow("unknown: default") << "<TrackLayout>9.2 Height</TrackLayout>" << "";
    QTest::newRow("empty: default") << "<TrackLayout></TrackLayout>" << "";
    QTest::newRow("missing: default") << "" << "";
    QTest::newRow("element instead of text: default") << "<TrackLayout><Name>5.1 DTS</Name></TrackLayout>" << "";
}

// A 5.1 meter starts with the first 5.1 layout; what the file names replaces it.
void TestProgramMeterInstrument::trackLayoutTexts()
{
    QFETCH(QString, element);
    QFETCH(QString, layout);
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("5.1"), true);
    ProgramMeterInstrument meter(group.get());
    // Falling back to the default layout has to happen silently, so nothing may be printed for any
    // of the rows.
    TestSupport::StdoutCapture capture;
    TestSupport::loadFromText(meter, meterElement(element));
    QCOMPARE(capture.text(), QString());
    QCOMPARE(trackLayoutName(meter), layout);

    // The copy starts with "5.1 SMPTE.TV" like any new 5.1 meter, so reaching the expected layout
    // shows that the saved text brought it there, for the default as well.
    ProgramMeterInstrument copy(group.get());
    TestSupport::loadFromText(copy, TestSupport::saveToText(meter));
    QCOMPARE(trackLayoutName(copy), layout);
    // An empty layout may be written as an opening and closing tag or as a single empty element; a
    // named one must appear as text.
    QVERIFY(TestSupport::saveToText(meter).contains(QStringLiteral("<TrackLayout>%1</TrackLayout>").arg(layout))
            || (layout.isEmpty() && TestSupport::saveToText(meter).contains(QStringLiteral("<TrackLayout/>"))));

    // Null is turned into the shared default layout object, so getTrackLayout still returns a
    // usable pointer afterwards.
    meter.setTrackLayout(nullptr);
    QCOMPARE(meter.getTrackLayout(), &g_defaultTrackLayout);
}

void TestProgramMeterInstrument::unknownChoiceTextsTakeTheFirstItem()
{
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    // Sets values that are not first in their tables, so that the fall-back in the second load can
    // be seen.
    TestSupport::loadFromText(meter, meterElement(QStringLiteral(
                                         "<BarStyle>BarStyleTwoBlocksVertical</BarStyle><NumericType>NumericTypeSpl"
                                         "</NumericType><SumDiffMode>SumDiffMode6</SumDiffMode>")));
    QCOMPARE(meter.getBarStyle(), BarStyleTwoBlocksVertical);
    QCOMPARE(meter.getNumericTypeAttribute()->getDisplayValue(), QStringLiteral("Loudness"));
    QCOMPARE(meter.getSumDiffMode(), SumDiffMode6);
    // Neither a label nor a number counts as a saved name, though "PPM/Loud V-Split" is the label
    // of a real entry. Both settings fall back to the first entry of their table, BarStylePpmBar
    // and NumericTypeOff, and not to what a new meter starts with, BarStyleDual and
    // NumericTypePpm.
    TestSupport::loadFromText(meter, meterElement(QStringLiteral(
                                         "<BarStyle>PPM/Loud V-Split</BarStyle><NumericType>7</NumericType>")));
    QCOMPARE(meter.getBarStyle(), BarStylePpmBar);
    QCOMPARE(meter.getNumericType(), NumericTypeOff);
    // Values outside the tables are stored as given and written as the first item.
    meter.setBarStyle(static_cast<BarStyle>(7));
    QCOMPARE(int(meter.getBarStyle()), 7);
    QVERIFY(TestSupport::saveToText(meter).contains(QStringLiteral("<BarStyle>BarStylePpmBar</BarStyle>")));
}

void TestProgramMeterInstrument::onReadListsEveryChannel()
{
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Read")));
    // No DSP is attached, so each of the two channels gives a Level holding a single space; the
    // element is written even though there is nothing to show.
    meter.onRead(root.get());
    QCOMPARE(TestSupport::compactText(root.get()),
             QStringLiteral("<Read><ProgramMeterInstrument><PeakNumeric><Level> </Level><Level> </Level></PeakNumeric>"
                            "<LoudNumeric><Level> </Level><Level> </Level></LoudNumeric></ProgramMeterInstrument>"
                            "</Read>"));
}

void TestProgramMeterInstrument::assignmentChangesNothing()
{
    const std::unique_ptr<AudioGroup> stereo = makeGroup(QStringLiteral("stereo"), true);
    const std::unique_ptr<AudioGroup> surround = makeGroup(QStringLiteral("5.1"), false, QStringLiteral("SPL"));
    ProgramMeterInstrument target(stereo.get());
    ProgramMeterInstrument source(surround.get());
    source.setBarStyle(BarStyleTwoBlocksHorizontal);
    source.getVuLeadAttribute()->setValue(6);
    const QString before = TestSupport::saveToText(target);
    // The cast selects the assignment declared for Data. The source differs in group, bar style
    // and lead, so if any of these were taken over, the saved text would change.
    static_cast<Data&>(target) = source;
    QCOMPARE(TestSupport::saveToText(target), before);
}

void TestProgramMeterInstrument::dspLinksBeforeSetUp()
{
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    QCOMPARE(meter.getPpmScale(), nullptr);
    QCOMPARE(meter.getPpmDsp(), nullptr);
    // The address is only a non-null marker and not a real PpmDsp. startDspConfig has to forget
    // it, together with the correlator index, before the display calls below, which must find
    // nothing attached.
    meter.setPpmDsp(reinterpret_cast<PpmDsp*>(&meter));
    meter.setStereoCorrelatorIndex(3);
    meter.startDspConfig();
    QCOMPARE(meter.getPpmDsp(), nullptr);
    QCOMPARE(meter.getStereoCorrelatorIndex(), 0);
    QCOMPARE(QByteArray(meter.getPpmBalNumDisplayValue(0)), QByteArray(" "));
    QCOMPARE(QByteArray(meter.getSplNumDisplayValue(1)), QByteArray(" "));
    QCOMPARE(QByteArray(meter.getSplNumDisplayValue(-1)), QByteArray(" "));

    // A meter counts as VU when its scale name begins with "vu" in upper or lower case. "VuDig"
    // qualifies, "DigVu" does not, because the letters come at its end.
    QVERIFY(!meter.isVu());
    for (const char* name : {"Vu", "VuDig", "vu-meter"}) {
        meter.getPpmBarConfig()->getScaleNameAttribute()->setValue(QString::fromLatin1(name));
        QVERIFY2(meter.isVu(), name);
    }
    meter.getPpmBarConfig()->getScaleNameAttribute()->setValue(QStringLiteral("DigVu"));
    QVERIFY(!meter.isVu());
}

// The icons are read relative to the instrument resource folder, as the plug-in does.
void TestProgramMeterInstrument::iconsOfBothRotationsExist()
{
    const QString instrumentFolder = TestSupport::buildPath("Resources/vantrelfs/instruments/");
    const std::unique_ptr<AudioGroup> group = makeGroup(QStringLiteral("stereo"), true);
    ProgramMeterInstrument meter(group.get());
    for (BarOrientation orientation : {BarOrientationVertical, BarOrientationHorizontal}) {
        meter.setBarOrientation(orientation);
        for (InstrumentBase* element : {static_cast<InstrumentBase*>(&meter),
                                        static_cast<InstrumentBase*>(meter.getButtonsConfig())}) {
            // The icon name depends on the rotation, so it is passed on first, to the buttons
            // element as well; the meter's own rotation follows the bar orientation set above.
            // isNull then catches an image that is absent and one that can't be decoded.
            element->setInstrumentRotation(meter.getInstrumentRotation());
            const QImage icon(instrumentFolder + element->getIconFilename());
            QVERIFY2(!icon.isNull(), qPrintable(element->getIconFilename()));
        }
    }
}

// Mono, stereo and 5.1 meters on analog and digital inputs with the EBU and SPL
// standards, with settings changed from their defaults.
void TestProgramMeterInstrument::presetOfMetersKeepsEveryByte()
{
    const QByteArray golden = TestSupport::readFile(TestSupport::testData("instrument/programmeter_preset.xml"));
    // A preset that can't be read gives an empty array and stops the test here, before the later
    // checks fail in less obvious ways.
    QVERIFY(!golden.isEmpty());
    TestSupport::StdoutCapture capture;
    const GroupList groups = loadedGroups(QString::fromUtf8(golden));
    QCOMPARE(capture.text(), QString());
    QCOMPARE(int(groups.size()), 5);
    QStringList meters;
    for (const auto& group : groups) {
        // Must hold before first() is called, which needs a list that isn't empty.
        QCOMPARE(group->getInstrumentsCount(), 1);
        auto* meter = dynamic_cast<ProgramMeterInstrument*>(group->getInstrumentList().first());
        QVERIFY(meter);
        // The three strings go in through one arg call, which replaces their places in a single
        // pass, so a percent sign in a group name can't be taken for a place marker. The second
        // call fills the last place with the bar style's number.
        meters.append(QStringLiteral("%1 %2 %3 %4")
                          .arg(group->getObjectName(), meter->getPpmBarConfig()->getScaleName(), trackLayoutName(*meter))
                          .arg(meter->getBarStyle()));
    }
    // Compared before the bytes, so that a setting lost in loading is reported by group. "MONO
    // Din5  3" has two spaces because its layout name is empty, and the 3 is BarStyleDual.
    QCOMPARE(meters, (QStringList{"MONO Din5  3", "STEREO TruePeak60-3  4", "SURROUND TruePeak60-3 5.1 DTS 5",
                                  "STUDIO Dig60 7.1 DD TL2 0", "DESK Din5  1"}));
    const QString saved = savedGroups(groups);
    // Saving must give back the preset byte for byte, so element order, indentation and line ends
    // count as well as values.
    QCOMPARE(saved.toUtf8(), golden);
    // A second round starts from the text just written and shows that loading and saving have
    // settled.
    QCOMPARE(savedGroups(loadedGroups(saved)), saved);
}

QUILLON_TEST(TestProgramMeterInstrument)

} // namespace ProgramMeterInstrumentTest

#include "tst_programmeterinstrument.moc"
