/*
 * Checks enumeration tables, which tie a value to a name for files and a label for display, and
 * the attribute that selects from such a table. Lookups scan the table in order and fall back to
 * its first item, while an empty table gives empty or zero results. The attribute keeps the raw
 * value and asks the table just when it needs text, so saving writes the item name and loading
 * turns the name back into a value. Tables hold shared items, which is why a changed label reaches
 * each attribute that uses the same table.
 */
#include "datamodeltest.h"
#include "testregistry.h"

#include "datamodel/enumattribute.h"
#include "utility/enumitem.h"
#include "utility/fastxml.h"

#include <QTest>

namespace EnumItemTest {

using namespace DatamodelTest;

namespace {

// Enumerations are 32-bit: a stored value that no item has stays well defined.
enum TestScheme : int { TestSchemeDark = 0, TestSchemeBright = 1 };
// The values have gaps and do not start at 0, so a position in a list cannot be mistaken for a
// value.
enum ChartGraphStyle : int { ChartGraphStyleTwo = 2, ChartGraphStyleThree = 3, ChartGraphStyleFive = 5 };
// Names just the values the tests mention; syncRefs() makes those between 0 and 8 by casting.
enum TestSyncRef : int { TestSyncRef1 = 0, TestSyncRefSDI = 8, TestSyncRefInternal = 9, TestSyncRefAuto = 10 };

// Each call creates new items. Two tables from here have equal contents but share nothing, which
// the relabel test relies on.
EnumItemList<TestScheme> colorSchemes()
{
    EnumItemList<TestScheme> items;
    items.push_back(std::make_shared<EnumItem<TestScheme>>(TestSchemeDark, "ColorSchemeDark", "Dark", "ColorScheme"));
    items.push_back(std::make_shared<EnumItem<TestScheme>>(TestSchemeBright, "ColorSchemeBright", "Bright", "ColorScheme"));
    return items;
}

// The sync reference table as the global settings build it: values 0 to 10.
EnumItemList<TestSyncRef> syncRefs()
{
    // Both arrays are indexed by the value itself, so they need eleven entries each in the same
    // order: value 8 is SyncRefSDI with the label SDI.
    static const char* const names[] = {"SyncRef1", "SyncRef2", "SyncRef3", "SyncRef4", "SyncRef5", "SyncRef6",
                                        "SyncRef7", "SyncRef8", "SyncRefSDI", "SyncRefInternal", "SyncRefAuto"};
    static const char* const labels[] = {"AES 1a/1b", "AES 2", "AES 3", "AES 4", "AES 5", "AES 6",
                                         "AES 7", "AES 8", "SDI", "Internal", "Auto"};
    EnumItemList<TestSyncRef> items;
    for (int value = 0; value <= 10; ++value)
        items.push_back(std::make_shared<EnumItem<TestSyncRef>>(TestSyncRef(value), names[value], labels[value], "SyncRef"));
    return items;
}

// Settings with a single attribute, whose initial value Auto is the last item of the table. A
// fallback to the first item therefore cannot be confused with the initial value.
class SyncSettings : public Data
{
public:
    SyncSettings()
    {
        syncRef.init(this, QStringLiteral("SyncRef"), QStringLiteral("Sync Reference"), syncRefs(), TestSyncRefAuto);
        // Both flags are switched on here, while the restart flag is left alone;
        // attributeSavesItemName checks all three.
        syncRef.setGlobalExport(true);
        syncRef.setGlobalImport(true);
    }
    EnumAttribute<TestSyncRef> syncRef;
};

} // namespace

class TestEnumItem : public QObject
{
    Q_OBJECT

private slots:
    void lookupsFallBackToFirstItem_data();
    void lookupsFallBackToFirstItem();
    void getEnumItemNeverNullForFilledTable();
    void toListAndIndexOf();
    void equalValuesAndNamesTakeEarlierItem();
    void emptyTableStaysInBounds();
    void labelsTranslateInSuffixContext();
    void relabelReachesEveryHolder();
    void attributeBeforeInit();
    void attributeSavesItemName();
    void attributeLoadsItemName_data();
    void attributeLoadsItemName();
    void attributeWithUnknownValue();
    void attributeStringFormRoundTrips();
    void attributeWithoutItemsIsSafe();
};

void TestEnumItem::lookupsFallBackToFirstItem_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::newRow("bright") << 1 << "ColorSchemeBright" << "Bright";
    QTest::newRow("dark") << 0 << "ColorSchemeDark" << "Dark";
    // No item has the values 7 or -1, so both rows expect the texts of the first item and not an
    // empty string.
    QTest::newRow("unknown value") << 7 << "ColorSchemeDark" << "Dark";
    QTest::newRow("negative value") << -1 << "ColorSchemeDark" << "Dark";
}

