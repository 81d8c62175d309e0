/*
 * Checks how instrument groups create, order, own, save, load, copy, name and colour their
 * contents. The tests work either on a stand-alone group with countable instruments or on groups
 * placed in the global preset, and compare saved XML with fixture texts. Most of the ownership
 * checks rest on a shared count of living instruments, which is reset before a test and must be
 * back at zero after it. The preset is shared as well, so groups put there are taken out again by
 * a scope object before the check that follows the test.
 */
#include "testregistry.h"
#include "testsupport.h"
#include "countedinstrument.h"

#include "config/configmanager.h"
#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "config/schemecolor.h"
#include "datamodel/numericattribute.h"
#include "instrument/globalkeyboardinstrument.h"
#include "instrument/instrument.h"
#include "menubase/globalaction.h"
#include "utility/fastxml.h"

#include <QTest>

#include <memory>


using ConfigTest::CountedInstrument;

namespace {

// A group that holds the classes A, B and C, in that order, and can also create
// instruments of the class Odd, which it does not list.
class TestGroup : public InstrumentGroup
{
public:
    // These three answers are fixed; the tests depend on the class name, the catalogue below and
    // the factory.
    bool isAudio() override { return true; }
    MenuScreen* createMenu() override { return nullptr; }
    QString className() override { return QStringLiteral("TestGroup"); }
    // The order here is the order the group sorts into, and OddInstrument is left out on purpose
    // so that the tests can tell "can be created" from "is listed".
    QStringList getInstrumentClassNames() override { return {"AInstrument", "BInstrument", "CInstrument"}; }
    Instrument* createInstrument(const QString& className) override
    {
        // The comparison is exact, and the caller owns the new instrument. For a class outside the
        // four the answer is null, which makes such an element of a file an unknown one.
        if (getInstrumentClassNames().contains(className) || className == QLatin1String("OddInstrument"))
            return new CountedInstrument(className);
        return nullptr;
    }
};

// Turns a list into its class names, so that order and duplicates can be compared without knowing
// the pointers a load created.
QStringList classNames(const QList<Instrument*>& instruments)
{
    QStringList names;
    for (Instrument* instrument : instruments)
        names.append(instrument->className());
    return names;
}

QString groupFixtureText(const QString& name)
{
    return QString::fromUtf8(TestSupport::readFile(TestSupport::testData("config/") + name));
}

// Loads a group from text. A failed QVERIFY leaves only this helper, so the calling test runs on
// with the group as it was. The parsed tree is freed on return; what a group has to write again
// later, unknown elements included, must therefore not point into it.
void loadGroup(InstrumentGroup& group, const QString& text)
{
    std::unique_ptr<XmlNode> root = TestSupport::parse(text);
    QVERIFY(root);
    group.load(root.get());
}

// Groups put into the current preset for one test and deleted with it.
class PresetGroups
{
public:
    // Runs at the end of the test's scope, also when a failed check returns early, so the preset
    // is empty again by the time cleanup() looks at it.
    ~PresetGroups()
    {
        for (InstrumentGroup* group : m_groups)
            g_configManager.deleteInstrumentGroup(group);
    }
    // The group is named before it joins the preset. The returned pointer is borrowed: the group
    // is deleted by the destructor above, so a test must not delete it or put it into a smart
    // pointer.
    InstrumentGroup* add(const QString& name)
    {
        auto* group = new NonAudioGroup();
        group->setObjectName(name);
        g_configManager.addInstrumentGroup(group);
        m_groups.append(group);
        return group;
    }

private:
    // The groups added through this object, in the order they were added; other groups in the
    // preset are not touched.
    QList<InstrumentGroup*> m_groups;
};

} // namespace

