/*
 * Runs the chart's import and export page against the loudness log store and checks what the
 * operator would see. Scene sets up the globals the page works with (device, store, measuring
 * group, stick folder) and takes them down again. A typical test opens a page through Scene, taps
 * a caption, lets runTransfer() pass store reports and menu frames until the page is no longer
 * busy, and compares the page as text. Tests that need an exact state or time cut the page's
 * requests and call its report slots themselves. Because the store and the device are global, only
 * one Scene may live at a time.
 */
#include "germanmisses.h"
#include "loudnessrecords.h"
#include "measuringgroup.h"
#include "menutestharness.h"
#include "scriptedhardwaredevice.h"
#include "sqlitetestconnection.h"
#include "testregistry.h"
#include "testsupport.h"

#include "application/loudnessthread.h"
#include "config/configmanager.h"
#include "hardware/hardwaredevice.h"
#include "hardware/hardwaresimulated.h"
#include "menu/chartiomenu.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/label.h"
#include "menubase/menubutton.h"
#include "menubase/menuframe.h"
#include "menubase/menupages.h"
#include "menubase/menuwindow.h"
#include "menubase/subtitle.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <memory>

#include <sys/stat.h>

namespace ChartIOMenuTest {

using Harness = TestSupport::MenuTestHarness;

// Object name of the test's group. The store's calls and the page's report slots name a group by
// this string, so a report with another name belongs to another group.
const QString Main = QStringLiteral("Main");
const QString Back = QStringLiteral("buttons: Back | Help\n");
const QString BackDisabled = QStringLiteral("buttons: Back (disabled) | Help (disabled)\n");

// The trailing slash is part of the result: callers append a file name directly, and one test
// chops it off to put a plain file where the folder belongs.
QString logFolder()
{
    return getUsbStickPathWithoutOvSuffix() + QStringLiteral("logging/");
}

// Sorted by name, and empty when the folder does not exist, so check the size before taking
// first().
QStringList logFiles()
{
    return QDir(logFolder()).entryList(QDir::Files, QDir::Name);
}

// A log file the group may import: the tables and the version row, no records.
void writeEmptyLog(const QString& path)
{
    // A failed QVERIFY in here returns from this helper only. The test is marked as failed, but
    // its caller runs on.
    SqliteTestConnection file(path);
    QVERIFY(file.exec(QStringLiteral("create table Loudness (timestamp integer primary key, timecode integer, "
                                     "programId integer, TP float, TPMax float, M100ms float, M400ms float, MMax "
                                     "float, S float, SMax float, I float, Ihisto integer, LRA float, Events "
                                     "integer, Flags integer)")));
    QVERIFY(file.exec(QStringLiteral("create table config (name text, config text)")));
    QVERIFY(file.exec(QStringLiteral("create table Version (dbVersion text, creator text, creatorVersion text)")));
    // SQLite ignores case in table names, so this fills the Version table created above. It also
    // relies on SQLite taking a double-quoted word that names no column as a string.
    QVERIFY(file.exec(QStringLiteral("insert into version (dbVersion, creator, creatorVersion) values (\"1.2\", "
                                     "\"OV\", \"1.0\")")));
}

// The order of the casts decides for a widget that fits several types: Subtitle wins over Label,
// and Label over MenuButton. An empty result means "no text widget", which callers use to look
// inside it or skip it. A label with empty text still gives "line: ", so a blank status line
// differs from a missing one.
QString widgetLine(Widget* widget)
{
    if (auto* subtitle = dynamic_cast<Subtitle*>(widget))
        return QStringLiteral("# ") + subtitle->getText();
    if (auto* label = dynamic_cast<Label*>(widget))
        return QStringLiteral("line: ") + label->getText();
    if (auto* button = dynamic_cast<MenuButton*>(widget))
        return QStringLiteral("button: ") + button->getText();
    return QString();
}

// The content panel as text: "# subtitle", "line: status" and "button: text", a
// column of the file list as "column: " and its entries top down.
QString panelText()
{
    QStringList lines;
    // The panel holds the subtitle and a group; a file list is a row of column groups in it.
    std::function<void(Widget*, int)> visit = [&](Widget* widget, int depth) {
        for (int i = 0; i < widget->getChildCount(); ++i) {
            Widget* child = widget->getChild(i);
            // Hides the whole subtree of an invisible widget, not just the widget.
            if (!child->isVisible())
                continue;
            // A widget with text ends the descent; its children are not visited.
            if (const QString line = widgetLine(child); !line.isEmpty()) {
                lines << line;
            } else if (depth == 2 && dynamic_cast<Group*>(child)) {
                // Entries are read one level deep and without asking for visibility. Spacers and
                // other widgets without text give an empty line and drop out.
                QStringList entries;
                for (int j = 0; j < child->getChildCount(); ++j) {
                    // Section 1 onwards cuts the kind off the front: "button: 07.db" becomes
                    // "07.db". A later ": " inside the text stays.
                    if (const QString entry = widgetLine(child->getChild(j)); !entry.isEmpty())
                        entries << entry.section(QStringLiteral(": "), 1);
                }
                // A column without entries still writes "column: ", which is how the empty second
                // column of a landscape list shows up in the expected texts.
                lines << QStringLiteral("column: ") + entries.join(QStringLiteral(" | "));
            } else {
                visit(child, depth + 1);
            }
        }
    };
    visit(g_menuFrame->getMenuWindow()->getContentPanel(), 0);
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

// The title, the content and the main buttons.
QString pageText()
{
    // The harness text ends in a newline, so its last section is empty and section -2 is the
    // button row. Section 0 is the title; the content in between is replaced by panelText().
    const QString page = Harness::pageText();
    return page.section(QLatin1Char('\n'), 0, 0) + QLatin1Char('\n') + panelText()
        + page.section(QLatin1Char('\n'), -2, -2) + QLatin1Char('\n');
}

QString statusLine()
{
    // Takes the first status line only. "line: Exporting: 42%" gives "Exporting: 42%", since the
    // prefix is six characters long; "(none)" tells a page without a status line from one whose
    // line is blank.
    const QStringList lines = panelText().split(QLatin1Char('\n'));
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("line: ")))
            return line.mid(6);
    }
    return QStringLiteral("(none)");
}