void TestEnumItem::lookupsFallBackToFirstItem()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, label);
    const EnumItemList<TestScheme> items = colorSchemes();
    QCOMPARE(EnumItem<TestScheme>::getName(items, TestScheme(value)), name);
    QCOMPARE(EnumItem<TestScheme>::getLabelByValue(items, TestScheme(value)), label);
}

void TestEnumItem::getEnumItemNeverNullForFilledTable()
{
    const EnumItemList<TestScheme> items = colorSchemes();
    QCOMPARE(EnumItem<TestScheme>::getValue(items, QStringLiteral("ColorSchemeBright")), TestSchemeBright);
    // Names are compared exactly. A different letter case, the label in place of the name, and an
    // empty name all miss and give the first item's value.
    QCOMPARE(EnumItem<TestScheme>::getValue(items, QStringLiteral("colorschemebright")), TestSchemeDark);
    QCOMPARE(EnumItem<TestScheme>::getValue(items, QStringLiteral("Bright")), TestSchemeDark);
    QCOMPARE(EnumItem<TestScheme>::getValue(items, QString()), TestSchemeDark);

    // Compares the shared pointers: the lookup returns the item of the table itself and not a
    // copy.
    QCOMPARE(EnumItem<TestScheme>::getEnumItem(items, TestSchemeBright), items[1]);
    QCOMPARE(EnumItem<TestScheme>::getEnumItem(items, TestScheme(42)), items[0]);
    // Failed lookups must not add an item to the table.
    QCOMPARE(items.size(), size_t(2));
}

void TestEnumItem::toListAndIndexOf()
{
    EnumItemList<ChartGraphStyle> items;
    items.push_back(std::make_shared<EnumItem<ChartGraphStyle>>(ChartGraphStyleFive, "Five", "5", "ChartGraphStyle"));
    items.push_back(std::make_shared<EnumItem<ChartGraphStyle>>(ChartGraphStyleTwo, "Two", "2", "ChartGraphStyle"));
    const std::vector<ChartGraphStyle> values = EnumItem<ChartGraphStyle>::toList(items);
    // The list keeps the table order, 5 before 2, and is not sorted by value.
    QCOMPARE(values, std::vector<ChartGraphStyle>({ChartGraphStyleFive, ChartGraphStyleTwo}));
    QCOMPARE(EnumItem<ChartGraphStyle>::indexOf(values, ChartGraphStyleTwo), 1);
    // A missing value gives index 0, just like the first entry, and so does an empty list. A
    // caller cannot tell from the index alone whether the value was found.
    QCOMPARE(EnumItem<ChartGraphStyle>::indexOf(values, ChartGraphStyleThree), 0);
    QCOMPARE(EnumItem<ChartGraphStyle>::indexOf({}, ChartGraphStyleTwo), 0);
}

