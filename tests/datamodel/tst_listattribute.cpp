/*
 * Checks how list, nested-object and object-list attributes are saved to XML text and read back,
 * and who deletes the objects they point to. Small Data subclasses register the attributes in
 * their constructors, so that saveToText and loadFromText reach them through the data object.
 * Ownership is checked by comparing a shared count of living objects, which is reset before each
 * test. The plain lists keep their content when their element is missing, while the object list is
 * cleared, and the tests pin both rules.
 */
#include "datamodeltest.h"
#include "testregistry.h"

#include "datamodel/dataattribute.h"
#include "datamodel/datalistattribute.h"
#include "datamodel/floatlistattribute.h"
#include "datamodel/intlistattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/stringlistattribute.h"
#include "utility/fastxml.h"

#include <QTest>

namespace ListAttributeTest {

using namespace DatamodelTest;

namespace {

// A nested object that counts its living instances.
class Counted : public Data
{
public:
    Counted() : Counted(0) {}
    explicit Counted(int level)
    {
        ++s_alive;
        m_level.init(this, QStringLiteral("Level"), QString(), level, 0, 100, 0, QString());
    }
    ~Counted() override { --s_alive; }

    int level() const { return m_level.getValue(); }
    void setLevel(int level) { m_level.setValue(level); }

    static int s_alive;

private:
    NumericAttribute<int> m_level;
};

int Counted::s_alive = 0;

class Lists : public Data
{
public:
    Lists()
    {
        ints.init(this, QStringLiteral("Domains"));
        floats.init(this, QStringLiteral("Weightings"));
        strings.init(this, QStringLiteral("Labels"));
    }
    IntListAttribute ints;
    FloatListAttribute floats;
    StringListAttribute strings;
};

class Holder : public Data
{
public:
    // With owned set, nested deletes object when it is replaced or the holder dies; otherwise the
    // caller keeps it. Items added to bars belong to the list in either case.
    Holder(Counted* object, bool owned)
    {
        nested.init(this, QStringLiteral("BarConfig"), QStringLiteral("Bar Config"), object, owned);
        bars.init(this, QStringLiteral("BarAttribute"));
    }
    DataAttribute<Counted> nested;
    DataListAttribute<Counted> bars;
};

QList<int> levels(const QList<Counted*>& items)
{
    QList<int> result;
    for (Counted* item : items)
        result << item->level();
    return result;
}

} // namespace

class TestListAttribute : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void emptyOrMissingElementKeepsList_data();
    void emptyOrMissingElementKeepsList();
    void loadReplacesWholeList();
    void listsRoundTrip();
    void listsHaveNoTextForm();
    void dataAttributeOwnership();
    void dataAttributeSavesAndLoadsItsObject();
    void dataListSavesContainerAndLoadsEveryChild();
    void dataListWithoutContainerEndsEmpty();
};

// Qt Test calls this before each test function and each data row, so objects left over by a failed
// test do not shift the counts of the next one.
void TestListAttribute::init()
{
    Counted::s_alive = 0;
}

void TestListAttribute::emptyOrMissingElementKeepsList_data()
{
    QTest::addColumn<QString>("content");
    QTest::newRow("empty elements") << "<Domains></Domains><Weightings></Weightings><Labels></Labels>";
    QTest::newRow("missing elements") << "";
    // Child elements in place of text count as no value, so the lists stay as in the two rows
    // above.
    QTest::newRow("elements with children")
        << "<Domains><X>1</X></Domains><Weightings><X>1</X></Weightings><Labels><X>1</X></Labels>";
}

void TestListAttribute::emptyOrMissingElementKeepsList()
{
    QFETCH(QString, content);
    Lists lists;
    lists.ints << 1 << 2;
    lists.floats << 0.5f;
    lists.strings << QStringLiteral("L");
    loadFromText(lists, QStringLiteral("<Root>%1</Root>").arg(content));
    QCOMPARE(static_cast<QList<int>&>(lists.ints), QList<int>({1, 2}));
    QCOMPARE(static_cast<QList<float>&>(lists.floats), QList<float>({0.5f}));
    QCOMPARE(static_cast<QStringList&>(lists.strings), QStringList({"L"}));
}

