#pragma once
// Screen adaptation: the design area is 720 wide on screens of 9:16 or taller (its height
// grows with the screen) and 1280 high on wider ones (its width grows), shown whole.
#include "engine/Types.h"

class GameConfig {
public:
    static GameConfig* instance;
    static engine::Size _designDeviceSize;

    static void setDesignDeviceSize(const engine::Size& size);
    static engine::Size getDesignDeviceSize();

    static GameConfig* getInstance();
    // Sets the view's design resolution to the singleton's, with the show-all policy.
    static void adpativeScreen();
    // Tests only: forgets the singleton so the next use recomputes from the current view.
    static void resetForTests();

    virtual ~GameConfig() = default;

    // Computes the design resolution and the three scales from the view's frame size.
    void initData();
    float getDesignScale() const;

    virtual engine::Size getDesignResolutionSize() const { return m_designResolutionSize; }
    virtual void setDesignResolutionSize(const engine::Size& size) { m_designResolutionSize = size; }
    virtual float getBgScale() const { return m_bgScale; }
    virtual void setBgScale(float scale) { m_bgScale = scale; }
    virtual float getDesignWScale() const { return m_designWScale; }
    virtual void setDesignWScale(float scale) { m_designWScale = scale; }
    virtual float getDesignHScale() const { return m_designHScale; }
    virtual void setDesignHScale(float scale) { m_designHScale = scale; }

    // The computation itself, from a frame size and the design device size.
    void computeFor(const engine::Size& frame, const engine::Size& device);

private:
    engine::Size m_designResolutionSize{0.0f, 0.0f};
    float m_bgScale = 1.0f;
    float m_designWScale = 1.0f;
    float m_designHScale = 1.0f;
};
