#include "numericviewtest.h"
#include "programmetertest.h"
#include "testregistry.h"

#include "config/loudnesstype/loudnessloudnesstype.h"
#include "config/schemecolor.h"
#include "instrument/barconfig.h"
#include "instrument/loudnessnumericinstrument.h"
#include "instrumentview/loudnessnumericview.h"
#include "view/antialiasedfontcache.h"

#include <QColor>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <cstdlib>
#include <memory>

using InstrumentViewTest::paintAll;
using InstrumentViewTest::Screen;
using InstrumentViewTest::ViewPtr;
using NumericViewTest::ScriptedLoudnessGroup;

namespace {

// A numeric loudness instrument in a scripted group of the standard, its rows enabled by
// a text of '0' and '1' in bar order. Its views go on the current screen.
struct NumericScene
{
    explicit NumericScene(const QString& rows, const QString& standard = QStringLiteral("EBU"))
        : group(std::make_unique<ScriptedLoudnessGroup>(standard))
    {
        numeric = new LoudnessNumericInstrument(group.get());
        group->addInstrument(numeric);
        ProgramMeterTest::setBars(numeric->getBarConfig(), rows);
    }
    LoudnessLoudnessType* standard() const { return group->standard(); }
    ViewPtr<LoudnessNumericView> view(int x, int y, int width, int height) const
    {
        TestSupport::StdoutCapture quiet;
        return LoudnessViewTest::makeView<LoudnessNumericView>(numeric, x, y, width, height);
    }

    std::unique_ptr<ScriptedLoudnessGroup> group;
    LoudnessNumericInstrument* numeric = nullptr;
};

int referenceWidth(const QString& text)
{
    return g_font48->getTextWidth(text.toLatin1().constData());
}

struct Columns
{
    int label = 0;
    int value = 0;
    int unit = 0;
};

// Column widths in the 48-pixel font from the texts that set them: the widest label with
// its padding, the value's and the unit's measure; "<unit>" is the scale's unit, "<48>"
// the font's size.
Columns unscaledColumns(const QString& label, int padding, const QString& value, const QString& unit,
                        const QByteArray& scaleUnit)
{
    Columns columns;
    columns.label = referenceWidth(label) + padding;
    columns.value = referenceWidth(value);
    if (unit == QLatin1String("<48>"))
        columns.unit = 48;
    else
        columns.unit = referenceWidth(unit == QLatin1String("<unit>") ? QString::fromLatin1(scaleUnit) : unit);
    return columns;
}

// Empty when each column is its unscaled width times the font's ratio to the 48-pixel
// font, up to the truncation of the font size; else what differs.
QString columnsScaledBy(const LoudnessNumericView& view, const Columns& unscaled, int font)
{
    const int pairs[3][2] = {{view.getLabelWidth(), unscaled.label},
                             {view.getValueWidth(), unscaled.value},
                             {view.getUnitWidth(), unscaled.unit}};
    for (const auto& pair : pairs) {
        if (std::abs(pair[0] * 48 - pair[1] * font) > pair[1] + 48)
            return QStringLiteral("%1 of %2 at %3 px").arg(pair[0]).arg(pair[1]).arg(font);
    }
    return QString();
}

// The column rules by the rows enabled: which label, value and unit set the widths.
void addColumnRuleRows()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("unit");
    QTest::newRow("only the integration time") << "00000001" << "Itime:" << 0 << "99:99:99" << "<48>";
    QTest::newRow("default rows") << "01100001" << "I-time:" << 6 << "99:99:99" << "<unit>";
    QTest::newRow("range") << "00010000" << "LRA:" << 6 << " +99.9" << "LU";
    QTest::newRow("true peak") << "00001000" << "TPmax:" << 6 << " +99.9" << "dBTP";
    QTest::newRow("range and true peak") << "00011000" << "TPmax:" << 6 << " +99.9" << "dBTP";
    QTest::newRow("range and time") << "00010001" << "I-time:" << 6 << "99:99:99" << "LU";
    QTest::newRow("true peak and time") << "00001001" << "TPmax:" << 6 << "99:99:99" << "dBTP";
    QTest::newRow("momentary and true peak") << "10001000" << "TPmax:" << 6 << " +99.9" << "dBTP";
    QTest::newRow("short-term") << "01000000" << "S:" << 6 << " +99.9" << "<unit>";
    QTest::newRow("all eight") << "11111111" << "TPmax:" << 6 << "99:99:99" << "dBTP";
}

uint32_t viewBackground()
{
    return getSM502SchemeColor(SchemeColor1);
}