// The menu with the stick folder, a scripted device (or the desktop's) and the loudness
// log store, on a thread of its own or on the test's, and the group "Main" in the preset,
// registered with the records given and the stick polled.
struct Scene
{
    // The steps build on each other: the device and the mount folder exist before the store, the
    // group has its name before it is registered, and the records go in under that name. The
    // closing poll lets the store find the stick.
    explicit Scene(int cached = 1000, bool threaded = true, Harness::Orientation orientation = Harness::Landscape,
                   bool desktop = false, Harness::Scheme scheme = Harness::Dark)
        : menu(orientation, scheme)
    {
        QLoggingCategory::setFilterRules(QStringLiteral("default.debug=false"));
        menu.frame()->init();
        device.setUsbStickFreeSpaceMb(100.0f);
        // A null pointer stands for the desktop's own device; the free space set on the scripted
        // one then plays no part.
        HardwareDevice::install(desktop ? nullptr : &device);
        QDir().mkpath(getUsbStickMountPath());
        if (threaded) {
            startLoudnessLogStore();
            // The global is an ILoudnessLogStore pointer; the cast reaches the slots and signals
            // of the concrete class that the tests call and connect to.
            store = static_cast<LoudnessThread*>(g_loudnessThread);
        } else {
            // Here the store lives on the test's thread, so its slots run as plain calls. The
            // global must be set by hand, because the page is not handed a store when it is built.
            ownStore = std::make_unique<LoudnessThread>();
            store = ownStore.get();
            g_loudnessThread = store;
        }
        group = new MeasuringGroup(TestSupport::steppedClock);
        group->setObjectName(Main);
        g_configManager.addInstrumentGroup(group);
        store->slotRegisterAudioGroup(group);
        if (cached > 0)
            store->slotInsert(Main, TestSupport::loudnessRecords(cached), 0);
        poll();
    }
    // The page goes first, while the store and the group it works with still exist. The store then
    // lets go of the groups before the configuration deletes them, and the device is uninstalled
    // while the member it points to is still alive.
    ~Scene()
    {
        close();
        if (ownStore) {
            ownStore->unregisterAudioGroups();
            // ownStore itself is destroyed after this body, so the global is cleared before it
            // could dangle.
            g_loudnessThread = nullptr;
        } else {
            stopLoudnessLogStore();
        }
        g_configManager.deleteInstrumentGroups();
        HardwareDevice::install(nullptr);
        QLoggingCategory::setFilterRules(QString());
    }
    // The globals point into this object, and the destructor resets them; a copy would do so a
    // second time.
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The store's stick poll, on its own thread.
    void poll()
    {
        // A blocking queued call to an object on the caller's own thread would deadlock, so the
        // test's own store is called directly. With the threaded store the slot has finished on
        // return, but the reports it sent still wait in this thread's event queue.
        if (ownStore)
            store->slotUpdateUSBState();
        else
            QMetaObject::invokeMethod(store, "slotUpdateUSBState", Qt::BlockingQueuedConnection);
    }
    // Returns once the store has run everything queued to it before.
    void syncStore()
    {
        // Queued calls run in the order they were posted, so once this empty one has run,
        // everything posted earlier has too. A store on the test's thread has no such backlog.
        if (!ownStore)
            QMetaObject::invokeMethod(store, [] {}, Qt::BlockingQueuedConnection);
    }
    // The page as the chart opens it; with the stick poll that finds the stick ready.
    ChartIOMenu* open(ChartFileMode mode, bool polled = true)
    {
        // Only one page is open at a time: the previous one is freed here, and pointers to it must
        // not be used afterwards.
        close();
        shown = new ChartIOMenu(group, mode, TestSupport::steppedClock);
        menu.frame()->showMenuWithMenuLock(shown, false);
        menu.step(3);
        // The poll in the constructor came before this page existed. A page opened without a new
        // poll still shows "No USB stick present.", as withoutStoreNoStickIsShown() expects.
        if (polled) {
            poll();
            // Delivers the reports that a threaded store queued during the poll.
            QCoreApplication::processEvents();
            menu.step(3);
        }
        return shown;
    }
    // The frame frees the page.
    void close()
    {
        menu.frame()->removeMenuScreens();
        menu.frame()->deleteLastMenu();
        menu.frame()->removeMenuScreens();
        // From here until the next open() there is no page, and watchReports(), cutRequests() and
        // runTransfer() must not be called.
        shown = nullptr;
    }
    // Notes the status line after every report of the store, right after the page took it.
    void watchReports()
    {
        // Qt serves connections in the order they were made. The page connected itself in open(),
        // so this one, made later, runs after the page's own slot and reads the updated line.
        // Equal lines in a row are noted once.
        const auto note = [this] {
            shown->show();
            const QString line = statusLine();
            if (seen.isEmpty() || seen.last() != line)
                seen << line;
        };
        // With the page as context, the note runs on the page's thread and the connection ends
        // with the page. Call watchReports() again after each open().
        QObject::connect(store, &LoudnessThread::signalWriteSamplesDone, shown, note);
        QObject::connect(store, &LoudnessThread::signalLoggingStateChanged, shown, note);
        QObject::connect(store, &LoudnessThread::signalImportLoggingChanged, shown, note);
    }
    // The page's requests go nowhere: the test plays the store's reports itself.
    void cutRequests()
    {
        // A null receiver cuts every connection of the signal, a QSignalSpy included, so create
        // spies after this call. The store's reports to the page stay connected.
        QObject::disconnect(shown, &ChartIOMenu::signalStartLogging, nullptr, nullptr);
        QObject::disconnect(shown, &ChartIOMenu::signalStopLogging, nullptr, nullptr);
        QObject::disconnect(shown, &ChartIOMenu::signalWriteSamples, nullptr, nullptr);
        QObject::disconnect(shown, &ChartIOMenu::signalImportLoggingFile, nullptr, nullptr);
    }
    // Changes the state without any signal, so the page does not notice until the test calls
    // slotLoggingChanged(). releaseGroup() follows even when no entry was found.
    void setState(LoggingState state)
    {
        LoggingGroup* entry = store->lockGroup(Main);
        if (entry)
            entry->loggingState = state;
        store->releaseGroup(entry);
    }
    // Runs the store's reports and the menu's frames until the page's transfer ends and
    // the store has nothing left to report.
    void runTransfer()
    {
        // Waiting for events never blocks for long.
        QTimer wake;
        // WaitForMoreEvents sleeps until something arrives. The timer wakes it every 20 ms, so
        // that frames go on and the deadline is looked at even when the store is silent.
        wake.start(20);
        // Five minutes. When they run out the loop just ends, and the caller's checks of the final
        // text must catch the unfinished transfer.
        const QDeadlineTimer deadline(300000);
        while (shown->isBusy() && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            menu.step();
        }
        // The page may be done before the store is. This waits for the store, and the next line
        // delivers what it reported meanwhile. On a page that is not busy the loop is skipped and
        // only this part runs.
        syncStore();
        QCoreApplication::processEvents();
        menu.step(3);
    }
    // False when the harness could not tap the caption, in which case no frames are run.
    bool tapped(const QString& caption)
    {
        if (!menu.tap(caption))
            return false;
        menu.step(3);
        return true;
    }

