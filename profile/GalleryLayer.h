#pragma once
// The gallery page over the profile page: the characters of the gallery table three to a row.
// An unlocked character can be selected: its frame lights up and a panel shows its picture,
// label and description, with arrows that step to the neighbouring cells. A locked one is a
// dark silhouette labelled "???" whose tap names the character whose songs unlock it. A
// character unlocked since the grid was last built carries a red dot once. The sort button
// switches between table order and unlocked-first order and is remembered.
#include <string>
#include <vector>

#include "engine/Ref.h"
#include "profile/GallerySelection.h"
#include "profile/ProfileSubPage.h"

class GalleryModel;
class MySprite;

class GalleryLayer : public ProfileSubPage {
public:
    ENGINE_CREATE_FUNC(GalleryLayer)

    static constexpr const char* kLayerName = "mGalleryLayer";
    static constexpr const char* kScrollName = "mGallerykScrollView";
    static constexpr const char* kContainerName = "mGalleryNode";
    static constexpr const char* kStateName = "mGalleryStateBg";
    static constexpr const char* kStateFrameName = "mGalleryDi";
    static constexpr const char* kStateTextName = "mGalleryText";
    static constexpr const char* kStateLabelName = "mGalleryLabel";
    static constexpr const char* kPreviousName = "mGalleryPrev";
    static constexpr const char* kNextName = "mGalleryNext";
    static constexpr const char* kCellLabelName = "mCellLabel";
    static constexpr const char* kCellPictureName = "mCellPicture";
    static constexpr const char* kProfileEntryName = "mGalleryBottom";
    static constexpr const char* kFramePicture = "shop/img_frame_nor.png";
    static constexpr const char* kSelectedFramePicture = "shop/img_frame_pre.png";
    static constexpr int kColumns = 3;
    static constexpr float kRowHeight = 250.0f;
    static constexpr float kColumnSpacing = 230.0f;
    static constexpr float kRowBaseline = 25.0f;

    // Replaces any gallery page of the running scene with a new one at z 999 and builds it.
    // The selection belongs to the profile page and is kept by the gallery page while it
    // lives; null gives the page a selection of its own. Null when there is no running scene.
    static GalleryLayer* open(GallerySelection* selection);

    // Clears the unseen-unlock count, then builds the page once.
    void initView();
    // Rebuilds the grid in the current order; the selected character is selected again.
    void onGalleryNode();
    // Marks the cell as selected and shows its detail panel.
    void onClickGalleryBtn(MySprite* cell, int id, int position);
    // Sets the selection and rebuilds the detail panel.
    void onGalleryState(int id, int position);
    // Acts as a tap on the cell at that position of the gallery list; nothing outside it.
    void onSwitchCallback(int position);

    // The characters in display order for an order word.
    static std::vector<GalleryModel*> listFor(const std::string& sortWord);
    // The grid's row passes (one more than the rows of cells plus one) and content height.
    static int rowPasses(int entries);
    static float contentHeight(int entries);

    const std::vector<GalleryModel*>& getGalleryList() const { return m_galleryList; }
    int getSelectGalleryId() const { return m_selection->getSelectGalleryId(); }

protected:
    GalleryLayer() = default;
    ~GalleryLayer() override = default;

    void refreshTitle() override;
    void storeSortStr(const std::string& word) override;
    void rebuildList() override { onGalleryNode(); }

private:
    MySprite* buildCell(engine::Node* container, GalleryModel* model, int position, const engine::Vec2& at);
    void onCellTap(MySprite* cell, int id, int position, int unlock, const std::string& label);

    engine::RefPtr<GallerySelection> m_selection;
    // The grid in display order; the records belong to InformationManager.
    std::vector<GalleryModel*> m_galleryList;
};
