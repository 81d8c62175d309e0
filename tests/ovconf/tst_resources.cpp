/*
 * Checks how the configurator finds and loads its resources, and how it opens its help pages. The
 * resource tests call g_App inside the test process, each data row with a temporary bundle and
 * folder of its own. The help tests instead start a probe program in an environment built from
 * nothing, then judge it by the "box: " lines it prints and by what a substitute xdg-open wrote
 * down. One Xvfb server is shared by the help tests, while bundle and folder are made anew for
 * each row, so a page removed in one row is back in the next.
 */
#include "ovconftest.h"
#include "testregistry.h"
#include "testsupport.h"

#include "ovconf/ovconfapp.h"

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <QUrl>

#include <memory>

// The application files by name: the name as it stands, else under the default folder.
class TestResources : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void getAppFile_data();
    void getAppFile();
    void loadersResolveTheName_data();
    void loadersResolveTheName();
    void missingImageIsReported();
    void styleSheetIsTheWholeText();

private:
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
    std::unique_ptr<QTemporaryDir> m_dir;
};

// QtTest calls this before each data row and leaves the row out when a QVERIFY here fails, so the
// tests can use both pointers without checking them.
void TestResources::init()
{
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid());
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

// Resetting an empty unique_ptr does nothing, so this also works after an init() that stopped
// halfway.
void TestResources::cleanup()
{
    m_dir.reset();
    m_bundle.reset();
}

// QtTest asks for the rows before init() has run, when m_dir does not exist yet. The rows
// therefore carry the placeholders {dir} and {default}, which the test fills in later.
void TestResources::getAppFile_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QStringList>("boxes");
    QTest::newRow("existing absolute path") << "{dir}/Templates/Temp" << "{dir}/Templates/Temp" << QStringList();
    // No separator stands between {default} and the name, so this row relies on defaultPath ending
    // in one.
    QTest::newRow("under the default folder") << "Res/Slider_vert.png" << "{default}Res/Slider_vert.png"
                                              << QStringList();
    // The first row has "Templates" in its path too but expects no box, because its file exists.
    // Here the answer is an empty name and exactly one box, written as kind, bar and text.
    QTest::newRow("missing template")
        << "Res/Templates/Missing" << ""
        << QStringList{"Warning|Could not find template. Please reinstall Pravik PK2 to make sure it exists. "};
}

void TestResources::getAppFile()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QFETCH(QStringList, boxes);
    QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/Templates")));
    QVERIFY(TestSupport::writeFile(m_dir->path() + QStringLiteral("/Templates/Temp"), QByteArrayLiteral("x")));
    // Takes the text by value, so the fetched columns stay unchanged; a text without a placeholder
    // comes back as it was.
    auto replace = [this](QString text) {
        return text.replace(QLatin1String("{dir}"), m_dir->path()).replace(QLatin1String("{default}"), defaultPath);
    };

    // Has to exist before getAppFile() is called, since the row with the missing template opens a
    // message box that nobody else would answer.
    OvConfTest::MessageBoxAnswers answers(QMessageBox::Ok);
    QCOMPARE(g_App->getAppFile(replace(name)), replace(expected));
    QCOMPARE(answers.boxes(), boxes);
}

// An invalid size, which is what QSize() gives, marks the rows where all three loaders must return
// a null object.
void TestResources::loadersResolveTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("under the default folder") << "Res/Slider_horz.png" << QSize(32, 32);
    // The name begins like an absolute path, yet the picture is expected from the default folder.
    QTest::newRow("leading separator") << "/Res/Slider_vert.png" << QSize(32, 32);
    QTest::newRow("absolute path") << TestSupport::testData("ovconf/preview_ok.png") << QSize(8, 6);
    QTest::newRow("missing") << "Res/NoSuchPicture.png" << QSize();
    QTest::newRow("corrupt") << TestSupport::testData("ovconf/preview_corrupt.png") << QSize();
    QTest::newRow("empty file") << TestSupport::testData("ovconf/preview_empty.png") << QSize();
    QTest::newRow("empty name") << "" << QSize();
}

