/*
 * Tests how a Scale is read from text or built from a range, and how it then converts between
 * levels, positions and the integer table for the DSP. Most tests hand a few lines of scale text
 * to loadText, which writes and loads a temporary file, and then compare getters or ticks. Where
 * messages matter, a MessageLog is created before loading, because it collects from its
 * construction on. Each _data slot fills a table, and the slot of the same name runs once per row.
 */
#include "config/globalconfig.h"
#include "testregistry.h"
#include "testsupport.h"
#include "utility/scale.h"

#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstring>

namespace {

// A Qt message handler is a plain function without a user pointer, so the collected lines sit in a
// static list. Every MessageLog empties it on construction; two alive at once would share the
// list, and the second would wipe what the first had gathered.
QStringList s_messages;

// Stores the message and does not pass it on, so the previous handler sees nothing while a log is
// alive.
void collectMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    s_messages.append(message);
}

// Collects the debug output while it lives.
class MessageLog
{
public:
    MessageLog()
    {
        s_messages.clear();
        // The call returns the handler it replaces. The destructor puts that one back, also when a
        // failed check leaves the test early.
        m_previous = qInstallMessageHandler(collectMessage);
    }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    bool contains(const QString& text) const
    {
        for (const QString& message : s_messages) {
            if (message.contains(text))
                return true;
        }
        return false;
    }
    QStringList messages() const { return s_messages; }

private:
    QtMessageHandler m_previous = nullptr;
};

// Writes the text into a temporary folder and loads it from there. The folder is deleted on
// return, so whatever a test asks of the scale later has to come from memory. The file name
// matters, since the scale takes its name from it: Test.ska gives "Test". False means that either
// the write or the load failed.
bool loadText(Scale& scale, const QByteArray& text, const QString& fileName = QStringLiteral("Test.ska"))
{
    QTemporaryDir dir;
    if (!TestSupport::writeFile(dir.filePath(fileName), text))
        return false;
    return scale.load(fileName, dir.path());
}

// Maps the names used in the definitions table to getters, so that one test body can check them
// all. Enums are turned into int to compare with plain numbers. An unknown name gives an invalid
// QVariant, so a new row needs its name added here first.
QVariant field(const Scale& scale, const QString& name)
{
    if (name == "longName") return scale.getLongName();
    if (name == "shortName") return scale.getShortName();
    if (name == "unit") return scale.getUnit();
    if (name == "domain") return int(scale.getDomain());
    if (name == "order") return scale.getOrder();
    if (name == "barReferenz") return scale.getBarReferenz();
    if (name == "numRef") return scale.getNumRef();
    if (name == "numRefOffset") return scale.getNumRefOffset();
    if (name == "numThreshold") return scale.getNumThreshold();
    if (name == "numLow") return scale.getNumDisplayThresholdLow();
    if (name == "numHigh") return scale.getNumDisplayThresholdHigh();
    if (name == "headroom") return scale.getHeadroom();
    if (name == "aGain") return scale.isAGain();
    if (name == "dGain") return scale.getDGain();
    if (name == "splRef") return scale.getSplRef();
    if (name == "splRefAvailable") return scale.isSplRefAvailable();
    if (name == "fallbackTime") return scale.getFallbackTime();
    if (name == "loudnessEBU") return scale.isDefinedForLoudness("EBU");
    if (name == "loudnessATSC") return scale.isDefinedForLoudness("ATSC");
    if (name == "integrationDefault") return int(scale.getIntegrationTimeDefault());
    if (name == "integrationList") {
        QVariantList list;
        for (IntegrationTime time : scale.getIntegrationTimeList())
            list.append(int(time));
        return list;
    }
    if (name == "correctionScaling") return scale.isCorrectionScaling();
    if (name == "scaleAbsolute") return scale.isScaleAbsolute();
    if (name == "correctForReference") return scale.isCorrectForReference();
    if (name == "lead") return scale.isLead();
    if (name == "spl") return scale.isSpl();
    if (name == "phWithFallback") return scale.isPhWithFallback();
    if (name == "allowPresetHeadroomChange") return scale.isAllowPresetHeadroomChange();
    if (name == "barCalcScaleRef") return scale.isHeadroomBarCalcUseScaleRef();
    if (name == "barCalcVari") return scale.isHeadroomBarCalcUseVariOnPresetHeadroom();
    if (name == "numCalcVari") return scale.isHeadroomNumCalcUseVariOnPresetHeadroom();
    if (name == "integrationCorrection") return scale.isIntegrationCorrection();
    // Two getters report this flag; the row passes if both are true.
    if (name == "truePeak") return scale.isTruepeak() && scale.isTruePeak();
    if (name == "displayHeadroom") return scale.isDisplayHeadroomAtHeadroomValue();
    if (name == "numBritishIIa") return scale.isNumBritishIIa();
    if (name == "debug") return scale.isDebug();
    if (name == "basicPpm") return scale.isBasicPpm();
    if (name == "fineScale") return scale.isFineScale();
    return QVariant();
}

