/*
 * Checks the global tables of selectable values that initDefines() builds: their sizes, a repeated
 * build, the German labels and the settings that offer their items. The tables are shared by the
 * whole process and built before the first test; terminateDefines() is called only in the last
 * slot, after which no test here reads them. The catalogue files are checked apart from that, by
 * parsing their XML.
 */
#include "globalconfigtest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/defines.h"
#include "config/globalconfig.h"
#include "config/loudnesstype/ebuloudnesstype.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "instrument/loudnesssuminstrument.h"
#include "instrument/lradefines.h"
#include "instrument/programmeterdefines.h"
#include "instrument/radarinstrumentdefines.h"
#include "menubase/action.h"
#include "menubase/button.h"
#include "menubase/colorfieldmenu.h"
#include "menubase/colorfieldsmenu.h"
#include "menubase/controlbar.h"
#include "menubase/group.h"
#include "menubase/menubutton.h"
#include "utility/fastlog.h"
#include "utility/scale.h"

#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

namespace DefinesTest {

using namespace GlobalConfigTest;

class TestDefines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void buildsEveryTable();
    void secondBuildChangesNoTable();
    void germanCatalogueTranslatesItemLabels_data();
    void germanCatalogueTranslatesItemLabels();
    void germanCatalogueIsComplete_data();
    void germanCatalogueIsComplete();
    void settingsInitialisedAfterwardsOfferEveryItem();
};

void TestDefines::initTestCase()
{
    buildDefinesOnce();
}

void TestDefines::buildsEveryTable()
{
    QCOMPARE(g_screenResolutions.size(), size_t(2));
    // One sum over sixteen tables, so an entry added to any of them has to be added to the
    // expected total: a third screen resolution would make it 61 and change the check above too.
    const size_t total = g_overSensitivities.size() + g_monitoringFunctions.size() + g_referenceSamplerates.size()
        + g_controlbarModes.size() + g_groupTitleModes.size() + g_overHoldTimes.size() + g_decimalDigits.size()
        + g_colorSchemes.size() + g_syncRefs.size() + g_menuLockPins.size() + g_screenResolutions.size()
        + g_gpioFunctions.size() + g_timeFormats.size() + g_dateFormats.size() + g_outputRoutings.size()
        + g_externalDataSources.size();
    QCOMPARE(total, size_t(60));
    // Not part of the sum above, so it has a check of its own.
    QCOMPARE(g_integrationTimes.size(), size_t(7));
    // The level tables are built too.
    QCOMPARE(QByteArray(g_fastLog.qorValue10ToString(123)), QByteArray("12.3"));
}

void TestDefines::secondBuildChangesNoTable()
{
    // A copy of the tables as text, taken before the second build so there is something to compare
    // with.
    const QStringList first = TestSupport::definesTables();
    // Guards the comparison below: two empty snapshots would be equal and prove nothing.
    QVERIFY(!first.filter(QStringLiteral("g_screenResolutions: ")).isEmpty());
    // Called directly, on tables that are already filled. A build that only appended would leave
    // four screen resolutions instead of two.
    initDefines();
    QCOMPARE(TestSupport::definesTables(), first);
    QCOMPARE(g_screenResolutions.size(), size_t(2));
}

