#pragma once
// The earlier story page of the home scene's mod tab. For now an empty page; its content comes with song
// selection.
#include "engine/Layer.h"

class StoryLayer : public engine::Layer {
public:
    // Made inline by its host: construct, init, autorelease.
    StoryLayer() = default;
    ~StoryLayer() override = default;

    void initView();
    bool getIsBuilt() const { return m_built; }

private:
    bool m_built = false;
};
