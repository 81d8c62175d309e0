#pragma once

#include "testprogram.h"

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

// The same pass with cores left to the instruments' own programs, which the level and
// loudness pair of a real rebuild takes: no group is placed on a pair, so each audio
// group forgets its DSP links as a skipped group does, and every core beyond freeCores
// (2 or 1) first takes a TestProgram, from slot 0 on. The boot then routes, boots and
// configures whatever the set-ups created, in slot order.
inline void runConfigurationPassWithFreeCores(int freeCores = DspController::CoreSlots)
{
    // The programs keep their table, so it outlives them.
    static SmallTable table;
    g_dspController.startConfig();
    for (int slot = freeCores; slot < DspController::CoreSlots; ++slot) {
        g_dspController.createOnNextFreeCore(
            [](int chip, int core) -> Dsp* { return new TestProgram(table.records, 3, chip, core); });
    }
    for (InstrumentGroup* group : g_configManager.getInstrumentGroups()) {
        if (auto* audio = dynamic_cast<AudioGroup*>(group))
            audio->startDspConfig();
        for (Instrument* instrument : group->getInstrumentList())
            instrument->setupDsp();
    }
    g_dspController.bootDSPs();
}
