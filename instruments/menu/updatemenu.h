#pragma once

#include "menubase/menuscreen.h"
#include "utility/profile.h"

#include <QString>

#include <memory>

class Label;
class UpdateThread;
class UpdateTimer;

// "Firmware Update": runs the device's update program on a thread of its own from
// creation on, shows its progress once a second and then its result; Back (then
// "Reboot" after a successful update) appears only when the program has ended. The
// GUI thread runs at low priority while the page exists. GUI thread only.
class UpdateMenu : public MenuScreen
{
public:
    enum Phase : int {
        PhaseRunning = 0,
        PhaseFinished = 1,
        PhaseFailed = 2,
    };
    static constexpr int TimerPeriodMs = 1000;

    // The clock times the progress steps; null is the system clock.
    UpdateMenu(const QString& baseName, const QString& fileName, MicrosecondClock clock = nullptr);
    // A program still running keeps its thread, which goes once the program has ended;
    // the page's timer goes at once, so nothing reboots afterwards.
    ~UpdateMenu() override;

    void show() override;
    QString getTitle() override;
    QString getHelpName() override;
    bool onBack() override;
    QString getBackButtonName() override;
    void updateMainButtons() override;

    // One progress step: the stars, and the result once the program has ended.
    void onTimer();

    int getPhase() const { return phase; }
    int getTickCount() const { return tickCount; }
    UpdateThread* getUpdateThread() const { return updateThread; }

private:
    void setStatus(const QString& text);
    // Reads the program's end; the phase it leads to, or the running phase.
    int finishedPhase();
    void stopTimer();

    QString baseName;
    QString fileName;
    // Made by every show(); the content panel owns it.
    Label* statusLabel = nullptr;
    int phase = PhaseRunning;
    int tickCount = 0;
    std::unique_ptr<UpdateTimer> updateTimer;
    // Owned; handed to itself when the page goes while the program runs.
    UpdateThread* updateThread = nullptr;
};
