/*
 * Builds window-sized layers, and colour layers whose create overloads all end in the
 * three-argument initWithColor, which runs the plain layer setup and then stores the fill in the
 * node's own colour, opacity and content size.
 */
#include "engine/Layer.h"

#include <cstdio>

#include "engine/Director.h"

namespace engine {

Layer::Layer() {
    // Position names the corner, while scale and rotation still act around the middle: a 200x100
    // layer at (0,0) scaled by 2 spans (-100,-50) to (300,150).
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2::ANCHOR_MIDDLE;
}

Layer::~Layer() = default;

Layer* Layer::create() { return createWithInit<Layer>(); }

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return Node::init();
}

LayerColor::LayerColor() = default;
LayerColor::~LayerColor() = default;

LayerColor* LayerColor::create() { return createWithInit<LayerColor>(); }

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new (std::nothrow) LayerColor();
    if (layer && layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::init() { return initWithColor(Color4B(0, 0, 0, 0)); }

bool LayerColor::initWithColor(const Color4B& color) {
    const Size win = Director::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    // Layer::init is named outright: the virtual init() of this class calls initWithColor and
    // would recurse without end. It also sets the window size, so the wanted size must be set
    // after it.
    if (!Layer::init()) return false;
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::changeWidth(float width) { setContentSize(Size(width, _contentSize.height)); }
void LayerColor::changeHeight(float height) { setContentSize(Size(_contentSize.width, height)); }
void LayerColor::changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

std::string LayerColor::describe() const {
    char buffer[48];
    std::snprintf(buffer, sizeof(buffer), "color=(%d,%d,%d)", _color.r, _color.g, _color.b);
    return buffer;
}

}  // namespace engine
