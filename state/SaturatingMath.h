#pragma once
// Counters read from the store or a server may already stand at the int limit. Sums and
// weighted totals of them are kept inside int here, instead of overflowing (undefined) and
// wrapping negative.
#include <climits>

namespace saturating {

inline int toInt(long long value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

inline int add(int a, int b) { return toInt(static_cast<long long>(a) + b); }

inline int sub(int a, int b) { return toInt(static_cast<long long>(a) - b); }

}  // namespace saturating