// Builds the expected list in the form that field() returns for "integrationList", a list of ints
// in the given order.
QVariantList times(std::initializer_list<IntegrationTime> values)
{
    QVariantList list;
    for (IntegrationTime value : values)
        list.append(int(value));
    return list;
}

} // namespace

class TestScale : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void defaults();
    void definitions_data();
    void definitions();
    void unknownDefinitionIsReported();
    void numbersIgnoreLocale();
    void tickFields();
    void longLabelsAreCut();
    void referenceIsFirstMarkedTick();
    void tickLinesCappedAtSixty();
    void longLinesSplitAtBuffer();
    void levelToOffset_data();
    void levelToOffset();
    void offsetToLevel();
    void dspScaleTable();
    void fallbackRate_data();
    void fallbackRate();
    void linearScale();
    void linearScaleRefusesEmptyRange_data();
    void linearScaleRefusesEmptyRange();
    void badFilesDoNotCrash_data();
    void badFilesDoNotCrash();
    void missingFileFails();
    void movingCoilDbLabels();
};

// Fills the global integration times if nobody has done so yet. The check for empty keeps a table
// that was set up earlier from being filled a second time.
void TestScale::initTestCase()
{
    if (g_integrationTimes.empty())
        initScaleDefines();
}

// Covers two states: a scale that was never loaded, and one loaded from an empty file. Without
// ticks the level range is 0 to 0 and a level converts to offset 0.
void TestScale::defaults()
{
    Scale scale;
    QCOMPARE(scale.getUnit(), QString("dB"));
    QCOMPARE(scale.getDomain(), Scale::DomainDigital);
    QCOMPARE(scale.getOrder(), 999);
    QCOMPARE(scale.getBarReferenz(), 0.0f);
    QCOMPARE(scale.getScalesCount(), 0);
    QVERIFY(scale.isFineScale());
    QCOMPARE(field(scale, "integrationList").toList(),
             times({IntegrationTime10, IntegrationTime20, IntegrationTime1, IntegrationTime01, IntegrationTimeSample}));
    QCOMPARE(scale.getIntegrationTimeDefault(), IntegrationTime10);
    QCOMPARE(scale.getMinDb(), 0.0f);
    QCOMPARE(scale.getMaxDb(), 0.0f);
    QCOMPARE(scale.getValueByDb(-10.0f, 200), 0);

    // An empty file is valid. Loading it takes the name from the file and raises the bar reference
    // from 0 to 25, which later tests switch off with @BarReferenz 0.
    QVERIFY(loadText(scale, QByteArray()));
    QCOMPARE(scale.getName(), QString("Test"));
    QCOMPARE(scale.getBarReferenz(), 25.0f);
}

