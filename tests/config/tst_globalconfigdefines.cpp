/*
 * Compares the enumeration tables behind the global settings with a reference list read from a
 * .tsv fixture. The set-up builds the tables, reads the list and installs a translator that tags
 * texts with their context. The table test flattens one table per data row into value, name and
 * label texts and expects the same texts, in the same order, from the fixture. Two further tests
 * check the list for repeated names and look at how an initialised GlobalConfig stores, shows and
 * parses such items.
 */
#include "globalconfigtest.h"
#include "testregistry.h"

#include "config/globalconfig.h"

#include <QCoreApplication>
#include <QSet>
#include <QTest>
#include <QTranslator>

namespace GlobalConfigDefinesTest {

using namespace GlobalConfigTest;

namespace {

// Answers every text with its context appended, so a label shows which context it
// was translated in.
class ContextTranslator : public QTranslator
{
public:
    // No translation file is loaded here, and a QTranslator without data counts as empty.
    // installTranslator() returns false for an empty translator, so without this override the
    // check in initTestCase() would fail.
    bool isEmpty() const override { return false; }
    // The text "Auto" asked for in the context "SettingsSyncRef" comes back as "Auto
    // @SettingsSyncRef".
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override
    {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        return QString::fromUtf8(sourceText) + QStringLiteral(" @") + QString::fromUtf8(context);
    }
};

// Common shape for items of differently typed tables, so that one comparison serves them all.
struct ItemView
{
    int value;
    QString name;
    QString label;
};

// The name is looked up by value through the table instead of being taken from the item, so the
// lookup is tested along with the contents.
template <typename T>
QList<ItemView> view(const EnumItemList<T>& table)
{
    QList<ItemView> items;
    for (const auto& item : table)
        items.append({int(item->getValue()), EnumItem<T>::getName(table, item->getValue()), item->getLabel()});
    return items;
}

// An enumeration without a branch here gives an empty list. Since the counts in the test data are
// above zero, the comparison then fails instead of passing unnoticed.
QList<ItemView> tableByName(const QString& enumeration)
{
    if (enumeration == QLatin1String("OverSensitivity"))
        return view(g_overSensitivities);
    if (enumeration == QLatin1String("MonitoringFunction"))
        return view(g_monitoringFunctions);
    if (enumeration == QLatin1String("ReferenceSamplerate"))
        return view(g_referenceSamplerates);
    if (enumeration == QLatin1String("ControlbarMode"))
        return view(g_controlbarModes);
    if (enumeration == QLatin1String("GroupTitleMode"))
        return view(g_groupTitleModes);
    if (enumeration == QLatin1String("OverHoldTime"))
        return view(g_overHoldTimes);
    if (enumeration == QLatin1String("DecimalDigits"))
        return view(g_decimalDigits);
    if (enumeration == QLatin1String("ColorScheme"))
        return view(g_colorSchemes);
    if (enumeration == QLatin1String("SyncRef"))
        return view(g_syncRefs);
    if (enumeration == QLatin1String("MenuLockPin"))
        return view(g_menuLockPins);
    if (enumeration == QLatin1String("ScreenResolution"))
        return view(g_screenResolutions);
    if (enumeration == QLatin1String("GpioFunction"))
        return view(g_gpioFunctions);
    if (enumeration == QLatin1String("TimeFormat"))
        return view(g_timeFormats);
    if (enumeration == QLatin1String("DateFormat"))
        return view(g_dateFormats);
    if (enumeration == QLatin1String("OutputRouting"))
        return view(g_outputRoutings);
    if (enumeration == QLatin1String("ExternalDataSource"))
        return view(g_externalDataSources);
    return {};
}

} // namespace

class TestGlobalConfigDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void tablesHoldTheListedItems_data();
    void tablesHoldTheListedItems();
    void namesAreUniqueWithinATable();
    void settingsStoreItemNames();

private:
    // One row per item: enumeration, value, name, label, and the part of the translation context
    // that follows "Settings".
    QList<QStringList> m_items;
    ContextTranslator m_translator;
};

