/*
 * Derives a design resolution with the screen's aspect ratio from the view's frame size and the
 * design device size, and passes it to the view. The singleton computes on first use and keeps the
 * result, so setting another device size afterwards does not alter it by itself.
 */
#include "kit/GameConfig.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Log.h"

GameConfig* GameConfig::instance = nullptr;
engine::Size GameConfig::_designDeviceSize{720.0f, 1280.0f};

void GameConfig::setDesignDeviceSize(const engine::Size& size) { _designDeviceSize = size; }

engine::Size GameConfig::getDesignDeviceSize() { return _designDeviceSize; }

GameConfig* GameConfig::getInstance() {
    if (!instance) {
        instance = new GameConfig();
        instance->initData();
    }
    return instance;
}

void GameConfig::resetForTests() {
    delete instance;
    instance = nullptr;
}

void GameConfig::adpativeScreen() {
    GameConfig* config = getInstance();
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        engine::log::warn("main", "no view to adapt");
        return;
    }
    const engine::Size design = config->getDesignResolutionSize();
    view->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::SHOW_ALL);
}

void GameConfig::initData() {
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    if (!view) {
        engine::log::warn("main", "screen adaptation without a view; keeping the design size");
        computeFor(_designDeviceSize, _designDeviceSize);
        return;
    }
    computeFor(view->getFrameSize(), _designDeviceSize);
}

void GameConfig::computeFor(const engine::Size& frame, const engine::Size& device) {
    const float scaleX = frame.width / device.width;
    float designHeight = frame.height / scaleX;
    m_designHScale = designHeight / device.height;
    m_bgScale = m_designHScale;
    float designWidth = device.width;
    const float scaleY = frame.height / device.height;
    // For a 720 by 1280 device, a 1080 by 2400 frame has scales 1.5 and 1.875 and keeps 720 by
    // 1600. A 1536 by 2048 frame has 2.13 and 1.6, so it becomes 960 by 1280, while m_designHScale
    // stays at 960 / 1280 = 0.75.
    if (scaleX > scaleY) {
        designWidth = frame.width / scaleY;
        designHeight = device.height;
        m_designWScale = designWidth / device.width;
        m_bgScale = m_designWScale;
    }
    m_designResolutionSize = engine::Size{designWidth, designHeight};
}

// The exact compare works because computeFor copies one of the two scales into m_bgScale. The 1536
// by 2048 frame gives 0.75; the 1080 by 2400 one gives the width scale, 1 by default.
float GameConfig::getDesignScale() const {
    return m_designHScale == m_bgScale ? m_designWScale : m_designHScale;
}
