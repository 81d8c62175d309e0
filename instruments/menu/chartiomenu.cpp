/*
 * Runs one import or export between a group's loudness data and the USB stick as a small state
 * machine: idle, busy, finished. A button handler sets busy and emits a request; the store's
 * reports come back through the slots, which update the status fields, call finish() when an end
 * is recognised and then have the page shown again. show() derives the content from those fields
 * alone, so they must be up to date before each showThis(). Once finished, a page starts no second
 * transfer. For exports a watch timer, reset by every report that counts, ends the wait if the
 * store falls silent.
 */
#include "menu/chartiomenu.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "client/ovlibmode.h"
#include "config/instrumentgroup/audiogroup.h"
#include "menu/chartiowatchtimer.h"
#include "menubase/expandingspacer.h"
#include "menubase/group.h"
#include "menubase/horizontallayout.h"
#include "menubase/label.h"
#include "menubase/menuframe.h"
#include "menubase/menuwindow.h"
#include "menubase/subtitle.h"
#include "menubase/verticallayout.h"

#include <QCoreApplication>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int ContentBorder = 6;
constexpr int ColumnGap = 10;

QString noStickText()
{
    return QCoreApplication::translate("ChartIOMenu", "No USB stick present.");
}

QString writeErrorText()
{
    return QCoreApplication::translate("ChartIOMenu", "Error while writing to USB stick.");
}

// The verb as translated, the truncated percentage and "%".
QString progressText(const QString& verb, float progress)
{
    return verb + QString::number(ChartIOMenu::percentOf(progress)) + QLatin1Char('%');
}

} // namespace

ChartIOMenu::ChartIOMenu(AudioGroup* group, ChartFileMode mode, MicrosecondClock clock)
    : group(group)
    , mode(mode)
    , store(qobject_cast<LoudnessThread*>(g_loudnessThread))
    , watchTimer(std::make_unique<ChartIOWatchTimer>(ExportSilenceMs, this, clock))
{
    TRACE_FUNCTION();
    // It moves the log of a group of the loaded preset.
    setBoundToPreset(true);
    // A missing store or group is folded into one case: store becomes null, so later code tests
    // only that, and the state chosen makes the page show the "no stick" text.
    if (!store || !group) {
        store = nullptr;
        loggingState = LoggingStateUsbNoStick;
        return;
    }
    // The connection comes first so that a state change set off by the next call is not missed.
    // The state is then also read directly, so the first show() need not wait for a report.
    connectStore();
    store->slotSetLoggingMode(groupName(), LoggingModeUsb);
    loggingState = store->getLoggingState(groupName());
}

ChartIOMenu::~ChartIOMenu()
{
    TRACE_FUNCTION();
    // The frame loop holds a plain pointer to the timer, which is freed together with this page;
    // it has to be taken out of the loop before that.
    if (g_instruments)
        g_instruments->removeTimer(watchTimer.get());
}

void ChartIOMenu::connectStore()
{
    if (mode == ChartFileModeImport) {
        // Direct: the store's import takes what it needs of the group on this thread and
        // queues the reading itself.
        connect(this, &ChartIOMenu::signalImportLoggingFile, store, &LoudnessThread::slotImportLoggingFile,
                Qt::DirectConnection);
        connect(store, &LoudnessThread::signalImportLoggingChanged, this, &ChartIOMenu::slotImportLoggingChanged);
    } else {
        connect(this, &ChartIOMenu::signalStartLogging, store, &LoudnessThread::slotStartLogging);
        connect(this, &ChartIOMenu::signalStopLogging, store, &LoudnessThread::slotStopLogging);
        connect(this, &ChartIOMenu::signalWriteSamples, store, &LoudnessThread::slotWriteSamples);
        connect(store, &LoudnessThread::signalWriteSamplesDone, this, &ChartIOMenu::slotWriteSamplesDone);
    }
    connect(store, &LoudnessThread::signalLoggingStateChanged, this, &ChartIOMenu::slotLoggingChanged);
}

