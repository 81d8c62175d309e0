/*
 * Checks how a Data object handles the attributes registered with it: saving, loading, assignment
 * and label translation. An attribute joins its owner when its init() is given that owner, and the
 * owner then walks this list to write or look up one XML element per entry. The tests use small
 * settings objects and in-memory XML, and compare element names, values and the list itself. A
 * last test covers the name attribute inside NamedObject.
 */
#include "datamodeltest.h"
#include "testregistry.h"

#include "datamodel/attribute.h"
#include "datamodel/data.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringattribute.h"
#include "utility/fastxml.h"
#include "utility/namedobject.h"

#include <QTest>

namespace DataTest {

using namespace DatamodelTest;

namespace {

// Three settings registered in the order a, b, c.
class ThreeSettings : public Data
{
public:
    // The order of the init() calls, not of the members, is the order in which the elements are
    // saved. Passing this as owner is what registers each attribute.
    ThreeSettings()
    {
        a.init(this, QStringLiteral("A"), QStringLiteral("First"), 1, 0, 10, 1, QString());
        b.init(this, QStringLiteral("B"), QStringLiteral("Sync Reference"), QStringLiteral("bee"));
        c.init(this, QStringLiteral("C"), QString(), 3, 0, 10, 3, QString());
    }
    NumericAttribute<int> a;
    StringAttribute b;
    NumericAttribute<int> c;
};

// Registers nothing itself, so a test can attach exactly the attributes it wants from outside.
class Empty : public Data
{
};

} // namespace

class TestData : public QObject
{
    Q_OBJECT

private slots:
    void saveWritesRegistrationOrderAfterExistingChildren();
    void saveSkipsUnownedAndRepeatsDoubleRegistration();
    void loadLooksElementsUpByName();
    void loadOfDuplicateKeyReadsFirstElement();
    void emptyDataSavesAndLoadsNothing();
    void assignmentCopiesNothing();
    void labelsTranslateInSettingsContext();
    void namedObjectHoldsUnregisteredName();
};

void TestData::saveWritesRegistrationOrderAfterExistingChildren()
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Root")));
    xmlAddTextNode(root.get(), QStringLiteral("Existing"), QStringLiteral("x"));
    ThreeSettings first;
    ThreeSettings second;
    // Makes the two objects differ, so that the child indexes below show whose element is whose.
    second.a.setValue(7);
    first.save(root.get());
    second.save(root.get());

    QCOMPARE(childNames(root.get()), QStringList({"Existing", "A", "B", "C", "A", "B", "C"}));
    QCOMPARE(xmlGetText(root->getChild(1)), QStringLiteral("1"));
    // Child 0 is the existing node and 1 to 3 belong to the first object, so 4 is the second
    // object's A. Saving appends and does not replace elements of the same name.
    QCOMPARE(xmlGetText(root->getChild(4)), QStringLiteral("7"));

    QList<Attribute*> expected{&first.a, &first.b, &first.c};
    QCOMPARE(first.getAttributes(), expected);
}

void TestData::saveSkipsUnownedAndRepeatsDoubleRegistration()
{
    Empty data;
    StringAttribute unowned;
    // Without an owner the attribute is in no list, so no save can reach it.
    unowned.init(nullptr, QStringLiteral("Free"), QString(), QStringLiteral("f"));
    StringAttribute twice;
    twice.init(&data, QStringLiteral("Twice"), QString(), QStringLiteral("t"));
    // A second init() with the same owner is not filtered out: the list holds the attribute twice
    // and it is written twice.
    twice.init(&data, QStringLiteral("Twice"), QString(), QStringLiteral("t"));

    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Root")));
    data.save(root.get());
    QCOMPARE(childNames(root.get()), QStringList({"Twice", "Twice"}));
    QCOMPARE(data.getAttributes().size(), 2);
}

