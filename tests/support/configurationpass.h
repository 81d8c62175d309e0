#pragma once

#include "config/configmanager.h"
#include "config/instrumentgroup/audiogroup.h"
#include "dsp/dspcontroller.h"
#include "instrument/instrument.h"

// The screen rebuild's DSP configuration pass over the preset's groups: each audio
// group on the programs, then its own and its instruments' set-ups, then the boot.
inline void runConfigurationPass()
{
    g_dspController.startConfig();
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        auto* audio = dynamic_cast<AudioGroup*>(group);
        if (audio) {
            g_dspController.setupAudioGroup(audio);
            audio->setupDsp();
        }
        for (Instrument* instrument : group->getInstrumentList())
            instrument->setupDsp();
    }
    g_dspController.bootDSPs();
}
