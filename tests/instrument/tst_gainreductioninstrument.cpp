/*
 * Drives a gain-reduction meter through its model alone: a group of some channel mode is built, a
 * meter is added, and its bars, sources, labels and saved XML are read back. Most tests take the
 * same path, from makeGroup over addMeter to the getters, with savedText and loadText for the
 * round trip through an element. The console is replaced by a scripted client, which the meter
 * reaches without being handed it. Global settings and the loaded scales are shared by the tests,
 * so whoever changes them puts them back, through scope objects or by reloading.
 */
#include "audiogroupfixture.h"
#include "germanmisses.h"
#include "metertables.h"
#include "scriptedemberclient.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "datamodel/attribute.h"
#include "config/instrumentgroup/audiogroup.h"
#include "instrument/emberclient.h"
#include "instrument/gainreductioninstrument.h"
#include "instrumentview/barinstrumentdimension.h"
#include "menu/gainreductionmenu.h"
#include "utility/fastxml.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <cmath>
#include <limits>
#include <memory>

namespace GainReductionInstrumentTest {

using Group = ListedGroup<AudioGroup>;

// Serves as the group's listed class, as the name given to the factory and as the expected
// className(), so the three cannot drift apart.
const QString ClassName = QStringLiteral("GainReductionInstrument");

// A group of the channel mode listing the meter; "multi" takes the channel count.
std::unique_ptr<Group> makeGroup(const QString& mode, int channels = 0)
{
    // The braces fill the fixture's description of the group: first the listed classes, then the
    // channel mode; allowedUnlessSmartDevice adds two further entries.
    std::unique_ptr<Group> group = AudioGroupFixture::makeListedGroup({{ClassName}, mode});
    // Zero means that the caller has no count to give, and the group keeps the one it was made
    // with.
    if (channels > 0)
        group->setChannelCount(channels);
    return group;
}

// A meter added to the group, which owns it.
GainReductionInstrument* addMeter(AudioGroup* group)
{
    // The returned pointer is borrowed and ends with the group, so a test must keep its group
    // alive while it uses the meter. Several tests add a second meter to the same group as the
    // target of a load.
    auto* meter = new GainReductionInstrument(group);
    group->addInstrument(meter);
    return meter;
}

// Gives the element the instrument writes, as text: a root named after the class, filled by save()
// and printed into a string. Two meters with equal text have equal stored settings, which the
// round-trip checks rely on.
QString savedText(Instrument* instrument)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(instrument->className()));
    instrument->save(root.get());
    QString text;
    QTextStream stream(&text);
    xmlWriteFile(&stream, root.get());
    // Flushed while the stream still exists, so that the text is complete when it is returned.
    stream.flush();
    return text;
}

// Parses the text and hands its root to load(). The text comes by value because a stream on a
// string needs one it may modify.
void loadText(Instrument* instrument, QString text)
{
    QTextStream stream(&text);
    std::unique_ptr<XmlNode> root(xmlReadFile(&stream));
    // A failure here leaves this helper, not the calling test: the test is marked as failed but
    // runs on with a meter that was not loaded.
    QVERIFY(root);
    instrument->load(root.get());
}

// The caller chooses how many bars to ask for, which may be more than the meter shows; that is how
// entries kept beyond the bar count become visible.
QList<int> routingOf(GainReductionInstrument* meter, int bars)
{
    QList<int> routing;
    for (int bar = 0; bar < bars; ++bar)
        routing << meter->getInputRouting(bar);
    return routing;
}

// The counterpart of routingOf for labels, with the same freedom to ask beyond the bar count.
QStringList labelsOf(GainReductionInstrument* meter, int bars)
{
    QStringList labels;
    for (int bar = 0; bar < bars; ++bar)
        labels << meter->getLabel(bar);
    return labels;
}