void TestEnumItem::equalValuesAndNamesTakeEarlierItem()
{
    EnumItemList<TestScheme> items;
    items.push_back(std::make_shared<EnumItem<TestScheme>>(TestSchemeDark, "First", "One", ""));
    items.push_back(std::make_shared<EnumItem<TestScheme>>(TestSchemeBright, "Second", "Two", ""));
    items.push_back(std::make_shared<EnumItem<TestScheme>>(TestSchemeBright, "Third", "Three", ""));
    items.push_back(std::make_shared<EnumItem<TestScheme>>(TestScheme(5), "Third", "Four", ""));
    // Second and Third share the value 1, and the earlier item supplies both name and label.
    QCOMPARE(EnumItem<TestScheme>::getName(items, TestSchemeBright), QStringLiteral("Second"));
    QCOMPARE(EnumItem<TestScheme>::getLabelByValue(items, TestSchemeBright), QStringLiteral("Two"));
    // The name Third stands for the values 1 and 5; the earlier item decides, so 5 cannot be
    // reached by name.
    QCOMPARE(EnumItem<TestScheme>::getValue(items, QStringLiteral("Third")), TestSchemeBright);
    QCOMPARE(EnumItem<TestScheme>::toList(items),
             std::vector<TestScheme>({TestSchemeDark, TestSchemeBright, TestSchemeBright, TestScheme(5)}));

    EnumAttribute<TestScheme> attribute;
    attribute.init(nullptr, QStringLiteral("Scheme"), QString(), items, TestSchemeBright);
    QCOMPARE(attribute.getAsString(), QStringLiteral("Second"));
    // The name Third selects value 1, whose own name lookup gives Second. With duplicate values a
    // name read from a file may be saved as another one.
    attribute.initByString(QStringLiteral("Third"));
    QCOMPARE(attribute.getValue(), TestSchemeBright);
}

void TestEnumItem::emptyTableStaysInBounds()
{
    const EnumItemList<TestScheme> empty;
    QCOMPARE(EnumItem<TestScheme>::getName(empty, TestSchemeBright), QString());
    QCOMPARE(EnumItem<TestScheme>::getLabelByValue(empty, TestSchemeBright), QString());
    // With no first item to fall back to, the result is the value 0, whether or not the
    // enumeration has a meaning for it.
    QCOMPARE(EnumItem<TestScheme>::getValue(empty, QStringLiteral("ColorSchemeBright")), TestScheme(0));
    // The one case in which getEnumItem returns null, so callers with a possibly empty table have
    // to check.
    QVERIFY(!EnumItem<TestScheme>::getEnumItem(empty, TestSchemeBright));
    QVERIFY(EnumItem<TestScheme>::toList(empty).empty());
}

void TestEnumItem::labelsTranslateInSuffixContext()
{
    const EnumItemList<TestScheme> items = colorSchemes();
    // Three items share the text Bright and differ in their suffix, which selects the translation
    // context; just the one with ColorScheme finds Hell.
    const auto unsuffixed = std::make_shared<EnumItem<TestScheme>>(TestSchemeBright, "Plain", "Bright", "");
    const auto otherSuffix = std::make_shared<EnumItem<TestScheme>>(TestSchemeBright, "Other", "Bright", "Other");
    ScopedTranslator german;
    QVERIFY(german.isLoaded());
    QCOMPARE(EnumItem<TestScheme>::getLabelByValue(items, TestSchemeBright), QStringLiteral("Hell"));
    QCOMPARE(items[1]->getLabel(), QStringLiteral("Hell"));
    // Dark has no translation in the catalogue, so the source text is shown.
    QCOMPARE(items[0]->getLabel(), QStringLiteral("Dark"));
    // The context "Settings" alone holds another translation of the same text.
    QCOMPARE(unsuffixed->getLabel(), QStringLiteral("Bright"));
    QCOMPARE(otherSuffix->getLabel(), QStringLiteral("Bright"));

    EnumAttribute<TestScheme> attribute;
    // The attribute's label is the same text as the item's on purpose: the label is looked up in
    // the settings context and the displayed value in the item's context, so the two translations
    // differ.
    attribute.init(nullptr, QStringLiteral("ColorScheme"), QStringLiteral("Bright"), items, TestSchemeBright);
    QCOMPARE(attribute.getDisplayValue(), QStringLiteral("Hell"));
    QCOMPARE(attribute.getLabel(), QStringLiteral("Hell (Einstellung)"));
    // The name used in files does not depend on the language.
    QCOMPARE(attribute.getAsString(), QStringLiteral("ColorSchemeBright"));
}

