/*
 * Drives the audio group calls of a CInstrumentsClient running as role 1 and checks their effects
 * in the global configuration manager, the preset file and the calls recorded by the host. A case
 * starts from the fixture preset with the groups MAIN, EMPTY and STATUS, and adds groups with
 * addAudioGroup() where it needs them. The data-driven cases pair a _data slot, which lists rows
 * of input and expected result, with the slot that runs once per row. Groups sit in process-wide
 * state but may point at domains that are locals of a test, so those tests delete the groups
 * before they return.
 */
#include "listedgroup.h"
#include "runningclient.h"
#include "stubinstrument.h"
#include "testregistry.h"

#include "client/groupoperations.h"
#include "client/presetlocker.h"
#include "config/channelmode/channelmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/schemecolor.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/domain.h"

#include <QTest>

#include <memory>
#include <vector>

namespace GroupOperationsTest {

using namespace NSInstruments;

namespace {

// A domain without boards that carries the label a test gives it.
class LabelledDomain : public Domain
{
public:
    // The label differs from the object name, as a translated one does.
    explicit LabelledDomain(const QString& name)
        : Domain(name, {})
        , label(QStringLiteral("Eingang ") + name)
    {
    }
    // For the name "analog" this answers "Eingang analog". A rule that looked at labels would not
    // find the names used in domainRule_data() and would miss the refusals expected there.
    QString getLabel() const override { return label; }
    QString getPhysicalChannelLabel(int) const override { return QString(); }
    QString getPhysicalShortChannelLabel(int) const override { return QString(); }
    // Also false for the domains named "digital", so the refusals these tests expect have to come
    // from the object name.
    bool isDigital() const override { return false; }

private:
    QString label;
};

using ProbeGroup = ListedGroup<AudioGroup>;

// An audio group on the domain, holding one instrument when used.
AudioGroup* addAudioGroup(const QString& name, Domain* domain, bool used)
{
    // The locker lives to the end of the function, so the group gets its name, domain and
    // instrument and joins the preset under one lock.
    const PresetLocker locker;
    // The group lists the same name, "Probe", that the stub instrument below carries.
    auto* group = new ProbeGroup({QStringLiteral("Probe")});
    group->setObjectName(name);
    group->setDomain(domain);
    if (used)
        group->addInstrument(new StubInstrument(QStringLiteral("Probe"), group));
    // From here on the group belongs to the preset; callers use the returned pointer but do not
    // delete it.
    g_configManager.addInstrumentGroup(group);
    return group;
}

// Searches by object name, not by the label shown to the user, and answers null for an unknown
// name. setLoudnessType() relies on the null to recognise a text that is no standard.
LoudnessType* prototypeNamed(const QString& objectName)
{
    for (LoudnessType* prototype : g_configManager.getLoudnessTypes()) {
        if (prototype->getObjectName() == objectName)
            return prototype;
    }
    return nullptr;
}

// "name loudness empty/used allowed/refused" per record.
QStringList describe(const GroupListItem* items, int count)
{
    QStringList lines;
    for (int i = 0; i < count; ++i) {
        // The arg() with four texts fills all places in one pass, so a percent sign in a group
        // name cannot be taken for a place marker.
        lines << QStringLiteral("%1 [%2] %3 %4")
                     .arg(items[i].name, items[i].loudnessType, items[i].empty ? "empty" : "used",
                          items[i].domainNotAllowed ? "refused" : "allowed");
    }
    return lines;
}

} // namespace

// The audio group operations of the plug-in object in this process, on the menu view,
// and the rule for the input domains of audio groups.
class TestGroupOperations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void domainRule_data();
    void domainRule();
    void groupListOfPreset();
    void groupListWithoutAudioGroups();
    void loudnessListInPrototypeOrder();
    void listsRefuseNullPointers();
    void newGroupFollowsLastUsedGroup();
    void newGroupTakesTheStandardByItsLabel_data();
    void newGroupTakesTheStandardByItsLabel();
    void newGroupWithoutUsedGroups();
    void newGroupRefusedAtTwelve();
    void removeGroup_data();
    void removeGroup();
    void setLoudnessType_data();
    void setLoudnessType();
};

