#pragma once
// The shop tab of the home scene: one vertical scroll of sections, from the bottom of the
// content up: coin packs bought with diamonds, the free-diamond offer, note, partner and hero
// skins, and songs. Each skin and song section shows its first items and a "Check All >>>"
// button to its full list; song cells preview their music. Every sale costs diamonds and goes
// through the one purchase road, which refuses what is owned.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "shop/ShopItem.h"

class GemModel;

class ShopDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "mShopLayer";
    // Sections a shop target glides to.
    static constexpr float kScrollTopMargin = 210.0f;
    static constexpr float kScrollBottom = 100.0f;

    ENGINE_CREATE_FUNC(ShopDialog)

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // page 1: an ordinary visit (the top of the content); any other page glides to a section.
    void initView(int page);
    // The page the shop was opened at.
    int getPage() const { return mPage; }

    void refreshAllList();
    void refreshSong(engine::Ref* unused = nullptr);
    void refreshSkin(int kind);
    void refreshSkinItem(int kind, int index);
    void onInitSkin(engine::Node* content, int kind, int height);
    void initStoreTitleUI(engine::Node* content, float x, float y, const std::string& prefix, const std::string& title);
    void initCheckAllUI(engine::Node* content, float x, float y, const std::string& word);
    void onShiTingBtn(int songId);
    void onShiTingAcForNode(engine::Node* cell);
    void onCleanShopLayer();

    // Discount countdown and the free-diamond offer.
    void initDisCountUI(engine::Node* content, float x, float y, const std::string& prefix);
    void refreshFreeGemItem(GemModel* gem, int index, engine::Node* cell);
    void refreshDiscountTime(float dt);
    void updateVideoCallback(float dt);

    // Observers.
    void doShopListRefresh(engine::Ref* unused);
    void onShiTingProgress(engine::Ref* progress);
    void jumpToGem(engine::Ref* unused);
    void onShiTingAc(engine::Ref* unused);

    // Button handlers (also what the host and tests tap).
    void onBuyMoney(int index);
    void onBuySkin(int kind, int index);
    void onBuySong(int index);
    void onGemBtn(int index);

    const std::vector<ShopItem>& heroList() const { return heroItems; }
    const std::vector<ShopItem>& noteList() const { return noteItems; }
    const std::vector<ShopItem>& gfList() const { return gfItems; }
    const std::vector<ShopItem>& songList() const { return songItems; }
    float getPreviewProgress() const { return previewProgress; }

    // Renews the discount deadline when it is unset or past: two to six whole days ahead.
    static void renewDiscountDeadline();

protected:
    ShopDialog();
    ~ShopDialog() override;

private:
    int mPage = 0;
    engine::Node* content() const;
    std::vector<ShopItem>& listOf(int kind);
    void buildCoinPack(engine::Node* content, int index, float x, float y);
    void buildFreeGem(engine::Node* content, int index, float x, float y);
    void openDetail(int kind);
    // The four lists again from the state, and every section redrawn from them.
    void rebuildLists();
    // Whether the cell of that name shows the item the list holds at index; if not, the tap
    // buys nothing (logged) and the sections are redrawn.
    bool cellShows(const std::string& cell, const std::vector<ShopItem>& items, int index);
    void refreshDiamondBoxes();

    std::vector<ShopItem> heroItems;
    std::vector<ShopItem> noteItems;
    std::vector<ShopItem> gfItems;
    std::vector<ShopItem> songItems;
    float previewProgress = -1.0f;
};
