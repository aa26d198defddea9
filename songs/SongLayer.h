#pragma once
// The song catalogue page. On the home scene it is the songs tab: a draggable row of filter
// tabs above the list of song cells, and on the first tab a last row "Get More Songs" leading
// to the shop. On the results scene it is the next-song list: no tabs, and the songs offered
// after the song just played, most relevant first (songlist::forResults).
//
// Each cell has a preview button (the song's preview audio, fetched first when it is not on
// the device) and the buttons that start an owned song or unlock a locked one for coins,
// diamonds or a rewarded video and then start it in free play.
//
// Both hosts make it the same way: new, init, autorelease, named "mSongLayer", added, then
// initView(isHome, top, bottom). SongLayer::create() does the first three.
#include <string>
#include <vector>

#include "engine/Layer.h"
#include "engine/Ref.h"
#include "engine/Types.h"
#include "songs/SongListOrder.h"

namespace engine {
class Event;
class Node;
class TableView;
class TableViewCell;
class Touch;
}  // namespace engine

class SongModel;
class xalUITableView;

class SongLayer : public engine::Layer {
public:
    static constexpr const char* kNodeName = "mSongLayer";
    // Saved list offsets and the saved tab-row position: none.
    static constexpr float kNoOffset = 99999.0f;
    // Tap guard of the unlock buttons.
    static constexpr float kTouchGuardSeconds = 0.2f;
    static constexpr float kVideoPollSeconds = 0.5f;
    // From the curtain to the play road.
    static constexpr float kStartDelaySeconds = 0.25f;
    // Row height of the list and size of a cell's content.
    static constexpr float kRowHeight = 170.0f;
    static constexpr float kCellWidth = 686.0f;
    static constexpr float kCellHeight = 154.0f;
    static constexpr float kTabPitch = 153.0f;
    static constexpr float kDesignWidth = 720.0f;
    // A tab tap that ends a drag longer than this does not switch tabs.
    static constexpr float kDragTapLimit = 50.0f;

    // Made by its hosts: construct, init, autorelease (or create).
    SongLayer();
    ~SongLayer() override;
    static SongLayer* create();

    bool init() override;
    void onEnter() override;
    void onExit() override;

    // The list's top edge at `height` and its bottom edge at `bottomOffset` (window
    // coordinates). isHome: the home page with its tab row; else the results page's list.
    void initView(bool isHome, float height, float bottomOffset);

    // ---- The list --------------------------------------------------------------------------
    // Rebuilds the songs for the current tab (home) or the song just played (results) and
    // reloads the table.
    void initLevelItems();
    void initLevelItemsFromOther(engine::Ref*);
    void onReloadData(engine::Ref*);
    void onClickSongBtn(engine::Ref*);
    void onLanguageNotified(engine::Ref*);

    // ---- Tabs ------------------------------------------------------------------------------
    void onChangeSongs(engine::Ref* button);
    void onChangeSongsBtn(int previousTab);
    void onChangeSongsBtnAc(const std::string& tabName, bool selected);
    void onCurSongBtnNodePos();

    // ---- Table callbacks -------------------------------------------------------------------
    void _cellProcess(engine::Node* cell);
    engine::Size onNonFixTableViewCellSizeRetrieved(engine::TableView* table, long index);
    void addOrUpdateItem(engine::TableViewCell* cell, int index, SongModel* song);

    // ---- Cells -----------------------------------------------------------------------------
    // A new cell: the "Get More Songs" row when isMore, else the song's cell; an empty node
    // without a song.
    engine::Node* addSongNode(SongModel* song, const engine::Size& size, bool isMore);
    void updateBtnVisible(SongModel* song, engine::Node* bg);
    void addBgBorder(engine::Node* bg, int songId);
    // The diamond price: the price times the discount cut toward zero, unless the discount is
    // 0 or 1. The coin price is never discounted.
    static int diamondPrice(const SongModel* song);

