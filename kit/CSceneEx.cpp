/*
 * Ties input listeners and an active flag to the time a scene spends on the stage. onEnter creates
 * the listeners and forwards their events to virtual methods, and onExit removes them again, so a
 * scene that returns gets fresh ones. Derived scenes override the hooks and must call these
 * onEnter and onExit when they override those. The background layer is separate: it is made in the
 * constructor or on request and outlasts stage changes.
 */
#include "kit/CSceneEx.h"

#include <climits>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace {
// Negative, so the background is drawn before children added at the default z-order of 0.
const int kBackgroundZ = -2;
}

bool CSceneEx::m_isEnableBgColor = true;

// The switch is shared by all scenes and read at construction, so it affects scenes made later;
// existing ones keep their background.
void CSceneEx::setEnableBgColor(bool enable) { m_isEnableBgColor = enable; }

CSceneEx::CSceneEx() {
    if (m_isEnableBgColor) {
        m_bgLayer = engine::LayerColor::create(engine::Color4B(255, 255, 255, 255));
        if (m_bgLayer) addChild(m_bgLayer, kBackgroundZ);
    }
}

CSceneEx::~CSceneEx() = default;

void CSceneEx::onEnter() {
    engine::Scene::onEnter();
    // Set after the base call, so children still see the scene as inactive while they are
    // entering. onExit likewise clears it after the base call, when the children have already
    // left.
    m_isActive = true;
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();

    m_keyboardListener = engine::EventListenerKeyboard::create();
    m_keyboardListener->onKeyPressed = [this](engine::KeyCode code, engine::Event* event) {
        onKeyPressed(code, event);
    };
    m_keyboardListener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) {
        onKeyReleased(code, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(m_keyboardListener, this);

    // The switch is tested at entry, so turning it on while the scene is running takes effect at
    // the next entry.
    if (m_sceneTouch) {
        m_sceneTouchListener = engine::EventListenerTouchOneByOne::create();
        m_sceneTouchListener->setSwallowTouches(true);
        m_sceneTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
            // Swallowing applies only to a touch that this call accepts. The base TouchBegin
            // returns false, so touches pass on until a derived scene returns true.
            return TouchBegin(t, e);
        };
        m_sceneTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
            TouchMoved(t, e);
        };
        m_sceneTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
            TouchEnded(t, e);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(m_sceneTouchListener, this);
    }

    if (m_topTouch) {
        // This listener hangs on an empty child of its own, which gives it a place in the
        // scene-graph order separate from that of the scene's listener.
        engine::Node* holder = engine::Node::create();
        addChild(holder, INT_MIN);
        m_topTouchListener = engine::EventListenerTouchOneByOne::create();
        m_topTouchListener->setSwallowTouches(true);
        m_topTouchListener->onTouchBegan = [this](engine::Touch* t, engine::Event* e) {
            return top_touchBegin(t, e);
        };
        m_topTouchListener->onTouchMoved = [this](engine::Touch* t, engine::Event* e) {
            top_touchMoved(t, e);
        };
        m_topTouchListener->onTouchEnded = [this](engine::Touch* t, engine::Event* e) {
            top_touchEnded(t, e);
        };
        dispatcher->addEventListenerWithSceneGraphPriority(m_topTouchListener, holder);
    }
}

void CSceneEx::onExit() {
    auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // The touch listeners exist only if their switches were on at entry, hence the null checks.
    // Clearing the pointers keeps a later exit from removing a listener twice.
    if (m_keyboardListener) dispatcher->removeEventListener(m_keyboardListener);
    m_keyboardListener = nullptr;
    if (m_sceneTouchListener) dispatcher->removeEventListener(m_sceneTouchListener);
    if (m_topTouchListener) dispatcher->removeEventListener(m_topTouchListener);
    m_sceneTouchListener = nullptr;
    m_topTouchListener = nullptr;
    engine::Scene::onExit();
    m_isActive = false;
}

void CSceneEx::onKeyPressed(engine::KeyCode, engine::Event*) {}

// The keys act on release, so holding one down does not repeat the hook.
void CSceneEx::onKeyReleased(engine::KeyCode keyCode, engine::Event*) {
    if (keyCode == engine::KeyCode::KEY_MENU) {
        onKeyMenu();
    } else if (keyCode == engine::KeyCode::KEY_BACK) {
        onkeyBack();
    }
}

bool CSceneEx::TouchBegin(engine::Touch*, engine::Event*) { return false; }
void CSceneEx::TouchMoved(engine::Touch*, engine::Event*) {}
void CSceneEx::TouchEnded(engine::Touch*, engine::Event*) {}
bool CSceneEx::top_touchBegin(engine::Touch*, engine::Event*) { return false; }
void CSceneEx::top_touchMoved(engine::Touch*, engine::Event*) {}
void CSceneEx::top_touchEnded(engine::Touch*, engine::Event*) {}
void CSceneEx::initUI() {}
// Points into the scene itself, so the caller must not delete it or keep it beyond the scene's
// life.
std::vector<std::string>* CSceneEx::getResources() { return &m_resources; }
void CSceneEx::end() { engine::Director::getInstance()->end(); }
bool CSceneEx::getIsActive() { return m_isActive; }
void CSceneEx::setIsActive(bool active) { m_isActive = active; }
void CSceneEx::onkeyBack() {}
void CSceneEx::onKeyMenu() {}

void CSceneEx::setSceneBgColor(const engine::Color4B& color) {
    if (m_bgLayer) {
        // An existing layer takes only the red, green and blue parts. Passing (10, 20, 30, 128)
        // recolours the opaque white layer but leaves its opacity at 255; with no layer yet, the
        // new one is created with alpha 128.
        m_bgLayer->setColor(engine::Color3B(color.r, color.g, color.b));
        return;
    }
    m_bgLayer = engine::LayerColor::create(color);
    if (m_bgLayer) addChild(m_bgLayer, kBackgroundZ);
}

void CSceneEx::removeBgColor() {
    if (!m_bgLayer) return;
    m_bgLayer->removeFromParent();
    // The parent held the layer, so the pointer must be cleared; setSceneBgColor then builds a new
    // layer instead of using a removed one.
    m_bgLayer = nullptr;
}
