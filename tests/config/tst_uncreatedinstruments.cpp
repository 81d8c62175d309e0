#include "audiogroupfixture.h"
#include "configurationpass.h"
#include "installeddevice.h"
#include "loudnessinstrumenttest.h"
#include "measurementtest.h"
#include "stubinstrument.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/instrument.h"
#include "utility/fastxml.h"

#include <QRegularExpression>
#include <QTest>

#include <initializer_list>
#include <memory>

namespace UncreatedInstrumentsTest {

// The instrument classes that no factory of this system creates.
const QStringList UncreatedClasses{
    "RadarInstrument",         "RtaInstrument",    "SsaInstrument",           "BlitsInstrument",
    "VectorscopeInstrument",   "LoggingInstrument", "GainReductionInstrument", "RecalcInstrument",
    "HardwareStatusInstrument", "MessageBoxInstrument", "ClockInstrument",      "ItuChartrecorderInstrument",
};

QByteArray fixture(const QString& name)
{
    return TestSupport::readFile(TestSupport::testData("config/presetfile/") + name);
}

QByteArray groupText(InstrumentGroup& group)
{
    std::unique_ptr<XmlNode> root(xmlCreateRoot(group.className()));
    group.save(root.get());
    return TestSupport::indentedText(root.get()).toUtf8();
}

// The class names of the groups' instruments, group by group.
QStringList instrumentClasses()
{
    QStringList names;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        QStringList groupNames;
        for (Instrument* instrument : group->getInstrumentList())
            groupNames << instrument->className();
        names << groupNames.join(QLatin1Char(' '));
    }
    return names;
}

// What the screen rebuild's DSP pass over the current preset sends and prints.
QStringList configurationPassCalls(ScriptedHardwareDevice& device)
{
    device.clearCalls();
    TestSupport::StdoutCapture out;
    runConfigurationPass();
    return device.calls() << out.text().split(QLatin1Char('\n'));
}

using LoudnessInstrumentTest::loadPresetText;
using LoudnessInstrumentTest::presetText;

// Instruments of the classes the factory does not create: a preset keeps their elements
// whole but holds no instrument of them, while a test group that lists a class keeps an
// instrument of it made with its constructor.
class TestUncreatedInstruments : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { MeasurementTest::prepare(); }
    void cleanup() { MeasurementTest::cleanUp(); }
    void cleanupTestCase() { g_configManager.terminate(); }

    void factoryAndCataloguesKnowNoneOfThem_data();
    void factoryAndCataloguesKnowNoneOfThem();
    void presetKeepsTheirElementsAsTheyAre();
    void listedGroupKeepsAnInstrumentOfItsClass();
    void addedGroupsAreSeenByThePreset();
    void fixtureGroupsWithoutParts_data();
    void fixtureGroupsWithoutParts();
};

void TestUncreatedInstruments::factoryAndCataloguesKnowNoneOfThem_data()
{
    QTest::addColumn<QString>("className");
    for (const QString& name : UncreatedClasses)
        QTest::newRow(qPrintable(name)) << name;
}

// The factory makes none of them for either kind of group, and no group offers them.
void TestUncreatedInstruments::factoryAndCataloguesKnowNoneOfThem()
{
    QFETCH(QString, className);
    const std::unique_ptr<AudioGroup> stereo = AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true,
                                                                           QStringLiteral("EBU"));
    const std::unique_ptr<AudioGroup> surround = AudioGroupFixture::makeGroup(QStringLiteral("5.1"), false,
                                                                             QStringLiteral("ITU"));
    NonAudioGroup nonAudio;
    for (InstrumentGroup* group : std::initializer_list<InstrumentGroup*>{stereo.get(), surround.get(), &nonAudio}) {
        QVERIFY(!group->getInstrumentClassNames().isEmpty());
        QVERIFY(!group->getInstrumentClassNames().contains(className));
    }
    const std::unique_ptr<Instrument> forAudio(Instrument::createByType(className, stereo.get()));
    QVERIFY(!forAudio);
    const std::unique_ptr<Instrument> forNonAudio(Instrument::createByType(className, &nonAudio));
    QVERIFY(!forNonAudio);
}

// One element of each class beside a programme meter: loaded and saved byte for byte,
// and nothing of them is an instrument, asked for or set up.
void TestUncreatedInstruments::presetKeepsTheirElementsAsTheyAre()
{
    const QByteArray original = fixture(QStringLiteral("presetfile_analysers.xml"));
    for (const QString& name : UncreatedClasses)
        QCOMPARE(original.count(("<" + name + ">").toUtf8()), 1);
    loadPresetText(original);
    QCOMPARE(presetText(), original);

    QCOMPARE(instrumentClasses(), (QStringList{"ProgramMeterInstrument", ""}));
    auto* audio = dynamic_cast<AudioGroup*>(g_configManager.getInstrumentGroups().first());
    QVERIFY(audio);
    QVERIFY(!audio->getRadarInstrument());
    QVERIFY(!audio->getRadarInstrumentIfVisible());
    QVERIFY(!audio->getRecalcInstrument());
    QVERIFY(!audio->getLoggingInstrument());
    QCOMPARE(g_configManager.getVectorscopeCount(), 0);
    QVERIFY(!g_configManager.isDualVectorscopeMode());
    std::unique_ptr<XmlNode> logging(xmlCreateRoot(QStringLiteral("Configuration")));
    g_configManager.getLoggingConfiguration(logging.get(), true);
    QVERIFY(!TestSupport::compactText(logging.get()).contains(QLatin1String("DataSource")));

    // The rebuild's pass sends and prints the same as for the preset without them.
    InstalledDevice installed;
    const QStringList withElements = configurationPassCalls(installed.device);
    QVERIFY(withElements.contains(QStringLiteral("dspBoot(0,0,BASISA.PBL)")));
    QString without = QString::fromUtf8(original);
    without.remove(QRegularExpression(QStringLiteral("\\t*<(%1)>.*?</\\1>\\n").arg(UncreatedClasses.join('|')),
                                      QRegularExpression::DotMatchesEverythingOption));
    for (const QString& name : UncreatedClasses)
        QVERIFY(!without.contains(name));
    loadPresetText(without.toUtf8());
    QCOMPARE(configurationPassCalls(installed.device), withElements);
}

