/*
 * Copies the tone analyser's result for each channel, with the tolerances, and judges it against
 * the expected order, level, delay and polarity. Every construction starts from init, whose values
 * stand for "nothing detected". The finished flag is not taken from the instrument; the holder
 * sets it with setFinished.
 */
#include "instrumentview/blitsanalysisdata.h"

#include "utility/fastlog.h"

#include <cmath>

namespace {

constexpr float BlitsDefaultLevelToleranceDb = 0.1f;
constexpr float BlitsDefaultDelayToleranceMs = 0.5f;

} // namespace

BlitsAnalysisData::BlitsAnalysisData()
{
    init();
}

BlitsAnalysisData::BlitsAnalysisData(BlitsInstrument* instrument)
{
    // Runs before the null check, so a null instrument still leaves every field defined.
    init();
    if (!instrument)
        return;
    for (int i = 0; i < Channels; ++i) {
        detectedInput[i] = instrument->getDetectedChannels(i);
        level[i] = instrument->getLevel(i);
        phase[i] = int32_t(instrument->getPhase(i));
        // A silent channel has no polarity of its own: it counts as inverted.
        polarity[i] = level[i] != 0 ? instrument->getPolarity(i) : true;
    }
    levelTolerance = instrument->getLevelToleranceAttribute()->getValue();
    delayTolerance = instrument->getDelayToleranceAttribute()->getValue();
}

void BlitsAnalysisData::init()
{
    finished = false;
    for (int i = 0; i < Channels; ++i) {
        channelNames[i] = BlitsInstrument::channelNames[i];
        // Equals no position, so isChannelOk fails until an input is detected.
        detectedInput[i] = -1;
        level[i] = 0;
        phase[i] = -1;
        polarity[i] = true;
        inputChannelNames[i] = channelNames[i];
    }
    referenceLevel = ReferenceLevelDb;
    levelTolerance = BlitsDefaultLevelToleranceDb;
    delayTolerance = BlitsDefaultDelayToleranceMs;
}

QString BlitsAnalysisData::getDetectedChannel(int position) const
{
    return inputName(detectedInput[position]);
}

QString BlitsAnalysisData::inputName(int input)
{
    if (input < 0 || input >= Channels)
        return QStringLiteral("-");
    return BlitsInstrument::channelNames[input];
}

bool BlitsAnalysisData::isChannelOk(int position) const
{
    // The input must sit at its own place in the sequence: input 2 found at position 3 fails.
    return detectedInput[position] == position;
}

bool BlitsAnalysisData::isLevelOk(int channel) const
{
    // The limit itself is excluded: with a tolerance of 0.1 dB, -23.95 passes and -23.8 fails.
    return std::fabs(numericToDb(level[channel]) - referenceLevel) < levelTolerance;
}

bool BlitsAnalysisData::isPhaseOk(int channel) const
{
    // Without this check, -1 would count as -0.001 ms and pass.
    if (phase[channel] == -1)
        return false;
    // Microseconds to milliseconds, limit included: 500 gives 0.5 and passes at 0.5.
    return float(phase[channel]) / 1000.0f <= delayTolerance;
}

bool BlitsAnalysisData::isResultOk(int index) const
{
    return isChannelOk(index) && isLevelOk(index) && isPhaseOk(index) && isPolarityOk(index);
}