// The labels are taken while the catalogue the build ships for "de" is installed, as
// start-up installs it for that language; each row comes from another table.
void TestDefines::germanCatalogueTranslatesItemLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTranslator german;
    QVERIFY(german.load(TestSupport::buildPath("Resources/vantrelfs/language/de/instruments.qm")));
    // The tables were built in initTestCase(), before this catalogue was installed. German labels
    // here therefore mean that the translation happens when a label is asked for, not when the
    // table is built.
    QVERIFY(QCoreApplication::installTranslator(&german));
    QTest::newRow("bar style") << EnumItem<BarStyle>::getLabelByValue(g_barStyles, BarStylePpmBar) << "PPM-Balken";
    QTest::newRow("context spelt apart from the table")
        << EnumItem<LFEWeightingLevel>::getLabelByValue(g_lfeWeightingLevels, LFEWeightingLevelOff) << "aus";
    QTest::newRow("sync reference") << EnumItem<SyncRef>::getLabelByValue(g_syncRefs, SyncRefInternal)
                                    << "Intern (48 kHz)";
    QTest::newRow("test time stop")
        << EnumItem<TestTimeControlStop>::getLabelByValue(g_testTimeControlStops, TestTimeControlStopManual)
        << "nur manuelle Steuerung";
    QTest::newRow("built item by item")
        << EnumItem<SplIntegration>::getLabelByValue(g_splIntegrations, SplIntegrationSlow) << "langsam";
    QTest::newRow("LRA colours")
        << EnumItem<LraColorAssignment>::getLabelByValue(g_lraColorAssignments, LraColorAssignmentBlend)
        << "Gemischt";
    QTest::newRow("radar speed") << EnumItem<RadarSpeed>::getLabelByValue(g_radarSpeeds, RadarSpeed1hour)
                                 << "1 Stunde";
    QTest::newRow("key function") << EnumItem<KeyFunction>::getLabelByValue(g_keyFunctions, KeyFunctionOff)
                                  << "Aus";
    {
        // The same action feeds two texts: the button keeps the line break, while the label of its
        // setting has a space in its place.
        LoudnessSumInstrument sum(nullptr);
        Button button(0, 0, 0, 0, QString(), nullptr);
        button.setAction(sum.getResetPeakholdAction());
        QTest::newRow("action button keeps its lines") << button.getText() << "Reset\nSpitzen";
        QTest::newRow("action setting on one line")
            << sum.getResetPeakholdAction()->getButtonEnabledAttribute()->getLabel() << "Reset Spitzen";
    }
    {
        Controlbar bar(0, 0, 300, 60, nullptr);
        // Creates the actions that are read below; front() needs a list that is not empty.
        bar.addMainActions();
        QTest::newRow("main action") << bar.getActions().front()->getLabel() << "Instr.\nändern";
        QTest::newRow("more") << bar.getMoreAction()->getLabel() << "Mehr";
        // A message comes translated; a second lookup would turn it into another text.
        bar.getMessageAction()->setLabel(QStringLiteral("Stop"));
        QTest::newRow("message as it is") << bar.getMessageAction()->getLabel() << "Stop";
    }
    {
        Group page(nullptr);
        QTest::newRow("bar colour row") << (new ColorFieldMenu(&page, nullptr, nullptr, false))->init()->getText()
                                        << "Einstellen";
        QTest::newRow("field colour row")
            << (new ColorFieldsMenu(&page, QStringLiteral("Graph"), nullptr, nullptr, false))->init()->getText()
            << "Einstellen";
    }
    {
        // Labels of the tolerances come from the standard itself, which needs no audio group for
        // that.
        EbuLoudnessType standard(nullptr);
        QTest::newRow("upper tolerance") << standard.getToleranceAttributeHighMomentary()->getLabel() << "M oben";
        // The comparison is exact, so the space at the end of "S unten " is part of the expected
        // text.
        QTest::newRow("lower tolerance") << standard.getToleranceAttributeLowShort()->getLabel() << "S unten ";
        QTest::newRow("true-peak tolerance") << standard.getToleranceAttributeLowTP()->getLabel()
                                             << "TP Arbeitsbereich";
    }
    // The rows hold the finished strings, so the catalogue can go before they are compared, and
    // later tests see the untranslated texts again.
    QCoreApplication::removeTranslator(&german);
}

void TestDefines::germanCatalogueTranslatesItemLabels()
{
    QFETCH(QString, label);
    QFETCH(QString, expected);
    // Only compares stored strings; no translator is installed any more at this point.
    QCOMPARE(label, expected);
}

void TestDefines::germanCatalogueIsComplete_data()
{
    QTest::addColumn<QString>("path");
    // Both rows go through the same checks: the catalogue in the source tree, and the one
    // extracted during the build, where a text new in the code shows up as unfinished.
    QTest::newRow("as written") << TestSupport::sourcePath("instruments/translations/instruments_de.ts");
    QTest::newRow("as extracted from the code") << TestSupport::buildPath(QUILLON_EXTRACTED_GERMAN_TS);
}

// Every message of the catalogue is translated: none unfinished, empty or left over
// from a text the code no longer has, and each keeps the placeholders of its source.
void TestDefines::germanCatalogueIsComplete()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(path));
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QStringList faults;
    int messages = 0;
    // Relies on the order within a catalogue: the context name precedes its messages and each
    // source precedes its translation, so both variables fit the translation being read.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            ++messages;
            // A finished message has no type attribute; any value, such as "unfinished" or
            // "vanished", counts as a fault.
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString translation = xml.readElementText();
            // Looks at "%1" only. A source "%1 h" translated as "Std." is a fault, whereas a
            // source without the placeholder passes this part whatever its translation contains.
            const bool placeholdersKept = !source.contains(QLatin1String("%1"))
                                          || translation.contains(QLatin1String("%1"));
            if (!type.isEmpty() || translation.isEmpty() || !placeholdersKept)
                faults.append(context + QLatin1Char('/') + source + QLatin1Char(' ') + type);
        }
    }
    // Checked first, because the loop also ends at malformed XML and the faults found up to there
    // would not cover the whole file.
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // A file without a single translation would have no faults either, so at least one is
    // required.
    QVERIFY(messages > 0);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

void TestDefines::settingsInitialisedAfterwardsOfferEveryItem()
{
    // A configuration of its own, so that g_globalConfig stays as it is.
    GlobalConfig config;
    config.init(false);
    // Comes between init() and the reads on purpose: the attributes have to go on offering their
    // items after the tables have been terminated.
    terminateDefines();
    QCOMPARE(config.getMenuLockPinAttribute()->getEnumItemList(), g_menuLockPins);
    QCOMPARE(config.getRemote4FunctionAttribute()->getEnumItemList().size(), size_t(4));
    QCOMPARE(config.getMonitoringMuteFunctionAttribute()->getEnumItemList().size(), size_t(2));
    QCOMPARE(config.getScreenResolutionAttribute()->getEnumItemList().size(), size_t(2));
}

QUILLON_TEST(TestDefines)

} // namespace DefinesTest

#include "tst_defines.moc"
