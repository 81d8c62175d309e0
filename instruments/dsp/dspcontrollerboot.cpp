#include "dsp/dspcontroller.h"

#include "application/debug.h"

// Smallest form until the programs can be booted: with no group placed on a program
// there is nothing to route, boot or start.
void DspController::bootDSPs()
{
    TRACE_FUNCTION();
}
