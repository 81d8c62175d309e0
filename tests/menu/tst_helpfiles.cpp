/*
 * Checks that the help files named in a list exist in both languages and that nothing they refer
 * to is missing. The data function makes one test row per listed name; the test loads that page in
 * a MyTextBrowser for each language, takes the inclusions from the raw file and the links from the
 * parsed document, and loads the targets through the same class. Sources must be read raw because
 * an inclusion is replaced while loading and no longer shows in the document.
 */
#include "testpaths.h"
#include "testregistry.h"
#include "testsupport.h"

#include "menu/mytextbrowser.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace HelpFilesTest {

namespace {

const char* const Languages[] = {"en", "de"};

QString helpFolder(const char* language)
{
    return TestSupport::sourcePath("resources/vantrelfs/language/") + QLatin1String(language) + QStringLiteral("/help/");
}

// The link targets of the shown document, in their order.
QStringList linksOf(QTextDocument* document)
{
    QStringList links;
    // Blocks are the paragraphs of a document and fragments the runs of equal format in them, so a
    // link is found through the format of its text.
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            // An anchor may be a mere jump target without an address, which is skipped. A link
            // whose text is split into several fragments, for instance by bold type, is listed
            // once.
            if (format.isAnchor() && !format.anchorHref().isEmpty() && !links.contains(format.anchorHref()))
                links << format.anchorHref();
        }
    }
    return links;
}

QStringList inclusionsOf(const QByteArray& page)
{
    // Takes just sources in double quotes; other attributes may stand before src. Example: <iframe
    // width="4" src="part.html"> gives part.html.
    static const QRegularExpression source(QStringLiteral("<iframe\\s[^>]*src\\s*=\\s*\"([^\"]+)\""),
                                           QRegularExpression::CaseInsensitiveOption);
    QStringList names;
    for (const QRegularExpressionMatch& match : source.globalMatch(QString::fromUtf8(page)))
        names << match.captured(1);
    return names;
}

} // namespace

// The help files of the menu's pages as shipped.
class TestHelpFiles : public QObject
{
    Q_OBJECT

private slots:
    void shippedInEveryLanguage_data();
    void shippedInEveryLanguage();
};

void TestHelpFiles::shippedInEveryLanguage_data()
{
    QTest::addColumn<QString>("name");
    const QString list = QString::fromUtf8(TestSupport::readFile(TestSupport::testData("menu/helpnames.txt")));
    // An empty or unreadable list would otherwise produce no rows and so test nothing.
    QVERIFY(!list.isEmpty());
    for (const QString& line : list.split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        // Blank lines and lines starting with "#" are not names. Trimming first also removes a
        // carriage return at the end of a line.
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            QTest::newRow(qPrintable(name)) << name;
    }
}

// Each file exists and is not empty; every link and every inclusion, followed as the
// help page follows them, loads a page that is not empty.
void TestHelpFiles::shippedInEveryLanguage()
{
    QFETCH(QString, name);
    for (const char* language : Languages) {
        const QString path = helpFolder(language) + name;
        QVERIFY2(QFileInfo(path).isFile() && QFileInfo(path).size() > 0, qPrintable(path));
        MyTextBrowser browser;
        // Set before the source, since the browser looks the relative name up in this folder. Each
        // language searches just its own folder, so a German page cannot be satisfied by an
        // English file.
        browser.setSearchPaths({helpFolder(language)});
        browser.setSource(QUrl(name));
        for (const QString& included : inclusionsOf(TestSupport::readFile(path))) {
            const QVariant page = browser.loadResource(QTextDocument::HtmlResource, QUrl(included));
            QVERIFY2(!page.toByteArray().isEmpty(), qPrintable(path + QStringLiteral(" includes ") + included));
        }
        for (const QString& link : linksOf(browser.document())) {
            const QUrl target(link);
            // Skips addresses with a scheme, such as web links, and bare jumps within the page:
            // "#end" has an empty path.
            if (!target.scheme().isEmpty() || target.path().isEmpty())
                continue;
            // A new browser for each link, first sent to the page itself, so that a relative
            // target is resolved from that page and not from the link followed before.
            MyTextBrowser follower;
            follower.setSearchPaths({helpFolder(language)});
            follower.setSource(QUrl(name));
            follower.setSource(target);
            QVERIFY2(!follower.toPlainText().trimmed().isEmpty(), qPrintable(path + QStringLiteral(" links to ") + link));
        }
    }
}

} // namespace HelpFilesTest

using HelpFilesTest::TestHelpFiles;
QUILLON_TEST(TestHelpFiles)

#include "tst_helpfiles.moc"
