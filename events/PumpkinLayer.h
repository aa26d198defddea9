#pragma once
// The pumpkin event page. For now an empty page; its pumpkins and rewards come with the
// seasonal events.
#include "engine/Layer.h"

class PumpkinLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(PumpkinLayer)

    void initView();
    bool getIsBuilt() const { return m_built; }

protected:
    PumpkinLayer() = default;
    ~PumpkinLayer() override = default;

private:
    bool m_built = false;
};
