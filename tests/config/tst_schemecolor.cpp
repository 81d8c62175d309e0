/*
 * Checks the functions that turn a scheme role or a palette index into a pixel value or a QColor,
 * against tab-separated tables and for out-of-range input. The scheme is switched through the
 * ColorScheme attribute of g_globalConfig, which initTestCase looks up and cleanup sets back to
 * dark. The two palettes are global lists that one test empties, so the tests that read real
 * entries call initColorPalettes first.
 */
#include "globalconfigtest.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "config/schemecolor.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"

#include <QTest>

#include <climits>

namespace SchemeColorTest {

using namespace GlobalConfigTest;

namespace {

// Gives null both when no attribute has that name and when the one found has another type;
// initTestCase stops on either.
EnumAttribute<ColorScheme>* schemeSetting()
{
    for (Attribute* attribute : g_globalConfig->getAttributes()) {
        if (attribute->getName() == QLatin1String("ColorScheme"))
            return dynamic_cast<EnumAttribute<ColorScheme>*>(attribute);
    }
    return nullptr;
}

// Text that is not a hex number gives 0, since no ok flag is asked for.
unsigned int hex(const QString& text)
{
    return text.toUInt(nullptr, 16);
}

} // namespace

class TestSchemeColor : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void schemeColorsOfBothSchemes();
    void outOfRangeRoleOrSchemeIsBlack_data();
    void outOfRangeRoleOrSchemeIsBlack();
    void schemeSettingChangesColours();
    void emptyPalettesWarnAndGiveBlack();
    void palettesHoldTheirColours();
    void outOfRangePaletteIndexWarns_data();
    void outOfRangePaletteIndexWarns();
    void colourAttributesSpanThePalette();

private:
    EnumAttribute<ColorScheme>* m_scheme = nullptr;
};

void TestSchemeColor::initTestCase()
{
    buildDefinesOnce();
    QVERIFY(g_globalConfig);
    // A configuration that already has its attributes is left alone; an empty one must be filled
    // before schemeSetting can find anything.
    if (g_globalConfig->getAttributes().isEmpty())
        g_globalConfig->init(false);
    m_scheme = schemeSetting();
    QVERIFY(m_scheme);
}

// Runs after each test function and each data row, even a failed one, so a scheme such as 2 or -1
// does not reach the next test.
void TestSchemeColor::cleanup()
{
    m_scheme->setValue(ColorSchemeDark);
}

void TestSchemeColor::schemeColorsOfBothSchemes()
{
    const QList<QStringList> rows = readTsv(QStringLiteral("scheme_colors.tsv"));
    QCOMPARE(rows.size(), SchemeColorCount);
    QStringList problems;
    for (const QStringList& row : rows) {
        const SchemeColor role = SchemeColor(row[0].toInt());
        // A row holds the role, its colour for scheme 0 and its colour for scheme 1, so the scheme
        // number indexes this array directly.
        const unsigned int columns[] = {hex(row[1]), hex(row[2])};
        for (int scheme = 0; scheme < 2; ++scheme) {
            m_scheme->setValue(ColorScheme(scheme));
            const unsigned int pixel = getSM502SchemeColor(role);
            const QColor colour = getQColorSchemeColor(role);
            // The or adds full alpha to the table's colour: c0c0c0 is expected as 0xFFC0C0C0.
            // Mismatches are gathered so that one run names every wrong role and scheme.
            if (pixel != (0xff000000u | columns[scheme]) || colour.rgba() != (0xff000000u | columns[scheme]))
                problems << QStringLiteral("role %1 scheme %2: %3").arg(role).arg(scheme).arg(pixel, 8, 16);
        }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));

    // The literals catch a table and a lookup that are wrong in the same way, for example with the
    // two schemes swapped.
    m_scheme->setValue(ColorSchemeDark);
    QCOMPARE(getSM502SchemeColor(SchemeColor21), 0xFFC0C0C0u);
    m_scheme->setValue(ColorSchemeBright);
    QCOMPARE(getSM502SchemeColor(SchemeColor21), 0xFF1A1A1Au);
}

void TestSchemeColor::outOfRangeRoleOrSchemeIsBlack_data()
{
    // Each row pairs one bad value with one good one, so the role check and the scheme check are
    // tested apart.
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("scheme");
    QTest::newRow("role 43, dark") << 43 << 0;
    QTest::newRow("role -1, bright") << -1 << 1;
    QTest::newRow("role INT_MAX") << INT_MAX << 0;
    QTest::newRow("role INT_MIN") << INT_MIN << 1;
    QTest::newRow("scheme 2") << 1 << 2;
    QTest::newRow("scheme -1") << 0 << -1;
}

void TestSchemeColor::outOfRangeRoleOrSchemeIsBlack()
{
    QFETCH(int, role);
    QFETCH(int, scheme);
    // The scheme rows rely on the setting keeping 2 or -1 as given; if it were clamped, role 1
    // would give a real colour.
    m_scheme->setValue(ColorScheme(scheme));
    // The pixel fallback is 0, with zero alpha, while the QColor fallback is opaque black. A valid
    // black role gives 0xFF000000 and so differs from the pixel fallback.
    QCOMPARE(getSM502SchemeColor(SchemeColor(role)), 0u);
    QCOMPARE(getQColorSchemeColor(SchemeColor(role)), QColor(0, 0, 0, 255));
}