    // Members are destroyed from the bottom up, so the test's own store goes before the device and
    // the menu.
    Harness menu;
    ScriptedHardwareDevice device;
    std::unique_ptr<LoudnessThread> ownStore;
    // Not owned: points to ownStore or to the store that startLoudnessLogStore() set up.
    LoudnessThread* store = nullptr;
    // Deleted through the configuration manager in the destructor, not by this pointer.
    MeasuringGroup* group = nullptr;
    ChartIOMenu* shown = nullptr;
    // Status lines gathered by watchReports(). open() does not empty it, so clear it before
    // watching a second transfer.
    QStringList seen;
};

// The "Exporting" lines in the order shown, each percentage above the one before.
bool progressRises(const QStringList& seen, const QString& verb)
{
    // Starts below zero so that a first line of 0% counts as a rise.
    int last = -1;
    int count = 0;
    for (const QString& line : seen) {
        if (!line.startsWith(verb))
            continue;
        // "Exporting: 42%" without the verb is "42%", and without its last character 42.
        const int percent = line.mid(verb.size()).chopped(1).toInt();
        if (percent <= last)
            return false;
        last = percent;
        ++count;
    }
    // A list without a single progress line is a failure, not a trivially rising one.
    return count > 0;
}

// The chart's log page: the transfers it drives over the loudness log store, the file
// list, the status lines and the buttons it leaves the operator.
class TestChartIOMenu : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each data row, so no row starts with pages
    // left by another, even when a row fails.
    void init() { MenuPages::clear(); }
    void cleanup() { MenuPages::clear(); }
    // Qt Test does not run a slot ending in "_data" as a test; it fills the rows for the slot of
    // the same name without the ending.
    void connectionsFollowTheMode_data();
    void connectionsFollowTheMode();
    void exportAndImportRoundTrip_data();
    void exportAndImportRoundTrip();
    void exportEndsWithTheStoreReport_data();
    void exportEndsWithTheStoreReport();
    void silentStoreEndsTheExport();
    void fileListColumns_data();
    void fileListColumns();
    void badFilesEndTheImport_data();
    void badFilesEndTheImport();
    void entriesThatAreNoFilesAreNotListed();
    void exportStatusLines_data();
    void exportStatusLines();
    void reportsOutsideATransferChangeNothing();
    void withoutStoreNoStickIsShown_data();
    void withoutStoreNoStickIsShown();
    void everyTextIsInTheGermanCatalogue();
    void pagesLayOutCleanly_data();
    void pagesLayOutCleanly();
};

void TestChartIOMenu::connectionsFollowTheMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("import") << int(ChartFileModeImport);
    QTest::newRow("export") << int(ChartFileModeExport);
}