// Draws pieces apart by '|' from x on the surface, alternately in the large font and in
// the small one lowered onto the large text's baseline; returns where the last one ends.
int drawPieces(uint32_t* surface, const tagPitch& pitch, int x, int y, const QString& pieces,
               const AntialiasedFontCache* large, const AntialiasedFontCache* small)
{
    bool inLarge = true;
    for (const QString& piece : pieces.split(QLatin1Char('|'))) {
        const AntialiasedFontCache* font = inLarge ? large : small;
        const QByteArray text = piece.toLatin1();
        if (!text.isEmpty()) {
            font->drawTextOffscreen(surface, pitch, x, y + large->getSize() - font->getSize(), text.constData());
            x += font->getTextWidth(text.constData());
        }
        inLarge = !inLarge;
    }
    return x;
}

// The pieces' text without the marks.
QByteArray joined(const QString& pieces)
{
    return QString(pieces).remove(QLatin1Char('|')).toLatin1();
}

// The y of each enabled row, from the top of the table centred in the view.
int rowTop(LoudnessNumericView& view, int rows, int row)
{
    const int size = view.getLargeFont(LoudnessNumericView::ColourSetNormal)->getSize();
    return view.getY0() + (view.getHeight() - size * rows) / 2 + row * size;
}

// A translation of the integration time's label while it lives.
class TimeLabelTranslation : public QTranslator
{
public:
    explicit TimeLabelTranslation(const QString& label) : label(label) { QCoreApplication::installTranslator(this); }
    ~TimeLabelTranslation() override { QCoreApplication::removeTranslator(this); }
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        return qstrcmp(context, "LoudnessNumeric") == 0 && qstrcmp(source, "I-time") == 0 ? label : QString();
    }

private:
    QString label;
};

// The colour family of a pixel: the state colours and their anti-aliased shades.
enum Family { Other, Grey, Green, Yellow, Red };

Family familyOf(uint32_t pixel)
{
    const QColor c = QColor::fromRgb(pixel);
    const int r = c.red(), g = c.green(), b = c.blue();
    if (r > 90 && r > 2 * g && r > 2 * b)
        return Red;
    if (g > 90 && g > 2 * r && g > 2 * b)
        return Green;
    if (r > 90 && g > 90 && std::abs(r - g) < 40 && 2 * b < std::min(r, g))
        return Yellow;
    if (r > 60 && std::abs(r - g) < 12 && std::abs(g - b) < 12)
        return Grey;
    return Other;
}

Family familyOf(LoudnessNumericView::ColourSet set)
{
    switch (set) {
    case LoudnessNumericView::ColourSetRunning: return Green;
    case LoudnessNumericView::ColourSetStopped: return Yellow;
    case LoudnessNumericView::ColourSetOver: return Red;
    case LoudnessNumericView::ColourSetNormal: break;
    }
    return Grey;
}

// Whether every enabled row is drawn in its colour family only, among the grey, green,
// yellow and red ones, with enough pixels to be read.
bool numericRowsShowColours(LoudnessNumericView& view, LoudnessNumericInstrument* numeric, QString& fault)
{
    const QList<BarAttribute*> bars = numeric->getBarConfig()->getBarAttributes();
    const int rows = numeric->getBarConfig()->getEnabledBarAttributesCount();
    const int size = view.getLargeFont(LoudnessNumericView::ColourSetNormal)->getSize();
    int row = 0;
    for (int index = 0; index < bars.size(); ++index) {
        if (!bars.at(index)->isBargraphEnabled())
            continue;
        const Family expected = familyOf(view.readValue(index).over && index != LoudnessNumericView::IntegrationTimeRow
                                             ? LoudnessNumericView::ColourSetOver
                                             : view.colourSetOf(index));
        const QRect band = QRect(view.getX0(), rowTop(view, rows, row++) + 1, view.getWidth(), std::max(size - 2, 1))
                               .intersected(QRect(0, 0, g_screen_x_res, g_screen_y_res));
        int counts[5] = {};
        for (int y = band.top(); y <= band.bottom(); ++y)
            for (int x = band.left(); x <= band.right(); ++x)
                ++counts[familyOf(InstrumentViewTest::screenPixel(x, y))];
        for (Family family : {Grey, Green, Yellow, Red}) {
            const bool wrong = family == expected ? counts[family] < 4 : counts[family] > 0;
            if (wrong) {
                fault = QStringLiteral("row %1 (bar %2): %3 pixels of family %4, expected family %5")
                            .arg(row - 1)
                            .arg(index)
                            .arg(counts[family])
                            .arg(int(family))
                            .arg(int(expected));
                return false;
            }
        }
    }
    return true;
}

} // namespace

// The numeric read-out: its columns and font fitted to the view, the readings' texts
// and tolerances, and where and in which font and colour each part of a row is drawn.
class TestLoudnessNumericView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void cleanup() { g_globalConfig->getDecimalDigitsAttribute()->setValue(DecimalDigitsSmall); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void columnWidths_data();
    void columnWidths();
    void fontFitsTheView_data();
    void fontFitsTheView();
    void largeViewKeepsTheFontAt60();
    void readings_data();
    void readings();
    void colourSets_data();
    void colourSets();
    void rowParts_data();
    void rowParts();
    void integrationTimeRow_data();
    void integrationTimeRow();
    void withoutAStandard();
    void badInputIsHarmless_data();
    void badInputIsHarmless();
};