void TestGroupOperations::initTestCase()
{
    // Sends the writable QStandardPaths locations to test folders, so the settings of the user
    // running the tests stay untouched. It has to happen before the first client starts.
    QStandardPaths::setTestModeEnabled(true);
}

// Groups as "kind+" (used) or "kind-" (empty) in preset order; "none" has no domain.
void TestGroupOperations::domainRule_data()
{
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("tested");
    QTest::addColumn<bool>("allowed");
    const QString analog = QStringLiteral("analog");
    const QString spdif = QStringLiteral("digital SPDIF");
    // The whole name counts: "digital" is also the beginning of the S/PDIF name, yet the two are
    // different kinds.
    const QString aes = QStringLiteral("digital");
    QTest::newRow("S/PDIF beside used analog") << QStringList{"analog+"} << spdif << false;
    QTest::newRow("analog beside used analog") << QStringList{"analog+"} << analog << true;
    QTest::newRow("AES beside used analog") << QStringList{"analog+"} << aes << false;
    QTest::newRow("analog beside used AES") << QStringList{"digital+"} << analog << false;
    QTest::newRow("AES beside used AES") << QStringList{"digital+"} << aes << true;
    // "Digital AES" is not the object name "digital", so it has no kind and nothing refuses it.
    QTest::newRow("a label is no name") << QStringList{"analog+"} << QStringLiteral("Digital AES") << true;
    QTest::newRow("unknown name has no kind") << QStringList{"digital SPDIF+"} << QStringLiteral("AuxIn") << true;
    // Preset order decides: the first used group with a known kind fixes it. With S/PDIF first and
    // analog second, S/PDIF stays allowed here and analog is refused in the next row.
    QTest::newRow("later used analog leaves S/PDIF")
        << QStringList{"digital SPDIF+", "analog+"} << spdif << true;
    QTest::newRow("later used analog is refused") << QStringList{"digital SPDIF+", "analog+"} << analog << false;
    QTest::newRow("empty groups never count") << QStringList{"analog-", "digital-"} << spdif << true;
    // "AuxIn+" has an unknown name and "none+" no domain, so both are passed over although used;
    // "analog+" in third place fixes the kind and S/PDIF is refused.
    QTest::newRow("groups of no kind do not fix one") << QStringList{"AuxIn+", "none+", "analog+"} << spdif << false;
    QTest::newRow("no groups") << QStringList{} << spdif << true;
    QTest::newRow("null domain") << QStringList{"analog+"} << QString() << true;
}

void TestGroupOperations::domainRule()
{
    QFETCH(QStringList, groups);
    QFETCH(QString, tested);
    QFETCH(bool, allowed);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    // The fixture's own used group would otherwise come first and fix the kind before the groups
    // of the row.
    g_configManager.deleteInstrumentGroups();
    // Each domain has its own heap object, so the pointers handed to the groups stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<Domain>> domains;
    for (const QString& group : groups) {
        // "digital SPDIF+" becomes the name "digital SPDIF" and a used group; "none+" becomes a
        // used group with a null domain.
        const QString label = group.chopped(1);
        Domain* domain = nullptr;
        if (label != QLatin1String("none")) {
            domains.push_back(std::make_unique<LabelledDomain>(label));
            domain = domains.back().get();
        }
        addAudioGroup(group, domain, group.endsWith(QLatin1Char('+')));
    }
    LabelledDomain testedDomain(tested);
    // The row "null domain" carries an empty name, which is turned into a null pointer here.
    QCOMPARE(isDomainAllowedOnOV5(tested.isEmpty() ? nullptr : &testedDomain), allowed);
    // The domains die at the end of this function, before the running client does, so the groups
    // pointing at them have to go first.
    g_configManager.deleteInstrumentGroups();
}

