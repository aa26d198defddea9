#pragma once
// The emitter described by a ".plist" particle file (property-list XML): how many particles
// it keeps, how long it emits, their life, motion, size and colour, and its picture. Read once
// per system; a renderer would simulate the particles from these values.
#include <string>

#include "engine/Types.h"

namespace engine {

class ParticleData {
public:
    // "duration" of an emitter that never stops.
    static constexpr float kDurationInfinity = -1.0f;
    enum class EmitterMode { GRAVITY = 0, RADIUS = 1 };

    // Reads a particle file's text. False (and out untouched, a log line saying why) when it
    // is not a property list, lacks "maxParticles" or holds a value of the wrong kind.
    // `folder` is the file's folder, the base of a relative picture name.
    static bool parse(const std::string& text, const std::string& sourceForLog,
                      const std::string& folder, ParticleData& out);

    int totalParticles = 0;
    float duration = kDurationInfinity;
    EmitterMode emitterMode = EmitterMode::GRAVITY;
    float life = 0.0f;
    float lifeVariance = 0.0f;
    float angle = 0.0f;
    float angleVariance = 0.0f;
    float speed = 0.0f;
    float speedVariance = 0.0f;
    Vec2 gravity;
    Vec2 sourcePositionVariance;
    float startSize = 0.0f;
    float endSize = 0.0f;
    Color4F startColor;
    Color4F endColor;
    // Path of the picture (folder + "textureFileName"); empty when the file names none.
    std::string textureFile;

    // Particles started per second: the whole count over one life, as the emitter keeps its
    // count topped up (0 for a zero life).
    float emissionRate() const { return life > 0.0f ? totalParticles / life : 0.0f; }
};

}  // namespace engine
