#include "germanmisses.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "metertables.h"
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"
#include "widgetsearch.h"

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "hardware/board/analogin2board.h"
#include "hardware/board/boardcontroller.h"
#include "hardware/domain/analogdomain.h"
#include "menu/analogreferencesmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/numberslider.h"
#include "menubase/numberslidercontent.h"
#include "utility/fastxml.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

namespace AnalogReferencesMenuTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

const QString Buttons = QStringLiteral("buttons: Save | Back | Cancel | Help");

QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The meter's tables, boards and channel-mode prototypes while it lives; groups on
// them must go before it.
struct MeterScope
{
    MeterScope()
        : madePrototypes(g_configManager.getChannelModes().isEmpty())
    {
        MeterTables::prepare();
    }
    ~MeterScope()
    {
        if (madePrototypes)
            g_configManager.terminate();
    }

    bool madePrototypes;
};

// An analog group in the channel mode with its channels named "1", "2" and on,
// on a domain of three analog boards so that six channels have inputs.
struct AnalogGroup
{
    explicit AnalogGroup(const QString& modeName)
        : domain({&first, &second, &third})
    {
        group.setDomain(&domain);
        group.setChannelMode(g_configManager.getChannelModeByName(modeName));
        for (int channel = 0; channel < group.getChannelCount(); ++channel)
            group.setUserChannelLabel(channel, QString::number(channel + 1));
    }

    AnalogIn2Board first{0};
    AnalogIn2Board second{1};
    AnalogIn2Board third{2};
    AnalogDomain domain;
    AudioGroup group;
};

// The preset's analog stereo group "ANALOG" of the references fixture.
AudioGroup* fixtureGroup()
{
    const QList<InstrumentGroup*> groups = g_configManager.getInstrumentGroups();
    return groups.isEmpty() ? nullptr : dynamic_cast<AudioGroup*>(groups.first());
}

AnalogReferencesMenu* showPage(Harness& menu, AudioGroup* group)
{
    auto* page = new AnalogReferencesMenu(group);
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    return page;
}

bool tapped(Harness& menu, const QString& caption)
{
    if (!menu.tap(caption))
        return false;
    menu.step(3);
    return true;
}

QList<int> calibrations(const AudioGroup* group)
{
    QList<int> values;
    for (int channel = 0; channel < 8; ++channel)
        values << group->getAnalogCalibration10(channel);
    return values;
}

// The editor's channel rows and its "All track" row, as the detail column shows them.
QStringList channelRows(const QString& detail)
{
    QStringList rows = detail.split(QLatin1Char('\n'));
    rows.removeAll(QString());
    QStringList kept;
    for (const QString& row : rows) {
        if (row.startsWith(QLatin1Char('#')))
            continue;
        kept << row;
        if (row.startsWith(QStringLiteral("All track")))
            break;
    }
    return kept;
}

} // namespace

// The analog references page of an audio group in the menu frame, over the references
// fixture preset's stereo group or groups made in the test.
class TestAnalogReferencesMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void calibrationButtonShowsTheCommonValue_data();
    void calibrationButtonShowsTheCommonValue();
    void channelButtonsTwoToARow_data();
    void channelButtonsTwoToARow();
    void sliderStepsAreSavedInTenths();
    void differingChannelsOpenOnOneChannel();
    void sliderEndsAndDefault();
    void zeroDbfsLevelIsSaved();
    void badInputStaysInRange_data();
    void badInputStaysInRange();
    void everyTextIsInTheGermanCatalogue();
    void referencesPageLaysOutCleanly_data();
    void referencesPageLaysOutCleanly();
};

void TestAnalogReferencesMenu::init()
{
    MenuPages::clear();
}

void TestAnalogReferencesMenu::cleanup()
{
    g_configManager.deleteInstrumentGroups();
    MenuPages::clear();
}

void TestAnalogReferencesMenu::calibrationButtonShowsTheCommonValue_data()
{
    QTest::addColumn<QList<int>>("values");
    QTest::addColumn<QString>("shown");
    QTest::newRow("6.0 everywhere") << QList<int>{60, 60} << "6.0 dBu";
    QTest::newRow("both at 11.5") << QList<int>{115, 115} << "11.5 dBu";
    QTest::newRow("one channel apart") << QList<int>{60, 61} << "various";
    // Only the group's own channels count.
    QTest::newRow("beyond the channels") << QList<int>{60, 60, 90} << "6.0 dBu";
}

