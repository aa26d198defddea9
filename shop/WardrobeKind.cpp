/*
 * Looks up what sets the hero, partner and note skins apart, and reads or writes the skin now in
 * use in GameData. One constant table answers both lookups, by reward code or by tab name, so a
 * returned pointer stays valid for the whole run.
 */
#include "shop/WardrobeKind.h"

#include "shop/RewardCode.h"
#include "state/GameData.h"

namespace {
// One poll key a kind, so a video of one kind can never answer for another.
const WardrobeKind kKinds[] = {
    {kRewardHeroSkin, "hero", "mHeroBtn", "mHeroScrollView", "mHeroNode", "mHeroState", 0.92f, "equip_bf",
     "unlockhero;shop", "updateVideoBtnCallback"},
    {kRewardPartnerSkin, "GF", "mGFBtn", "mGFScrollView", "mGFNode", "mGFState", 0.92f, "equip_gf", "unlockGF;shop",
     "updateVideoGFBtnCallback"},
    {kRewardNoteSkin, "note", "mNoteBtn", "mNoteScrollView", "mNoteNode", "mNoteState", 0.72f, "equip_note",
     "unlockNote;shop", "updateVideoNoteBtnCallback"},
};
}  // namespace

const WardrobeKind* wardrobeKind(int kind) {
    for (const WardrobeKind& k : kKinds) {
        if (k.kind == kind) return &k;
    }
    return nullptr;
}

const WardrobeKind* wardrobeKindOfTab(const std::string& tab) {
    for (const WardrobeKind& k : kKinds) {
        if (tab == k.tab) return &k;
    }
    return nullptr;
}

int wardrobeCurUse(int kind) {
    GameData* gd = GameData::getInstance();
    switch (kind) {
        case kRewardHeroSkin: return gd->getCurUseHero();
        case kRewardPartnerSkin: return gd->getCurUseGF();
        // Any code other than hero or partner reads the note skin here. wardrobeKind returns null
        // for an unknown code and can be asked first.
        default: return gd->getCurUseNote();
    }
}

void wardrobeSetCurUse(int kind, int id) {
    GameData* gd = GameData::getInstance();
    switch (kind) {
        case kRewardHeroSkin: gd->setCurUseHero(id); break;
        case kRewardPartnerSkin: gd->setCurUseGF(id); break;
        // An unknown kind would overwrite the note skin in use.
        default: gd->setCurUseNote(id); break;
    }
}
