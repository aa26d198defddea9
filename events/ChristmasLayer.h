#pragma once
// The Christmas event page. For now an empty page that records whether it was opened as the
// promotion; its tasks and rewards come with the seasonal events.
#include "engine/Layer.h"

class ChristmasLayer : public engine::Layer {
public:
    ENGINE_CREATE_FUNC(ChristmasLayer)

    void initView();
    // The promotion pop-up; with fromPage false, closing it removes the whole layer.
    void onChristmasDialog(bool fromPage);

    bool getIsPageBuilt() const { return m_pageBuilt; }
    bool getIsPromotion() const { return m_promotion; }

protected:
    ChristmasLayer() = default;
    ~ChristmasLayer() override = default;

private:
    bool m_pageBuilt = false;
    bool m_promotion = false;
};
