#pragma once
// The song list page of the home scene. For now it keeps where it was asked to lay its list
// out; the list itself comes with song selection.
#include "engine/Layer.h"

class SongLayer : public engine::Layer {
public:
    // Made inline by its host: construct, init, autorelease.
    SongLayer() = default;
    ~SongLayer() override = default;

    // The list between bottom and top; isHome adds the home page's extras.
    void initView(bool isHome, float top, float bottom);

    bool getIsHome() const { return m_isHome; }
    float getListTop() const { return m_top; }
    float getListBottom() const { return m_bottom; }

private:
    bool m_isHome = false;
    float m_top = 0;
    float m_bottom = 0;
};
