/*
 * Exercises an audio group from construction to deletion: binding it to a domain, a channel mode
 * and a loudness type, saving and loading it as XML, and asking what instruments and modes it
 * offers. The set-up fills the process-wide tables, settings, channel mode prototypes and boards
 * once, and the tests look up their domains and modes in those shared managers. A test that needs
 * a bound group sets the domain, then the mode, then the loudness type; the type has to come last
 * because a change of mode drops it. Groups handed to the configuration manager are deleted after
 * each test, since the name of a new group depends on those registered.
 */
#include "globalconfigtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "dsp/dspinputchannel.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"
#include "instrument/instrument.h"
#include "listedgroup.h"
#include "namedinstrument.h"
#include "scriptedloudnesslog.h"
#include "utility/fastxml.h"

#include <QStandardPaths>
#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace AudioGroupTest {

// Answers the first domain in board order whose input count the predicate accepts, or null if
// there is none. The list may hold null entries, which are skipped before the predicate is asked.
// The predicate is a plain function pointer, so a lambda passed here cannot capture anything.
Domain* domainWithInputs(bool (*accept)(int))
{
    for (Domain* domain : g_boardController.getDomains()) {
        if (domain && accept(domain->getInputChannelCount()))
            return domain;
    }
    return nullptr;
}

// The count must be exactly two: the tests expect channel counts cut to 2 and the routing 0, 1.
// They use the result without a null check because initTestCase has already verified it.
Domain* twoInputDomain()
{
    return domainWithInputs([](int n) { return n == 2; });
}

// The strict comparison keeps the first of several domains of equal size. Null comes back only
// when the boards have no domain at all, which initTestCase rules out by finding a two-input one.
Domain* largestDomain()
{
    Domain* best = nullptr;
    for (Domain* domain : g_boardController.getDomains()) {
        if (domain && (!best || domain->getInputChannelCount() > best->getInputChannelCount()))
            best = domain;
    }
    return best;
}

// Answers the manager's shared prototype, not a copy, so tests can compare modes by pointer.
ChannelMode* mode(const char* name)
{
    return g_configManager.getChannelModeByName(QString::fromLatin1(name));
}

// Names of the child elements in document order. Text nodes are left out, so that only elements
// count when the order is compared.
QStringList childNames(const XmlNode* node)
{
    QStringList names;
    for (int i = 0; i < node->getChildCount(); ++i) {
        if (!node->getChild(i)->isText())
            names.append(node->getChild(i)->getNameOrText());
    }
    return names;
}

// The result is null when the fixture cannot be parsed, so callers verify it before loading a
// group from it.
std::unique_ptr<XmlNode> readFixture(const QString& name)
{
    return TestSupport::parse(QString::fromUtf8(TestSupport::readFile(TestSupport::testData("config/audiogroup/") + name)));
}

// Qt Test runs the private slots in the order of their declaration, initTestCase first, cleanup
// after each test and cleanupTestCase last. A slot ending in _data supplies the rows for the slot
// of the same name without that ending.
class TestAudioGroupModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();
    void newNameFillsGap();
    void enumTables();
    void bindingFiveOneToTwoInputs();
    void setChannelCountClamps_data();
    void setChannelCountClamps();
    void outOfRangeChannels();
    void unboundGroupAnswers();
    void labelsAndCalibrations();
    void setLoudnessTypeRemovesInstruments();
    void saveLoadRoundTripKeepsOrder();
    void fileWithoutLoudnessTypeAndShortLists();
    void badListTexts();
    void unknownModeOrDomainStops_data();
    void unknownModeOrDomainStops();
    void possibleChannelModes();
    void catalogue();
    void dspLinks();
    void onlyRegisteredGroupUnregisters();
    void factoryKnowsAudioGroup();
};

void TestAudioGroupModel::initTestCase()
{
    // Comes first, so that whatever is set up below finds the test locations instead of the user's
    // own folders.
    QStandardPaths::setTestModeEnabled(true);
    GlobalConfigTest::buildDefinesOnce();
    // Another test class of the same process may have initialised the settings already; they are
    // filled only once.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    // Fails early if a class that ran before left its prototypes behind. The manager is
    // initialised only from the empty state, which cleanupTestCase restores for the next class.
    QVERIFY(g_configManager.getChannelModes().isEmpty());
    g_configManager.init();
    g_boardController.init();
    // The tests dereference or bind these two without checking them again, so a board set without
    // them has to stop the run here.
    QVERIFY(twoInputDomain());
    QVERIFY(mode("multi"));
}

