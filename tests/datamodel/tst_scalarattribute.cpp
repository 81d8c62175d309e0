/*
 * Checks the scalar attributes of a data object: switches, texts, integers, floats, passwords and
 * colour indexes. Tables of rows drive a generic object that holds one attribute under the key
 * "Key", while rules of a single type are tested with attributes made on the spot. Values go in as
 * text, by a setter or from a file, and are compared as stored values, as saved XML or as display
 * text. Two rules run through the tests: a number outside its range is stored as it is and limited
 * when read for computing, and a missing element leaves the stored value alone.
 */
#include "datamodeltest.h"
#include "testregistry.h"

#include "datamodel/boolattribute.h"
#include "datamodel/identifiercolorattribute.h"
#include "datamodel/instrumentcolorattribute.h"
#include "datamodel/numericattribute.h"
#include "datamodel/passwordattribute.h"
#include "datamodel/stringattribute.h"
#include "utility/fastxml.h"

#include <QTest>

#include <climits>
#include <limits>

namespace ScalarAttributeTest {

using namespace DatamodelTest;

namespace {

// The float level that stands for "off": it is shown as that word and written to the file as -inf.
const float s_negInf = -std::numeric_limits<float>::infinity();

// One attribute of the named type under the key "Key", registered with a data object.
class OneSetting : public Data
{
public:
    // Type names other than bool, string and int give a float attribute. Each branch needs the
    // concrete type because init takes different arguments; afterwards the base pointer is enough.
    explicit OneSetting(const QString& type)
    {
        const QString key = QStringLiteral("Key");
        if (type == QLatin1String("bool")) {
            auto* attribute = new BoolAttribute;
            attribute->init(this, key, QString(), false);
            m_attribute.reset(attribute);
        } else if (type == QLatin1String("string")) {
            auto* attribute = new StringAttribute;
            attribute->init(this, key, QString(), QString());
            m_attribute.reset(attribute);
        } else if (type == QLatin1String("int")) {
            auto* attribute = new NumericAttribute<int>;
            attribute->init(this, key, QString(), 0, 0, 100, 0, QString());
            m_attribute.reset(attribute);
        } else {
            auto* attribute = new NumericAttribute<float>;
            attribute->init(this, key, QString(), 0.0f, 0.0f, 100.0f, 0.0f, QString());
            m_attribute.reset(attribute);
        }
    }
    Attribute* attribute() { return m_attribute.get(); }

private:
    std::unique_ptr<Attribute> m_attribute;
};

// Returns the unescaped text of the Key element. The fallback "<missing>" makes an absent element
// differ from an empty one, which gives an empty string.
QString loneElementText(const QString& fileText)
{
    std::unique_ptr<XmlNode> root = parse(fileText);
    return xmlGetText(root.get(), QStringLiteral("Key"), QStringLiteral("<missing>"));
}

} // namespace

class TestScalarAttribute : public QObject
{
    Q_OBJECT

private slots:
    void loadReadsValueTexts_data();
    void loadReadsValueTexts();
    void initByStringReadsWholeText_data();
    void initByStringReadsWholeText();
    void saveWritesValueTexts_data();
    void saveWritesValueTexts();
    void valuesOutsideRangeAreKept();
    void valueInRangeForComputing_data();
    void valueInRangeForComputing();
    void displayTexts_data();
    void displayTexts();
    void switchAndOffTextsTranslate();
    void rangeBeforeInit();
    void boolSetValueTakesAnyNonZero();
    void passwordHashMatchesSha1_data();
    void passwordHashMatchesSha1();
    void passwordIsMaskedAndKeepsLoadedHash();
    void colourRangeEndsAtLastIndex();
    void colourIndexOutsidePaletteIsKept();
};

// The text in "before" is set through initByString, "content" is placed inside the root element,
// and "after" is what getAsString then returns. The start value differs from the result where the
// load must change something, and matches it where the load must not.
void TestScalarAttribute::loadReadsValueTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("after");

