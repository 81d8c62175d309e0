#include "audiogroupfixture.h"
#include "germanmisses.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/instrumentgroup/audiogroup.h"
#include "datamodel/numericattribute.h"
#include "instrument/logginginstrument.h"
#include "menu/limitsmenu.h"
#include "menu/loggingmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/numberslider.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <memory>

namespace LoggingMenuTest {

using Harness = TestSupport::MenuTestHarness;

QString lines(const QStringList& texts)
{
    return texts.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

const QStringList UsbNotes = {
    "Please note: USB mode requires a run and close command \nto manage the logfile. ",
    "Operation is possible via control bar or keyboard field.",
    "USB stick shall not be removed before the close command \nwas fired. ",
};

// The rows of the logging page in the mode, after the mode field.
QString loggingPage(const QString& mode, bool usb)
{
    QStringList rows{"Logging", "Logging Mode = " + mode, "Main Limits", "Secondary Limits"};
    if (usb)
        rows << UsbNotes;
    rows << QStringList{"# Visualization", "Cache Bar = on | (empty) | (empty)", "#", "Keys = Configure",
                        "buttons: Save | Back | Cancel | Help"};
    return lines(rows);
}

// The fixture preset "keys" with a logging instrument in an EBU stereo group of its own,
// "LOG", which the preset saves; the instrument's page opens in the frame.
struct Scene
{
    explicit Scene(LoggingMode mode, Harness::Orientation orientation = Harness::Landscape,
                   Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
    {
        menu.frame()->init();
        fixture = std::make_unique<TestSupport::MenuPageFixture>(menu, QStringLiteral("keys"));
        AudioGroup* group = AudioGroupFixture::addListedGroup(
            {{QStringLiteral("LoggingInstrument")}, "stereo", "digital", "EBU", -1, QStringLiteral("LOG")});
        logging = new LoggingInstrument(group);
        logging->setLoggingMode(mode);
        group->addInstrument(logging);
    }
    ~Scene() { menu.frame()->removeMenuScreens(); }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    void open()
    {
        menu.frame()->showMenuScreenAndAddToHistory(logging->createMenu());
        menu.step(3);
    }
    bool tap(const QString& caption)
    {
        const bool found = menu.tap(caption);
        menu.step(3);
        return found;
    }
    QString title() const { return menu.frame()->getActiveMenuScreen()->getTitle(); }
    // The setting as the saved preset holds it in the logging instrument's element.
    QString savedText(const QString& key) const
    {
        const QRegularExpression setting(QStringLiteral("<LoggingInstrument>.*<%1>([^<]*)</%1>").arg(key),
                                         QRegularExpression::DotMatchesEverythingOption);
        return setting.match(fixture->presetText()).captured(1);
    }

    Harness menu;
    std::unique_ptr<TestSupport::MenuPageFixture> fixture;
    LoggingInstrument* logging = nullptr;
};

// The five limits of one page, in page order.
struct LimitSet
{
    const char* title;
    const char* helpName;
    const char* button;
    NumericAttribute<float>* (LoggingInstrument::*limits[5])();
};

const LimitSet MainLimits = {"Main Limits",
                             "MainLimitsMenu",
                             "Main Limits",
                             {&LoggingInstrument::getMaxTruePeakMainAttribute,
                              &LoggingInstrument::getMaxMomentaryMainAttribute,
                              &LoggingInstrument::getMaxShorttermMainAttribute,
                              &LoggingInstrument::getMinIntegratedMainAttribute,
                              &LoggingInstrument::getMaxIntegratedMainAttribute}};
const LimitSet SecondaryLimits = {"Secondary Limits",
                                  "SecondaryLimitsMenu",
                                  "Secondary Limits",
                                  {&LoggingInstrument::getMaxTruePeakSecondaryAttribute,
                                   &LoggingInstrument::getMaxMomentarySecondaryAttribute,
                                   &LoggingInstrument::getMaxShorttermSecondaryAttribute,
                                   &LoggingInstrument::getMinIntegratedSecondaryAttribute,
                                   &LoggingInstrument::getMaxIntegratedSecondaryAttribute}};

// The loudness logging instrument's page and its two limits pages, opened through the
// instrument as the configurator opens them, over a logging instrument of the preset.
class TestLoggingMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void notesOnlyInUsbMode_data();
    void notesOnlyInUsbMode();
    void choosingUsbRebuildsWithTheNotes();
    void limitsPagesEditTheirOwnSet_data();
    void limitsPagesEditTheirOwnSet();
    void limitSlidersRunOverTheAttributesRanges_data();
    void limitSlidersRunOverTheAttributesRanges();
    void walkSavesTheModeAndTheTruePeak();
    void everyTextIsInTheGermanCatalogue();
    void loggingPagesLayOutCleanly_data();
    void loggingPagesLayOutCleanly();
};

void TestLoggingMenu::notesOnlyInUsbMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("page");
    QTest::newRow("off") << int(LoggingModeOff) << LoggingMenuTest::loggingPage("off", false);
    QTest::newRow("USB") << int(LoggingModeUsb) << LoggingMenuTest::loggingPage("USB", true);
    QTest::newRow("IP") << int(LoggingModeIp) << LoggingMenuTest::loggingPage("IP", false);
}

// Mode, the two limits buttons, the USB notes in USB mode only, the cache switch with two
// empty cells under "Visualization" and the labelled keys row.
void TestLoggingMenu::notesOnlyInUsbMode()
{
    QFETCH(int, mode);
    QFETCH(QString, page);
    Scene scene{LoggingMode(mode)};
    scene.open();
    QUILLON_COMPARE_TEXT(Harness::pageText(), page);
    QCOMPARE(scene.title(), QStringLiteral("Logging"));
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen()->getHelpName(), QStringLiteral("LoggingMenu"));
}

