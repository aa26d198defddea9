#pragma once
// The application object: the game derives from it. The current one is the most recently
// constructed; destroying an older one leaves the newer current. The host (or tests) calls
// the hooks.
#include "engine/Clock.h"
#include "engine/GLView.h"

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();

    // The current application, or null.
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    // Returns false when the launch failed.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // The device language (injectable through engine::device).
    LanguageType getCurrentLanguage() const;
    std::string getCurrentLanguageCode() const;

    // Launches (initGLContextAttrs, then applicationDidFinishLaunching); returns its result.
    // The host then drives Director::mainLoop itself.
    bool launch();

    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
};

}  // namespace engine