void TestSchemeColor::schemeSettingChangesColours()
{
    // Sets the scheme by its enumerator name; the lookups must follow at once, with no refresh
    // call in between.
    m_scheme->initByString(QStringLiteral("ColorSchemeBright"));
    QCOMPARE(getSM502SchemeColor(SchemeColor0), 0xFFEBEBEBu);
    m_scheme->initByString(QStringLiteral("ColorSchemeDark"));
    QCOMPARE(getSM502SchemeColor(SchemeColor0), 0xFF000000u);
    QCOMPARE(getQColorSchemeColor(SchemeColor1), QColor(0x28, 0x28, 0x28));
}

void TestSchemeColor::emptyPalettesWarnAndGiveBlack()
{
    g_instrumentColors.clear();
    g_identifierColors.clear();
    QCOMPARE(getInstrumentColorCount(), 0);
    QCOMPARE(getIdentifierColorCount(), 0);
    TestSupport::StdoutCapture capture;
    QCOMPARE(getSM502InstrumentColor(0), 0u);
    QCOMPARE(getQtIdentifierColor(0), QColor(0, 0, 0, 255));
    QCOMPARE(capture.text(), QStringLiteral("warning: getSM502InstrumentColor: index out of range: 0\n"
                                            "warning: getQtIdentifierColor: index out of range: 0\n"));
}

void TestSchemeColor::palettesHoldTheirColours()
{
    // The second call must replace the entries, not append to them: appending would give counts of
    // 64 and 20.
    initColorPalettes();
    initColorPalettes();
    QCOMPARE(getInstrumentColorCount(), 32);
    QCOMPARE(getIdentifierColorCount(), 10);
    const QList<QStringList> rows = readTsv(QStringLiteral("palettes.tsv"));
    QCOMPARE(rows.size(), 42);
    for (const QStringList& row : rows) {
        const int index = row[1].toInt();
        const unsigned int rgb = hex(row[2]);
        if (row[0] == QLatin1String("instrument")) {
            // The lists hold the colour without alpha and the getters add it: 56b6db at index 31
            // comes back as 0xFF56B6DB.
            QCOMPARE(g_instrumentColors.at(index), rgb);
            QCOMPARE(getSM502InstrumentColor(index), 0xff000000u | rgb);
            QCOMPARE(getQtInstrumentColor(index).rgba(), 0xff000000u | rgb);
        } else {
            QCOMPARE(g_identifierColors.at(index), rgb);
            QCOMPARE(getSM502IdentifierColor(index), 0xff000000u | rgb);
            QCOMPARE(getQtIdentifierColor(index).rgba(), 0xff000000u | rgb);
        }
    }
    QCOMPARE(getSM502InstrumentColor(0), 0xFF000000u);
    QCOMPARE(getSM502InstrumentColor(31), 0xFF56B6DBu);
    QCOMPARE(getQtIdentifierColor(0), QColor(0xC0, 0x00, 0x00));
}

void TestSchemeColor::outOfRangePaletteIndexWarns_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("-1") << -1;
    // 10 is the first index past the identifier palette but still valid for instruments; 32 is the
    // first past both.
    QTest::newRow("10") << 10;
    QTest::newRow("32") << 32;
    QTest::newRow("INT_MIN") << INT_MIN;
    QTest::newRow("INT_MAX") << INT_MAX;
}

void TestSchemeColor::outOfRangePaletteIndexWarns()
{
    QFETCH(int, index);
    initColorPalettes();
    const bool instrumentValid = index >= 0 && index < 32;
    TestSupport::StdoutCapture capture;
    // The order of these four calls fixes the order of the expected warnings, and the output is
    // taken before anything is compared.
    const unsigned int instrument = getSM502InstrumentColor(index);
    const QColor instrumentColour = getQtInstrumentColor(index);
    const unsigned int identifier = getSM502IdentifierColor(index);
    const QColor identifierColour = getQtIdentifierColor(index);
    const QString printed = capture.text();

    QString expected;
    if (!instrumentValid) {
        QCOMPARE(instrument, 0u);
        QCOMPARE(instrumentColour, QColor(0, 0, 0, 255));
        // Both instrument getters warn under the name getSM502InstrumentColor, hence the same line
        // twice. Index 32 therefore prints four lines, index 10 only the two for identifiers.
        expected += QStringLiteral("warning: getSM502InstrumentColor: index out of range: %1\n").arg(index).repeated(2);
    }
    QCOMPARE(identifier, 0u);
    QCOMPARE(identifierColour, QColor(0, 0, 0, 255));
    expected += QStringLiteral("warning: getSM502IdentifierColor: index out of range: %1\n").arg(index);
    expected += QStringLiteral("warning: getQtIdentifierColor: index out of range: %1\n").arg(index);
    QCOMPARE(printed, expected);
}

void TestSchemeColor::colourAttributesSpanThePalette()
{
    // The upper bound must be the last palette index, 31 for 32 colours and 9 for 10, so the
    // palettes are filled before the attributes are set up.
    initColorPalettes();
    InstrumentColorAttribute instrument;
    instrument.init(nullptr, QStringLiteral("Color"), QString(), 4);
    QCOMPARE(instrument.getMaxValue(), 31);
    IdentifierColorAttribute identifier;
    identifier.init(nullptr, QStringLiteral("IdentifierColorIndex"), QStringLiteral("Identifier Color"), 3);
    QCOMPARE(identifier.getMaxValue(), 9);
}

QUILLON_TEST(TestSchemeColor)

} // namespace SchemeColorTest

#include "tst_schemecolor.moc"
