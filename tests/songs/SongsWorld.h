#pragma once
// GameData on a fresh store with the song-page fixture catalogue (ten songs of four heroes in
// every unlock state, eleven tabs, three top songs) and an empty running scene; helpers to
// open the song page on it and read its rows.
//
// Songs (id: name, unlock state, price, hero):
//   1001 Owned A (owned, built in; related heroes B, D)   1002 Coin A (coins 100, hot)
//   1003 Dia B (diamonds 25, discount 0.5, hard, new)      1004 Video C (video only)
//   1005 Never A (never listed)                            1006 Coin C (coins 50)
//   1007 Dia D (diamonds 40, discount 1)                   1008 Owned B (owned, hot and new)
//   1009 Guide A (owned, built in)                         1010 Free B (coins, price 0)
// Tabs: 0 All, 1 My, 2 Hot, 3 New, 4 Easy, 5 Normal, 6 Hard, 7 AandB (A:B), 8 Nobody (Zed),
// 9 Blank (no word), 10 Heroes (B, with an icon). Top songs: 1003, 1008, 1006.
#include <map>
#include <string>
#include <vector>

#include "bridge/VideoAdsHandler.h"
#include "engine/Director.h"
#include "engine/Downloader.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "engine/UserDefault.h"
#include "kit/MySprite.h"
#include "kit/xalUITableView.h"
#include "songs/SongLayer.h"
#include "startup/HttpDownLoadingHelper.h"
#include "state/models/SongModel.h"
#include "stats/InformationManager.h"
#include "tests/state/CoreGameDataWorld.h"

class SongsWorld : public GameDataWorld {
protected:
    static constexpr float kTop = 1120.0f;
    static constexpr float kBottom = 120.0f;
    static constexpr float kTallTop = 2200.0f;

    void SetUp() override {
        GameDataWorld::SetUp();
        InformationManager::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/songs");
        reload();
        scene = runScene(engine::Scene::create());
    }

    void TearDown() override {
        engine::NotificationCenter::getInstance()->removeAllObservers(&observer);
        engine::Downloader::resetForTests();
        HttpDownLoadingHelper::resetForTests();
        VideoAdsHandler::resetForTests();
        InformationManager::resetForTests();
        GameDataWorld::TearDown();
    }

    // The catalogue from the tables and the stored keys, as at a new launch.
    static void reload() {
        GameData* data = relaunch();
        data->setIsGoogleSH(false);
        data->addSongList();
        // The guide group of a new player is drawn at start; tests set the guide flag themselves.
        data->setGuideSong(false);
    }

    static GameData* gd() { return GameData::getInstance(); }

    // The page as its hosts make it, on the running scene.
    // A tall list shows every row of the fixture at once.
    SongLayer* openPage(bool home, float top = kTop, float bottom = kBottom) {
        SongLayer* page = SongLayer::create();
        page->setName(SongLayer::kNodeName);
        scene->addChild(page, 1);
        page->initView(home, top, bottom);
        return page;
    }

    static std::vector<int> ids(const songlist::Songs& songs) {
        std::vector<int> out;
        for (const auto& song : songs) out.push_back(song ? song->getSongId() : 0);
        return out;
    }

    // Song ids of the visible rows, top first; 0 for the "Get More Songs" row.
    static std::vector<int> visibleRows(SongLayer* page) {
        std::vector<int> out;
        engine::TableView* view = page->getTable()->getTableView();
        for (long index : view->getVisibleIndices()) {
            engine::Node* content = view->cellAtIndex(index)->getChildByName("content");
            if (!content) continue;
            if (content->getChildByName("bg1")) {
                out.push_back(0);
            } else if (engine::Node* bg = content->getChildByName("bg")) {
                out.push_back(bg->getChildByName("mShiTingtBtn")->getTag());
            }
        }
        return out;
    }

    static MySprite* button(SongLayer* page, int songId, const std::string& name) {
        engine::Node* bg = page->liveCellOf(songId);
        return bg ? dynamic_cast<MySprite*>(bg->getChildByName(name)) : nullptr;
    }

    // The buttons of a cell that show, in the order Start, Buy, Video, Dia.
    static std::string shownButtons(SongLayer* page, int songId) {
        std::string out;
        for (const char* name : {"Start", "Buy", "Video", "Dia"}) {
            MySprite* b = button(page, songId, name);
            if (!b || !b->isVisible()) continue;
            if (!out.empty()) out += " ";
            out += name;
        }
        return out;
    }

    static int storedUnlock(int songId) {
        return store()->getIntegerForKey(("mSongIsUnlock_" + std::to_string(songId)).c_str(), -7);
    }

    // Counts the posts of a notification from now on.
    int* countPosts(const std::string& name) {
        int* count = &postCounts[name];
        engine::NotificationCenter::getInstance()->addObserver(
            &observer, [count](engine::Ref*) { ++*count; }, name, nullptr);
        return count;
    }

    // The values of every analytics call of that method and event name, in order.
    std::vector<std::string> eventValues(const std::string& method, const std::string& event) const {
        std::vector<std::string> out;
        for (const auto& args : analyticsCalls(method)) {
            if (!args.empty() && args[0] == event) out.push_back(args.back());
        }
        return out;
    }

    struct Observer : engine::Ref {};
    Observer observer;
    std::map<std::string, int> postCounts;
    engine::Scene* scene = nullptr;
};