// The smart-device setting for the lifetime of the object.
class SmartDeviceScope
{
public:
    explicit SmartDeviceScope(bool smart) { g_globalConfig->getIsSmartDeviceAttribute()->setValue(smart); }
    // Goes back to false and not to the value found before, so false is the state expected outside
    // a scope, and scopes should not be nested.
    ~SmartDeviceScope() { g_globalConfig->getIsSmartDeviceAttribute()->setValue(false); }
    // A copy would end on its own and reset the setting while the first object is still in use.
    SmartDeviceScope(const SmartDeviceScope&) = delete;
    SmartDeviceScope& operator=(const SmartDeviceScope&) = delete;
};

// The console settings for the lifetime of the object.
class ConsoleScope
{
public:
    // The initialisers save the current settings before the body overwrites them. Inside the body
    // the parameters hide the members of the same name, so set() receives the new values.
    ConsoleScope(const QString& address, int port, int stream)
        : address(g_globalConfig->getStuderIpaddr())
        , port(g_globalConfig->getStuderPort())
        , stream(g_globalConfig->getStuderStream())
    {
        set(address, port, stream);
    }
    // No parameters hide the members here, so the same call as in the constructor now writes the
    // saved values back.
    ~ConsoleScope() { set(address, port, stream); }
    ConsoleScope(const ConsoleScope&) = delete;
    ConsoleScope& operator=(const ConsoleScope&) = delete;

private:
    // Static and fed by arguments only, so one function serves both directions, storing the new
    // settings and restoring the old ones.
    static void set(const QString& address, int port, int stream)
    {
        g_globalConfig->getStuderIpaddrAttribute()->setValue(address);
        g_globalConfig->getStuderPortAttribute()->setValue(port);
        g_globalConfig->getStuderStreamAttribute()->setValue(stream);
    }

    // What the settings held before the scope began; written once by the constructor and read
    // again by the destructor.
    QString address;
    int port;
    int stream;
};

// The gain-reduction meter's model: bars by channel mode, its element, stored lists of
// another length, where it is allowed, the console set-up and the inert client.
class TestGainReductionInstrument : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Runs after the last test and shuts down the configuration manager, which the groups and
    // meters of the tests must not outlive.
    void cleanupTestCase() { g_configManager.terminate(); }
    void barsFollowTheChannelMode_data();
    void barsFollowTheChannelMode();
    void newMeterSavesItsSettings();
    void storedListsFitTheBarCount_data();
    void storedListsFitTheBarCount();
    void listsGrowWithTheChannelCount();
    void allowedUnlessSmartDevice_data();
    void allowedUnlessSmartDevice();
    void setupConnectsThenSubscribesInBarOrder();
    void inertClientReportsNoData();
    void barsReadTheirSourceThroughTheClient();
    void missingScaleFallsBack();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
    void textsHaveGermanTranslations();
};

void TestGainReductionInstrument::initTestCase()
{
    // Comes first, so that standard paths looked up from here on point to Qt's test locations and
    // not to the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    MeterTables::prepare();
    // The full scale set, with "GRM" among them, is what a new meter's scale is checked against;
    // missingScaleFallsBack swaps it for a while and loads it again.
    g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
}

void TestGainReductionInstrument::barsFollowTheChannelMode_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QList<int>>("routing");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("stereo") << "stereo" << 0 << QList<int>{1} << QStringList{"GR 1"};
    // Six channels still give one bar: outside "multi" the expected bar count does not follow the
    // number of channels.
    QTest::newRow("5.1") << "5.1" << 0 << QList<int>{1} << QStringList{"GR 1"};
    QTest::newRow("multi-channel, five channels")
        << "multi" << 5 << QList<int>{1, 2, 3, 4, 5} << QStringList{"GR 1", "GR 2", "GR 3", "GR 4", "GR 5"};
    // A group without a mode gives a meter without bars, and the test still expects a layout for
    // it, with a bar count of 0.
    QTest::newRow("no channel mode") << "" << 0 << QList<int>{} << QStringList{};
}