void TestAudioGroupModel::cleanup()
{
    // Groups left registered would take up numbers such as GRP-1 and shift the names that later
    // tests expect from the constructor.
    g_configManager.deleteInstrumentGroups();
}

// Other test classes of this program build the prototypes themselves.
void TestAudioGroupModel::cleanupTestCase()
{
    g_configManager.terminate();
}

// A new group takes the lowest free number among the registered groups, and groups that are not
// audio groups count too. With GRP-1 and GRP-3 registered the next name is GRP-2.
void TestAudioGroupModel::newNameFillsGap()
{
    auto* first = new NonAudioGroup();
    first->setObjectName(QStringLiteral("GRP-1"));
    g_configManager.addInstrumentGroup(first);
    auto* third = new AudioGroup();
    third->setObjectName(QStringLiteral("GRP-3"));
    g_configManager.addInstrumentGroup(third);
    AudioGroup group;
    QCOMPARE(group.getObjectName(), QStringLiteral("GRP-2"));
    // The group on the stack is not registered, so it does not reserve GRP-2 and this one gets
    // that name as well. Once it is registered, 1 to 3 are taken and the next name is GRP-4.
    auto* second = new AudioGroup();
    g_configManager.addInstrumentGroup(second);
    AudioGroup next;
    QCOMPARE(next.getObjectName(), QStringLiteral("GRP-4"));
}

// The enum values double as positions in their tables, so the tests pin both the size and the
// order of the entries.
void TestAudioGroupModel::enumTables()
{
    const QStringList tp{"TruepeakOverSensitivity_1db", "TruepeakOverSensitivity_2db", "TruepeakOverSensitivity_3db",
                         "TruepeakOverSensitivity_4db"};
    QCOMPARE(int(g_truepeakOverSensitivities.size()), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(EnumItem<TruepeakOverSensitivity>::getName(g_truepeakOverSensitivities, TruepeakOverSensitivity(i)), tp[i]);
    const QStringList rates{"23.98 fps", "24.00 fps", "24.98 fps", "25.00 fps", "29.97 fps", "30.00 fps"};
    QCOMPARE(int(g_timecodeFramerates.size()), 6);
    for (int i = 0; i < 6; ++i)
        QCOMPARE(g_timecodeFramerates[i]->getLabel(), rates[i]);
    QCOMPARE(EnumItem<MonitoringMode>::getName(g_monitoringModes, MonitoringModeDownmix), QStringLiteral("MonitoringModeDownmix"));
    QCOMPARE(g_timecodeTypes[1]->getLabel(), QStringLiteral("VITC"));

    AudioGroup group;
    QCOMPARE(group.getTruepeakOverSensitivitydB(), -1.0f);
    // Sensitivity n answers -(n + 1) dB: a new group gives -1 dB, and 3 gives -4 dB.
    group.setTruepeakOverSensitivity(3);
    QCOMPARE(group.getTruepeakOverSensitivitydB(), -4.0f);
    // There are four entries, 0 to 3. A value beyond them answers 0 dB rather than reading past
    // the table.
    group.setTruepeakOverSensitivity(9);
    QCOMPARE(group.getTruepeakOverSensitivitydB(), 0.0f);
    QCOMPARE(group.getTimecodeFramerate(), 1.0f);
    QCOMPARE(group.getDbFor0dbfs(), 15.0f);
}

// The mode wants six channels and the domain has two inputs. Channel count, routing and labels
// follow the smaller number, while the downmix weightings keep the six entries of the mode.
void TestAudioGroupModel::bindingFiveOneToTwoInputs()
{
    AudioGroup group;
    group.setDomain(twoInputDomain());
    group.setChannelMode(mode("stereo"));
    group.setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), &group));
    // Moves one calibration off its default, so that the check for defaults further down proves
    // that the mode change reset it.
    group.setAnalogCalibration10(1, 90);
    QVERIFY(group.getLoudnessType());

    group.setChannelMode(mode("5.1"));
    QCOMPARE(group.getChannelCount(), 2);
    QCOMPARE(group.getDomainIndices(), (QList<int>{0, 1}));
    QCOMPARE(group.getUserChannelLabels(), (QStringList{"L", "R"}));
    // Negative infinity despite the variable's name: in decibels it is a factor of zero, so the
    // fourth channel adds nothing to the downmix.
    const float inf = -std::numeric_limits<float>::infinity();
    QCOMPARE(group.getDownmixWeightings(), (QList<float>{-3.0f, -3.0f, -6.0f, inf, -6.0f, -6.0f}));
    // The loudness type does not survive a change of mode. The group has none until one is set
    // again, and its label falls back to "undefined".
    QCOMPARE(group.getLoudnessType(), nullptr);
    QVERIFY(group.isAnalogCalibrationDefault());
    QCOMPARE(group.getLoudnessTypeLabel(), QStringLiteral("undefined"));
}

