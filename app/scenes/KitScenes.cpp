// Host scenes of the UI kit.
#include "app/HostScenes.h"
#include "engine/Director.h"
#include "kit/LanguageSetScene.h"

HOST_SCENE(HostScene{"language", "the language choice scene", {},
                     [](const HostOptions&) {
                         engine::Director::getInstance()->replaceScene(createLanguageChoiceScene());
                         return true;
                     },
                     nullptr, nullptr});