void TestResources::loadersResolveTheName()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image = g_App->loadRessourceImage(name);
    const QPixmap pixmap = g_App->loadRessourcePixmap(name);
    const QIcon icon = g_App->loadRessourceIcon(name);
    QCOMPARE(image.isNull(), !size.isValid());
    QCOMPARE(pixmap.isNull(), !size.isValid());
    QCOMPARE(icon.isNull(), !size.isValid());
    // Stops here for the null results: a null image has the size 0 x 0 while QSize() is -1 x -1,
    // so the comparisons below would fail for a correct result.
    if (!size.isValid())
        return;
    QCOMPARE(image.size(), size);
    QCOMPARE(pixmap.size(), size);
    // The icon must offer the picture's own size and no other, which rules out scaled variants.
    QCOMPARE(icon.availableSizes(), QList<QSize>{size});
}

void TestResources::missingImageIsReported()
{
    // Installed before the load, because the message is written during the call.
    TestSupport::MessageCapture capture;
    QVERIFY(g_App->loadRessourceImage(QStringLiteral("Res/NoSuchPicture.png")).isNull());
    // The message gives the name as it was asked for, with the default folder in brackets after
    // it, and not the two joined to one path.
    QVERIFY(capture.lines().contains(QStringLiteral("Can't load Res/NoSuchPicture.png (") + defaultPath + ")"));
}

void TestResources::styleSheetIsTheWholeText()
{
    const QByteArray expected = TestSupport::readFile(defaultPath + QStringLiteral("Res/forwardBtn.qss"));
    // A missing sheet yields an empty string as well, so without this check an unreadable file
    // could pass the comparison below.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(g_App->loadStyleSheet(QStringLiteral("/Res/forwardBtn.qss")), QString::fromUtf8(expected));
    QCOMPARE(g_App->loadStyleSheet(QStringLiteral("/Res/noSuchStyle.qss")), QString());
    QCOMPARE(g_App->loadStyleSheet(QString()), QString());
}

QUILLON_TEST(TestResources)

namespace {

// The recorder that stands in for the desktop's "xdg-open": it appends its arguments to
// a file and opens nothing.
const char s_recordingOpener[] = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> \"$0.record\"\n";

} // namespace

// The help pages, opened by a child process whose desktop is a private Xvfb display and
// whose "xdg-open" is a recorder of the test's own.
class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void opensThePageOfTheLanguage_data();
    void opensThePageOfTheLanguage();
    void refusedPageShowsItsPath();

private:
    struct ProbeResult
    {
        // The texts after "box: " in the order printed, each as title, bar and text.
        QStringList boxes;
        QStringList opened;
        // True only when the probe ended normally with code 0 in time and also printed the line
        // "done".
        bool finished = false;
    };
    // Runs the help once on the display given ("" for the offscreen platform).
    ProbeResult runProbe(const QString& language, bool helpDebug, const QString& display);
    // The path is cleaned so that it can be compared as text. "de" and "index.html" give the
    // bundle's resource folder followed by /vantrelfs/language/de/help/index.html.
    QString pagePath(const QString& language, const QString& page) const
    {
        return QDir::cleanPath(m_bundle->resourceFolder() + QStringLiteral("/vantrelfs/language/") + language
                               + QStringLiteral("/help/") + page);
    }

    QProcess m_xvfb;
    QString m_display;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<OvConfTest::TemporaryBundle> m_bundle;
};

void TestHelp::initTestCase()
{
    QVERIFY(QFile::exists(TestSupport::buildPath(OVCONF_HELP_PROBE)));
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    // A skip in initTestCase() leaves out the whole class, including the test that needs no
    // display.
    if (xvfb.isEmpty())
        QSKIP("Xvfb is not installed");
    // Xvfb picks a free display itself and writes its number to the descriptor given.
    m_xvfb.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    QVERIFY(m_xvfb.waitForStarted(30000));
    // Also ends when the server dies, so that a failed start is noticed at once and not after the
    // full 30 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine() || m_xvfb.state() != QProcess::Running, 30000);
    // A line "99" becomes ":99". If the server ended without writing, only ":" is left, which the
    // size check below rejects.
    m_display = QStringLiteral(":") + QString::fromLatin1(m_xvfb.readLine()).trimmed();
    QVERIFY2(m_display.size() > 1, "Xvfb named no display");
}