// Each row holds the file text, the name of a getter known to field(), and the value expected from
// it. Where order matters, the text holds two definitions, because the lines are applied from top
// to bottom.
void TestScale::definitions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");

    // @ScaleName also fills the short name, but gives way to an explicit @ShortName. The next two
    // rows show that this holds whichever of the two lines comes first.
    QTest::newRow("ScaleName sets both names") << QByteArray("@ScaleName Dig 60 dBFS\n") << "shortName" << QVariant("Dig 60 dBFS");
    QTest::newRow("ScaleName then ShortName") << QByteArray("@ScaleName Long\n@ShortName Short\n") << "shortName" << QVariant("Short");
    QTest::newRow("ShortName then ScaleName") << QByteArray("@ShortName Short\n@ScaleName Long\n") << "shortName" << QVariant("Short");
    QTest::newRow("ScaleName long name") << QByteArray("@ShortName Short\n@ScaleName Long\n") << "longName" << QVariant("Long");
    QTest::newRow("unit keeps case") << QByteArray("@unit dBu\n") << "unit" << QVariant("dBu");
    QTest::newRow("CorrectionScaling") << QByteArray("@CorrectionScaling\n") << "correctionScaling" << QVariant(true);
    QTest::newRow("ScaleAbsolute") << QByteArray("@ScaleAbsolute\n") << "scaleAbsolute" << QVariant(true);
    QTest::newRow("Loudness first") << QByteArray("@Loudness EBU\n@Loudness ATSC\n") << "loudnessEBU" << QVariant(true);
    QTest::newRow("Loudness repeated") << QByteArray("@Loudness EBU\n@Loudness ATSC\n") << "loudnessATSC" << QVariant(true);
    QTest::newRow("Loudness case-sensitive") << QByteArray("@Loudness ebu\n") << "loudnessEBU" << QVariant(false);
    QTest::newRow("Domain any case") << QByteArray("@Domain analog\n") << "domain" << QVariant(0);
    QTest::newRow("Domain LOUDNESSMC") << QByteArray("@Domain LOUDNESSMC\n") << "domain" << QVariant(8);
    QTest::newRow("Domain SPL sets domain") << QByteArray("@Domain SPL\n") << "domain" << QVariant(3);
    QTest::newRow("Domain SPL switches SPL") << QByteArray("@Domain SPL\n") << "spl" << QVariant(true);
    // RTA sets 2, and the unknown word after it leaves the 2 in place instead of returning to the
    // default.
    QTest::newRow("Domain unknown unchanged") << QByteArray("@Domain RTA\n@Domain Nowhere\n") << "domain" << QVariant(2);
    // The order of 999 is just the untouched default. What counts for this row is that
    // definitions() finds no complaint about an unknown keyword; the next row works the same way,
    // as does the one for @SplGain.
    QTest::newRow("FS_DBU accepted") << QByteArray("@FS_DBU 24\n") << "order" << QVariant(999);
    QTest::newRow("BlitsCorrection accepted") << QByteArray("@BlitsCorrection 2\n") << "order" << QVariant(999);
    QTest::newRow("BarReferenz digital") << QByteArray("@BarReferenz 4\n") << "barReferenz" << QVariant(4.0f);
    // In the analog domain 1 is added while the line is read, so 4 becomes 5. The domain must
    // already be set by then: the next row has the lines swapped and keeps 4. @NumReferenz follows
    // the same rule below, -9 becoming -8.
    QTest::newRow("BarReferenz after analog") << QByteArray("@Domain ANALOG\n@BarReferenz 4\n") << "barReferenz" << QVariant(5.0f);
    QTest::newRow("BarReferenz before analog") << QByteArray("@BarReferenz 4\n@Domain ANALOG\n") << "barReferenz" << QVariant(4.0f);
    QTest::newRow("NumReferenzOffset") << QByteArray("@NumReferenzOffset 2.5\n") << "numRefOffset" << QVariant(2.5f);
    QTest::newRow("NumReferenzOffset leaves NUMREFERENZ") << QByteArray("@NumReferenzOffset 2.5\n") << "numRef" << QVariant(0.0f);
    QTest::newRow("NUMREFERENZ") << QByteArray("@NUMREFERENZ -9\n") << "numRef" << QVariant(-9.0f);
    QTest::newRow("NUMREFERENZ after analog") << QByteArray("@Domain ANALOG\n@NumReferenz -9\n") << "numRef" << QVariant(-8.0f);
    QTest::newRow("FALLBACK time") << QByteArray("@FALLBACK 1700, 0, -20\n") << "fallbackTime" << QVariant(1700);
    QTest::newRow("NumThreshold") << QByteArray("@NumThreshold -40\n") << "numThreshold" << QVariant(-40.0f);
    QTest::newRow("NumDisplayThresholdLow") << QByteArray("@NumDisplayThresholdLow -59.5\n") << "numLow" << QVariant(-59.5f);
    QTest::newRow("NumDisplayThresholdHigh") << QByteArray("@NumDisplayThresholdHigh 9\n") << "numHigh" << QVariant(9.0f);
    QTest::newRow("CorrectForReference") << QByteArray("@CorrectForReference\n") << "correctForReference" << QVariant(true);
    QTest::newRow("SplGain accepted") << QByteArray("@SplGain 3\n") << "spl" << QVariant(false);
    QTest::newRow("SplRef value") << QByteArray("@SplRef 94\n") << "splRef" << QVariant(94.0f);
    QTest::newRow("SplRef available") << QByteArray("@SplRef 94\n") << "splRefAvailable" << QVariant(true);
    QTest::newRow("SplRef leaves SPL off") << QByteArray("@SplRef 94\n") << "spl" << QVariant(false);
    QTest::newRow("Spl") << QByteArray("@Spl\n") << "spl" << QVariant(true);
    QTest::newRow("PHSAMPLEFB") << QByteArray("@PHSAMPLEFB\n") << "phWithFallback" << QVariant(true);
    QTest::newRow("USELEAD") << QByteArray("@USELEAD\n") << "lead" << QVariant(true);
    QTest::newRow("DisplayHeadroomAtHeadroomValue") << QByteArray("@DisplayHeadroomAtHeadroomValue\n") << "displayHeadroom" << QVariant(true);
    QTest::newRow("TruePeak") << QByteArray("@TruePeak\n") << "truePeak" << QVariant(true);
    QTest::newRow("IntegrationCorrection") << QByteArray("@IntegrationCorrection\n") << "integrationCorrection" << QVariant(true);
    QTest::newRow("AllowPresetHeadroomChange") << QByteArray("@AllowPresetHeadroomChange\n") << "allowPresetHeadroomChange" << QVariant(true);
    QTest::newRow("NumBritishIIa") << QByteArray("@NumBritishIIa\n") << "numBritishIIa" << QVariant(true);
    QTest::newRow("HeadroomBarCalcUseVariOnPresetHeadroom") << QByteArray("@HeadroomBarCalcUseVariOnPresetHeadroom\n") << "barCalcVari" << QVariant(true);
    QTest::newRow("HeadroomNumCalcUseVariOnPresetHeadroom") << QByteArray("@HeadroomNumCalcUseVariOnPresetHeadroom\n") << "numCalcVari" << QVariant(true);
    QTest::newRow("HeadroomBarCalcUseScaleRef flag") << QByteArray("@HeadroomBarCalcUseScaleRef 5\n") << "barCalcScaleRef" << QVariant(true);
    // The number behind this keyword is accepted, but does not end up in the headroom, which stays
    // 0. The two rows after it test the reverse: @Headroom sets the value and leaves the flag off.
    QTest::newRow("HeadroomBarCalcUseScaleRef keeps headroom") << QByteArray("@HeadroomBarCalcUseScaleRef 5\n") << "headroom" << QVariant(0.0f);
    QTest::newRow("Headroom") << QByteArray("@Headroom -9\n") << "headroom" << QVariant(-9.0f);
    QTest::newRow("Headroom leaves flags") << QByteArray("@Headroom -9\n") << "barCalcScaleRef" << QVariant(false);
    // Text behind the semicolon does not disturb the number.
    QTest::newRow("Order with comment") << QByteArray("@Order 3 ; first in the list\n") << "order" << QVariant(3);
    QTest::newRow("AGain 1") << QByteArray("@AGain 1\n") << "aGain" << QVariant(true);
    // The argument is not a plain non-zero test: 1 switches the flag on and 2 leaves it off.
    QTest::newRow("AGain 2") << QByteArray("@AGain 2\n") << "aGain" << QVariant(false);
    QTest::newRow("DGain") << QByteArray("@DGain 6\n") << "dGain" << QVariant(6.0f);
    // The entry 2 stands for IntegrationTimeSample. The list replaces the default one and keeps
    // the order of the file.
    QTest::newRow("INTEGRATIONTIMELIST") << QByteArray("@INTEGRATIONTIMELIST 10, 300, 2\n") << "integrationList"
                                         << QVariant(times({IntegrationTime10, IntegrationTime300, IntegrationTimeSample}));
    // An empty element is not skipped: it becomes IntegrationTimeSample and keeps its place, so
    // three fields give three entries.
    QTest::newRow("INTEGRATIONTIMELIST empty element") << QByteArray("@IntegrationTimeList 01,,20\n") << "integrationList"
                                                       << QVariant(times({IntegrationTime01, IntegrationTimeSample, IntegrationTime20}));
    QTest::newRow("INTEGRATIONTIMEDEFAULT") << QByteArray("@INTEGRATIONTIMEDEFAULT 300\n") << "integrationDefault" << QVariant(int(IntegrationTime300));
    // An unknown number selects IntegrationTimeSample, not the default IntegrationTime10 that an
    // untouched scale has.
    QTest::newRow("INTEGRATIONTIMEDEFAULT unknown") << QByteArray("@INTEGRATIONTIMEDEFAULT 7\n") << "integrationDefault" << QVariant(int(IntegrationTimeSample));
    QTest::newRow("DEBUG") << QByteArray("@DEBUG\n") << "debug" << QVariant(true);
    QTest::newRow("BASICPPM") << QByteArray("@BASICPPM\n") << "basicPpm" << QVariant(true);
    QTest::newRow("NOFINESCALE") << QByteArray("@NOFINESCALE\n") << "fineScale" << QVariant(false);
    QTest::newRow("keyword any case") << QByteArray("@order 5\n") << "order" << QVariant(5);
    QTest::newRow("blanks after @") << QByteArray("@  Order 4\n") << "order" << QVariant(4);
    // A definition has to start in the first column. Blanks behind the @ are fine, as the row
    // above shows, but one in front of it makes the whole line count for nothing.
    QTest::newRow("blank before @ ignored") << QByteArray(" @Order 4\n") << "order" << QVariant(999);
    QTest::newRow("comment line") << QByteArray(";@Order 4\n") << "order" << QVariant(999);
    // The carriage return must not stay at the end of the unit, where it would make the text
    // differ from "LU".
    QTest::newRow("CRLF line ends") << QByteArray("@unit LU\r\n@Order 7\r\n") << "unit" << QVariant("LU");
}

