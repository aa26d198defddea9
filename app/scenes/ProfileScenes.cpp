// Host scenes of the profile and its sub-pages: each opens its page as the profile page would,
// prints what it shows with the window points of the buttons to tap, then what changed after
// every tap, and at the end what was stored.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/HostScenes.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/UserDefault.h"
#include "profile/AchievementLayer.h"
#include "profile/GalleryLayer.h"
#include "profile/GallerySelection.h"
#include "profile/GetAchievementRewardDialog.h"
#include "state/GameData.h"
#include "stats/AchievementModel.h"
#include "stats/GalleryModel.h"
#include "stats/InformationManager.h"

namespace {

engine::Director* director() { return engine::Director::getInstance(); }
InformationManager* info() { return InformationManager::getInstance(); }
engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

const HostOptionSpec kSortOption{"sort", true, "--sort WORD  the stored list order (Ownership or default)"};

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

std::string at(const engine::Node* node) {
    const engine::Vec2 p = worldCentre(node);
    char text[48];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", p.x, p.y);
    return text;
}

std::string labelOf(const engine::Node* parent, const char* name) {
    auto* label = parent ? dynamic_cast<const engine::Label*>(parent->getChildByName(name)) : nullptr;
    return label ? label->getString() : "";
}

engine::Node* onScene(const char* name) {
    engine::Scene* scene = director()->getRunningScene();
    return scene ? scene->getChildByName(name) : nullptr;
}

engine::Node* listContainer(engine::Node* page, const char* scrollName) {
    auto* scroll = page ? dynamic_cast<engine::ScrollView*>(page->getChildByName(scrollName)) : nullptr;
    return scroll ? scroll->getContainer() : nullptr;
}

bool openPlainScene(const HostOptions&) {
    director()->replaceScene(engine::Scene::create());
    director()->applyPendingSceneChange();
    return true;
}

// The tips shown on the running scene, each printed once; held, so that no later tip can take
// the place of one that went.
std::vector<engine::RefPtr<engine::Node>> s_tipsSeen;
void printNewTips() {
    engine::Scene* scene = director()->getRunningScene();
    if (!scene) return;
    for (engine::Node* child : scene->getChildren()) {
        auto* label = dynamic_cast<engine::Label*>(child);
        if (!label) continue;
        bool seen = false;
        for (const auto& old : s_tipsSeen) seen = seen || old.get() == label;
        if (seen) continue;
        s_tipsSeen.emplace_back(label);
        std::printf("tip: %s\n", label->getString().c_str());
    }
}

void pageButtons(engine::Node* page) {
    engine::Node* sort = page->getChildByName(ProfileSubPage::kSortButtonName);
    engine::Node* close = page->getChildByName(ProfileSubPage::kCloseButtonName);
    engine::Node* title = page->getChildByName(ProfileSubPage::kTitleNodeName);
    std::printf("  title: %s %s\n", labelOf(title, ProfileSubPage::kTitleTextName).c_str(),
                labelOf(title, ProfileSubPage::kTitleCountName).c_str());
    if (sort) std::printf("  sort: \"%s\" at %s\n", labelOf(sort, ProfileSubPage::kSortLabelName).c_str(), at(sort).c_str());
    if (close) std::printf("  close at %s\n", at(close).c_str());
}

// ---- achievements ----------------------------------------------------------------------

std::string s_lastAchievements;

std::string rowState(const engine::Node* row) {
    const engine::Node* stamp = row->getChildByName(AchievementLayer::kStampName);
    const engine::Node* claim = row->getChildByName(AchievementLayer::kClaimButtonName);
    const engine::Node* go = row->getChildByName(AchievementLayer::kGoButtonName);
    if (claim && claim->isVisible()) return "claim at " + at(claim);
    if (stamp) return "claimed";
    std::string state = labelOf(row, AchievementLayer::kProgressName);
    if (go) state += ", go at " + at(go);
    return state;
}

std::string rewardText(const AchievementModel* a) {
    const std::string& type = a->getRewardType();
    if (type == AchievementLayer::kRewardPicture) return "picture " + std::to_string(a->getRewardNum());
    if (type == AchievementLayer::kRewardBanner) return "banner " + std::to_string(a->getRewardNum());
    return std::to_string(a->getRewardNum()) + " coins";
}

std::string achievementsState() {
    std::string state = std::to_string(info()->getAchievementCompleteNum()) + "/" +
                        std::to_string(GameData::getInstance()->getCurMoney()) + "/" +
                        std::to_string(info()->getCurPictureNum()) + "/" + std::to_string(info()->getCurBannerNum());
    engine::Node* page = onScene(AchievementLayer::kLayerName);
    if (auto* layer = dynamic_cast<AchievementLayer*>(page)) state += "o" + layer->getSortStr();
    if (onScene(GetAchievementRewardDialog::kDialogName)) state += "p";
    if (engine::Node* list = listContainer(page, AchievementLayer::kScrollName)) {
        for (const engine::Node* row : list->getChildren()) state += "|" + rowState(row);
    }
    return state;
}

void printAchievements() {
    auto* page = dynamic_cast<AchievementLayer*>(onScene(AchievementLayer::kLayerName));
    std::printf("balance: %d coins; picture %d, banner %d; red count %d\n", GameData::getInstance()->getCurMoney(),
                info()->getCurPictureNum(), info()->getCurBannerNum(), info()->getCurRedAchievementNum());
    if (!page) {
        std::printf("achievements page closed\n");
    } else {
        std::printf("achievements page: order %s\n", page->getSortStr().c_str());
        pageButtons(page);
        engine::Node* list = listContainer(page, AchievementLayer::kScrollName);
        // The container holds the rows from the last to the first; print them top down.
        const std::vector<engine::Node*> rows = list ? list->getChildren() : std::vector<engine::Node*>();
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
            const engine::Node* row = *it;
            const AchievementModel* a = info()->getAchievementModelById(row->getTag());
            std::printf("  row at %.0f: achievement %d \"%s\", %s: %s\n", row->getPositionY(), row->getTag(),
                        labelOf(row, AchievementLayer::kRowTitleName).c_str(), a ? rewardText(a).c_str() : "?",
                        rowState(row).c_str());
        }
    }
    if (engine::Node* popUp = onScene(GetAchievementRewardDialog::kDialogName)) {
        engine::Node* mask = popUp->getChildByName(GetAchievementRewardDialog::kMaskName);
        engine::Node* panel = mask ? mask->getChildByName(GetAchievementRewardDialog::kPanelName) : nullptr;
        engine::Node* use = panel ? panel->getChildByName(GetAchievementRewardDialog::kUseButtonName) : nullptr;
        engine::Node* close = panel ? panel->getChildByName(GetAchievementRewardDialog::kCloseButtonName) : nullptr;
        std::printf("reward pop-up: NEW PICTURE%s%s\n", use ? (", USE at " + at(use)).c_str() : "",
                    close ? (", close at " + at(close)).c_str() : "");
    }
}

