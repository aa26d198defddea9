#pragma once
// The language picker: a dimmed backdrop, a panel with the title, a close button and a list
// of the supported languages. Despite its name it is a layer, added on the running scene.
#include "engine/Layer.h"

namespace engine {
class Scene;
}  // namespace engine

class xalUITableView;

class LanguageSetScene : public engine::Layer {
public:
    static constexpr const char* kNodeName = "mLanguageSetScene";
    static constexpr int kZOrder = 9999;

    ENGINE_CREATE_FUNC(LanguageSetScene)

    void initView();
    // Builds or refills the table's current cell for the processing index.
    void _cellProcess(engine::Node* node);
    void onBackCallback(engine::Ref* sender);

    xalUITableView* getTable() const { return m_table; }

protected:
    LanguageSetScene() = default;

private:
    xalUITableView* m_table = nullptr;
};

// A scene showing only the picker, for the host program. Loads the language files first when
// the start-up has not.
engine::Scene* createLanguageChoiceScene();
