#pragma once
// What the profile page's two sub-pages (achievements, gallery) share: a window-sized layer on
// the running scene, dimmed, that takes every touch below it; the backdrop and the two-line
// title; the sort button that flips the list order between "Ownership" and "default"; the
// close button and two ornaments. The list itself belongs to each sub-page.
//
// A sub-page keeps no pointer to the profile page: it reaches it only by node names from the
// running scene and through notifications, so it stays safe when the profile page is gone.
#include <string>

#include "engine/Node.h"
#include "profile/ProfileKit.h"

class MySprite;

class ProfileSubPage : public engine::Node {
public:
    static constexpr int kZOrder = 999;
    static constexpr int kButtonZOrder = 10;
    static constexpr const char* kSortOwnership = "Ownership";
    static constexpr const char* kSortDefault = "default";
    static constexpr const char* kTitleNodeName = "mTitleNode";
    static constexpr const char* kTitleTextName = "mTitleText";
    static constexpr const char* kTitleCountName = "mTitleCount";
    static constexpr const char* kSortButtonName = "mSortBtn";
    static constexpr const char* kSortLabelName = "mSortLabel";
    static constexpr const char* kCloseButtonName = "mCloseBtn";
    static constexpr const char* kCloseLabelName = "mTitle1";
    static constexpr const char* kRedDotName = "mBtnRedTip";
    static constexpr const char* kRedDotPicture = profilekit::kRedDotPicture;
    static constexpr const char* kClickSound = profilekit::kClickSound;
    // The profile page and the names under which its entries are found.
    static constexpr const char* kProfilePageName = "mUserDialog";
    static constexpr const char* kProfileScrollName = "mUserScrollView";
    // The scroll window of a sub-page: 290 above the bottom of the window, 245 below its top.
    static constexpr float kListBottom = 290.0f;
    static constexpr float kListTopInset = 245.0f;

    // The two-line title ("<title> (done / total)") of the node named layerName on the running
    // scene; nothing when there is none. Replaces an earlier title.
    static void onTitleNode(const std::string& layerName, const std::string& titleKey, int done, int total);
    // The profile page on the running scene; null when it is not there.
    static engine::Node* findProfilePage();
    // The profile page's entry panel of that name inside its scroll window; null when missing.
    static engine::Node* findProfileEntry(const std::string& panelName);
    // The next order word of the sort button: "Ownership" and "default" swap; any other word
    // stays.
    static std::string nextSortWord(const std::string& word);
    // Scales a label down to maxWidth when it is wider.
    static void fitWidth(engine::Node* label, float maxWidth);
    // The centre of a node in its own coordinates, where its children are placed from.
    static engine::Vec2 centreOf(const engine::Node* node);

    const std::string& getSortStr() const { return m_sortStr; }

protected:
    ProfileSubPage() = default;
    ~ProfileSubPage() override = default;

    bool init() override;

    // Analytics event, mask, backdrop, title and sort button; the order word is `sortWord`.
    void buildTop(const char* analyticsEvent, const std::string& sortWord);
    // Close button and ornaments.
    void buildBottom();
    // The title of this page.
    virtual void refreshTitle() = 0;
    // Stores the order word chosen with the sort button.
    virtual void storeSortStr(const std::string& word) = 0;
    // Rebuilds the list in the order word's order.
    virtual void rebuildList() = 0;
    // Puts the list's container in a vertical scroll window named scrollName at the list's
    // place, opened at its top, with the touch catchers above and below it.
    void addScrollList(engine::Node* container, const std::string& scrollName, float contentHeight);

    std::string m_sortStr;

private:
    void onSortBtn(MySprite* button);
    // The touch mask accepts while the profile page is visible (or, without one, this page).
    bool takesTouches() const;
};
