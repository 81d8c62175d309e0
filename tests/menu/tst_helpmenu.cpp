/*
 * Tests the help page from the search for a file to the pixels on the screen. Most tests write
 * small help files into the application's internal help folder, open a HelpMenu through openHelp()
 * or the frame's Help button, and read the text widget that shownText() returns. Others call
 * helpSearchPaths(), TextBrowserWidget or MyTextBrowser directly to check folder order, scrolling
 * and inclusions without a frame. The Harness has to exist before help files are written, since
 * the folder belongs to its application. Global settings are changed through BoolScope or put back
 * by hand.
 */
#include "menutestharness.h"
#include "testregistry.h"
#include "testsupport.h"

#include "config/globalconfig.h"
#include "datamodel/boolattribute.h"
#include "hardware/hardwaresimulated.h"
#include "menu/helpfolders.h"
#include "menu/helpmenu.h"
#include "menu/menupageregistry.h"
#include "menu/mytextbrowser.h"
#include "menu/textbrowserwidget.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "utility/writablepath.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QPainter>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace HelpMenuTest {

using Harness = TestSupport::MenuTestHarness;

namespace {

// Sets an attribute for the length of a scope and restores the earlier value in the destructor, so
// a QVERIFY that returns early does not leave the changed setting to later tests. The attribute
// must outlive the scope.
struct BoolScope
{
    BoolScope(BoolAttribute* attribute, bool value)
        : attribute(attribute)
        , saved(attribute->isValue())
    {
        attribute->setValue(value);
    }
    ~BoolScope() { attribute->setValue(saved); }
    BoolAttribute* attribute;
    bool saved;
};

// The internal help folder of the harness's application.
QString helpFile(const QString& name)
{
    return MenuPages::getHelpPath(name);
}

bool writeHelp(const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder + QLatin1Char('/') + name;
    // Makes the parent folders first, so names with a folder part such as "Page/start.html" work.
    // False when either the folder or the file cannot be written.
    return QDir().mkpath(QFileInfo(path).absolutePath()) && TestSupport::writeFile(path, bytes);
}

bool writeHelp(const QString& name, const QByteArray& bytes)
{
    return writeHelp(getInternalHelpPath(), name, bytes);
}

// Every file under the folders with its contents, as one hash.
QByteArray treeHash(const QStringList& folders)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& folder : folders) {
        QStringList entries;
        // Hidden entries count too, so a dot file left behind would also change the hash.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            entries << it.next();
        // QDirIterator promises no order; without sorting, two passes over the same tree could
        // give different hashes.
        entries.sort();
        for (const QString& entry : entries) {
            // Path and contents both go in, so a new, removed or renamed entry changes the hash as
            // well as an edited one.
            hash.addData(entry.toUtf8());
            hash.addData(TestSupport::readFile(entry));
        }
    }
    return hash.result();
}

// A page of numbered paragraphs, long enough to scroll.
QByteArray longPage(int paragraphs, const QByteArray& tail = QByteArray())
{
    QByteArray page = "<html><body>";
    for (int i = 1; i <= paragraphs; ++i)
        page += "<p>Paragraph " + QByteArray::number(i) + " of the help text.</p>";
    return page + tail + "</body></html>";
}

// The shown help page's text widget, painted at least once.
TextBrowserWidget* shownText(Harness& menu)
{
    // Null for any other page and for no page at all; the callers check the result before using
    // it.
    auto* page = dynamic_cast<HelpMenu*>(menu.frame()->getActiveMenuScreen());
    if (!page)
        return nullptr;
    menu.step(2);
    TextBrowserWidget* text = page->getTextWidget();
    return text && text->getBrowser() ? text : nullptr;
}

HelpMenu* openHelp(Harness& menu, const QString& file, const QString& anchor = QString())
{
    // Creates the page directly, past the frame's Help button, so a test can choose the file and
    // the anchor freely.
    auto* page = new HelpMenu(file, anchor);
    menu.frame()->showMenuScreenAndAddToHistory(page);
    menu.step(3);
    return page;
}