void TestAnalogReferencesMenu::calibrationButtonShowsTheCommonValue()
{
    QFETCH(QList<int>, values);
    QFETCH(QString, shown);
    Harness menu;
    menu.frame()->init();
    MeterScope meter;
    AnalogGroup analog(QStringLiteral("stereo"));
    for (int channel = 0; channel < values.size(); ++channel)
        analog.group.setAnalogCalibration10(channel, values.at(channel));
    AnalogReferencesMenu* page = showPage(menu, &analog.group);
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Analog References", "Analog Input Cal. = " + shown,
                                                     "dBu / 0 dBFS = 15.0 dBu", Buttons}));
    QCOMPARE(page->getHelpName(), QStringLiteral("AnalogReferencesMenu"));
}

void TestAnalogReferencesMenu::channelButtonsTwoToARow_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("mono") << "single" << QStringList{"[1\\n6.0 dBu] | (empty)", "All track 1 = [on] | off"};
    QTest::newRow("stereo") << "stereo" << QStringList{"[1\\n6.0 dBu] | 2\\n6.0 dBu", "All track 1 = [on] | off"};
    QTest::newRow("5.1") << "5.1"
                         << QStringList{"[1\\n6.0 dBu] | 2\\n6.0 dBu", "3\\n6.0 dBu | 4\\n6.0 dBu",
                                        "5\\n6.0 dBu | 6\\n6.0 dBu", "All track 1 = [on] | off"};
}

// The editor lists the channels two to a row, each with its name and calibration,
// channel 1 chosen and every channel edited together; an odd count ends in a spacer.
void TestAnalogReferencesMenu::channelButtonsTwoToARow()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, rows);
    Harness menu;
    menu.frame()->init();
    MeterScope meter;
    AnalogGroup analog(mode);
    QVERIFY(analog.group.getChannelMode());
    showPage(menu, &analog.group);
    QVERIFY(tapped(menu, QStringLiteral("6.0 dBu")));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nAnalog Input Cal. = [6.0 dBu]\n")));
    const QString detail = Harness::detailText();
    QVERIFY2(detail.startsWith(QStringLiteral("# Set Analog Input Cal.\n")), qPrintable(detail));
    QCOMPARE(channelRows(detail), rows);
}

// Three steps up from 6.0 dB with channel 2 chosen alone move channel 2 to 6.3 dB:
// its button shows it, the page's button reads "various", and the preset keeps 63.
void TestAnalogReferencesMenu::sliderStepsAreSavedInTenths()
{
    Harness menu;
    menu.frame()->init();
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("references"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = fixtureGroup();
    QVERIFY(group);
    showPage(menu, group);
    QVERIFY(tapped(menu, QStringLiteral("6.0 dBu")));
    QVERIFY(tapped(menu, QStringLiteral("R\n6.0 dBu")));
    QCOMPARE(channelRows(Harness::detailText()),
             (QStringList{"L\\n6.0 dBu | [R\\n6.0 dBu]", "All track L = on | [off]"}));
    for (int step = 0; step < 3; ++step)
        QVERIFY(tapped(menu, QStringLiteral(">")));
    QCOMPARE(calibrations(group), (QList<int>{60, 63, 60, 60, 60, 60, 60, 60}));
    QCOMPARE(channelRows(Harness::detailText()),
             (QStringList{"L\\n6.0 dBu | [R\\n6.3 dBu]", "All track L = on | [off]"}));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nAnalog Input Cal. = [various]\n")));
    QVERIFY(fixture.save());
    const std::unique_ptr<XmlNode> root = TestSupport::parse(fixture.presetText());
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("InstrumentGroups/AudioGroup/AnalogCalibrations10")),
             QStringLiteral("60,63,60,60,60,60,60,60"));

    // The group as the menu leaves it after the Save.
    group = fixtureGroup();
    QVERIFY(group);
    QCOMPARE(calibrations(group), (QList<int>{60, 63, 60, 60, 60, 60, 60, 60}));
}