void TestScale::definitions()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);

    MessageLog log;
    Scale scale;
    QVERIFY(loadText(scale, text));
    // Without this check a keyword that the parser no longer knows could go unnoticed in rows that
    // expect a default value.
    QVERIFY2(!log.contains("Keywort unbekannt"), qPrintable(log.messages().join('\n')));
    // The fetched column is also called field and hides the helper function, hence the leading
    // colons.
    QCOMPARE(::field(scale, field), expected);
}

// An unknown keyword is reported in upper case together with its argument. It does not fail the
// load, and the line after it still takes effect.
void TestScale::unknownDefinitionIsReported()
{
    MessageLog log;
    Scale scale;
    QVERIFY(loadText(scale, "@Colour red\n@Order 2\n"));
    QVERIFY(log.contains("-------------> ERROR Keywort unbekannt = COLOUR RED"));
    QCOMPARE(scale.getOrder(), 2);
}

void TestScale::numbersIgnoreLocale()
{
    // The text is copied into a QByteArray because a later setlocale call may overwrite the string
    // that this one returns.
    const QByteArray previous = std::setlocale(LC_NUMERIC, nullptr);
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8") && !std::setlocale(LC_NUMERIC, "de_DE"))
        QSKIP("no German locale installed");
    Scale scale;
    // In a German locale the decimal sign is a comma. A parser that followed the locale would stop
    // at the point and read -9 for -9.5 and 250 for 250.5.
    const bool loaded = loadText(scale, "@BarReferenz 0\n@Headroom -9.5\n:-20.5,250.5\n");
    // The locale belongs to the whole process, so it is put back before the first check. A failing
    // QVERIFY returns at once and would otherwise leave German numbers to the tests that follow.
    std::setlocale(LC_NUMERIC, previous.constData());
    QVERIFY(loaded);
    QCOMPARE(scale.getHeadroom(), -9.5f);
    QCOMPARE(scale.getScalesList()[0].level, -20.5f);
    QCOMPARE(scale.getScalesList()[0].position, 250.5f);
}