    // An element that holds a child element instead of text is treated like a missing one: the old
    // value stays.
    const QString children = QStringLiteral("<Key><Sub>1</Sub></Key>");
    QTest::newRow("bool 1") << "bool" << "0" << "<Key>1</Key>" << "1";
    QTest::newRow("bool true") << "bool" << "1" << "<Key>true</Key>" << "0";
    // The switch is on for the exact text 1, so a leading blank, the word true and an empty
    // element give 0.
    QTest::newRow("bool blank 1") << "bool" << "1" << "<Key> 1</Key>" << "0";
    QTest::newRow("bool empty") << "bool" << "1" << "<Key></Key>" << "0";
    QTest::newRow("bool missing") << "bool" << "1" << "" << "1";
    QTest::newRow("bool children") << "bool" << "1" << children << "1";
    QTest::newRow("string empty") << "string" << "old" << "<Key></Key>" << "";
    QTest::newRow("string escaped") << "string" << "old" << "<Key>a&lt;b&gt;&amp;c</Key>" << "a<b>&c";
    QTest::newRow("string missing") << "string" << "old" << "" << "old";
    QTest::newRow("string children") << "string" << "old" << children << "old";
    QTest::newRow("int above maximum") << "int" << "7" << "<Key>120</Key>" << "120";
    QTest::newRow("int negative") << "int" << "7" << "<Key>-5</Key>" << "-5";
    QTest::newRow("int letters") << "int" << "7" << "<Key>abc</Key>" << "0";
    // An integer must be readable as a whole, so 12abc gives 0 and not 12.
    QTest::newRow("int digits and letters") << "int" << "7" << "<Key>12abc</Key>" << "0";
    QTest::newRow("int missing") << "int" << "7" << "" << "7";
    QTest::newRow("int children") << "int" << "7" << children << "7";
    // Loading a float reads the number at the start and ignores the rest, unlike initByString,
    // where 2.5dB gives 0.
    QTest::newRow("float with unit") << "float" << "1" << "<Key>2.5dB</Key>" << "2.500000";
    QTest::newRow("float -inf") << "float" << "1" << "<Key>-inf</Key>" << "-inf";
    QTest::newRow("float inf") << "float" << "1" << "<Key>inf</Key>" << "inf";
    QTest::newRow("float letters") << "float" << "1" << "<Key>abc</Key>" << "0.000000";
    QTest::newRow("float empty") << "float" << "1" << "<Key></Key>" << "0.000000";
    QTest::newRow("float missing") << "float" << "1" << "" << "1.000000";
    QTest::newRow("float children") << "float" << "1" << children << "1.000000";

    // Ten thousand characters must go through uncut. Too many digits end differently by type: the
    // integer falls back to 0, the float becomes inf.
    const QString longText(10000, QLatin1Char('x'));
    const QString longDigits(10000, QLatin1Char('9'));
    const QString longElement = QStringLiteral("<Key>%1</Key>");
    QTest::newRow("bool long text") << "bool" << "1" << longElement.arg(longText) << "0";
    QTest::newRow("string long text") << "string" << "old" << longElement.arg(longText) << longText;
    QTest::newRow("int long digits") << "int" << "7" << longElement.arg(longDigits) << "0";
    QTest::newRow("float long text") << "float" << "1" << longElement.arg(longText) << "0.000000";
    QTest::newRow("float long digits") << "float" << "1" << longElement.arg(longDigits) << "inf";
}

void TestScalarAttribute::loadReadsValueTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, before);
    QFETCH(QString, content);
    QFETCH(QString, after);

    OneSetting data(type);
    data.attribute()->initByString(before);
    loadFromText(data, QStringLiteral("<Root>%1</Root>").arg(content));
    QCOMPARE(data.attribute()->getAsString(), after);
}

void TestScalarAttribute::initByStringReadsWholeText_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("asString");

    QTest::newRow("bool 1") << "bool" << "1" << "1";
    QTest::newRow("bool true") << "bool" << "true" << "0";
    QTest::newRow("string") << "string" << "a;\"b\"" << "a;\"b\"";
    QTest::newRow("int") << "int" << "-12" << "-12";
    QTest::newRow("int with letters") << "int" << "12abc" << "0";
    QTest::newRow("float") << "float" << "2.5" << "2.500000";
    QTest::newRow("float with unit") << "float" << "2.5dB" << "0.000000";
    QTest::newRow("float -inf") << "float" << "-inf" << "-inf";
}

void TestScalarAttribute::initByStringReadsWholeText()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, asString);

    OneSetting data(type);
    data.attribute()->initByString(text);
    QCOMPARE(data.attribute()->getAsString(), asString);
}

