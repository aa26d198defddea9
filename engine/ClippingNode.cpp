/*
 * Builds clipping nodes in two steps, init and then stencil, and describes their state as text.
 */
#include "engine/ClippingNode.h"

#include <cstdio>

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new (std::nothrow) ClippingNode();
    if (!node || !node->init()) {
        delete node;
        return nullptr;
    }
    node->setStencil(stencil);
    // The pool now owns the creation reference, so a caller that keeps the node past the next
    // drain must retain it.
    node->autorelease();
    return node;
}

std::string ClippingNode::describe() const {
    char threshold[32];
    std::snprintf(threshold, sizeof threshold, "%g", double(_alphaThreshold));
    std::string out = "stencil " + (_stencil ? _stencil->getTypeName() : std::string("none"));
    out += std::string(" alpha ") + threshold;
    if (_inverted) out += " inverted";
    return out;
}

}  // namespace engine
