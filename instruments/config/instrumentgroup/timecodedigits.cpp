/*
 * Brings VITC bytes, LTC words and clock times into the same eight digits, and turns these into a
 * frame count or a packed 64-bit word. The decoders mask out bit fields without judging them, so
 * isPlausible has to be asked before the digits are used. Packing and unpacking walk the same
 * table, which keeps their bit positions in step.
 */
#include "config/instrumentgroup/timecodedigits.h"

#include "utility/saturatedint.h"

#include <QTime>

namespace {

// The place of one digit in the packed word. The member pointer lets the same entry serve for
// reading and for writing the digit.
struct PackedDigit
{
    int TimecodeDigits::*digit;
    int shift;
    int width;
};

// Bit positions of the packed timecode, from the hours down.
const PackedDigit kPackedDigits[] = {
    {&TimecodeDigits::hoursTens, 62, 2},
    {&TimecodeDigits::hoursUnits, 58, 4},
    {&TimecodeDigits::minutesTens, 55, 3},
    {&TimecodeDigits::minutesUnits, 51, 4},
    {&TimecodeDigits::secondsTens, 48, 3},
    {&TimecodeDigits::secondsUnits, 44, 4},
    {&TimecodeDigits::framesTens, 42, 2},
    {&TimecodeDigits::framesUnits, 38, 4},
};

// Bits first to first + count - 1 of a word.
int bits(int word, int first, int count)
{
    // For example bits(0x24, 2, 4) shifts 100100 down to 1001 and gives 9.
    return (word >> first) & ((1 << count) - 1);
}

} // namespace

TimecodeDigits TimecodeDigits::fromVitc(const unsigned char* buffer)
{
    TimecodeDigits digits;
    digits.hoursTens = bits(buffer[9], 4, 2);
    // The hours units straddle two bytes: the low two bits of byte 7 are the upper half, the top
    // two bits of byte 8 the lower. 0x02 and 0x40 give (2 << 2) | 1 = 9. The seconds units are
    // split in the same way.
    digits.hoursUnits = (bits(buffer[7], 0, 2) << 2) | bits(buffer[8], 6, 2);
    digits.minutesTens = bits(buffer[6], 0, 3);
    digits.minutesUnits = bits(buffer[5], 2, 4);
    digits.secondsTens = bits(buffer[4], 4, 3);
    digits.secondsUnits = (bits(buffer[2], 0, 2) << 2) | bits(buffer[3], 6, 2);
    digits.framesTens = bits(buffer[1], 0, 2);
    digits.framesUnits = bits(buffer[0], 2, 4);
    return digits;
}

TimecodeDigits TimecodeDigits::fromLtc(int hoursWord, int minutesWord, int framesWord)
{
    TimecodeDigits digits;
    digits.hoursTens = bits(hoursWord, 8, 2);
    digits.hoursUnits = bits(hoursWord, 0, 4);
    digits.minutesTens = bits(minutesWord, 16, 3);
    digits.minutesUnits = bits(minutesWord, 8, 4);
    digits.secondsTens = bits(minutesWord, 0, 3);
    // The seconds are spread over two words, their units sitting above the frames and their tens
    // below the minutes.
    digits.secondsUnits = bits(framesWord, 16, 4);
    digits.framesTens = bits(framesWord, 8, 2);
    digits.framesUnits = bits(framesWord, 0, 4);
    return digits;
}

TimecodeDigits TimecodeDigits::fromTime(const QTime& time, float frameRate)
{
    // At 25 frames per second, 999 ms give 24.975 and so frame 24; truncating keeps the number
    // below the rate, where rounding would reach 25.
    const int frame = saturatedTruncation(float(time.msec()) * frameRate / 1000.0f);
    TimecodeDigits digits;
    digits.hoursTens = time.hour() / 10;
    digits.hoursUnits = time.hour() % 10;
    digits.minutesTens = time.minute() / 10;
    digits.minutesUnits = time.minute() % 10;
    digits.secondsTens = time.second() / 10;
    digits.secondsUnits = time.second() % 10;
    digits.framesTens = frame / 10;
    digits.framesUnits = frame % 10;
    return digits;
}

bool TimecodeDigits::isPlausible() const
{
    // The frame digits are held to 0 to 9 alone, as the frame rate is not known here.
    if (hoursTens > 2 || minutesTens > 5 || secondsTens > 5 || framesTens > 9)
        return false;
    return hoursUnits <= 9 && minutesUnits <= 9 && secondsUnits <= 9 && framesUnits <= 9;
}

int TimecodeDigits::frameCount(float frameRate) const
{
    const int hours = hoursTens * 10 + hoursUnits;
    const int minutes = minutesTens * 10 + minutesUnits;
    const int seconds = secondsTens * 10 + secondsUnits;
    const int frame = framesTens * 10 + framesUnits;
    // 01:00:00:10 at 25 frames per second gives 10 + 3600 * 25 = 90010.
    return saturatedTruncation(float(frame) + float(hours * 3600 + minutes * 60 + seconds) * frameRate);
}

quint64 TimecodeDigits::pack() const
{
    quint64 packed = 0;
    for (const PackedDigit& entry : kPackedDigits)
        packed |= quint64(this->*entry.digit) << entry.shift;
    return packed;
}

TimecodeDigits TimecodeDigits::unpack(quint64 packed)
{
    TimecodeDigits digits;
    for (const PackedDigit& entry : kPackedDigits)
        digits.*entry.digit = int((packed >> entry.shift) & ((quint64(1) << entry.width) - 1));
    return digits;
}

int TimecodeDigits::frameCountOfPacked(quint64 packed, float frameRate)
{
    return unpack(packed).frameCount(frameRate);
}
