#pragma once
// The profile tab of the home scene: the player's card (picture, banner, name), the song,
// grade, completion and leaderboard figures, and the entries to the achievements and gallery
// pages with their red dots. The two sub-pages are layers on the running scene built by
// further operations of this class; they go when the page goes, so none of their buttons can
// call into a page that no longer exists.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class AchievementModel;
class GalleryModel;
class GallerySelection;

class UserDialog : public engine::Node {
public:
    ENGINE_CREATE_FUNC(UserDialog)

    // Node names the page and its handlers agree on.
    static constexpr const char* kMaskName = "mUserLayer";
    static constexpr const char* kCardName = "userBottom";
    static constexpr const char* kScrollName = "mUserScrollView";
    static constexpr const char* kContainerName = "mUserNode";
    static constexpr const char* kAchievementPanelName = "mAchievementBottom";
    static constexpr const char* kGalleryPanelName = "mGalleryBottom";
    static constexpr const char* kRedDotName = "mBtnRedTip";
    static constexpr int kFirstPreviewSlotTag = 666;
    static constexpr int kAchievementPreviewCount = 4;
    static constexpr int kGalleryPreviewCount = 6;

    bool init() override;
    void onExit() override;

    // Builds the whole page once.
    void initView();
    // "onInputName": the card's picture, banner and name.
    void onInputName(engine::Ref* sender);
    // "onUpdateRed": hides the achievement dot once nothing is left to claim.
    void onUpdateRed(engine::Ref* sender);
    // "onAchievementNode": the achievement preview and its claimed / total label.
    void onAchievementNode(engine::Ref* sender);
    // The two-line title of a sub-page named layerName on the running scene (the sub-pages'
    // own builder).
    void onTitleNode(std::string layerName, std::string titleKey, int done, int total);

    // The texts of the figures, as the page shows them.
    static std::string topPercentText(int score, int lastPlaceScore, bool blackListed);
    static float averageCompletion();
    static std::string averageCompletionText();
    // The preview lists: claimed achievements first, then unclaimed, each in table order; the
    // unlocked gallery characters, then the locked ones.
    static std::vector<AchievementModel*> achievementPreview();
    static std::vector<GalleryModel*> galleryPreview();

    // Open (or reopen) the achievements and gallery pages on the running scene.
    void onAchievementLayer();
    void onGalleryLayer();

protected:
    UserDialog();
    ~UserDialog() override;

private:
    void addTouchMask();
    void addBackground();
    void addCard();
    engine::Node* addSongsPanel(engine::Node* container);
    void addGradesPanel(engine::Node* container);
    void addRankPanel(engine::Node* container);
    void addAchievementPanel(engine::Node* container);
    void addGalleryPanel(engine::Node* container);
    // The icon, "More", red dot, title and count shared by the two entry panels.
    void decorateEntryPanel(engine::Node* panel, const char* icon, const char* title, const std::string& count,
                            bool redDot, const char* countName);
    void fillAchievementSlot(engine::Node* slot, AchievementModel* achievement);
    engine::Node* achievementPanel() const;
    // Removes the sub-pages from the scene the page is in.
    void removeSubPages();

    bool m_built = false;
    // The gallery character selected while this page lives; every gallery page it opens
    // shows it again.
    engine::RefPtr<GallerySelection> m_gallerySelection;
};
