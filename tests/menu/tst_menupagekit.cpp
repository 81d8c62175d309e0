#include "allbuildersdemopage.h"
#include "fieldpage.h"
#include "menupagefixture.h"
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/configmanager.h"
#include "config/globalconfig.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"

#include <QDir>
#include <QTest>

using Harness = TestSupport::MenuTestHarness;
using TestSupport::MenuPageFixture;

namespace {

// Keeps a text that differs from its committed copy beside the screenshots, so that a
// changed page or file can be looked at and taken over.
QString keptArtifact(const QString& name, const QByteArray& bytes)
{
    const QString folder = TestSupport::buildPath("test-artifacts/menu/") +
                           QString::fromLatin1(QTest::currentTestFunction());
    QDir().mkpath(folder);
    const QString path = folder + QLatin1Char('/') + name;
    TestSupport::writeFile(path, bytes);
    return path;
}

} // namespace

// The test kit of the menu pages: the page text and the fixture configuration.
class TestMenuPageKit : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void allBuildersPageText_data();
    void allBuildersPageText();
    void fixtureSavedUnchangedStaysByteIdentical_data();
    void fixtureSavedUnchangedStaysByteIdentical();
    void missingFixtureLoadsNothing();
};

void TestMenuPageKit::init()
{
    MenuPages::clear();
}

void TestMenuPageKit::cleanup()
{
    MenuPages::clear();
}

void TestMenuPageKit::allBuildersPageText_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("fileName");
    QTest::newRow("choices") << int(AllBuildersDemoPage::ChoicesTab) << "allbuilders-choices.txt";
    QTest::newRow("text") << int(AllBuildersDemoPage::TextTab) << "allbuilders-text.txt";
    QTest::newRow("colors") << int(AllBuildersDemoPage::ColorsTab) << "allbuilders-colors.txt";
}

// Every builder's row as the text the page tests compare; the first field of the
// choices is opened, so that its selected mark shows.
void TestMenuPageKit::allBuildersPageText()
{
    QFETCH(int, tab);
    QFETCH(QString, fileName);
    Harness menu;
    menu.frame()->init();
    auto* page = new AllBuildersDemoPage(AllBuildersDemoPage::Tab(tab));
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    if (tab == AllBuildersDemoPage::ChoicesTab) {
        QVERIFY(!page->getFieldButtons().empty());
        const QPoint centre = Harness::centreOf(page->getFieldButtons().front());
        menu.tap(centre.x(), centre.y());
        menu.step(2);
    }
    const QByteArray shown = Harness::pageText().toUtf8();
    const QByteArray committed = MenuPageFixture::fixtureBytes(fileName);
    QVERIFY2(shown == committed, qPrintable(QStringLiteral("the page text differs from %1; it is %2")
                                                 .arg(fileName, keptArtifact(fileName, shown))));
}

void TestMenuPageKit::fixtureSavedUnchangedStaysByteIdentical_data()
{
    QTest::addColumn<QString>("global");
    QTest::newRow("preset") << QString();
    QTest::newRow("preset and global.xml") << "global";
}

// Loaded and saved through the frame without an edit, the files keep every byte: the
// fixtures are written as the meter writes them.
void TestMenuPageKit::fixtureSavedUnchangedStaysByteIdentical()
{
    QFETCH(QString, global);
    Harness menu;
    menu.frame()->init();
    MenuPageFixture fixture(menu, QStringLiteral("keys"), global);
    QVERIFY(fixture.isLoaded());
    QCOMPARE(g_configManager.getPresetName(), QStringLiteral("KEYS"));
    QCOMPARE(g_configManager.getInstrumentGroups().size(), 2);
    menu.frame()->showMenuWithMenuLock(new FieldPage, false);
    menu.step(3);
    const bool savedOk = fixture.save();
    QVERIFY2(savedOk, qPrintable(Harness::pageText()));
    const QByteArray saved = TestSupport::readFile(fixture.presetPath());
    QVERIFY2(saved == MenuPageFixture::fixtureBytes(MenuPageFixture::presetFixture(QStringLiteral("keys"))),
             qPrintable(keptArtifact(QStringLiteral("keys.xml"), saved)));
    if (global.isEmpty())
        return;
    const QByteArray savedGlobal = TestSupport::readFile(fixture.globalPath());
    QVERIFY2(savedGlobal == MenuPageFixture::fixtureBytes(MenuPageFixture::globalFixture(global)),
             qPrintable(keptArtifact(QStringLiteral("global.xml"), savedGlobal)));
}

void TestMenuPageKit::missingFixtureLoadsNothing()
{
    Harness menu;
    MenuPageFixture fixture(menu, QStringLiteral("no such preset"));
    QVERIFY(!fixture.isLoaded());
    QVERIFY(fixture.presetText().isEmpty());
}

QUILLON_TEST(TestMenuPageKit)
#include "tst_menupagekit.moc"