// A page with a field, for the frame's Help button.
class FieldPage : public MenuScreen
{
public:
    void show() override
    {
        createMainAndDetailContent(true);
        startLocalToolbarAdd();
        finishContent();
    }
    QString getTitle() override { return QStringLiteral("Fields"); }
    // The help name gives the path FieldPage/FieldPage.html, which the test below writes.
    QString getHelpName() override { return QStringLiteral("FieldPage"); }
};

} // namespace

// The help page: its openers, its folders, scrolling, links and inclusions.
class TestHelpMenu : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void pageShowsBackAndItsToolbar();
    void frameHelpOnMissingFieldFileWritesNothing();
    void helpDebugShowsNoticeAndLeavesPlaceholder_data();
    void helpDebugShowsNoticeAndLeavesPlaceholder();
    void searchOrder_data();
    void searchOrder();
    void pageDownScrollsThreeQuartersAndStops();
    void linkPressLoadsTargetAndHistoryWalks();
    void anchorScrollsToIt();
    void inclusions_data();
    void inclusions();
    void renderedPageMatchesTheBrowser_data();
    void renderedPageMatchesTheBrowser();
    void badInputGivesNoticeOrPage_data();
    void badInputGivesNoticeOrPage();
};

void TestHelpMenu::init()
{
    MenuPages::clear();
    // Must follow clear(): the registered makers are what lets the frame's Help button create a
    // help page.
    registerMenuPages();
}

void TestHelpMenu::cleanup()
{
    MenuPages::clear();
}

// The work folder has no help files: the page says so, and keeps its toolbar.
void TestHelpMenu::pageShowsBackAndItsToolbar()
{
    Harness menu;
    menu.frame()->init();
    // The capture starts before the page is made, so nothing printed while opening it is lost.
    TestSupport::StdoutCapture output;
    menu.frame()->showMenuWithMenuLock(MenuPages::createHelpMenu(QStringLiteral("index.html"), QString()), false);
    menu.step(3);
    const QString printed = output.text();
    // The full message contains these words as well, so a count of 1 means that it came once and
    // was not repeated by the following steps.
    QCOMPARE(printed.count(QStringLiteral("file not found")), 1);
    QVERIFY(printed.contains(QStringLiteral("help file not found: index.html\n")));
    // Line breaks inside a button caption appear in the page text as a backslash and an "n", hence
    // the doubled backslash.
    QUILLON_COMPARE_TEXT(Harness::pageText(), QStringLiteral("Help\n"
                                                 "tabs: Page\\nUp | Page\\nDown | Link\\nBackward | Link\\nForward\n"
                                                             "buttons: Back\n"));
}

void TestHelpMenu::frameHelpOnMissingFieldFileWritesNothing()
{
    BoolScope debug(g_globalConfig->getHelpDebugAttribute(), false);
    Harness menu;
    menu.frame()->init();
    // A help file exists for the page but none is written for the focused field, so Help has to
    // fall back from the field to the page.
    QVERIFY(writeHelp(QStringLiteral("FieldPage/FieldPage.html"), "<p>The page's own help.</p>"));
    auto* page = new FieldPage;
    // The focus makes Help ask for the field's file first; any attribute without a help file would
    // serve.
    page->setFocus(g_globalConfig->getHelpDebugAttribute());
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    const QStringList watched{QDir(menu.applicationFolder()).absoluteFilePath(QStringLiteral("..")),
                              userStateFolder()};
    // Taken after the page is shown and right before the tap, so just what Help itself does can
    // make a difference.
    const QByteArray before = treeHash(watched);
    QVERIFY(menu.tap(QStringLiteral("Help")));
    menu.step(3);
    TextBrowserWidget* text = shownText(menu);
    QVERIFY(text);
    QCOMPARE(text->getBrowser()->source(), QUrl(QStringLiteral("FieldPage/FieldPage.html")));
    QCOMPARE(text->getBrowser()->toPlainText(), QStringLiteral("The page's own help."));
    QCOMPARE(treeHash(watched), before);
}

