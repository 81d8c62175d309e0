#include "dsp/dspcontroller.h"

// Smallest form of the configuration pass until the level and loudness programs take
// groups: every group is skipped, and a skipped group forgets the DSP links that
// startConfig deleted.

#include "application/debug.h"
#include "config/instrumentgroup/audiogroup.h"

void DspController::setupAudioGroup(AudioGroup* group)
{
    TRACE_FUNCTION();
    if (group)
        group->startDspConfig();
}

void DspController::setupTimecodeReader()
{
    TRACE_FUNCTION();
}