// The list of a plain group has no place for the class; a group that lists it keeps
// the instrument through another addition and saves it, and a fresh group loads that
// element back as an element, not an instrument.
void TestUncreatedInstruments::listedGroupKeepsAnInstrumentOfItsClass()
{
    const std::unique_ptr<AudioGroup> plain = AudioGroupFixture::makeGroup(QStringLiteral("stereo"), true,
                                                                          QStringLiteral("EBU"));
    plain->addInstrument(new StubInstrument(QStringLiteral("RtaInstrument"), plain.get()));
    QVERIFY(plain->getInstrumentList().isEmpty());

    const auto listed = AudioGroupFixture::makeListedGroup({{"ProgramMeterInstrument", "RtaInstrument"}});
    auto* analyser = new StubInstrument(QStringLiteral("RtaInstrument"), listed.get());
    listed->addInstrument(analyser);
    Instrument* meter = Instrument::createByType(QStringLiteral("ProgramMeterInstrument"), listed.get());
    listed->addInstrument(meter);
    QCOMPARE(listed->getInstrumentList(), (QList<Instrument*>{meter, analyser}));
    const QByteArray saved = groupText(*listed);
    QVERIFY(saved.contains("<RtaInstrument>"));

    AudioGroup fresh;
    fresh.load(TestSupport::parse(QString::fromUtf8(saved)).get());
    QCOMPARE(fresh.getInstrumentsCount(), 1);
    QCOMPARE(fresh.getInstrumentList().first()->className(), QStringLiteral("ProgramMeterInstrument"));
    QVERIFY(!fresh.getInstrumentByClassName(QStringLiteral("RtaInstrument")));
    QCOMPARE(groupText(fresh), saved);
}

// The preset's questions see the instruments of the groups added to it, and only those.
void TestUncreatedInstruments::addedGroupsAreSeenByThePreset()
{
    const QStringList scope{"VectorscopeInstrument"};
    const auto aside = AudioGroupFixture::makeListedGroup({scope});
    aside->addInstrument(new StubInstrument(scope.first(), aside.get()));
    AudioGroup* stereo = AudioGroupFixture::addListedGroup({scope});
    stereo->addInstrument(new StubInstrument(scope.first(), stereo));
    QCOMPARE(g_configManager.getVectorscopeCount(), 1);
    QVERIFY(!g_configManager.isDualVectorscopeMode());
    AudioGroup* surround = AudioGroupFixture::addListedGroup({scope, "5.1", "analog", "ITU"});
    surround->addInstrument(new StubInstrument(scope.first(), surround));
    QCOMPARE(g_configManager.getVectorscopeCount(), 2);
    QVERIFY(g_configManager.isDualVectorscopeMode());
    QCOMPARE(g_configManager.getInstrumentGroups(), (QList<InstrumentGroup*>{stereo, surround}));
}

void TestUncreatedInstruments::fixtureGroupsWithoutParts_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("standard");
    QTest::addColumn<int>("testTimeStart");
    QTest::newRow("nothing") << "" << "" << "" << -1;
    QTest::newRow("standard only") << "" << "" << "EBU" << 5;
    QTest::newRow("mode only") << "5.1" << "" << "" << 5;
    QTest::newRow("domain only") << "" << "analog" << "" << -1;
    QTest::newRow("no standard") << "stereo" << "digital" << "" << 2;
    QTest::newRow("standard without a start mode") << "stereo" << "digital" << "SPL" << 4;
    QTest::newRow("unknown names") << "9.1" << "fibre" << "ABC" << -1;
}

// Groups with an empty class list and without some of their parts: in the preset, set
// up, saved and loaded again, without a fault.
void TestUncreatedInstruments::fixtureGroupsWithoutParts()
{
    QFETCH(QString, mode);
    QFETCH(QString, domain);
    QFETCH(QString, standard);
    QFETCH(int, testTimeStart);
    AudioGroup* audio = AudioGroupFixture::addListedGroup({{}, mode, domain, standard, testTimeStart});
    AudioGroupFixture::addListedNonAudioGroup({});
    audio->addInstrument(new StubInstrument(QStringLiteral("RtaInstrument"), audio));
    QCOMPARE(audio->getInstrumentsCount(), 0);
    QCOMPARE(g_configManager.getVectorscopeCount(), 0);

    const InstalledDevice installed;
    runConfigurationPass();
    runConfigurationPassWithFreeCores();
    QCOMPARE(g_dspController.getFreeCoresCount(), 2);
    const QByteArray text = presetText();
    QVERIFY(text.contains("<NonAudioGroup>"));
    g_configManager.loadImpl(TestSupport::parse(QString::fromUtf8(text)).get());
}

QUILLON_TEST(TestUncreatedInstruments)

} // namespace UncreatedInstrumentsTest

#include "tst_uncreatedinstruments.moc"