void TestHelp::cleanupTestCase()
{
    // QtTest calls this after a skipped or failed initTestCase() too, when there may be no server
    // to stop.
    if (m_xvfb.state() == QProcess::NotRunning)
        return;
    m_xvfb.terminate();
    if (!m_xvfb.waitForFinished(30000))
        m_xvfb.kill();
}

void TestHelp::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/bin")));
    QVERIFY(QDir().mkpath(m_dir->path() + QStringLiteral("/runtime")));
    // The XDG base directory rules ask for a runtime folder that only its owner can enter.
    QVERIFY(QFile::setPermissions(m_dir->path() + QStringLiteral("/runtime"), OvConfTest::userOnly()));
    const QString opener = m_dir->path() + QStringLiteral("/bin/xdg-open");
    QVERIFY(TestSupport::writeFile(opener, QByteArray(s_recordingOpener)));
    // The script needs its owner's execute right; without it the search through PATH would pass on
    // to an xdg-open installed on the machine.
    QVERIFY(QFile::setPermissions(opener, OvConfTest::userOnly()));
    m_bundle = std::make_unique<OvConfTest::TemporaryBundle>();
    QVERIFY(m_bundle->isValid());
    // A precondition of the address test: only a path with a space shows whether the address is
    // encoded correctly.
    QVERIFY(m_bundle->root().contains(QLatin1Char(' ')));
}

void TestHelp::cleanup()
{
    m_bundle.reset();
    m_dir.reset();
}

// Starts from an empty environment, so that no variable of the user's session can lead the probe
// to the real desktop or to real settings. It then waits for the probe's end and sorts its output
// into the result.
TestHelp::ProbeResult TestHelp::runProbe(const QString& language, bool helpDebug, const QString& display)
{
    const QProcessEnvironment system = QProcessEnvironment::systemEnvironment();
    QProcessEnvironment environment;
    // The recorder's folder comes first and so hides an installed xdg-open.
    environment.insert("PATH", m_dir->path() + QStringLiteral("/bin:/usr/local/bin:/usr/bin:/bin"));
    environment.insert("HOME", m_dir->path());
    environment.insert("XDG_RUNTIME_DIR", m_dir->path() + QStringLiteral("/runtime"));
    environment.insert("XDG_CONFIG_HOME", m_dir->path() + QStringLiteral("/config"));
    environment.insert("XDG_DATA_HOME", m_dir->path() + QStringLiteral("/data"));
    environment.insert("XDG_CACHE_HOME", m_dir->path() + QStringLiteral("/cache"));
    environment.insert("QT_NO_GLIB", "1");
    // Sanitizer options are the only variables handed on from outside, and only when set, so an
    // instrumented probe runs under the same options as the test.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
        if (system.contains(name))
            environment.insert(name, system.value(name));
    }
    if (display.isEmpty()) {
        environment.insert("QT_QPA_PLATFORM", "offscreen");
    } else {
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("DISPLAY", display);
    }
    if (helpDebug)
        environment.insert("QOR_HELP_DEBUG", "1");

    QProcess probe;
    probe.setProcessEnvironment(environment);
    probe.start(TestSupport::buildPath(OVCONF_HELP_PROBE),
                {m_bundle->programFolder(), language, m_dir->path() + QStringLiteral("/settings")});
    ProbeResult result;
    // The wait stands first because exit status and code mean nothing while the probe runs. After
    // a timeout the QProcess destructor kills the probe.
    result.finished = probe.waitForFinished(120000) && probe.exitStatus() == QProcess::NormalExit
        && probe.exitCode() == 0;
    const QString output = QString::fromUtf8(probe.readAllStandardOutput());
    if (!result.finished)
        qWarning().noquote() << output << QString::fromUtf8(probe.readAllStandardError());
    const QStringList lines = output.split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        // The prefix "box: " is five characters long, so mid(5) leaves just the title, the bar and
        // the text.
        if (line.startsWith(QLatin1String("box: ")))
            result.boxes.append(line.mid(5));
    }
    // A probe that left early with code 0 is caught here, since the line "done" would be absent.
    result.finished = result.finished && lines.contains(QStringLiteral("done"));
    return result;
}

