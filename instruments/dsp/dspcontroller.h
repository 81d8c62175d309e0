#pragma once

class AudioGroup;

// Decides which DSP program runs on which core and owns the programs, output data
// and input channels of the current configuration. The desktop has no programs to
// allocate yet, so clearing a configuration has nothing to release and every core
// counts as free in the resource tests.
class DspController
{
public:
    // Drops every program, output data object and input channel; run before the
    // instrument groups they serve are deleted.
    void startConfig();
    void createInstrumentsForResourceTest();
    void setupTimecodeReader();

    // Whether the DSP resources allow one more instrument of the class for the group.
    bool isProgramMeterInstrumentPossible(AudioGroup* group);
    bool isMulticorrelatorInstrumentPossible(AudioGroup* group);
    bool isLoudnessSumInstrumentPossible(AudioGroup* group);
    bool isLraInstrumentPossible(AudioGroup* group);
    bool isLoudnessNumericInstrumentPossible(AudioGroup* group);
    bool isSplSumInstrumentPossible(AudioGroup* group);
    bool isDialnormInstrumentPossible(AudioGroup* group);
    bool isAesEbuStatusInstrumentPossible(AudioGroup* group);
    bool isMonitoringInstrumentPossible(AudioGroup* group);
    bool isChartInstrumentPossible(AudioGroup* group);
    bool isMovingCoilInstrumentPossible(AudioGroup* group);
    // Whether a group of that many channels fits on a free program pair.
    bool isAudioGroupPossible(int channelCount);
};

extern DspController g_dspController;
