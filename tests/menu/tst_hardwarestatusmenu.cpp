/*
 * Tests the menu page of the hardware status display, which shows nothing but its title and the
 * frame's buttons. The shared Scene builds the instrument with a menu and opens its page; the
 * tests then read the page text, follow Help to a file, collect texts without a German
 * translation, or compare the picture. The German test also turns on a global option and installs
 * a translator, both undone by scope guards.
 */
#include "germanmisses.h"
#include "menutestharness.h"
#include "nonaudiopagetest.h"
#include "standinpage.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/globalconfig.h"
#include "instrument/hardwarestatusinstrument.h"
#include "menu/hardwarestatusmenu.h"
#include "menubase/action.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

#include <memory>

using Harness = TestSupport::MenuTestHarness;

// The hardware status display's page: empty under its title, its help and its German
// texts, and its picture.
class TestHardwareStatusMenu : public QObject
{
    Q_OBJECT
    using Scene = NonAudioPageTest::Scene<HardwareStatusInstrument>;

private slots:
    // The page makers are static, so a maker set by one test must not reach the next.
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void pageIsEmptyWithoutKeys();
    void helpOpensTheDisplaysPage();
    void everyTextIsInTheGermanCatalogue();
    void hardwareStatusPageLaysOutCleanly_data();
    void hardwareStatusPageLaysOutCleanly();
};

void TestHardwareStatusMenu::pageIsEmptyWithoutKeys()
{
    Scene scene;
    scene.open();
    // The cast checks the page's type, so the title below cannot come from some other page.
    auto* page = dynamic_cast<HardwareStatusMenu*>(scene.menu.frame()->getActiveMenuScreen());
    QVERIFY(page);
    QCOMPARE(page->getTitle(), QStringLiteral("Hardware Status"));
    QCOMPARE(page->getHelpName(), QStringLiteral("HardwareStatusMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText(), QStringLiteral("Hardware Status\nbuttons: Save | Back | Cancel | Help\n"));
}

// The frame's Help opens the page's file, shipped in English and German.
void TestHardwareStatusMenu::helpOpensTheDisplaysPage()
{
    Scene scene;
    QString opened;
    // Set before Help is tapped: it notes the requested file and returns a small page, so no help
    // text has to be loaded.
    MenuPages::setHelpMenuMaker([&opened](const QString& file, const QString&) {
        opened = file;
        return newStandInPage(QStringLiteral("Help"));
    });
    scene.open();
    QVERIFY(scene.menu.tap(QStringLiteral("Help")));
    scene.menu.step(3);
    // The path is built from the page's help name, used once as the folder and once as the file
    // name.
    QCOMPARE(opened, QStringLiteral("HardwareStatusMenu/HardwareStatusMenu.html"));
    for (const char* language : {"en", "de"}) {
        const QString file = TestSupport::sourcePath("resources/vantrelfs/language/%1/help/%2")
                                 .arg(QString::fromLatin1(language), opened);
        // QFileInfo::size() is 0 for a file that does not exist, so this one check covers both a
        // missing and an empty file.
        QVERIFY2(QFileInfo(file).size() > 0, qPrintable(file));
    }
}

// The page and the SDI variant's buttons with the German catalogue installed: none of
// their texts is missing from it.
void TestHardwareStatusMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    // Switched on before the scene is made, so the instrument is built with the option already
    // set.
    g_globalConfig->setOv5Sdi(true);
    const auto served = qScopeGuard([] { g_globalConfig->setOv5Sdi(false); });
    Scene scene;
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Locals are destroyed in reverse order: the translator is removed first, then the scene goes,
    // then the option is turned off, and "german" itself goes last. Keep this order of
    // declaration, so that the application does not use a translator that is gone.
    const auto removeGerman = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    scene.open();
    QStringList labels;
    // Asking for the label makes the application look the text up, which is how a missing one gets
    // into the misses.
    for (const std::shared_ptr<Action>& action : scene.instrument->getAllActions())
        labels << action->getLabel();
    // Guards the loop above: with no buttons there would be no lookups, and the check for misses
    // would pass without testing them.
    QCOMPARE(labels.size(), 5);
    QStringList misses = german.misses.values();
    // Sorted so that the failure message reads the same on each run.
    misses.sort();
    QVERIFY2(misses.isEmpty(), qPrintable(misses.join(QStringLiteral(", "))));
}

void TestHardwareStatusMenu::hardwareStatusPageLaysOutCleanly_data()
{
    Harness::addVariantRows();
}

void TestHardwareStatusMenu::hardwareStatusPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    scene.open();
    // Lets the menu draw the opened page before its picture is compared.
    scene.menu.step(2);
    const QString wrong = scene.menu.checkPicture(QStringLiteral("hardwarestatus"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

QUILLON_TEST(TestHardwareStatusMenu)
#include "tst_hardwarestatusmenu.moc"