// The column elementText is the value after the file is parsed again, and fileLine is the raw
// element. The two contents differ for a text with markup characters, which the file holds
// escaped.
void TestScalarAttribute::saveWritesValueTexts_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("elementText");
    QTest::addColumn<QString>("fileLine");

    QTest::newRow("bool on") << "bool" << "1" << "1" << "<Key>1</Key>";
    QTest::newRow("bool off") << "bool" << "0" << "0" << "<Key>0</Key>";
    QTest::newRow("string escaped") << "string" << "a<b>&c" << "a<b>&c" << "<Key>a&lt;b&gt;&amp;c</Key>";
    QTest::newRow("string empty") << "string" << "" << "" << "<Key></Key>";
    QTest::newRow("int") << "int" << "-42" << "-42" << "<Key>-42</Key>";
    QTest::newRow("float") << "float" << "1.5" << "1.500000" << "<Key>1.500000</Key>";
    QTest::newRow("float -inf") << "float" << "-inf" << "-inf" << "<Key>-inf</Key>";
}

// Saving writes one element in the file form, and loading it into a fresh object
// gives the same text form back.
void TestScalarAttribute::saveWritesValueTexts()
{
    QFETCH(QString, type);
    QFETCH(QString, text);
    QFETCH(QString, elementText);
    QFETCH(QString, fileLine);

    OneSetting data(type);
    data.attribute()->initByString(text);
    const QString file = saveToText(data);
    QCOMPARE(file, QStringLiteral("<Root>\n\t%1\n</Root>\n").arg(fileLine));
    QCOMPARE(loneElementText(file), elementText);

    OneSetting loaded(type);
    // Starts from 1 so that a load that does nothing shows up: the row "bool off" must bring it
    // back to 0.
    loaded.attribute()->initByString(QStringLiteral("1"));
    loadFromText(loaded, file);
    QCOMPARE(loaded.attribute()->getAsString(), data.attribute()->getAsString());
}

void TestScalarAttribute::valuesOutsideRangeAreKept()
{
    Data data;
    NumericAttribute<int> level;
    level.init(&data, QStringLiteral("Level"), QString(), 120, 0, 100, 50, QString());
    NumericAttribute<float> gain;
    gain.init(&data, QStringLiteral("Gain"), QString(), -200.0f, -60.0f, 0.0f, -20.0f, QStringLiteral("dB"));
    const QString file = saveToText(data);

    Data other;
    NumericAttribute<int> otherLevel;
    otherLevel.init(&other, QStringLiteral("Level"), QString(), 0, 0, 100, 50, QString());
    NumericAttribute<float> otherGain;
    otherGain.init(&other, QStringLiteral("Gain"), QString(), 0.0f, -60.0f, 0.0f, -20.0f, QStringLiteral("dB"));
    loadFromText(other, file);
    QCOMPARE(otherLevel.getValue(), 120);
    QCOMPARE(otherGain.getValue(), -200.0f);
    // getValueInRange limits just its result: 120 gives 100 and -200 gives -60, while getValue
    // still returns what was loaded.
    QCOMPARE(otherLevel.getValueInRange(), 100);
    QCOMPARE(otherGain.getValueInRange(), -60.0f);

    // A new maximum leaves the stored value alone, and the values set after it are not limited
    // either.
    otherLevel.setMaxValue(10);
    QCOMPARE(otherLevel.getValue(), 120);
    otherLevel.initByString(QStringLiteral("-5"));
    QCOMPARE(otherLevel.getValue(), -5);
    otherLevel.setValue(INT_MIN);
    QCOMPARE(otherLevel.getValueInRange(), 0);
    QCOMPARE(otherLevel.getValue(), INT_MIN);
}

