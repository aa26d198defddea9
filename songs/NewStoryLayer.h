#pragma once
// The weekly story page of the home scene's mod tab. For now an empty page that counts its
// scrolls to the last played week; its weeks come with song selection.
#include "engine/Layer.h"

class NewStoryLayer : public engine::Layer {
public:
    // Made inline by its host: construct, init, autorelease.
    NewStoryLayer() = default;
    ~NewStoryLayer() override = default;

    void initView();
    // Scrolls to the week of the last played level.
    void scrollToAim();

    bool getIsBuilt() const { return m_built; }
    int getScrollToAimCount() const { return m_scrolls; }

private:
    bool m_built = false;
    int m_scrolls = 0;
};
