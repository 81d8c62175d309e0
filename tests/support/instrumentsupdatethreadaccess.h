#pragma once

class InstrumentsUpdateThread;

// The tests' view of the instruments-update thread's cycles; safe from any thread.
class InstrumentsUpdateThreadAccess
{
public:
    // Cycles finished so far.
    static long long cycleCount(const InstrumentsUpdateThread& thread);
    // Cycles that ran the instruments' update pass (not skipped for the menu).
    static long long updatePassCount(const InstrumentsUpdateThread& thread);
};
