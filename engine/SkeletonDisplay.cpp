/*
 * Builds a node that plays one armature of shared skeleton data. create runs initWithData, which
 * finds the armature, makes the animation over it and schedules update, and update then passes
 * elapsed time to the animation. The accessors use _data and _animation unchecked, so they rely on
 * initWithData having succeeded.
 */
#include "engine/SkeletonDisplay.h"

namespace engine {

SkeletonDisplay* SkeletonDisplay::create(std::shared_ptr<const SkeletonData> data, const std::string& armatureName) {
    auto* display = new (std::nothrow) SkeletonDisplay();
    if (display && display->initWithData(std::move(data), armatureName)) {
        display->autorelease();
        return display;
    }
    delete display;
    return nullptr;
}

bool SkeletonDisplay::initWithData(std::shared_ptr<const SkeletonData> data, const std::string& armatureName) {
    if (!data || !Node::init()) return false;
    const SkeletonData::Armature* armature = data->findArmature(armatureName);
    if (!armature) return false;
    // The armature is looked up before this move, which leaves the data parameter null. Its
    // pointer leads into the data's own vector, so _data has to outlive the animation's use of it.
    _data = std::move(data);
    _armatureName = armatureName;
    _animation = std::make_unique<SkeletonAnimation>(_data, armature);
    setContentSize(armature->bounds.size);
    // The animation runs on the frame clock; off stage the node's timers do not run.
    scheduleUpdate();
    return true;
}

const std::string& SkeletonDisplay::getDataName() const { return _data->getName(); }

void SkeletonDisplay::update(float dt) { _animation->advanceTime(dt); }

std::string SkeletonDisplay::describe() const {
    std::string text = "armature=" + _armatureName;
    if (_animation->isPlaying()) text += " playing=" + _animation->getLastAnimationName();
    if (_flipX) text += " flipX";
    return text;
}

}  // namespace engine
