#pragma once
// A built armature of the skeletal runtime: a node whose animation advances every frame while
// it is on stage. Its content size is the armature's bounds at the data's scale.
#include <memory>
#include <string>

#include "engine/Node.h"
#include "engine/SkeletonAnimation.h"
#include "engine/SkeletonData.h"

namespace engine {

class SkeletonDisplay : public Node {
public:
    static SkeletonDisplay* create(std::shared_ptr<const SkeletonData> data, const std::string& armatureName);

    SkeletonAnimation* getAnimation() { return _animation.get(); }
    const std::string& getArmatureName() const { return _armatureName; }
    const std::string& getDataName() const;

    // Mirrors the armature itself (not the node's own flip); refresh() asks for the pose to be
    // rebuilt, as a renderer would after a flip.
    void setFlipX(bool flip) { _flipX = flip; }
    bool getFlipX() const { return _flipX; }
    void setFlipY(bool flip) { _flipY = flip; }
    bool getFlipY() const { return _flipY; }
    void refresh() { ++_refreshCount; }
    void invalidUpdate() { refresh(); }
    int getRefreshCount() const { return _refreshCount; }

    void update(float dt) override;
    std::string describe() const override;

protected:
    SkeletonDisplay() = default;
    bool initWithData(std::shared_ptr<const SkeletonData> data, const std::string& armatureName);

private:
    std::shared_ptr<const SkeletonData> _data;
    std::unique_ptr<SkeletonAnimation> _animation;
    std::string _armatureName;
    bool _flipX = false;
    bool _flipY = false;
    int _refreshCount = 0;
};

}  // namespace engine
