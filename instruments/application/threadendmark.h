#pragma once

#include <QThread>

#include <atomic>

// Lets the thread that joins a QThread see everything its run() did. Qt's own join waits
// on a futex that ThreadSanitizer cannot see: run() marks its end as its last act and
// join() reads the mark after QThread::wait, which states the order that wait gives.
class ThreadEndMark
{
public:
    void markEnded() { ended.store(true, std::memory_order_release); }
    // Waits for the thread; returns at once when it never started.
    void join(QThread& thread)
    {
        thread.wait();
        ended.load(std::memory_order_acquire);
    }

private:
    std::atomic<bool> ended{false};
};