void TestAudioGroupModel::setChannelCountClamps_data()
{
    QTest::addColumn<QString>("modeName");
    QTest::addColumn<bool>("wideDomain");
    QTest::addColumn<int>("request");
    QTest::addColumn<int>("expected");
    // The multichannel mode has eight channels, but the largest domain depends on the boards. A
    // request for 12 gives 8 on a domain with 16 inputs and 6 on one with 6.
    const int wide = qMin(8, largestDomain()->getInputChannelCount());
    QTest::newRow("multi to mode maximum") << "multi" << true << 12 << wide;
    QTest::newRow("multi to domain inputs") << "multi" << false << 6 << 2;
    QTest::newRow("multi fewer") << "multi" << true << 1 << 1;
    QTest::newRow("multi negative") << "multi" << true << -3 << 0;
    // Only the multichannel mode has an adjustable count; stereo keeps its two channels whatever
    // is requested.
    QTest::newRow("fixed count unchanged") << "stereo" << true << 1 << 2;
}

void TestAudioGroupModel::setChannelCountClamps()
{
    QFETCH(QString, modeName);
    QFETCH(bool, wideDomain);
    QFETCH(int, request);
    QFETCH(int, expected);
    AudioGroup group;
    group.setDomain(wideDomain ? largestDomain() : twoInputDomain());
    group.setChannelMode(g_configManager.getChannelModeByName(modeName));
    // Set after the mode and before the count, to show that a change of count keeps the loudness
    // type, unlike a change of mode.
    group.setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), &group));
    // Taken before the change, because the weightings belong to the mode and must not shrink or
    // grow with the channel count.
    const QList<float> downmix = group.getDownmixWeightings();
    group.setChannelCount(request);
    QCOMPARE(group.getChannelCount(), expected);
    QCOMPARE(group.getUserChannelLabels().size(), expected);
    QVERIFY(group.getLoudnessType());
    QCOMPARE(group.getDownmixWeightings(), downmix);
    if (modeName == QLatin1String("multi")) {
        // Whatever the channel count, the mode's eight channels weigh -6 dB.
        QCOMPARE(downmix, QList<float>(8, -6.0f));
        // The label carries the count after clamping, not the requested one: a request for 6 on
        // two inputs reads "Multichannel 2".
        QCOMPARE(group.getChannelModeLabel(), QStringLiteral("Multichannel ") + QString::number(expected));
    }
}

