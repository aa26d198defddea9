#pragma once
// The boss page's view while no play window runs. Mode 1: the two bosses side by side, a tap
// selects one while its song previews, OK starts the challenge. Other modes: the time until
// the next challenge ("BEGINS IN:"), closing the boss page when it is over. The first visit
// ever opens the rules page.
#include "engine/Node.h"

class BossFirstDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(BossFirstDialog)

    static constexpr int kChooseMode = 1;

    void initView(int mode);
    void chooseOneBoss(int b);
    // Starts the preview of boss b's song (downloading it first when needed).
    void onShiTingBtn(int b);
    void initDragonModel(engine::Node* parent, int b);
    void onUpdateBossTime(float dt);

    int getChosenBoss() const { return mChosenBoss; }
    void onExit() override;

protected:
    BossFirstDialog() = default;
    ~BossFirstDialog() override = default;

private:
    void onFightBtn();
    void onBackBtn();
    void onBossArea(int b);
    // The model of boss b animates, the other stands still.
    void animateOnly(int b);

    int mChosenBoss = 1;
    int mMode = kChooseMode;
};
