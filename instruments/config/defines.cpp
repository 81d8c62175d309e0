#include "config/defines.h"

#include "application/debug.h"
#include "config/globalconfig.h"
#include "config/instrumentgroup/audiogroup.h"
#include "config/loudnesstype/loudnesstype.h"
#include "config/loudnesstype/splloudnesstype.h"
#include "utility/fastlog.h"
#include "utility/scale.h"
#include "utility/scalemanager.h"

// The order matters: later builders read tables and settings that earlier ones made.
void initDefines()
{
    FunctionTracer tracer("config/defines.cpp", "initDefines");
    g_fastLog.init();
    initGlobalConfigDefines();
    initScaleDefines();
    initLoudnessTypeDefines();
    initSplLoudnessTypeDefines();
    initAudioGroupDefines();
    g_scaleManager.loadScales();
}

void terminateDefines()
{
    FunctionTracer tracer("config/defines.cpp", "terminateDefines");
}