// Each connection of the mode is there, none of the other mode's; a cut one would leave
// the page busy for ever.
void TestChartIOMenu::connectionsFollowTheMode()
{
    QFETCH(int, mode);
    Scene scene(10, false);
    ChartIOMenu* page = scene.open(ChartFileMode(mode));
    LoudnessThread* store = scene.store;
    const bool import = mode == ChartFileModeImport;
    // disconnect() returns true only if the connection was there, so cutting it is also the proof.
    // The page is unwired afterwards, which is why this test runs no transfer.
    QCOMPARE(QObject::disconnect(page, &ChartIOMenu::signalImportLoggingFile, store,
                                 &LoudnessThread::slotImportLoggingFile),
             import);
    QCOMPARE(QObject::disconnect(store, &LoudnessThread::signalImportLoggingChanged, page,
                                 &ChartIOMenu::slotImportLoggingChanged),
             import);
    QCOMPARE(QObject::disconnect(page, &ChartIOMenu::signalStartLogging, store, &LoudnessThread::slotStartLogging),
             !import);
    QCOMPARE(QObject::disconnect(page, &ChartIOMenu::signalStopLogging, store, &LoudnessThread::slotStopLogging),
             !import);
    QCOMPARE(QObject::disconnect(page, &ChartIOMenu::signalWriteSamples, store, &LoudnessThread::slotWriteSamples),
             !import);
    QCOMPARE(QObject::disconnect(store, &LoudnessThread::signalWriteSamplesDone, page,
                                 &ChartIOMenu::slotWriteSamplesDone),
             !import);
    // The one store report that both modes listen to.
    QVERIFY(QObject::disconnect(store, &LoudnessThread::signalLoggingStateChanged, page,
                                &ChartIOMenu::slotLoggingChanged));
    QCOMPARE(page->getTitle(), QStringLiteral("Chart Import/Export"));
    QCOMPARE(page->getHelpName(), QStringLiteral("ChartIOMenu"));
    QVERIFY(!page->isPageValid());
}

void TestChartIOMenu::exportAndImportRoundTrip_data()
{
    QTest::addColumn<bool>("desktop");
    QTest::newRow("scripted device, 100 MB free") << false;
    QTest::newRow("desktop device") << true;
}

// The page drives the export chunk by chunk: one request per report with records left,
// none after the last. The file holds every record, read by QtSql and by sqlite3, and
// imports back into the cache.
void TestChartIOMenu::exportAndImportRoundTrip()
{
    QFETCH(bool, desktop);
    Scene scene(1000, true, Harness::Landscape, desktop);
    ChartIOMenu* page = scene.open(ChartFileModeExport);
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Export database file\nbutton: Export\n" + Back);
    QSignalSpy requests(page, &ChartIOMenu::signalWriteSamples);
    QList<int> left;
    // The page as context brings the lambda to the test's thread, so the list needs no lock. It
    // gathers the records left after each report.
    QObject::connect(scene.store, &LoudnessThread::signalWriteSamplesDone, page,
                     [&left](const QString&, int, int, int records) { left << records; });
    scene.watchReports();
    QVERIFY(scene.tapped(QStringLiteral("Export")));
    QUILLON_COMPARE_TEXT(Harness::pageText().section(QLatin1Char('\n'), -2, -2) + '\n', BackDisabled);
    scene.runTransfer();
    const QStringList seen = scene.seen;
    QCOMPARE(seen.last(), QStringLiteral("Export successful."));
    QCOMPARE(seen.count(QStringLiteral("Export successful.")), 1);
    QVERIFY2(progressRises(seen, QStringLiteral("Exporting: ")), qPrintable(seen.join(" / ")));
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Export database file\nline: Export successful.\n" + Back);
    QCOMPARE(left.last(), 0);
    // Each report but those with 0 left is answered by one request. If the reports left 800, 600,
    // 400, 200 and 0 records, that makes five reports less one zero: four requests. The first
    // chunk needs none, as the store writes it on the start itself.
    QCOMPARE(requests.size(), int(left.count()) - int(left.count(0)));

    QCOMPARE(logFiles().size(), 1);
    const QString file = logFolder() + logFiles().first();
    {
        // The inner scope closes this connection before the sqlite3 program opens the same file.
        SqliteTestConnection read(file);
        QCOMPARE(read.value(QStringLiteral("select count(*) from Loudness")).toInt(), 1000);
    }
    // ThreadSanitizer lets no threaded process start another; the other trees run the program.
#ifndef __SANITIZE_THREAD__
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {file, QStringLiteral("select count(*) from Loudness;")});
    QVERIFY(sqlite.waitForFinished(60000));
    QCOMPARE(sqlite.readAllStandardOutput().trimmed(), QByteArray("1000"));
#endif

    // Three more records make the cache differ from the file, so the import can be told from doing
    // nothing. A cache of 1000 at the end shows that the file replaced the 1003 records; appending
    // would have given 2003.
    scene.store->slotInsert(Main, TestSupport::loudnessRecords(3), 0);
    QCOMPARE(scene.store->getCacheSize(Main), 1003);
    page = scene.open(ChartFileModeImport);
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Select Database File:\ncolumn: " + logFiles().first()
                             + "\ncolumn: \n" + Back);
    // The lines of the export go, and the watch is set up anew because the old connections ended
    // with the export page.
    scene.seen.clear();
    scene.watchReports();
    QVERIFY(scene.tapped(logFiles().first()));
    scene.runTransfer();
    QCOMPARE(scene.seen.last(), QStringLiteral("Import successful"));
    QVERIFY2(progressRises(scene.seen, QStringLiteral("Importing: ")), qPrintable(scene.seen.join(" / ")));
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Import database file\nline: Import successful\n" + Back);
    QCOMPARE(scene.store->getCacheSize(Main), 1000);
}