// Unscaled widths: the view is made exactly as large as its table, so that nothing is
// scaled. On a "LUFS" scale, which is wider than "dBTP".
void TestLoudnessNumericView::columnWidths_data()
{
    addColumnRuleRows();
}

void TestLoudnessNumericView::columnWidths()
{
    QFETCH(QString, rows);
    QFETCH(QString, label);
    QFETCH(int, padding);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    Screen screen(0);
    NumericScene scene(rows);
    scene.standard()->getScaleNameAttribute()->setValue(QStringLiteral("Ebu9abs"));
    const Columns expected = unscaledColumns(label, padding, value, unit, "LUFS");
    const int count = int(rows.count(QLatin1Char('1')));
    auto view = scene.view(0, 0, expected.label + expected.value + expected.unit + 48, count * 48);
    QCOMPARE(view->getUnit(), QByteArray("LUFS"));
    QCOMPARE(view->getLargeFont(LoudnessNumericView::ColourSetNormal)->getSize(), 48);
    QCOMPARE(view->getLabelWidth(), expected.label);
    QCOMPARE(view->getValueWidth(), expected.value);
    QCOMPARE(view->getUnitWidth(), expected.unit);
    QCOMPARE(view->getTotalWidth(), expected.label + expected.value + expected.unit);
}

void TestLoudnessNumericView::fontFitsTheView_data()
{
    addColumnRuleRows();
}

// At 100 x 30, 300 x 200 and in a tall narrow view, the table with the font's size in
// place of a column fits the view, up to a pixel of truncation, and the columns shrink
// by the font's ratio to the 48-pixel font, up to the font size's truncation.
void TestLoudnessNumericView::fontFitsTheView()
{
    QFETCH(QString, rows);
    QFETCH(QString, label);
    QFETCH(int, padding);
    QFETCH(QString, value);
    QFETCH(QString, unit);
    Screen screen(0);
    NumericScene scene(rows);
    const int count = int(rows.count(QLatin1Char('1')));
    for (QSize size : {QSize(100, 30), QSize(300, 200), QSize(120, 400)}) {
        auto view = scene.view(10, 10, size.width(), size.height());
        const Columns unscaled = unscaledColumns(label, padding, value, unit, view->getUnit());
        const int font = view->getLargeFont(LoudnessNumericView::ColourSetNormal)->getSize();
        const QString where = QStringLiteral("%1 x %2, %3 px").arg(size.width()).arg(size.height()).arg(font);
        QVERIFY2(font >= 1 && font < LoudnessNumericView::MaxFontSize, qPrintable(where));
        QVERIFY2(view->getTotalWidth() + font <= size.width() + 1, qPrintable(where));
        QVERIFY2(font * count <= size.height() + 1, qPrintable(where));
        QCOMPARE(columnsScaledBy(*view, unscaled, font), QString());
        QCOMPARE(view->getLeft(), 10 + (size.width() - view->getTotalWidth()) / 2 - 3);
    }
}

// The fit asks for more than 60 pixels; the columns follow the clamped size.
void TestLoudnessNumericView::largeViewKeepsTheFontAt60()
{
    Screen screen(0);
    NumericScene scene(QStringLiteral("01100001"));
    auto view = scene.view(0, 0, 800, 480);
    const Columns unscaled = unscaledColumns(QStringLiteral("I-time:"), 6, QStringLiteral("99:99:99"),
                                             QStringLiteral("<unit>"), view->getUnit());
    QCOMPARE(view->getLargeFont(LoudnessNumericView::ColourSetNormal)->getSize(), 60);
    QCOMPARE(view->getSmallFont(LoudnessNumericView::ColourSetNormal)->getSize(), 40);
    QCOMPARE(columnsScaledBy(*view, unscaled, 60), QString());
    QVERIFY(view->getTotalWidth() + 60 < 800 - 100);
}

