/*
 * Reads two counters straight from the update thread object, without taking a lock.
 */
#include "instrumentsupdatethreadaccess.h"

#include "application/threads.h"

long long InstrumentsUpdateThreadAccess::cycleCount(const InstrumentsUpdateThread& thread)
{
    return thread.cycleCount;
}

long long InstrumentsUpdateThreadAccess::updatePassCount(const InstrumentsUpdateThread& thread)
{
    return thread.updatePassCount;
}
