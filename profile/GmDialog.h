#pragma once
// The developer panel. For now only its two switches: automatic play and auto-pass, both
// in-memory flags of GameData that are never stored.
#include "engine/Layer.h"

namespace engine {
class Label;
}

class GmDialog : public engine::Layer {
public:
    GmDialog() = default;
    ~GmDialog() override = default;

    bool init() override;
    // Builds the switch labels ("autoPlayLabel", "autoPassLabel").
    void initView();

    void changeAutoPlayStatus();
    void changeAutoPassStatus();

private:
    void refreshLabels();

    engine::Label* m_autoPlayLabel = nullptr;
    engine::Label* m_autoPassLabel = nullptr;
};
