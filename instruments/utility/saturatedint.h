#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

// Sizes and coordinates computed in 64 bits stay representable instead of overflowing.
inline int saturatedToInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// a - b, saturated at the ends of the 64-bit range instead of overflowing.
inline long long saturatedSubtraction(long long a, long long b)
{
    long long difference = 0;
    if (!__builtin_sub_overflow(a, b, &difference))
        return difference;
    return b < 0 ? LLONG_MAX : LLONG_MIN;
}

// Truncates toward zero; beyond int the value saturates and NaN gives 0.
inline int saturatedTruncation(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= double(INT_MAX))
        return INT_MAX;
    if (value <= double(INT_MIN))
        return INT_MIN;
    return int(value);
}

// Truncates toward zero; a value without a finite value gives 0, a finite one beyond
// int saturates.
inline int finiteTruncation(double value)
{
    if (!std::isfinite(value))
        return 0;
    return saturatedTruncation(value);
}

// Rounds half away from zero; a value without a finite value gives 0, a finite one
// beyond int saturates.
inline int finiteRounding(double value)
{
    if (!std::isfinite(value))
        return 0;
    return saturatedTruncation(std::round(value));
}