// Qt Test runs these slots in the order of declaration, with init() and cleanup() around each data
// row and not just around each function. A slot ending in _data supplies the rows for the slot of
// the same name without that ending.
class TestInstrumentGroup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void createByTypeKnowsExactClassNamesOnly_data();
    void createByTypeKnowsExactClassNamesOnly();
    void nonAudioGroupAnswers();
    void nonAudioGroupOffersSdiOnlyOnSdiVariant();
    void addKeepsOneInstrumentPerClassInCatalogueOrder();
    void instrumentFromFileOfUnlistedClassStaysUntilNextAdd();
    void removeHandsInstrumentBackAndDeleteEmpties();
    void saveLoadRoundTripKeepsChildOrder();
    void groupWithoutInstrumentsWritesNoInstrumentsElement();
    void loadToleratesMissingAndUnknownElements_data();
    void loadToleratesMissingAndUnknownElements();
    void nonAudioGroupSkipsInstrumentsTheFactoryDoesNotKnow();
    void unknownInstrumentsAreKeptInPlaceButAreNoInstruments_data();
    void unknownInstrumentsAreKeptInPlaceButAreNoInstruments();
    void copyKeepsUnknownInstruments();
    void objectNameAllowed_data();
    void objectNameAllowed();
    void copyIsNamedAfterSource_data();
    void copyIsNamedAfterSource();
    void copyKeepsContentAndStaysOutOfPreset();
    void copyOfUnknownClassIsNull();
    void identifierColorComesFromPalette();
};

// Instruments take their item tables at construction, as after the start-up.
void TestInstrumentGroup::initTestCase()
{
    initDefines();
}

// Starts the count afresh, so that instruments left over by one failed test do not fail the tests
// after it.
void TestInstrumentGroup::init()
{
    CountedInstrument::s_alive = 0;
}

// Runs after the locals of the test are gone. A count of zero therefore shows that the groups
// deleted their instruments on destruction, including those that had been dropped from the list
// but kept alive.
void TestInstrumentGroup::cleanup()
{
    QCOMPARE(CountedInstrument::s_alive, 0);
    QVERIFY(g_configManager.getInstrumentGroups().isEmpty());
}

void TestInstrumentGroup::createByTypeKnowsExactClassNamesOnly_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("created");

    QTest::newRow("NonAudioGroup") << "NonAudioGroup" << true;
    QTest::newRow("lower case") << "nonaudiogroup" << false;
    QTest::newRow("audio lower case") << "audiogroup" << false;
    // Neither case nor surrounding blanks are evened out: the type must match to the letter.
    QTest::newRow("trailing space") << "NonAudioGroup " << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("other element") << "InstrumentGroups" << false;
}

// The new group belongs to the caller, and an unknown type gives null, so the content is looked at
// only when there is a group. A new group reports the type it was asked for and holds no
// instruments.
void TestInstrumentGroup::createByTypeKnowsExactClassNamesOnly()
{
    QFETCH(QString, type);
    QFETCH(bool, created);
    std::unique_ptr<InstrumentGroup> group(InstrumentGroup::createByType(type));
    QCOMPARE(bool(group), created);
    if (group) {
        QCOMPARE(group->className(), type);
        QCOMPARE(group->getInstrumentsCount(), 0);
    }
}

// Pins the answers of a new group that is in no preset. The colour index is 0 here; a group that
// joins a preset can get another one, as identifierColorComesFromPalette() shows.
void TestInstrumentGroup::nonAudioGroupAnswers()
{
    NonAudioGroup group;
    QCOMPARE(group.getObjectName(), QStringLiteral("NON AUDIO"));
    QCOMPARE(group.className(), QStringLiteral("NonAudioGroup"));
    QVERIFY(!group.isAudio());
    QVERIFY(!group.isDigital());
    QVERIFY(!group.isLoggingEnabled());
    QVERIFY(!group.isRecalcEnabled());
    QCOMPARE(group.getIdentifierColorIndex(), 0);
    QCOMPARE(group.getIdentifierColorIndexAttribute()->getName(), QStringLiteral("IdentifierColorIndex"));
    QCOMPARE(group.getIdentifierColorIndexAttribute()->getLabel(), QStringLiteral("Identifier Color"));
}

void TestInstrumentGroup::nonAudioGroupOffersSdiOnlyOnSdiVariant()
{
    QVERIFY(g_globalConfig);
    // The flag is global, so its value is noted here and put back at the end for the tests that
    // follow.
    const bool wasSdi = g_globalConfig->isOv5Sdi();
    NonAudioGroup group;

    g_globalConfig->setOv5Sdi(false);
    // The info instrument is never offered.
    QCOMPARE(group.getInstrumentClassNames(),
             (QStringList{"TimecodeReaderInstrument", "GlobalKeyboardInstrument"}));
    // The same group object now gives a longer list, so the offer has to be worked out on each
    // call and not stored at construction. The SDI entry goes between the other two, not at the
    // end.
    g_globalConfig->setOv5Sdi(true);
    QCOMPARE(group.getInstrumentClassNames(),
             (QStringList{"TimecodeReaderInstrument", "SdiInterfaceInstrument", "GlobalKeyboardInstrument"}));
    // The group holds nothing yet, so all it offers is still possible to add.
    QCOMPARE(group.getPossibleInstrumentClassNames(), group.getInstrumentClassNames());

    g_globalConfig->setOv5Sdi(wasSdi);
}

