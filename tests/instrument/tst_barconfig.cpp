/*
 * Pins down the bar configuration classes: default settings and their saved order, the bars made
 * for an audio group or read from XML, channel labels, the headroom tied to a scale name and the
 * text forms of the scale marker. Table rows name a class and a group in words, which makeConfig
 * and groupFor turn into objects. A test that uses a group owns it and hands the configuration a
 * raw pointer, so the group is created first and destroyed last. Warnings go to standard output,
 * where a capture collects them for exact comparison.
 */
#include "programmetertest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "instrument/barconfig.h"
#include "instrument/itubarconfig.h"
#include "instrument/loudnessbarconfig.h"
#include "instrument/ppmbarconfig.h"
#include "instrument/splsumbarconfig.h"
#include "utility/fastxml.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <memory>

namespace BarConfigTest {

using namespace ProgramMeterTest;

// The value of a scale marker that is switched off. Unlike NaN it equals itself, so a table row
// can hold it as the expected result.
const float MinusInfinity = -std::numeric_limits<float>::infinity();

// "Base", "Ppm", "Loudness", "SplSum", or "Itu" with its three flags as digits ("Itu101").
std::unique_ptr<BarConfig> makeConfig(const QString& kind, AudioGroup* group)
{
    // Kinds are compared in full and in their exact letter case. A name that matches none of the
    // branches ends in the plain BarConfig at the bottom, so a misspelt row would quietly test the
    // base class.
    if (kind == QLatin1String("Ppm"))
        return std::make_unique<PpmBarConfig>(group);
    if (kind == QLatin1String("Loudness"))
        return std::make_unique<LoudnessBarConfig>(group);
    if (kind == QLatin1String("SplSum"))
        return std::make_unique<SplSumBarConfig>(group);
    // Characters 3 to 5 are read without a length check, so an "Itu" kind must carry three digits.
    // "Itu101" gives true, false, true; a character other than '1' counts as false.
    if (kind.startsWith(QLatin1String("Itu")))
        return std::make_unique<ItuBarConfig>(group, kind.at(3) == QLatin1Char('1'), kind.at(4) == QLatin1Char('1'),
                                              kind.at(5) == QLatin1Char('1'));
    return std::make_unique<BarConfig>(group);
}

// "stereo digital", "5.1 analog", "mono digital without standard"; empty for none.
std::unique_ptr<AudioGroup> groupFor(const QString& description)
{
    // The null pointer reaches the configuration as its group, which is how the rows without a
    // group are made.
    if (description.isEmpty())
        return nullptr;
    // The description needs at least two words, mode and signal kind. "mono digital without
    // standard" splits into four, of which only the first two are looked up by position.
    const QStringList words = description.split(QLatin1Char(' '));
    // Rows say "mono" where makeGroup is given "single"; other modes pass through unchanged.
    const QString mode = words.at(0) == QLatin1String("mono") ? QStringLiteral("single") : words.at(0);
    // Only the ending decides: a description without it gets the EBU standard, one with it a null
    // string.
    const QString standard = description.endsWith(QLatin1String("without standard")) ? QString() : QStringLiteral("EBU");
    return makeGroup(mode, words.at(1) == QLatin1String("digital"), standard);
}

// Q_OBJECT in a source file needs the .moc include at the end of the file, or the slots below
// would not be known to Qt Test.
class TestBarConfig : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void settingsInOrder();
    // Qt Test calls the slot with the _data suffix first, then runs the slot of the same name once
    // per row.
    void configurations_data();
    void configurations();
    void channelLabels_data();
    void channelLabels();
    void isDigitalWithoutGroup();
    void setScaleNameSetsHeadroom_data();
    void setScaleNameSetsHeadroom();
    void loadKeepsLoadedHeadroom();
    void scalemarkerTexts_data();
    void scalemarkerTexts();
    void scalemarkerRoundTrips();
};