void TestGainReductionInstrument::barsFollowTheChannelMode()
{
    QFETCH(QString, mode);
    QFETCH(int, channels);
    QFETCH(QList<int>, routing);
    QFETCH(QStringList, labels);
    std::unique_ptr<Group> group = makeGroup(mode, channels);
    GainReductionInstrument* meter = addMeter(group.get());
    // The expected count is the length of the routing list, so a row needs no column of its own
    // for it: five sources mean five bars.
    QCOMPARE(meter->getBarCount(), int(routing.size()));
    QCOMPARE(routingOf(meter, int(routing.size())), routing);
    QCOMPARE(labelsOf(meter, int(labels.size())), labels);
    // The layout is asked for only after this call, which creates it for the given area.
    meter->initBarInstrumentDimension(0, 0, 400, 200);
    const std::shared_ptr<BarInstrumentDimension> layout = meter->getBarInstrumentDimension();
    QVERIFY(layout);
    QCOMPARE(layout->getBarCount(), int(routing.size()));
    QVERIFY(!layout->isHorizontal());
}

// Made by its constructor only; its element holds the base's settings, then the marker,
// its colours and the lists, and loads into a fresh meter to the same text.
void TestGainReductionInstrument::newMeterSavesItsSettings()
{
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 5);
    QVERIFY(!Instrument::createByType(ClassName, group.get()));
    GainReductionInstrument* meter = addMeter(group.get());
    QCOMPARE(meter->className(), ClassName);
    QCOMPARE(meter->getLabel(), QStringLiteral("Gain Reduction"));
    QCOMPARE(meter->getInstrumentRotation(), InstrumentRotationNone);
    QVERIFY(!meter->isInstrumentRotatable());
    // The caller owns the page that createMenu() returns, hence the smart pointer.
    const std::unique_ptr<MenuScreen> page(meter->createMenu());
    QVERIFY(dynamic_cast<GainReductionMenu*>(page.get()));
    QCOMPARE(page->getTitle(), QStringLiteral("Gain Reduction"));
    QCOMPARE(page->getHelpName(), QStringLiteral("GainReductionMenu"));
    // The marker starts inside its allowed range, which runs from -30 to 0; the fresh meter below
    // is moved to -10, also inside, so the load has something to undo.
    QCOMPARE(meter->getMarker(), -3.0f);
    QCOMPARE(meter->getMarkerAttribute()->getMinValue(), -30.0f);
    QCOMPARE(meter->getMarkerAttribute()->getMaxValue(), 0.0f);
    QCOMPARE(meter->getBelowMarkerColorIndex(), 29);
    QCOMPARE(meter->getOverMarkerColorIndex(), 28);
    QCOMPARE(meter->getScale()->getName(), QStringLiteral("GRM"));

    const QString text = savedText(meter);
    // Compared as a whole with the stored file, so a setting that is added, renamed or moved
    // within the element makes this fail until the file is changed to match.
    QCOMPARE(text, QString::fromUtf8(TestSupport::readFile(TestSupport::testData("instrument/gainreduction/new.xml"))));
    GainReductionInstrument* fresh = addMeter(group.get());
    // Marker and label are moved away from their defaults first. Otherwise a load that ignored the
    // element would still leave a meter that saves the same text.
    fresh->getMarkerAttribute()->setValue(-10.0f);
    fresh->setLabel(0, QStringLiteral("other"));
    loadText(fresh, text);
    QCOMPARE(savedText(fresh), text);
}