void TestScale::tickFields()
{
    Scale scale;
    // The four lines cover blanks around fields, mixed marks, a line that ends after the level,
    // and a label with characters outside ASCII.
    QVERIFY(loadText(scale, ":-60, 0, *, *, , , , -60, G-60\n"
                            ":-20,500,,*,*,*,#,  -20 \n"
                            ":0\n"
                            ":6, 1000, , , , , *, \xc3\xa9t\xc3\xa9,\n"));
    QCOMPARE(scale.getScalesCount(), 4);
    const Scale::_scale* ticks = scale.getScalesList();
    QCOMPARE(ticks[0].index, 0);
    QCOMPARE(ticks[0].level, -60.0f);
    QCOMPARE(ticks[0].position, 0.0f);
    QCOMPARE(ticks[0].reference, 1);
    QCOMPARE(ticks[0].major, 1);
    QCOMPARE(ticks[0].minor, 0);
    QCOMPARE(QByteArray(ticks[0].label), QByteArray("-60"));
    QCOMPARE(QByteArray(ticks[0].gainLabel), QByteArray("G-60"));

    // In ":-20,500,,*,*,*,#,  -20 " the empty field leaves the reference at 0, the stars set
    // major, minor and secondMinor, and the # sets the marker. Blanks around the label are
    // removed. The last tick shows that a star sets the marker too.
    QCOMPARE(ticks[1].reference, 0);
    QCOMPARE(ticks[1].major, 1);
    QCOMPARE(ticks[1].minor, 1);
    QCOMPARE(ticks[1].secondMinor, 1);
    QCOMPARE(ticks[1].marker, 1);
    QCOMPARE(QByteArray(ticks[1].label), QByteArray("-20"));

    // The line ":0" holds nothing but a level, so position and marks stay 0 and the label stays
    // empty.
    QCOMPARE(ticks[2].index, 2);
    QCOMPARE(ticks[2].position, 0.0f);
    QCOMPARE(ticks[2].major, 0);
    QCOMPARE(QByteArray(ticks[2].label), QByteArray());

    QCOMPARE(ticks[3].marker, 1);
    // Each accented letter takes two bytes in the file but becomes a single question mark, so the
    // text is replaced by character and not by byte.
    QCOMPARE(QByteArray(ticks[3].label), QByteArray("?t?"));
    QCOMPARE(QByteArray(ticks[3].gainLabel), QByteArray());

    QCOMPARE(scale.getMinDb(), -60.0f);
    QCOMPARE(scale.getMaxDb(), 6.0f);
}

void TestScale::longLabelsAreCut()
{
    MessageLog log;
    Scale scale;
    // The first label has 26 letters and loses 7 of them. The second has exactly 19 characters and
    // stays whole, which pins the limit. The line itself is 60 characters long and fits the line
    // buffer.
    QVERIFY(loadText(scale, ":0,1000,,*,,,,ABCDEFGHIJKLMNOPQRSTUVWXYZ,0123456789012345678\n"));
    QCOMPARE(QByteArray(scale.getScalesList()[0].label), QByteArray("ABCDEFGHIJKLMNOPQRS"));
    QCOMPARE(QByteArray(scale.getScalesList()[0].gainLabel), QByteArray("0123456789012345678"));
    QVERIFY(log.contains("cut to 19 characters"));
}

void TestScale::referenceIsFirstMarkedTick()
{
    Scale scale;
    // Two ticks carry the reference mark. The earlier line wins, so the result is -9, although -18
    // is the lower level.
    QVERIFY(loadText(scale, ":-20,0\n:-9,300,*\n:-18,600,*\n:0,1000\n"));
    QCOMPARE(scale.getRef(), -9.0f);
    // File order is kept, not sorted by level.
    QCOMPARE(scale.getScalesList()[1].level, -9.0f);
    QCOMPARE(scale.getScalesList()[2].level, -18.0f);
}

