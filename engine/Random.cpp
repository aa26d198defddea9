#include "engine/Random.h"

namespace engine {
namespace random {

std::mt19937& engine() {
    static std::mt19937 generator;
    return generator;
}

void seed(std::uint32_t value) { engine().seed(value); }

int range(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo) + 1;
    std::uint32_t raw = static_cast<std::uint32_t>(engine()());
    if (span > 0xffffffffull) return static_cast<int>(static_cast<std::int64_t>(lo) + raw);
    // Largest multiple of span that fits in 2^32; values at or above it would bias the low
    // results, so they are drawn again.
    const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
    while (raw >= limit) raw = static_cast<std::uint32_t>(engine()());
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(raw % span));
}

float unit() {
    const std::uint32_t raw = static_cast<std::uint32_t>(engine()());
    return static_cast<float>(raw >> 8) * (1.0f / 16777216.0f);
}

}  // namespace random
}  // namespace engine
