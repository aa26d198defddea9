#pragma once
// Shows its children only where the stencil is (or, inverted, where it is not). Headless: the
// stencil, threshold and inversion are kept as state; nothing is clipped, touches included.
#include "engine/Node.h"

namespace engine {

class ClippingNode : public Node {
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);

    // The stencil is retained, not added as a child (callers may add it to the tree too).
    Node* getStencil() const { return _stencil.get(); }
    void setStencil(Node* stencil) { _stencil.reset(stencil); }
    // Stencil pixels with alpha above the threshold count; 1 (the start value) uses the
    // stencil's whole shape.
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float threshold) { _alphaThreshold = threshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    // "stencil <type> alpha <threshold>[ inverted]".
    std::string describe() const override;

    ClippingNode() = default;
    ~ClippingNode() override = default;

protected:

    RefPtr<Node> _stencil;
    float _alphaThreshold = 1.0f;
    bool _inverted = false;
};

}  // namespace engine
