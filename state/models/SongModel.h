#pragma once
// One song of the catalogue: its presentation, price, unlock state and the best results the
// player reached. The list members are filled by the loader and read directly by the pages.
#include "engine/Ref.h"
#include "state/models/RecordField.h"

#include <string>
#include <vector>

class SongModel : public engine::Ref {
public:
    SongModel() = default;
    ~SongModel() override = default;

    RHYTHM_RECORD_FIELD(int, SongIndex, 0)
    RHYTHM_RECORD_FIELD(int, SongId, 0)
    RHYTHM_RECORD_FIELD(int, SongCsvId, 0)
    RHYTHM_RECORD_FIELD(int, SongHp, 10)
    RHYTHM_RECORD_FIELD(float, SongDjTime, 0.0f)
    RHYTHM_RECORD_FIELD(float, SongHpIconTime, 0.0f)
    RHYTHM_RECORD_FIELD(float, SongHpTime, 0.0f)
    RHYTHM_RECORD_FIELD(int, SongCombo, 0)
    RHYTHM_RECORD_FIELD(std::string, SongName, {})
    RHYTHM_RECORD_FIELD(int, SongDifficulty, 0)
    RHYTHM_RECORD_FIELD(int, SongIsHot, 0)
    RHYTHM_RECORD_FIELD(int, SongIsNew, 0)
    RHYTHM_RECORD_FIELD(std::string, SongIcon, {})
    RHYTHM_RECORD_FIELD(int, SongIsDownLoad, 0)
    RHYTHM_RECORD_FIELD(std::string, SongHero, {})
    RHYTHM_RECORD_FIELD(int, SongIsUnlock, 0)
    RHYTHM_RECORD_FIELD(int, SongModIsUnlock, 0)
    RHYTHM_RECORD_FIELD(int, SongStoryIsUnlock, 0)
    RHYTHM_RECORD_FIELD(int, SongUnlockNum, 0)
    RHYTHM_RECORD_FIELD(int, SongModUnlockNum, 0)
    RHYTHM_RECORD_FIELD(int, SongRating, -1)
    RHYTHM_RECORD_FIELD(int, SongModRating, -1)
    RHYTHM_RECORD_FIELD(int, SongStoryRating, -1)
    RHYTHM_RECORD_FIELD(int, SongBestScore, 0)
    RHYTHM_RECORD_FIELD(int, SongModBestScore, 0)
    RHYTHM_RECORD_FIELD(bool, SongComplete, false)
    RHYTHM_RECORD_FIELD(bool, SongStoryComplete, false)
    RHYTHM_RECORD_FIELD(float, SongBar, 0.0f)

    // stage layouts (scene ids); the play scene sets up the first
    std::vector<int> SongSceneIds;

    // health bar picture folders: 0 the player, 1 the opponent
    std::vector<std::string> SongHeroHpPaths;

    // grade thresholds in percent, by grade code
    std::vector<float> SongRatingThresholds;

    // preview start and end in seconds
    std::vector<float> SongPreviewWindow;

    // further character names for the related-song list
    std::vector<std::string> SongRelatedHeroes;

    // gallery entries the results page unlocks; -1 once handled
    std::vector<int> SongGalleryIds;

    RHYTHM_RECORD_FIELD(float, SongDiscount, 0.0f)
};
