#include "results/GameOver.h"

#include <new>

#include "engine/Log.h"
#include "state/GameData.h"

namespace {
const char* const kTag = "results";
}

GameOver::GameOver() = default;

GameOver::~GameOver() = default;

GameOver* GameOver::create() {
    GameOver* scene = new (std::nothrow) GameOver();
    if (!scene) return nullptr;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool GameOver::init() { return CSceneEx::init(); }

void GameOver::onEnter() {
    CSceneEx::onEnter();
    initView();
}

void GameOver::initView() {
    GameData* gd = GameData::getInstance();
    m_result.songId = gd->getCurSong();
    m_result.complete = gd->getCurSongComplete();
    m_result.rating = gd->getCurSongRating();
    m_result.bar = gd->getCurSongBar();
    m_result.score = gd->getCurSongScore();
    m_result.misses = gd->getCurSongMisses();
    m_result.combo = gd->getCurSongCombo();
    m_result.good = gd->getCurSongGood();
    m_result.perfect = gd->getCurSongPerfect();
    m_result.isReplay = gd->getIsReplay();
    m_result.isFirstGame = gd->getFirstGamePlay();
    engine::log::info(kTag, "result of song " + std::to_string(m_result.songId) + ": " +
                                (m_result.complete ? "complete" : "not complete") + ", " +
                                m_result.rating);
}
