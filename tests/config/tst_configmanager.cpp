/*
 * Exercises the preset's groups, their identifier colours and names, and the prototypes of
 * loudness standards and channel modes, mostly through the global g_configManager. Helpers build a
 * group and hand it to the manager, which deletes it from then on; living instances are counted,
 * so a group or instrument left behind shows up after the test. Two tests use a local manager
 * instead, since they look at one before init() and after terminate(). The global one is
 * initialised part way through the run, and what comes later relies on the prototypes made there.
 */
#include "testsupport.h"
#include "countedinstrument.h"
#include "globalconfigtest.h"
#include "testregistry.h"

#include "config/channelmode/channelmode.h"
#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/instrument.h"

#include <QStandardPaths>
#include <QTest>

using ConfigTest::CountedInstrument;

namespace {

// An audio group that can be built without a preset file; counts the living ones.
class TestAudioGroup : public AudioGroup
{
public:
    TestAudioGroup() { ++s_alive; }
    ~TestAudioGroup() override { --s_alive; }

    bool isAudio() override { return true; }
    MenuScreen* createMenu() override { return nullptr; }
    // A class the group factory does not know, so a copy of this group cannot be made.
    QString className() override { return QStringLiteral("TestAudioGroup"); }
    QStringList getInstrumentClassNames() override
    {
        // The classes the tests put into a group: meter and vectorscope for the vectorscope count,
        // AInstrument where only the lifetime of an instrument matters.
        return {"ProgramMeterInstrument", "VectorscopeInstrument", "AInstrument"};
    }
    // Makes nothing, because the tests construct each CountedInstrument themselves and pass it to
    // addInstrument.
    Instrument* createInstrument(const QString&) override { return nullptr; }

    // Has to be back at 0 after each test. Instances on the stack count as well, so a test holding
    // one sees 1 until it returns.
    static int s_alive;
};

int TestAudioGroup::s_alive = 0;

// Keeps the order of the list, so comparing the result checks the order along with the names.
QStringList objectNames(const QList<LoudnessType*>& standards)
{
    QStringList names;
    for (LoudnessType* standard : standards)
        names.append(standard->getObjectName());
    return names;
}

// Lists the colours in preset order: entry i belongs to the same group as entry i of groupNames().
QList<int> identifierColors()
{
    QList<int> colors;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups())
        colors.append(group->getIdentifierColorIndex());
    return colors;
}

QStringList groupNames()
{
    QStringList names;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups())
        names.append(group->getObjectName());
    return names;
}

// The manager owns the returned group; the pointer is good until the group is deleted there, at
// the latest in cleanup(). With the default colorIndex of -1 the group keeps the colour that
// adding it has chosen.
NonAudioGroup* addNonAudioGroup(const QString& name, int colorIndex = -1)
{
    auto* group = new NonAudioGroup();
    group->setObjectName(name);
    g_configManager.addInstrumentGroup(group);
    // Comes after the add, since adding picks a colour itself and could replace one set earlier.
    // The index is not limited to the palette, which the row with 12 makes use of.
    if (colorIndex >= 0)
        group->setIdentifierColorIndex(colorIndex);
    return group;
}

// An audio group of the preset with a standard of the given name and start control.
TestAudioGroup* addAudioGroup(const QString& name, const QString& standardName, int start,
                              const QString& channelMode = QStringLiteral("stereo"))
{
    auto* group = new TestAudioGroup();
    group->setObjectName(name);
    // Finds a mode only once g_configManager.init() has run; before that the lookup yields null.
    // Tests that call this helper therefore have to run after initCreatesPrototypesInOfferOrder.
    group->setChannelMode(g_configManager.getChannelModeByName(channelMode));
    LoudnessType* standard = LoudnessType::createByName(standardName, nullptr);
    // SPL is not a LoudnessLoudnessType, so the cast gives null and the start argument has no
    // effect; callers pass 0 for it.
    if (auto* loudness = dynamic_cast<LoudnessLoudnessType*>(standard)) {
        loudness->getTestTimeControlStartAttribute()->setValue(TestTimeControlStart(start));
        // A stop other than manual, so that a test can tell whether deleting a group has reset it.
        loudness->setTestTimeControlStop(TestTimeControlStopAutostopGateTime);
    }
    group->setLoudnessType(standard);
    g_configManager.addInstrumentGroup(group);
    return group;
}

