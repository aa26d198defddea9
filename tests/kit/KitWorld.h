/*
 * Base fixture of the kit tests: SetUp starts the engine world, clears the kit state, points the
 * asset root at the fixtures and runs an empty scene. Tests then load the language files and count
 * played effects through its helpers. TearDown clears the kit state before the world is taken
 * down.
 */
#pragma once
// A fresh world on the kit fixtures, with the kit's singletons reset around every test.
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/testing/World.h"
#include "kit/CStrinCfg.h"
#include "kit/MultiLanguageManager.h"
#include "kit/MultiLanguageManagerLabel.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

class KitWorld : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        resetKit();
        setAssetRoot(RHYTHM_FIXTURES "/kit");
        scene = runScene(engine::Scene::create());
    }

    void TearDown() override {
        resetKit();
        World::TearDown();
    }

    static void resetKit() {
        MultiLanguageManager::resetForTests();
        MultiLanguageManagerLabel::resetForTests();
        CStrinCfg::resetForTests();
        // Tests point this static path at other files, so it is set again here.
        CStrinCfg::s_path = "language/chinese/strMap.xml";
        GameData::resetForTests();
        _clearMySpriteVector();
        mCurPhoneMomoryMax = 5;
    }

    // Both language files of the fixtures, with `type` stored as the player's choice.
    void loadLanguages(int type) {
        // Must come before init, which takes the current language from this key.
        engine::UserDefault::getInstance()->setIntegerForKey("game_lang", type);
        MultiLanguageManager::getInstance()->init("data/language_support.json");
        MultiLanguageManagerLabel::getInstance()->init("data/language.json");
    }

    int countPlayed(const std::string& path) const {
        int count = 0;
        for (const auto& call : audioLog()) {
            // Paths are compared whole, and the empty check guards args[0].
            if (call.op == "playEffect" && !call.args.empty() && call.args[0] == path) ++count;
        }
        return count;
    }

    engine::Scene* scene = nullptr;
};
