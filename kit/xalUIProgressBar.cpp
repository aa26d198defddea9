#include "kit/xalUIProgressBar.h"

#include <vector>

#include "engine/Actions.h"
#include "kit/XalUtils.h"

namespace {

struct DirectionSetting {
    engine::Vec2 midpoint;
    engine::Vec2 changeRate;
};

const DirectionSetting kDirections[] = {
    {engine::Vec2(0, 0), engine::Vec2(1, 0)},  // from the left
    {engine::Vec2(1, 0), engine::Vec2(1, 0)},  // from the right
    {engine::Vec2(0, 1), engine::Vec2(0, 1)},  // from the top
    {engine::Vec2(0, 0), engine::Vec2(0, 1)},  // from the bottom
};

}  // namespace

xalUIProgressBar* xalUIProgressBar::create(const char* barImage, const char* backgroundImage) {
    auto* bar = new (std::nothrow) xalUIProgressBar();
    if (!bar || !bar->initWithImages(barImage, backgroundImage)) {
        delete bar;
        return nullptr;
    }
    bar->autorelease();
    return bar;
}

bool xalUIProgressBar::initWithImages(const char* barImage, const char* backgroundImage) {
    if (!engine::Node::init()) return false;
    setProgressBg(backgroundImage);
    setProgress(barImage);
    return true;
}

void xalUIProgressBar::setProgressBg(const char* image) {
    if (m_background) {
        m_background->removeFromParent();
        m_background = nullptr;
    }
    if (!image) return;
    engine::Sprite* sprite = xal_CreateSprite(image);
    m_background = engine::ProgressTimer::create(sprite);
    m_background->setPercentage(100.0f);
    addChild(m_background, 0);
    setContentSize(sprite->getContentSize());
    if (m_bar) applyDirection();
}

void xalUIProgressBar::setProgress(const char* image) {
    float percentage = getPercentage();
    if (m_bar) {
        m_bar->removeFromParent();
        m_bar = nullptr;
    }
    if (!image) return;
    m_bar = engine::ProgressTimer::create(xal_CreateSprite(image));
    m_bar->setType(engine::ProgressTimer::Type::BAR);
    m_bar->setPercentage(percentage);
    addChild(m_bar, 1);
    applyDirection();
}

void xalUIProgressBar::setDirection(eProgressDirection direction) {
    if (!m_bar) return;
    if (direction < kFromLeft || direction > kFromBottom) return;
    m_direction = direction;
    applyDirection();
}

void xalUIProgressBar::applyDirection() {
    const DirectionSetting& setting = kDirections[m_direction];
    m_bar->setMidpoint(setting.midpoint);
    m_bar->setBarChangeRate(setting.changeRate);
    if (m_background) {
        m_background->setMidpoint(setting.midpoint);
        m_background->setBarChangeRate(m_bar->getBarChangeRate());
    }
    m_bar->setPercentage(m_bar->getPercentage());
}

void xalUIProgressBar::setPercentage(float percentage) {
    if (m_bar) m_bar->setPercentage(percentage);
}

float xalUIProgressBar::getPercentage() const {
    return m_bar ? m_bar->getPercentage() : 0.0f;
}

void xalUIProgressBar::setAnchorPoint(const engine::Vec2& anchor) {
    if (m_background) m_background->setAnchorPoint(anchor);
    if (m_bar) m_bar->setAnchorPoint(anchor);
}

void xalUIProgressBar::stopAllActions() {
    engine::Node::stopAllActions();
    if (m_background) m_background->stopAllActions();
    if (m_bar) m_bar->stopAllActions();
}

void xalUIProgressBar::runFill(float delay, float duration, float from, float to,
                               engine::CallFunc* callback) {
    stopAllActions();
    if (!m_bar) return;
    std::vector<engine::FiniteTimeAction*> steps;
    if (delay > 0) steps.push_back(engine::DelayTime::create(delay));
    steps.push_back(engine::ProgressFromTo::create(duration, from, to));
    if (callback) steps.push_back(callback);
    m_bar->runAction(engine::Sequence::create(steps));
}

void xalUIProgressBar::animToVal(float duration, float to, engine::CallFunc* callback) {
    runFill(0.0f, duration, getPercentage(), to, callback);
}

void xalUIProgressBar::animFromValToVal(float duration, float from, float to,
                                        engine::CallFunc* callback) {
    runFill(0.0f, duration, from, to, callback);
}

void xalUIProgressBar::animDelayTimeToVal(float delay, float duration, float to,
                                          engine::CallFunc* callback) {
    runFill(delay, duration, getPercentage(), to, callback);
}

void xalUIProgressBar::setProgressType(engine::ProgressTimer::Type type) {
    if (m_bar) m_bar->setType(type);
}

void xalUIProgressBar::setProgressColor(const engine::Color3B& color) {
    if (m_bar) m_bar->setColor(color);
}
