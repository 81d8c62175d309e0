#include "datamodeltest.h"
#include "testregistry.h"

#include "datamodel/enumattribute.h"
#include "utility/enumitem.h"
#include "utility/fastxml.h"

#include <QTest>

using namespace DatamodelTest;

namespace {

// Enumerations are 32-bit: a stored value that no item has stays well defined.
enum ColorScheme : int { ColorSchemeDark = 0, ColorSchemeBright = 1 };
enum ChartGraphStyle : int { ChartGraphStyleTwo = 2, ChartGraphStyleThree = 3, ChartGraphStyleFive = 5 };
enum SyncRef : int { SyncRef1 = 0, SyncRefSDI = 8, SyncRefInternal = 9, SyncRefAuto = 10 };

EnumItemList<ColorScheme> colorSchemes()
{
    EnumItemList<ColorScheme> items;
    items.push_back(std::make_shared<EnumItem<ColorScheme>>(ColorSchemeDark, "ColorSchemeDark", "Dark", "ColorScheme"));
    items.push_back(std::make_shared<EnumItem<ColorScheme>>(ColorSchemeBright, "ColorSchemeBright", "Bright", "ColorScheme"));
    return items;
}

// The sync reference table as the global settings build it: values 0 to 10.
EnumItemList<SyncRef> syncRefs()
{
    static const char* const names[] = {"SyncRef1", "SyncRef2", "SyncRef3", "SyncRef4", "SyncRef5", "SyncRef6",
                                        "SyncRef7", "SyncRef8", "SyncRefSDI", "SyncRefInternal", "SyncRefAuto"};
    static const char* const labels[] = {"AES 1a/1b", "AES 2", "AES 3", "AES 4", "AES 5", "AES 6",
                                         "AES 7", "AES 8", "SDI", "Internal", "Auto"};
    EnumItemList<SyncRef> items;
    for (int value = 0; value <= 10; ++value)
        items.push_back(std::make_shared<EnumItem<SyncRef>>(SyncRef(value), names[value], labels[value], "SyncRef"));
    return items;
}

class SyncSettings : public Data
{
public:
    SyncSettings()
    {
        syncRef.init(this, QStringLiteral("SyncRef"), QStringLiteral("Sync Reference"), syncRefs(), SyncRefAuto);
        syncRef.setGlobalExport(true);
        syncRef.setGlobalImport(true);
    }
    EnumAttribute<SyncRef> syncRef;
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
    QTest::newRow("unknown value") << 7 << "ColorSchemeDark" << "Dark";
    QTest::newRow("negative value") << -1 << "ColorSchemeDark" << "Dark";
}

void TestEnumItem::lookupsFallBackToFirstItem()
{
    QFETCH(int, value);
    QFETCH(QString, name);
    QFETCH(QString, label);
    const EnumItemList<ColorScheme> items = colorSchemes();
    QCOMPARE(EnumItem<ColorScheme>::getName(items, ColorScheme(value)), name);
    QCOMPARE(EnumItem<ColorScheme>::getLabelByValue(items, ColorScheme(value)), label);
}

void TestEnumItem::getEnumItemNeverNullForFilledTable()
{
    const EnumItemList<ColorScheme> items = colorSchemes();
    QCOMPARE(EnumItem<ColorScheme>::getValue(items, QStringLiteral("ColorSchemeBright")), ColorSchemeBright);
    QCOMPARE(EnumItem<ColorScheme>::getValue(items, QStringLiteral("colorschemebright")), ColorSchemeDark);
    QCOMPARE(EnumItem<ColorScheme>::getValue(items, QStringLiteral("Bright")), ColorSchemeDark);
    QCOMPARE(EnumItem<ColorScheme>::getValue(items, QString()), ColorSchemeDark);

    QCOMPARE(EnumItem<ColorScheme>::getEnumItem(items, ColorSchemeBright), items[1]);
    QCOMPARE(EnumItem<ColorScheme>::getEnumItem(items, ColorScheme(42)), items[0]);
    QCOMPARE(items.size(), size_t(2));
}

void TestEnumItem::toListAndIndexOf()
{
    EnumItemList<ChartGraphStyle> items;
    items.push_back(std::make_shared<EnumItem<ChartGraphStyle>>(ChartGraphStyleFive, "Five", "5", "ChartGraphStyle"));
    items.push_back(std::make_shared<EnumItem<ChartGraphStyle>>(ChartGraphStyleTwo, "Two", "2", "ChartGraphStyle"));
    const std::vector<ChartGraphStyle> values = EnumItem<ChartGraphStyle>::toList(items);
    QCOMPARE(values, std::vector<ChartGraphStyle>({ChartGraphStyleFive, ChartGraphStyleTwo}));
    QCOMPARE(EnumItem<ChartGraphStyle>::indexOf(values, ChartGraphStyleTwo), 1);
    QCOMPARE(EnumItem<ChartGraphStyle>::indexOf(values, ChartGraphStyleThree), 0);
    QCOMPARE(EnumItem<ChartGraphStyle>::indexOf({}, ChartGraphStyleTwo), 0);
}

void TestEnumItem::equalValuesAndNamesTakeEarlierItem()
{
    EnumItemList<ColorScheme> items;
    items.push_back(std::make_shared<EnumItem<ColorScheme>>(ColorSchemeDark, "First", "One", ""));
    items.push_back(std::make_shared<EnumItem<ColorScheme>>(ColorSchemeBright, "Second", "Two", ""));
    items.push_back(std::make_shared<EnumItem<ColorScheme>>(ColorSchemeBright, "Third", "Three", ""));
    items.push_back(std::make_shared<EnumItem<ColorScheme>>(ColorScheme(5), "Third", "Four", ""));
    QCOMPARE(EnumItem<ColorScheme>::getName(items, ColorSchemeBright), QStringLiteral("Second"));
    QCOMPARE(EnumItem<ColorScheme>::getLabelByValue(items, ColorSchemeBright), QStringLiteral("Two"));
    QCOMPARE(EnumItem<ColorScheme>::getValue(items, QStringLiteral("Third")), ColorSchemeBright);
    QCOMPARE(EnumItem<ColorScheme>::toList(items),
             std::vector<ColorScheme>({ColorSchemeDark, ColorSchemeBright, ColorSchemeBright, ColorScheme(5)}));

    EnumAttribute<ColorScheme> attribute;
    attribute.init(nullptr, QStringLiteral("Scheme"), QString(), items, ColorSchemeBright);
    QCOMPARE(attribute.getAsString(), QStringLiteral("Second"));
    attribute.initByString(QStringLiteral("Third"));
    QCOMPARE(attribute.getValue(), ColorSchemeBright);
}

void TestEnumItem::emptyTableStaysInBounds()
{
    const EnumItemList<ColorScheme> empty;
    QCOMPARE(EnumItem<ColorScheme>::getName(empty, ColorSchemeBright), QString());
    QCOMPARE(EnumItem<ColorScheme>::getLabelByValue(empty, ColorSchemeBright), QString());
    QCOMPARE(EnumItem<ColorScheme>::getValue(empty, QStringLiteral("ColorSchemeBright")), ColorScheme(0));
    QVERIFY(!EnumItem<ColorScheme>::getEnumItem(empty, ColorSchemeBright));
    QVERIFY(EnumItem<ColorScheme>::toList(empty).empty());
}

void TestEnumItem::labelsTranslateInSuffixContext()
{
    const EnumItemList<ColorScheme> items = colorSchemes();
    const auto unsuffixed = std::make_shared<EnumItem<ColorScheme>>(ColorSchemeBright, "Plain", "Bright", "");
    const auto otherSuffix = std::make_shared<EnumItem<ColorScheme>>(ColorSchemeBright, "Other", "Bright", "Other");
    ScopedTranslator german;
    QVERIFY(german.isLoaded());
    QCOMPARE(EnumItem<ColorScheme>::getLabelByValue(items, ColorSchemeBright), QStringLiteral("Hell"));
    QCOMPARE(items[1]->getLabel(), QStringLiteral("Hell"));
    QCOMPARE(items[0]->getLabel(), QStringLiteral("Dark"));
    // The context "Settings" alone holds another translation of the same text.
    QCOMPARE(unsuffixed->getLabel(), QStringLiteral("Bright"));
    QCOMPARE(otherSuffix->getLabel(), QStringLiteral("Bright"));

    EnumAttribute<ColorScheme> attribute;
    attribute.init(nullptr, QStringLiteral("ColorScheme"), QStringLiteral("Bright"), items, ColorSchemeBright);
    QCOMPARE(attribute.getDisplayValue(), QStringLiteral("Hell"));
    QCOMPARE(attribute.getLabel(), QStringLiteral("Hell (Einstellung)"));
    QCOMPARE(attribute.getAsString(), QStringLiteral("ColorSchemeBright"));
}

void TestEnumItem::relabelReachesEveryHolder()
{
    const EnumItemList<ColorScheme> table = colorSchemes();
    EnumAttribute<ColorScheme> first;
    first.init(nullptr, QStringLiteral("A"), QString(), table, ColorSchemeBright);
    EnumAttribute<ColorScheme> second;
    second.init(nullptr, QStringLiteral("B"), QString(), table, ColorSchemeBright);
    const EnumItemList<ColorScheme> otherTable = colorSchemes();

    ScopedTranslator german;
    table[1]->setLabel(QStringLiteral("-70 LUFS"));
    QCOMPARE(first.getDisplayValue(), QStringLiteral("-70 LUFS (de)"));
    QCOMPARE(second.getDisplayValue(), QStringLiteral("-70 LUFS (de)"));
    QCOMPARE(EnumItem<ColorScheme>::getLabelByValue(table, ColorSchemeBright), QStringLiteral("-70 LUFS (de)"));
    QCOMPARE(EnumItem<ColorScheme>::getLabelByValue(otherTable, ColorSchemeBright), QStringLiteral("Hell"));
    QCOMPARE(first.getAsString(), QStringLiteral("ColorSchemeBright"));
}

void TestEnumItem::attributeBeforeInit()
{
    Data owner;
    EnumAttribute<ColorScheme> attribute;
    QCOMPARE(attribute.getValue(), ColorScheme(0));
    QVERIFY(attribute.getEnumItemList().empty());
    QCOMPARE(attribute.getName(), QString());
    QCOMPARE(attribute.getLabel(), QString());
    attribute.setValue(ColorSchemeBright);
    QCOMPARE(attribute.getValue(), ColorSchemeBright);

    attribute.init(nullptr, QStringLiteral("Scheme"), QString(), colorSchemes(), ColorSchemeDark);
    QVERIFY(owner.getAttributes().isEmpty());
    QCOMPARE(attribute.getEnumItemList().size(), size_t(2));
}

void TestEnumItem::attributeSavesItemName()
{
    SyncSettings settings;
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
    QTest::newRow("known name") << "<SyncRef>SyncRefSDI</SyncRef>" << int(SyncRefSDI);
    QTest::newRow("unknown name") << "<SyncRef>SyncRefNone</SyncRef>" << int(SyncRef1);
    QTest::newRow("letter case") << "<SyncRef>syncrefsdi</SyncRef>" << int(SyncRef1);
    QTest::newRow("trailing blank") << "<SyncRef>SyncRefSDI </SyncRef>" << int(SyncRef1);
    QTest::newRow("label") << "<SyncRef>Auto</SyncRef>" << int(SyncRef1);
    QTest::newRow("number") << "<SyncRef>8</SyncRef>" << int(SyncRef1);
    QTest::newRow("long text") << QStringLiteral("<SyncRef>%1</SyncRef>").arg(QString(10000, QLatin1Char('S')))
                               << int(SyncRef1);
    QTest::newRow("missing") << "" << int(SyncRefInternal);
    QTest::newRow("empty") << "<SyncRef></SyncRef>" << int(SyncRefInternal);
    QTest::newRow("children") << "<SyncRef><X>SyncRefSDI</X></SyncRef>" << int(SyncRefInternal);
}

void TestEnumItem::attributeLoadsItemName()
{
    QFETCH(QString, content);
    QFETCH(int, value);
    SyncSettings settings;
    settings.syncRef.setValue(SyncRefInternal);
    loadFromText(settings, QStringLiteral("<Root>%1</Root>").arg(content));
    QCOMPARE(int(settings.syncRef.getValue()), value);
}

void TestEnumItem::attributeWithUnknownValue()
{
    SyncSettings settings;
    settings.syncRef.setValue(SyncRef(42));
    QCOMPARE(int(settings.syncRef.getValue()), 42);
    QCOMPARE(settings.syncRef.getAsString(), QStringLiteral("SyncRef1"));
    QCOMPARE(settings.syncRef.getDisplayValue(), QStringLiteral("AES 1a/1b"));
    const QString file = saveToText(settings);
    QVERIFY(file.contains(QStringLiteral("<SyncRef>SyncRef1</SyncRef>")));

    SyncSettings loaded;
    loadFromText(loaded, file);
    QCOMPARE(loaded.syncRef.getValue(), SyncRef1);
}

void TestEnumItem::attributeStringFormRoundTrips()
{
    SyncSettings settings;
    for (const auto value : EnumItem<SyncRef>::toList(settings.syncRef.getEnumItemList())) {
        settings.syncRef.setValue(value);
        settings.syncRef.initByString(settings.syncRef.getAsString());
        QCOMPARE(settings.syncRef.getValue(), value);
    }
}

void TestEnumItem::attributeWithoutItemsIsSafe()
{
    Data owner;
    EnumAttribute<ColorScheme> attribute;
    attribute.init(&owner, QStringLiteral("Scheme"), QString(), EnumItemList<ColorScheme>(), ColorSchemeBright);
    QCOMPARE(attribute.getAsString(), QString());
    QCOMPARE(attribute.getDisplayValue(), QString());
    attribute.initByString(QStringLiteral("ColorSchemeDark"));
    QCOMPARE(attribute.getValue(), ColorSchemeBright);
    loadFromText(owner, QStringLiteral("<Root><Scheme>ColorSchemeDark</Scheme></Root>"));
    QCOMPARE(attribute.getValue(), ColorSchemeBright);
    QCOMPARE(saveToText(owner), QStringLiteral("<Root>\n\t<Scheme></Scheme>\n</Root>\n"));
}

QUILLON_TEST(TestEnumItem)
#include "tst_enumitem.moc"