void TestBarConfig::cleanupTestCase()
{
    ProgramMeterTest::finish();
}

void TestBarConfig::initTestCase()
{
    prepare();
}

void TestBarConfig::settingsInOrder()
{
    // The defaults are read without a group, so none of the expected values depends on channels or
    // a standard.
    BarConfig config(nullptr);
    QStringList rows;
    // One row of name, label and text per setting. Comparing the whole list pins the order as well
    // as the values, so inserting a setting in the middle shows up here.
    for (Attribute* attribute : config.getAttributes())
        rows.append(attribute->getName() + QLatin1Char('|') + attribute->getLabel() + QLatin1Char('|')
                    + attribute->getAsString());
    QCOMPARE(rows, (QStringList{"BarAttribute||", "GridColorIndex|Grid|9", "ScaleColorIndex|Scale Color|9",
                                "PeakholdFallbackTime|Peakhold|PeakholdFallbackTimeOff",
                                "OperationIndicatorArea|Operation Range|0",
                                "IntegrationTime|Integration Time|IntegrationTimeSample",
                                "PeakholdIntegrationTime|Peakhold Integration Time|PeakholdIntegrationTimeSample",
                                "DcFilter|DC Filter|DcFilterOff", "Headroom|Headroom|-9", "Scale|Scale|Dig60",
                                "NhkReference|NHK Reference|24", "Scalemarker|Scalemarker|-inf"}));
    // The ranges do not appear in the texts above and are asked for one by one.
    QCOMPARE(config.getOperationIndicatorAreaAttribute()->getMinValue(), -20);
    QCOMPARE(config.getHeadroomAttribute()->getMinValue(), -20);
    QCOMPARE(config.getHeadroomAttribute()->getMaxValue(), 0);
    QCOMPARE(config.getNhkReferenceAttribute()->getMinValue(), 14);
    QCOMPARE(config.getNhkReferenceAttribute()->getUnit(), QStringLiteral("dBu"));
    QVERIFY(config.getScalemarkerAttribute()->isOffAllowed());
    // The marker's default of minus infinity lies below this minimum of -30: "off" is a value of
    // its own, outside the range of levels.
    QCOMPARE(config.getScalemarkerAttribute()->getMinValue(), -30.0f);

    // A new configuration writes an empty bar list first.
    const QString saved = TestSupport::saveToText(config);
    // An empty element may be written in either form, and both mean the same in XML.
    QVERIFY(saved.contains(QStringLiteral("<BarAttributes></BarAttributes>"))
            || saved.contains(QStringLiteral("<BarAttributes/>")));
    // The check above has shown that the list is present, so a result of -1 for a missing name
    // cannot pass as "earlier".
    QVERIFY(saved.indexOf(QStringLiteral("BarAttributes")) < saved.indexOf(QStringLiteral("GridColorIndex")));
    // The search includes the angle brackets because the bare word "Scale" would already match
    // ScaleColorIndex, which stands before the headroom.
    QVERIFY(saved.indexOf(QStringLiteral("<Headroom>")) < saved.indexOf(QStringLiteral("<Scale>")));
}

