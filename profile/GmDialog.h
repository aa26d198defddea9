#pragma once
// The developer panel: sets the coin, diamond and ticket balances, re-arms the seven-day
// sign-in, switches automatic play and automatic top results, reopens the boss and daily
// challenges and tests the vibration. It changes what reaches the leaderboard, so it is built
// only into developer builds (the RHYTHM_DEVELOPER option); a player's build has no panel and
// no button that opens it.
#include <string>

#include "engine/Node.h"

class GmDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "mGmLayer";
    static constexpr int kZOrder = 99999;

    GmDialog() = default;
    ~GmDialog() override = default;

    bool init() override;
    void onExit() override;

    void initView();
    // The amount buttons of one currency.
    void dealMoney();
    void dealDiamond();
    void dealTicket();
    // Rewrite a currency's title ("gmTitle1" .. "gmTitle3") with the balance.
    void changeMoney();
    void changeDiamond();
    void changeTicket();
    // Rewrite the caption of "autoBtn" / "autoPassBtn" from its flag.
    void changeAutoPlayStatus();
    void changeAutoPassStatus();
    // Removes the panel once.
    void onExitBtn(engine::Ref* sender);

    // One currency block of the panel.
    struct Currency;

private:
    void changeTitle(const Currency& currency);
    void addTitle(const Currency& currency);
    void dealAmounts(const Currency& currency);
    void applyAmount(const Currency& currency, const std::string& caption);
    void addSwitch(const char* name, const char* caption, const char* captionName, float x, float y,
                   void (GmDialog::*onTap)());
    void setCaption(const char* button, const char* captionName, const std::string& text);

    bool mClosing = false;
};