// Reads outside the range answer a neutral value and writes outside it change nothing. The routing
// and PPM accessors also report the index on standard output, which is why the capture starts
// before the first such call.
void TestAudioGroupModel::outOfRangeChannels()
{
    AudioGroup group;
    group.setDomain(twoInputDomain());
    group.setChannelMode(mode("stereo"));
    TestSupport::StdoutCapture capture;
    QCOMPARE(group.getDomainIndex(-1), 0);
    QCOMPARE(group.getDomainIndex(2), 0);
    group.setDomainIndex(5, 1);
    // A valid write after the ignored one: channel 1 now reads input 0, which channel 0 uses too.
    // Two channels may share one input.
    group.setDomainIndex(1, 0);
    QCOMPARE(group.getDomainIndex(1), 0);
    QCOMPARE(group.getUserChannelLabel(2), QString());
    group.setUserChannelLabel(-1, QStringLiteral("x"));
    QCOMPARE(group.getUserChannelLabels(), (QStringList{"L", "R"}));
    QCOMPARE(group.getLogicalChannelLabel(7), QString());
    // There are eight calibrations whatever the channel count, so 8 is the first index outside.
    // The answer is the default of 60, which is 6.0 dBu.
    QCOMPARE(group.getAnalogCalibration10(8), 60);
    // The third argument is the index the group answers for a PPM channel: position 1 gives 5, and
    // position 5, which does not exist, gives 0.
    DspInputChannel a(nullptr, 0, 4, 0), b(nullptr, 0, 5, 1);
    group.addPpmInputChannel(&a);
    group.addPpmInputChannel(&b);
    QCOMPARE(group.getPpmInputChannelIndex(1), 5);
    QCOMPARE(group.getPpmInputChannelIndex(5), 0);
    const QString out = capture.text();
    // The size in the messages is still 2 for the later write to index 5, so that write did not
    // extend the list.
    QVERIFY(out.contains(QStringLiteral(
        "warning: AudioGroup::getDomainIndex: channelIndex out of range: -1, m_channelIndices.size(): 2\n")));
    QVERIFY(out.contains(QStringLiteral(
        "warning: AudioGroup::setDomainIndex: channelIndex out of range: 5, m_channelIndices.size(): 2\n")));
    QVERIFY(out.contains(QStringLiteral("AudioGroup::getPpmInputIndex: out of range: 5\n")));
}

// A group can be asked before it has a domain, a mode or a loudness type, and must answer without
// any of them.
void TestAudioGroupModel::unboundGroupAnswers()
{
    AudioGroup group;
    QCOMPARE(group.getChannelModeLabel(), QStringLiteral("undefined"));
    QCOMPARE(group.getLoudnessTypeLabel(), QStringLiteral("undefined"));
    // True even without a channel mode, so a surround answer alone does not prove that a mode is
    // set.
    QVERIFY(group.isSurround());
    QVERIFY(!group.isStereo());
    QVERIFY(!group.isSingle());
    QVERIFY(group.isDigital());
    QVERIFY(!group.isTimecode());
    QCOMPARE(group.getChannelCount(), 0);
    QVERIFY(group.getPossibleChannelModes().isEmpty());
    QVERIFY(group.getInstrumentClassNames().isEmpty());
    QVERIFY(group.getPossibleTrackLayouts().isEmpty());
    QCOMPARE(group.calculateAudioInputRouting(0), 0);
    // Without a domain the group counts as digital, so the gain key does nothing.
    group.gainPressed();
    group.gainReleased();
}

void TestAudioGroupModel::labelsAndCalibrations()
{
    AudioGroup group;
    group.setDomain(twoInputDomain());
    group.setChannelMode(mode("stereo"));
    QCOMPARE(group.getAnalogCalibrationValue(0), QStringLiteral("6.0 dBu"));
    group.setAnalogCalibration10(1, -125);
    group.setUserChannelLabel(1, QStringLiteral("Right"));
    QCOMPARE(group.getAnalogCalibrationButtonLabel(1), QStringLiteral("Right\n-12.5 dBu"));
    QVERIFY(!group.isAnalogCalibrationDefault());
    QCOMPARE(group.getChannelModeLabel(), QString::fromUtf8(mode("stereo")->getLabel()));
    QVERIFY(group.isStereo());
}

void TestAudioGroupModel::setLoudnessTypeRemovesInstruments()
{
    AudioGroup group;
    group.setDomain(twoInputDomain());
    group.setChannelMode(mode("stereo"));
    group.setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), &group));
    group.addInstrument(new NamedInstrument(QStringLiteral("ChartInstrument")));
    QCOMPARE(group.getInstrumentsCount(), 1);
    LoudnessType* standard = LoudnessType::createByName(QStringLiteral("ITU_BS_1771"), &group);
    // Emptied beforehand, so that matching sizes afterwards can only come from the group filling
    // in the standard weightings when it takes the type over.
    standard->getChannelWeightings()->clear();
    group.setLoudnessType(standard);
    // Setting another loudness type clears the instruments, even the chart, which the EBU
    // catalogue offers.
    QCOMPARE(group.getInstrumentsCount(), 0);
    QCOMPARE(standard->getChannelWeightings()->size(), standard->getStandardChannelWeightings().size());
    QVERIFY(!standard->getChannelWeightings()->isEmpty());
}

