#pragma once
// The first scene. It builds its screen when it enters the stage, and on the way to the
// background and back it drops or restarts a content download that is under way.
#include "kit/CSceneEx.h"

class SplashScene : public CSceneEx {
public:
    static SplashScene* create();

    void onEnter() override;
    void initUI() override;

    void onHotUpdateClean(engine::Ref* object);
    void onHotUpdateRetry(engine::Ref* object);

protected:
    SplashScene();
    ~SplashScene() override;

    bool m_updateDownloading = false;
    bool m_builtUI = false;
};
