// Host scenes of the application start and the UI kit.
#include "app/HostScenes.h"
#include "engine/Director.h"
#include "kit/LanguageSetScene.h"

HOST_SCENE(HostScene{"splash", "the application's own road from the splash scene (default)", {},
                     [](const HostOptions&) { return true; }, nullptr, nullptr});

HOST_SCENE(HostScene{"language", "the language choice scene", {},
                     [](const HostOptions&) {
                         engine::Director::getInstance()->replaceScene(createLanguageChoiceScene());
                         return true;
                     },
                     nullptr, nullptr});