void TestAudioGroupModel::saveLoadRoundTripKeepsOrder()
{
    // A group that keeps an instrument of a class no factory row makes.
    ListedGroup<AudioGroup> group(QStringList{QStringLiteral("NoSuchStatusInstrument")});
    group.setObjectName(QStringLiteral("MAIN"));
    group.setDomain(twoInputDomain());
    group.setChannelMode(mode("stereo"));
    group.setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), &group));
    // Quotes and a semicolon in a label have to come back unchanged from the saved text.
    group.setUserChannelLabel(0, QStringLiteral("Say \"hi\";"));
    // Channel 7 lies beyond the two of stereo. All eight calibrations are saved, so that this one
    // is not lost.
    group.setAnalogCalibration10(7, 123);
    group.setTruepeakOverSensitivity(2);
    group.addInstrument(new NamedInstrument(QStringLiteral("NoSuchStatusInstrument")));

    const QString text = TestSupport::saveToText(group, QStringLiteral("AudioGroup"));
    std::unique_ptr<XmlNode> root = TestSupport::parse(text);
    // The order of the elements is part of the saved form. Mode and domain stand last although
    // loading depends on them before anything else is applied, so loading must find them by name
    // and not take the elements in turn.
    const QStringList order{"IdentifierColorIndex", "DomainIndices", "UserChannelLabels", "AnalogCalibrations10",
                            "LoudnessType", "DbFor0dbfs", "TruepeakOverSensitivity", "MonitoringMode",
                            "TimecodeType", "TimecodeFramerate", "DownmixWeightings", "ObjectName", "Instruments",
                            "ChannelMode", "Domain"};
    QCOMPARE(childNames(root.get()), order);
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("Domain")), twoInputDomain()->getObjectName());

    AudioGroup loaded;
    // The group starts unbound; loading looks up the saved domain and mode names in the shared
    // managers and binds it to the same objects.
    loaded.load(root.get());
    QCOMPARE(loaded.getObjectName(), QStringLiteral("MAIN"));
    QCOMPARE(loaded.getDomain(), twoInputDomain());
    QCOMPARE(loaded.getChannelMode(), mode("stereo"));
    QVERIFY(loaded.getLoudnessType());
    QCOMPARE(loaded.getLoudnessType()->getObjectName(), QStringLiteral("EBU"));
    // The type has to point back to the group that loaded it, not to the one that was saved.
    QCOMPARE(loaded.getLoudnessType()->getAudioGroup(), &loaded);
    QCOMPARE(loaded.getUserChannelLabel(0), QStringLiteral("Say \"hi\";"));
    QCOMPARE(loaded.getAnalogCalibration10(7), 123);
    QCOMPARE(loaded.getTruepeakOverSensitivitydB(), -3.0f);
    // The factory makes no instrument of that class: the instrument is no instrument
    // of the loaded group, but its element is kept and saved again.
    QCOMPARE(loaded.getInstrumentsCount(), 0);
    const QString again = TestSupport::saveToText(loaded, QStringLiteral("AudioGroup"));
    // The parsed tree is a temporary that lives until the end of the statement, so no node of it
    // may be kept for a later line.
    QCOMPARE(childNames(TestSupport::parse(again).get()), order);
    QVERIFY(xmlGetNode(TestSupport::parse(again).get(), QStringLiteral("Instruments/NoSuchStatusInstrument")));
}