void TestEnumItem::relabelReachesEveryHolder()
{
    // Both attributes are set up from this table and share its items, while otherTable gets items
    // of its own.
    const EnumItemList<TestScheme> table = colorSchemes();
    EnumAttribute<TestScheme> first;
    first.init(nullptr, QStringLiteral("A"), QString(), table, TestSchemeBright);
    EnumAttribute<TestScheme> second;
    second.init(nullptr, QStringLiteral("B"), QString(), table, TestSchemeBright);
    const EnumItemList<TestScheme> otherTable = colorSchemes();

    ScopedTranslator german;
    // The new label is source text as well and is translated in the item's context, hence the (de)
    // in the results.
    table[1]->setLabel(QStringLiteral("-70 LUFS"));
    QCOMPARE(first.getDisplayValue(), QStringLiteral("-70 LUFS (de)"));
    QCOMPARE(second.getDisplayValue(), QStringLiteral("-70 LUFS (de)"));
    QCOMPARE(EnumItem<TestScheme>::getLabelByValue(table, TestSchemeBright), QStringLiteral("-70 LUFS (de)"));
    QCOMPARE(EnumItem<TestScheme>::getLabelByValue(otherTable, TestSchemeBright), QStringLiteral("Hell"));
    // Relabelling leaves the item name alone, so saved files stay readable.
    QCOMPARE(first.getAsString(), QStringLiteral("ColorSchemeBright"));
}

void TestEnumItem::attributeBeforeInit()
{
    Data owner;
    EnumAttribute<TestScheme> attribute;
    // An attribute without init() has the defined value 0, no items and empty texts.
    QCOMPARE(attribute.getValue(), TestScheme(0));
    QVERIFY(attribute.getEnumItemList().empty());
    QCOMPARE(attribute.getName(), QString());
    QCOMPARE(attribute.getLabel(), QString());
    // The value is stored without a look at the table, so it can be set before there is one.
    attribute.setValue(TestSchemeBright);
    QCOMPARE(attribute.getValue(), TestSchemeBright);

    // With a null owner the table is taken over, but the attribute is registered nowhere.
    attribute.init(nullptr, QStringLiteral("Scheme"), QString(), colorSchemes(), TestSchemeDark);
    QVERIFY(owner.getAttributes().isEmpty());
    QCOMPARE(attribute.getEnumItemList().size(), size_t(2));
}

void TestEnumItem::attributeSavesItemName()
{
    SyncSettings settings;
    // The element holds the item name, neither the number 10 nor the label Auto.
    QCOMPARE(saveToText(settings), QStringLiteral("<Root>\n\t<SyncRef>SyncRefAuto</SyncRef>\n</Root>\n"));
    QCOMPARE(settings.syncRef.getDisplayValue(), QStringLiteral("Auto"));
    QVERIFY(settings.syncRef.isGlobalExport());
    QVERIFY(settings.syncRef.isGlobalImport());
    QVERIFY(!settings.syncRef.isNeedsRestart());
}

