#pragma once
// Layers: window-sized nodes positioned by their bottom-left corner. LayerColor adds a fill
// colour (colour and opacity of the node).
#include "engine/Node.h"

namespace engine {

class Layer : public Node {
public:
    Layer();
    ~Layer() override;

    static Layer* create();
    bool init() override;

};

class LayerColor : public Layer {
public:
    LayerColor();
    ~LayerColor() override;

    // Transparent black, window-sized.
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color);
    virtual bool initWithColor(const Color4B& color, float width, float height);

    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    std::string describe() const override;

};

}  // namespace engine