void TestChartIOMenu::exportEndsWithTheStoreReport_data()
{
    // A row count of -1 means that no log file is looked at. An empty cache is no error: the
    // export succeeds and leaves a file with 0 rows.
    QTest::addColumn<int>("cached");
    QTest::addColumn<float>("freeMb");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("rows");
    QTest::newRow("empty cache") << 0 << 100.0f << "" << "Export successful." << 0;
    QTest::newRow("4 MB free, 100,000 records")
        << 100000 << 4.0f << "" << "Error while writing to USB stick." << 200;
    QTest::newRow("logging folder is a file") << 1000 << 100.0f << "folder file"
                                              << "Error while writing to USB stick." << -1;
    QTest::newRow("stick removed and polled") << 1000 << 100.0f << "pull poll" << "No USB stick present." << -1;
    QTest::newRow("stick removed, back before the poll")
        << 1000 << 100.0f << "pull" << "Error while writing to USB stick." << -1;
    QTest::newRow("stick full during the flush") << 1000 << 100.0f << "fill" << "Error while writing to USB stick." << 600;
}

// Only a store that wrote everything shows a success; a stick pulled, full or blocked
// ends the export with Back and Help enabled, and a stick that returns changes nothing.
void TestChartIOMenu::exportEndsWithTheStoreReport()
{
    QFETCH(int, cached);
    QFETCH(float, freeMb);
    QFETCH(QString, fault);
    QFETCH(QString, status);
    QFETCH(int, rows);
    Scene scene(cached);
    scene.device.setUsbStickFreeSpaceMb(freeMb);
    // The store last polled with the constructor's 100 MB; this poll lets it see the row's value.
    scene.poll();
    if (fault == QLatin1String("folder file")) {
        // The parent folder must exist before a plain file named like the logging folder can be
        // written into it.
        QVERIFY(QDir().mkpath(getUsbStickPathWithoutOvSuffix()));
        QVERIFY(TestSupport::writeFile(logFolder().chopped(1), "in the way"));
    }
    ChartIOMenu* page = scene.open(ChartFileModeExport);
    scene.watchReports();
    // The store runs the start and the first flush step and then waits for the page.
    QVERIFY(scene.tapped(QStringLiteral("Export")));
    // From here until runTransfer() this thread handles no events, so the page cannot ask for
    // another chunk while the fault is being put in place.
    scene.syncStore();
    if (fault.startsWith(QLatin1String("pull")))
        QVERIFY(QDir(getUsbStickMountPath()).removeRecursively());
    // This poll tells the two "pull" rows apart. With it the store learns that the stick is gone
    // and the page says so; without it the folder is back in time, but the log file is not, and
    // the export ends as a write error.
    if (fault == QLatin1String("pull poll"))
        scene.poll();
    if (fault == QLatin1String("pull"))
        QVERIFY(QDir().mkpath(logFolder()));
    if (fault == QLatin1String("fill")) {
        scene.device.setUsbStickFreeSpaceMb(4.0f);
        scene.poll();
    }
    scene.runTransfer();
    QVERIFY(!page->isBusy());
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Export database file\nline: " + status + "\n" + Back);
    // One for the row that ends well, zero for the others: a success must not flash up even
    // briefly before an error.
    QCOMPARE(scene.seen.count(QStringLiteral("Export successful.")),
             int(status == QLatin1String("Export successful.")));
    if (rows >= 0) {
        QCOMPARE(logFiles().size(), 1);
        SqliteTestConnection read(logFolder() + logFiles().first());
        QCOMPARE(read.value(QStringLiteral("select count(*) from Loudness")).toInt(), rows);
    }
    // The stick comes back: the last line stays.
    QDir().mkpath(getUsbStickMountPath());
    scene.device.setUsbStickFreeSpaceMb(100.0f);
    scene.poll();
    // The page is no longer busy, so this only delivers the reports caused by the returned stick.
    scene.runTransfer();
    QCOMPARE(statusLine(), status);
}

// Ten seconds without a report end an export; the page's timer is taken off.
void TestChartIOMenu::silentStoreEndsTheExport()
{
    Scene scene(1000, false);
    TestSupport::clockMicroseconds = 0;
    // Counted before the page opens, to show later that the export adds exactly one timer and
    // takes it off again.
    const int timers = scene.menu.timerCount();
    ChartIOMenu* page = scene.open(ChartFileModeExport);
    scene.cutRequests();
    QVERIFY(scene.tapped(QStringLiteral("Export")));
    QCOMPARE(scene.menu.timerCount(), timers + 1);
    // Shows that a report restarts the wait. With a limit of ten seconds, the report comes at 9.9
    // s and the check at 19.8 s finds the page busy, as only 9.9 s have passed since. Another 0.2
    // s makes 10.1 s of silence and ends the export.
    TestSupport::clockMicroseconds += qint64(ChartIOMenu::ExportSilenceMs - 100) * 1000;
    page->slotWriteSamplesDone(Main, 1, 200, 800);
    TestSupport::clockMicroseconds += qint64(ChartIOMenu::ExportSilenceMs - 100) * 1000;
    scene.menu.step(3);
    QVERIFY(page->isBusy());
    TestSupport::clockMicroseconds += 200 * 1000;
    scene.menu.step(3);
    QVERIFY(!page->isBusy());
    QUILLON_COMPARE_TEXT(pageText(),
             "Chart Import/Export\n# Export database file\nline: Error while writing to USB stick.\n" + Back);
    QCOMPARE(scene.menu.timerCount(), timers);
}

