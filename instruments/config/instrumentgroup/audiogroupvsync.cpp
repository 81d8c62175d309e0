#include "config/instrumentgroup/audiogroup.h"

#include "application/debug.h"

// Smallest form of the per-frame control until the measurement control joins: the
// loudness peak holds advance, nothing starts or stops and nothing is logged.
void AudioGroup::onVSync()
{
    TRACE_FUNCTION();
    updatePeakHold();
}