// Null for a group with the SPL standard. The tests dereference the result without a check, so
// they do that for EBU groups only.
LoudnessLoudnessType* loudnessOf(AudioGroup* group)
{
    return dynamic_cast<LoudnessLoudnessType*>(group->getLoudnessType());
}

} // namespace

// Qt Test runs the slots in the order declared here, and a slot ending in _data supplies the rows
// of its namesake. colorBeforeInitIsZero has to stay ahead of initCreatesPrototypesInOfferOrder,
// and the slots that look up channel modes have to stay behind it.
class TestConfigManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void constructionLeavesEverythingEmpty();
    void colorBeforeInitIsZero();
    void initCreatesPrototypesInOfferOrder();
    void channelModeLookupIsExact_data();
    void channelModeLookupIsExact();
    void addTakesLowestFreeColor_data();
    void addTakesLowestFreeColor();
    void deletedColorIsReused();
    void deleteOfUnknownGroupDoesNothing();
    void deleteAllEmptiesPreset();
    void deletingTimecodeGroupUnlinksTimecodeStarts();
    void deletingOtherGroupKeepsTestTimes();
    void timecodeGroupLookup();
    void timecodeGroupNeverPossibleOnServedModel_data();
    void timecodeGroupNeverPossibleOnServedModel();
    void duplicateTakesNextFreeNameAndColor();
    void duplicateOfLongNameStaysUnique();
    void duplicateOfUnknownClassAddsNothing();
    void vectorscopeCount_data();
    void vectorscopeCount();
    void terminateDeletesPrototypesAndGroups();
    void cleanupTestCase();
};

void TestConfigManager::initTestCase()
{
    // Set before the configuration is initialised: in test mode QStandardPaths returns separate
    // directories, so paths taken from it do not lead to the user's own settings.
    QStandardPaths::setTestModeEnabled(true);
    GlobalConfigTest::buildDefinesOnce();
    // The configuration is shared by the whole process. Attributes already present mean it has
    // been initialised before, and a second init is left out.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
}

// Runs after each test function and each data row, also after a failed one, so the next starts
// with an empty preset. The groups go first; the counters then show that their instruments went
// with them.
void TestConfigManager::cleanup()
{
    g_configManager.deleteInstrumentGroups();
    QCOMPARE(CountedInstrument::s_alive, 0);
    QCOMPARE(TestAudioGroup::s_alive, 0);
}

void TestConfigManager::constructionLeavesEverythingEmpty()
{
    // A manager of its own, never initialised, so the result does not depend on what
    // g_configManager holds.
    ConfigManager manager;
    QVERIFY(manager.getInstrumentGroups().isEmpty());
    QVERIFY(manager.getLoudnessTypes().isEmpty());
    QVERIFY(manager.getChannelModes().isEmpty());
    QCOMPARE(manager.getChannelModeByName(QStringLiteral("stereo")), nullptr);
    QCOMPARE(manager.getPresetName(), QString());
    QCOMPARE(manager.getPresetNameAttribute()->getName(), QStringLiteral("PresetName"));
    QCOMPARE(manager.getPresetNameAttribute()->getLabel(), QStringLiteral("Preset Name"));
    QCOMPARE(manager.getPresetState(), 0);
    QCOMPARE(manager.getPresetLoadName(), QString());
    QCOMPARE(manager.getInternalPresetRootPath(), QStringLiteral("../../configfs/"));
    QVERIFY(manager.getConfigId().isNull());
}

// Runs before any test fills the palettes of this process.
void TestConfigManager::colorBeforeInitIsZero()
{
    // Emptied by hand as well, so the test holds even if the palette has been filled already.
    const QList<unsigned int> saved = g_identifierColors;
    g_identifierColors.clear();
    NonAudioGroup* first = addNonAudioGroup(QStringLiteral("A"));
    NonAudioGroup* second = addNonAudioGroup(QStringLiteral("B"));
    // Put back before the comparisons: a failing QCOMPARE returns at once and would leave the
    // palette empty for the tests that follow.
    g_identifierColors = saved;
    QCOMPARE(first->getIdentifierColorIndex(), 0);
    // With a palette the second group would get 1; without one there is no free index to find and
    // both end up with 0.
    QCOMPARE(second->getIdentifierColorIndex(), 0);
}