QString ChartIOMenu::groupName() const
{
    // Without a group the name is empty.
    return group ? group->getObjectName() : QString();
}

QString ChartIOMenu::getTitle()
{
    return tr("Chart Import/Export");
}

QString ChartIOMenu::getHelpName()
{
    return QStringLiteral("ChartIOMenu");
}

bool ChartIOMenu::isPageValid()
{
    return false;
}

void ChartIOMenu::updateMainButtons()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getBackButton() || !g_menuFrame->getSaveButton())
        return;
    g_menuFrame->getSaveButton()->setVisible(false);
    g_menuFrame->getCancelButton()->setVisible(false);
    for (MenuButton* button : {g_menuFrame->getBackButton(), g_menuFrame->getHelpButton()}) {
        button->setVisible(true);
        // Both buttons follow busy, so this has to run after each change of it; finish() and the
        // two start handlers do so.
        button->setEnabled(!busy);
        button->repaint();
    }
    OvLibMode::emitBackButton(!busy);
}

int ChartIOMenu::percentOf(float progress)
{
    // Written as a negation so that NaN, for which every comparison is false, also ends up as 0.
    if (!(progress > 0.0f))
        return 0;
    if (progress >= 1.0f)
        return 100;
    // Truncates, so 0.999 gives 99 and 100 is shown only once progress has reached 1.
    return int(100.0f * progress);
}

void ChartIOMenu::show()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getMenuWindow())
        return;
    Group* panel = clearContentPanel();
    panel->setLayout(new VerticalLayout(ContentBorder, ContentBorder, ContentBorder, ContentBorder));
    if (mode == ChartFileModeImport)
        showImport();
    else
        showExport();
    finishContent();
}

Widget* ChartIOMenu::addContent(const QString& subtitle)
{
    Widget* panel = g_menuFrame->getMenuWindow()->getContentPanel();
    new Subtitle(panel, subtitle);
    return new Group(panel, new VerticalLayout(ContentBorder, ContentBorder, ContentBorder, ContentBorder));
}

void ChartIOMenu::addStatusLine(Widget* parent, const QString& text)
{
    new Label(parent, text, Qt::AlignLeft | Qt::AlignVCenter);
}

// A finished transfer keeps its last line, whatever is reported afterwards.
void ChartIOMenu::showImport()
{
    Widget* content = nullptr;
    // Tested before the stick's state, so a state report arriving in the middle of an import does
    // not replace its progress line with the file list or the stick message.
    if (finished || busy) {
        content = addContent(tr("Import database file"));
        addStatusLine(content, finished ? finalText : importStatusText());
    } else if (loggingState == LoggingStateUsbNoStick) {
        content = addContent(tr("Import database file"));
        addStatusLine(content, noStickText());
    } else if (loggingState == LoggingStateUsbReady) {
        // The list is read anew at each build, and the buttons made from it carry positions in
        // exactly this version.
        files = store ? store->getValidLoggingFiles(group) : QStringList();
        content = addContent(tr("Select Database File:"));
        addFileColumns(content);
        // Returns early because addFileColumns() puts a spacer into each column itself.
        return;
    }
    if (content)
        new ExpandingSpacer(content);
}

QString ChartIOMenu::importStatusText() const
{
    // Any other status gives an empty line, for instance the start value that onImportFile() sets
    // before the first report.
    if (importStatus == LoadLoggingStatusLoading)
        return progressText(tr("Importing: "), progress);
    return QString();
}

