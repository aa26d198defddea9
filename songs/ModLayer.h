#pragma once
// The mod carousel page of the home scene's mod tab. For now an empty page; its content comes with song
// selection.
#include "engine/Layer.h"

class ModLayer : public engine::Layer {
public:
    // Made inline by its host: construct, init, autorelease.
    ModLayer() = default;
    ~ModLayer() override = default;

    void initView();
    bool getIsBuilt() const { return m_built; }

private:
    bool m_built = false;
};
