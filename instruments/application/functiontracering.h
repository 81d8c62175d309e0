#pragma once

#include <atomic>

struct tagCallStack;
class FunctionTraceAccess;

// The last Size trace scopes opened on any thread and the flag of the printed dump,
// process-wide: the ring fills from program start and wraps for ever. Scopes are
// recorded without a lock, so that every thread may enter them at once.
class FunctionTraceRing
{
public:
    static constexpr int Size = 256;

    // Records a scope the calling thread opened at the given nesting level. Inline: it
    // runs on nearly every function call.
    static void record(const char* sourcePath, const char* functionName, unsigned long long threadHandle,
                       int level);
    // Copies the complete entries into entries (room for Size), oldest first; returns their count.
    static int collect(tagCallStack* entries);
    // True for the first caller only: the printed dump is a one-time event.
    static bool claimPrint();

private:
    // The tests' access: it empties the ring between test cases, which the product never does.
    friend class FunctionTraceAccess;

    // Every field is an atomic; `sequence` (call number + 1, 0 while being written)
    // tells a reader that the slot holds a complete entry of that call.
    struct Slot
    {
        std::atomic<const char*> file{nullptr};
        std::atomic<const char*> function{nullptr};
        std::atomic<unsigned long long> threadHandle{0};
        std::atomic<int> level{0};
        std::atomic<unsigned long long> sequence{0};
    };

    static Slot s_slots[Size];
    // Number of scopes opened so far; 64 bits, since a running meter opens millions an hour.
    static std::atomic<unsigned long long> s_callCounter;
    static std::atomic<bool> s_printed;
};

inline void FunctionTraceRing::record(const char* sourcePath, const char* functionName,
                                      unsigned long long threadHandle, int level)
{
    const unsigned long long call = s_callCounter.fetch_add(1, std::memory_order_relaxed);
    Slot& slot = s_slots[call % Size];
    // Release stores: a reader that sees any new field also sees the slot marked busy.
    slot.sequence.store(0, std::memory_order_relaxed);
    slot.file.store(sourcePath, std::memory_order_release);
    slot.function.store(functionName, std::memory_order_release);
    slot.threadHandle.store(threadHandle, std::memory_order_release);
    slot.level.store(level, std::memory_order_release);
    slot.sequence.store(call + 1, std::memory_order_release);
}