void TestInstrumentGroup::addKeepsOneInstrumentPerClassInCatalogueOrder()
{
    TestGroup group;
    // Created and added in the reverse of the catalogue order, so the list can only come out as A,
    // C if adding sorts it.
    auto* c = new CountedInstrument(QStringLiteral("CInstrument"));
    auto* a = new CountedInstrument(QStringLiteral("AInstrument"));
    group.addInstrument(c);
    group.addInstrument(a);
    QCOMPARE(group.getInstrumentList(), (QList<Instrument*>{a, c}));
    // With A and C present, B is the one class left over, and both queries name it.
    QCOMPARE(group.getNotCreatedInstrumentClassNames(), QStringList{"BInstrument"});
    QCOMPARE(group.getPossibleInstrumentClassNames(), QStringList{"BInstrument"});
    QCOMPARE(group.getInstrumentByClassName(QStringLiteral("CInstrument")), c);
    QCOMPARE(group.getInstrumentByClassName(QStringLiteral("BInstrument")), nullptr);

    // A second instrument of a class and one of an unlisted class leave the list at once;
    // the group keeps them alive until it deletes its instruments.
    auto* secondA = new CountedInstrument(QStringLiteral("AInstrument"));
    group.addInstrument(secondA);
    group.addInstrument(new CountedInstrument(QStringLiteral("OddInstrument")));
    QCOMPARE(group.getInstrumentList(), (QList<Instrument*>{a, c}));
    QCOMPARE(group.getInstrumentsCount(), 2);
    // Four are alive although the list counts two: a, c, the second AInstrument and the
    // OddInstrument.
    QCOMPARE(CountedInstrument::s_alive, 4);

    // Adding the same instrument twice keeps one entry.
    auto* b = new CountedInstrument(QStringLiteral("BInstrument"));
    group.addInstrument(b);
    group.addInstrument(b);
    // Added last, b still lands between a and c. The repeated call must recognise the same pointer
    // and neither list it twice nor treat it as a second instrument of its class.
    QCOMPARE(group.getInstrumentList(), (QList<Instrument*>{a, b, c}));
}

void TestInstrumentGroup::instrumentFromFileOfUnlistedClassStaysUntilNextAdd()
{
    TestGroup group;
    loadGroup(group, groupFixtureText(QStringLiteral("group_unsorted.xml")));
    // Loading keeps the file's order and does not sort.
    QCOMPARE(classNames(group.getInstrumentList()),
             (QStringList{"CInstrument", "OddInstrument", "AInstrument", "AInstrument"}));

    // Adding B triggers the sorting that the load left out: the OddInstrument and one of the two
    // AInstruments leave the list, and the rest follows the catalogue.
    group.addInstrument(new CountedInstrument(QStringLiteral("BInstrument")));
    QCOMPARE(classNames(group.getInstrumentList()), (QStringList{"AInstrument", "BInstrument", "CInstrument"}));
    // The value tells the two loaded AInstruments apart and so pins which of them stays. The cast
    // holds because each instrument in this group is a CountedInstrument.
    QCOMPARE(static_cast<CountedInstrument*>(group.getInstrumentList().at(0))->value(), 1);
    // Four from the file plus the added one: the two that left the list are still alive and owned
    // by the group.
    QCOMPARE(CountedInstrument::s_alive, 5);
}

