#pragma once
// A frame armature built from data added to the ArmatureDataManager: a node whose animation
// advances every frame while it is on stage. Its content size is the armature's size.
#include <memory>
#include <string>

#include "engine/ArmatureAnimation.h"
#include "engine/Node.h"

namespace engine {

class Armature : public Node {
public:
    // Null when no added file holds an armature of that name.
    static Armature* create(const std::string& armatureName);

    ArmatureAnimation* getAnimation() { return _animation.get(); }
    const std::string& getArmatureName() const { return _armatureName; }

    void update(float dt) override;
    std::string describe() const override;

protected:
    Armature() = default;
    bool initWithName(const std::string& armatureName);

private:
    std::unique_ptr<ArmatureAnimation> _animation;
    std::string _armatureName;
};

}  // namespace engine