void TestGainReductionInstrument::storedListsFitTheBarCount_data()
{
    QTest::addColumn<QString>("routingText");
    QTest::addColumn<QString>("labelsText");
    QTest::addColumn<QList<int>>("routing");
    QTest::addColumn<QStringList>("labels");
    // Bars 0 to 2 take the stored entries. Bars 3 and 4 have none and get their number counted
    // from one, so the sources become 4 and 5 and the labels "GR 4" and "GR 5".
    QTest::newRow("three of five: padded") << "7,8,9" << "\"A\";\"B\";\"C\"" << QList<int>{7, 8, 9, 4, 5}
                                           << QStringList{"A", "B", "C", "GR 4", "GR 5"};
    // The two surplus entries stay in the lists although five channels show five bars; the test
    // reads them by asking for bars 5 and 6.
    QTest::newRow("seven of five: kept") << "7,8,9,10,11,12,13" << "\"A\";\"B\";\"C\";\"D\";\"E\";\"F\";\"G\""
                                         << QList<int>{7, 8, 9, 10, 11, 12, 13}
                                         << QStringList{"A", "B", "C", "D", "E", "F", "G"};
    QTest::newRow("empty: the new meter's") << "" << "" << QList<int>{1, 2, 3, 4, 5}
                                            << QStringList{"GR 1", "GR 2", "GR 3", "GR 4", "GR 5"};
    // The shortest list that is not empty: the one entry goes to bar 0, and padding starts at bar
    // 1 with source 2, not with the number after the stored 3.
    QTest::newRow("one each") << "3" << "\"x\"" << QList<int>{3, 2, 3, 4, 5}
                              << QStringList{"x", "GR 2", "GR 3", "GR 4", "GR 5"};
}

// A preset saved with another channel count: the bars without an entry get a new
// bar's source and label, and the element saves the padded lists.
void TestGainReductionInstrument::storedListsFitTheBarCount()
{
    QFETCH(QString, routingText);
    QFETCH(QString, labelsText);
    QFETCH(QList<int>, routing);
    QFETCH(QStringList, labels);
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 5);
    GainReductionInstrument* meter = addMeter(group.get());
    QString text = savedText(meter);
    // Matches the exact text of a new five-channel meter. If those defaults change, nothing is
    // replaced and the rows with other sources fail.
    text.replace(QStringLiteral("<Routing>1,2,3,4,5</Routing>"), QStringLiteral("<Routing>%1</Routing>").arg(routingText));
    // The pattern takes everything up to the closing tag, so it does not depend on how the quotes
    // around the labels are written in the element.
    text.replace(QRegularExpression(QStringLiteral("<Labels>[^<]*</Labels>")),
                 QStringLiteral("<Labels>%1</Labels>").arg(labelsText));
    GainReductionInstrument* fresh = addMeter(group.get());
    loadText(fresh, text);
    QCOMPARE(routingOf(fresh, int(routing.size())), routing);
    QCOMPARE(labelsOf(fresh, int(labels.size())), labels);
    // Saving after the load shows that the padded list itself is stored, not merely answered by
    // the getter.
    const QString saved = savedText(fresh);
    QVERIFY2(saved.contains(QStringLiteral("<Routing>%1</Routing>").arg(intListToText(routing))), qPrintable(saved));
}

// Channels added to the group after the meter was built give their bars a new bar's
// source and label.
void TestGainReductionInstrument::listsGrowWithTheChannelCount()
{
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 2);
    GainReductionInstrument* meter = addMeter(group.get());
    // Bar 1 gets a source and a label that no new bar would have, so that growing the lists can be
    // seen to leave existing entries alone.
    meter->setInputRouting(1, 12);
    meter->setLabel(1, QStringLiteral("Vox"));
    group->setChannelCount(4);
    QCOMPARE(meter->getBarCount(), 4);
    // The lists went from two entries to four: 1 and 12 stay, and bars 2 and 3 get sources 3 and
    // 4.
    QCOMPARE(routingOf(meter, 4), (QList<int>{1, 12, 3, 4}));
    QCOMPARE(labelsOf(meter, 4), (QStringList{"GR 1", "Vox", "GR 3", "GR 4"}));
    QVERIFY(savedText(meter).contains(QStringLiteral("<Routing>1,12,3,4</Routing>")));
    // Shrinking changes the bar count but not the lists: with one bar left, all four sources are
    // still saved, and channels that return find their settings again.
    group->setChannelCount(1);
    QCOMPARE(meter->getBarCount(), 1);
    QVERIFY(savedText(meter).contains(QStringLiteral("<Routing>1,12,3,4</Routing>")));
}

