/*
 * Loads a particle file and keeps a clock that tells whether its emitter is still running. create
 * returns an autoreleased node or null; initWithFile parses the file into _data, starts the clock
 * and schedules update, which adds up frame time.
 */
#include "engine/ParticleSystem.h"

#include <new>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PropertyList.h"

namespace engine {

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new (std::nothrow) ParticleSystem();
    if (system && system->initWithFile(plistFile)) {
        system->autorelease();
        return system;
    }
    delete system;
    return nullptr;
}

bool ParticleSystem::initWithFile(const std::string& plistFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string full = plistFile.empty() ? std::string() : files->fullPathForFilename(plistFile);
    if (full.empty()) {
        log::missingAsset("particle file", plistFile, "particle", "particle file not found: " + plistFile);
        return false;
    }
    // Parsing comes before Node::init and scheduling, so a bad file leaves no timer behind.
    if (!ParticleData::parse(files->getStringFromFile(full), plistFile, plist::folderOf(plistFile), _data))
        return false;
    if (!Node::init()) return false;
    _file = plistFile;
    resetSystem();
    scheduleUpdate();
    return true;
}

// Stopping leaves update scheduled, so flag and clock are all a restart needs.
void ParticleSystem::resetSystem() {
    _active = true;
    _elapsed = 0.0f;
}

void ParticleSystem::update(float dt) {
    if (!_active) return;
    _elapsed += dt;
    // The endless marker is -1, which any elapsed time would exceed; hence the first test.
    if (_data.duration != ParticleData::kDurationInfinity && _elapsed >= _data.duration) _active = false;
}

std::string ParticleSystem::describe() const {
    return "particles " + _file + (_active ? " emitting" : " stopped");
}

}  // namespace engine