// The mode field offers off, USB and IP; USB is set at once and rebuilds the page with
// the notes below the two buttons.
void TestLoggingMenu::choosingUsbRebuildsWithTheNotes()
{
    Scene scene(LoggingModeOff);
    scene.open();
    QVERIFY(scene.tap(QStringLiteral("off")));
    QUILLON_COMPARE_TEXT(Harness::detailText(), QStringLiteral("# Selection: Logging Mode\n[off] | USB\nIP | (empty)\n"));
    QVERIFY(scene.tap(QStringLiteral("USB")));
    QCOMPARE(scene.logging->getLoggingMode(), int(LoggingModeUsb));
    // The field stays open with the new choice.
    QUILLON_COMPARE_TEXT(Harness::pageText(), LoggingMenuTest::loggingPage("[USB]", true));
}

void TestLoggingMenu::limitsPagesEditTheirOwnSet_data()
{
    QTest::addColumn<bool>("main");
    QTest::newRow("main") << true;
    QTest::newRow("secondary") << false;
}

// Each button opens its page above the logging page: the five limits of its set in the
// same order and six empty cells. A step on the true peak changes that set's attribute
// only; Back returns to the logging page.
void TestLoggingMenu::limitsPagesEditTheirOwnSet()
{
    QFETCH(bool, main);
    const LoggingMenuTest::LimitSet& set = main ? LoggingMenuTest::MainLimits : LoggingMenuTest::SecondaryLimits;
    const LoggingMenuTest::LimitSet& other = main ? LoggingMenuTest::SecondaryLimits : LoggingMenuTest::MainLimits;
    Scene scene(LoggingModeOff);
    scene.open();
    QVERIFY(scene.tap(QString::fromLatin1(set.button)));
    auto* page = dynamic_cast<LimitsMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QString::fromLatin1(set.title));
    QCOMPARE(page->getHelpName(), QString::fromLatin1(set.helpName));
    QUILLON_COMPARE_TEXT(Harness::pageText(),
             LoggingMenuTest::lines({set.title, "Maximum TruePeak = -3.0 dBTP", "Maximum Momentary = 8.0 LU",
                                                 "Maximum Shortterm = 3.0 LU", "Minimum Integrated = -1.0 LU",
                                                 "Maximum Integrated = 1.0 LU",
                                                 "(empty) | (empty) | (empty) | (empty) | (empty) | (empty)",
                                                 "buttons: Save | Back | Cancel | Help"}));
    QVERIFY(scene.tap(QStringLiteral("-3.0 dBTP")));
    QVERIFY(scene.tap(QStringLiteral(">")));
    QCOMPARE((scene.logging->*set.limits[0])()->getValue(), -2.5f);
    QCOMPARE((scene.logging->*other.limits[0])()->getValue(), -3.0f);
    QVERIFY(scene.tap(QStringLiteral("Back")));
    QCOMPARE(scene.title(), QStringLiteral("Logging"));
    QVERIFY(scene.tap(QString::fromLatin1(other.button)));
    QVERIFY(Harness::pageText().contains(QStringLiteral("Maximum TruePeak = -3.0 dBTP")));
}

