/*
 * Builds a node from armature data looked up by name and drives its animation. The data must be
 * loaded beforehand, or create returns null; after that, each scheduled update passes its frame
 * time to the animation.
 */
#include "engine/Armature.h"

#include "engine/ArmatureDataManager.h"
#include "engine/Log.h"

namespace engine {

Armature* Armature::create(const std::string& armatureName) {
    auto* armature = new (std::nothrow) Armature();
    if (armature && armature->initWithName(armatureName)) {
        armature->autorelease();
        return armature;
    }
    // Not yet autoreleased, so it is deleted directly; after a failed allocation this is a
    // harmless delete of null.
    delete armature;
    return nullptr;
}

bool Armature::initWithName(const std::string& armatureName) {
    std::shared_ptr<const ArmatureData> data = ArmatureDataManager::getInstance()->getArmatureData(armatureName);
    if (!data) {
        log::missingAsset("armature", armatureName, "armature", "no armature \"" + armatureName + "\" has been loaded");
        return false;
    }
    if (!Node::init()) return false;
    _armatureName = armatureName;
    _animation = std::make_unique<ArmatureAnimation>(data);
    setContentSize(data->getSize());
    // Comes after _animation is set, because update uses it without a check.
    scheduleUpdate();
    return true;
}

void Armature::update(float dt) { _animation->update(dt); }

std::string Armature::describe() const {
    std::string text = "armature=" + _armatureName;
    if (_animation->isPlaying()) text += " playing=" + _animation->getCurrentMovementID();
    return text;
}

}  // namespace engine
