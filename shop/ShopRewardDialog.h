#pragma once
// The pop-up that announces an item the player has just been given (a skin, a song, a profile
// picture or banner, or a gift of diamonds). After a shop purchase its button equips the skin
// or starts the song; after a battle-pass or sign-in reward it only confirms; after a story
// gift of diamonds closing it has the home scene fly the pending diamonds in. The item has
// been granted before the pop-up opens: the pop-up itself pays nothing.
#include <string>

#include "engine/Node.h"

class ShopRewardDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "GetShopRewardDialog";
    static constexpr int kZOrder = 9999;

    // Modes.
    static constexpr int kModeShopPurchase = 1;
    static constexpr int kModeReward = 2;
    static constexpr int kModeDiamondGift = 3;

    ENGINE_CREATE_FUNC(ShopRewardDialog)

    // The opening protocol every caller follows: an older pop-up of the running scene is
    // removed, the new one is added at kZOrder, built and named kNodeName. Null without a
    // running scene.
    static ShopRewardDialog* show(int idOrAmount, int code, int mode);

    void initView(int idOrAmount, int code, int mode);
    // Removes the pop-up once; later calls do nothing.
    void onExitBtn();
    void onExit() override;

    // What the pop-up shows, for tests and the host.
    const std::string& getTitle() const { return m_title; }
    const std::string& getPicture() const { return m_picture; }
    const std::string& getButtonText() const { return m_buttonText; }
    bool isBusy() const { return m_busy; }

protected:
    ShopRewardDialog() = default;
    ~ShopRewardDialog() override;

private:
    void chooseContent();
    void onCloseTap();
    void onActionTap();
    // Mode 1: equips the skin of that kind when it is owned.
    void equipSkin();
    void startSong();

    bool m_closed = false;
    bool m_busy = false;
    int m_id = 0;
    int m_code = 0;
    int m_mode = 0;
    std::string m_title;
    std::string m_picture;
    std::string m_buttonText;
};
