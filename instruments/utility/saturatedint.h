#pragma once

#include <algorithm>
#include <climits>

// Sizes and coordinates computed in 64 bits stay representable instead of overflowing.
inline int saturatedToInt(long long value)
{
    return int(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