// Each row gives a class, a group and the steps to take, then the state expected afterwards. The
// bars column is compared with the text of barSummary, so "on:31/13" is an enabled bar of colour
// 31 whose default is 13.
void TestBarConfig::configurations_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("group");
    // Decides whether configByGroup runs. Rows with false show what the constructor alone leaves
    // behind.
    QTest::addColumn<bool>("configure");
    QTest::addColumn<QString>("load");
    // Per bar: on or off, normal colour value / default.
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QString>("scale");
    QTest::addColumn<int>("headroom");
    QTest::addColumn<int>("headroomDefault");
    QTest::addColumn<int>("integrationTime");
    QTest::addColumn<int>("peakholdIntegrationTime");

    // Integration times are compared as enum numbers. The base class starts with 0 and 1, the PPM
    // rows further down start with 0 and 0.
    QTest::newRow("new: no bars") << "Base" << "5.1 digital" << false << "" << "" << "Dig60" << -9 << -9 << 0 << 1;
    QTest::newRow("5.1 group: six bars") << "Base" << "5.1 digital" << true << "" << "on:13/13 on:13/13 on:13/13 on:13/13 on:13/13 on:13/13"
                                         << "Dig60" << -9 << -9 << 0 << 1;
    QTest::newRow("configured without group: no bars") << "Base" << "" << true << "" << "" << "Dig60" << -9 << -9 << 0 << 1;
    // The loaded list takes the place of the two bars made for the stereo group. Element names
    // inside the list do not matter: A and B each become a bar, and only B is switched off by its
    // own setting.
    QTest::newRow("load: children of any name") << "Base" << "stereo digital" << true
                                                << "<Root><BarAttributes><A/><B><BargraphEnabled>0</BargraphEnabled>"
                                                   "</B></BarAttributes></Root>"
                                                << "on:13/13 off:13/13" << "Dig60" << -9 << -9 << 0 << 1;
    // The group has already produced six bars when this is loaded, so the empty result shows that
    // a missing list clears them.
    QTest::newRow("load without list: no bars") << "Base" << "5.1 digital" << true << "<Root/>" << "" << "Dig60" << -9
                                                << -9 << 0 << 1;
    QTest::newRow("new PPM") << "Ppm" << "stereo digital" << false << "" << "" << "Dig60" << -9 << -9 << 0 << 0;
    // Configuring for a digital group moves the integration time from 0 to 3; scale and headroom
    // stay as they were.
    QTest::newRow("PPM digital") << "Ppm" << "stereo digital" << true << "" << "on:13/13 on:13/13" << "Dig60" << -9 << -9
                                 << 3 << 0;
    // The analog group changes scale, headroom and integration time, but only the headroom's value
    // becomes 0. Its default remains -9, which is why the two have separate columns.
    QTest::newRow("PPM analog: default kept") << "Ppm" << "stereo analog" << true << "" << "on:13/13 on:13/13" << "Din5" << 0
                                              << -9 << 2 << 0;
    QTest::newRow("loudness: off in colour 31") << "Loudness" << "stereo digital" << true << ""
                                                << "off:31/31 off:31/31" << "Dig60" << -9 << -9 << 0 << 1;
    // Loading moves the colour default to 31 without touching the value: the bar with an explicit
    // 5 reads 5/31, the bar without a colour 13/31. Loaded bars are also on, while freshly
    // configured ones are off.
    QTest::newRow("loudness loaded: default 31") << "Loudness" << "stereo digital" << true
                                                 << "<Root><BarAttributes><BarAttribute><NormalColorIndex>5"
                                                    "</NormalColorIndex></BarAttribute><BarAttribute/>"
                                                    "</BarAttributes></Root>"
                                                 << "on:5/31 on:13/31" << "Dig60" << -9 << -9 << 0 << 1;
    // Eight bars for a stereo group: three basic ones and five added by the flags. As "Itu101"
    // yields five bars, the second flag alone accounts for three, which start switched off.
    QTest::newRow("ITU, all flags") << "Itu111" << "stereo digital" << true << ""
                                    << "on:31/13 on:31/13 on:31/13 off:31/13 off:31/13 off:31/13 off:31/13 on:31/13"
                                    << "Dig60" << -9 << -9 << 0 << 1;
    // Six channels still give three bars, because the number depends on the flags and not on the
    // group.
    QTest::newRow("ITU, no flags") << "Itu000" << "5.1 digital" << true << "" << "on:31/13 on:31/13 on:31/13"
                                   << "Dig60" << -9 << -9 << 0 << 1;
    // Even a missing group does not prevent the bars here, unlike in the base class.
    QTest::newRow("ITU, one extra and last") << "Itu101" << "" << true << ""
                                             << "on:31/13 on:31/13 on:31/13 off:31/13 on:31/13" << "Dig60" << -9 << -9
                                             << 0 << 1;
    // The mirror image of a configured bar: after a load the default is 31 and the value 13, where
    // configuring gives value 31 and default 13.
    QTest::newRow("ITU loaded: default 31") << "Itu111" << "stereo digital" << true
                                            << "<Root><BarAttributes><BarAttribute/></BarAttributes></Root>"
                                            << "on:13/31" << "Dig60" << -9 << -9 << 0 << 1;
    QTest::newRow("SPL sum: one bar") << "SplSum" << "5.1 digital" << true << "" << "on:31/13" << "Dig60" << -9 << -9
                                      << 0 << 1;
    // Unlike the loudness and ITU classes, this one leaves the default at 13 after a load. It also
    // accepts two bars from the list although configuring makes one.
    QTest::newRow("SPL sum loaded: defaults kept") << "SplSum" << "stereo digital" << true
                                                   << "<Root><BarAttributes><X/><Y/></BarAttributes></Root>"
                                                   << "on:13/13 on:13/13" << "Dig60" << -9 << -9 << 0 << 1;
}