void TestScale::tickLinesCappedAtSixty()
{
    QByteArray text;
    // Writes 61 ticks from -60 to 0 dB. The last one is over the limit and is dropped, so the
    // highest level left is -1.
    for (int i = 0; i < 61; ++i)
        text += ':' + QByteArray::number(i - 60) + ',' + QByteArray::number(i * 10) + '\n';
    Scale scale;
    QVERIFY(loadText(scale, text));
    QCOMPARE(scale.getScalesCount(), 60);
    QCOMPARE(scale.getMaxDb(), -1.0f);
}

void TestScale::longLinesSplitAtBuffer()
{
    // 99 characters fill the line buffer; the rest of the line is read as a line of its own.
    const QByteArray name = "@ScaleName " + QByteArray(88, 'x');
    QCOMPARE(name.size(), 99);
    Scale scale;
    // The name fills the buffer exactly, so ":-3,500" starts a new line and becomes a tick. The
    // unit line breaks after "@unit " and 93 letters; the other 27 letters form a line without a
    // leading mark, which has no effect.
    QVERIFY(loadText(scale, name + ":-3,500\n" + "@unit " + QByteArray(120, 'u') + "\n"));
    QCOMPARE(scale.getLongName(), QString(QByteArray(88, 'x')));
    QCOMPARE(scale.getScalesCount(), 1);
    QCOMPARE(scale.getScalesList()[0].level, -3.0f);
    QCOMPARE(scale.getUnit(), QString(QByteArray(99 - 6, 'u')));
}

// Offsets count down from the top of a bar 200 units high, while tick positions count up from the
// bottom in thousandths. With ticks at -60 and 0 dB, -15 dB lies at 750 thousandths, which leaves
// 50 units above it. Levels beyond the end ticks stay at 0 or 200.
void TestScale::levelToOffset_data()
{
    QTest::addColumn<float>("db");
    QTest::addColumn<int>("offset");
    QTest::newRow("-30 in the middle") << -30.0f << 100;
    QTest::newRow("0 at the top") << 0.0f << 0;
    QTest::newRow("+6 above the top") << 6.0f << 0;
    QTest::newRow("-60 at the bottom") << -60.0f << 200;
    QTest::newRow("-70 below the bottom") << -70.0f << 200;
    QTest::newRow("-15") << -15.0f << 50;
    QTest::newRow("absurd low") << -1e30f << 200;
    QTest::newRow("absurd high") << 1e30f << 0;
}

void TestScale::levelToOffset()
{
    QFETCH(float, db);
    QFETCH(int, offset);
    Scale scale;
    QVERIFY(loadText(scale, ":-60,0\n:0,1000\n"));
    QCOMPARE(scale.getValueByDb(db, 200), offset);
}

// The way back from a position in thousandths to a level: 500 lies halfway between -60 and 0 and
// gives -30. Positions above the top tick stay at its level, and a scale without ticks gives 0.
void TestScale::offsetToLevel()
{
    Scale scale;
    QVERIFY(loadText(scale, ":-60,0\n:0,1000\n"));
    QCOMPARE(scale.getDbByProMill(500), -30.0f);
    QCOMPARE(scale.getDbByProMill(1000), 0.0f);
    QCOMPARE(scale.getDbByProMill(1200), 0.0f);

    Scale empty;
    QCOMPARE(empty.getDbByProMill(500), 0.0f);
}

void TestScale::dspScaleTable()
{
    Scale scale;
    QVERIFY(loadText(scale, "@BarReferenz 0\n@NUMREFERENZ 0\n@NumThreshold -20\n:-20,500\n:0,1000\n"));
    const int32_t* table = scale.getDSPScaleTable();
    QVERIFY(table);
    // Eight leading words are followed by a pair of level and position per tick. Full scale is
    // 8388607, so -20 dB gives a tenth, 838860.7, cut to 838860, and position 500 gives half, cut
    // to 4194303. The pair of the last tick appears once more behind it.
    const int32_t expected[] = {
        8388607, 1048576, 838860, 0, 0, 0, 0, 0,
        838860, 4194303,
        8388607, 8388607,
        8388607, 8388607,
    };
    for (int i = 0; i < int(sizeof(expected) / sizeof(expected[0])); ++i)
        QCOMPARE(table[i], expected[i]);
    // Asking again returns the same address, so a caller may keep the pointer while the scale
    // lives unchanged.
    QCOMPARE(scale.getDSPScaleTable(), table);

    // The default bar reference of 25 dB lifts every level word.
    Scale lifted;
    // -25 dB plus the reference of 25 gives 0 dB, hence the full-scale word.
    QVERIFY(loadText(lifted, ":-25,1000\n"));
    QCOMPARE(lifted.getScalesList()[0].levelWord, 8388607);
    QCOMPARE(lifted.getScalesList()[0].ratio, 1.0f);

    // Levels far above full scale saturate instead of overflowing the word.
    Scale loud;
    // -400 dB is a factor of 1e-20 and is cut to 0. +400 dB is a factor of 1e20, far beyond an
    // int, as is the word for a position of 1e30.
    QVERIFY(loadText(loud, "@BarReferenz 0\n:-400,0\n:400,1000\n:1e30,1e30\n"));
    QCOMPARE(loud.getScalesList()[0].levelWord, 0);
    QCOMPARE(loud.getScalesList()[1].levelWord, INT_MAX);
    QCOMPARE(loud.getScalesList()[2].positionWord, INT_MAX);
}