void TestConfigManager::initCreatesPrototypesInOfferOrder()
{
    // The only init() of the global manager in this class. Its counterpart is the terminate() in
    // cleanupTestCase().
    g_configManager.init();
    QCOMPARE(getInstrumentColorCount(), 32);
    QCOMPARE(getIdentifierColorCount(), 10);

    const QStringList standards{"SPL", "ITU_BS_1771", "EBU", "ATSC", "ARIB", "CALM", "OP-59", "AGCOM", "Custom"};
    QCOMPARE(objectNames(g_configManager.getLoudnessTypes()), standards);
    // Prototypes stand on their own and belong to no audio group.
    for (LoudnessType* standard : g_configManager.getLoudnessTypes())
        QCOMPARE(standard->getAudioGroup(), nullptr);

    const QStringList modes{"single", "multi", "stereo", "3.1", "5.0", "5.1", "7.1", "7.1dd", "Timecode"};
    const QList<ChannelMode*> prototypes = g_configManager.getChannelModes();
    QCOMPARE(prototypes.size(), modes.size());
    for (int i = 0; i < prototypes.size(); ++i) {
        QCOMPARE(prototypes.at(i)->getObjectName(), modes.at(i));
        // The type number equals the position in the list: "stereo" is 2 and "Timecode" is 8. The
        // rows of channelModeLookupIsExact use the same numbers, so a new mode in the middle
        // shifts both.
        QCOMPARE(prototypes.at(i)->getChannelModeType(), i);
    }
}

