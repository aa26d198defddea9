#pragma once
// The wardrobe tab of the home scene: hero, partner and note skins in three tabbed grids, the
// skin in use marked, and under the grid the panel of the selected skin with its preview and
// what fits its unlock state: in use, use, a diamond price, a rewarded video with or without a
// coin price, or the songs that unlock it. Every unlock checks the stored state first and
// equips the skin it was asked for. The grids are in ClothingDialog.cpp, the skin panel in
// ClothingDialogSkinPanel.cpp.
#include <string>

#include "engine/Node.h"
#include "shop/ShopItem.h"

class MySprite;

class ClothingDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "mClothingLayer";
    static constexpr float kBottomPanelHeight = 340.0f;

    ENGINE_CREATE_FUNC(ClothingDialog)

    void onEnter() override;
    void onExit() override;

    void initView();
    // "hero", "GF" or "note".
    void onShopBtn(const std::string& tab);
    void onShowShopHero();
    void onShowShopGF();
    void onShowShopNote();
    void onCleanShopLayer();
    void onClickShopHeroBtn(engine::Ref* sender);
    void onClickShopGFBtn(engine::Ref* sender);
    void onClickShopNoteBtn(engine::Ref* sender);

    // The skin panel, rebuilt for the skin of that kind and id.
    void onShopHeroBtnState(int id);
    void onShopGFBtnState(int id);
    void onShopNoteBtnState(int id);

    int getSelectedHeroId() const { return m_selected[0]; }
    int getSelectedGFId() const { return m_selected[1]; }
    int getSelectedNoteId() const { return m_selected[2]; }
    float getBottomPanelHeight() const { return m_bottomHeight; }

    // The panel's action handlers, with what they were given at the tap.
    void onUseBtn(const ShopItem& skin);
    void onDiamondBtn(const ShopItem& skin);
    void onCoinBtn(const ShopItem& skin, int price);
    void onVideoBtn(const ShopItem& skin);
    void onGoBtn(const std::string& tabName);

protected:
    ClothingDialog() = default;
    ~ClothingDialog() override = default;

private:
    // 0 hero, 1 partner, 2 note.
    int slot(int kind) const;
    void showGrid(int kind);
    void clickCell(int kind, engine::Ref* sender);
    void rebuildPanel(int kind, int id);
    void equip(const ShopItem& skin);
    // Rebuilds the panel of the skin's kind when its grid is the open one.
    void refreshAfterUnlock(const ShopItem& skin);
    // By value: the timer that calls it may be cancelled while it runs.
    void pollVideo(ShopItem skin, std::string key);

    float m_bottomHeight = 0.0f;
    int m_selected[3] = {0, 0, 0};
};