void TestScale::fallbackRate_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("perMs");
    QTest::addColumn<bool>("warns");
    // The tick lines follow the @FALLBACK line in each text, so the rate cannot be settled while
    // that line is read: the positions of its two levels are not known yet.
    const QByteArray ticks = ":-20,500\n:0,1000\n";
    // The two ticks lie at position words 8388607 and 4194303. Their distance of 4194304 spread
    // over 1700 ms gives 2467.2, cut to 2467 per millisecond.
    QTest::newRow("from 0 to -20 in 1700 ms") << "@FALLBACK 1700,0,-20\n" + ticks << 2467 << false;
    // Levels that match no tick give a rate of 0 without a message. The rows with a warning are
    // those with a time that is not positive or with the levels left out.
    QTest::newRow("no tick at the levels") << "@FALLBACK 1700,-3,-9\n" + ticks << 0 << false;
    QTest::newRow("time 0") << "@FALLBACK 0,0,-20\n" + ticks << 0 << true;
    QTest::newRow("time missing") << "@FALLBACK 1700\n" + ticks << 0 << true;
    QTest::newRow("negative time") << "@FALLBACK -5,0,-20\n" + ticks << 0 << true;
    QTest::newRow("no FALLBACK line") << ticks << 0 << false;
}

void TestScale::fallbackRate()
{
    QFETCH(QByteArray, text);
    QFETCH(int, perMs);
    QFETCH(bool, warns);
    MessageLog log;
    Scale scale;
    QVERIFY(loadText(scale, text));
    // The expected value repeats the conversion from a rate per millisecond to one per sync,
    // including the final cut to int. At 50 syncs a second, for example, 2467 would become 49340.
    const double msPerSync = 1.0 / double(g_globalConfig->getVsyncSamplerate()) * 1000.0;
    const int expected = int(double(perMs) * msPerSync);
    QCOMPARE(scale.getFallbackRate(), expected);
    // The rate also travels in the fifth word of the table and must agree with the getter.
    QCOMPARE(scale.getDSPScaleTable()[4], expected);
    // There are two wordings, depending on what is wrong with the line, and either one counts as
    // the warning.
    QCOMPARE(log.contains("no fall-back") || log.contains("FALLBACK needs"), warns);
}

void TestScale::linearScale()
{
    Scale scale;
    // The arguments are the name, the first and last level and the label step. One tick per dB
    // from -5 to 5 makes 11 ticks, 100 apart. Levels divisible by 2 become major ticks labelled
    // without their sign, so -4 reads "4"; the others are minor and blank.
    QVERIFY(scale.createDbLinear("LRA10", -5, 5, 2));
    QCOMPARE(scale.getName(), QString("LRA10"));
    QCOMPARE(scale.getLongName(), QString("LRA10"));
    QCOMPARE(scale.getShortName(), QString("LRA10"));
    QCOMPARE(scale.getUnit(), QString());
    QCOMPARE(scale.getDomain(), Scale::DomainLra);
    QCOMPARE(scale.getOrder(), 999);
    QCOMPARE(scale.getScalesCount(), 11);
    const Scale::_scale* ticks = scale.getScalesList();
    const char* labels[] = {"", "4", "", "2", "", "0", "", "2", "", "4", ""};
    for (int i = 0; i < 11; ++i) {
        QCOMPARE(ticks[i].index, i);
        QCOMPARE(ticks[i].level, float(i - 5));
        QCOMPARE(ticks[i].position, float(i * 100));
        QCOMPARE(ticks[i].major, labels[i][0] ? 1 : 0);
        QCOMPARE(ticks[i].minor, labels[i][0] ? 0 : 1);
        QCOMPARE(QByteArray(ticks[i].label), QByteArray(labels[i]));
    }

    Scale six;
    QVERIFY(six.createDbLinear("LRA6ABS", 0, 6, 1));
    // The spacing is a whole number: 1000 / 6 is cut to 166, so the top tick ends at 996 instead
    // of 1000. On a bar of 1000 units the highest level therefore sits 4 units below the top, as
    // the last check shows.
    QCOMPARE(six.getScalesList()[1].position, 166.0f);
    QCOMPARE(six.getScalesList()[6].position, 996.0f);
    QCOMPARE(six.getValueByDb(6.0f, 1000), 4);

    // A label step of 0 labels nothing instead of dividing by zero.
    Scale unlabelled;
    QVERIFY(unlabelled.createDbLinear("Plain", 0, 4, 0));
    for (int i = 0; i < unlabelled.getScalesCount(); ++i) {
        QCOMPARE(unlabelled.getScalesList()[i].minor, 1);
        QCOMPARE(unlabelled.getScalesList()[i].label[0], '\0');
    }
}