void TestEnumItem::attributeLoadsItemName_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("value");
    QTest::newRow("known name") << "<SyncRef>SyncRefSDI</SyncRef>" << int(TestSyncRefSDI);
    // Text that is no exact item name selects the first item, value 0. This covers the label and
    // the number as well, and blanks are not trimmed.
    QTest::newRow("unknown name") << "<SyncRef>SyncRefNone</SyncRef>" << int(TestSyncRef1);
    QTest::newRow("letter case") << "<SyncRef>syncrefsdi</SyncRef>" << int(TestSyncRef1);
    QTest::newRow("trailing blank") << "<SyncRef>SyncRefSDI </SyncRef>" << int(TestSyncRef1);
    QTest::newRow("label") << "<SyncRef>Auto</SyncRef>" << int(TestSyncRef1);
    QTest::newRow("number") << "<SyncRef>8</SyncRef>" << int(TestSyncRef1);
    QTest::newRow("long text") << QStringLiteral("<SyncRef>%1</SyncRef>").arg(QString(10000, QLatin1Char('S')))
                               << int(TestSyncRef1);
    // Without any text of its own the element is passed over and the value set before loading
    // stays. Text inside a nested element does not count.
    QTest::newRow("missing") << "" << int(TestSyncRefInternal);
    QTest::newRow("empty") << "<SyncRef></SyncRef>" << int(TestSyncRefInternal);
    QTest::newRow("children") << "<SyncRef><X>SyncRefSDI</X></SyncRef>" << int(TestSyncRefInternal);
}

void TestEnumItem::attributeLoadsItemName()
{
    QFETCH(QString, content);
    QFETCH(int, value);
    SyncSettings settings;
    // Internal is neither the initial value nor the first item, so keeping the old value, falling
    // back and resetting would each give a different result.
    settings.syncRef.setValue(TestSyncRefInternal);
    loadFromText(settings, QStringLiteral("<Root>%1</Root>").arg(content));
    QCOMPARE(int(settings.syncRef.getValue()), value);
}

void TestEnumItem::attributeWithUnknownValue()
{
    SyncSettings settings;
    settings.syncRef.setValue(TestSyncRef(42));
    // The value 42 is kept as it is; just the lookups for name and label fall back to the first
    // item.
    QCOMPARE(int(settings.syncRef.getValue()), 42);
    QCOMPARE(settings.syncRef.getAsString(), QStringLiteral("SyncRef1"));
    QCOMPARE(settings.syncRef.getDisplayValue(), QStringLiteral("AES 1a/1b"));
    const QString file = saveToText(settings);
    QVERIFY(file.contains(QStringLiteral("<SyncRef>SyncRef1</SyncRef>")));

    SyncSettings loaded;
    loadFromText(loaded, file);
    // Saving loses the unknown value: 42 is written as SyncRef1 and comes back as 0.
    QCOMPARE(loaded.syncRef.getValue(), TestSyncRef1);
}

void TestEnumItem::attributeStringFormRoundTrips()
{
    SyncSettings settings;
    // Goes through all eleven items. The round trip holds because the names and values in this
    // table are unique; an item repeating an earlier one would come back as the earlier.
    for (const auto value : EnumItem<TestSyncRef>::toList(settings.syncRef.getEnumItemList())) {
        settings.syncRef.setValue(value);
        settings.syncRef.initByString(settings.syncRef.getAsString());
        QCOMPARE(settings.syncRef.getValue(), value);
    }
}

void TestEnumItem::attributeWithoutItemsIsSafe()
{
    Data owner;
    EnumAttribute<TestScheme> attribute;
    attribute.init(&owner, QStringLiteral("Scheme"), QString(), EnumItemList<TestScheme>(), TestSchemeBright);
    QCOMPARE(attribute.getAsString(), QString());
    QCOMPARE(attribute.getDisplayValue(), QString());
    attribute.initByString(QStringLiteral("ColorSchemeDark"));
    // With no items no name can match and there is no first item, so the value stays Bright. The
    // static getValue() gives 0 for an empty table instead.
    QCOMPARE(attribute.getValue(), TestSchemeBright);
    loadFromText(owner, QStringLiteral("<Root><Scheme>TestSchemeDark</Scheme></Root>"));
    QCOMPARE(attribute.getValue(), TestSchemeBright);
    // The element is written even without a name. On loading, an empty element leaves the value
    // unchanged, so such a file does no harm to the setting.
    QCOMPARE(saveToText(owner), QStringLiteral("<Root>\n\t<Scheme></Scheme>\n</Root>\n"));
}

QUILLON_TEST(TestEnumItem)

} // namespace EnumItemTest

#include "tst_enumitem.moc"
