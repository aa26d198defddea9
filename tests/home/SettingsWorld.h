#pragma once
// GameData on a fresh store with the settings pictures, an empty running scene and helpers to
// open the settings dialog as the currency bar does and to reach its rows.
#include <cmath>
#include <string>

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "home/SettingDialog.h"
#include "kit/MySprite.h"
#include "state/CoreGameDataWorld.h"
#include "stats/InformationManager.h"

class SettingsWorld : public GameDataWorld {
protected:
    void SetUp() override {
        GameDataWorld::SetUp();
        InformationManager::resetForTests();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/home");
        scene = runScene(engine::Scene::create());
    }

    void TearDown() override {
        InformationManager::resetForTests();
        GameDataWorld::TearDown();
    }

    static GameData* gd() { return GameData::getInstance(); }

    // Opened as the bar's settings button does, then slid in.
    SettingDialog* openSettings(const std::string& page = "homepage") {
        SettingDialog* dialog = SettingDialog::create();
        dialog->setName("mSetLayer");
        scene->addChild(dialog, 9999);
        dialog->initView(page);
        advanceSeconds(0.3f);
        return dialog;
    }

    engine::Node* panel() const { return findNode("mSetLayer/mSetLayer/mSetLayerNode"); }
    engine::ScrollView* rows() const {
        return dynamic_cast<engine::ScrollView*>(findNode(panel(), "mSettingScrollView"));
    }
    // The strip of a slot (1-based), counted in the container's children in slot order.
    engine::Node* row(int slot) const {
        engine::Node* container = rows()->getContainer();
        const float top = container->getContentSize().height;
        for (engine::Node* child : container->getChildren()) {
            if (std::lround((top - child->getPositionY() + 71) / 142) == slot) return child;
        }
        return nullptr;
    }
    // Scrolls so the slot's row lies at the top of the band, where it takes taps.
    void scrollTo(int slot) {
        engine::ScrollView* view = rows();
        const float containerHeight = view->getContainer()->getContentSize().height;
        view->setContentOffset(
            engine::Vec2(0, view->getViewSize().height - containerHeight + 142.0f * (slot - 1)));
    }
    void tapAndSettle(const engine::Node* node) {
        tap(node);
        advanceFrames(2);
    }
    // Text of the first label child (the row title's black copy).
    static std::string titleOf(const engine::Node* row) {
        for (engine::Node* child : row->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) return label->getString();
        }
        return "";
    }
    int effectsPlayed(const std::string& file) const {
        int n = 0;
        for (const auto& call : audioLog()) n += call.op == "playEffect" && !call.args.empty() && call.args[0] == file;
        return n;
    }

    engine::Scene* scene = nullptr;
};
