#pragma once

#include <QtGlobal>

class QTime;

// The eight digits of one timecode reading (hours, minutes, seconds and frames, each
// as tens and units) as a source delivers them, before they are checked.
struct TimecodeDigits
{
    int hoursTens = 0;
    int hoursUnits = 0;
    int minutesTens = 0;
    int minutesUnits = 0;
    int secondsTens = 0;
    int secondsUnits = 0;
    int framesTens = 0;
    int framesUnits = 0;

    // The 10-byte VITC buffer of the FPGA.
    static TimecodeDigits fromVitc(const unsigned char* buffer);
    // The three 24-bit LTC words of the level program.
    static TimecodeDigits fromLtc(int hoursWord, int minutesWord, int framesWord);
    // A clock time; the frame number is the milliseconds at the frame rate, truncated.
    static TimecodeDigits fromTime(const QTime& time, float frameRate);

    // No tens digit beyond its clock range, no units digit above 9.
    bool isPlausible() const;
    // Frames since 00:00:00:00, the seconds counted at the frame rate in float.
    int frameCount(float frameRate) const;
    // Hours tens in bits 62-63 down to frames units in bits 38-41.
    quint64 pack() const;
    static TimecodeDigits unpack(quint64 packed);
    // The frame count of a packed timecode word, as frameCount.
    static int frameCountOfPacked(quint64 packed, float frameRate);
};
