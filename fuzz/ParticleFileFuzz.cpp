// The particle file reader: the property-list parse and the emitter's values.
#include <cstdint>
#include <string>

#include "engine/ParticleData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ParticleData particles;
    if (engine::ParticleData::parse(text, "fuzz.plist", "game/", particles)) {
        // The values a renderer would use must be usable.
        if (particles.totalParticles < 0 || particles.emissionRate() < 0) __builtin_trap();
    }
    return 0;
}
