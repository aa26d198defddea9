#pragma once
// The pop-up shown wherever a payment in diamonds is refused for want of diamonds: "OK" leads
// to the shop's diamond section by the road that fits the opening page, "CANCEL" only closes.
// It changes no balance and no stored state.
#include "engine/Node.h"

class ShopDiamondTipDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "ShopDiamondTipDialog";
    static constexpr int kZOrder = 9999;

    // Modes: where the pop-up was opened.
    static constexpr int kModeShop = 1;         // inside the shop: "jumpToGem"
    static constexpr int kModeResultsSongs = 2; // the song list on the results scene: a new home scene
    static constexpr int kModeHomePages = 3;    // the home scene's pages (and any other mode): "addShopLayer"

    ENGINE_CREATE_FUNC(ShopDiamondTipDialog)

    // The opening protocol every caller follows (an older one is removed first). Null without
    // a running scene.
    static ShopDiamondTipDialog* show(int mode);

    void initView(int mode);
    void onExitBtn();
    void onExit() override;

protected:
    ShopDiamondTipDialog() = default;
    ~ShopDiamondTipDialog() override;

private:
    void onCancelTap();
    void onOkTap(int mode);

    bool m_closed = false;
};
