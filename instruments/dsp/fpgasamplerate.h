#pragma once

#include "hardware/cyclone.h"

// The FPGA's sample rate in Hz; 0 without an FPGA object, as on the desktop.
inline int fpgaSamplerate()
{
    return g_cyclone ? g_cyclone->getSamplerate() : 0;
}
