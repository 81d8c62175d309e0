/*
 * Runs a firmware update in a worker thread and reports on it from a timer. The constructor starts
 * both; onTimer() then polls the thread and moves the phase once, from running to failed or
 * finished, after which it removes the timer and refreshes the buttons. The phase also decides
 * what Back does: it is hidden during the update, leaves the page after a failure and requests a
 * reboot after a success.
 */
#include "updatemenu.h"

#include "application/debug.h"
#include "application/instruments.h"
#include "application/threads.h"
#include "client/ovlibmode.h"
#include "hardware/hardware.h"
#include "menu/updatethread.h"
#include "menu/updatetimer.h"
#include "menubase/expandingspacer.h"
#include "menubase/label.h"
#include "menubase/menuframe.h"

#include <QCoreApplication>
#include <QThread>

namespace {

constexpr int StartPauseMs = 10;
constexpr int StarCycle = 8;

} // namespace

UpdateMenu::UpdateMenu(const QString& baseName, const QString& fileName, MicrosecondClock clock)
    : baseName(baseName)
    , fileName(fileName)
{
    TRACE_FUNCTION();
    // Paired with setHighThreadPriority() in the destructor, so the change lasts as long as the
    // page exists.
    setLowThreadPriority();
    updateTimer = std::make_unique<UpdateTimer>(TimerPeriodMs, this, clock);
    if (g_instruments)
        g_instruments->addTimer(updateTimer.get());
    updateThread = new UpdateThread(baseName, fileName);
    updateThread->start();
    // Holds up the caller for 10 ms while the new thread gets going. Nothing relies on its
    // progress by then, as onTimer() polls for the end.
    QThread::msleep(StartPauseMs);
}

UpdateMenu::~UpdateMenu()
{
    TRACE_FUNCTION();
    // g_instruments was given a raw pointer, so the timer must leave it before being destroyed.
    // The update thread may still be running, so it is handed to deleteWhenFinished() and not
    // deleted here.
    stopTimer();
    updateTimer.reset();
    if (updateThread)
        updateThread->deleteWhenFinished();
    updateThread = nullptr;
    setHighThreadPriority();
}

void UpdateMenu::show()
{
    TRACE_FUNCTION();
    createMainAndDetailContent(false);
    // Without a content panel the pointer stays null and setStatus() does nothing, so it cannot
    // reach a label of an earlier build.
    statusLabel = nullptr;
    if (mainContent) {
        new Label(mainContent, QCoreApplication::translate("UpdateMenu", "Firmware: %1").arg(baseName),
                  Qt::AlignLeft | Qt::AlignVCenter);
        statusLabel = new Label(mainContent, QStringLiteral(" "), Qt::AlignLeft | Qt::AlignVCenter);
        new ExpandingSpacer(mainContent);
    }
    finishContent();
}

QString UpdateMenu::getTitle()
{
    return QCoreApplication::translate("UpdateMenu", "Firmware Update");
}

QString UpdateMenu::getHelpName()
{
    return QStringLiteral("UpdateMenu");
}

bool UpdateMenu::onBack()
{
    TRACE_FUNCTION();
    if (phase == PhaseFinished)
        quillon::reboot();
    return true;
}

QString UpdateMenu::getBackButtonName()
{
    if (phase == PhaseFinished)
        return QCoreApplication::translate("UpdateMenu", "Reboot");
    return MenuScreen::getBackButtonName();
}

void UpdateMenu::updateMainButtons()
{
    TRACE_FUNCTION();
    if (!g_menuFrame || !g_menuFrame->getBackButton())
        return;
    const bool back = phase != PhaseRunning;
    g_menuFrame->getBackButton()->setText(getBackButtonName());
    g_menuFrame->getBackButton()->setVisible(back);
    OvLibMode::emitBackButton(back);
    g_menuFrame->getSaveButton()->setVisible(false);
    g_menuFrame->getCancelButton()->setVisible(false);
    g_menuFrame->getHelpButton()->setVisible(false);
}

void UpdateMenu::onTimer()
{
    TRACE_FUNCTION();
    ++tickCount;
    const int previous = phase;
    if (phase == PhaseRunning) {
        // The remainder gives 0 to 7 stars: tick 7 shows seven, tick 8 none, and the row grows
        // again.
        setStatus(QCoreApplication::translate("UpdateMenu", "Update in progress. This will take up to 10 minutes.")
                  + QLatin1Char(' ') + QString(tickCount % StarCycle, QLatin1Char('*')));
        // Comes after the progress text, so that on the last tick the result text replaces it.
        phase = finishedPhase();
    }
    // The first change of phase ends the polling, so the result text stays and finishedPhase()
    // does not request the reboot again.
    if (phase == previous)
        return;
    stopTimer();
    updateMainButtons();
}

void UpdateMenu::setStatus(const QString& text)
{
    if (statusLabel)
        statusLabel->setText(text);
}

int UpdateMenu::finishedPhase()
{
    if (!updateThread || !updateThread->isFinished())
        return PhaseRunning;
    const int exitCode = updateThread->getExitCode();
    // An exit code of 3 shows "error code 3" and gives PhaseFailed, without a reboot.
    if (exitCode != 0) {
        setStatus(QCoreApplication::translate("UpdateMenu", "Update failed, error code %1").arg(exitCode));
        return PhaseFailed;
    }
    setStatus(QCoreApplication::translate("UpdateMenu", "Update finished, click Reboot"));
    // Requested without waiting for a press. If the call returns, the phase becomes finished and
    // the Back button, now named Reboot, can request it again.
    quillon::reboot();
    return PhaseFinished;
}

void UpdateMenu::stopTimer()
{
    // Runs at the end of the update and again in the destructor, so removeTimer() has to accept a
    // timer that was already removed.
    if (g_instruments && updateTimer)
        g_instruments->removeTimer(updateTimer.get());
}
