#pragma once
// A particle emitter node made from a ".plist" particle file. Headless: no particle is
// simulated or drawn. The node keeps what a renderer would need (the file's parameters, and
// position, scale and parent like any node) and whether it is still emitting: an emitter with
// a finite duration stops once it has spent that long on stage.
#include <string>

#include "engine/Node.h"
#include "engine/ParticleData.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // Null, with a "particle" log line, when the file is missing or not a particle file.
    static ParticleSystem* create(const std::string& plistFile);

    const ParticleData& getData() const { return _data; }
    const std::string& getFile() const { return _file; }
    int getTotalParticles() const { return _data.totalParticles; }
    float getDuration() const { return _data.duration; }
    float getEmissionRate() const { return _data.emissionRate(); }
    const std::string& getTextureFile() const { return _data.textureFile; }

    // Emitting: from creation until the duration has run out or stopSystem.
    bool isActive() const { return _active; }
    float getElapsed() const { return _elapsed; }
    void stopSystem() { _active = false; }
    // Emits again from the start.
    void resetSystem();

    void update(float dt) override;
    std::string describe() const override;

protected:
    ParticleSystem() = default;
    bool initWithFile(const std::string& plistFile);

private:
    ParticleData _data;
    std::string _file;
    bool _active = false;
    float _elapsed = 0.0f;
};

}  // namespace engine