void TestConfigManager::channelModeLookupIsExact_data()
{
    QTest::addColumn<QString>("name");
    // A type of -1 stands for a name that must not be found.
    QTest::addColumn<int>("type");

    QTest::newRow("stereo") << "stereo" << 2;
    QTest::newRow("timecode") << "Timecode" << 8;
    QTest::newRow("7.1dd") << "7.1dd" << 7;
    QTest::newRow("other case") << "Stereo" << -1;
    QTest::newRow("lower-case timecode") << "timecode" << -1;
    QTest::newRow("trailing space") << "stereo " << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestConfigManager::channelModeLookupIsExact()
{
    QFETCH(QString, name);
    QFETCH(int, type);
    ChannelMode* mode = g_configManager.getChannelModeByName(name);
    if (type < 0) {
        QCOMPARE(mode, nullptr);
        return;
    }
    QVERIFY(mode);
    QCOMPARE(mode->getChannelModeType(), type);
    // The lookup hands out the pointer from the manager's own list, not a copy, so the mode lives
    // no longer than the manager's prototypes.
    QVERIFY(g_configManager.getChannelModes().contains(mode));
}

void TestConfigManager::addTakesLowestFreeColor_data()
{
    QTest::addColumn<QList<int>>("used");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty preset") << QList<int>{} << 0;
    QTest::newRow("0 1 3 used") << QList<int>{0, 1, 3} << 2;
    QTest::newRow("gap at 0") << QList<int>{1, 2} << 0;
    // The palette has ten identifier colours; with 0 to 9 taken, the choice falls back to 0 and
    // the colour is shared.
    QTest::newRow("all used") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << 0;
    // The second 0 changes nothing and 12 lies beyond the ten colours, so only 0 and 1 are taken
    // and 2 is the lowest free one.
    QTest::newRow("duplicates and out of range") << QList<int>{0, 0, 12, 1} << 2;
}

void TestConfigManager::addTakesLowestFreeColor()
{
    QFETCH(QList<int>, used);
    QFETCH(int, expected);
    // Each group is forced to the index of its row, whatever colour the add had given it; this is
    // how duplicates and out-of-range values get into the preset.
    for (int index : used)
        addNonAudioGroup(QStringLiteral("G%1").arg(index), index);
    NonAudioGroup* added = addNonAudioGroup(QStringLiteral("NEW"));
    QCOMPARE(added->getIdentifierColorIndex(), expected);
    // A new group goes to the end of the preset, even when its colour fills a gap further up.
    QCOMPARE(g_configManager.getInstrumentGroups().last(), added);
}

void TestConfigManager::deletedColorIsReused()
{
    addNonAudioGroup(QStringLiteral("A"));
    addNonAudioGroup(QStringLiteral("B"));
    addNonAudioGroup(QStringLiteral("C"));
    NonAudioGroup* fourth = addNonAudioGroup(QStringLiteral("D"));
    addNonAudioGroup(QStringLiteral("E"));
    QCOMPARE(identifierColors(), (QList<int>{0, 1, 2, 3, 4}));

    // Frees colour 3. E keeps its 4, as the remaining groups are not renumbered, so F gets 3
    // although it comes last, and the colours then read 0, 1, 2, 4, 3.
    g_configManager.deleteInstrumentGroup(fourth);
    QCOMPARE(groupNames(), (QStringList{"A", "B", "C", "E"}));
    NonAudioGroup* added = addNonAudioGroup(QStringLiteral("F"));
    QCOMPARE(added->getIdentifierColorIndex(), 3);
    QCOMPARE(groupNames(), (QStringList{"A", "B", "C", "E", "F"}));
}

void TestConfigManager::deleteOfUnknownGroupDoesNothing()
{
    addNonAudioGroup(QStringLiteral("A"));
    addNonAudioGroup(QStringLiteral("B"));
    const QList<InstrumentGroup*> before = g_configManager.getInstrumentGroups();

    // Shares its name with a group of the preset, which shows that groups are matched by pointer
    // and not by name. It lives on the stack, so the manager must not delete it; the count of 1
    // further down is this object.
    TestAudioGroup outside;
    outside.setObjectName(QStringLiteral("A"));
    g_configManager.deleteInstrumentGroup(&outside);
    g_configManager.deleteInstrumentGroup(nullptr);
    QCOMPARE(g_configManager.getInstrumentGroups(), before);
    QCOMPARE(TestAudioGroup::s_alive, 1);
    QCOMPARE(outside.getObjectName(), QStringLiteral("A"));
}

void TestConfigManager::deleteAllEmptiesPreset()
{
    TestAudioGroup* audio = addAudioGroup(QStringLiteral("AUDIO"), QStringLiteral("EBU"), 0);
    // The group takes over the instrument, so deleting the group has to bring the instrument count
    // back to 0 too.
    audio->addInstrument(new CountedInstrument(QStringLiteral("AInstrument")));
    addNonAudioGroup(QStringLiteral("NON AUDIO"));
    QCOMPARE(CountedInstrument::s_alive, 1);

    g_configManager.deleteInstrumentGroups();
    QVERIFY(g_configManager.getInstrumentGroups().isEmpty());
    QCOMPARE(TestAudioGroup::s_alive, 0);
    QCOMPARE(CountedInstrument::s_alive, 0);
}

void TestConfigManager::deletingTimecodeGroupUnlinksTimecodeStarts()
{
    // LINKED and RECALC start their measurement by timecode, GATED starts another way, and SPL has
    // no test times at all. All of them use a stop or standard that would show an unwanted change.
    TestAudioGroup* linked = addAudioGroup(QStringLiteral("LINKED"), QStringLiteral("EBU"), TestTimeControlStartTimecode);
    TestAudioGroup* recalc = addAudioGroup(QStringLiteral("RECALC"), QStringLiteral("EBU"), TestTimeControlStartTimecodeRecalc);
    TestAudioGroup* gated = addAudioGroup(QStringLiteral("GATED"), QStringLiteral("EBU"), TestTimeControlStartAutostartGate);
    TestAudioGroup* spl = addAudioGroup(QStringLiteral("SPL"), QStringLiteral("SPL"), 0);
    addNonAudioGroup(QStringLiteral("NON AUDIO"));
    // The channel mode is what makes this the timecode group; its SPL standard plays no part in
    // that.
    TestAudioGroup* timecode = addAudioGroup(QStringLiteral("TC"), QStringLiteral("SPL"), 0, QStringLiteral("Timecode"));
    QVERIFY(timecode->isTimecode());
    QVERIFY(!loudnessOf(spl));

    g_configManager.deleteInstrumentGroup(timecode);
    QCOMPARE(groupNames(), (QStringList{"LINKED", "RECALC", "GATED", "SPL", "NON AUDIO"}));
    // Without a timecode group neither start can work, so both fall back to Autostart. The stop
    // changes as well, from the gate time set by the helper to manual.
    for (TestAudioGroup* group : {linked, recalc}) {
        QCOMPARE(loudnessOf(group)->getTestTimeControlStart(), TestTimeControlStartAutostart);
        QCOMPARE(loudnessOf(group)->getTestTimeControlStop(), TestTimeControlStopManual);
    }
    // A start that does not depend on timecode keeps both values.
    QCOMPARE(loudnessOf(gated)->getTestTimeControlStart(), TestTimeControlStartAutostartGate);
    QCOMPARE(loudnessOf(gated)->getTestTimeControlStop(), TestTimeControlStopAutostopGateTime);
    QCOMPARE(spl->getLoudnessType()->getObjectName(), QStringLiteral("SPL"));
}

void TestConfigManager::deletingOtherGroupKeepsTestTimes()
{
    TestAudioGroup* linked = addAudioGroup(QStringLiteral("LINKED"), QStringLiteral("EBU"), TestTimeControlStartTimecode);
    addAudioGroup(QStringLiteral("TC"), QStringLiteral("SPL"), 0, QStringLiteral("Timecode"));
    // Starts by timecode itself but is not the timecode group, so deleting it must not touch
    // LINKED while TC is still in the preset.
    TestAudioGroup* stereo = addAudioGroup(QStringLiteral("STEREO"), QStringLiteral("EBU"), TestTimeControlStartTimecodeRecalc);
    NonAudioGroup* nonAudio = addNonAudioGroup(QStringLiteral("NON AUDIO"));

    g_configManager.deleteInstrumentGroup(stereo);
    g_configManager.deleteInstrumentGroup(nonAudio);
    QCOMPARE(loudnessOf(linked)->getTestTimeControlStart(), TestTimeControlStartTimecode);
    QCOMPARE(loudnessOf(linked)->getTestTimeControlStop(), TestTimeControlStopAutostopGateTime);
}

void TestConfigManager::timecodeGroupLookup()
{
    QCOMPARE(g_configManager.getTimecodeAudioGroup(), nullptr);
    addNonAudioGroup(QStringLiteral("NON AUDIO"));
    addAudioGroup(QStringLiteral("STEREO"), QStringLiteral("EBU"), 0);
    QCOMPARE(g_configManager.getTimecodeAudioGroup(), nullptr);
    // With two timecode groups the lookup returns the one that comes first in the preset.
    TestAudioGroup* first = addAudioGroup(QStringLiteral("TC1"), QStringLiteral("SPL"), 0, QStringLiteral("Timecode"));
    addAudioGroup(QStringLiteral("TC2"), QStringLiteral("SPL"), 0, QStringLiteral("Timecode"));
    QCOMPARE(g_configManager.getTimecodeAudioGroup(), first);
}

void TestConfigManager::timecodeGroupNeverPossibleOnServedModel_data()
{
    QTest::addColumn<bool>("sdi");
    QTest::newRow("served model") << false;
    QTest::newRow("SDI variant") << true;
}

void TestConfigManager::timecodeGroupNeverPossibleOnServedModel()
{
    QFETCH(bool, sdi);
    const bool wasSdi = g_globalConfig->isOv5Sdi();
    g_globalConfig->setOv5Sdi(sdi);
    addAudioGroup(QStringLiteral("STEREO"), QStringLiteral("EBU"), 0);
    // The result is stored and the SDI flag put back before the check, because a failing QVERIFY
    // returns at once and would leave the flag changed for later tests.
    const bool possible = g_configManager.isTimecodeGroupPossible();
    g_globalConfig->setOv5Sdi(wasSdi);
    QVERIFY(!possible);
}

void TestConfigManager::duplicateTakesNextFreeNameAndColor()
{
    NonAudioGroup* source = addNonAudioGroup(QStringLiteral("GRP-1"));
    addNonAudioGroup(QStringLiteral("GRP-1-2"));
    // Forced from colour 2 to 3, which leaves a gap at 2. The first copy fills it, and the second
    // takes 4, the next free index.
    addNonAudioGroup(QStringLiteral("OTHER"), 3);

    // The suffix goes behind the whole name, so the "-1" of the source is not counted up.
    // "GRP-1-2" is taken, hence the first copy becomes "GRP-1-3" and the next one "GRP-1-4".
    g_configManager.duplicateInstrumentGroup(source);
    QCOMPARE(groupNames(), (QStringList{"GRP-1", "GRP-1-2", "OTHER", "GRP-1-3"}));
    QCOMPARE(identifierColors(), (QList<int>{0, 1, 3, 2}));

    g_configManager.duplicateInstrumentGroup(source);
    QCOMPARE(groupNames(), (QStringList{"GRP-1", "GRP-1-2", "OTHER", "GRP-1-3", "GRP-1-4"}));
    QCOMPARE(identifierColors(), (QList<int>{0, 1, 3, 2, 4}));
}

// A copy never takes a name the preset already holds, even where the suffix would
// make the name too long.
void TestConfigManager::duplicateOfLongNameStaysUnique()
{
    // 14 characters: with a suffix such as "-2" the name would have 16, one more than the 15
    // checked below. The test leaves open how the name is shortened and asks only for a different
    // one that fits.
    const QString longName = QStringLiteral("ABCDEFGHIJKLMN");
    QCOMPARE(longName.size(), 14);
    NonAudioGroup* source = addNonAudioGroup(longName);

    g_configManager.duplicateInstrumentGroup(source);
    const QStringList names = groupNames();
    QCOMPARE(names.size(), 2);
    QCOMPARE(names.first(), longName);
    QVERIFY(names.last() != longName);
    QVERIFY(names.last().size() <= 15);
}

void TestConfigManager::duplicateOfUnknownClassAddsNothing()
{
    // The copy has to be made by class name, and "TestAudioGroup" is not one the factory can
    // build. The preset must then stay as it was, with no half-made group in it, and the source
    // must keep its instrument.
    TestAudioGroup* source = addAudioGroup(QStringLiteral("GRP"), QStringLiteral("EBU"), 0);
    source->addInstrument(new CountedInstrument(QStringLiteral("AInstrument")));
    const QList<InstrumentGroup*> before = g_configManager.getInstrumentGroups();

    g_configManager.duplicateInstrumentGroup(source);
    g_configManager.duplicateInstrumentGroup(nullptr);
    QCOMPARE(g_configManager.getInstrumentGroups(), before);
    QCOMPARE(source->getInstrumentsCount(), 1);
}

void TestConfigManager::vectorscopeCount_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("dual");

    QTest::newRow("none") << 0 << false;
    QTest::newRow("one") << 1 << false;
    QTest::newRow("two") << 2 << true;
    // Dual mode means exactly two vectorscopes; a third one ends it.
    QTest::newRow("three") << 3 << false;
}