void TestInstrumentGroup::removeHandsInstrumentBackAndDeleteEmpties()
{
    TestGroup group;
    auto* a = new CountedInstrument(QStringLiteral("AInstrument"));
    auto* b = new CountedInstrument(QStringLiteral("BInstrument"));
    group.addInstrument(a);
    group.addInstrument(b);

    // Removing gives up ownership without deleting: the list shrinks to b, but both instruments
    // still live, and a is now the test's to delete.
    group.removeInstrument(a);
    QCOMPARE(group.getInstrumentList(), QList<Instrument*>{b});
    QCOMPARE(CountedInstrument::s_alive, 2);
    delete a;

    // A dropped instrument handed back is the caller's as well.
    auto* secondB = new CountedInstrument(QStringLiteral("BInstrument"));
    group.addInstrument(secondB);
    // secondB is not in the list, since b already stands for its class, yet the group must find it
    // among the dropped ones and let go of it. Otherwise the group would delete it a second time
    // later on.
    group.removeInstrument(secondB);
    delete secondB;

    // Only b is left to the group at this point, so the count falls to zero.
    group.deleteInstruments();
    QCOMPARE(group.getInstrumentsCount(), 0);
    QCOMPARE(CountedInstrument::s_alive, 0);

    group.addInstrument(new CountedInstrument(QStringLiteral("CInstrument")));
    // Unlike removeInstrument(), this call deletes what it takes out, as the count shows.
    group.removeAllInstruments();
    QCOMPARE(group.getInstrumentsCount(), 0);
    QCOMPARE(CountedInstrument::s_alive, 0);
}

// Saves a loaded group and compares it with its source, first by the order of the child elements
// and then by the whole text. The separate look at the order makes a misplaced element easier to
// spot than a difference in a long text.
void TestInstrumentGroup::saveLoadRoundTripKeepsChildOrder()
{
    const QString text = groupFixtureText(QStringLiteral("group_full.xml"));
    TestGroup group;
    loadGroup(group, text);
    QCOMPARE(group.getObjectName(), QStringLiteral("GRP-1"));
    QCOMPARE(group.getIdentifierColorIndex(), 3);
    QCOMPARE(classNames(group.getInstrumentList()), (QStringList{"AInstrument", "BInstrument"}));

    std::unique_ptr<XmlNode> saved(xmlCreateRoot(QStringLiteral("TestGroup")));
    group.save(saved.get());
    QStringList order;
    for (int i = 0; i < saved->getChildCount(); ++i)
        order.append(saved->getChild(i)->getNameOrText());
    QCOMPARE(order, (QStringList{"IdentifierColorIndex", "ObjectName", "Instruments"}));
    QCOMPARE(TestSupport::saveToText(group, QStringLiteral("TestGroup")), text);

    // What one group writes another one reads, replacing what it held.
    TestGroup other;
    // Put in first so that the load has something to replace; if CInstrument stayed, the saved
    // text would differ from the fixture.
    other.addInstrument(new CountedInstrument(QStringLiteral("CInstrument")));
    loadGroup(other, text);
    QCOMPARE(TestSupport::saveToText(other, QStringLiteral("TestGroup")), text);
}

// An empty group is saved without the element for instruments, and such a text must load again as
// an empty group.
void TestInstrumentGroup::groupWithoutInstrumentsWritesNoInstrumentsElement()
{
    NonAudioGroup group;
    group.setIdentifierColorIndex(2);
    const QString text = TestSupport::saveToText(group, QStringLiteral("NonAudioGroup"));
    QCOMPARE(text, groupFixtureText(QStringLiteral("group_nonaudio.xml")));

    NonAudioGroup loaded;
    // Differs from the default name, so that finding NON AUDIO afterwards shows that the name was
    // read from the text and the old one did not stay.
    loaded.setObjectName(QStringLiteral("before"));
    loadGroup(loaded, text);
    QCOMPARE(loaded.getObjectName(), QStringLiteral("NON AUDIO"));
    QCOMPARE(loaded.getIdentifierColorIndex(), 2);
    QCOMPARE(loaded.getInstrumentsCount(), 0);
}

// The expected values are to be read against the state the test sets up first: name OLD, colour 5
// and one AInstrument. A missing name comes back empty and not as OLD, and missing instruments
// leave an empty list, while the last row expects the 5 that was there before.
void TestInstrumentGroup::loadToleratesMissingAndUnknownElements_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("colorIndex");
    QTest::addColumn<QStringList>("instruments");

    QTest::newRow("no ObjectName") << "group_no_name.xml" << "" << 4 << QStringList{"BInstrument"};
    QTest::newRow("no Instruments") << "group_no_instruments.xml" << "LEFT" << 7 << QStringList();
    QTest::newRow("unknown instruments") << "group_unknown_instruments.xml" << "MIX" << 9
                                         << QStringList{"CInstrument", "AInstrument"};
    QTest::newRow("empty element") << "group_empty.xml" << "" << 5 << QStringList();
}