void TestChartIOMenu::fileListColumns_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("columns");
    // Sorted by name the files are 00 to 08 and then x.DB. The first column takes entries 0 to 7
    // and shows them from 07 down; entries 8 and 9 fill the second, x.DB on top.
    QTest::newRow("landscape, 10 files") << int(Harness::Landscape) << 10
                                         << "column: 07.db | 06.db | 05.db | 04.db | 03.db | 02.db | 01.db | 00.db\n"
                                            "column: x.DB | 08.db\n";
    QTest::newRow("portrait, 10 files")
        << int(Harness::Portrait) << 10
        << "column: x.DB | 08.db | 07.db | 06.db | 05.db | 04.db | 03.db | 02.db | 01.db | 00.db\n";
    // The message takes the place of an entry in the first column, and the second column is still
    // laid out.
    QTest::newRow("landscape, none") << int(Harness::Landscape) << 0
                                     << "column: No compatible files on stick.\ncolumn: \n";
    QTest::newRow("portrait, none") << int(Harness::Portrait) << 0 << "column: No compatible files on stick.\n";
}

// The newest names on top of each column: entries 0 to 7 in the first of a landscape
// list, the rest in the second; a portrait list has one column.
void TestChartIOMenu::fileListColumns()
{
    QFETCH(int, orientation);
    QFETCH(int, count);
    QFETCH(QString, columns);
    Scene scene(10, false, Harness::Orientation(orientation));
    QVERIFY(QDir().mkpath(logFolder()));
    // The last of ten files gets an upper-case ending, which must be listed too. Its "x" sorts
    // behind the digits, making it the newest name.
    for (int file = 0; file < count; ++file)
        writeEmptyLog(logFolder() + (file == 9 ? QStringLiteral("x.DB") : QStringLiteral("0%1.db").arg(file)));
    // An ending that merely begins with "db" does not count, so the list stays at the given number
    // of files.
    QVERIFY(TestSupport::writeFile(logFolder() + "x.db3", "not listed"));
    ChartIOMenu* page = scene.open(ChartFileModeImport);
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Select Database File:\n" + columns + Back);
    QCOMPARE(page->getFiles().size(), count);
}

void TestChartIOMenu::badFilesEndTheImport_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("status");
    QTest::newRow("corrupt database") << "corrupt" << "Error reading database file.";
    QTest::newRow("random bytes") << "random" << "Error reading database file.";
    QTest::newRow("removed after the listing") << "removed" << "File not found.";
    QTest::newRow("a named pipe after the listing") << "pipe" << "Error reading database file.";
    QTest::newRow("its journal a named pipe") << "journal" << "Error reading database file.";
}

// The store's "done" after an error does not turn it into a success; Back comes back.
void TestChartIOMenu::badFilesEndTheImport()
{
    QFETCH(QString, file);
    QFETCH(QString, status);
    Scene scene(10);
    QVERIFY(QDir().mkpath(logFolder()));
    const QString path = logFolder() + file + QStringLiteral(".db");
    // "Random" but repeatable: the formula gives the same bytes in each run, from 0 to 250,
    // starting with 13 and 151.
    if (file == QLatin1String("random")) {
        QByteArray bytes;
        for (int i = 0; i < 4096; ++i)
            bytes.append(char((i * 7919 + 13) % 251));
        QVERIFY(TestSupport::writeFile(path, bytes));
    } else {
        writeEmptyLog(path);
    }
    if (file == QLatin1String("corrupt")) {
        QFile damaged(path);
        QVERIFY(damaged.open(QIODevice::ReadWrite));
        // The first 16 bytes of an SQLite file are its identifying text. They are kept, so the
        // file still passes for a database and the damage shows up only in what follows.
        QVERIFY(damaged.seek(16));
        damaged.write(QByteArray(2048, '\xA5'));
    }
    // SQLite looks for a journal under the database's name plus "-journal". Opening a named pipe
    // for reading normally blocks until somebody writes, so the import must end without waiting on
    // it.
    if (file == QLatin1String("journal"))
        QCOMPARE(::mkfifo(QFile::encodeName(path + QStringLiteral("-journal")).constData(), 0600), 0);
    ChartIOMenu* page = scene.open(ChartFileModeImport);
    QCOMPARE(page->getFiles(), QStringList{file + QStringLiteral(".db")});
    // Done only after the page has read the folder: a file missing or turned into a pipe before
    // that would not be in the list to be tapped.
    if (file == QLatin1String("removed") || file == QLatin1String("pipe"))
        QVERIFY(QFile::remove(path));
    if (file == QLatin1String("pipe"))
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QVERIFY(scene.tapped(file + QStringLiteral(".db")));
    scene.runTransfer();
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Import database file\nline: " + status + "\n" + Back);
    // A failed import leaves the cached records as they were.
    QCOMPARE(scene.store->getCacheSize(Main), 10);
}

// A named pipe among the logs, or a link to one, is never opened: the list shows at once
// without it.
void TestChartIOMenu::entriesThatAreNoFilesAreNotListed()
{
    Scene scene(10);
    QVERIFY(QDir().mkpath(logFolder()));
    writeEmptyLog(logFolder() + QStringLiteral("a.db"));
    QCOMPARE(::mkfifo(QFile::encodeName(logFolder() + QStringLiteral("b.db")).constData(), 0600), 0);
    // The link ends in ".db" as well but leads to the pipe, so the name alone must not decide what
    // is listed.
    QVERIFY(QFile::link(logFolder() + QStringLiteral("b.db"), logFolder() + QStringLiteral("c.db")));
    writeEmptyLog(logFolder() + QStringLiteral("d.db"));
    ChartIOMenu* page = scene.open(ChartFileModeImport);
    QCOMPARE(page->getFiles(), (QStringList{QStringLiteral("a.db"), QStringLiteral("d.db")}));
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Select Database File:\ncolumn: d.db | a.db\ncolumn: \n" + Back);
}

