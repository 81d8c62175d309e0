#pragma once

// Decides which DSP program runs on which core and owns the programs, output data
// and input channels of the current configuration. The desktop has no programs to
// allocate yet, so clearing a configuration has nothing to release.
class DspController
{
public:
    // Drops every program, output data object and input channel; run before the
    // instrument groups they serve are deleted.
    void startConfig();
};

extern DspController g_dspController;