void TestAudioGroupModel::fileWithoutLoudnessTypeAndShortLists()
{
    std::unique_ptr<XmlNode> root = readFixture(QStringLiteral("no_loudnesstype.xml"));
    QVERIFY(root);
    AudioGroup group;
    group.load(root.get());
    // Without a loudness type in the file the group falls back to the SPL one instead of staying
    // without any.
    QVERIFY(group.isSplLoudnessType());
    QCOMPARE(group.getLoudnessType()->getAudioGroup(), &group);
    QCOMPARE(group.getObjectName(), QStringLiteral("STUDIO"));
    QCOMPARE(group.getDomainIndices(), (QList<int>{1, 0}));
    QCOMPARE(group.getUserChannelLabel(0), QStringLiteral("Left"));
    // A label missing from the list becomes an empty text, not the mode's own "R", and the list
    // still has one entry for each channel.
    QCOMPARE(group.getUserChannelLabel(1), QString());
    QCOMPARE(group.getUserChannelLabels().size(), 2);
    QCOMPARE(group.getAnalogCalibration10(1), 80);
    // Calibrations missing from a short list keep the default of 60, and the list stays at eight.
    QCOMPARE(group.getAnalogCalibration10(7), 60);
    QCOMPARE(group.getAnalogCalibrationAttribute()->size(), 8);
    QCOMPARE(group.getDbFor0dbfs(), 18.0f);
    QCOMPARE(group.getTruepeakOverSensitivitydB(), -3.0f);
    QCOMPARE(group.getMonitoringMode(), MonitoringModeLR);
    QCOMPARE(group.getTimecodeType(), TimecodeTypeVitc);
    QCOMPARE(group.getDownmixWeightings(), (QList<float>{-3.0f, -3.0f}));
    // The unknown class is skipped; the empty meter element makes a meter with its defaults.
    QCOMPARE(group.getInstrumentsCount(), 1);
    QCOMPARE(group.getInstrumentList().first()->className(), QStringLiteral("ProgramMeterInstrument"));
    // Not a timecode group: the rate stays as constructed.
    QCOMPARE(group.getTimecodeFramerate(), 1.0f);
    QVERIFY(group.getLoudnessType()->getChannelWeightings()->size() >= 2);
}

// For damaged lists the test pins limits, not exact values: the accessors must get through and the
// lists must cover the channels.
void TestAudioGroupModel::badListTexts()
{
    std::unique_ptr<XmlNode> root = readFixture(QStringLiteral("bad_lists.xml"));
    QVERIFY(root);
    AudioGroup group;
    group.load(root.get());
    QCOMPARE(group.getObjectName(), QStringLiteral("BAD"));
    QCOMPARE(group.getAnalogCalibrationAttribute()->size(), 8);
    // Runs one index past either end; with two channels that is -1, 0, 1 and 2. The answers are
    // ignored, as only getting through them matters.
    for (int i = -1; i <= group.getChannelCount(); ++i) {
        group.getUserChannelLabel(i);
        group.getAnalogCalibrationButtonLabel(i);
    }
    // More routing entries than the mode has channels are cut to the mode.
    QVERIFY(group.getChannelCount() <= 2);
    // Longer lists are allowed, shorter ones are not, so that code counting up to the channel
    // count can index both of them.
    QVERIFY(group.getUserChannelLabels().size() >= group.getChannelCount());
    QVERIFY(group.getDownmixWeightings().size() >= group.getChannelCount());
    TestSupport::saveToText(group, QStringLiteral("AudioGroup"));
}

void TestAudioGroupModel::unknownModeOrDomainStops_data()
{
    QTest::addColumn<QString>("modeName");
    QTest::addColumn<QString>("domainName");
    // Whether the group still holds a mode after the failed load. The mode is kept when only the
    // domain is unknown, yet the channel count stays 0.
    QTest::addColumn<bool>("modeFound");
    QTest::newRow("unknown mode") << "9.1" << "analog" << false;
    QTest::newRow("unknown domain") << "stereo" << "fibre" << true;
    // Empty names leave the elements out altogether; the warning then shows two empty texts.
    QTest::newRow("both missing") << "" << "" << false;
}

void TestAudioGroupModel::unknownModeOrDomainStops()
{
    QFETCH(QString, modeName);
    QFETCH(QString, domainName);
    QFETCH(bool, modeFound);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("AudioGroup")));
    xmlAddTextNode(root.get(), QStringLiteral("DomainIndices"), QStringLiteral("0,1"));
    // Differs from the constructor's 15, as the object name below differs from the generated one,
    // so that a value applied despite the failed lookup would show.
    xmlAddTextNode(root.get(), QStringLiteral("DbFor0dbfs"), QStringLiteral("20"));
    xmlAddTextNode(root.get(), QStringLiteral("ObjectName"), QStringLiteral("LOST"));
    XmlNode* standard = xmlAddNode(root.get(), QStringLiteral("LoudnessType"));
    xmlAddTextNode(standard, QStringLiteral("Name"), QStringLiteral("NoSuchStandard"));
    XmlNode* instruments = xmlAddNode(root.get(), QStringLiteral("Instruments"));
    xmlAddNode(instruments, QStringLiteral("ChartInstrument"));
    if (!modeName.isEmpty())
        xmlAddTextNode(root.get(), QStringLiteral("ChannelMode"), modeName);
    if (!domainName.isEmpty())
        xmlAddTextNode(root.get(), QStringLiteral("Domain"), domainName);

    AudioGroup group;
    // The generated name depends on the registered groups, so it is remembered instead of written
    // out.
    const QString constructorName = group.getObjectName();
    TestSupport::StdoutCapture capture;
    group.load(root.get());
    const QString out = capture.text();
    QVERIFY2(out.contains(QStringLiteral("warning: channelMode or domain not found. channelMode: %1, domain: %2\n")
                              .arg(modeName, domainName)),
             qPrintable(out));
    QCOMPARE(group.getObjectName(), constructorName);
    QCOMPARE(group.getChannelCount(), 0);
    QCOMPARE(group.getDbFor0dbfs(), 15.0f);
    QCOMPARE(group.getInstrumentsCount(), 0);
    // Even a load that stops leaves the group with a loudness type, the SPL one and not the
    // unknown one named in the tree.
    QVERIFY(group.isSplLoudnessType());
    QCOMPARE(group.getChannelMode() != nullptr, modeFound);
}

