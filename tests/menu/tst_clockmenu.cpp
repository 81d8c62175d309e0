/*
 * Checks that the clock's menu page has nothing to set: only a title and the standard buttons,
 * with help, German texts and a matching picture. Each test makes a Scene for a ClockInstrument
 * and opens the page through it; whatever has to influence the page, such as the help maker or the
 * translator, is put in place before open(). MenuPages is cleared before and after each test.
 */
#include "germanmisses.h"
#include "menutestharness.h"
#include "nonaudiopagetest.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"

#include "instrument/clockinstrument.h"
#include "menu/clockmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

using Harness = TestSupport::MenuTestHarness;

// The clock's page: empty under its title, its help, German texts and picture.
class TestClockMenu : public QObject
{
    Q_OBJECT
    using Scene = NonAudioPageTest::Scene<ClockInstrument>;

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void pageIsEmpty();
    void helpOpensTheInstrumentsPage();
    void everyTextIsInTheGermanCatalogue();
    void clockPageLaysOutCleanly_data();
    void clockPageLaysOutCleanly();
};

// Titled after the clock, with no fields and no keys section; Back leaves it.
void TestClockMenu::pageIsEmpty()
{
    // The text is compared as a whole, so any field or section added to the page makes this test
    // fail.
    Scene scene;
    scene.open();
    auto* page = dynamic_cast<ClockMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("Clock"));
    QCOMPARE(page->getHelpName(), QStringLiteral("ClockMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText(), QStringLiteral("Clock\nbuttons: Save | Back | Cancel | Help\n"));
    QVERIFY(scene.menu.tap(QStringLiteral("Back")));
    scene.menu.step(3);
    // No other page was opened beneath this one, so Back leaves the frame without an active page.
    QCOMPARE(scene.menu.frame()->getActiveMenuScreen(), nullptr);
}

// The recorded name is compared first and then used to build the paths, so the file check runs on
// the expected help file in both languages.
void TestClockMenu::helpOpensTheInstrumentsPage()
{
    Scene scene;
    QString opened;
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    scene.open();
    QVERIFY(scene.menu.tap(QStringLiteral("Help")));
    scene.menu.step(3);
    QCOMPARE(opened, QStringLiteral("ClockMenu/ClockMenu.html"));
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), opened);
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

void TestClockMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    // The scene may exist already, but the page must not: its texts are looked up when open()
    // builds it.
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Takes the translator out again on every way out of the test, before the translator itself is
    // destroyed.
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    scene.open();
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestClockMenu::clockPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

void TestClockMenu::clockPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    scene.open();
    scene.menu.step(2);
    // The picture is checked under a name given here, after two more frames have been drawn.
    const QString wrong = scene.menu.checkPicture(QStringLiteral("clock"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QUILLON_TEST(TestClockMenu)
#include "tst_clockmenu.moc"
