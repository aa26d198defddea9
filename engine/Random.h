#pragma once
// The one shared random engine (std::mt19937), seedable, with our own mappings from its raw
// 32-bit output so expected draws are the same with every standard library:
//   range(lo, hi): span = hi - lo + 1; raw values at or above the largest multiple of span
//                  below 2^32 are rejected and redrawn; the result is lo + (raw % span).
//                  lo > hi is treated as range(hi, lo). The full int range takes raw as is.
//   unit():        (raw >> 8) / 2^24, a float in [0, 1).
#include <cstdint>
#include <random>

namespace engine {
namespace random {

// Unseeded, the engine starts from std::mt19937's default seed (5489).
void seed(std::uint32_t value);
// Inclusive on both ends.
int range(int lo, int hi);
float unit();
std::mt19937& engine();

}  // namespace random
}  // namespace engine