// The standard's target level is -23, its high momentary tolerance 2.0
// and its high short-term tolerance 4.0; "Ebu9" is a relative scale in "LU", "Ebu9abs" an
// absolute one in "LUFS" and "ATSC0" a correction scale in "LU", whose numeric offset is
// the target level. The sound pressure standard's offset is its reference level 78 + 21.
void TestLoudnessNumericView::readings_data()
{
    QTest::addColumn<QString>("standard");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("over");
    const QString ebu = QStringLiteral("EBU");
    QTest::newRow("momentary with the offset") << ebu << "ATSC0" << 0 << dbToNumeric(-20.0f) << 0 << "-43.0" << false;
    QTest::newRow("integrated with the offset") << ebu << "ATSC0" << 2 << dbToNumeric(-20.0f) << 0 << "-43.0" << false;
    QTest::newRow("range without the offset") << ebu << "ATSC0" << 3 << dbToNumeric(-20.0f) << 0 << "-20.0" << false;
    QTest::newRow("true peak without the offset") << ebu << "ATSC0" << 4 << dbToNumeric(-20.0f) << 0 << "-20.0"
                                                  << false;
    QTest::newRow("0 after the offset") << ebu << "ATSC0" << 1 << dbToNumeric(23.0f) << 0 << "0.0" << false;
    QTest::newRow("full scale") << ebu << "Ebu9" << 0 << 0x7FFFFF << 0 << "0.0" << false;
    QTest::newRow("-80.0") << ebu << "Ebu9" << 1 << dbToNumeric(-80.0f) << 0 << "-80.0" << false;
    QTest::newRow("below -80.0") << ebu << "Ebu9" << 1 << dbToNumeric(-80.2f) << 0 << "---- " << false;
    QTest::newRow("no reading, no tolerance test") << ebu << "Ebu9" << 4 << 0 << 0 << "---- " << false;
    QTest::newRow("true peak below -80.0") << ebu << "Ebu9" << 4 << dbToNumeric(-85.0f) << 0 << "---- " << false;
    QTest::newRow("99.8") << "SPL" << "Spl" << 1 << dbToNumeric(0.8f) << 0 << "99.8" << false;
    QTest::newRow("99.9") << "SPL" << "Spl" << 1 << dbToNumeric(0.9f) << 0 << ">99.9" << false;
    QTest::newRow("past 99.9") << "SPL" << "Spl" << 1 << dbToNumeric(5.0f) << 0 << ">99.9" << false;
    QTest::newRow("true peak -0.5 over -1") << ebu << "Ebu9" << 4 << dbToNumeric(-0.5f) << 0 << "-0.5" << true;
    QTest::newRow("true peak -1.0 at -1") << ebu << "Ebu9" << 4 << dbToNumeric(-1.0f) << 0 << "-1.0" << false;
    QTest::newRow("true peak -1.5 over -2") << ebu << "Ebu9" << 4 << dbToNumeric(-1.5f) << 1 << "-1.5" << true;
    QTest::newRow("true peak -4.5 under -4") << ebu << "Ebu9" << 4 << dbToNumeric(-4.5f) << 3 << "-4.5" << false;
    QTest::newRow("true peak not against the target") << ebu << "Ebu9abs" << 4 << dbToNumeric(-5.0f) << 0 << "-5.0"
                                                       << false;
    QTest::newRow("Mmax -20.0 LUFS") << ebu << "Ebu9abs" << 5 << dbToNumeric(-20.0f) << 0 << "-20.0" << true;
    QTest::newRow("Mmax -20.0 LU") << ebu << "Ebu9" << 5 << dbToNumeric(-20.0f) << 0 << "-20.0" << false;
    QTest::newRow("Mmax 2.5 LU") << ebu << "Ebu9" << 5 << dbToNumeric(2.5f) << 0 << "2.5" << true;
    QTest::newRow("Smax -20.0 LUFS under 4.0") << ebu << "Ebu9abs" << 6 << dbToNumeric(-20.0f) << 0 << "-20.0"
                                               << false;
    QTest::newRow("Smax -18.0 LUFS over 4.0") << ebu << "Ebu9abs" << 6 << dbToNumeric(-18.0f) << 0 << "-18.0" << true;
    QTest::newRow("momentary has no tolerance") << ebu << "Ebu9abs" << 0 << dbToNumeric(-1.0f) << 0 << "-1.0" << false;
    QTest::newRow("Mmax, sound pressure standard") << "SPL" << "Spl" << 5 << dbToNumeric(20.0f) << 0 << ">99.9"
                                                   << false;
    QTest::newRow("beyond the nine readings") << ebu << "Ebu9" << 9 << dbToNumeric(-20.0f) << 0 << "---- " << false;
}

void TestLoudnessNumericView::readings()
{
    QFETCH(QString, standard);
    QFETCH(QString, scale);
    QFETCH(int, index);
    QFETCH(int, word);
    QFETCH(int, sensitivity);
    QFETCH(QString, text);
    QFETCH(bool, over);
    Screen screen(0);
    NumericScene scene(QStringLiteral("11111111"), standard);
    scene.group->getLoudnessType()->getScaleNameAttribute()->setValue(scale);
    if (LoudnessLoudnessType* loudness = scene.standard()) {
        loudness->getTargetLevelAttribute()->setValue(-23);
        loudness->getToleranceAttributeHighMomentary()->setValue(2.0f);
        loudness->getToleranceAttributeHighShort()->setValue(4.0f);
    }
    scene.group->getTruepeakOverSensitivityAttribute()->setValue(TruepeakOverSensitivity(sensitivity));
    for (int position = 0; position < ScriptedLoudnessGroup::ReadingCount; ++position)
        scene.group->setReading(position, position == index ? word : 0);
    auto view = scene.view(0, 0, 400, 300);
    const LoudnessNumericView::RowValue value = view->readValue(index);
    QCOMPARE(QString::fromLatin1(value.text), text);
    QCOMPARE(value.over, over);
}