void TestHelpMenu::helpDebugShowsNoticeAndLeavesPlaceholder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("placeholder");
    // A plain relative path, with or without a lower-case folder, gets an empty file; a step to
    // the parent, an absolute path or a space in the name does not.
    QTest::newRow("page file") << "FieldPage/FieldPage.html" << true;
    QTest::newRow("control bar file") << "controlbar/PpmInstrument.html" << true;
    QTest::newRow("parent step") << "../FieldPage.html" << false;
    QTest::newRow("absolute") << "/tmp/FieldPage.html" << false;
    QTest::newRow("odd character") << "Field Page.html" << false;
}

void TestHelpMenu::helpDebugShowsNoticeAndLeavesPlaceholder()
{
    QFETCH(QString, file);
    QFETCH(bool, placeholder);
    // Help debugging is what turns on the second line of the notice and the empty file.
    BoolScope debug(g_globalConfig->getHelpDebugAttribute(), true);
    Harness menu;
    menu.frame()->init();
    openHelp(menu, file);
    TextBrowserWidget* text = shownText(menu);
    QVERIFY(text);
    // The notice has the same wording in each row, also where no file is created, so the file
    // itself is checked separately below.
    QCOMPARE(text->getBrowser()->toPlainText(),
             QStringLiteral("No help available for this page.\ncreating empty help file: ") + file);
    // For "../FieldPage.html" this leads out of the help folder, to the place where a file would
    // appear if the parent step were followed.
    const QString written = writablePath(QStringLiteral("../language/en/help/") + file);
    QCOMPARE(QFileInfo(written).isFile(), placeholder);
    if (placeholder)
        QCOMPARE(QFileInfo(written).size(), 0);
}

void TestHelpMenu::searchOrder_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("model");
    QTest::addColumn<bool>("helpDebug");
    QTest::addColumn<bool>("stick");
    QTest::addColumn<QStringList>("folders");
    // Model 10000 is not in the mapping file written by the test, so there is no OEM folder to
    // search.
    QTest::newRow("internal") << "en" << "10000" << false << false << QStringList{"fs/language/en/help/"};
    QTest::newRow("internal OEM first")
        << "en" << "47300" << false << false << QStringList{"fs/oem/acme/language/en/help/", "fs/language/en/help/"};
    // The folders of the chosen language are the whole list; English is not searched as a
    // fallback.
    QTest::newRow("German only") << "de" << "47300" << false << false
                                 << QStringList{"fs/oem/acme/language/de/help/", "fs/language/de/help/"};
    QTest::newRow("stick without help debugging")
        << "en" << "47300" << false << true << QStringList{"fs/oem/acme/language/en/help/", "fs/language/en/help/"};
    QTest::newRow("help debugging without stick")
        << "en" << "47300" << true << false << QStringList{"fs/oem/acme/language/en/help/", "fs/language/en/help/"};
    // Help debugging and a stick together replace the internal folders instead of adding to them.
    // Either one alone, as in the two rows before, changes nothing.
    QTest::newRow("help debugging, stick")
        << "en" << "47300" << true << true
        << QStringList{"STICK/qor/oem/acme/language/en/help/", "STICK/qor/language/en/help/"};
    QTest::newRow("help debugging, stick, German")
        << "de" << "10000" << true << true << QStringList{"STICK/qor/language/de/help/"};
}