void TestGainReductionInstrument::allowedUnlessSmartDevice_data()
{
    QTest::addColumn<bool>("smart");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<bool>("allowed");
    // Mode and standard vary from row to row, but the expected answer is the opposite of the
    // smart-device flag in each of them.
    QTest::newRow("EBU stereo") << false << "stereo" << "EBU" << true;
    QTest::newRow("SPL multi") << false << "multi" << "SPL" << true;
    QTest::newRow("no standard") << false << "5.1" << "" << true;
    QTest::newRow("smart device, EBU stereo") << true << "stereo" << "EBU" << false;
    QTest::newRow("smart device, no standard") << true << "5.1" << "" << false;
}

void TestGainReductionInstrument::allowedUnlessSmartDevice()
{
    QFETCH(bool, smart);
    QFETCH(QString, mode);
    QFETCH(QString, standard);
    QFETCH(bool, allowed);
    // Declared before the group, so the setting holds while the group is built, asked and
    // destroyed.
    const SmartDeviceScope device(smart);
    std::unique_ptr<Group> group = AudioGroupFixture::makeListedGroup({{ClassName}, mode, "digital", standard});
    QCOMPARE(GainReductionInstrument::isAllowed(group.get(), group->getLoudnessType()), allowed);
    // Null for both arguments must give the same answer as a real group, so the decision may not
    // depend on either of them.
    QCOMPARE(GainReductionInstrument::isAllowed(nullptr, nullptr), allowed);
}

// The stream once, one connect with the address as text and the port, then one
// subscription per bar of the console id of its source, in bar order.
void TestGainReductionInstrument::setupConnectsThenSubscribesInBarOrder()
{
    const ConsoleScope console(QStringLiteral("10.1.2.3"), 7601, 4);
    // Declared before the group, so it is destroyed after the group and its meter.
    ScriptedEmberClient client;
    client.setSourceId(9, 90);
    client.setSourceId(2, 20);
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 3);
    GainReductionInstrument* meter = addMeter(group.get());
    // Bar 0 moves to source 9, whose console id is 90. Bar 1 keeps source 2 with id 20. Bar 2
    // moves to source 7, for which no id is scripted, so the source number 7 itself is subscribed.
    meter->setInputRouting(0, 9);
    meter->setInputRouting(2, 7);
    meter->setupDsp();
    QCOMPARE(client.calls(), (QStringList{"setStream 4", "asyncConnect 10.1.2.3 7601", "asyncSubscribeGrm 90",
                                          "asyncSubscribeGrm 20", "asyncSubscribeGrm 7"}));
}

// Without a client of its own the meter hears nothing: no bar is active, each reads
// 1.0 dB, and the routing answers are empty.
void TestGainReductionInstrument::inertClientReportsNoData()
{
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 5);
    GainReductionInstrument* meter = addMeter(group.get());
    // Set-up without a client must pass without effect; the loop below then finds each bar as it
    // was.
    meter->setupDsp();
    for (int bar = 0; bar < 5; ++bar) {
        QVERIFY(!meter->isActive(bar));
        // The answer for no data lies above 0, the marker's upper limit, and so stands apart from
        // the negative readings used in the other tests.
        QCOMPARE(meter->getGainReduction(bar), 1.0f);
    }
    // The free functions are called in the order of a whole session, from init to close. None may
    // fail without a client, and the connect among them must not leave a connection behind.
    emberInit();
    emberConnect(QStringLiteral("127.0.0.1"), 7600);
    emberRead();
    emberSendAlive();
    emberSubscribeGrm(1);
    emberUnsubscribeGrm(1);
    emberClose();
    emberAsyncClose();
    QVERIFY(!emberIsConnected());
    QCOMPARE(emberGetUpdateCounter(1), 0);
    QCOMPARE(getEmberInputSourceId(5), 0);
    QCOMPARE(int(getEmberInputSourceCategory(5)), 0);
    QCOMPARE(getEmberInputSource(EmberInputSourceCategoryLast, 3), 0);
    QVERIFY(!isEmberInputSourceInCategory(5, EmberInputSourceCategoryFirst));
    QVERIFY(!hasEmberInputSourceChannel(5));
    QCOMPARE(getEmberInputSourceChannel(5), 0);
    QCOMPARE(getEmberInputSourceMaxChannel(EmberInputSourceCategoryLast), 0);
    QCOMPARE(getEmberInputSourceButtonName(5), QString());
    QCOMPARE(getEmberInputCategroyName(EmberInputSourceCategoryFirst), QString());
}