void TestListAttribute::loadReplacesWholeList()
{
    Lists lists;
    lists.ints << 9 << 9 << 9 << 9 << 9 << 9 << 9;
    lists.floats << 1.0f << 2.0f << 3.0f;
    // Floats accept a leading blank and a trailing unit, so " 2.5dB" gives 2.5, while "x" holds no
    // number and still takes its place in the list as 0. The seven old integers must be gone, not
    // just the first three overwritten.
    loadFromText(lists, QStringLiteral("<Root><Domains>3,1,2</Domains><Weightings> 2.5dB,x</Weightings></Root>"));
    QCOMPARE(static_cast<QList<int>&>(lists.ints), QList<int>({3, 1, 2}));
    QCOMPARE(static_cast<QList<float>&>(lists.floats), QList<float>({2.5f, 0.0f}));
}

void TestListAttribute::listsRoundTrip()
{
    Lists lists;
    lists.ints << -1 << 0 << 2147483647;
    lists.floats << 0.1f << -3.0f << 1234567.0f;
    // Quotes, a semicolon, an empty entry and markup characters must neither split, merge nor drop
    // entries.
    lists.strings << QStringLiteral("say \"hi\"") << QStringLiteral("a;b") << QString() << QStringLiteral("<&>");
    const QString file = saveToText(lists);
    QVERIFY(file.contains(QStringLiteral("<Domains>-1,0,2147483647</Domains>")));
    // Floats are written with six significant digits, so 1234567 becomes 1.23457e+06 and comes
    // back as 1234570. That is why the loaded floats are compared with a list of their own and not
    // with the saved one.
    QVERIFY(file.contains(QStringLiteral("<Weightings>0.1,-3,1.23457e+06</Weightings>")));

    Lists loaded;
    loaded.ints << 5;
    loadFromText(loaded, file);
    QCOMPARE(static_cast<QList<int>&>(loaded.ints), static_cast<QList<int>&>(lists.ints));
    QCOMPARE(static_cast<QList<float>&>(loaded.floats), QList<float>({0.1f, -3.0f, 1234570.0f}));
    QCOMPARE(static_cast<QStringList&>(loaded.strings), static_cast<QStringList&>(lists.strings));

    // An empty list writes an empty element.
    Lists empty;
    QVERIFY(saveToText(empty).contains(QStringLiteral("<Domains></Domains>")));
}

void TestListAttribute::listsHaveNoTextForm()
{
    Lists lists;
    lists.ints << 1;
    // The integer list ignores initByString: its one entry stays, and 4 and 5 are not added.
    lists.ints.initByString(QStringLiteral("4,5"));
    QCOMPARE(lists.ints.size(), 1);
    QCOMPARE(lists.ints.getAsString(), QString());
    QCOMPARE(lists.ints.getDisplayValue(), QString());
    QCOMPARE(lists.strings.getLabel(), QString());
    QCOMPARE(lists.getAttributes().size(), 3);
}

void TestListAttribute::dataAttributeOwnership()
{
    {
        DataAttribute<Counted> owning;
        owning.init(nullptr, QStringLiteral("BarConfig"), QString(), new Counted(1), true);
        QCOMPARE(Counted::s_alive, 1);
        // Setting the pointer already held must not delete the object; otherwise the next lines
        // would read a dead one.
        owning.setValue(owning.getValue());
        QCOMPARE(Counted::s_alive, 1);
        QCOMPARE(owning.getValue()->level(), 1);
        owning.setValue(new Counted(2));
        QCOMPARE(Counted::s_alive, 1);
        QCOMPARE(owning.getValue()->level(), 2);
        owning.setValue(nullptr);
        QCOMPARE(Counted::s_alive, 0);
        owning.setValue(new Counted(3));
    }
    QCOMPARE(Counted::s_alive, 0);

    Counted shared(4);
    {
        DataAttribute<Counted> borrowing;
        borrowing.init(nullptr, QStringLiteral("Domain"), QString(), &shared, false);
        Counted other(5);
        borrowing.setValue(&other);
        QCOMPARE(Counted::s_alive, 2);
        // other is declared after borrowing and dies first, so the pointer goes back to shared
        // before the scope ends. The count was 2 with shared and other, and drops to 1 through
        // other's own end, not through the attribute.
        borrowing.setValue(&shared);
    }
    QCOMPARE(Counted::s_alive, 1);
    QCOMPARE(shared.level(), 4);
}

