/*
 * Copies the trace ring out in call order while other threads may still be recording, and lets a
 * single caller claim the one-time print. No lock is taken: each slot's sequence number shows
 * whether its content belongs to the expected call.
 */
#include "functiontracering.h"

#include "application/debug.h"

FunctionTraceRing::Slot FunctionTraceRing::s_slots[FunctionTraceRing::Size];
std::atomic<unsigned long long> FunctionTraceRing::s_callCounter{0};
std::atomic<bool> FunctionTraceRing::s_printed{false};

int FunctionTraceRing::collect(tagCallStack* entries)
{
    const unsigned long long total = s_callCounter.load(std::memory_order_acquire);
    // With 256 slots and 300 recorded calls, reading starts at call 44, the oldest one that can
    // still be there.
    const unsigned long long first = total > Size ? total - Size : 0;
    int count = 0;
    for (unsigned long long call = first; call < total; ++call) {
        const Slot& slot = s_slots[call % Size];
        if (slot.sequence.load(std::memory_order_acquire) != call + 1)
            continue;
        // The acquire loads keep the second sequence check from moving ahead of these reads.
        const tagCallStack entry(slot.function.load(std::memory_order_acquire),
                                 slot.file.load(std::memory_order_acquire),
                                 slot.level.load(std::memory_order_acquire),
                                 slot.threadHandle.load(std::memory_order_acquire), call);
        // A slot that a newer scope took over while it was read is left out.
        if (slot.sequence.load(std::memory_order_relaxed) != call + 1)
            continue;
        entries[count++] = entry;
    }
    return count;
}

bool FunctionTraceRing::claimPrint()
{
    // The exchange returns the previous value, so exactly one caller sees false and wins.
    return !s_printed.exchange(true);
}
