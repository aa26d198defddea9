// The story dialogue's reading of its lines ("speaker:picture:text", names that must stay below
// their folders): the input, one line a text line, is the dialogue of song 1001 in story mode;
// the dialogue is shown, touched through and timed out to its end.
#include <cstdint>
#include <string>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "fuzz/FuzzSupport.h"
#include "play/ScenarioDialog.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/ScenarioModel.h"

namespace {
// Enough touches and frames for every line, bounded.
const int kTouchLimit = 64;
const int kFramesPerTouch = 30;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::writeText("index,song,line\n1,1001,x\n", "data/scenariolist.csv");
    GameData::resetForTests();
    GameData* game = GameData::getInstance();
    ScenarioModel* record = game->getScenarioModelForSongId(1001);
    if (!record) return 0;
    record->Lines = split(fuzz::text(data, size), "\n");
    game->setFirstGame(false);
    game->setCurModel(2);
    game->setCurScenarioModel(1001);

    engine::Director* director = engine::Director::getInstance();
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60);
    bool ended = false;
    auto* dialogue = new ScenarioDialog();
    dialogue->init();
    dialogue->autorelease();
    dialogue->setFinishCallback([&ended](engine::Ref*) { ended = true; });
    director->getRunningScene()->addChild(dialogue);
    dialogue->initView();
    for (int i = 0; i < kTouchLimit && !ended; ++i) {
        for (int f = 0; f < kFramesPerTouch && !ended; ++f) director->mainLoop(1.0f / 60);
        if (!ended) dialogue->onScenarioTouch(nullptr);
    }
    if (!ended) dialogue->removeFromParent();
    director->getRunningScene()->removeAllChildren();
    GameData::resetForTests();
    fuzz::removeInput("data/scenariolist.csv");
    fuzz::endInput();
    return 0;
}
