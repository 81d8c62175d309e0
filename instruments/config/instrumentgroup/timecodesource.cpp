/*
 * Fetches raw timecode from the FPGA or the level program and has TimecodeDigits decode it. A
 * reader that returns false leaves the caller's digits as they were.
 */
#include "config/instrumentgroup/timecodesource.h"

#include "config/instrumentgroup/timecodedigits.h"
#include "dsp/ppmdsp.h"
#include "hardware/cyclone.h"
#include "hardware/hardwaretypes.h"

namespace {

// LTC word 0 while the level program decodes no timecode.
constexpr int NoLtcWord = 0xAFAFAF;

} // namespace

bool TimecodeSource::readVitc(TimecodeDigits& digits)
{
    if (!g_cyclone)
        return false;
    // Zeroed so that no byte is ever read uninitialised.
    unsigned char record[TimecodeSize] = {};
    g_cyclone->getTimecode(record);
    digits = TimecodeDigits::fromVitc(record);
    return true;
}

bool TimecodeSource::readLtc(PpmDsp* program, TimecodeDigits& digits)
{
    if (!program)
        return false;
    const int hoursWord = program->getData(PpmRxTimecodeReader, 0);
    // Tested before decoding, as the marker would otherwise pass for digits: hours tens 3 and
    // units 15.
    if (hoursWord == NoLtcWord)
        return false;
    digits = TimecodeDigits::fromLtc(hoursWord, program->getData(PpmRxTimecodeReader, 1),
                                     program->getData(PpmRxTimecodeReader, 2));
    return true;
}
