/*
 * Drives the page of a preset's non-audio group through a menu harness and checks its text, its
 * instrument factory, its name rule and its layout. Each test builds a Scene, checks that the
 * preset loaded and then calls open(), because the group that makes the page comes out of the
 * global configuration manager. Name edits travel as key events through the input queue, and the
 * results are read back from the page text and from the group itself.
 */
#include "loudnesspagetest.h"
#include "testpaths.h"
#include "testregistry.h"

#include "config/instrumentgroup/nonaudiogroup.h"
#include "instrument/instrument.h"
#include "application/instruments.h"
#include "menu/nonaudiogroupmenu.h"
#include "menubase/menupages.h"

#include <QList>
#include <QTest>

#include <memory>

namespace NonAudioGroupPageTest {

using LoudnessPageTest::lines;
using LoudnessPageTest::tapped;
using TestSupport::MenuPageFixture;
using Harness = TestSupport::MenuTestHarness;

NonAudioGroup* nonAudioGroup()
{
    // Takes the first match and gives null when the preset has no such group, so open() needs the
    // preset loaded first.
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (auto* found = dynamic_cast<NonAudioGroup*>(group))
            return found;
    }
    return nullptr;
}

// The groups fixture preset with its non-audio group "NON AUDIO" opened as the
// configurator opens it.
struct Scene
{
    // The comma expression initialises the frame before the fixture receives the harness; menu
    // must therefore stay declared ahead of fixture.
    explicit Scene(Harness::Orientation orientation = Harness::Landscape, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
        , fixture((menu.frame()->init(), menu), QStringLiteral("groups"))
    {
    }
    ~Scene() { menu.frame()->removeMenuScreens(); }

    NonAudioGroupMenu* open()
    {
        MenuScreen* page = nonAudioGroup()->createMenu();
        menu.frame()->showMenuWithMenuLock(page, false);
        menu.step(3);
        return dynamic_cast<NonAudioGroupMenu*>(page);
    }

    Harness menu;
    MenuPageFixture fixture;
};

// Keys as the host sends them: through the frame's input queue, the press and the
// release in frames of their own.
void hostKeys(Harness& menu, const QList<int>& keys)
{
    for (int key : keys) {
        menu.instruments()->addKeyPressedEvent(key);
        menu.step();
        menu.instruments()->addKeyReleasedEvent(key);
        menu.step();
    }
}

QList<int> keysOf(int backspaces, const QString& text)
{
    // Parentheses matter here: they make a list of that many backspaces, where braces would make a
    // list of two numbers.
    QList<int> keys(backspaces, Qt::Key_Backspace);
    // Qt's key codes for capitals, digits and the space equal their Unicode values, so the text
    // must be upper case. keysOf(9, "STEREO") gives 15 keys.
    for (QChar c : text)
        keys << c.unicode();
    return keys;
}

// The non-audio group's page: its two rows and its validity.
class TestNonAudioGroupMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    void pageShowsNameAndColour();
    void factoryMakesNonAudioInstrumentsOnly_data();
    void factoryMakesNonAudioInstrumentsOnly();
    void disallowedNameHidesBackAndSave_data();
    void disallowedNameHidesBackAndSave();
    void nonAudioGroupPageLaysOutCleanly_data();
    void nonAudioGroupPageLaysOutCleanly();
};

void TestNonAudioGroupMenu::pageShowsNameAndColour()
{
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    NonAudioGroupMenu* page = scene.open();
    QVERIFY(page);
    QCOMPARE(page->getHelpName(), QStringLiteral("NonAudioGroupMenu"));
    QUILLON_COMPARE_TEXT(Harness::pageText(), lines({"Non Audio Group", "Name = NON AUDIO", "Identifier Color",
                                                     "buttons: Save | Back | Cancel | Help"}));
    QVERIFY(Harness::detailText().isEmpty());
}

void TestNonAudioGroupMenu::factoryMakesNonAudioInstrumentsOnly_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("made");
    QTest::newRow("information") << "InfoInstrument" << true;
    QTest::newRow("SDI interface") << "SdiInterfaceInstrument" << true;
    QTest::newRow("programme meter") << "ProgramMeterInstrument" << false;
    QTest::newRow("unknown") << "NoSuchInstrument" << false;
}

void TestNonAudioGroupMenu::factoryMakesNonAudioInstrumentsOnly()
{
    QFETCH(QString, className);
    QFETCH(bool, made);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    NonAudioGroupMenu* page = scene.open();
    // The page hands back a new instrument or null; the unique_ptr deletes it at the end of the
    // row.
    std::unique_ptr<Instrument> instrument(page->createByType(className));
    QCOMPARE(instrument != nullptr, made);
}

void TestNonAudioGroupMenu::disallowedNameHidesBackAndSave_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("emptied") << QString();
    QTest::newRow("an audio group's name") << QStringLiteral("STEREO");
}

void TestNonAudioGroupMenu::disallowedNameHidesBackAndSave()
{
    QFETCH(QString, typed);
    Scene scene;
    QVERIFY(scene.fixture.isLoaded());
    NonAudioGroupMenu* page = scene.open();
    QVERIFY(tapped(scene.menu, QStringLiteral("NON AUDIO")));
    // "NON AUDIO" has nine characters, so nine backspaces empty the field before the new name is
    // typed.
    hostKeys(scene.menu, keysOf(9, typed));
    // The group takes even a disallowed name; it is the page's validity that turns, and with it
    // the buttons.
    QCOMPARE(nonAudioGroup()->getObjectName(), typed);
    QVERIFY(!page->isPageValid());
    QVERIFY(Harness::pageText().endsWith(QStringLiteral("buttons: Cancel | Help\n")));
    // One more letter makes "Z" or "STEREOZ", both allowed, so Save and Back must return without
    // the page being reopened.
    hostKeys(scene.menu, {Qt::Key_Z});
    QVERIFY(Harness::pageText().endsWith(QStringLiteral("buttons: Save | Back | Cancel | Help\n")));
}

void TestNonAudioGroupMenu::nonAudioGroupPageLaysOutCleanly_data()
{
    // The rows have to supply the integer columns orientation and scheme, which the test fetches
    // by name.
    Harness::addVariantRows();
}

// With the name keyboard open.
void TestNonAudioGroupMenu::nonAudioGroupPageLaysOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    QVERIFY(scene.fixture.isLoaded());
    scene.open();
    QVERIFY(tapped(scene.menu, QStringLiteral("NON AUDIO")));
    scene.menu.step(2);
    const QString wrong = scene.menu.checkPicture();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace NonAudioGroupPageTest

using NonAudioGroupPageTest::TestNonAudioGroupMenu;
QUILLON_TEST(TestNonAudioGroupMenu)
#include "tst_nonaudiogroupmenu.moc"