void TestLoudnessNumericView::colourSets_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("set");
    QTest::newRow("momentary, running") << 0 << true << int(LoudnessNumericView::ColourSetNormal);
    QTest::newRow("short-term, stopped") << 1 << false << int(LoudnessNumericView::ColourSetNormal);
    QTest::newRow("integrated, running") << 2 << true << int(LoudnessNumericView::ColourSetRunning);
    QTest::newRow("integrated, stopped") << 2 << false << int(LoudnessNumericView::ColourSetStopped);
    QTest::newRow("Smax, running") << 6 << true << int(LoudnessNumericView::ColourSetRunning);
    QTest::newRow("integration time, stopped") << 7 << false << int(LoudnessNumericView::ColourSetStopped);
    QTest::newRow("a ninth bar, running") << 8 << true << int(LoudnessNumericView::ColourSetNormal);
}

void TestLoudnessNumericView::colourSets()
{
    QFETCH(int, index);
    QFETCH(bool, running);
    QFETCH(int, set);
    Screen screen(0);
    NumericScene scene(QStringLiteral("111111111"));
    if (running)
        scene.group->start(false);
    auto view = scene.view(0, 0, 400, 300);
    QCOMPARE(int(view->colourSetOf(index)), set);
}

// One row alone on the screen, each part in its place and font: the label from half a
// font size into the table, its tail from the first "m" on in the small font; the value
// right-aligned on the value column's end in the large font's measure, its decimals in
// the small font; the unit from the column's end. Pieces apart by '|' alternate between
// the large and the small font.
void TestLoudnessNumericView::rowParts_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("word");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("labelPieces");
    QTest::addColumn<QString>("valuePieces");
    const int small = DecimalDigitsSmall;
    const int large = DecimalDigitsLarge;
    const int running = LoudnessNumericView::ColourSetRunning;
    QTest::newRow("TPmax, small digits") << small << 4 << dbToNumeric(-5.0f) << true << QString() << running
                                         << "TP|max|:" << "-5|.0";
    QTest::newRow("TPmax, large digits") << large << 4 << dbToNumeric(-5.0f) << true << QString() << running
                                         << "TPmax:" << "-5.0";
    QTest::newRow("Mmax over") << small << 5 << dbToNumeric(3.0f) << true << QString()
                               << int(LoudnessNumericView::ColourSetOver) << "M|max|:" << "3|.0";
    QTest::newRow("Smax stopped") << small << 6 << dbToNumeric(-1.2f) << false << QString()
                                  << int(LoudnessNumericView::ColourSetStopped) << "S|max|:" << "-1|.2";
    QTest::newRow("momentary") << small << 0 << dbToNumeric(-23.4f) << true << QString()
                               << int(LoudnessNumericView::ColourSetNormal) << "M:" << "-23|.4";
    QTest::newRow("range") << small << 3 << dbToNumeric(6.3f) << true << QString() << running << "LRA:" << "6|.3";
    QTest::newRow("no reading") << small << 2 << 0 << true << QString() << running << "I:" << "---- ";
    QTest::newRow("label of 30 characters") << small << 0 << dbToNumeric(-3.0f) << true
                                            << "ABCDEFGHIJKLNOPQRSTUVWXYZ01234"
                                            << int(LoudnessNumericView::ColourSetNormal) << "ABCDEFGHIJKLNOPQRSTU:"
                                            << "-3|.0";
}