void TestGroupOperations::groupListOfPreset()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    LabelledDomain analog(QStringLiteral("analog"));
    LabelledDomain spdif(QStringLiteral("digital SPDIF"));
    addAudioGroup(QStringLiteral("DESK"), &analog, true);
    // Added without an instrument, yet its record is expected to read "used" below; the fixture's
    // EMPTY is the one that reads "empty".
    addAudioGroup(QStringLiteral("SPDIF"), &spdif, false);
    GroupListItem* items = nullptr;
    int count = 0;
    QVERIFY(running.client.QueryGroupList(&items, &count));
    // The preset's used AES group fixes the kind before the analog one.
    QCOMPARE(describe(items, count), (QStringList{"MAIN [EBU R128] used allowed", "EMPTY [EBU R128] empty refused",
                                                  "STATUS [] used allowed", "DESK [] used refused",
                                                  "SPDIF [] used refused"}));
    const QColor main = getQtIdentifierColor(3);
    QCOMPARE(QColor(items[0].red, items[0].green, items[0].blue, items[0].alpha), main);
    // The array goes back to the client that made it, and the caller's pointer is reset to null,
    // unlike with FreeRasterPixelArray(), which leaves it.
    running.client.FreeGroupList(&items);
    QCOMPARE(items, nullptr);
    // Both domains are locals, so the groups must not outlive this function.
    g_configManager.deleteInstrumentGroups();
}

void TestGroupOperations::groupListWithoutAudioGroups()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    g_configManager.deleteInstrumentGroup(groupNamed(QStringLiteral("MAIN")));
    g_configManager.deleteInstrumentGroup(groupNamed(QStringLiteral("EMPTY")));
    GroupListItem* items = nullptr;
    int count = 0;
    // False does not mean that there is no list: with only STATUS left the call still hands out
    // one record, which has to be freed.
    QVERIFY(!running.client.QueryGroupList(&items, &count));
    QCOMPARE(describe(items, count), QStringList{"STATUS [] used allowed"});
    running.client.FreeGroupList(&items);
}

void TestGroupOperations::loudnessListInPrototypeOrder()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    LoudnessListItem* items = nullptr;
    int count = 0;
    // The result is false although the list is filled, so a caller has to go by the count and the
    // array.
    QVERIFY(!running.client.QueryLoudnessList(&items, &count));
    const QList<LoudnessType*> prototypes = g_configManager.getLoudnessTypes();
    QCOMPARE(count, int(prototypes.size()));
    // Keeps the loop below from passing on an empty or very short list.
    QVERIFY(count >= 8);
    // The records carry the labels of the standards, not their object names.
    for (int i = 0; i < count; ++i)
        QCOMPARE(items[i].name, prototypes[i]->getLabel());
    running.client.FreeLoudnessList(&items);
    QCOMPARE(items, nullptr);
}

void TestGroupOperations::listsRefuseNullPointers()
{
    // This client was never started, so the null checks have to work without a loaded preset.
    CInstrumentsClient client;
    GroupListItem* groups = nullptr;
    LoudnessListItem* standards = nullptr;
    // An arbitrary count that must survive: a refused call leaves the other, valid pointer's
    // target alone too.
    int count = 17;
    QVERIFY(!client.QueryGroupList(nullptr, &count));
    QVERIFY(!client.QueryGroupList(&groups, nullptr));
    QVERIFY(!client.QueryLoudnessList(nullptr, &count));
    QVERIFY(!client.QueryLoudnessList(&standards, nullptr));
    QCOMPARE(count, 17);
    QCOMPARE(groups, nullptr);
    QCOMPARE(standards, nullptr);
    client.FreeGroupList(nullptr);
    // Here the argument is valid but the list it points to is null, the second case that freeing
    // has to accept.
    client.FreeLoudnessList(&standards);
}