// Stored values stay as they are; what is computed with them keeps to the range.
void TestScalarAttribute::valueInRangeForComputing_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    QTest::addColumn<float>("value");
    QTest::addColumn<float>("minimum");
    QTest::addColumn<float>("maximum");
    QTest::addColumn<bool>("offAllowed");
    QTest::addColumn<float>("inRange");
    QTest::newRow("inside") << -70.0f << -80.0f << -40.0f << true << -70.0f;
    QTest::newRow("on the lower end") << -80.0f << -80.0f << -40.0f << false << -80.0f;
    QTest::newRow("far below") << -7.09e9f << -80.0f << -40.0f << true << -80.0f;
    QTest::newRow("far above") << 1e30f << -80.0f << -40.0f << true << -40.0f;
    QTest::newRow("plus infinity") << -s_negInf << -80.0f << -40.0f << true << -40.0f;
    // Minus infinity means off. It passes through where off is allowed and is otherwise raised to
    // the minimum, here -80.
    QTest::newRow("off where allowed") << s_negInf << -80.0f << -40.0f << true << s_negInf;
    QTest::newRow("minus infinity without off") << s_negInf << -80.0f << -40.0f << false << -80.0f;
    // Not-a-number is neither below nor above a limit, so it cannot be moved to one end; the
    // attribute's default, -70, is given instead.
    QTest::newRow("not a number gives the default") << nan << -80.0f << -40.0f << true << -70.0f;
    // With the minimum above the maximum there is no range to apply, so 5 comes back as it is.
    QTest::newRow("reversed range keeps the value") << 5.0f << 10.0f << 0.0f << false << 5.0f;
}

void TestScalarAttribute::valueInRangeForComputing()
{
    QFETCH(float, value);
    QFETCH(float, minimum);
    QFETCH(float, maximum);
    QFETCH(bool, offAllowed);
    QFETCH(float, inRange);
    Data data;
    NumericAttribute<float> gate;
    gate.init(&data, QStringLiteral("Gate"), QString(), value, minimum, maximum, -70.0f, QStringLiteral("LUFS"));
    gate.setOffAllowed(offAllowed);
    QCOMPARE(gate.getValueInRange(), inRange);
    // Compared as text because not-a-number does not equal itself. It also shows that reading the
    // limited value left the stored one alone.
    QCOMPARE(QString::number(gate.getValue()), QString::number(value));
}

// The value column is a double so that it serves both types; the test casts it to int or float. A
// null format means that none is set, which the test passes on as a null pointer.
void TestScalarAttribute::displayTexts_data()
{
    QTest::addColumn<bool>("isFloat");
    QTest::addColumn<double>("value");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<QString>("display");

    // The blank before the unit is written even when the unit is empty.
    QTest::newRow("int without unit") << false << 5.0 << QByteArray() << "" << "5 ";
    QTest::newRow("int with unit") << false << 5.0 << QByteArray() << "dB" << "5 dB";
    QTest::newRow("int with format") << false << 5.0 << QByteArray("%03i") << "ms" << "005 ms";
    QTest::newRow("float without format") << true << 2.5 << QByteArray() << "dB" << "2.5 dB";
    QTest::newRow("float two decimals") << true << 2.5 << QByteArray("%.2f") << "dBu" << "2.50 dBu";
    // The plus sign stands before the placeholder, so it is plain text and not derived from the
    // value.
    QTest::newRow("float plus sign") << true << 1.3 << QByteArray("+%1.1f") << "dB" << "+1.3 dB";
    QTest::newRow("float plus minus") << true << 0.5 << QByteArray("+/- %1.1f") << "LU" << "+/- 0.5 LU";
    // Off replaces the whole text, so neither the format nor the unit appears.
    QTest::newRow("float off") << true << double(s_negInf) << QByteArray("%.2f") << "dB" << "off";
    // Without a format floats show one decimal, which gives the largest float 39 digits before the
    // point.
    QTest::newRow("float largest") << true << double(std::numeric_limits<float>::max()) << QByteArray() << "dB"
                                   << "340282346638528859811704183484516925440.0 dB";

    const QString longUnit(10000, QLatin1Char('u'));
    QTest::newRow("int long unit") << false << 7.0 << QByteArray() << longUnit << QStringLiteral("7 ") + longUnit;
    const QByteArray longPrefix(10000, 'p');
    QTest::newRow("float long format") << true << 1.0 << QByteArray(longPrefix + "%.1f") << "dB"
                                       << QString::fromLatin1(longPrefix) + QStringLiteral("1.0 dB");
}