void TestLoggingMenu::limitSlidersRunOverTheAttributesRanges_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<float>("lowest");
    QTest::addColumn<float>("highest");
    QTest::newRow("true peak") << 0 << "-3.0 dBTP" << -18.0f << 0.0f;
    QTest::newRow("momentary") << 1 << "8.0 LU" << -18.0f << 9.0f;
    QTest::newRow("short-term") << 2 << "3.0 LU" << -18.0f << 9.0f;
    QTest::newRow("minimum integrated") << 3 << "-1.0 LU" << -18.0f << 9.0f;
    QTest::newRow("maximum integrated") << 4 << "1.0 LU" << -18.0f << 9.0f;
}

// Each field's slider steps by 0.5 and stops at its attribute's ends, on both pages.
void TestLoggingMenu::limitSlidersRunOverTheAttributesRanges()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(float, lowest);
    QFETCH(float, highest);
    for (const LoggingMenuTest::LimitSet* set : {&LoggingMenuTest::MainLimits, &LoggingMenuTest::SecondaryLimits}) {
        Scene scene(LoggingModeOff);
        scene.open();
        QVERIFY(scene.tap(QString::fromLatin1(set->button)));
        NumericAttribute<float>* limit = (scene.logging->*set->limits[row])();
        const float start = limit->getValue();
        QVERIFY(scene.tap(field));
        QVERIFY(scene.tap(QStringLiteral("<")));
        QCOMPARE(limit->getValue(), start - 0.5f);
        QVERIFY(scene.tap(QStringLiteral(">>")));
        QCOMPARE(limit->getValue(), highest);
        QVERIFY(scene.tap(QStringLiteral("<<")));
        QCOMPARE(limit->getValue(), lowest);
    }
}

// The sandbox's walk: the mode to USB, "Main Limits", a step up on the true peak, Back;
// the saved preset holds both edits.
void TestLoggingMenu::walkSavesTheModeAndTheTruePeak()
{
    Scene scene(LoggingModeOff);
    scene.open();
    QVERIFY(scene.tap(QStringLiteral("off")));
    QVERIFY(scene.tap(QStringLiteral("USB")));
    QVERIFY(scene.tap(QStringLiteral("Main Limits")));
    QVERIFY(scene.tap(QStringLiteral("-3.0 dBTP")));
    QVERIFY(scene.tap(QStringLiteral(">")));
    QVERIFY(scene.tap(QStringLiteral("Back")));
    QCOMPARE(scene.title(), QStringLiteral("Logging"));
    QVERIFY(scene.fixture->save());
    QCOMPARE(scene.savedText(QStringLiteral("loggingMode")), QStringLiteral("LoggingModeUsb"));
    QCOMPARE(scene.savedText(QStringLiteral("TruePeakMaxMain")).toFloat(), -2.5f);
    QCOMPARE(scene.savedText(QStringLiteral("TruePeakMaxSecondary")).toFloat(), -3.0f);
}

// The logging page in USB mode and both limits pages with the German catalogue
// installed: none of their texts is missing from it.
void TestLoggingMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene(LoggingModeUsb);
    QVERIFY(QCoreApplication::installTranslator(&german));
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    scene.open();
    auto* page = dynamic_cast<LoggingMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    // Each limits page opens above the last, so that both are built in German.
    page->onMainLimits();
    scene.menu.step(3);
    page->onSecondaryLimits();
    scene.menu.step(3);
    QCOMPARE(scene.title(), QStringLiteral("Zweit-Grenzwerte"));
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestLoggingMenu::loggingPagesLayOutCleanly_data()
{
    Harness::addVariantRows();
}

// The logging page in USB mode and the main limits page with the true peak open:
// nothing overlaps, every caption fits, and the screens are the committed pictures.
void TestLoggingMenu::loggingPagesLayOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene(LoggingModeUsb, Harness::Orientation(orientation), Harness::Scheme(scheme));
    scene.open();
    scene.menu.step(2);
    QString wrong = scene.menu.checkPicture(QStringLiteral("logging"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    QVERIFY(scene.tap(QStringLiteral("Main Limits")));
    QVERIFY(scene.tap(QStringLiteral("-3.0 dBTP")));
    scene.menu.step(2);
    wrong = scene.menu.checkPicture(QStringLiteral("limits"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QUILLON_TEST(TestLoggingMenu)

} // namespace LoggingMenuTest

#include "tst_loggingmenu.moc"