void TestAudioGroupModel::possibleChannelModes()
{
    AudioGroup group;
    QVERIFY(group.getPossibleChannelModes().isEmpty());
    group.setDomain(twoInputDomain());
    const QList<ChannelMode*> modes = group.getPossibleChannelModes();
    // This mode has up to eight channels but is offered on two inputs, because its count can be
    // lowered. The 5.1 and 3.1 modes are not offered there.
    QVERIFY(modes.contains(mode("multi")));
    QVERIFY(modes.contains(mode("stereo")));
    QVERIFY(modes.contains(mode("single")));
    QVERIFY(!modes.contains(mode("5.1")));
    QVERIFY(!modes.contains(mode("3.1")));
    // Prototype order is kept.
    QList<ChannelMode*> ordered;
    // Picks the offered modes out of the prototypes in prototype order. The comparison below then
    // also fails on a duplicate or on a mode that is no prototype.
    for (ChannelMode* prototype : g_configManager.getChannelModes()) {
        if (modes.contains(prototype))
            ordered.append(prototype);
    }
    QCOMPARE(modes, ordered);
    QCOMPARE(modes.contains(mode("Timecode")), g_configManager.isTimecodeGroupPossible());
}

void TestAudioGroupModel::catalogue()
{
    AudioGroup group;
    group.setDomain(twoInputDomain());
    group.setChannelMode(mode("stereo"));
    // A domain and a mode are not enough: the catalogue stays empty until a loudness type is set.
    QVERIFY(group.getInstrumentClassNames().isEmpty());
    group.setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), &group));
    // The SPL sum needs the SPL standard, the monitoring the SDI variant, the dialnorm
    // a digital surround group, the AES status a digital group.
    const QStringList all{"ProgramMeterInstrument", "MulticorrelatorInstrument", "LoudnessSumInstrument",
                          "LraInstrument", "LoudnessNumericInstrument", "ChartInstrument", "MovingCoilInstrument"};
    QCOMPARE(group.getInstrumentClassNames(), all);
    AudioGroup digital;
    digital.setDomain(g_boardController.getDomainByName(QStringLiteral("digital")));
    digital.setChannelMode(mode("stereo"));
    digital.setLoudnessType(LoudnessType::createByName(QStringLiteral("EBU"), &digital));
    QVERIFY(digital.getInstrumentClassNames().contains(QStringLiteral("AesEbuStatusInstrument")));
    group.addInstrument(new NamedInstrument(QStringLiteral("ChartInstrument")));
    group.addInstrument(new NamedInstrument(QStringLiteral("ProgramMeterInstrument")));
    // A class already placed in the group is not offered a second time, so the two just added drop
    // out of the catalogue.
    QStringList possible = all;
    possible.removeAll(QStringLiteral("ChartInstrument"));
    possible.removeAll(QStringLiteral("ProgramMeterInstrument"));
    QCOMPARE(group.getPossibleInstrumentClassNames(), possible);
    // The chart was added first, yet the program meter leads: the list follows the order of the
    // catalogue, not that of adding.
    QCOMPARE(group.getInstrumentList().first()->className(), QStringLiteral("ProgramMeterInstrument"));
    QCOMPARE(group.getChartInstrument(), group.getInstrumentByClassName(QStringLiteral("ChartInstrument")));
    QCOMPARE(group.getRadarInstrument(), nullptr);
    // An unknown class name gives null, and the caller has to cope with that.
    QCOMPARE(group.createInstrument(QStringLiteral("NoSuchInstrument")), nullptr);
    QVERIFY(!group.isLoggingEnabled(true));
    QVERIFY(!group.isMaxRequired());
}