void TestLoudnessNumericView::rowParts()
{
    QFETCH(int, digits);
    QFETCH(int, index);
    QFETCH(int, word);
    QFETCH(bool, running);
    QFETCH(QString, label);
    QFETCH(int, set);
    QFETCH(QString, labelPieces);
    QFETCH(QString, valuePieces);
    g_globalConfig->getDecimalDigitsAttribute()->setValue(DecimalDigits(digits));
    QString rows(8, QLatin1Char('0'));
    rows[index] = QLatin1Char('1');
    Screen screen(0);
    NumericScene scene(rows);
    scene.standard()->getScaleNameAttribute()->setValue(QStringLiteral("Ebu9"));
    scene.standard()->getToleranceAttributeHighMomentary()->setValue(2.0f);
    if (!label.isEmpty())
        scene.standard()->getMomentaryBarLabelAttribute()->setValue(label);
    scene.group->setReading(index, word);
    if (running)
        scene.group->start(false);
    auto view = scene.view(20, 30, 400, 300);
    const auto colourSet = LoudnessNumericView::ColourSet(set);
    const AntialiasedFontCache* largeFont = view->getLargeFont(colourSet);
    const AntialiasedFontCache* smallFont = view->getSmallFont(colourSet);
    const int size = largeFont->getSize();
    QCOMPARE(smallFont->getSize(), digits == DecimalDigitsLarge ? size : size * 2 / 3);
    paintAll(*view);
    const int top = rowTop(*view, 1, 0);
    const int valueEnd = view->getLeft() + view->getLabelWidth() + view->getValueWidth();
    const QByteArray unit = index == 3 ? QByteArray("LU") : index == 4 ? QByteArray("dBTP") : view->getUnit();
    QVERIFY(InstrumentViewTest::showsDrawing(20, top, 400, 2 * size, viewBackground(), [&](uint32_t* s, const tagPitch& p) {
        drawPieces(s, p, view->getLeft() + size / 2 - 20, 0, labelPieces, largeFont, smallFont);
        const int valueX = valueEnd - largeFont->getTextWidth(joined(valuePieces).constData()) - 20;
        drawPieces(s, p, valueX, 0, valuePieces, largeFont, smallFont);
        largeFont->drawTextOffscreen(s, p, valueEnd - 20, 0, unit.constData());
    }));
}

// The label split at "-", the elapsed time left-aligned in the value column.
void TestLoudnessNumericView::integrationTimeRow_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("labelPieces");
    QTest::addColumn<bool>("running");
    QTest::addColumn<int>("set");
    QTest::newRow("I-time, running") << "I-time" << "I|time|:" << true << int(LoudnessNumericView::ColourSetRunning);
    QTest::newRow("I-time, stopped") << "I-time" << "I|time|:" << false << int(LoudnessNumericView::ColourSetStopped);
    QTest::newRow("without a dash") << "Zeit" << "Zeit:" << true << int(LoudnessNumericView::ColourSetRunning);
    QTest::newRow("two dashes") << "a-b-c" << "a|b|:" << true << int(LoudnessNumericView::ColourSetRunning);
    QTest::newRow("leading dash") << "-time" << "|time|:" << true << int(LoudnessNumericView::ColourSetRunning);
}

void TestLoudnessNumericView::integrationTimeRow()
{
    QFETCH(QString, label);
    QFETCH(QString, labelPieces);
    QFETCH(bool, running);
    QFETCH(int, set);
    TimeLabelTranslation translation(label);
    Screen screen(0);
    NumericScene scene(QStringLiteral("00000001"));
    if (running)
        scene.group->start(false);
    scene.group->getDurationWatch()->reset(65 * 1000);
    QCOMPARE(scene.numeric->getElapsedString(), QStringLiteral("00:01:05"));
    auto view = scene.view(0, 0, 480, 200);
    const auto colourSet = LoudnessNumericView::ColourSet(set);
    const AntialiasedFontCache* largeFont = view->getLargeFont(colourSet);
    const int size = largeFont->getSize();
    paintAll(*view);
    QVERIFY(InstrumentViewTest::showsDrawing(0, rowTop(*view, 1, 0), 480, 2 * size, viewBackground(),
                                             [&](uint32_t* s, const tagPitch& p) {
                                                 drawPieces(s, p, view->getLeft() + size / 2, 0, labelPieces,
                                                            largeFont, view->getSmallFont(colourSet));
                                                 largeFont->drawTextOffscreen(
                                                     s, p, view->getLeft() + view->getLabelWidth() + size / 2, 0,
                                                     "00:01:05");
                                             }));
}

// A group built without a standard reads on the fall-back scale with no offset.
void TestLoudnessNumericView::withoutAStandard()
{
    Screen screen(0);
    NumericScene scene(QStringLiteral("11111111"), QString());
    scene.group->setReading(2, dbToNumeric(-20.0f));
    scene.group->setReading(5, dbToNumeric(5.0f));
    auto view = scene.view(0, 0, 400, 300);
    QCOMPARE(view->getUnit(), QByteArray("dBFS"));
    QCOMPARE(view->getNumericOffset(), 0);
    QCOMPARE(view->readValue(2).text, QByteArray("-20.0"));
    QVERIFY(!view->readValue(5).over);
    paintAll(*view);
}

