#pragma once
// The profile card: the player's picture, banner and name, the two pickers of owned pictures
// and banners, and the way to the rename dialog. Opened from the avatar of the top bar and
// from the card of the profile page; a choice is stored at once and announced with
// "onInputName".
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"

class BannerModel;
class PictureModel;

class UserDisplayDialog : public engine::Node {
public:
    static constexpr const char* kNodeName = "mUserDisplayDialog";
    static constexpr const char* kBackdropName = "mBgLayer";
    static constexpr const char* kPictureTab = "picture";
    static constexpr const char* kBannerTab = "banner";
    static constexpr const char* kPictureScrollName = "mPictureScrollView";
    static constexpr const char* kBannerScrollName = "mBannerScrollView";
    static constexpr const char* kPictureContainerName = "mPictureNode";
    static constexpr const char* kBannerContainerName = "mBannerNode";
    static constexpr const char* kHighlightName = "mSelectSp";
    static constexpr float kNameMaxWidth = 180;

    UserDisplayDialog();
    ~UserDisplayDialog() override;

    // Makes a card (new, init, autorelease), names it and adds it to scene at z 9999; an
    // earlier card stays. Null without a scene.
    static UserDisplayDialog* openOn(engine::Node* scene);

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // Builds the card, the tabs and the close button and shows the picture picker; once.
    void initView();
    // kind "picture" or "banner": the tab looks, then that picker.
    void onBtnCallBack(std::string kind);
    void addPictureScrollView();
    void addBannerScrollView();
    // "onInputName": the card and the top bar from the stored choices and name.
    void updateUser(engine::Ref* sender);
    // The rename dialog, unless one is open.
    void onInputLayer();
    // Closes once.
    void onExitBtn(engine::Ref* sender);

    // What tells the picture picker and the banner picker apart.
    struct PickerLook;

private:
    template <typename Model>
    void addPicker(const PickerLook& look, std::vector<engine::RefPtr<Model>>& list);
    template <typename Model>
    void onChoose(const PickerLook& look, engine::Ref* cell, Model* model);
    void buildCard(engine::Node* backdrop);
    void placeName(engine::Node* plate);

    bool m_built = false;
    bool m_closed = false;
    // The pickers' records in display order, filled once per card; InformationManager owns them.
    std::vector<engine::RefPtr<BannerModel>> m_bannerList;
    std::vector<engine::RefPtr<PictureModel>> m_pictureList;
};
