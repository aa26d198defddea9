#pragma once
// The results scene. It is built from what GameData holds when it enters the stage: the
// current song and the result the play scene wrote just before creating it. For now it only
// takes the result in; its page, rewards and exits come with the results screens.
#include <string>

#include "kit/CSceneEx.h"

class GameOver : public CSceneEx {
public:
    // The result the page shows, as read from GameData at stage entry.
    struct ShownResult {
        int songId = 0;
        bool complete = false;
        std::string rating;
        float bar = 0.0f;
        int score = 0;
        int misses = 0;
        int combo = 0;
        int good = 0;
        int perfect = 0;
        bool isReplay = false;
        bool isFirstGame = false;
    };

    GameOver();
    ~GameOver() override;
    // Constructed and initialised; null when init fails.
    static GameOver* create();
    bool init() override;
    // The base's stage entry, then initView.
    void onEnter() override;
    virtual void initView();

    const ShownResult& getShownResult() const { return m_result; }

private:
    ShownResult m_result;
};
