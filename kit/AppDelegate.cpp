/*
 * Owns the application object and drives its life cycle. appNativeEntry creates the object; the
 * launch step then prepares picture decoding, the view and the screen scaling before it hands the
 * splash scene to the director. The background and foreground handlers mirror each other, pausing
 * and resuming the main loop and audio and posting notifications by name.
 */
#include "kit/AppDelegate.h"

#include <memory>

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "kit/AppSettings.h"
#include "kit/CSceneEx.h"
#include "kit/DataDecode.h"
#include "kit/GameConfig.h"
#include "startup/SplashScene.h"

namespace {
const char kViewName[] = "g_GameKRB";
const float kFallbackFrameWidth = 360.0f;
const float kFallbackFrameHeight = 720.0f;
const engine::Size kDesignDeviceSize{720.0f, 1280.0f};

// A function-local static is built on first use, so the owner does not depend on the
// initialisation order of other globals.
std::unique_ptr<AppDelegate>& owner() {
    static std::unique_ptr<AppDelegate> app;
    return app;
}
}  // namespace

void appNativeEntry(void* /*javaEnvironment*/) {
    engine::log::debug("main", "native entry");
    // The old object is held in a local until the new one is stored, so appNativeOwner already
    // returns the new object while the old destructor runs.
    std::unique_ptr<AppDelegate> older = std::move(owner());
    owner() = std::make_unique<AppDelegate>();
    older.reset();
}

AppDelegate* appNativeOwner() { return owner().get(); }

AppDelegate::AppDelegate() = default;

AppDelegate::~AppDelegate() { engine::AudioEngine::getInstance()->end(); }

// A context's buffer format is fixed when it is created, so these attributes must be set before
// the GL view is made.
void AppDelegate::initGLContextAttrs() {
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    engine::GLView::setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto* files = engine::FileUtils::getInstance();
    files->setDataDecodeHook(xal_DataDecodeFun);
    // The key is read once here. Settings must be loaded before launch, as a later change to
    // pictureKey does not reach the file utilities.
    const int key = AppSettings::getInstance()->pictureKey;
    files->setDataCryptoKey("png", key);
    files->setDataCryptoKey("jpg", key);

    auto* director = engine::Director::getInstance();
    // A view the platform has already installed is kept with its own size; the fallback frame is
    // used only when there is none.
    if (!director->getOpenGLView()) {
        engine::GLView* view = engine::GLView::create(kViewName);
        view->setFrameSize(kFallbackFrameWidth, kFallbackFrameHeight);
        director->setOpenGLView(view);
    }
    director->setAnimationInterval(1.0f / 60.0f);

    GameConfig::setDesignDeviceSize(kDesignDeviceSize);
    GameConfig::getInstance();
    GameConfig::adpativeScreen();
    // CSceneEx reads this flag in its constructor, so it is cleared before the first scene is
    // made.
    CSceneEx::setEnableBgColor(false);

    SplashScene* splash = SplashScene::create();
    if (!splash) {
        engine::log::error("main", "the splash scene could not be made; nothing to run");
        return false;
    }
    director->replaceScene(splash);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // Posted while the main loop is still running; on return, the loop and audio are restarted
    // before the notifications go out.
    engine::NotificationCenter::getInstance()->postNotification("onHotUpdateClean");
    engine::Director::getInstance()->stopAnimation();
    auto* audio = engine::AudioEngine::getInstance();
    audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    auto* audio = engine::AudioEngine::getInstance();
    audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
    auto* center = engine::NotificationCenter::getInstance();
    center->postNotification("onHotUpdateRetry");
    center->postNotification("StopGame");
}
