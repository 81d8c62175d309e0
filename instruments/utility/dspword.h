#pragma once

// DSP words are 24-bit values carried in 32-bit integers; the bits above 23 are not
// part of them.
constexpr int DspWordMask = 0xFFFFFF;

inline int lowWord24(int word)
{
    return word & DspWordMask;
}

// The word as a 24-bit two's complement value.
inline int signExtended24(int word)
{
    const int low = lowWord24(word);
    return (low & 0x800000) ? low - 0x1000000 : low;
}
