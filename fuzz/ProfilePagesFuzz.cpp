// The achievements and gallery pages built from any achievement, picture, banner or gallery
// table (the first byte picks the table, the rest is its text): every claim button pressed,
// every cell and arrow tapped, both orders.
#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "fuzz/FuzzSupport.h"
#include "kit/MySprite.h"
#include "profile/AchievementLayer.h"
#include "profile/GalleryLayer.h"
#include "profile/GallerySelection.h"
#include "state/GameData.h"
#include "stats/InformationManager.h"

namespace {

// Null for a null page, for a missing child and for a child that is not a scroll view, so callers
// need just one check.
engine::Node* listOf(engine::Node* page, const char* scrollName) {
    auto* scroll = page ? dynamic_cast<engine::ScrollView*>(page->getChildByName(scrollName)) : nullptr;
    return scroll ? scroll->getContainer() : nullptr;
}

// With a null buttonName the list's children are themselves the buttons, as in the gallery;
// otherwise the button is looked up by name inside each child. Children without a matching sprite
// are passed over.
void pressAll(engine::Node* page, const char* scrollName, const char* buttonName) {
    engine::Node* list = listOf(page, scrollName);
    if (!list) return;
    // Pressing may rebuild nothing here, but a copy keeps the walk safe either way.
    const std::vector<engine::Node*> children = list->getChildren();
    for (engine::Node* child : children) {
        auto* button = dynamic_cast<MySprite*>(buttonName ? child->getChildByName(buttonName) : child);
        if (button) button->activate();
    }
}

void toggleSort(engine::Node* page) {
    if (auto* sort = page ? dynamic_cast<MySprite*>(page->getChildByName(ProfileSubPage::kSortButtonName)) : nullptr) {
        sort->activate();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpGame();
    const std::string table = fuzz::writeStatisticsTable(data, size);
    if (table.empty()) return 0;
    // The store is emptied before init(), so claims saved by an earlier input do not decide which
    // buttons this one can press.
    fuzz::freshStore();
    InformationManager::resetForTests();
    InformationManager* info = InformationManager::getInstance();
    info->init();
    // Set after init(), so loading cannot replace them; the largest int puts the pages' sums and
    // comparisons at the edge of the range.
    info->setCurSongPerfect(INT_MAX);
    info->setCurSongMisses(INT_MAX);

    engine::Director* director = engine::Director::getInstance();
    director->replaceScene(engine::Scene::create());
    // replaceScene alone leaves the change pending; this makes the new scene the running one,
    // which the clean-up below relies on.
    director->applyPendingSceneChange();
    {
        // The reference keeps the page alive through all the presses, even if one of them takes it
        // out of the scene.
        engine::RefPtr<engine::Node> page(AchievementLayer::open());
        pressAll(page.get(), AchievementLayer::kScrollName, AchievementLayer::kClaimButtonName);
        toggleSort(page.get());
        // The second round meets the list in its other order, with the claims of the first round
        // already made.
        pressAll(page.get(), AchievementLayer::kScrollName, AchievementLayer::kClaimButtonName);
    }
    {
        // Declared before the page, so it is released after it and outlasts the page's use of it.
        engine::RefPtr<GallerySelection> selection(GallerySelection::create());
        engine::RefPtr<engine::Node> page(GalleryLayer::open(selection.get()));
        pressAll(page.get(), GalleryLayer::kScrollName, nullptr);
        toggleSort(page.get());
        pressAll(page.get(), GalleryLayer::kScrollName, nullptr);
        if (auto* gallery = dynamic_cast<GalleryLayer*>(page.get())) {
            // Runs one past both ends: three entries give steps -1 to 3, an empty list gives -1
            // and 0. Without the cast, -1 would compare as a huge unsigned number and the loop
            // would not run at all.
            for (int step = -1; step <= static_cast<int>(gallery->getGalleryList().size()); ++step) {
                gallery->onSwitchCallback(step);
            }
        }
    }
    // Pages still in the scene go before the statistics they were built from are reset.
    director->getRunningScene()->removeAllChildren();
    InformationManager::resetForTests();
    // The next input may pick another table, and this one must not still be there for it.
    fuzz::removeInput(table);
    fuzz::endInput();
    return 0;
}