void TestChartIOMenu::exportStatusLines_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("left");
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("requests");
    // With 1000 records cached, 574 left means 426 written, 0.426, cut to 42%. One left gives
    // 0.999 and 99%, so 100% appears only when nothing is left. More left than cached would be
    // negative and is shown as 0%.
    QTest::newRow("flushing, 0.426") << int(LoggingStateUsbFlushing) << 574 << "Exporting: 42%" << 1;
    QTest::newRow("flushing, 0.999") << int(LoggingStateUsbFlushing) << 1 << "Exporting: 99%" << 1;
    QTest::newRow("flushing, none left") << int(LoggingStateUsbFlushing) << 0 << "Exporting: 100%" << 0;
    QTest::newRow("more left than cached") << int(LoggingStateUsbFlushing) << 2000 << "Exporting: 0%" << 1;
    QTest::newRow("logging") << int(LoggingStateUsbLogging) << 800 << "" << 1;
}

// Played reports of the store: the truncated percentage while flushing, an empty line
// while logging, Back and Help disabled throughout; one request per report with
// records left.
void TestChartIOMenu::exportStatusLines()
{
    QFETCH(int, state);
    QFETCH(int, left);
    QFETCH(QString, line);
    QFETCH(int, requests);
    Scene scene(1000, false);
    ChartIOMenu* page = scene.open(ChartFileModeExport);
    scene.cutRequests();
    // Created after cutRequests(), which would have disconnected the spy too.
    QSignalSpy asked(page, &ChartIOMenu::signalWriteSamples);
    QVERIFY(scene.tapped(QStringLiteral("Export")));
    // Before the store reports a state, the stick-ready state is not taken for an end.
    page->slotWriteSamplesDone(Main, 1, 200, 0);
    scene.menu.step(3);
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Export database file\nline: \n" + BackDisabled);
    // Drops what was asked so far, so that only the report played below is counted.
    asked.clear();
    scene.setState(LoggingState(state));
    page->slotLoggingChanged(Main);
    page->slotWriteSamplesDone(Main, 1, 200, left);
    scene.menu.step(3);
    QUILLON_COMPARE_TEXT(pageText(), "Chart Import/Export\n# Export database file\nline: " + line + "\n" + BackDisabled);
    QCOMPARE(asked.size(), requests);
    // value() on an empty spy gives an empty list and then an empty string, so the row without a
    // request needs no case of its own.
    QCOMPARE(asked.value(0).value(0).toString(), requests ? Main : QString());
    QVERIFY(page->isBusy());
}

// Reports of another group, and import reports while no import runs, leave the page.
void TestChartIOMenu::reportsOutsideATransferChangeNothing()
{
    Scene scene(1000, false);
    ChartIOMenu* exporter = scene.open(ChartFileModeExport);
    scene.cutRequests();
    QVERIFY(scene.tapped(QStringLiteral("Export")));
    QSignalSpy asked(exporter, &ChartIOMenu::signalWriteSamples);
    scene.setState(LoggingStateUsbFlushing);
    exporter->slotLoggingChanged(Main);
    // 500 of 1000 records left: 50%, and one request for the next chunk.
    exporter->slotWriteSamplesDone(Main, 1, 200, 500);
    scene.menu.step(3);
    const QString halfway = pageText();
    QVERIFY(halfway.contains(QStringLiteral("line: Exporting: 50%\n")));
    // The ready state would end Main's export if the page took the reports below for its own. They
    // name another group, so the page must stay half way and busy.
    scene.setState(LoggingStateUsbReady);
    exporter->slotLoggingChanged(QStringLiteral("Other"));
    exporter->slotWriteSamplesDone(QStringLiteral("Other"), 1, 200, 0);
    scene.menu.step(3);
    QUILLON_COMPARE_TEXT(pageText(), halfway);
    QCOMPARE(asked.size(), 1);
    QVERIFY(exporter->isBusy());

    QVERIFY(QDir().mkpath(logFolder()));
    writeEmptyLog(logFolder() + QStringLiteral("a.db"));
    // Opening the import page frees the exporter, which must not be used from here on.
    ChartIOMenu* importer = scene.open(ChartFileModeImport);
    const QString list = pageText();
    QVERIFY(list.contains(QStringLiteral("column: a.db\n")));
    importer->slotImportLoggingChanged(LoadLoggingStatusDone, 1.0f);
    // The list holds one file, so index 1 lies just past its end and -1 before its start. Neither
    // may begin an import.
    importer->onImportFile(1);
    importer->onImportFile(-1);
    scene.menu.step(3);
    QUILLON_COMPARE_TEXT(pageText(), list);
    QVERIFY(!importer->isBusy());
    QVERIFY(!importer->isFinished());
}

void TestChartIOMenu::withoutStoreNoStickIsShown_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("subtitle");
    QTest::newRow("import") << int(ChartFileModeImport) << "Import database file";
    QTest::newRow("export") << int(ChartFileModeExport) << "Export database file";
}

