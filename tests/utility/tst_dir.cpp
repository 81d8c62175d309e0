/*
 * Builds a temporary tree of files, folders and links and checks how Dir lists it, finds folders
 * and makes new ones. Qt Test runs initTestCase first, and the listing rows depend on the names it
 * creates under "listing". The other slots use separate names below the same m_temp, so they do
 * not disturb those rows.
 */
#include "utility/dir.h"

#include "testregistry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestDir : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listsByFilter_data();
    void listsByFilter();
    void missingFolderListsEmpty();
    void keepsUtf8Names();
    void mkpathAndPaths();

private:
    void touch(const QString& relative);
    QTemporaryDir m_temp;
};

// Creates an empty file; its folder must exist already, as opening a file makes none. A failing
// QVERIFY returns only from here, so the caller goes on with the file missing.
void TestDir::touch(const QString& relative)
{
    QFile file(m_temp.filePath(relative));
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestDir::initTestCase()
{
    QVERIFY(m_temp.isValid());
    QDir root(m_temp.path());
    QVERIFY(root.mkpath(QStringLiteral("listing/sub")));
    touch(QStringLiteral("listing/beta.xml"));
    touch(QStringLiteral("listing/Alpha.xml"));
    touch(QStringLiteral("listing/Zeta.xml"));
    QVERIFY(QFile::link(m_temp.filePath(QStringLiteral("listing/sub")), m_temp.filePath(QStringLiteral("listing/linkToSub"))));
    QVERIFY(QFile::link(m_temp.filePath(QStringLiteral("listing/beta.xml")), m_temp.filePath(QStringLiteral("listing/linkToBeta"))));
    // A link counts as what it leads to, so linkToBeta is listed with the files and linkToSub with
    // the folders. This one leads nowhere and is expected under no filter.
    QVERIFY(QFile::link(m_temp.filePath(QStringLiteral("nowhere")), m_temp.filePath(QStringLiteral("listing/dangling"))));
}

void TestDir::listsByFilter_data()
{
    QTest::addColumn<int>("filter");
    QTest::addColumn<QStringList>("entries");
    // Sorted by character code: upper case before lower case.
    QTest::newRow("files") << 1 << QStringList { "Alpha.xml", "Zeta.xml", "beta.xml", "linkToBeta" };
    QTest::newRow("folders") << 2 << QStringList { "linkToSub", "sub" };
    QTest::newRow("both") << 3 << QStringList { "Alpha.xml", "Zeta.xml", "beta.xml", "linkToBeta", "linkToSub", "sub" };
    QTest::newRow("nothing") << 0 << QStringList();
}

void TestDir::listsByFilter()
{
    QFETCH(int, filter);
    QFETCH(QStringList, entries);
    Dir dir(m_temp.filePath(QStringLiteral("listing")));
    // The row for 1 leaves the filter untouched, which checks that a new Dir lists files only.
    if (filter != 1)
        dir.setFilter(filter);
    QCOMPARE(dir.getEntries(), entries);
}

void TestDir::missingFolderListsEmpty()
{
    Dir dir(m_temp.filePath(QStringLiteral("no-such-folder")));
    dir.setFilter(3);
    QVERIFY(!dir.exists());
    QCOMPARE(dir.getEntries(), QStringList());
}

void TestDir::keepsUtf8Names()
{
    const QString folder = QStringLiteral("Gr\u00fc\u00dfe \u65e5\u672c");
    QVERIFY(QDir(m_temp.path()).mkpath(folder + QStringLiteral("/Pr\u00e9set \u20ac")));
    touch(folder + QStringLiteral("/\u0141\u00f3d\u017a.xml"));
    Dir dir(m_temp.filePath(folder));
    QVERIFY(dir.exists());
    dir.setFilter(3);
    // Both kinds come in one sorted list, not folders first: "P" is U+0050 and sorts before
    // U+0141.
    QCOMPARE(dir.getEntries(), (QStringList { QStringLiteral("Pr\u00e9set \u20ac"), QStringLiteral("\u0141\u00f3d\u017a.xml") }));
}

void TestDir::mkpathAndPaths()
{
    Dir dir(m_temp.filePath(QStringLiteral("made")));
    QVERIFY(!dir.exists());
    // The path is taken relative to the Dir, whose own folder "made" does not exist yet and has to
    // be created as well.
    dir.mkpath(QStringLiteral("a/b"));
    QVERIFY(dir.exists());
    QCOMPARE(dir.absoluteFilePath(QStringLiteral("a")), m_temp.filePath(QStringLiteral("made/a")));
    dir.setFilter(2);
    // Only the direct child is listed; "b" lies one level deeper.
    QCOMPARE(dir.getEntries(), QStringList { QStringLiteral("a") });
    QVERIFY(Dir(dir.absoluteFilePath(QStringLiteral("a/b"))).exists());
}

QUILLON_TEST(TestDir)
#include "tst_dir.moc"
