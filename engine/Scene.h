#pragma once
// The root of a screen's tree; window-sized.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    // Sets the content size to the director's window size.
    bool init() override;

protected:
    Scene();
    ~Scene() override;
};

}  // namespace engine