void TestLoudnessNumericView::badInputIsHarmless_data()
{
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("word");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<QSize>("size");
    const QSize usual(300, 200);
    QTest::newRow("no enabled row") << "00000000" << QString() << 0 << 0 << usual;
    QTest::newRow("30 characters outside the fonts") << "11111111" << QString::fromUtf8("Ωµ€\tÄé∑xyz abcdefghijklmnopqrst")
                                                     << dbToNumeric(-10.0f) << 0 << usual;
    QTest::newRow("word 0") << "11111111" << QString() << 0 << 0 << usual;
    QTest::newRow("word 7FFFFF") << "11111111" << QString() << 0x7FFFFF << 0 << usual;
    QTest::newRow("bit 23 set") << "11111111" << QString() << 0x800000 << 0 << usual;
    QTest::newRow("all 24 bits") << "11111111" << QString() << 0xFFFFFF << 0 << usual;
    QTest::newRow("all 32 bits") << "11111111" << QString() << -1 << 0 << usual;
    QTest::newRow("above 99 hours") << "00000001" << QString() << 0 << 100 * 3600 * 1000 << usual;
    QTest::newRow("1 x 1") << "11111111" << QString() << dbToNumeric(-10.0f) << 0 << QSize(1, 1);
    QTest::newRow("1 x 1, only the time") << "00000001" << QString() << 0 << 0 << QSize(1, 1);
    QTest::newRow("0 x 0") << "11111111" << QString() << 0 << 0 << QSize(0, 0);
    QTest::newRow("twelve bars") << "111111111111" << QString() << dbToNumeric(-10.0f) << 0 << usual;
}

// Nothing crashes or reads out of bounds; a view without rows draws nothing, and one far
// below its content's size draws with a 1-pixel font (an empty one is not fitted at all).
void TestLoudnessNumericView::badInputIsHarmless()
{
    QFETCH(QString, rows);
    QFETCH(QString, label);
    QFETCH(int, word);
    QFETCH(int, elapsedMs);
    QFETCH(QSize, size);
    Screen screen(0);
    NumericScene scene(rows);
    if (!label.isEmpty()) {
        scene.standard()->getMomentaryBarLabelAttribute()->setValue(label);
        scene.standard()->getShortBarLabelAttribute()->setValue(label);
    }
    for (int position = 0; position < ScriptedLoudnessGroup::ReadingCount; ++position)
        scene.group->setReading(position, word);
    scene.group->getDurationWatch()->reset(elapsedMs);
    scene.group->start(false);
    auto view = scene.view(40, 40, size.width(), size.height());
    {
        TestSupport::StdoutCapture warnings;
        for (int frame = 0; frame < 2; ++frame)
            paintAll(*view);
    }
    const QRect area(40, 40, size.width(), size.height());
    if (!rows.contains(QLatin1Char('1')))
        QVERIFY(NumericViewTest::inkBox(area, viewBackground()).isEmpty());
    // Far too small, the columns shrink by the fitted ratio alone, to nothing.
    if (size.width() == 1 && rows.contains(QLatin1Char('1'))) {
        QCOMPARE(view->getLargeFont(LoudnessNumericView::ColourSetNormal)->getSize(), 1);
        QCOMPARE(view->getTotalWidth(), 0);
    }
}

// Pictures of the read-out, held against the committed ones: the running, the stopped and
// the over state, in both decimal digit settings, at the smallest size, at 300 x 200 and
// at 800 x 480 on the wide screen, the same on that screen stored turned, and stacked on
// the meter's tall screen; each row is probed for its colours.
class TestLoudnessNumericViewPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { NumericViewTest::prepare(); }
    void cleanup() { g_globalConfig->getDecimalDigitsAttribute()->setValue(DecimalDigitsSmall); }
    void cleanupTestCase() { g_configManager.terminate(); }
    void sheets_data();
    void sheets();
    void fullScreen_data();
    void fullScreen();
    void tallScreen_data();
    void tallScreen();
};

namespace {

enum NumericPictureState { PictureRunning, PictureStopped, PictureOver };

// M, S, I, the range, the true peak and the integration time of an EBU group, with
// readings of a programme near its target; over, the true peak reaches -0.5 dBTP.
struct NumericPictureScene : NumericScene
{
    explicit NumericPictureScene(NumericPictureState state) : NumericScene(QStringLiteral("11111001"))
    {
        const float readings[] = {-1.2f, -0.8f, -0.3f, 6.3f, state == PictureOver ? -0.5f : -3.2f, 1.5f, 0.9f};
        for (int position = 0; position < 7; ++position)
            group->setReadingDb(position, readings[position]);
        group->getDurationWatch()->reset((1 * 3600 + 2 * 60 + 3) * 1000);
        if (state != PictureStopped)
            group->start(false);
    }
};

// Views of each state at the sizes, placed in reading order from the top left.
struct NumericPictureSheet
{
    NumericPictureSheet(const std::vector<QSize>& sizes, int gap)
    {
        int x = gap;
        int y = gap;
        int rowHeight = 0;
        for (QSize size : sizes) {
            for (NumericPictureState state : {PictureRunning, PictureStopped, PictureOver}) {
                if (x + size.width() > g_screen_x_res) {
                    x = gap;
                    y += rowHeight + gap;
                    rowHeight = 0;
                }
                scenes.push_back(std::make_unique<NumericPictureScene>(state));
                views.push_back(scenes.back()->view(x, y, size.width(), size.height()));
                x += size.width() + gap;
                rowHeight = std::max(rowHeight, size.height());
            }
        }
        for (auto& view : views)
            paintAll(*view);
    }
    bool showColours(QString& fault)
    {
        for (size_t i = 0; i < views.size(); ++i) {
            if (!numericRowsShowColours(*views[i], scenes[i]->numeric, fault))
                return false;
        }
        return true;
    }

