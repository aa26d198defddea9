#pragma once
// The full list of one shop section (all hero, partner or note skins, or all songs on sale),
// a modal layer over the shop page: sorted by catalogue order or by price, each item bought in
// place for diamonds, songs previewed, and the shop's discount countdown shown.
#include <vector>

#include "engine/Node.h"
#include "shop/ShopItem.h"

class ShopDetailDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "GetShopDetailDialog";
    static constexpr int kZOrder = 151;
    static constexpr int kSortDefault = 0;
    static constexpr int kSortPrice = 1;

    ENGINE_CREATE_FUNC(ShopDetailDialog)

    void onExit() override;

    void initView(int kind);
    void refreshAllList();
    void onInitSong(int column, int row, int lastRow, engine::Node* container, int position);
    void onInitSkinDetail(int column, int row, int lastRow, engine::Node* container, int position, int kind);
    void refreshSong(engine::Ref* unused = nullptr);
    void refreshSkin(int kind);
    void refreshRule();
    void refreshDiscountTime(float dt);
    void onShiTingBtn(int songId);
    void onShiTingProgress(engine::Ref* progress);
    void onShiTingAc(engine::Ref* unused);
    void onExitBtn();
    void onShiTingAcForNode(engine::Node* node);

    // Button handlers (also what the host and tests tap).
    void onSortBtn();
    void onBuySong(int position);
    void onBuySkin(int position);
    void onCloseBtn();

    int getKind() const { return m_kind; }
    int getSortMode() const { return m_sortMode; }
    const std::vector<ShopItem>& listOf(int kind) const;

protected:
    ShopDetailDialog();
    ~ShopDetailDialog() override;

private:
    std::vector<ShopItem>& mutableList(int kind);
    engine::Node* container() const;
    void refreshKind();

    std::vector<ShopItem> m_heroes;
    std::vector<ShopItem> m_notes;
    std::vector<ShopItem> m_gfs;
    std::vector<ShopItem> m_songs;
    int m_sortMode = kSortDefault;
    bool m_closed = false;
    float m_previewProgress = -1.0f;
    int m_kind = 0;
};
