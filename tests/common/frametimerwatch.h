#pragma once

#include <QHash>
#include <QObject>

// Counts the ticks of the frame timers that run in the event loop, including those of a
// plug-in loaded at run time: an application-wide event filter sees the timer event of
// every QTimer with the frame interval.
class FrameTimerWatch : public QObject
{
public:
    FrameTimerWatch();
    ~FrameTimerWatch() override;

    // How many frame timers have ticked since the watch began.
    int timerCount() const { return int(m_ticks.size()); }
    // The fewest ticks of any of them; 0 while none has ticked.
    int fewestTicks() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, int> m_ticks;
};