void TestScalarAttribute::displayTexts()
{
    QFETCH(bool, isFloat);
    QFETCH(double, value);
    QFETCH(QByteArray, format);
    QFETCH(QString, unit);
    QFETCH(QString, display);

    // The attribute borrows its format, so the text must outlive it.
    const QByteArray formatText = format;
    // constData of a null byte array points to an empty string, not to null, so the case without a
    // format has to be told apart here.
    const char* formatPointer = format.isNull() ? nullptr : formatText.constData();
    if (isFloat) {
        NumericAttribute<float> attribute;
        // The range is 0 to 1, yet values such as 2.5 are shown in full: the display uses the
        // stored value and not the limited one.
        attribute.init(nullptr, QStringLiteral("Key"), QString(), float(value), 0.0f, 1.0f, 0.0f, unit);
        attribute.setFormatString(formatPointer);
        QCOMPARE(attribute.getDisplayValue(), display);
    } else {
        NumericAttribute<int> attribute;
        attribute.init(nullptr, QStringLiteral("Key"), QString(), int(value), 0, 1, 0, unit);
        attribute.setFormatString(formatPointer);
        QCOMPARE(attribute.getDisplayValue(), display);
    }
}

void TestScalarAttribute::switchAndOffTextsTranslate()
{
    BoolAttribute onOff;
    onOff.init(nullptr, QStringLiteral("Switch"), QString(), true);
    NumericAttribute<float> level;
    level.init(nullptr, QStringLiteral("Level"), QString(), s_negInf, -60.0f, 0.0f, 0.0f, QStringLiteral("dB"));
    QCOMPARE(onOff.getDisplayValue(), QStringLiteral("on"));

    // The attributes were made before the translator is loaded, so this also shows that the texts
    // are looked up when asked for and not stored at init. A switch that is off and a level at
    // minus infinity have separate translations.
    ScopedTranslator german;
    QVERIFY(german.isLoaded());
    QCOMPARE(onOff.getDisplayValue(), QStringLiteral("ein"));
    onOff.setValue(0);
    QCOMPARE(onOff.getDisplayValue(), QStringLiteral("aus"));
    QCOMPARE(level.getDisplayValue(), QStringLiteral("abgeschaltet"));
}

void TestScalarAttribute::rangeBeforeInit()
{
    NumericAttribute<float> level;
    // Before init the float minimum is the smallest positive normal float, so the initial value 0
    // lies below it. The int minimum further down is the most negative int.
    QCOMPARE(level.getMinValue(), 1.17549435e-38f);
    QCOMPARE(level.getMaxValue(), 3.40282347e+38f);
    QCOMPARE(level.getValue(), 0.0f);
    NumericAttribute<int> count;
    QCOMPARE(count.getMinValue(), -2147483647 - 1);
    QCOMPARE(count.getMaxValue(), 2147483647);
    QCOMPARE(count.getDefaultValue(), 0);
}

void TestScalarAttribute::boolSetValueTakesAnyNonZero()
{
    BoolAttribute onOff;
    onOff.init(nullptr, QStringLiteral("Switch"), QString(), false);
    // The setter takes a number, and both 2 and -1 switch on, whereas a loaded text has to be 1.
    onOff.setValue(2);
    QVERIFY(onOff.isValue());
    onOff.setValue(-1);
    QVERIFY(onOff.isValue());
    onOff.setValue(0);
    QVERIFY(!onOff.isValue());
}

void TestScalarAttribute::passwordHashMatchesSha1_data()
{
    QTest::addColumn<QString>("password");
    QTest::addColumn<QByteArray>("hashHex");

    // Digests computed apart from this code; a zero byte ends the stored hash.
    QTest::newRow("abc") << "abc" << QByteArray("a9993e364706816aba3e25717850c26c9cd0d89d");
    // The second byte of this digest is 0, so one byte out of 20 is left, 15 in hex. The next row
    // keeps six bytes.
    QTest::newRow("zero second byte") << "pw57" << QByteArray("15");
    QTest::newRow("utf-8 text") << QStringLiteral("Z\u00fcrich") << QByteArray("9b5ee41a2d09");
}

