#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <type_traits>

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

// The one conversion of a floating value to an integer: truncates toward zero; beyond
// the integer's range the value saturates and NaN gives 0. Converting such a value
// directly is undefined, and settings, scales and readings can hold any of them.
template <typename Integer = int>
Integer saturatedTruncation(double value)
{
    static_assert(std::is_integral_v<Integer>, "an integer type");
    using Limits = std::numeric_limits<Integer>;
    if (std::isnan(value))
        return 0;
    // The maximum as a double may round up to a power of two; every double below it fits.
    if (value >= double(Limits::max()))
        return Limits::max();
    if (value <= double(Limits::min()))
        return Limits::min();
    return Integer(value);
}

// Truncates toward zero; a value without a finite value gives 0, a finite one beyond
// the integer's range saturates.
template <typename Integer = int>
Integer finiteTruncation(double value)
{
    if (!std::isfinite(value))
        return 0;
    return saturatedTruncation<Integer>(value);
}

// Rounds half away from zero; a value without a finite value gives 0, a finite one
// beyond the integer's range saturates.
template <typename Integer = int>
Integer finiteRounding(double value)
{
    if (!std::isfinite(value))
        return 0;
    return saturatedTruncation<Integer>(std::round(value));
}