void TestHelpMenu::searchOrder()
{
    QFETCH(QString, language);
    QFETCH(QString, model);
    QFETCH(bool, helpDebug);
    QFETCH(bool, stick);
    QFETCH(QStringList, folders);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    QDir fs(root.path());
    QVERIFY(fs.mkpath(QStringLiteral("fs/work")) && fs.mkpath(QStringLiteral("fs/oem")));
    // Maps model 47300 to the OEM folder "acme", which is where the "oem/acme" in the expected
    // paths comes from.
    QVERIFY(TestSupport::writeFile(fs.filePath(QStringLiteral("fs/oem/mapping.txt")), "47300 = acme\n"));
    // The application's paths are relative to its work folder, so making fs/work current places
    // the whole tree inside the temporary folder.
    TestSupport::ScopedCurrentDir inWork(fs.filePath(QStringLiteral("fs/work")));
    if (stick)
        QVERIFY(QDir().mkpath(getUsbStickMountPath()));
    // A separate configuration, so that language, model and debug switch need not be restored in
    // the global one.
    GlobalConfig config;
    config.init(false);
    config.setLanguageId(language);
    config.getModelNumberAttribute()->setValue(model);
    config.getHelpDebugAttribute()->setValue(helpDebug);
    GlobalConfig* const saved = g_globalConfig;
    // Swapped in around this single call, with no check in between that could return early and
    // leave the global pointer on a local object.
    g_globalConfig = &config;
    QStringList found = helpSearchPaths();
    g_globalConfig = saved;
    // Canonical, because the temporary folder may be reached through a symbolic link while paths
    // taken from the current folder are already resolved.
    const QString prefix = QDir(root.path()).canonicalPath() + QLatin1Char('/');
    // Replaces the placeholder by the mount path relative to the root, so both lists are compared
    // in the same form.
    folders.replaceInStrings(QStringLiteral("STICK/"), getUsbStickMountPath().mid(prefix.size()) + QLatin1Char('/'));
    for (QString& folder : found) {
        // Checked before cutting, since remove() would otherwise take characters off an unrelated
        // path. Example: "<root>/fs/language/en/help/" becomes "fs/language/en/help/".
        QVERIFY2(folder.startsWith(prefix), qPrintable(folder));
        folder.remove(0, prefix.size());
    }
    QCOMPARE(found, folders);
}

void TestHelpMenu::pageDownScrollsThreeQuartersAndStops()
{
    // No frame is used here; the harness provides the help folder into which the page is written.
    Harness menu;
    QVERIFY(writeHelp(QStringLiteral("long.html"), longPage(60)));
    TextBrowserWidget text(nullptr, QStringLiteral("long.html"), QString());
    text.setWidth(480);
    text.setHeight(400);
    QImage image(480, 400, QImage::Format_RGB32);
    QPainter painter(&image);
    // Painted once before the scroll bar is used, so that the browser has loaded the page and has
    // its size.
    text.paint(&painter);
    QScrollBar* bar = text.getBrowser()->verticalScrollBar();
    // Leaves enough way to scroll that the first steps are not cut short by the end of the page.
    QVERIFY2(bar->maximum() > 900, qPrintable(QString::number(bar->maximum())));
    text.pageDown();
    // Three quarters of the height of 400 is 300, so two steps down stand at 600 and one step up
    // returns to 300.
    QCOMPARE(bar->value(), 300);
    text.pageDown();
    QCOMPARE(bar->value(), 600);
    text.pageUp();
    QCOMPARE(bar->value(), 300);
    // Up to 30000 pixels are asked for, which must end at the maximum and stay there on a further
    // step.
    for (int i = 0; i < 100; ++i)
        text.pageDown();
    QCOMPARE(bar->value(), bar->maximum());
    text.pageDown();
    QCOMPARE(bar->value(), bar->maximum());
    // The browser follows the widget's size.
    text.setHeight(200);
    // The new height reaches the browser when the widget is painted, so this comes before the size
    // check.
    text.paint(&painter);
    QCOMPARE(text.getBrowser()->size(), QSize(480, 200));
    const int before = bar->value();
    text.pageUp();
    // The step follows the new height: three quarters of 200 is 150.
    QCOMPARE(bar->value(), before - 150);
}

