#pragma once
// Base of the full-screen scenes: turns the back and menu keys into two hooks, keeps an
// active flag that follows the stage, offers two optional swallowing touch layers and an
// optional plain background colour behind everything.
#include <string>
#include <vector>

#include "engine/EventListenerKeyboard.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Touch.h"

class CSceneEx : public engine::Scene {
public:
    static void setEnableBgColor(bool enable);
    static bool m_isEnableBgColor;

    void onEnter() override;
    void onExit() override;

    virtual void onKeyPressed(engine::KeyCode keyCode, engine::Event* event);
    virtual void onKeyReleased(engine::KeyCode keyCode, engine::Event* event);
    virtual bool TouchBegin(engine::Touch* touch, engine::Event* event);
    virtual void TouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void TouchEnded(engine::Touch* touch, engine::Event* event);
    virtual bool top_touchBegin(engine::Touch* touch, engine::Event* event);
    virtual void top_touchMoved(engine::Touch* touch, engine::Event* event);
    virtual void top_touchEnded(engine::Touch* touch, engine::Event* event);
    virtual void initUI();
    virtual std::vector<std::string>* getResources();
    virtual void end();
    virtual bool getIsActive();
    virtual void setIsActive(bool active);
    virtual void onkeyBack();
    virtual void onKeyMenu();

    void setSceneBgColor(const engine::Color4B& color);
    void removeBgColor();

    // The two touch switches, read at stage entry.
    void setSceneTouchEnabled(bool enabled) { m_sceneTouch = enabled; }
    void setTopTouchEnabled(bool enabled) { m_topTouch = enabled; }

protected:
    CSceneEx();
    ~CSceneEx() override;

    bool m_sceneTouch = false;
    bool m_topTouch = false;
    bool m_isActive = false;
    std::vector<std::string> m_resources;
    engine::LayerColor* m_bgLayer = nullptr;
    engine::EventListenerKeyboard* m_keyboardListener = nullptr;
    engine::EventListenerTouchOneByOne* m_sceneTouchListener = nullptr;
    engine::EventListenerTouchOneByOne* m_topTouchListener = nullptr;
};
