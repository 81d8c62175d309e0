#include "dsp/dspcontroller.h"

#include "application/debug.h"

DspController g_dspController;

void DspController::startConfig()
{
    TRACE_FUNCTION();
}

void DspController::createInstrumentsForResourceTest()
{
    TRACE_FUNCTION();
}

void DspController::setupTimecodeReader()
{
    TRACE_FUNCTION();
}

bool DspController::isProgramMeterInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isMulticorrelatorInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isLoudnessSumInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isLraInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isLoudnessNumericInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isSplSumInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isDialnormInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isAesEbuStatusInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isMonitoringInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isChartInstrumentPossible(AudioGroup*) { return true; }
bool DspController::isMovingCoilInstrumentPossible(AudioGroup*) { return true; }

bool DspController::isAudioGroupPossible(int channelCount)
{
    return channelCount >= 0;
}