void TestHelpMenu::linkPressLoadsTargetAndHistoryWalks()
{
    Harness menu;
    menu.frame()->init();
    // From Page/ a single step up already reaches target.html. The link has one too many and must
    // still load the file in the help folder.
    QVERIFY(writeHelp(QStringLiteral("Page/start.html"),
                      "<p>Go <a href=\"../../target.html\">onwards</a> from here.</p>"));
    QVERIFY(writeHelp(QStringLiteral("target.html"), "<p>Target text.</p>"));
    openHelp(menu, QStringLiteral("Page/start.html"));
    TextBrowserWidget* text = shownText(menu);
    QVERIFY(text);
    MyTextBrowser* browser = text->getBrowser();
    QTextCursor link = browser->document()->find(QStringLiteral("onwards"));
    QVERIFY(!link.isNull());
    // Moves into the middle of the word, after "on", so that the point pressed lies well inside
    // the link and not on its edge. It also drops the selection.
    link.setPosition(link.selectionStart() + 2);
    const QRect rect = browser->cursorRect(link);
    // cursorRect() is relative to the browser's viewport, so the widget's place on the screen and
    // the viewport's place in the browser are added.
    const QPoint at = QPoint(text->getScreenX0(), text->getScreenY0()) + browser->viewport()->pos() + rect.center();
    menu.press(at.x(), at.y());
    menu.step();
    menu.release(at.x(), at.y());
    menu.step(2);
    QCOMPARE(browser->toPlainText(), QStringLiteral("Target text."));
    // Backward and Forward must walk the pages already visited, so the same two texts appear in
    // turn.
    QVERIFY(menu.tap(QStringLiteral("Link\nBackward")));
    menu.step(3);
    QCOMPARE(browser->toPlainText(), QStringLiteral("Go onwards from here."));
    QVERIFY(menu.tap(QStringLiteral("Link\nForward")));
    menu.step(3);
    QCOMPARE(browser->toPlainText(), QStringLiteral("Target text."));
}

void TestHelpMenu::anchorScrollsToIt()
{
    Harness menu;
    menu.frame()->init();
    // The anchor sits on the last heading, with next to nothing below it.
    QVERIFY(writeHelp(QStringLiteral("long.html"), longPage(80, "<h2><a name=\"end\"></a>End</h2>")));
    openHelp(menu, QStringLiteral("long.html"), QStringLiteral("end"));
    TextBrowserWidget* text = shownText(menu);
    QVERIFY(text);
    QScrollBar* bar = text->getBrowser()->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The heading cannot be brought to the top because too little text follows, so jumping to it
    // ends at the bottom of the page.
    QCOMPARE(bar->value(), bar->maximum());
}

void TestHelpMenu::inclusions_data()
{
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<QByteArray>("expanded");
    const QByteArray element = "<iframe src=\"part.html\" width=\"4\"></iframe>";
    // The whole element, from "<iframe" to its end tag, is replaced by the bytes of the included
    // file; further attributes disappear with it.
    QTest::newRow("quoted, further attribute") << "a" + element + "b" << QByteArray("a[part]b");
    QTest::newRow("quote ends the element") << QByteArray("a<iframe src=\"part.html\"></iframe>b")
                                            << QByteArray("a[part]b");
    // The source is recognised just as lower-case src="..." without spaces around "="; an element
    // written otherwise stays in the page unchanged, as do the unquoted and the missing source
    // below.
    QTest::newRow("upper-case name, spaces") << QByteArray("a<iframe\n  SRC = \"part.html\" ></iframe>b")
                                             << QByteArray("a<iframe\n  SRC = \"part.html\" ></iframe>b");
    QTest::newRow("unquoted") << QByteArray("a<iframe src=part.html ></iframe>b")
                              << QByteArray("a<iframe src=part.html ></iframe>b");
    QTest::newRow("no src") << QByteArray("a<iframe width=\"4\"></iframe>b")
                            << QByteArray("a<iframe width=\"4\"></iframe>b");
    QTest::newRow("src too short") << QByteArray("a<iframe src=\"\" ></iframe>b")
                                   << QByteArray("a<iframe src=\"\" ></iframe>b");
    // An element that cannot be used does not end the search: the next one is still replaced.
    QTest::newRow("unusable, then usable")
        << "<iframe src=x></iframe>" + element << "<iframe src=x></iframe>" + QByteArray("[part]");
    // Included text is expanded in turn: outer.html contributes "(outer ...)" and its own element
    // becomes "[part]".
    QTest::newRow("nested") << QByteArray("a<iframe src=\"outer.html\" ></iframe>b")
                            << QByteArray("a(outer [part])b");
    QTest::newRow("parent steps dropped") << QByteArray("a<iframe src=\"../../part.html\" ></iframe>b")
                                          << QByteArray("a[part]b");
    // Unlike a malformed element, a well-formed one without a file is removed, so "a" and "b"
    // meet.
    QTest::newRow("missing target") << QByteArray("a<iframe src=\"none.html\" ></iframe>b") << QByteArray("ab");
    // A stray end tag is kept as text and must not be paired with the start tag that follows it.
    QTest::newRow("end before start") << "a</iframe>b" + element + "c" << QByteArray("a</iframe>b[part]c");
    QTest::newRow("no end") << QByteArray("a<iframe src=\"part.html\" >b") << QByteArray("a<iframe src=\"part.html\" >b");
    // Each level adds one "s" and includes the file again. At MaxInclusionDepth the expansion
    // stops and the innermost element remains as text.
    QTest::newRow("self-including")
        << QByteArray("<iframe src=\"self.html\" ></iframe>")
        << QByteArray("s").repeated(MyTextBrowser::MaxInclusionDepth) + "<iframe src=\"self.html\" ></iframe>";
    QTest::newRow("10000 elements") << element.repeated(10000) << QByteArray("[part]").repeated(10000);
    // The paragraph is 12 bytes long, so 262144 copies make exactly 3 MiB.
    const QByteArray big = QByteArray("<p>3 MiB</p>").repeated(3 * 1024 * 1024 / 12);
    // Two inclusions would give 6 MiB. The result is cut by byte count at MaxDocumentBytes, even
    // if that falls inside a tag.
    QTest::newRow("stops growing at 4 MiB")
        << QByteArray("<iframe src=\"big.html\" ></iframe>").repeated(2)
        << (big + big).left(MyTextBrowser::MaxDocumentBytes);
}