// Channels that differ open the editor on channel 1 alone, "off" marked; "on" aligns
// every channel to channel 1 and "off" again edits channel 1 alone.
void TestAnalogReferencesMenu::differingChannelsOpenOnOneChannel()
{
    Harness menu;
    menu.frame()->init();
    MeterScope meter;
    AnalogGroup analog(QStringLiteral("5.1"));
    analog.group.setAnalogCalibration10(0, 80);
    analog.group.setAnalogCalibration10(4, 100);
    AnalogReferencesMenu* page = showPage(menu, &analog.group);
    QVERIFY(tapped(menu, QStringLiteral("various")));
    QUILLON_COMPARE_TEXT(channelRows(Harness::detailText()).last(), QStringLiteral("All track 1 = on | [off]"));
    QCOMPARE(page->getSlider()->getValue(), 8.0f);
    QVERIFY(tapped(menu, QStringLiteral("<")));
    QCOMPARE(calibrations(&analog.group).mid(0, 6), (QList<int>{79, 60, 60, 60, 100, 60}));

    QVERIFY(tapped(menu, QStringLiteral("on")));
    QCOMPARE(calibrations(&analog.group).mid(0, 6), (QList<int>{79, 79, 79, 79, 79, 79}));
    QUILLON_COMPARE_TEXT(channelRows(Harness::detailText()).last(), QStringLiteral("All track 1 = [on] | off"));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nAnalog Input Cal. = [7.9 dBu]\n")));
    QVERIFY(tapped(menu, QStringLiteral(">")));
    QCOMPARE(calibrations(&analog.group).mid(0, 6), (QList<int>{80, 80, 80, 80, 80, 80}));

    QVERIFY(tapped(menu, QStringLiteral("off")));
    QVERIFY(tapped(menu, QStringLiteral(">")));
    QCOMPARE(calibrations(&analog.group).mid(0, 6), (QList<int>{81, 80, 80, 80, 80, 80}));
    QVERIFY(channelRows(Harness::detailText()).first().startsWith(QStringLiteral("[1\\n8.1 dBu]")));
}

// The slider runs from "0 dBu" to "14 dBu" in 15 markers, and its default button
// sets 6.0 dB.
void TestAnalogReferencesMenu::sliderEndsAndDefault()
{
    Harness menu;
    menu.frame()->init();
    MeterScope meter;
    AnalogGroup analog(QStringLiteral("stereo"));
    analog.group.setAnalogCalibration10(0, 120);
    analog.group.setAnalogCalibration10(1, 120);
    AnalogReferencesMenu* page = showPage(menu, &analog.group);
    QVERIFY(tapped(menu, QStringLiteral("12.0 dBu")));
    NumberSlider* slider = page->getSlider();
    QVERIFY(slider);
    NumberSliderContent* scale = slider->getContent();
    QCOMPARE(scale->getMarkerCount(), 15);
    QCOMPARE(scale->getMarkerText(0), QStringLiteral("0 dBu"));
    QCOMPARE(scale->getMarkerText(14), QStringLiteral("14 dBu"));
    QCOMPARE(scale->getTitle(), QStringLiteral("Input calibration level"));
    QVERIFY(tapped(menu, QStringLiteral("choose default value")));
    QCOMPARE(calibrations(&analog.group).mid(0, 2), (QList<int>{60, 60}));
    QVERIFY(Harness::pageText().contains(QStringLiteral("\nAnalog Input Cal. = [6.0 dBu]\n")));
}

// The 0 dBFS row starts at 15 dBu for a new group, steps by 0.5 within 14 to 24 on a
// slider of 11 markers and is saved with the group.
void TestAnalogReferencesMenu::zeroDbfsLevelIsSaved()
{
    Harness menu;
    menu.frame()->init();
    TestSupport::MenuPageFixture fixture(menu, QStringLiteral("references"));
    QVERIFY(fixture.isLoaded());
    AudioGroup* group = fixtureGroup();
    QVERIFY(group);
    QCOMPARE(AudioGroup().getDbFor0dbfs(), 15.0f);
    showPage(menu, group);
    QVERIFY(Harness::pageText().contains(QStringLiteral("\ndBu / 0 dBFS = 18.0 dBu\n")));
    QVERIFY(tapped(menu, QStringLiteral("18.0 dBu")));
    auto* slider = TestSupport::findWidget<NumberSlider>(g_menuFrame->getActiveMenuScreen()->getDetailContent());
    QVERIFY(slider);
    QCOMPARE(slider->getContent()->getMarkerCount(), 11);
    QCOMPARE(slider->getContent()->getMarkerText(0), QStringLiteral("14 dBu"));
    QCOMPARE(slider->getContent()->getMarkerText(10), QStringLiteral("24 dBu"));
    QVERIFY(tapped(menu, QStringLiteral(">")));
    QCOMPARE(group->getDbFor0dbfs(), 18.5f);
    for (int step = 0; step < 30; ++step)
        QVERIFY(tapped(menu, QStringLiteral(">")));
    QCOMPARE(group->getDbFor0dbfs(), 24.0f);
    QVERIFY(tapped(menu, QStringLiteral("<<")));
    const float edited = group->getDbFor0dbfs();
    QVERIFY(edited >= 14.0f && edited < 24.0f);
    QVERIFY(fixture.save());
    const std::unique_ptr<XmlNode> root = TestSupport::parse(fixture.presetText());
    QCOMPARE(xmlGetText(root.get(), QStringLiteral("InstrumentGroups/AudioGroup/DbFor0dbfs")).toFloat(), edited);
}