void ChartIOMenu::addFileColumns(Widget* content)
{
    const int columnCount = MenuFrame::isPortrait() ? 1 : 2;
    auto* row = new Group(content, new HorizontalLayout(ContentBorder, ContentBorder, ContentBorder, ContentBorder));
    std::vector<Widget*> columns;
    for (int column = 0; column < columnCount; ++column) {
        // The outer edges get no margin and the inner ones 10 each. A single portrait column is
        // first and last at once and so gets none.
        const int left = column == 0 ? 0 : ColumnGap;
        const int right = column == columnCount - 1 ? 0 : ColumnGap;
        columns.push_back(new Group(row, new VerticalLayout(left, 0, right, 0)));
    }
    if (files.isEmpty())
        addStatusLine(columns.front(), tr("No compatible files on stick."));
    // Newest names last in the folder, so each column lists its entries falling from the top.
    for (int index = int(files.size()) - 1; index >= 0; --index) {
        // With 12 files in landscape, 11 down to 8 go into the second column and 7 down to 0 into
        // the first; in portrait all go into one. The button keeps the index into files, whatever
        // its place on the page.
        Widget* column = columnCount == 1 || index < FirstColumnEntries ? columns.front() : columns.back();
        addIntButton(column, files.at(index), &ChartIOMenu::onImportFile, index);
    }
    for (Widget* column : columns)
        new ExpandingSpacer(column);
}

void ChartIOMenu::showExport()
{
    Widget* content = addContent(tr("Export database file"));
    if (finished) {
        addStatusLine(content, finalText);
    } else if (busy) {
        // State 4 before the end: the store wrote everything and its last report is on the way.
        const bool flushing = exportStateHeard
            && (loggingState == LoggingStateUsbFlushing || loggingState == LoggingStateUsbReady);
        addStatusLine(content, flushing ? progressText(tr("Exporting: "), progress) : QString());
    } else if (loggingState == LoggingStateUsbNoStick) {
        addStatusLine(content, noStickText());
    } else if (loggingState == LoggingStateUsbReady) {
        addButton(content, QStringLiteral("Export"), &ChartIOMenu::onExportFile);
    }
    new ExpandingSpacer(content);
}

void ChartIOMenu::onExportFile()
{
    TRACE_FUNCTION();
    if (mode != ChartFileModeExport || busy || finished || !store)
        return;
    // Taken once, before the start, as the fixed base for the percentage.
    total = store->getCacheSize(groupName());
    busy = true;
    progress = 0.0f;
    // When the export starts, loggingState normally still says "ready", the same value that later
    // marks the end. Clearing this flag and lastLeft keeps that old state from being taken for a
    // finished export.
    exportStateHeard = false;
    lastLeft = -1;
    // Reset before it joins the frame loop, so the silence is counted from the start of the export
    // and not from the opening of the page.
    watchTimer->reset();
    if (g_instruments)
        g_instruments->addTimer(watchTimer.get());
    // The frame's buttons are shared by all pages, so they are touched only while this page is the
    // active one.
    if (g_menuFrame && g_menuFrame->getActiveMenuScreen() == this)
        updateMainButtons();
    // The two requests are queued in this order, so the store handles the start before the stop.
    emit signalStartLogging(groupName());
    emit signalStopLogging(groupName());
    showThis();
}

void ChartIOMenu::onImportFile(int index)
{
    TRACE_FUNCTION();
    if (mode != ChartFileModeImport || busy || finished || !store)
        return;
    if (index < 0 || index >= files.size()) {
        std::printf("warning: ChartIOMenu::onImportFile: no file %i in the list, size: %i\n", index,
                    int(files.size()));
        return;
    }
    // Set before the signal goes out: the import slot is connected directly and runs inside the
    // emit, and a report sent back during it would be dropped if busy were still false.
    busy = true;
    progress = 0.0f;
    importStatus = LoadLoggingStatusNoStick;
    if (g_menuFrame && g_menuFrame->getActiveMenuScreen() == this)
        updateMainButtons();
    emit signalImportLoggingFile(group, files.at(index));
    showThis();
}

void ChartIOMenu::onExportSilent()
{
    TRACE_FUNCTION();
    // A timer call that comes after the export has ended must not replace its result.
    if (!busy || mode != ChartFileModeExport)
        return;
    std::printf("warning: ChartIOMenu: no report from the loudness log store for %i ms, export of %s given up\n",
                ExportSilenceMs, qPrintable(groupName()));
    finish(writeErrorText());
    showThis();
}