void TestGlobalConfigDefines::initTestCase()
{
    buildDefinesOnce();
    m_items = readTsv(QStringLiteral("globalconfig_items.tsv"));
    // 60 is the sum of the counts in tablesHoldTheListedItems_data(), so a fixture row for an
    // enumeration not listed there is noticed here.
    QCOMPARE(m_items.size(), 60);
    QVERIFY(QCoreApplication::installTranslator(&m_translator));
}

void TestGlobalConfigDefines::cleanupTestCase()
{
    // Anything that runs later in the same process would otherwise still get tagged texts.
    QCoreApplication::removeTranslator(&m_translator);
}

void TestGlobalConfigDefines::tablesHoldTheListedItems_data()
{
    QTest::addColumn<QString>("enumeration");
    QTest::addColumn<int>("count");
    const char* const order[] = {"OverSensitivity", "MonitoringFunction", "ReferenceSamplerate", "ControlbarMode",
                                 "GroupTitleMode", "OverHoldTime", "DecimalDigits", "ColorScheme", "SyncRef",
                                 "MenuLockPin", "ScreenResolution", "GpioFunction", "TimeFormat", "DateFormat",
                                 "OutputRouting", "ExternalDataSource"};
    // Runs parallel to the names above: entry i is the item count of name i. A new enumeration
    // needs an entry in both arrays, a higher loop bound and a branch in tableByName().
    const int counts[] = {8, 2, 4, 3, 2, 2, 2, 2, 11, 10, 2, 4, 2, 2, 2, 2};
    for (int i = 0; i < 16; ++i)
        QTest::newRow(order[i]) << QString::fromLatin1(order[i]) << counts[i];
}

// Value, name, label and the label's translation context of every item, in order.
void TestGlobalConfigDefines::tablesHoldTheListedItems()
{
    QFETCH(QString, enumeration);
    QFETCH(int, count);
    QStringList expected;
    for (const QStringList& row : m_items) {
        // The context has its own column because it can differ from the enumeration's name:
        // OverSensitivity items are translated in "SettingsOverSensitivitiy".
        if (row[0] == enumeration)
            expected << QStringLiteral("%1 %2 [%3 @Settings%4]").arg(row[1], row[2], row[3], row[4]);
    }
    QCOMPARE(expected.size(), count);
    QStringList actual;
    for (const ItemView& item : tableByName(enumeration))
        actual << QStringLiteral("%1 %2 [%3]").arg(item.value).arg(item.name, item.label);
    QCOMPARE(actual, expected);
}

void TestGlobalConfigDefines::namesAreUniqueWithinATable()
{
    // Names identify the stored value, so a repeated one would be ambiguous. The same name may
    // still occur in two different tables, as there is one set per enumeration.
    QHash<QString, QSet<QString>> names;
    for (const QStringList& row : m_items) {
        QVERIFY2(!names[row[0]].contains(row[2]), qPrintable(row[2]));
        names[row[0]].insert(row[2]);
    }
}

void TestGlobalConfigDefines::settingsStoreItemNames()
{
    GlobalConfig config;
    config.init(false);
    // The stored text is the item's name, while the display value is its translated label.
    QCOMPARE(config.getSyncRefAttribute()->getAsString(), QStringLiteral("SyncRefAuto"));
    QCOMPARE(config.getSyncRefAttribute()->getDisplayValue(), QStringLiteral("Auto @SettingsSyncRef"));
    QCOMPARE(config.getOverSensitivityAttribute()->getDisplayValue(),
             QStringLiteral("Full Scale @SettingsOverSensitivitiy"));
    QCOMPARE(config.getMenuLockPinAttribute()->getEnumItemList().size(), size_t(10));
    // A name of another table reads as the table's first item, not the initial value.
    config.getSyncRefAttribute()->initByString(QStringLiteral("ColorSchemeBright"));
    QCOMPARE(config.getSyncRefAttribute()->getValue(), SyncRef1);
    // Setting labels are translated in the plain context.
    QCOMPARE(config.getSyncRefAttribute()->getLabel(), QStringLiteral("Sync Reference @Settings"));
}

QUILLON_TEST(TestGlobalConfigDefines)

} // namespace GlobalConfigDefinesTest

#include "tst_globalconfigdefines.moc"
