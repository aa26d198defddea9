// Notes: rows spawn 5 s ahead of the song clock and scroll to the hit line; each frame's note
// pass moves them, consumes hold tails, sings the opponent's notes, plays automatic hits,
// pauses on guide notes, counts notes that passed unhit and removes finished notes.
#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "play/BlockSprite.h"
#include "play/GameScene.h"
#include "state/GameData.h"
#include "state/models/BlockAttribute.h"

namespace {

const char* const kTag = "play";
const int kNoteZ = 10;
// A tail longer than this is a broken chart; it is cut so the note stays finite.
const int kMaxTailSegments = 1000;
// Indexed by lane: left, down, up, right. The player's patterns take two numbers, the sung ones
// below take one.
const char* const kPlayerHeads[GameScene::kLaneCount] = {
    "home/Block/block/left%d_%d.png", "home/Block/block/down%d_%d.png", "home/Block/block/up%d_%d.png",
    "home/Block/block/right%d_%d.png"};
const char* const kSungHeads[GameScene::kLaneCount] = {
    "home/Block/block/gfleft%d.png", "home/Block/block/gfdown%d.png", "home/Block/block/gfup%d.png",
    "home/Block/block/gfright%d.png"};
const char* const kSungTail = "home/Block/block/gflong%d.png";

}  // namespace

// Continues from nextRow, which persists between calls, and stops at the first row still too far
// ahead. Rows therefore have to be in time order: a late row placed early would hold back those
// behind it.
void GameScene::onAddGameBlocks() {
    GameData* gd = GameData::getInstance();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    while (nextRow < static_cast<int>(chartRows.size())) {
        const BlockAttribute* row = chartRows[static_cast<size_t>(nextRow)];
        const float t = row->getBlockTime() + songOffset;
        // With the clock at 12 s and 5 s of lead, rows before 17 s spawn now; one at exactly 17 s
        // waits.
        if (songClock + kSpawnAhead <= t) return;

        const int lane = row->getBlockTrack();
        // The first row's tempo is the song's tempo, taken at set-up; later tempos are events.
        const float rowBpm = nextRow == 0 ? 0.0f : row->getBlockBpm();
        // Event rows carry a tempo, a movie switch or a lane beyond the four keys. They are marked
        // as opponent notes below, so taps skip them and they cannot count as missed.
        const bool eventRow = lane > 3 || rowBpm > 0 || row->getBlockMovie() != -1;

        BlockSprite* note = BlockSprite::create();
        if (!note) {
            engine::log::error(kTag, "no memory for a note; row " + std::to_string(nextRow) + " skipped");
            // Without this step the loop would try the same row forever.
            ++nextRow;
            continue;
        }
        note->setBlockIndex(row->getBlockIndex());
        note->setBlockTime(t);
        float speed = row->getBlockSpeed() * win.height;
        // A speed that is not a number or infinite would spoil every position computed from it.
        if (!std::isfinite(speed)) speed = 0.0f;
        note->setBlockSpeed(speed);
        note->setBlockTrack(lane);
        note->setBlockMusthit(eventRow ? 1 : row->getBlockMusthit());
        note->setBlockCamera(row->getBlockCamera());
        // Without a forward speed the tail's times would never come, and the song never end.
        int length = eventRow || speed <= 0 ? 0 : row->getBlockLength();
        if (length > kMaxTailSegments) {
            engine::log::warn(kTag, "row " + std::to_string(row->getBlockIndex()) + ": tail of " +
                                        std::to_string(length) + " segments cut to " +
                                        std::to_string(kMaxTailSegments));
            length = kMaxTailSegments;
        }
        note->setBlockLength(length);
        // The adjusted tempo, not the row's own, so the first note does not set off a tempo change
        // when it is removed.
        note->setBlockBpm(rowBpm);
        note->setBlockMovie(row->getBlockMovie());
        note->setBlockShake(row->getBlockShake());
        note->setBlockScene(row->getBlockScene());
        note->setBlockCameraSc(row->getBlockCameraSc());
        note->setBlockGuideType(row->getBlockGuideType());
        note->BlockSingers = row->BlockSingers;

        // At a speed of 500 a note 5 s ahead starts 2500 above the hit line.
        note->setPosition(laneX(lane), hitLineY + speed * (t - songClock));
        addChild(note, kNoteZ);
        if (lane > 3 || note->getBlockMovie() != -1) note->setVisible(false);
        if (note->getBlockMusthit() != 0 && gd->getRivalBlock() != 0) {
            note->setVisible(false);
            // The flag tells passNotes that this note is hidden by the rival setting and must
            // still be sung, unlike a hidden event without the flag.
            note->setIsRivalBlock(true);
        }
        if (note->getBlockMusthit() == 0) {
            note->setPng(kPlayerHeads[lane], kPlayerHeads[lane]);
        } else {
            note->setPng(lane >= 0 && lane < kLaneCount ? kSungHeads[lane] : "", kSungTail);
        }
        noteSprites.push_back(note);
        ++nextRow;
    }
}