    std::vector<std::unique_ptr<NumericPictureScene>> scenes;
    std::vector<ViewPtr<LoudnessNumericView>> views;
};

} // namespace

void TestLoudnessNumericViewPictures::sheets_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("golden");
    QTest::newRow("wide small digits") << 0 << int(DecimalDigitsSmall) << "wide-small-digits";
    QTest::newRow("wide large digits") << 0 << int(DecimalDigitsLarge) << "wide-large-digits";
    QTest::newRow("turned small digits") << 1 << int(DecimalDigitsSmall) << "wide-small-digits";
    QTest::newRow("turned large digits") << 1 << int(DecimalDigitsLarge) << "wide-large-digits";
}

// The turned screen stores the picture on its side and shows the same one.
void TestLoudnessNumericViewPictures::sheets()
{
    QFETCH(int, format);
    QFETCH(int, digits);
    QFETCH(QString, golden);
    g_globalConfig->getDecimalDigitsAttribute()->setValue(DecimalDigits(digits));
    Screen screen(format);
    NumericPictureSheet sheet({QSize(100, 30), QSize(300, 200)}, 10);
    QString fault;
    QVERIFY2(sheet.showColours(fault), qPrintable(fault));
    const QString name = NumericViewTest::tagName();
    QVERIFY(InstrumentViewTest::saveArtifact(InstrumentViewTest::storedScreen(), "loudnessnumericview", name + "-stored"));
    QUILLON_VERIFY_GOLDEN(InstrumentViewTest::goldenMismatch(InstrumentViewTest::logicalScreen(), "loudnessnumericview",
                                                             name, QStringLiteral("loudnessnumericview/") + golden));
}

void TestLoudnessNumericViewPictures::fullScreen_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("digits");
    QTest::newRow("running small digits") << int(PictureRunning) << int(DecimalDigitsSmall);
    QTest::newRow("stopped small digits") << int(PictureStopped) << int(DecimalDigitsSmall);
    QTest::newRow("over small digits") << int(PictureOver) << int(DecimalDigitsSmall);
    QTest::newRow("running large digits") << int(PictureRunning) << int(DecimalDigitsLarge);
    QTest::newRow("stopped large digits") << int(PictureStopped) << int(DecimalDigitsLarge);
    QTest::newRow("over large digits") << int(PictureOver) << int(DecimalDigitsLarge);
}

// 800 x 480, the wide screen's whole area: the font stops at 60 pixels.
void TestLoudnessNumericViewPictures::fullScreen()
{
    QFETCH(int, state);
    QFETCH(int, digits);
    g_globalConfig->getDecimalDigitsAttribute()->setValue(DecimalDigits(digits));
    Screen screen(0);
    NumericPictureScene scene{NumericPictureState(state)};
    auto view = scene.view(0, 0, 800, 480);
    QCOMPARE(view->getLargeFont(LoudnessNumericView::ColourSetNormal)->getSize(), 60);
    paintAll(*view);
    QString fault;
    QVERIFY2(numericRowsShowColours(*view, scene.numeric, fault), qPrintable(fault));
    const QString name = QStringLiteral("full-") + NumericViewTest::tagName();
    QUILLON_VERIFY_GOLDEN(
        InstrumentViewTest::goldenMismatch(InstrumentViewTest::logicalScreen(), "loudnessnumericview", name));
}

void TestLoudnessNumericViewPictures::tallScreen_data()
{
    QTest::addColumn<int>("digits");
    QTest::newRow("small digits") << int(DecimalDigitsSmall);
    QTest::newRow("large digits") << int(DecimalDigitsLarge);
}

// The instrument screen of the upright meter, 272 x 480: the three states stacked.
void TestLoudnessNumericViewPictures::tallScreen()
{
    QFETCH(int, digits);
    g_globalConfig->getDecimalDigitsAttribute()->setValue(DecimalDigits(digits));
    Screen screen(6);
    QCOMPARE(QSize(g_screen_x_res, g_screen_y_res), QSize(272, 480));
    NumericPictureSheet sheet({QSize(256, 145)}, 8);
    QString fault;
    QVERIFY2(sheet.showColours(fault), qPrintable(fault));
    const QString name = QStringLiteral("tall-") + NumericViewTest::tagName();
    QUILLON_VERIFY_GOLDEN(
        InstrumentViewTest::goldenMismatch(InstrumentViewTest::logicalScreen(), "loudnessnumericview", name));
}

QUILLON_TEST(TestLoudnessNumericView)
QUILLON_TEST(TestLoudnessNumericViewPictures)
#include "tst_loudnessnumericview.moc"