// Fills the group before loading, so that each row shows which old values are replaced and which
// stay. With the row of unknown instruments, exactly one AInstrument may be listed afterwards, the
// one from the file.
void TestInstrumentGroup::loadToleratesMissingAndUnknownElements()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(int, colorIndex);
    QFETCH(QStringList, instruments);

    TestGroup group;
    group.setObjectName(QStringLiteral("OLD"));
    group.setIdentifierColorIndex(5);
    group.addInstrument(new CountedInstrument(QStringLiteral("AInstrument")));
    // Loading such files has to be silent; the capture starts after the set-up, so it sees the
    // load alone.
    TestSupport::StdoutCapture capture;
    loadGroup(group, groupFixtureText(file));
    QCOMPARE(capture.text(), QString());
    QCOMPARE(group.getObjectName(), name);
    QCOMPARE(group.getIdentifierColorIndex(), colorIndex);
    QCOMPARE(classNames(group.getInstrumentList()), instruments);
}

void TestInstrumentGroup::nonAudioGroupSkipsInstrumentsTheFactoryDoesNotKnow()
{
    NonAudioGroup group;
    loadGroup(group, groupFixtureText(QStringLiteral("group_nonaudio_instruments.xml")));
    QCOMPARE(group.getObjectName(), QStringLiteral("NON AUDIO"));
    // Which classes are offered depends on the SDI flag, so the loop asks the group itself instead
    // of naming a fixed set.
    for (Instrument* instrument : group.getInstrumentList())
        QVERIFY(group.getInstrumentClassNames().contains(instrument->className()));
    QVERIFY(!group.getInstrumentByClassName(QStringLiteral("BogusInstrument")));
    // The cast gives null both when the group has no such instrument and when it is of another
    // type; the check below must come before the keys are read.
    auto* keyboard = dynamic_cast<GlobalKeyboardInstrument*>(
        group.getInstrumentByClassName(QStringLiteral("GlobalKeyboardInstrument")));
    QVERIFY(keyboard);
    // Looks at two keys to show that the instrument was filled from its element and not merely
    // created.
    QCOMPARE(keyboard->getKey(0)->getName(), QStringLiteral("GO"));
    QCOMPARE(keyboard->getKey(6)->getPreset(), QStringLiteral("NEWS"));
    QCOMPARE(keyboard->getKey(6)->getKeyFunction(), KeyFunctionPreset);
}

// The expected lists name only the classes TestGroup can create, in the order of the file.
void TestInstrumentGroup::unknownInstrumentsAreKeptInPlaceButAreNoInstruments_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("instruments");

    QTest::newRow("known and unknown classes") << "group_unknown_instruments.xml"
                                               << QStringList{"CInstrument", "AInstrument"};
    QTest::newRow("unknown classes only") << "group_only_unknown_instruments.xml" << QStringList();
}

// Instruments of classes this system does not create (the meter's, say) survive a
// load and a save unchanged, in their places; they are never counted, listed or drawn.
void TestInstrumentGroup::unknownInstrumentsAreKeptInPlaceButAreNoInstruments()
{
    QFETCH(QString, file);
    QFETCH(QStringList, instruments);
    const QString text = groupFixtureText(file);
    TestGroup group;
    loadGroup(group, text);
    QCOMPARE(classNames(group.getInstrumentList()), instruments);
    QCOMPARE(group.getInstrumentsCount(), int(instruments.size()));
    // The count of living objects shows that no instrument was created for an unknown element, not
    // even a hidden one.
    QCOMPARE(CountedInstrument::s_alive, int(instruments.size()));
    QCOMPARE(TestSupport::saveToText(group, QStringLiteral("TestGroup")), text);

    // Loading again replaces them; deleting the instruments forgets them.
    loadGroup(group, text);
    // Were the unknown elements added to those of the first load, they would appear twice in this
    // text.
    QCOMPARE(TestSupport::saveToText(group, QStringLiteral("TestGroup")), text);
    group.deleteInstruments();
    QVERIFY(!TestSupport::saveToText(group, QStringLiteral("TestGroup")).contains(QLatin1String("<Instruments>")));
}