void TestAnalogReferencesMenu::badInputStaysInRange_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<int>>("afterEnds");
    QTest::newRow("short, 500 and -3") << "500,-3"
                                       << "various" << QList<int>{0, 140, 60, 60, 60, 60, 60, 60};
    QTest::newRow("empty") << ""
                           << "6.0 dBu" << QList<int>{0, 140, 60, 60, 60, 60, 60, 60};
}

// A damaged calibration list from a file, presses past both ends of the slider and
// channels no button shows: the page builds, the slider holds the values to 0 .. 14 dB,
// and the list keeps its eight entries.
void TestAnalogReferencesMenu::badInputStaysInRange()
{
    QFETCH(QString, stored);
    QFETCH(QString, button);
    QFETCH(QList<int>, afterEnds);
    Harness menu;
    menu.frame()->init();
    MeterScope meter;
    AudioGroup group;
    const std::unique_ptr<XmlNode> root = TestSupport::parse(
        QStringLiteral("<AudioGroup><DomainIndices>0,1</DomainIndices><AnalogCalibrations10>%1</AnalogCalibrations10>"
                       "<ChannelMode>stereo</ChannelMode><Domain>analog</Domain></AudioGroup>")
            .arg(stored));
    group.load(root.get());
    QCOMPARE(group.getAnalogCalibrationAttribute()->size(), 8);
    AnalogReferencesMenu* page = showPage(menu, &group);
    for (int channel : {-1, 2, 99})
        page->onCalibrationChannel(channel);
    QVERIFY(tapped(menu, button));
    for (int channel : {-1, 2, 99})
        page->onCalibrationChannel(channel);
    QVERIFY(menu.find(QStringLiteral("<<")));
    page->onCalibrationChannel(0);
    for (int step = 0; step < 3; ++step)
        QVERIFY(tapped(menu, QStringLiteral("<<")));
    page->onCalibrationChannel(1);
    for (int step = 0; step < 3; ++step)
        QVERIFY(tapped(menu, QStringLiteral(">>")));
    QCOMPARE(calibrations(&group), afterEnds);
    QCOMPARE(group.getAnalogCalibrationAttribute()->size(), 8);
}

// The page with its editor open, built with the German catalogue installed: none of
// its texts is missing from it.
void TestAnalogReferencesMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Harness menu;
    menu.frame()->init();
    MeterScope meter;
    AnalogGroup analog(QStringLiteral("stereo"));
    QVERIFY(QCoreApplication::installTranslator(&german));
    AnalogReferencesMenu* page = showPage(menu, &analog.group);
    page->onCalibration();
    menu.step(3);
    const QString shown = Harness::pageText() + Harness::detailText();
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(shown.startsWith(QStringLiteral("Analoge Referenzen\n")) && shown.contains(QStringLiteral("Alle wie 1")),
             qPrintable(shown));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestAnalogReferencesMenu::referencesPageLaysOutCleanly_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<bool>("oneChannel");
    QTest::newRow("all channels landscape") << int(Harness::Landscape) << false;
    QTest::newRow("all channels portrait") << int(Harness::Portrait) << false;
    QTest::newRow("one channel landscape") << int(Harness::Landscape) << true;
    QTest::newRow("one channel portrait") << int(Harness::Portrait) << true;
}

// A 5.1 group with the editor open, every channel together or channel 3 alone and
// raised: nothing overlaps, every caption fits, and the screen is the committed picture.
void TestAnalogReferencesMenu::referencesPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(bool, oneChannel);
    Harness menu{Harness::Orientation(orientation)};
    menu.frame()->init();
    MeterScope meter;
    AnalogGroup analog(QStringLiteral("5.1"));
    showPage(menu, &analog.group);
    QVERIFY(tapped(menu, QStringLiteral("6.0 dBu")));
    if (oneChannel) {
        QVERIFY(tapped(menu, QStringLiteral("3\n6.0 dBu")));
        QVERIFY(tapped(menu, QStringLiteral(">>")));
    }
    menu.step(2);
    const QStringList faults = Harness::layoutFaults();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    const QString name = oneChannel ? QStringLiteral("one") : QStringLiteral("all");
    menu.saveScreenshot(name);
    const QString differs = menu.compareWithGolden(TestSupport::testData("menu/golden"), name);
    QVERIFY2(differs.isEmpty(), qPrintable(differs));
}

} // namespace AnalogReferencesMenuTest

using AnalogReferencesMenuTest::TestAnalogReferencesMenu;
QUILLON_TEST(TestAnalogReferencesMenu)
#include "tst_analogreferencesmenu.moc"