void TestBarConfig::configurations()
{
    QFETCH(QString, kind);
    QFETCH(QString, group);
    QFETCH(bool, configure);
    QFETCH(QString, load);
    QFETCH(QString, bars);
    QFETCH(QString, scale);
    QFETCH(int, headroom);
    QFETCH(int, headroomDefault);
    QFETCH(int, integrationTime);
    QFETCH(int, peakholdIntegrationTime);

    // Declared before the configuration, so it is destroyed after it and the raw pointer stays
    // valid throughout.
    const std::unique_ptr<AudioGroup> audioGroup = groupFor(group);
    const std::unique_ptr<BarConfig> config = makeConfig(kind, audioGroup.get());
    TestSupport::StdoutCapture capture;
    // Configuring comes before loading, so that a loaded list meets bars that already exist.
    if (configure)
        config->configByGroup(audioGroup.get());
    if (!load.isEmpty())
        TestSupport::loadFromText(*config, load);
    // Reads and drops what the set-up printed; messages are the business of channelLabels.
    capture.text();
    QCOMPARE(barSummary(*config), bars);
    // The expected number is derived from the same column: "on:13/13 off:13/13" contains "on:"
    // once, so one bar is enabled.
    QCOMPARE(config->getEnabledBarAttributesCount(), int(bars.count(QStringLiteral("on:"))));
    QCOMPARE(config->getScaleName(), scale);
    QCOMPARE(config->getHeadroom(), headroom);
    QCOMPARE(config->getHeadroomAttribute()->getDefaultValue(), headroomDefault);
    QCOMPARE(int(config->getIntegrationTime()), integrationTime);
    QCOMPARE(int(config->getPeakholdIntegrationTime()), peakholdIntegrationTime);
    QCOMPARE(config->getAudioGroup(), audioGroup.get());
}