void TestHelpMenu::inclusions()
{
    QFETCH(QByteArray, page);
    QFETCH(QByteArray, expanded);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(writeHelp(folder.path(), QStringLiteral("page.html"), page));
    QVERIFY(writeHelp(folder.path(), QStringLiteral("part.html"), "[part]"));
    QVERIFY(writeHelp(folder.path(), QStringLiteral("outer.html"), "(outer <iframe src=\"part.html\" ></iframe>)"));
    QVERIFY(writeHelp(folder.path(), QStringLiteral("self.html"), "s<iframe src=\"self.html\" ></iframe>"));
    // The big file is written just for rows with "MiB" in their name, which spares the others the
    // work; such a row must keep that in its name.
    if (QByteArray(QTest::currentDataTag()).contains("MiB"))
        QVERIFY(writeHelp(folder.path(), QStringLiteral("big.html"), QByteArray("<p>3 MiB</p>").repeated(3 * 1024 * 1024 / 12)));
    MyTextBrowser browser;
    browser.setSearchPaths({folder.path()});
    // Loads the resource directly, so the expanded bytes are compared before Qt parses them as
    // HTML.
    QCOMPARE(browser.loadResource(QTextDocument::HtmlResource, QUrl(QStringLiteral("page.html"))).toByteArray(),
             expanded);
}

void TestHelpMenu::renderedPageMatchesTheBrowser_data()
{
    Harness::addVariantRows();
}