void TestAudioGroupModel::dspLinks()
{
    AudioGroup group;
    QCOMPARE(group.getIntegratedRelativeGate(), -300.0f);
    QCOMPARE(group.getCurrentMcGroup(), -1);
    QCOMPARE(group.getLastPpmStartOffset(), 0);
    // The second channel goes into both the PPM and the SPL list below. Both are locals of the
    // test, so the group may only refer to them and never delete them.
    DspInputChannel first(nullptr, 0, 7, 0), second(nullptr, 0, 8, 1);
    group.addPpmInputChannel(&first);
    group.addPpmInputChannel(&second);
    group.addSplInputChannel(&second);
    group.setCurrentMcGroup(2);
    group.setItuGroupIndex(3);
    // The null entries are in place while the peak hold is reset, which has to get by with them.
    group.setLoudnessOutputDatas(QList<OutputData*>{nullptr, nullptr});
    group.resetPeakHold();
    // The offset is that of the first channel added, 7, and not the 8 of the second. The SPL list
    // holds only the second channel and therefore answers 8.
    QCOMPARE(group.getLastPpmStartOffset(), 7);
    QCOMPARE(group.getLastSplStartOffset(), 8);
    // Begins a new DSP configuration by dropping the links of the previous one. The two group
    // numbers go back to different values, -1 for the current one and 0 for the ITU one.
    group.startDspConfig();
    QVERIFY(group.getPpmInputChannels().isEmpty());
    QVERIFY(group.getSplInputChannels().isEmpty());
    QVERIFY(group.getLoudnessOutputDatas().isEmpty());
    QVERIFY(group.getPpmOutputDatas().isEmpty());
    QVERIFY(group.getSplOutputDatas().isEmpty());
    QCOMPARE(group.getCurrentMcGroup(), -1);
    QCOMPARE(group.getItuGroupIndex(), 0);
    QCOMPARE(group.getPpmDsp(), nullptr);
}

// The log identifies a group by its name when it unregisters, so deleting a group that never
// registered must not send a call that would remove a live group of the same name.
void TestAudioGroupModel::onlyRegisteredGroupUnregisters()
{
    ScriptedLoudnessLog store;
    auto* temporary = new AudioGroup();
    temporary->setObjectName(QStringLiteral("LIVE"));
    delete temporary;
    auto* live = new AudioGroup();
    live->setObjectName(QStringLiteral("LIVE"));
    live->registerWithLoudnessLog();
    // Waits until the log has handled what was sent to it. The single call found afterwards also
    // proves that the deleted temporary sent nothing.
    store.sync();
    QCOMPARE(store.calls().size(), 1);
    QCOMPARE(store.calls().first().group, live);
    delete live;
    // No wait is needed here: the destructor's call runs on the deleting thread, as the last check
    // confirms, and is recorded by the time the deletion returns.
    const QList<ScriptedLoudnessLog::Call> calls = store.calls();
    QCOMPARE(calls.size(), 2);
    QCOMPARE(calls.last().member, QStringLiteral("slotUnregisterAudioGroup"));
    QCOMPARE(calls.last().name, QStringLiteral("LIVE"));
    QVERIFY(!calls.last().onStoreThread);
}

void TestAudioGroupModel::factoryKnowsAudioGroup()
{
    std::unique_ptr<InstrumentGroup> group(InstrumentGroup::createByType(QStringLiteral("AudioGroup")));
    QVERIFY(dynamic_cast<AudioGroup*>(group.get()));
    QCOMPARE(group->className(), QStringLiteral("AudioGroup"));
    QVERIFY(group->isAudio());
    // Type names are matched with regard to case, and an unknown one gives null.
    QVERIFY(!InstrumentGroup::createByType(QStringLiteral("audiogroup")));
}

QUILLON_TEST(TestAudioGroupModel)

} // namespace AudioGroupTest

#include "tst_audiogroup.moc"
