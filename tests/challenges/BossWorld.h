#pragma once
// A fresh world for the boss challenge: GameData and the statistics tables on a small fixture
// (boss 1 with four bots, boss 2 with one), an empty running scene, and helpers to start a
// challenge at a chosen point of its window and to read pages.
#include <string>
#include <vector>

#include "challenges/BossChallenge.h"
#include "challenges/BossDialog.h"
#include "engine/Clock.h"
#include "engine/Label.h"
#include "engine/NativeBridge.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Downloader.h"
#include "engine/UserDefault.h"
#include "engine/testing/World.h"
#include "kit/AppSettings.h"
#include "servers/HttpTestServer.h"
#include "startup/HttpDownLoadingHelper.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

class BossWorld : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        AppSettings::resetForTests();
        launch("basic");
        runScene(engine::Scene::create());
    }

    void TearDown() override {
        engine::Downloader::resetForTests();
        HttpDownLoadingHelper::resetForTests();
        content.stop();
        GameData::resetForTests();
        InformationManager::resetForTests();
        AppSettings::resetForTests();
        World::TearDown();
    }

    // A content server that holds the requests of these targets while the test runs: a song
    // whose files are fetched stays on its way into play (without a server it fails at once).
    void holdDownloads(const std::vector<std::string>& targets) {
        ASSERT_TRUE(content.startHolding(targets));
        AppSettings::getInstance()->configServer = content.baseUrl() + "/";
    }

    // A new launch on the same store, with the tables of a fixture folder.
    GameData* launch(const std::string& fixture) {
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/challenges/" + fixture);
        GameData::resetForTests();
        InformationManager::resetForTests();
        GameData* data = GameData::getInstance();
        InformationManager::getInstance()->init();
        return data;
    }

    static GameData* gd() { return GameData::getInstance(); }
    static std::int64_t now() { return engine::clock::nowSeconds(); }
    static void moveClock(double seconds) { engine::clock::advanceFixed(seconds); }

    // Starts boss b with the window opened `elapsed` seconds ago.
    static void startAgo(int boss, std::int64_t elapsed) {
        ASSERT_TRUE(BossChallenge::startChallenge(boss, now() - elapsed));
    }

    // The boss page as the home scene adds it ("mBossLayer", z 251), built in a mode; an
    // earlier page goes first.
    BossDialog* openBossPage(int mode) {
        runningScene()->removeChildByName("mBossLayer");
        BossDialog* page = BossDialog::create();
        runningScene()->addChild(page, 251, "mBossLayer");
        page->initView(mode);
        return page;
    }

    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::Label*>(node);
        return label ? label->getString() : "<no label>";
    }

    std::vector<std::string> analytics(const std::string& method) const {
        std::vector<std::string> out;
        for (const auto& call : bridgeLog()) {
            if (call.methodName != method) continue;
            std::string joined;
            for (const std::string& arg : call.args) joined += (joined.empty() ? "" : "|") + arg;
            out.push_back(joined);
        }
        return out;
    }

    int logCount(const std::string& fragment) const {
        int count = 0;
        for (const LogLine& line : logLines()) {
            if (line.str().find(fragment) != std::string::npos) ++count;
        }
        return count;
    }

    servers::HttpTestServer content;
};