    // ---- Unlock and start ------------------------------------------------------------------
    void onUnlockClick(engine::Ref* button);
    void updateTouchBtn(float);
    void _songItemSelect(engine::Ref* button);
    // Unlocks the song when asked, then starts it in free play; cell: the song cell's "bg"
    // to show as owned (may be null). False, and nothing started, when the store could not
    // save the unlock.
    [[nodiscard]] bool onStartGameLayer(SongModel* song, engine::Node* cell, bool unlock);
    // Inside the caller's transaction: the unlock (when asked) and the open-song count it
    // changes, stored together with whatever paid for it.
    void storeUnlock(SongModel* song, bool unlock);
    // Once stored: the cell shows the song owned and the song starts behind the curtain.
    void enterSong(SongModel* song, engine::Node* cell);
    void updateVideoCallback(float);

    // ---- Previews --------------------------------------------------------------------------
    void onShiTingBtn(engine::Ref* button);
    void onShiTingAc(engine::Ref*);
    void onShiTingAcForNode(engine::Node* bg);
    void onShiTingProgress(engine::Ref* progress);
    void onShiTingProgressForNode(engine::Node* bg, int songId, float progress);

    // ---- Reading the page ------------------------------------------------------------------
    bool getIsHome() const { return mIsHome; }
    float getListTop() const { return mListTop; }
    float getListBottom() const { return mListBottom; }
    xalUITableView* getTable() const { return mTableView; }
    const songlist::Songs& getItems() const { return mItems; }
    int getItemCount() const { return static_cast<int>(mItems.size()); }
    int getFeaturedSongId() const { return mFeaturedSongId; }
    // Rows of the table: the songs, plus "Get More Songs" when it is offered.
    int rowCount() const;
    bool offersMoreSongsRow() const;
    // The song cell picture "bg" of a visible row showing the song, or null.
    engine::Node* liveCellOf(int songId) const;
    // The "bg" of every visible song row, top row first.
    std::vector<engine::Node*> liveCells() const;
    int getVideoSongId() const { return mVideoSongId; }

private:
    void buildTabRow();
    engine::Node* addTabButton(int index);
    void addTabLabels(engine::Node* button, const std::string& name, engine::Color3B titleColour,
                      engine::Color3B shadowColour);
    void moveTabRowBy(float distance);
    engine::Node* tabRow() const;
    engine::Node* tabButton(const std::string& name) const;
    bool onTabTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTabTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTabTouchEnded(engine::Touch* touch, engine::Event* event);
    void showList();
    void saveListOffset(int tab);
    float currentListOffset() const;
    engine::Node* addMoreSongsNode(const engine::Size& size);
    [[nodiscard]] bool buy(SongModel* song, engine::Node* cell);
    [[nodiscard]] bool buyWithDiamonds(SongModel* song, engine::Node* cell);
    void requestVideo(SongModel* song);
    void showPreviewProgress(int songId, float progress);

    xalUITableView* mTableView = nullptr;
    bool mIsHome = false;
    int mFeaturedSongId = 0;
    float mTabRowWidth = 0.0f;
    float mDesignWidth = kDesignWidth;
    float mTabViewWidth = 620.0f;
    float mTabDragDistance = 0.0f;
    float mTabPitch = kTabPitch;
    float mListHeight = 0.0f;
    // The songs of the list in display order; records are held so a catalogue reload cannot
    // leave the list pointing at freed records.
    songlist::Songs mItems;
    bool mIsTouchLocked = false;
    int mSelectSongId = 0;
    // The song whose rewarded video is awaited. Cells are rebuilt on every table request, so
    // the song is kept by id and its live cell found again when the reward comes.
    int mVideoSongId = 0;
    std::vector<std::string> mTabNames;
    std::vector<std::string> mTabPictures;
    float mListTop = 0.0f;
    float mListBottom = 0.0f;
};