// The model is the last used audio group: its domain and its channels' domain indexes.
void TestGroupOperations::newGroupFollowsLastUsedGroup()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    AudioGroup* main = audioGroupNamed(QStringLiteral("MAIN"));
    AudioGroup* desk = addAudioGroup(QStringLiteral("DESK"), g_boardController.getDomainByName("analog"), true);
    {
        const PresetLocker locker;
        desk->setChannelMode(g_configManager.getChannelModeByName(QStringLiteral("stereo")));
        // The indexes are swapped on purpose: a new group that merely numbered its channels 0, 1
        // would not match the expected 1, 0.
        desk->setDomainIndex(0, 1);
        desk->setDomainIndex(1, 0);
    }
    // If both used groups had the same domain, the test could not tell which of them served as the
    // model.
    QVERIFY(main->getDomain() != desk->getDomain());
    QVERIFY(running.client.isNewAudiogroupAllowed());

    const QString name = running.client.AddNewAudioGroup(QString(), QStringLiteral("ignored"));
    QVERIFY(!name.isEmpty());
    AudioGroup* added = audioGroupNamed(name);
    QVERIFY(added);
    QCOMPARE(groupNames().last(), name);
    QCOMPARE(added->getDomain(), desk->getDomain());
    QCOMPARE(added->getDomainIndices(), (QList<int>{1, 0}));
    QVERIFY(added->getChannelMode()->isStereo());
    // An empty standard selects the first prototype.
    QCOMPARE(added->getLoudnessType()->getObjectName(), g_configManager.getLoudnessTypes().first()->getObjectName());
    // The host's calls were cleared once the client had started, so this list shows that adding
    // one group asks for exactly one refresh.
    QCOMPARE(running.host.callsOf(QStringLiteral("ForceInstrumentRefresh")),
             QStringList{"ForceInstrumentRefresh(1)"});
    // The new group is already in the preset file when the call returns.
    QVERIFY(running.presetText().contains(name.toUtf8()));

    const QString spl = running.client.AddNewAudioGroup(QStringLiteral("SPL"), QString());
    QCOMPARE(audioGroupNamed(spl)->getLoudnessType()->getObjectName(), QStringLiteral("SPL"));
}

// The configurator passes the text its loudness box shows, the standard's label.
void TestGroupOperations::newGroupTakesTheStandardByItsLabel_data()
{
    QTest::addColumn<QString>("standard");
    for (const char* standard : {"EBU", "ATSC", "ITU_BS_1771", "SPL"})
        QTest::newRow(standard) << QString::fromLatin1(standard);
}

void TestGroupOperations::newGroupTakesTheStandardByItsLabel()
{
    QFETCH(QString, standard);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    // Guards the next line, which uses the prototype without a check.
    QVERIFY(prototypeNamed(standard));
    const QString name = running.client.AddNewAudioGroup(prototypeNamed(standard)->getLabel(), QString());
    QVERIFY(!name.isEmpty());
    QCOMPARE(audioGroupNamed(name)->getLoudnessType()->getObjectName(), standard);
}

void TestGroupOperations::newGroupWithoutUsedGroups()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    {
        const PresetLocker locker;
        // MAIN was the only used audio group, so there is no model left; STATUS is not an audio
        // group and cannot serve as one. The new group then takes the first domain of the board
        // controller.
        audioGroupNamed(QStringLiteral("MAIN"))->removeAllInstruments();
    }
    const QString name = running.client.AddNewAudioGroup(QString(), QString());
    QVERIFY(!name.isEmpty());
    QCOMPARE(audioGroupNamed(name)->getDomain(), g_boardController.getDomains().first());
}

