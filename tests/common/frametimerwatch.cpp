/*
 * Counts the timer events of each matching QTimer from construction to destruction, and passes
 * every event on, so watching changes nothing for the timers.
 */
#include "frametimerwatch.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>

namespace {

constexpr int FrameIntervalMs = 33;

} // namespace

FrameTimerWatch::FrameTimerWatch()
{
    QCoreApplication::instance()->installEventFilter(this);
}

FrameTimerWatch::~FrameTimerWatch()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

int FrameTimerWatch::fewestTicks() const
{
    if (m_ticks.isEmpty())
        return 0;
    return *std::min_element(m_ticks.cbegin(), m_ticks.cend());
}

bool FrameTimerWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Timer)
        return false;
    // Null for other receivers. The id is compared too because startTimer() can give a QTimer
    // object further timers of its own.
    const QTimer* timer = qobject_cast<QTimer*>(watched);
    if (timer && timer->interval() == FrameIntervalMs
        && static_cast<QTimerEvent*>(event)->timerId() == timer->timerId())
        ++m_ticks[watched];
    return false;
}
