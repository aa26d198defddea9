#pragma once
// GameData and the statistics store on the results fixture (songs 501 to 505, two mods, two
// stories, two weekly levels, a hero skin for songs 501 and 502, two gallery entries, three
// achievements) with the services pictures for the currency bar, outside review mode. A
// result is handed over as the play scene does and the results scene entered at once.
#include <cstdio>
#include <functional>
#include <string>

#include "engine/FileUtils.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "results/GameOver.h"
#include "stats/InformationManager.h"
#include "tests/state/CoreGameDataWorld.h"
#include "tests/state/ServicesReset.h"

// A finished song as the play scene hands it over.
struct Result {
    int mode = 0;
    int song = 501;
    float bar = 95.0f;
    bool complete = true;
    int score = 900;
    int misses = 3;
    int goods = 20;
    int perfects = 40;
};

class ResultsWorld : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        InformationManager::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/services");
        engine::FileUtils::getInstance()->addSearchPath(std::string(RHYTHM_FIXTURES) + "/results");
    }

    void TearDown() override {
        resetServicesForTests();
        GameDataWorld::TearDown();
    }

    static GameData* gd() { return GameData::getInstance(); }

    // A launch on the stored state: catalogue outside review mode, statistics loaded. The song
    // list has been shown before, so results earn battle-pass experience.
    GameData* launch(bool songListShown = true) {
        GameData::resetForTests();
        InformationManager::resetForTests();
        GameData* data = GameData::getInstance();
        data->setIsGoogleSH(false);
        data->addSongList();
        data->addOtherList();
        InformationManager::getInstance()->init();
        data->setIsFirstSong(songListShown);
        return data;
    }

    // Hands the result over and enters a new results scene.
    GameOver* enter(const Result& r) {
        GameData* data = gd();
        data->setCurModel(r.mode);
        data->setCurSong(r.song);
        data->setCurSongComplete(r.complete);
        data->setCurSongBar(r.bar);
        data->setCurSongScore(r.score);
        data->setCurSongMisses(r.misses);
        data->setCurSongGood(r.goods);
        data->setCurSongPerfect(r.perfects);
        GameOver* scene = GameOver::create();
        runScene(scene);
        return scene;
    }

    // Leaves the results scene for an empty one (the old scene exits and goes).
    void releaseScene() { runScene(engine::Scene::create()); }

    // Starts again from an empty store, for the next case of a table.
    void wipeStore() {
        releaseScene();
        const std::string path = engine::UserDefault::storePath();
        store()->close();
        for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
        store()->resetForTests();
    }

    // Runs until the count-up, settling and reward steps are done.
    void runToEnd() { advanceSeconds(12.0f); }

    std::string text(engine::Node* root, const std::string& path) const {
        auto* label = dynamic_cast<engine::Label*>(findNode(root, path));
        return label ? label->getString() : "<none>";
    }
};