// Without a list of singers the must-hit value itself serves as the singer's number; otherwise
// each listed singer is animated.
void GameScene::singNote(BlockSprite* note) {
    if (note->BlockSingers.empty()) {
        onHeroAnimation(note->getBlockMusthit(), note->getBlockTrack(), true, note->getIsRivalBlock());
        return;
    }
    // Looping over a copy keeps the iteration valid even if the note's list changes during an
    // animation.
    const std::vector<int> singers = note->BlockSingers;
    for (int singer : singers) onHeroAnimation(singer, note->getBlockTrack(), true, note->getIsRivalBlock());
}

void GameScene::passNotes() {
    const bool autoPlay = GameData::getInstance()->devAutoPlay;
    // Runs backwards so that erasing entry i does not shift those still to be visited, and stops
    // once the game is over.
    for (size_t i = noteSprites.size(); i-- > 0 && !isOver;) {
        BlockSprite* note = noteSprites[i];
        if (!note) continue;
        // Computed afresh from the clock, so uneven frames cause no drift. A note 0.5 s early at
        // speed 500 is 250 above the line, and a late one lies below it.
        note->setPositionY(static_cast<float>(hitLineY + (note->getBlockTime() - songClock) * note->getBlockSpeed()));
        const int lane = note->getBlockTrack();
        const bool sung = note->getBlockMusthit() != 0;

        if (!note->tailTimes.empty()) {
            // The opponent always holds; the player holds while the key's press picture is
            // visible. Letting go of a tail adds no miss in this pass.
            bool held = sung;
            if (!held) {
                engine::Node* key = laneKey(lane);
                engine::Node* press = key ? key->getChildByName("onKeysTouchAction") : nullptr;
                held = press && press->isVisible();
            }
            // Every entry whose time has come goes in this frame, however many a frame spans:
            // at a low frame rate a tail taken one entry a frame would end the song late.
            const bool holding = held || autoPlay;
            const size_t taken = note->onRemoveDueBlockLengthSp(songClock, holding ? 0.0f : kGoodWindow);
            // One animation a frame for the entries taken while held.
            if (taken > 0 && holding) {
                if (sung) {
                    singNote(note);
                } else {
                    doShakeTime(kVibrateDuration);
                    onHeroAnimation(0, lane, true, false);
                }
            }
        }
        // Read after the tail was consumed, so a note whose last entry has just gone can be
        // removed in this same frame.
        size_t n = note->tailTimes.size();

        if (!note->getIsRemoveSpPng()) {
            const float due = note->getBlockTime();
            if (sung) {
                if (songClock >= due) {
                    // Hidden events apply their effects without a singing animation.
                    if (!note->isVisible() && !note->getIsRivalBlock()) {
                        onRemoveSpPng(note);
                    } else {
                        singNote(note);
                        onRemoveSpPng(note);
                    }
                }
            } else if (autoPlay) {
                // Tested ahead of the guide branch, so automatic play does not pause on guide
                // notes.
                if (songClock >= due) {
                    onHeroAnimation(0, lane, true, false);
                    lastHitLane = lane;
                    onRemoveSpPng(note);
                    lastHitOffsetMs = 0.0f;
                    applyPerfectHit(false);
                    reportJudgement(kPerfect, lane, 0.0f, true, songClock);
                }
            } else if (note->getBlockGuideType() == 1) {
                // While its head remains, a guide note is not counted as passed, however late it
                // gets.
                if (songClock >= due + kGuidePauseDelay) onGuideBlock(note);
            } else if (songClock >= due + kGoodWindow) {
                onRemoveSpPng(note);
                reportJudgement(kPassed, lane, static_cast<float>((songClock - due) * 1000.0), false, songClock);
                onComboAnimation(kPassed);
                // When this miss leaves no health, the note goes at once, even with tail entries
                // remaining.
                if (hp < 1) n = 0;
            }
        }

        if (note->getIsRemoveSpPng() && n == 0) {
            // The list entry goes before the node, so noteSprites is not left with a pointer to a
            // removed note.
            noteSprites.erase(noteSprites.begin() + static_cast<std::ptrdiff_t>(i));
            note->removeFromParent();
        }
    }
}

// Fires the effects stored in the note when its head goes, whether it was hit, sung or passed, so
// a missed note still changes tempo, camera or scene.
void GameScene::onRemoveSpPng(BlockSprite* note) {
    const int lane = note->getBlockTrack();
    // 0 starts shaking and shakes at once, 1 stops it, and other values shake only while the mode
    // is on.
    switch (note->getBlockShake()) {
        case 0:
            shakeMode = true;
            onShakeAc(lane);
            break;
        case 1: shakeMode = false; break;
        default:
            if (shakeMode) onShakeAc(lane);
            break;
    }

    float tempo = note->getBlockBpm();
    if (note->getBlockScene() != -1) {
        onReplaceHeroAnimation(note->getBlockScene());
        // A scene change restarts both actions at the current tempo, even if the note carries
        // none.
        tempo = bpm;
    }
    if (tempo > 0) {
        bpm = tempo;
        onHpAction();
        onHpIconAction();
    }

    onCameraAnimation(note->getBlockCamera(), note->getBlockCameraSc());

    // 0 enters movie mode and 1 leaves it; a repeated value does nothing. The flag is set before
    // onMovieMode is called.
    if (note->getBlockMovie() == 0 && !movieMode) {
        movieMode = true;
        onMovieMode();
    } else if (note->getBlockMovie() == 1 && movieMode) {
        movieMode = false;
        onMovieMode();
    }

    note->onRemoveSpPng();
}