// Each bar asks for the console id of its own source; the routing answers come from the
// installed client.
void TestGainReductionInstrument::barsReadTheirSourceThroughTheClient()
{
    ScriptedEmberClient client;
    // The reading is scripted under the console id 40, not under source 4, so bar 0 finds -6.5
    // only if it translates its source first.
    client.setSourceId(4, 40);
    client.setGainReduction(40, -6.5f);
    // Source 2 has no scripted id and is looked up under its own number, which gives bar 1 its
    // -1.0 without any routing change.
    client.setGainReduction(2, -1.0f);
    client.setCategory(4, EmberInputSourceCategory(3));
    client.setChannel(4, 12);
    client.setButtonName(4, QStringLiteral("Ch 12"));
    client.setCategoryName(EmberInputSourceCategory(3), QStringLiteral("Mono"));
    client.setMaxChannel(EmberInputSourceCategory(3), 48);
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 3);
    GainReductionInstrument* meter = addMeter(group.get());
    meter->setInputRouting(0, 4);
    QVERIFY(meter->isActive(0));
    QCOMPARE(meter->getGainReduction(0), -6.5f);
    QVERIFY(meter->isActive(1));
    QCOMPARE(meter->getGainReduction(1), -1.0f);
    // Bar 2 keeps source 3, for which no reading is scripted, and that alone makes it inactive.
    QVERIFY(!meter->isActive(2));
    QCOMPARE(int(getEmberInputSourceCategory(4)), 3);
    // The reverse lookup: category 3 and channel 12, both scripted for source 4, lead back to 4.
    QCOMPARE(getEmberInputSource(EmberInputSourceCategory(3), 12), 4);
    QVERIFY(isEmberInputSourceInCategory(4, EmberInputSourceCategory(3)));
    QVERIFY(hasEmberInputSourceChannel(4));
    QCOMPARE(getEmberInputSourceChannel(4), 12);
    QCOMPARE(getEmberInputSourceMaxChannel(EmberInputSourceCategory(3)), 48);
    QCOMPARE(getEmberInputSourceButtonName(4), QStringLiteral("Ch 12"));
    QCOMPARE(getEmberInputCategroyName(EmberInputSourceCategory(3)), QStringLiteral("Mono"));
}

// Without a "GRM" scale file the registry's fall-back serves the bars.
void TestGainReductionInstrument::missingScaleFallsBack()
{
    QTemporaryDir folder;
    QVERIFY(QFile::copy(TestSupport::sourcePath("resources/vantrelfs/scale/Dig60.ska"), folder.filePath("Dig60.ska")));
    // The folder is given with a closing slash, in the same form as the resource path used
    // elsewhere.
    g_scaleManager.loadScales(folder.path() + QLatin1Char('/'));
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("stereo"));
    GainReductionInstrument* meter = addMeter(group.get());
    // The name is copied out before the scales are loaded again, so the comparison does not need a
    // scale of the set being replaced. A missing scale gives an empty name and fails the check.
    const QString name = meter->getScale() ? meter->getScale()->getName() : QString();
    // Restored before the comparison: a failing QCOMPARE returns at once, and the later tests
    // would then run with one scale.
    g_scaleManager.loadScales(TestSupport::sourcePath("resources/vantrelfs/scale/"));
    QCOMPARE(name, QStringLiteral("Dig60"));
}