bool openAchievements(const HostOptions& options) {
    if (options.has("perfects")) info()->setCurSongPerfect(std::atoi(options.value("perfects").c_str()));
    if (options.has("misses")) info()->setCurSongMisses(std::atoi(options.value("misses").c_str()));
    if (options.has("sort")) info()->setSortAchievementStr(options.value("sort"));
    openPlainScene(options);
    AchievementLayer::open();
    s_lastAchievements.clear();
    return true;
}

void achievementsFrame(const HostOptions&) {
    printNewTips();
    const std::string state = achievementsState();
    if (state == s_lastAchievements) return;
    s_lastAchievements = state;
    printAchievements();
}

void achievementsReport(const HostOptions&) {
    s_tipsSeen.clear();
    std::printf("stored:");
    for (int i = 0; i < info()->getAchievementCount(); ++i) {
        const int id = info()->getAchievementModel(i)->getId();
        std::printf(" mAchievementModel_%d=%d", id, store()->getBoolForKey("mAchievementModel_" + std::to_string(id), false) ? 1 : 0);
    }
    std::printf(" mCurPictureNum=%d mCurBannerNum=%d mSortAchievementStr=%s\n", info()->getCurPictureNum(),
                info()->getCurBannerNum(), info()->getSortAchievementStr().c_str());
}

HOST_SCENE(HostScene{"achievements",
                     "the achievements page over the profile (--tap a claim, go, sort or close button)",
                     {kSortOption,
                      {"perfects", true, "--perfects N  lifetime perfect judgements"},
                      {"misses", true, "--misses N  lifetime misses"}},
                     openAchievements, achievementsFrame, achievementsReport});

