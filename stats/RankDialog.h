#pragma once
// The leaderboard dialog: a header with the week's dates, the all-time and weekly tabs, the
// list of the best players with the player's own row below it, a help page and a close
// button. Showing a tab whose list is not current submits the player's score and receives the
// list in the same request; the reply arrives as "onRankNotified". Opening the weekly tab
// offers the pending weekly reward.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "stats/RankModel.h"
#include "stats/RankType.h"

namespace engine {
class Sprite;
}
class MySprite;

class RankDialog : public engine::Node {
public:
    // Autoreleased; null when init fails.
    static RankDialog* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builds the dialog and shows the all-time tab; once, after the dialog was added.
    void initView();
    // Shows a tab: its look, the weekly reward, analytics, and the list from memory or a request.
    void onRankBtn(RankType type);
    // A list request ended (successfully or not).
    void onRankNotified(engine::Ref* sender);
    // Removes the list view; with true also opens the load-failed dialog, unless one is open.
    void onRankErrorNode(bool show);
    // The shown tab's load ran out of time: the load-failed dialog, once for that load.
    void onRankLoadDeadline();

    // The own row and the list of the weekly (true) or all-time (false) tab.
    void onRankNode(bool weekly);
    // One row node; `own` marks the player's own row. A null record gives an empty sprite.
    engine::Sprite* onRankSp(RankModel* row, bool own, RankType type);
    // Whether a weekly reward band ends at this place, and its coins (0 for other places).
    static bool isRewardSp(int rank);
    static int onRewardNum(int rank);
    // The help page on the running scene, at most once.
    void onTipShow();
    // Removes the help page when it is open.
    void onExitBtn();

    RankType getRankType() const { return mRankType; }

protected:
    RankDialog();
    ~RankDialog() override;

private:
    void onCloseBtn();
    void placeTabButton(MySprite* button, bool shown, bool mirrored, engine::Vec2 position, float captionX);
    void addBandBanner(engine::Sprite* row, int rank);
    // "Top p%" of the own row outside places 1..100.
    std::string shareText(int score, RankType type) const;

    // The tab shown.
    RankType mRankType = kRankTypeAllTime;
    // The shown tab's load passed its deadline: its late failure tells the player nothing more.
    bool mLoadExpired = false;
    // The rows of the list shown, copied from the statistics store while the list is built.
    std::vector<engine::RefPtr<RankModel>> mRankModels;
};