// The copy must carry along even the elements that have no instrument object. Its saved text may
// differ from the source's in the name alone, which becomes NON AUDIO-2 because the source in the
// preset already bears NON AUDIO.
void TestInstrumentGroup::copyKeepsUnknownInstruments()
{
    PresetGroups groups;
    InstrumentGroup* source = groups.add(QStringLiteral("NON AUDIO"));
    const QString text = groupFixtureText(QStringLiteral("group_nonaudio_instruments.xml"));
    loadGroup(*source, text);
    // Of the three elements only the global keyboard is an instrument.
    QCOMPARE(source->getInstrumentsCount(), 1);

    std::unique_ptr<InstrumentGroup> copy(source->copy());
    QVERIFY(copy);
    QCOMPARE(copy->getInstrumentsCount(), 1);
    QCOMPARE(TestSupport::saveToText(*copy, QStringLiteral("NonAudioGroup")),
             QString(text).replace(QLatin1String("NON AUDIO"), QLatin1String("NON AUDIO-2")));
    // Copying must take nothing away from the source, so its text is compared once more.
    QCOMPARE(TestSupport::saveToText(*source, QStringLiteral("NonAudioGroup")), text);
}

// The column "preset" names the other groups, and "inPreset" tells whether the tested group is in
// the preset too. In the last two rows the group is a member itself: its own entry does not count
// against it, but a second group with the same name does.
void TestInstrumentGroup::objectNameAllowed_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("preset");
    QTest::addColumn<bool>("inPreset");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("empty") << "" << QStringList() << false << false;
    QTest::newRow("empty preset") << "GRP" << QStringList() << false << true;
    QTest::newRow("other group bears it") << "GRP" << QStringList{"A", "GRP"} << false << false;
    QTest::newRow("differs in case") << "GRP" << QStringList{"grp", "Grp"} << false << true;
    QTest::newRow("only itself") << "GRP" << QStringList{"A"} << true << true;
    QTest::newRow("itself and another") << "A" << QStringList{"A"} << true << false;
}

void TestInstrumentGroup::objectNameAllowed()
{
    QFETCH(QString, name);
    QFETCH(QStringList, preset);
    QFETCH(bool, inPreset);
    QFETCH(bool, allowed);

    PresetGroups groups;
    for (const QString& other : preset)
        groups.add(other);
    if (inPreset) {
        InstrumentGroup* self = groups.add(name);
        QCOMPARE(self->isObjectNameAllowed(), allowed);
        return;
    }
    // This group stays outside the preset, so a group there with the same name is always another
    // one.
    NonAudioGroup group;
    group.setObjectName(name);
    QCOMPARE(group.isObjectNameAllowed(), allowed);
}

void TestInstrumentGroup::copyIsNamedAfterSource_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QStringList>("preset");
    QTest::addColumn<QString>("copyName");

    // The suffix is put after the whole name: the "-1" already there is not counted up, so GRP-1
    // gives GRP-1-2 and not GRP-2.
    QTest::newRow("first free suffix") << "GRP-1" << QStringList{"GRP-1"} << "GRP-1-2";
    QTest::newRow("suffix taken") << "GRP-1" << QStringList{"GRP-1", "GRP-1-2"} << "GRP-1-3";
    // Names are compared with regard to case, so grp-1-2 does not block GRP-1-2.
    QTest::newRow("case differs") << "GRP-1" << QStringList{"grp-1-2"} << "GRP-1-2";
    // The longest name that keeps all its characters: 13 plus the 2 of "-2" make exactly 15.
    QTest::newRow("13 characters") << "ABCDEFGHIJKLM" << QStringList() << "ABCDEFGHIJKLM-2";
    // Where the suffix would break the 15-character limit the base gives way, so the
    // copy never shares its source's name.
    QTest::newRow("14 characters") << "ABCDEFGHIJKLMN" << QStringList{"ABCDEFGHIJKLMN"} << "ABCDEFGHIJKLM-2";
    QTest::newRow("14 characters, shortened taken")
        << "ABCDEFGHIJKLMN" << QStringList{"ABCDEFGHIJKLMN", "ABCDEFGHIJKLM-2"} << "ABCDEFGHIJKLM-3";
    // The 15 characters are cut to 13 to make room for a suffix. Adding "-2" would give the
    // source's own name, which is taken, so the number goes up to 3.
    QTest::newRow("15 characters copied again") << "ABCDEFGHIJKLM-2" << QStringList{"ABCDEFGHIJKLM-2"}
                                                << "ABCDEFGHIJKLM-3";
    // With -2 to -9 taken the suffix is "-10" and needs three characters. The base must then
    // shrink from 13 to 12, so its length has to be worked out anew for each number tried.
    QTest::newRow("two-digit suffix")
        << "ABCDEFGHIJKLM"
        << QStringList{"ABCDEFGHIJKLM-2", "ABCDEFGHIJKLM-3", "ABCDEFGHIJKLM-4", "ABCDEFGHIJKLM-5", "ABCDEFGHIJKLM-6",
                       "ABCDEFGHIJKLM-7", "ABCDEFGHIJKLM-8", "ABCDEFGHIJKLM-9"}
        << "ABCDEFGHIJKL-10";
    QTest::newRow("empty name") << "" << QStringList() << "-2";
}

