/*
 * Builds and dismantles the pictures of one note: setPng adds the head and, for a hold note, a
 * tail whose pieces each get a due time on the song clock. The tail lives in two parallel lists,
 * tailTimes and tailSprites, and the removal methods shrink both so that an index keeps naming the
 * same piece in each. The note's time, speed, length and singer must be set before setPng, which
 * reads them while building.
 */
#include "play/BlockSprite.h"

#include <new>

#include "engine/Director.h"
#include "kit/XalUtils.h"
#include "state/GameData.h"

namespace {

const char* const kHeadName = "spPng";
const int kHeadPicture = 0;
const int kSegmentPicture = 1;
const int kEndPicture = 2;
const int kHeadZ = 1;
const uint8_t kSungOpacity = 150;
// A segment is an eighth of the window high; neighbours overlap by a few points.
const float kSegmentShare = 0.125f;
const float kSegmentOverlap = 5.0f;

// The format with its first "%d" replaced by number and a second one by skin; a format with
// one placeholder uses only the number.
std::string formatPicture(const std::string& format, int number, int skin) {
    std::string text = format;
    const int values[2] = {number, skin};
    size_t from = 0;
    for (int value : values) {
        const size_t slot = text.find("%d", from);
        if (slot == std::string::npos) break;
        const std::string digits = std::to_string(value);
        text.replace(slot, 2, digits);
        // Searching on from behind the inserted digits gives the second value its own placeholder:
        // "n_%d_%d.png" with 1 and 4 becomes "n_1_4.png".
        from = slot + digits.size();
    }
    return text;
}

}  // namespace

BlockSprite* BlockSprite::create() {
    BlockSprite* note = new (std::nothrow) BlockSprite();
    if (!note) return nullptr;
    if (!note->init()) {
        delete note;
        return nullptr;
    }
    note->autorelease();
    return note;
}

void BlockSprite::setPng(const std::string& headFormat, const std::string& tailFormat) {
    GameData* gd = GameData::getInstance();
    const int skin = gd->getCurUseNote();
    const bool sung = BlockMusthit != 0;

    const std::string headPath = gd->getRealPath(formatPicture(headFormat, kHeadPicture, skin));
    // A head left from an earlier call only changes its frame, so the child, its name and its
    // place stay.
    if (auto* head = dynamic_cast<engine::Sprite*>(getChildByName(kHeadName))) {
        head->setSpriteFrame(xal_CreateSprite(headPath)->getSpriteFrame());
        if (sung) head->setOpacity(kSungOpacity);
    } else {
        engine::Sprite* created = xal_CreateSprite(headPath);
        created->setName(kHeadName);
        if (sung) created->setOpacity(kSungOpacity);
        addChild(created, kHeadZ);
    }
    if (BlockLength < 1) return;

    // In a window 800 points high seg is 100 and step 95, so at a speed of 950 each piece falls
    // due 0.1 s after the one below it. A length of 3 gives three segments and the end, four
    // entries in each list.
    const float seg = kSegmentShare * engine::Director::getInstance()->getWinSize().height;
    const float step = seg - kSegmentOverlap;
    float y = 0.0f;
    float time = BlockTime;
    for (int k = 0; k < BlockLength; ++k) {
        tailTimes.push_back(time);
        engine::Sprite* segment = xal_CreateSprite(formatPicture(tailFormat, kSegmentPicture, skin));
        segment->setPosition(0, y);
        if (sung) segment->setOpacity(kSungOpacity);
        segment->setAnchorPoint(engine::Vec2(0.5f, 0));
        // Falling z values draw each later segment beneath the one before it where the two
        // overlap.
        addChild(segment, -k);
        tailSprites.push_back(segment);
        const float height = segment->getContentSize().height;
        if (height > 0) segment->setScaleY(seg / height);
        // Distance over speed gives the delay in seconds, so BlockSpeed must not be zero for a
        // hold note.
        time += step / BlockSpeed;
        y += step;
    }
    tailTimes.push_back(time);
    engine::Sprite* end = xal_CreateSprite(gd->getRealPath(formatPicture(tailFormat, kEndPicture, skin)));
    end->setPosition(0, y);
    end->setName("mBlockLengthSp_" + std::to_string(BlockLength));
    if (sung) end->setOpacity(kSungOpacity);
    end->setAnchorPoint(engine::Vec2(0.5f, 0));
    addChild(end, -BlockLength);
    tailSprites.push_back(end);
}

void BlockSprite::onExit() {
    unscheduleAllCallbacks();
    engine::Sprite::onExit();
}

void BlockSprite::onRemoveSpPng() {
    IsRemoveSpPng = true;
    removeChildByName(kHeadName);
}

size_t BlockSprite::onRemoveDueBlockLengthSp(double clock, float lateness) {
    // Entry k's picture is tailSprites[k] while both lists have one; pictures past the end of
    // tailTimes belong to no entry and stay.
    const size_t times = tailTimes.size();
    const size_t sprites = tailSprites.size();
    // Kept entries slide to the front in the same pass. With due times 1.0, 1.1 and 1.2, a clock
    // of 1.15 and no lateness, the first two go and 2 is returned.
    size_t kept = 0;
    size_t keptSprites = 0;
    for (size_t k = 0; k < times; ++k) {
        const float due = tailTimes[k];
        engine::Sprite* segment = k < sprites ? tailSprites[k] : nullptr;
        if (!(clock >= due + lateness)) {
            tailTimes[kept++] = due;
            if (k < sprites) tailSprites[keptSprites++] = segment;
            continue;
        }
        if (segment) {
            segment->setVisible(false);
            segment->removeFromParent();
        }
    }
    if (kept == times) return 0;
    tailTimes.resize(kept);
    for (size_t k = times; k < sprites; ++k) tailSprites[keptSprites++] = tailSprites[k];
    tailSprites.resize(keptSprites);
    return times - kept;
}

void BlockSprite::onRemoveBlockLengthSp(int i) {
    if (i < 0) return;
    const size_t index = static_cast<size_t>(i);
    if (index < tailTimes.size()) tailTimes.erase(tailTimes.begin() + i);
    // Each list has its own bounds check because setTimeAttribute can replace the times alone and
    // leave the lengths different.
    if (index < tailSprites.size()) {
        engine::Sprite* segment = tailSprites[index];
        tailSprites.erase(tailSprites.begin() + i);
        if (segment) {
            segment->setVisible(false);
            segment->removeFromParent();
        }
    }
}