void TestGainReductionInstrument::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("text");
    // Each row names one child element and the text that replaces its content; the other settings
    // keep a new meter's values.
    QTest::newRow("routing -1") << "Routing" << "-1,-1,-1";
    QTest::newRow("routing 10^6") << "Routing" << "1000000,1000000";
    QTest::newRow("routing not numbers") << "Routing" << "a,,b";
    QTest::newRow("marker 10^6") << "Marker" << "1000000";
    QTest::newRow("marker -10^6") << "Marker" << "-1000000";
    // NaN compares false with both ends of a range, so a plain limit check on the marker would not
    // catch it.
    QTest::newRow("marker nan") << "Marker" << "nan";
    QTest::newRow("labels unterminated") << "Labels" << "\"GR 1;\"";
    QTest::newRow("colour index 1000") << "BelowMarkerColorIndex" << "1000";
}

// Stored values outside every range load as they are; set-up, layout and the bar
// questions answer without a fault, a client answering NaN and infinities included.
void TestGainReductionInstrument::badInputIsHarmless()
{
    QFETCH(QString, element);
    QFETCH(QString, text);
    ScriptedEmberClient client;
    // A new meter's three bars have sources 1, 2 and 3, so unless the row changes the routing,
    // each bar meets one of these values.
    client.setGainReduction(1, std::numeric_limits<float>::quiet_NaN());
    client.setGainReduction(2, std::numeric_limits<float>::infinity());
    client.setGainReduction(3, -std::numeric_limits<float>::infinity());
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 3);
    GainReductionInstrument* meter = addMeter(group.get());
    QString saved = savedText(meter);
    saved.replace(QRegularExpression(QStringLiteral("<%1>[^<]*</%1>").arg(element)),
                  QStringLiteral("<%1>%2</%1>").arg(element, text));
    loadText(meter, saved);
    meter->setupDsp();
    meter->initBarInstrumentDimension(0, 0, 300, 200);
    QCOMPARE(meter->getBarCount(), 3);
    // Starts one below the first bar and ends one above the last. The answers are dropped, since
    // the loop checks that the calls return, not what they say.
    for (int bar = -1; bar <= 3; ++bar) {
        meter->isActive(bar);
        meter->getGainReduction(bar);
        meter->setInputRouting(bar, bar);
        meter->setLabel(bar, QStringLiteral("L"));
    }
    // The loop tried to give bar -1 the source -1; the answer 0 shows that nothing was stored for
    // it.
    QCOMPARE(meter->getInputRouting(-1), 0);
    // Bar 7 lies beyond the lists, so its label is the one a new bar would get, the index plus
    // one.
    QCOMPARE(meter->getLabel(7), QStringLiteral("GR 8"));
    QVERIFY(meter->getMinPixelWidth() > 0);
}

// The settings' labels and a new bar's label are in the shipped German catalogue.
void TestGainReductionInstrument::textsHaveGermanTranslations()
{
    TestSupport::GermanMisses recorder;
    QVERIFY(recorder.load());
    // Installed before the group and the meter are built, so texts looked up during construction
    // pass through the recorder too.
    QVERIFY(QCoreApplication::installTranslator(&recorder));
    std::unique_ptr<Group> group = makeGroup(QStringLiteral("multi"), 2);
    GainReductionInstrument* meter = addMeter(group.get());
    // The results are dropped on purpose: asking for a text is what sends it through the recorder,
    // which notes the ones it cannot find.
    for (Attribute* attribute : meter->getAttributes()) {
        attribute->getLabel();
        attribute->getDisplayValue();
    }
    const QString label = meter->getLabel(1);
    // Taken out before the checks, because a failing check leaves the function at once.
    QCoreApplication::removeTranslator(&recorder);
    QCOMPARE(label, QStringLiteral("GR 2"));
    QStringList misses(recorder.misses.begin(), recorder.misses.end());
    // Sorted so that the failure message lists the texts in a stable order.
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QLatin1Char('\n'))));
}

} // namespace GainReductionInstrumentTest

using GainReductionInstrumentTest::TestGainReductionInstrument;
// Stands outside the namespace, which is why the class is brought in by name first. The moc file
// is included below because a class with Q_OBJECT that is defined in a source file needs its
// generated code in the same unit.
QUILLON_TEST(TestGainReductionInstrument)
#include "tst_gainreductioninstrument.moc"