void TestBarConfig::channelLabels_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("labels");
    // The exact text getChannelLabels prints, line end included; empty where it must stay silent.
    QTest::addColumn<QString>("output");

    QTest::newRow("base: user labels") << "Base" << "stereo digital" << QStringList{"L", "R"} << "";
    QTest::newRow("base: no group") << "Base" << "" << QStringList()
                                    << "warning: BarConfig::getChannelLabels: no group\n";
    QTest::newRow("PPM: user labels") << "Ppm" << "5.1 digital" << QStringList{"L", "R", "C", "LFE", "LS", "RS"} << "";
    // Eight labels for a two-channel group: they come from the loudness standard and correspond in
    // number to the eight bars of this flag combination.
    QTest::newRow("ITU: the standard's labels")
        << "Itu111" << "stereo digital" << QStringList{"M", "S", "I", "LRA", "TPmax", "Mmax", "Smax", "I-time"} << "";
    QTest::newRow("ITU: no group") << "Itu000" << "" << QStringList()
                                   << "warning: ItuBarConfig::getChannelLabels: no group\n";
    // A group alone is not enough. Without a standard the list is empty too, but the warning
    // differs from the one for a missing group.
    QTest::newRow("ITU: no standard") << "Itu000" << "stereo digital without standard" << QStringList()
                                      << "warning: ItuBarConfig::getChannelLabels: no loudnessType\n";
    QTest::newRow("SPL sum: no group") << "SplSum" << "" << QStringList()
                                       << "warning: SplSumBarConfig::getChannelLabels: no group\n";
    QTest::newRow("SPL sum: no standard") << "SplSum" << "mono digital without standard" << QStringList()
                                          << "warning: SplSumBarConfig::getChannelLabels: no loudnessType\n";
}

// Labels by index; -1 and the list's size are outside it.
void TestBarConfig::channelLabels()
{
    QFETCH(QString, kind);
    QFETCH(QString, group);
    QFETCH(QStringList, labels);
    QFETCH(QString, output);

    const std::unique_ptr<AudioGroup> audioGroup = groupFor(group);
    const std::unique_ptr<BarConfig> config = makeConfig(kind, audioGroup.get());
    {
        // The inner block ends this capture before the loops below begin, so their output is
        // collected separately.
        TestSupport::StdoutCapture capture;
        QCOMPARE(config->getChannelLabels(), labels);
        QCOMPARE(capture.text(), output);
    }
    // With an empty list this loop does nothing, and only the two outside indexes below are tried.
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(config->getChannelLabel(i), labels.at(i));
    // For an empty list these are -1 and 0. The expected output starts with the message of
    // getChannelLabels, because getChannelLabel asks for the list again on each call; the index
    // warning follows and has the same wording for -1.
    for (int index : {-1, int(labels.size())}) {
        TestSupport::StdoutCapture capture;
        QCOMPARE(config->getChannelLabel(index), QString());
        QCOMPARE(capture.text(), output + QStringLiteral("warning: BarConfig::getChannelLabel: index too large: %1\n")
                                              .arg(index));
    }
}

void TestBarConfig::isDigitalWithoutGroup()
{
    BarConfig config(nullptr);
    TestSupport::StdoutCapture capture;
    // Without a group the answer is "digital", together with a warning.
    QVERIFY(config.isDigital());
    QCOMPARE(capture.text(), QStringLiteral("warning: BarConfig::isDigital: no group\n"));
    const std::unique_ptr<AudioGroup> analog = makeGroup(QStringLiteral("stereo"), false);
    // The analog group shows that the answer above is a fallback and not a constant.
    QVERIFY(!BarConfig(analog.get()).isDigital());
}

void TestBarConfig::setScaleNameSetsHeadroom_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("headroom");
    // The eight names that call for a headroom of -10; each also serves as the name of its row.
    for (const char* name : {"British2a", "British2aMC", "British2b", "British2bMC", "qBritish2a", "qBritish2aMC",
                             "qBritish2b", "qBritish2bMC"})
        QTest::newRow(name) << name << -10;
    // From here on the rows expect -9. They show that a name has to match exactly: neither another
    // letter case nor an extra character at the end counts as British.
    QTest::newRow("Dig60") << "Dig60" << -9;
    QTest::newRow("other letter case") << "british2a" << -9;
    QTest::newRow("longer name") << "British2aMCX" << -9;
    QTest::newRow("empty") << "" << -9;
}

