#include "instrument/sdiinterfaceinstrument.h"

#include "application/debug.h"
#include "config/globalconfig.h"

bool SdiInterfaceInstrument::isAllowed(NonAudioGroup* group)
{
    TRACE_FUNCTION();
    (void)group;
    return g_globalConfig && g_globalConfig->isOv5Sdi();
}