void TestConfigManager::vectorscopeCount()
{
    QFETCH(int, count);
    QFETCH(bool, dual);
    // A group holds one instrument of a class, so the vectorscopes go to three groups.
    QList<TestAudioGroup*> groups;
    // All three groups exist in each row and carry a program meter, so a count that took in other
    // instruments or empty groups would be too high.
    for (int i = 0; i < 3; ++i) {
        groups.append(addAudioGroup(QStringLiteral("G%1").arg(i), QStringLiteral("EBU"), 0));
        groups.last()->addInstrument(new CountedInstrument(QStringLiteral("ProgramMeterInstrument")));
    }
    for (int i = 0; i < count; ++i)
        groups.at(i)->addInstrument(new CountedInstrument(QStringLiteral("VectorscopeInstrument")));
    QCOMPARE(g_configManager.getVectorscopeCount(), count);
    QCOMPARE(g_configManager.isDualVectorscopeMode(), dual);
}

void TestConfigManager::terminateDeletesPrototypesAndGroups()
{
    ConfigManager manager;
    manager.init();
    QCOMPARE(manager.getLoudnessTypes().size(), 9);
    auto* group = new TestAudioGroup();
    // The mode comes from the local manager, so group and prototype belong to the manager that is
    // terminated below.
    group->setChannelMode(manager.getChannelModeByName(QStringLiteral("stereo")));
    manager.addInstrumentGroup(group);

    manager.terminate();
    QVERIFY(manager.getLoudnessTypes().isEmpty());
    QVERIFY(manager.getChannelModes().isEmpty());
    QVERIFY(manager.getInstrumentGroups().isEmpty());
    // An empty list alone would not prove that the group was deleted; the counter does.
    QCOMPARE(TestAudioGroup::s_alive, 0);
}

void TestConfigManager::cleanupTestCase()
{
    // Ends what initCreatesPrototypesInOfferOrder began. The groups are gone by then, as cleanup()
    // has run after the last test.
    g_configManager.terminate();
}

QUILLON_TEST(TestConfigManager)
#include "tst_configmanager.moc"