// Removed and opened pages are written as language and page, such as "de/index.html". An empty
// openedPage means that nothing may be opened.
void TestHelp::opensThePageOfTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("removedPages");
    QTest::addColumn<bool>("helpDebug");
    QTest::addColumn<QString>("openedPage");
    QTest::addColumn<int>("boxes");
    QTest::newRow("de page, en has it too") << "de" << QStringList() << false << "de/index.html" << 0;
    QTest::newRow("en page") << "en" << QStringList() << true << "en/index.html" << 0;
    // Without helpDebug a missing page is passed over silently; the next row removes the same page
    // with helpDebug set and expects two boxes.
    QTest::newRow("missing in de, not taken from en") << "de" << QStringList{"de/index.html"} << false << "" << 0;
    QTest::newRow("missing, reported twice") << "de" << QStringList{"de/index.html"} << true << "" << 2;
}

// The address is built from the local path, so the space in the bundle's path survives.
void TestHelp::opensThePageOfTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, removedPages);
    QFETCH(bool, helpDebug);
    QFETCH(QString, openedPage);
    QFETCH(int, boxes);
    // section() splits at the first separator: "de/index.html" gives "de" and "index.html".
    for (const QString& page : removedPages)
        QVERIFY(QFile::remove(pagePath(page.section('/', 0, 0), page.section('/', 1))));
    // The English page has to be there, otherwise the rows with a removed German page could not
    // show that it is not used as a substitute.
    QVERIFY(QFile::exists(pagePath(QStringLiteral("en"), QStringLiteral("index.html"))));

    const ProbeResult result = runProbe(language, helpDebug, m_display);
    QVERIFY(result.finished);
    const QString record = m_dir->path() + QStringLiteral("/bin/xdg-open.record");
    if (openedPage.isEmpty()) {
        QVERIFY(!QFile::exists(record));
    } else {
        // The opener can outlive the probe that started it. The line break is the last thing it
        // prints, so a record ending in one is complete.
        QTRY_VERIFY_WITH_TIMEOUT(TestSupport::readFile(record).endsWith('\n'), 30000);
        const QString page = pagePath(openedPage.section('/', 0, 0), openedPage.section('/', 1));
        const QString address = QString::fromUtf8(TestSupport::readFile(record)).trimmed();
        // Compares the encoded form, where the space is %20; the next line checks that decoding
        // leads back to the same file.
        QCOMPARE(address, QString::fromUtf8(QUrl::fromLocalFile(page).toEncoded()));
        QCOMPARE(QUrl(address).toLocalFile(), page);
    }
    QCOMPARE(result.boxes.size(), boxes);
    const QString missing = pagePath(language, QStringLiteral("index.html"));
    for (const QString& box : result.boxes) {
        QCOMPARE(box.section('|', 0, 0), QStringLiteral("Can't find helpfile."));
        // Everything after the first bar is the path, even if it held another bar. It is cleaned
        // because pagePath() cleans the expected one.
        QCOMPARE(QDir::cleanPath(box.section('|', 1)), missing);
    }
}

// A desktop that refuses the address (the offscreen platform opens nothing) gets the
// page's canonical path in a box.
void TestHelp::refusedPageShowsItsPath()
{
    const ProbeResult result = runProbe(QStringLiteral("en"), false, QString());
    QVERIFY(result.finished);
    // canonicalFilePath() resolves links and returns an empty string for a file that does not
    // exist, so the page must be in the bundle.
    const QString page = QFileInfo(pagePath(QStringLiteral("en"), QStringLiteral("index.html"))).canonicalFilePath();
    QCOMPARE(result.boxes, QStringList{"Can't find helpfile.|" + page});
    QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/bin/xdg-open.record")));
}

QUILLON_TEST(TestHelp)
#include "tst_resources.moc"