// ---- gallery ---------------------------------------------------------------------------

std::string s_lastGallery;
// The profile page's selection; the host stands in for one profile page.
engine::RefPtr<GallerySelection> s_selection;

std::string galleryState() {
    auto* page = dynamic_cast<GalleryLayer*>(onScene(GalleryLayer::kLayerName));
    if (!page) return "c";
    std::string state = page->getSortStr() + "/" + std::to_string(page->getSelectGalleryId());
    if (engine::Node* panel = page->getChildByName(GalleryLayer::kStateName)) state += "p" + at(panel);
    return state;
}

void printGallery() {
    auto* page = dynamic_cast<GalleryLayer*>(onScene(GalleryLayer::kLayerName));
    if (!page) {
        std::printf("gallery page closed\n");
        return;
    }
    std::printf("gallery page: order %s, unseen unlocks %d, selected %d\n", page->getSortStr().c_str(),
                info()->getCurRedGalleryNum(), page->getSelectGalleryId());
    pageButtons(page);
    if (engine::Node* grid = listContainer(page, GalleryLayer::kScrollName)) {
        for (const engine::Node* cell : grid->getChildren()) {
            const GalleryModel* g = info()->getGalleryModelById(cell->getTag());
            const engine::Node* dot = cell->getChildByName(ProfileSubPage::kRedDotName);
            std::string label;
            for (const engine::Node* child : cell->getChildren()) {
                if (!label.empty()) break;
                label = labelOf(child, GalleryLayer::kCellLabelName);
            }
            std::printf("  cell %d at %s: \"%s\", %s%s\n", cell->getTag(), at(cell).c_str(), label.c_str(),
                        g && g->getModelUnlock() == 0 ? "unlocked" : "locked", dot && dot->isVisible() ? ", new" : "");
        }
    }
    if (engine::Node* panel = page->getChildByName(GalleryLayer::kStateName)) {
        engine::Node* frame = panel->getChildByName(GalleryLayer::kStateFrameName);
        engine::Node* previous = panel->getChildByName(GalleryLayer::kPreviousName);
        engine::Node* next = panel->getChildByName(GalleryLayer::kNextName);
        std::printf("  details: \"%s\", \"%s\"; previous at %s, next at %s\n",
                    labelOf(frame, GalleryLayer::kStateLabelName).c_str(),
                    labelOf(panel, GalleryLayer::kStateTextName).c_str(), previous ? at(previous).c_str() : "-",
                    next ? at(next).c_str() : "-");
    }
}

// Unlocks a character as a played song does.
void unlockCharacter(int id) {
    GalleryModel* g = info()->getGalleryModelById(id);
    if (!g || g->getModelUnlock() == 0) return;
    store()->setBoolForKey("mGalleryModelRed_" + std::to_string(id), true);
    store()->setIntegerForKey("mGalleryModel_" + std::to_string(id), 0);
    g->setIsNewUnlock(true);
    g->setModelUnlock(0);
    info()->setCurRedGalleryNum(info()->getCurRedGalleryNum() + 1);
    info()->setGalleryCompleteNum(info()->getGalleryCompleteNum() + 1);
}

bool openGallery(const HostOptions& options) {
    if (options.has("unlock")) unlockCharacter(std::atoi(options.value("unlock").c_str()));
    if (options.has("sort")) info()->setSortGalleryStr(options.value("sort"));
    openPlainScene(options);
    s_selection = GallerySelection::create();
    GalleryLayer::open(s_selection.get());
    s_lastGallery.clear();
    return true;
}

void galleryFrame(const HostOptions&) {
    printNewTips();
    const std::string state = galleryState();
    if (state == s_lastGallery) return;
    s_lastGallery = state;
    printGallery();
}

void galleryReport(const HostOptions&) {
    std::printf("stored: mSortGalleryStr=%s\n", info()->getSortGalleryStr().c_str());
    s_selection.reset();
    s_tipsSeen.clear();
}

HOST_SCENE(HostScene{"gallery", "the gallery page over the profile (--tap a cell, an arrow, sort or close)",
                     {kSortOption, {"unlock", true, "--unlock ID  unlock that character first, as a song would"}},
                     openGallery, galleryFrame, galleryReport});

}  // namespace