void TestData::loadLooksElementsUpByName()
{
    ThreeSettings data;
    data.a.setValue(9);
    // Reversed order, a foreign element and "A" missing.
    loadFromText(data, QStringLiteral("<Root>\n\t<C>8</C>\n\t<Foreign>1</Foreign>\n\t<B>loaded</B>\n</Root>\n"));
    // A has no element in the text, so it keeps the 9 set before loading and does not fall back to
    // its initial 1.
    QCOMPARE(data.a.getValue(), 9);
    QCOMPARE(data.b.getValue(), QStringLiteral("loaded"));
    QCOMPARE(data.c.getValue(), 8);

    // What one object saves another one loads, whatever it held before.
    ThreeSettings copy;
    // Gives the target a value of its own, to show that loading replaces it.
    copy.b.setValue(QStringLiteral("other"));
    loadFromText(copy, saveToText(data));
    QCOMPARE(copy.a.getValue(), 9);
    QCOMPARE(copy.b.getValue(), QStringLiteral("loaded"));
    QCOMPARE(copy.c.getValue(), 8);
}

void TestData::loadOfDuplicateKeyReadsFirstElement()
{
    Empty data;
    NumericAttribute<int> first;
    NumericAttribute<int> second;
    first.init(&data, QStringLiteral("Key"), QString(), 0, 0, 10, 0, QString());
    second.init(&data, QStringLiteral("Key"), QString(), 0, 0, 10, 0, QString());
    loadFromText(data, QStringLiteral("<Root><Key>4</Key><Key>5</Key></Root>"));
    QCOMPARE(first.getValue(), 4);
    // Both attributes search by name and both find the first Key, so the 5 is never read.
    // Attributes of one owner need different names to keep their own values.
    QCOMPARE(second.getValue(), 4);
}

void TestData::emptyDataSavesAndLoadsNothing()
{
    Empty data;
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Root")));
    data.save(root.get());
    QCOMPARE(root->getChildCount(), 0);
    data.load(root.get());
    // Loading from a null node is allowed and changes nothing.
    data.load(nullptr);
    QVERIFY(data.getAttributes().isEmpty());
}

void TestData::assignmentCopiesNothing()
{
    ThreeSettings source;
    source.a.setValue(5);
    ThreeSettings target;
    Data& targetData = target;
    // Assigning through the base reference picks the assignment of Data itself. Had it copied the
    // list, target would from then on save and load the attributes of source.
    targetData = source;
    QCOMPARE(target.a.getValue(), 1);
    QList<Attribute*> expected{&target.a, &target.b, &target.c};
    QCOMPARE(target.getAttributes(), expected);
}

void TestData::labelsTranslateInSettingsContext()
{
    ThreeSettings data;
    QCOMPARE(data.b.getLabel(), QStringLiteral("Sync Reference"));

    // Installed after the attributes were set up: labels are translated each time they are asked
    // for, so the same object changes language without a new init(). The name, used as element
    // name, stays as it is.
    ScopedTranslator german;
    QVERIFY(german.isLoaded());
    QCOMPARE(data.b.getLabel(), QStringLiteral("Synchronisationsquelle"));
    QCOMPARE(data.b.getName(), QStringLiteral("B"));
    // A text the catalogue does not hold comes back unchanged, and an empty label stays empty.
    QCOMPARE(data.a.getLabel(), QStringLiteral("First"));
    QCOMPARE(data.c.getLabel(), QString());

    // A label set later is also treated as source text and goes through the translation.
    data.a.setLabel(QStringLiteral("Sync Reference"));
    QCOMPARE(data.a.getLabel(), QStringLiteral("Synchronisationsquelle"));
}

void TestData::namedObjectHoldsUnregisteredName()
{
    NamedObject object;
    QCOMPARE(object.getObjectName(), QString());
    object.setObjectName(QStringLiteral("Group 1"));
    QCOMPARE(object.getObjectName(), QStringLiteral("Group 1"));

    StringAttribute* name = object.getObjectNameAttribute();
    QCOMPARE(name->getName(), QStringLiteral("Name"));
    QCOMPARE(name->getLabel(), QStringLiteral("Name"));
    // The attribute is the storage behind getObjectName(), so a change made through it shows in
    // the object.
    name->setValue(QStringLiteral("Renamed"));
    QCOMPARE(object.getObjectName(), QStringLiteral("Renamed"));
}

QUILLON_TEST(TestData)

} // namespace DataTest

#include "tst_data.moc"
