// Host scenes of the UI kit: the language choice scene, printing its rows (the ticked one
// marked) and where to tap them whenever they change.
#include <cstdio>
#include <string>

#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TableView.h"
#include "kit/LanguageListItem.h"
#include "kit/LanguageSetScene.h"
#include "kit/MultiLanguageManager.h"
#include "kit/xalUITableView.h"

namespace {

// The block of rows printed last. languageRows returns some text in each case, even with the
// picker closed, so the empty start value makes the first frame print.
std::string g_shown;

// Takes half the content size as a point in the node's own space, (100, 30) for a node of 200 by
// 60, and converts it to world space. The result is rounded to whole units.
std::string centreOf(engine::Node* node) {
    const engine::Vec2 at =
        node->convertToWorldSpace(engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    char text[32];
    std::snprintf(text, sizeof text, "@%.0f,%.0f", at.x, at.y);
    return text;
}

// Goes from scene to picker to table and stops at the first one missing. A closed picker and an
// open one without rows give different texts, so moving between them is printed.
std::string languageRows() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    auto* picker = scene ? scene->getChildByName<LanguageSetScene*>(LanguageSetScene::kNodeName) : nullptr;
    engine::TableView* table = picker && picker->getTable() ? picker->getTable()->getTableView() : nullptr;
    if (!table) return "language: the picker is closed\n";
    std::string out;
    for (long index : table->getVisibleIndices()) {
        engine::TableViewCell* cell = table->cellAtIndex(index);
        auto* row = cell ? cell->getChildByName<LanguageListItem*>("content") : nullptr;
        if (!row) continue;
        // The mark comes from comparing the row's language with the manager's current one, not
        // from what the row draws.
        const bool ticked = row->getLanguageType() == MultiLanguageManager::getInstance()->getCurLanguageType();
        out += "language: " + std::to_string(index) + " \"" + row->getLanguageDisplayName() + "\"" +
               (ticked ? " (chosen)" : "") + " " + centreOf(row) + "\n";
    }
    return out.empty() ? "language: no rows\n" : out;
}

// The tap points are part of the compared text, so scrolling the list prints it again, not just
// choosing a language.
void watchLanguages(const HostOptions&) {
    const std::string rows = languageRows();
    if (rows == g_shown) return;
    g_shown = rows;
    std::printf("[%8.3f s] language rows (--tap X,Y@T on a row chooses it):\n%s",
                engine::Director::getInstance()->getTotalTime(), rows.c_str());
}

}  // namespace

HOST_SCENE(HostScene{"language", "the language choice scene: its rows and where to tap them", {},
                     [](const HostOptions&) {
                         engine::Director::getInstance()->replaceScene(createLanguageChoiceScene());
                         return true;
                     },
                     watchLanguages, nullptr});
