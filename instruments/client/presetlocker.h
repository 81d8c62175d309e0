#pragma once

#include "application/threads.h"
#include "application/instruments.h"

#include <mutex>

// Held while a host operation changes the current preset or its screen: neither a
// paint nor an instrument update of the update thread may see half a change.
// g_sm502Mutex first, then g_hardwareUpdateMutex.
class PresetLocker
{
public:
    PresetLocker()
        : paint(g_sm502Mutex)
    {
    }

private:
    std::lock_guard<std::recursive_mutex> paint;
    HardwareUpdateLocker update;
};
