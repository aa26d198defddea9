#include "profile/GmDialog.h"

#include <string>

#include "engine/Label.h"
#include "state/GameData.h"

namespace {

const float kLabelSize = 30.0f;

std::string flagText(bool on) { return on ? "true" : "false"; }

}  // namespace

bool GmDialog::init() { return engine::Layer::init(); }

void GmDialog::initView() {
    if (m_autoPlayLabel) return;
    m_autoPlayLabel = engine::Label::createWithSystemFont("", "", kLabelSize);
    m_autoPlayLabel->setName("autoPlayLabel");
    addChild(m_autoPlayLabel);
    m_autoPassLabel = engine::Label::createWithSystemFont("", "", kLabelSize);
    m_autoPassLabel->setName("autoPassLabel");
    addChild(m_autoPassLabel);
    refreshLabels();
}

void GmDialog::changeAutoPlayStatus() {
    GameData* gd = GameData::getInstance();
    gd->devAutoPlay = !gd->devAutoPlay;
    refreshLabels();
}

void GmDialog::changeAutoPassStatus() {
    GameData* gd = GameData::getInstance();
    gd->devAutoPass = !gd->devAutoPass;
    refreshLabels();
}

void GmDialog::refreshLabels() {
    GameData* gd = GameData::getInstance();
    if (m_autoPlayLabel) m_autoPlayLabel->setString("auto open:" + flagText(gd->devAutoPlay));
    if (m_autoPassLabel) m_autoPassLabel->setString("S+ open:" + flagText(gd->devAutoPass));
}
