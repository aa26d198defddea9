#pragma once
// The root of a screen's tree; window-sized.
#include "engine/Node.h"

namespace engine {

class Scene : public Node {
public:
    Scene();
    ~Scene() override;

    static Scene* create();
    // Sets the content size to the director's window size.
    bool init() override;

};

}  // namespace engine