// The final statuses end the import at once: the store may send "done" right after an
// error, which must not turn it into a success.
void ChartIOMenu::slotImportLoggingChanged(LoadLoggingStatus status, float progressPct)
{
    TRACE_FUNCTION();
    // finish() clears busy, so after "open failed" a following "done" stops here and the error
    // text stays.
    if (mode != ChartFileModeImport || !busy)
        return;
    importStatus = status;
    progress = progressPct;
    switch (status) {
    case LoadLoggingStatusNoStick:
        finish(noStickText());
        break;
    case LoadLoggingStatusNoFile:
        finish(tr("File not found."));
        break;
    case LoadLoggingStatusOpenFailed:
        finish(tr("Error reading database file."));
        break;
    case LoadLoggingStatusDone:
        finish(tr("Import successful"));
        break;
    default:
        break;
    }
    showThis();
}

void ChartIOMenu::slotLoggingChanged(QString audioGroupName)
{
    TRACE_FUNCTION();
    // The name says which group a report concerns; those for other groups are ignored.
    if (!store || audioGroupName != groupName())
        return;
    loggingState = store->getLoggingState(audioGroupName);
    if (busy && mode == ChartFileModeExport) {
        exportStateHeard = true;
        watchTimer->reset();
        checkExportEnd();
    }
    showThis();
}

void ChartIOMenu::slotWriteSamplesDone(QString audioGroupName, int timetaken, int written, int left)
{
    TRACE_FUNCTION();
    Q_UNUSED(timetaken);
    Q_UNUSED(written);
    if (audioGroupName != groupName() || mode != ChartFileModeExport || !busy)
        return;
    // A chunk report proves that the store is alive, just as a state report does.
    watchTimer->reset();
    lastLeft = left;
    // With 200 records at the start and 50 left, progress is 0.75. Should more than 200 be left,
    // it turns negative and percentOf() shows 0. An empty cache has no base to divide by and jumps
    // from 0 to 1.
    if (total > 0)
        progress = float(total - left) / float(total);
    else
        progress = left == 0 ? 1.0f : 0.0f;
    // Each report with records left asks for the next chunk, so the store writes no faster than
    // this page answers; at 0 left the requests stop.
    if (left > 0)
        emit signalWriteSamples(audioGroupName);
    checkExportEnd();
    showThis();
}

// The state is read when a report arrives and may be newer than the chunk reports still
// queued: a stick that is not full at state 4 means the store wrote everything, and the
// chunk report of 0 left that it sends last is waited for.
void ChartIOMenu::checkExportEnd()
{
    // Until the first state report of this export, loggingState may still date from before it and
    // says nothing about the end.
    if (!busy || !exportStateHeard)
        return;
    // The order of the tests matters: a full stick is looked for before the record count, so 0
    // left on a stick below the minimum still ends as a write error. In the ready state with 30
    // left, or with no chunk report yet, no branch applies and the export goes on waiting.
    if (loggingState == LoggingStateUsbNoStick)
        finish(noStickText());
    else if (loggingState == LoggingStateUsbFailed)
        finish(writeErrorText());
    else if (loggingState == LoggingStateUsbReady && isStickFull())
        finish(writeErrorText());
    else if (loggingState == LoggingStateUsbReady && lastLeft == 0)
        finish(tr("Export successful."));
}

bool ChartIOMenu::isStickFull() const
{
    return store && store->getFreeDiskSpace() < LoudnessThread::MinFreeMb;
}

void ChartIOMenu::finish(const QString& text)
{
    // busy must be cleared before updateMainButtons(), which enables Back and Help from it. The
    // page is not redrawn here; the callers do that with showThis() afterwards.
    busy = false;
    finished = true;
    finalText = text;
    if (g_instruments)
        g_instruments->removeTimer(watchTimer.get());
    if (g_menuFrame && g_menuFrame->getActiveMenuScreen() == this)
        updateMainButtons();
}
