/*
 * Puts the trace ring back to its empty state.
 */
#include "functiontraceaccess.h"

#include "application/functiontracering.h"

void FunctionTraceAccess::reset()
{
    // Each field is stored separately, so the reset is not one atomic step; call it while no
    // thread traces.
    for (FunctionTraceRing::Slot& slot : FunctionTraceRing::s_slots) {
        slot.file.store(nullptr);
        slot.function.store(nullptr);
        slot.threadHandle.store(0);
        slot.level.store(0);
        slot.sequence.store(0);
    }
    FunctionTraceRing::s_callCounter.store(0);
    FunctionTraceRing::s_printed.store(false);
}