void TestScalarAttribute::passwordHashMatchesSha1()
{
    QFETCH(QString, password);
    QFETCH(QByteArray, hashHex);

    Data data;
    PasswordAttribute attribute;
    attribute.init(&data, QStringLiteral("Password"), QString(), QString());
    attribute.initByString(password);
    const QString file = saveToText(data);
    // Each hash byte is held as one character, so toLatin1 gives the bytes back for the comparison
    // in hex.
    QCOMPARE(attribute.getHashedPassword().toLatin1().toHex(), hashHex);
    QCOMPARE(attribute.StringAttribute::getValue(), password);

    // The raw hash characters survive the file, except those XML cannot hold (most
    // control characters), which the file holds as U+FFFD so that it stays XML.
    Data other;
    PasswordAttribute loaded;
    loaded.init(&other, QStringLiteral("Password"), QString(), QString());
    loadFromText(other, file);
    // Builds what the file can hold. In the row with 9b5ee41a2d09 the byte 1a is replaced, while
    // 09 is a tab and stays; in the row with 15 the single byte is replaced.
    QString stored = QString::fromLatin1(QByteArray::fromHex(hashHex));
    for (QChar& character : stored) {
        if (character.unicode() < 0x20 && character != QLatin1Char('\t') && character != QLatin1Char('\n')
            && character != QLatin1Char('\r'))
            character = QChar(QChar::ReplacementCharacter);
    }
    QCOMPARE(loaded.getHashedPassword(), stored);
}

void TestScalarAttribute::passwordIsMaskedAndKeepsLoadedHash()
{
    Data data;
    PasswordAttribute attribute;
    attribute.init(&data, QStringLiteral("Password"), QString(), QString());
    const QString masked = QStringLiteral("*******");
    // The mask has the same seven characters for an empty password as for the six letters of
    // "secret" below.
    QCOMPARE(attribute.getValue(), masked);
    attribute.setValue(QStringLiteral("secret"));
    QCOMPARE(attribute.getValue(), masked);
    QCOMPARE(attribute.getAsString(), masked);
    QCOMPARE(attribute.getDisplayValue(), masked);

    // The element text is taken as the hash and is not hashed again, and the typed password is
    // emptied.
    loadFromText(data, QStringLiteral("<Root><Password>stored</Password></Root>"));
    QCOMPARE(attribute.getHashedPassword(), QStringLiteral("stored"));
    QCOMPARE(attribute.StringAttribute::getValue(), QString());
    // The key is renamed in the saved text so that loneElementText, which looks for Key, can read
    // it.
    QCOMPARE(loneElementText(saveToText(data).replace(QStringLiteral("Password"), QStringLiteral("Key"))),
             QStringLiteral("stored"));

    // A file without the element keeps the hash but still forgets the entry.
    attribute.setValue(QStringLiteral("typed"));
    loadFromText(data, QStringLiteral("<Root></Root>"));
    // The hash is still the one from the first load, although another password was set in between.
    QCOMPARE(attribute.getHashedPassword(), QStringLiteral("stored"));
    QCOMPARE(attribute.StringAttribute::getValue(), QString());
}

void TestScalarAttribute::colourRangeEndsAtLastIndex()
{
    IdentifierColorAttribute identifier;
    identifier.init(nullptr, QStringLiteral("IdentifierColorIndex"), QStringLiteral("Identifier Color"), 3);
    QCOMPARE(identifier.getValue(), 3);
    // The value given to init is also the default, and the range runs from 0 to the last index,
    // one less than the number of colours.
    QCOMPARE(identifier.getDefaultValue(), 3);
    QCOMPARE(identifier.getMinValue(), 0);
    QCOMPARE(identifier.getMaxValue(), getIdentifierColorCount() - 1);
    QCOMPARE(identifier.getUnit(), QString());

    InstrumentColorAttribute instrument;
    instrument.init(nullptr, QStringLiteral("Color"), QString(), 5);
    QCOMPARE(instrument.getMaxValue(), getInstrumentColorCount() - 1);
    QCOMPARE(instrument.getDefaultValue(), 5);
}

void TestScalarAttribute::colourIndexOutsidePaletteIsKept()
{
    Data data;
    InstrumentColorAttribute colour;
    colour.init(&data, QStringLiteral("Color"), QString(), 1);
    // The index 40 is kept and saved again as loaded, and it is shown as a number followed by the
    // blank for the empty unit.
    loadFromText(data, QStringLiteral("<Root><Color>40</Color></Root>"));
    QCOMPARE(colour.getValue(), 40);
    QCOMPARE(colour.getDisplayValue(), QStringLiteral("40 "));
    QVERIFY(saveToText(data).contains(QStringLiteral("<Color>40</Color>")));
}

QUILLON_TEST(TestScalarAttribute)

} // namespace ScalarAttributeTest

#include "tst_scalarattribute.moc"
