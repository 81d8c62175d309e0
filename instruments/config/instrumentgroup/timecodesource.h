#pragma once

class PpmDsp;
struct TimecodeDigits;

// The two hardware sources of a timecode reading: the FPGA's VITC record and the level
// program's LTC words. The digits are taken as the source delivers them, unchecked.
class TimecodeSource
{
public:
    // False without the FPGA object.
    static bool readVitc(TimecodeDigits& digits);
    // False without a program and while the program decodes no LTC.
    static bool readLtc(PpmDsp* program, TimecodeDigits& digits);
};