// The source group itself is not in the preset; only the names listed in the row are taken. The
// limit of 15 is checked apart from the expected name, and the source must keep its own name.
void TestInstrumentGroup::copyIsNamedAfterSource()
{
    QFETCH(QString, source);
    QFETCH(QStringList, preset);
    QFETCH(QString, copyName);

    PresetGroups groups;
    for (const QString& name : preset)
        groups.add(name);
    NonAudioGroup group;
    group.setObjectName(source);
    std::unique_ptr<InstrumentGroup> copy(group.copy());
    QVERIFY(copy);
    QCOMPARE(copy->getObjectName(), copyName);
    QVERIFY(copy->getObjectName().size() <= 15);
    QCOMPARE(group.getObjectName(), source);
}

void TestInstrumentGroup::copyKeepsContentAndStaysOutOfPreset()
{
    PresetGroups groups;
    InstrumentGroup* source = groups.add(QStringLiteral("NON AUDIO"));
    // Set to a value that a newly added group would not get here, so the 6 found in the copy must
    // come from the source.
    source->setIdentifierColorIndex(6);

    std::unique_ptr<InstrumentGroup> copy(source->copy());
    QVERIFY(copy);
    QVERIFY(copy.get() != source);
    QCOMPARE(copy->className(), QStringLiteral("NonAudioGroup"));
    QCOMPARE(copy->getObjectName(), QStringLiteral("NON AUDIO-2"));
    QCOMPARE(copy->getIdentifierColorIndex(), 6);
    // The copy does not join the preset on its own. It belongs to the caller, which is why it can
    // sit in a smart pointer here while the source cannot.
    QCOMPARE(g_configManager.getInstrumentGroups(), QList<InstrumentGroup*>{source});
}

// A group whose class cannot be copied gives null and not a half-filled group. The count of 1
// shows that the source keeps its instrument and that the attempt leaves no other one behind.
void TestInstrumentGroup::copyOfUnknownClassIsNull()
{
    TestGroup group;
    group.setObjectName(QStringLiteral("T"));
    group.addInstrument(new CountedInstrument(QStringLiteral("AInstrument")));
    QCOMPARE(group.copy(), nullptr);
    QCOMPARE(CountedInstrument::s_alive, 1);
}

void TestInstrumentGroup::identifierColorComesFromPalette()
{
    // The palettes have to be filled before a colour is asked for.
    initColorPalettes();
    PresetGroups groups;
    InstrumentGroup* first = groups.add(QStringLiteral("A"));
    InstrumentGroup* second = groups.add(QStringLiteral("B"));
    // Joining the preset gives each group its own index: 0 for the first, 1 for the second.
    QCOMPARE(first->getIdentifierColorIndex(), 0);
    QCOMPARE(second->getIdentifierColorIndex(), 1);
    QCOMPARE(first->getIdentifierColor(), QColor(0xC0, 0x00, 0x00));

    TestSupport::StdoutCapture capture;
    // The count is one past the last valid index; with ten colours, 0 to 9 are valid and 10 is
    // not. The setter takes the value as it is, and only reading the colour falls back to black
    // and prints the warning, once.
    second->setIdentifierColorIndex(getIdentifierColorCount());
    QCOMPARE(second->getIdentifierColor(), QColor(Qt::black));
    QCOMPARE(capture.text(), QStringLiteral("warning: getQtIdentifierColor: index out of range: 10\n"));
}

QUILLON_TEST(TestInstrumentGroup)
#include "tst_instrumentgroup.moc"
