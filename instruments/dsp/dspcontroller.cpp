#include "dsp/dspcontroller.h"

#include "application/debug.h"

DspController g_dspController;

void DspController::startConfig()
{
    FunctionTracer tracer("dsp/dspcontroller.cpp", "startConfig");
}