void TestScale::linearScaleRefusesEmptyRange_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("equal") << 3 << 3;
    QTest::newRow("falling") << 5 << -5;
    // The range does rise, but its length of 4294967295 does not fit an int, so it has to be
    // refused before a plain subtraction can overflow.
    QTest::newRow("extreme") << INT_MIN << INT_MAX;
}

// A refused range returns false, leaves no ticks behind and says so in the debug output.
void TestScale::linearScaleRefusesEmptyRange()
{
    QFETCH(int, from);
    QFETCH(int, to);
    MessageLog log;
    Scale scale;
    QVERIFY(!scale.createDbLinear("Bad", from, to, 1));
    QCOMPARE(scale.getScalesCount(), 0);
    QVERIFY(log.contains("refused"));
}

void TestScale::badFilesDoNotCrash_data()
{
    QTest::addColumn<QByteArray>("text");
    QByteArray binary;
    // The factor is odd, so the low byte runs through all 256 values before it repeats. The data
    // thus holds zero bytes, line ends and the marks of the format, and is the same on each run.
    for (int i = 0; i < 4096; ++i)
        binary.append(char((i * 7919 + 13) & 0xff));
    QTest::newRow("binary") << binary;
    static const char marks[] = ":\0\0\xff,\x80\x01,*\0#\n@\0\0\n";
    // The length is passed explicitly because the array contains zero bytes; a constructor that
    // looks for the terminator would stop behind the colon. The 1 taken off is the terminator
    // itself.
    QTest::newRow("binary after tick marks") << QByteArray(marks, int(sizeof(marks)) - 1) + binary;
    QTest::newRow("truncated tick") << QByteArray("@ScaleName Cut\n:-60,0,*,*\n:-20,5");
    QTest::newRow("truncated definition") << QByteArray("@FALLBACK 1700,0");
    // 1e400 is too large even for a double, 1e39 fits a double but not a float, and 3e9 fits a
    // float but not an int, so each conversion step meets a value it cannot hold.
    QTest::newRow("absurd numbers") << QByteArray("@BarReferenz 1e400\n@NUMREFERENZ -1e400\n@NumThreshold nan\n"
                                                  "@Order 99999999999999\n@FALLBACK 1,1e39,-1e39\n"
                                                  ":1e39,1e39\n:-1e39,-1e39\n:nan,inf\n:2e9,3e9\n:-2e9,-3e9\n");
    // The levels of the two ticks match the fall-back line, so a huge distance is divided by a
    // single millisecond.
    QTest::newRow("tiny time huge span") << QByteArray("@FALLBACK 1,1e30,-1e30\n:-1e30,-1e30\n:1e30,1e30\n");
    QTest::newRow("only separators") << QByteArray(":,,,,,,,,,,,,,,,,,,\n@\n:\n;\n");
}

void TestScale::badFilesDoNotCrash()
{
    QFETCH(QByteArray, text);
    Scale scale;
    // Nonsense in the content does not make load() fail; the tests see false for a file that is
    // missing.
    QVERIFY(loadText(scale, text));
    QVERIFY(scale.getScalesCount() <= Scale::MaxTicks);
    // The results are not compared, since no sensible value can be named for such input. The calls
    // have to return, even for levels near the float limit and for positions at both ends of int.
    for (float db : {-1e38f, -100.0f, -20.0f, 0.0f, 20.0f, 1e38f})
        scale.getValueByDb(db, 100000);
    for (int p : {INT_MIN, -1, 0, 500, 1000, INT_MAX})
        scale.getDbByProMill(p);
    scale.getMinDb();
    scale.getMaxDb();
    // The table has to exist even when no tick was read, as with the row that holds nothing but an
    // unfinished definition.
    QVERIFY(scale.getDSPScaleTable());
}

// A missing file returns false and leaves the scale without ticks, unlike an empty file, which
// loads.
void TestScale::missingFileFails()
{
    QTemporaryDir dir;
    Scale scale;
    QVERIFY(!scale.load("Nothing.ska", dir.path()));
    QCOMPARE(scale.getScalesCount(), 0);
}

void TestScale::movingCoilDbLabels()
{
    // The files are empty, so the answer depends on the file name alone. These four names switch
    // the labels off. The comparison is exact: "british2a" with a small b, in the second loop,
    // keeps them on.
    for (const char* name : {"British2a", "British2aMC", "qBritish2a", "qBritish2aMC"}) {
        Scale scale;
        QVERIFY(loadText(scale, QByteArray(), QString(name) + ".ska"));
        QVERIFY2(!scale.isDrawMovingCoilDb(), name);
    }
    for (const char* name : {"British2b", "british2a", "Vu"}) {
        Scale scale;
        QVERIFY(loadText(scale, QByteArray(), QString(name) + ".ska"));
        QVERIFY2(scale.isDrawMovingCoilDb(), name);
    }
}

QUILLON_TEST(TestScale)
#include "tst_scale.moc"
