#pragma once
// The application object: installs picture unscrambling, fixes the frame rate and the design
// resolution, then runs the splash scene. Going to the background and back it stops and
// restarts the main loop and the audio and tells the scenes.
#include "engine/Application.h"

class AppDelegate : public engine::Application {
public:
    AppDelegate();
    ~AppDelegate() override;

    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The platform glue's entry: makes the one application object, kept by a static owner for the
// life of the process; an older object is destroyed after the new one is stored.
void appNativeEntry(void* javaEnvironment);
// The object the entry made, or null.
AppDelegate* appNativeOwner();