// Without the store, and with it before the stick poll, the page waits for a stick
// and may be left.
void TestChartIOMenu::withoutStoreNoStickIsShown()
{
    QFETCH(int, mode);
    QFETCH(QString, subtitle);
    const QString expected = "Chart Import/Export\n# " + subtitle + "\nline: No USB stick present.\n" + Back;
    {
        // The scene ends with this block, so its store and globals are gone before the second part
        // sets up a menu without them.
        Scene scene(10, false);
        scene.open(ChartFileMode(mode), false);
        QUILLON_COMPARE_TEXT(pageText(), expected);
    }
    Harness menu;
    menu.frame()->init();
    ILoudnessLogStore* saved = g_loudnessThread;
    g_loudnessThread = nullptr;
    auto* page = new ChartIOMenu(nullptr, ChartFileMode(mode));
    menu.frame()->showMenuWithMenuLock(page, false);
    menu.step(3);
    // Called directly, since without a stick the page shows no button to tap. With neither store
    // nor group, both calls must leave the page as it is.
    page->onExportFile();
    page->onImportFile(0);
    menu.step(3);
    QUILLON_COMPARE_TEXT(pageText(), expected);
    // The same steps as Scene::close(), done by hand because this part has no Scene. The page is
    // freed before the global store pointer is put back.
    menu.frame()->removeMenuScreens();
    menu.frame()->deleteLastMenu();
    menu.frame()->removeMenuScreens();
    g_loudnessThread = saved;
}

// The lists, the progress and every final line in both modes.
void TestChartIOMenu::everyTextIsInTheGermanCatalogue()
{
    TestSupport::GermanMisses german;
    QVERIFY(german.load());
    Scene scene(1000, false);
    QVERIFY(QDir().mkpath(logFolder()));
    QVERIFY(QCoreApplication::installTranslator(&german));
    // Declared after the translator and the scene, so it runs before either is destroyed, and also
    // when a QVERIFY leaves the test early.
    const auto guard = qScopeGuard([&german] { QCoreApplication::removeTranslator(&german); });
    // Not polled, so the page with the missing stick is translated first. The next page finds the
    // folder still empty and asks for the text of an empty list; a.db is written only after that.
    scene.open(ChartFileModeImport, false)->getTitle();
    scene.open(ChartFileModeImport);
    writeEmptyLog(logFolder() + QStringLiteral("a.db"));
    for (LoadLoggingStatus end : {LoadLoggingStatusNoStick, LoadLoggingStatusNoFile, LoadLoggingStatusOpenFailed,
                                  LoadLoggingStatusDone}) {
        ChartIOMenu* page = scene.open(ChartFileModeImport);
        scene.cutRequests();
        // Starts the import by index rather than by a tap. The requests are cut, so the store does
        // not answer and each ending can be played in turn.
        page->onImportFile(0);
        page->slotImportLoggingChanged(LoadLoggingStatusLoading, 0.5f);
        scene.menu.step(3);
        page->slotImportLoggingChanged(end, 1.0f);
        scene.menu.step(3);
    }
    for (LoggingState end : {LoggingStateUsbNoStick, LoggingStateUsbFailed, LoggingStateUsbReady}) {
        ChartIOMenu* page = scene.open(ChartFileModeExport);
        scene.cutRequests();
        scene.tapped(QStringLiteral("Export"));
        // The flushing state must be reported before the ending: until the page has seen a state
        // of the running export, it does not take the ready state for an end.
        scene.setState(LoggingStateUsbFlushing);
        page->slotLoggingChanged(Main);
        page->slotWriteSamplesDone(Main, 1, 200, 0);
        scene.menu.step(3);
        scene.setState(end);
        page->slotLoggingChanged(Main);
        scene.menu.step(3);
        // Makes sure each ending was reached, as otherwise its text would never have been looked
        // up.
        QVERIFY(page->isFinished());
    }
    QVERIFY2(german.misses.isEmpty(), qPrintable(QStringList(german.misses.values()).join(QLatin1Char('\n'))));
}

void TestChartIOMenu::pagesLayOutCleanly_data()
{
    Harness::addVariantRows();
}

// The file list of ten files and an export half way.
void TestChartIOMenu::pagesLayOutCleanly()
{
    QFETCH(int, orientation);
    QFETCH(int, scheme);
    Scene scene(1000, false, Harness::Orientation(orientation), false, Harness::Scheme(scheme));
    QVERIFY(QDir().mkpath(logFolder()));
    // Ten files with long names fill both columns in landscape and the single one in portrait.
    for (int file = 0; file < 10; ++file)
        writeEmptyLog(logFolder() + QStringLiteral("OV5_Main_S_24-03-05_07-08-0%1.db").arg(file));
    scene.open(ChartFileModeImport);
    // The harness describes what is wrong with the picture; an empty text means it found nothing.
    QString wrong = scene.menu.checkPicture(QStringLiteral("import"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    ChartIOMenu* page = scene.open(ChartFileModeExport);
    scene.cutRequests();
    scene.tapped(QStringLiteral("Export"));
    scene.setState(LoggingStateUsbFlushing);
    page->slotLoggingChanged(Main);
    page->slotWriteSamplesDone(Main, 1, 200, 574);
    scene.menu.step(3);
    wrong = scene.menu.checkPicture(QStringLiteral("export"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

} // namespace ChartIOMenuTest

using ChartIOMenuTest::TestChartIOMenu;
// The class is declared with Q_OBJECT in a source file, so the moc output has to be included below
// for its meta-object to be built.
QUILLON_TEST(TestChartIOMenu)
#include "tst_chartiomenu.moc"
