/*
 * Hands commands, indices and instrument on to DspOutputData and keeps the loudness standard's
 * pointer beside them.
 */
#include "dsp/sploutputdata.h"

SplOutputData::SplOutputData(Dsp* dsp, int barCommand, int numCommand, int dataIndex, int audioGroupIndex,
                             LoudnessType* loudnessType, Instrument* instrument)
    : DspOutputData(dsp, barCommand, numCommand, dataIndex, audioGroupIndex, instrument)
    , m_loudnessType(loudnessType)
{
}