void TestGroupOperations::newGroupRefusedAtTwelve()
{
    RunningClient running(1);
    QVERIFY(running.isRunning());
    // Ten groups, G2 to G11, join MAIN and EMPTY, which makes twelve audio groups.
    for (int i = 2; i < 12; ++i)
        addAudioGroup(QStringLiteral("G%1").arg(i), nullptr, false);
    // Written first so that the text read next already holds all twelve, and a group added by the
    // refused call would show as a difference.
    QVERIFY(g_configManager.save());
    const QByteArray saved = running.presetText();
    const QStringList before = groupNames();
    running.host.calls.clear();

    QVERIFY(!running.client.isNewAudiogroupAllowed());
    // Has to exist before the call whose message it is to catch.
    TestSupport::MessageCapture messages;
    QCOMPARE(running.client.AddNewAudioGroup(QString(), QString()), QString());
    QVERIFY(messages.lines().contains(QStringLiteral("New Audio Group is not allowed. CInstrumentsClient::AddNewAudioGroup()")));
    QCOMPARE(groupNames(), before);
    QCOMPARE(running.presetText(), saved);
    QVERIFY(running.host.calls.isEmpty());

    // Eleven audio groups remain, and one more is allowed again.
    g_configManager.deleteInstrumentGroup(groupNamed(QStringLiteral("G11")));
    QVERIFY(running.client.isNewAudiogroupAllowed());
}

void TestGroupOperations::removeGroup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("removed");
    QTest::newRow("empty audio group") << "EMPTY" << true;
    QTest::newRow("used audio group") << "MAIN" << true;
    // Despite its name, RemoveAudioGroup() removes groups of other kinds as well.
    QTest::newRow("non-audio group") << "STATUS" << true;
    QTest::newRow("unknown name") << "NOPE" << false;
    QTest::newRow("empty name") << "" << false;
}

void TestGroupOperations::removeGroup()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    const QByteArray saved = running.presetText();
    const int groups = int(g_configManager.getInstrumentGroups().size());
    QCOMPARE(running.client.RemoveAudioGroup(name), removed);
    QCOMPARE(int(g_configManager.getInstrumentGroups().size()), groups - (removed ? 1 : 0));
    // Holds in every row: the group is either gone now or never existed.
    QCOMPARE(groupNamed(name), nullptr);
    // A removal rewrites the preset file and brings one host call; a failed one does neither.
    QCOMPARE(running.presetText() == saved, !removed);
    QCOMPARE(running.host.calls.size(), removed ? 1 : 0);
}

void TestGroupOperations::setLoudnessType_data()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("changed");
    QTest::newRow("empty audio group") << "EMPTY" << "SPL" << true;
    // Only an audio group without instruments may change its standard; MAIN holds one and keeps
    // its own.
    QTest::newRow("group with instrument") << "MAIN" << "SPL" << false;
    QTest::newRow("non-audio group") << "STATUS" << "SPL" << false;
    QTest::newRow("unknown group") << "NOPE" << "SPL" << false;
    QTest::newRow("unknown label") << "EMPTY" << "Bogus" << false;
}

void TestGroupOperations::setLoudnessType()
{
    QFETCH(QString, group);
    QFETCH(QString, label);
    QFETCH(bool, changed);
    RunningClient running(1);
    QVERIFY(running.isRunning());
    // "SPL" is turned into that prototype's label, as the call expects; "Bogus" has no prototype
    // and is passed as it stands.
    const QString labelText = prototypeNamed(label) ? prototypeNamed(label)->getLabel() : label;
    const QByteArray saved = running.presetText();
    QCOMPARE(running.client.SetLoudnessType(group, labelText), changed);
    QCOMPARE(running.presetText() == saved, !changed);
    AudioGroup* target = audioGroupNamed(group);
    // Null for NOPE, which does not exist, and for STATUS, which is no audio group; those rows
    // rest on the result and the unchanged file.
    if (target)
        QCOMPARE(target->getLoudnessType()->getObjectName() == label, changed);
    // MAIN keeps its one instrument in every row, including the one that tries to change its
    // standard.
    QCOMPARE(audioGroupNamed(QStringLiteral("MAIN"))->getInstrumentsCount(), 1);
}

QUILLON_TEST(TestGroupOperations)

} // namespace GroupOperationsTest

#include "tst_groupoperations.moc"