void TestListAttribute::dataAttributeSavesAndLoadsItsObject()
{
    Holder empty(nullptr, true);
    std::unique_ptr<XmlNode> root(xmlCreateRoot(QStringLiteral("Root")));
    // With no object there is nothing to save, and loading does not create one, even if the
    // element is present.
    empty.nested.save(root.get());
    QCOMPARE(root->getChildCount(), 0);
    empty.nested.load(parse(QStringLiteral("<Root><BarConfig><Level>3</Level></BarConfig></Root>")).get());
    QVERIFY(!empty.nested.getValue());

    Holder holder(new Counted(7), true);
    const QString file = saveToText(holder);
    // Just the start is compared, because the element of the bars list follows.
    QVERIFY(file.startsWith(QStringLiteral("<Root>\n\t<BarConfig>\n\t\t<Level>7</Level>\n\t</BarConfig>\n")));

    Holder loaded(new Counted(1), true);
    Counted* object = loaded.nested.getValue();
    loadFromText(loaded, file);
    // Loading fills the object in place, so a pointer taken before the load stays valid.
    QCOMPARE(loaded.nested.getValue(), object);
    QCOMPARE(object->level(), 7);

    object->setLevel(2);
    loadFromText(loaded, QStringLiteral("<Root><Other><Level>9</Level></Other></Root>"));
    QCOMPARE(object->level(), 2);
}

void TestListAttribute::dataListSavesContainerAndLoadsEveryChild()
{
    {
        Holder holder(nullptr, false);
        holder.bars << new Counted(1) << new Counted(2) << new Counted(3);
        const QString file = saveToText(holder);
        std::unique_ptr<XmlNode> root = parse(file);
        // The container is named after the key plus an "s", while the items carry the key itself.
        const XmlNode* container = xmlGetNode(root.get(), QStringLiteral("BarAttributes"));
        QVERIFY(container);
        QCOMPARE(childNames(container), QStringList({"BarAttribute", "BarAttribute", "BarAttribute"}));

        Holder loaded(nullptr, false);
        loaded.bars << new Counted(9);
        loadFromText(loaded, file);
        QCOMPARE(levels(loaded.bars), QList<int>({1, 2, 3}));
        // Three items in holder and three in loaded: the item with level 9 was deleted by the
        // load.
        QCOMPARE(Counted::s_alive, 6);

        // Any child name yields an item; text inside the container yields none.
        loadFromText(loaded, QStringLiteral("<Root><BarAttributes><Bar><Level>4</Level></Bar>"
                                            "<Other><Level>5</Level></Other></BarAttributes></Root>"));
        QCOMPARE(levels(loaded.bars), QList<int>({4, 5}));
        loadFromText(loaded, QStringLiteral("<Root><BarAttributes></BarAttributes></Root>"));
        QVERIFY(loaded.bars.isEmpty());

        Holder empty(nullptr, false);
        QVERIFY(saveToText(empty).contains(QStringLiteral("<BarAttributes></BarAttributes>")));
    }
    QCOMPARE(Counted::s_alive, 0);
}

void TestListAttribute::dataListWithoutContainerEndsEmpty()
{
    Holder holder(nullptr, false);
    holder.bars << new Counted(1) << new Counted(2);
    // Items directly under the root are not picked up, and the missing container clears the list
    // and deletes both old items.
    loadFromText(holder, QStringLiteral("<Root><BarAttribute><Level>1</Level></BarAttribute></Root>"));
    QVERIFY(holder.bars.isEmpty());
    QCOMPARE(Counted::s_alive, 0);

    holder.bars << new Counted(1);
    // A null node acts like a missing container.
    holder.bars.load(nullptr);
    QVERIFY(holder.bars.isEmpty());
    QCOMPARE(Counted::s_alive, 0);
}

QUILLON_TEST(TestListAttribute)

} // namespace ListAttributeTest

#include "tst_listattribute.moc"
