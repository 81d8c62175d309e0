#include "menu/presetmenu.h"

#include "application/debug.h"
#include "config/configmanager.h"
#include "config/instrumentgroup/instrumentgroup.h"
#include "dsp/dspcontroller.h"

namespace {

constexpr int MaxAudioGroups = 12;

} // namespace

int getAudioGroupCount()
{
    int count = 0;
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (group && group->isAudio())
            ++count;
    }
    return count;
}

bool isNewAudioGroupAllowed()
{
    TRACE_FUNCTION();
    if (getAudioGroupCount() >= MaxAudioGroups)
        return false;
    g_dspController.createInstrumentsForResourceTest();
    return g_dspController.isAudioGroupPossible(1);
}