void TestBarConfig::setScaleNameSetsHeadroom()
{
    QFETCH(QString, name);
    QFETCH(int, headroom);
    PpmBarConfig config(nullptr);
    // Value and default both start at 0, a number no row expects, so a pass proves that
    // setScaleName wrote them.
    config.getHeadroomAttribute()->setValue(0);
    config.getHeadroomAttribute()->setDefaultValue(0);
    config.setScaleName(name);
    // The name is stored as given, even when it is empty or unknown.
    QCOMPARE(config.getScaleName(), name);
    QCOMPARE(config.getHeadroom(), headroom);
    QCOMPARE(config.getHeadroomAttribute()->getDefaultValue(), headroom);
}

void TestBarConfig::loadKeepsLoadedHeadroom()
{
    BarConfig config(nullptr);
    // Through setScaleName this scale would bring a headroom of -10. After a load the file's -3
    // stands and the default is still -9, so loading must not apply that rule.
    TestSupport::loadFromText(config, QStringLiteral("<Root><Headroom>-3</Headroom><Scale>British2a</Scale></Root>"));
    QCOMPARE(config.getScaleName(), QStringLiteral("British2a"));
    QCOMPARE(config.getHeadroom(), -3);
    QCOMPARE(config.getHeadroomAttribute()->getDefaultValue(), -9);
}

void TestBarConfig::scalemarkerTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("marker");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("level") << "-12.500000" << -12.5f << true;
    QTest::newRow("off") << "-inf" << MinusInfinity << false;
    // NaN and both infinities, in whatever spelling the rows use, end as minus infinity, so a
    // single value stands for "off".
    QTest::newRow("nan: off") << "nan" << MinusInfinity << false;
    QTest::newRow("NAN: off") << "NAN" << MinusInfinity << false;
    QTest::newRow("inf: off") << "inf" << MinusInfinity << false;
    QTest::newRow("infinity: off") << "-infinity" << MinusInfinity << false;
    // The number is too large for a float and would become plus infinity, which is treated as off
    // like the others.
    QTest::newRow("beyond float: off") << "1e999" << MinusInfinity << false;
    // Reading stops at the first character that does not belong to the number, so the unit is
    // ignored and -7 remains.
    QTest::newRow("leading number") << "-7dB" << -7.0f << true;
    // Text without a number reads as 0, which is a real level: the marker is on.
    QTest::newRow("no number: 0") << "abc" << 0.0f << true;
}

void TestBarConfig::scalemarkerTexts()
{
    QFETCH(QString, text);
    QFETCH(float, marker);
    QFETCH(bool, enabled);
    ItuBarConfig config(nullptr, false, false, false);
    // No row expects -20, so a load that left the marker alone would be noticed.
    config.getScalemarkerAttribute()->setValue(-20.0f);
    TestSupport::loadFromText(config, QStringLiteral("<Root><Scalemarker>%1</Scalemarker></Root>").arg(text));
    QCOMPARE(config.getScalemarker(), marker);
    QCOMPARE(config.isScalemarkerEnabled(), enabled);
}

void TestBarConfig::scalemarkerRoundTrips()
{
    LoudnessBarConfig config(nullptr);
    QVERIFY(!config.isScalemarkerEnabled());
    QVERIFY(TestSupport::saveToText(config).contains(QStringLiteral("<Scalemarker>-inf</Scalemarker>")));
    // The lowest level of the range still counts as on; only minus infinity switches the marker
    // off.
    config.getScalemarkerAttribute()->setValue(-30.0f);
    QVERIFY(config.isScalemarkerEnabled());
    config.getScalemarkerAttribute()->setValue(MinusInfinity);
    LoudnessBarConfig copy(nullptr);
    // The copy starts with an enabled marker, so the load has to switch it off and cannot pass by
    // leaving the default in place.
    copy.getScalemarkerAttribute()->setValue(-1.0f);
    TestSupport::loadFromText(copy, TestSupport::saveToText(config));
    QCOMPARE(copy.getScalemarker(), MinusInfinity);
    QVERIFY(!copy.isScalemarkerEnabled());
}

QUILLON_TEST(TestBarConfig)

} // namespace BarConfigTest

#include "tst_barconfig.moc"
