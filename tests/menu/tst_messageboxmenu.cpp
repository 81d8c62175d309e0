/*
 * Opens the settings page of a MessageBoxInstrument in a test menu and checks it from the outside:
 * by the text it shows, the captions that can be tapped and the values that arrive in the
 * instrument. Each test builds its own Scene, opens the page and steps the menu after a tap before
 * it compares. The help page maker sits in the shared MenuPages registry, which is cleared before
 * and after each test.
 */
#include "germanmisses.h"
#include "menutestharness.h"
#include "nonaudiopagetest.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"
#include "widgetsearch.h"

#include "instrument/messageboxinstrument.h"
#include "menu/messageboxmenu.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/numberslider.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

using Harness = TestSupport::MenuTestHarness;

// The message box's page: the two load sliders in one row with an empty place, edits
// that reach the instrument at once, its help, German texts and picture.
class TestMessageBoxMenu : public QObject
{
    Q_OBJECT
    using Scene = NonAudioPageTest::Scene<MessageBoxInstrument>;

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void pageHoldsTheTwoLoads();
    void slidersSetTheLoadsLive_data();
    void slidersSetTheLoadsLive();
    void helpOpensTheInstrumentsPage();
    void everyTextIsInTheGermanCatalogue();
    void messageBoxPageLaysOutCleanly_data();
    void messageBoxPageLaysOutCleanly();
};

void TestMessageBoxMenu::pageHoldsTheTwoLoads()
{
    Scene scene;
    // Two different loads, so that sliders in the wrong order or bound to the wrong load change
    // the compared text.
    scene.instrument->setSm502Last(12);
    scene.instrument->setAtmelLast(34);
    scene.open();
    auto* page = dynamic_cast<MessageBoxMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("Message Box"));
    QCOMPARE(page->getHelpName(), QStringLiteral("MessageBoxMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText(), QStringLiteral("Message Box\nSM502 Last = 12 ms | Atmel Last = 34 ms | (empty)\n"
                                                             "buttons: Save | Back | Cancel | Help\n"));
}

void TestMessageBoxMenu::slidersSetTheLoadsLive_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("graphics");
    QTest::addColumn<int>("processor");
    // Both rows start from loads of 10 and 20 ms. The untouched load is compared too, so 11 and 20
    // also shows that only the graphics load moved. The caption holds the current value and must
    // match the loads set in the test.
    QTest::newRow("graphics up") << "SM502 Last\n10 ms" << ">" << 11 << 20;
    QTest::newRow("processor down") << "Atmel Last\n20 ms" << "<" << 10 << 19;
}

// One step of a slider changes its load at once, without Save.
void TestMessageBoxMenu::slidersSetTheLoadsLive()
{
    QFETCH(QString, field);
    QFETCH(QString, button);
    QFETCH(int, graphics);
    QFETCH(int, processor);
    Scene scene;
    scene.instrument->setSm502Last(10);
    scene.instrument->setAtmelLast(20);
    scene.open();
    QVERIFY(scene.menu.tap(field));
    scene.menu.step(2);
    QVERIFY(TestSupport::findWidget<NumberSlider>(g_menuFrame->getActiveMenuScreen()->getDetailContent()));
    QVERIFY(scene.menu.tap(button));
    scene.menu.step(2);
    QCOMPARE(scene.instrument->getSm502Last(), graphics);
    QCOMPARE(scene.instrument->getAtmelLast(), processor);
}

void TestMessageBoxMenu::helpOpensTheInstrumentsPage()
{
    Scene scene;
    QString opened;
    // The lambda writes to a local of this test, so the maker must not be used after it returns;
    // cleanup() clears the registry.
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    scene.open();
    QVERIFY(scene.menu.tap(QStringLiteral("Help")));
    scene.menu.step(3);
    QCOMPARE(opened, QStringLiteral("MessageBoxMenu/MessageBoxMenu.html"));
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), opened);
        // size() is 0 for a file that does not exist, so this catches a missing help file as well
        // as an empty one.
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

void TestMessageBoxMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene;
    // Installed before the page opens, so that its texts are looked up in German as it is built.
    // The guard removes the translator even when a failing check leaves the test early, and does
    // so before german is destroyed.
    QVERIFY(QCoreApplication::installTranslator(&german));
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    scene.open();
    // Finding the German caption shows that the translation took place; an empty set of misses
    // alone would not.
    QVERIFY(scene.menu.tap(QStringLiteral("SM502-Last\n0 ms")));
    scene.menu.step(2);
    QStringList misses = german.misses.values();
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestMessageBoxMenu::messageBoxPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

void TestMessageBoxMenu::messageBoxPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    scene.open();
    scene.menu.step(2);
    const QString wrong = scene.menu.checkPicture(QStringLiteral("messagebox"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QUILLON_TEST(TestMessageBoxMenu)
#include "tst_messageboxmenu.moc"