// What the frame buffer shows of the page is what the browser draws of it alone.
void TestHelpMenu::renderedPageMatchesTheBrowser()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Harness menu{Harness::Orientation(orientation), Harness::Scheme(scheme)};
    menu.frame()->init();
    // The page has no inclusions, because a plain QTextBrowser, used below for comparison, would
    // not expand them.
    const QByteArray page = "<h1>Help</h1><p>A <b>bold</b> word, a <a href=\"x.html\">link</a> and a list:</p>"
                            "<ul><li>one</li><li>two</li></ul>" +
                            longPage(20);
    QVERIFY(writeHelp(QStringLiteral("Page/Page.html"), page));
    openHelp(menu, QStringLiteral("Page/Page.html"));
    TextBrowserWidget* text = shownText(menu);
    QVERIFY(text);
    // Makes sure that a sizeable area is compared; two tiny pictures could match by accident.
    QVERIFY(text->getWidth() > 200 && text->getHeight() > 200);
    const QString shot = menu.saveScreenshot();
    QVERIFY(!shot.isEmpty());
    const QRect area(text->getScreenX0(), text->getScreenY0(), text->getWidth(), text->getHeight());
    const QImage shown = menu.screen().copy(area).convertToFormat(QImage::Format_RGB32);

    QTextBrowser alone;
    // Scroll bars would take up width and wrap the text differently from the help page.
    alone.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alone.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    alone.setSearchPaths(helpSearchPaths());
    // The same size as the area on the screen, so that the lines break at the same places.
    alone.setGeometry(0, 0, area.width(), area.height());
    alone.setSource(QUrl(QStringLiteral("Page/Page.html")));
    // Drawn in the screen's own format first, so that any loss of colour depth is the same on both
    // sides; both are then converted to RGB32 for the comparison.
    QImage drawn(area.size(), menu.screen().format());
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    drawn.fill(Qt::black);
    QPainter painter(&drawn);
    alone.render(&painter, QPoint(0, 0), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    // Ends the painting before the image is read.
    painter.end();
    QCOMPARE(shown, drawn.convertToFormat(QImage::Format_RGB32));
}

void TestHelpMenu::badInputGivesNoticeOrPage_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("notice");
    QByteArray binary;
    // 7919 is odd, so 256 consecutive bytes run through all byte values, zero included: 0, 239,
    // 222 and so on. The product stays within int for 70000 steps.
    for (int i = 0; i < 70000; ++i)
        binary += char((i * 7919) & 0xff);
    // The paragraph is 10 bytes long, so this is 5 MiB of page. Its size must not lead to the
    // notice.
    QTest::newRow("5 MiB") << "big.html" << QByteArray("<p>big</p>").repeated(5 * 1024 * 1024 / 10) << false;
    QTest::newRow("not UTF-8") << "latin.html" << QByteArray("<p>Gr\xfc\xdf\xff\xfe</p>") << false;
    QTest::newRow("binary") << "binary.html" << binary << false;
    QTest::newRow("empty") << "empty.html" << QByteArray() << true;
    // The test makes a folder with this name instead of writing the bytes, which are not used in
    // this row.
    QTest::newRow("folder") << "x.html" << QByteArray() << true;
    QTest::newRow("missing picture") << "picture.html" << QByteArray("<p><img src=\"none.png\"> text</p>") << false;
    // The page is written to the internal folder as usual, yet the notice is expected, because
    // help debugging is on and the stick's path exists.
    QTest::newRow("stick is a file") << "stick.html" << QByteArray("<p>stick</p>") << true;
}

void TestHelpMenu::badInputGivesNoticeOrPage()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, notice);
    const bool stickFile = file == QStringLiteral("stick.html");
    // Set before the page is opened, since the search folders depend on it; in the other rows
    // debugging is explicitly off.
    BoolScope debug(g_globalConfig->getHelpDebugAttribute(), stickFile);
    Harness menu;
    menu.frame()->init();
    if (file == QStringLiteral("x.html"))
        QVERIFY(QDir().mkpath(helpFile(file)));
    else
        QVERIFY(writeHelp(file, bytes));
    // Puts a regular file where the stick's folder would be mounted.
    if (stickFile)
        QVERIFY(TestSupport::writeFile(getUsbStickMountPath(), "not a folder"));
    openHelp(menu, file);
    TextBrowserWidget* text = shownText(menu);
    QVERIFY(text);
    const QString shown = text->getBrowser()->toPlainText();
    QCOMPARE(shown.startsWith(QStringLiteral("No help available for this page.")), notice);
    QVERIFY(!shown.isEmpty());
    // Whatever was loaded, the toolbar and Back must still respond afterwards.
    QVERIFY(menu.tap(QStringLiteral("Page\nDown")));
    menu.step(3);
    QVERIFY(menu.tap(QStringLiteral("Back")));
    menu.step(3);
}

} // namespace HelpMenuTest

using HelpMenuTest::TestHelpMenu;
QUILLON_TEST(TestHelpMenu)

#include "tst_helpmenu.moc"
