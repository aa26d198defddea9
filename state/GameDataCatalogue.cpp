// The catalogue: songs, special songs, mods, stories, the weekly story, tabs, top songs, the
// three skin tables and the twelve event and progression tables, read from the CSV tables
// under "data/" and combined with the unlock and ownership keys of the store.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "kit/GCCsvHelper.h"
#include "state/CatalogueLoad.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/BattlePassModel.h"
#include "state/models/ChallengeBotModel.h"
#include "state/models/ChristmasReward.h"
#include "state/models/GemModel.h"
#include "state/models/HeroModel.h"
#include "state/models/ModModel.h"
#include "state/models/MoneyModel.h"
#include "state/models/NewStoryModel.h"
#include "state/models/PumpkinModel.h"
#include "state/models/ScenarioModel.h"
#include "state/models/SceneModel.h"
#include "state/models/SevenSignModel.h"
#include "state/models/ShopGFModel.h"
#include "state/models/ShopHeroModel.h"
#include "state/models/ShopNoteModel.h"
#include "state/models/SongModel.h"
#include "state/models/SplashTipListModel.h"
#include "state/models/StoryModel.h"
#include "state/models/TabModel.h"
#include "state/models/TaskModel.h"
#include "stats/InformationManager.h"

using textnum::toFloat;
using textnum::toInt;

namespace {

// Ids written into the unlock and ownership keys: -1 means the key was never written.
const int kNeverWritten = -1;
// A song price cell with one number leaves the in-mod price at this.
const int kDefaultModPrice = 200;

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// The key is the prefix followed by the id, for example "mSongIsUnlock_1002". A stored -1 cannot
// be told from a missing key, so -1 must not be used as a mark.
int storedInt(const std::string& prefix, int id) {
    return store()->getIntegerForKey(prefix + std::to_string(id), kNeverWritten);
}

// A stored ownership mark, or the table's own when the key was never written.
int storedOr(const std::string& prefix, int id, int tableValue) {
    // Any written mark wins over the table: with a table value of 1, a stored 0 gives 0, a stored
    // 1 gives 1, and a missing key gives the table's 1. A later change of the table therefore
    // reaches only players without the key.
    const int stored = storedInt(prefix, id);
    return stored == kNeverWritten ? tableValue : stored;
}

// The separator differs from column to column, so the caller has to name the one its cell uses:
// "3_5" with '_' gives 3 and 5.
std::vector<int> intList(std::string_view cell, char separator) {
    std::vector<int> values;
    forEachPiece(cell, separator, [&values](std::string_view piece) { values.push_back(toInt(piece)); });
    return values;
}

std::vector<float> floatList(std::string_view cell, char separator) {
    std::vector<float> values;
    forEachPiece(cell, separator, [&values](std::string_view piece) { values.push_back(toFloat(piece)); });
    return values;
}

// Tables may come from the content server, so a file name in a cell must stay below its root.
bool safePath(const std::string& file, std::string_view path) { return acceptTableFileName(file, path); }

// An unsafe piece becomes an empty name, so parallel lists keep their positions.
std::vector<std::string> pathList(const std::string& file, std::string_view cell,
                                  const char* separator) {
    // Unlike intList and floatList, the separator is a string here because it goes straight to
    // split. The file name is passed along for the check of each piece.
    std::vector<std::string> paths = split(cell, separator);
    for (std::string& path : paths) {
        // Pieces that are already empty skip the check, since an empty name is also what a refused
        // piece turns into.
        if (!path.empty() && !safePath(file, path)) path.clear();
    }
    return paths;
}

// A dialogue line reads "speaker:picture:text"; the dialogue plays "mp3/<speaker>.mp3" and
// shows "home/dialogue/<picture>.png", so both names must stay below their folders. An unsafe
// picture is dropped from the line; a line with an unsafe speaker is left out (false).
bool safeDialogueLine(const std::string& file, std::string& line) {
    // Only the first two colons divide the line, so the text after them may hold colons of its
    // own. A line without a colon is passed on unchanged.
    const size_t first = line.find(':');
    if (first == std::string::npos) return true;
    const size_t second = line.find(':', first + 1);
    // Fewer than three pieces: the dialogue passes over the line anyway.
    if (second == std::string::npos) return true;
    const std::string speaker = line.substr(0, first);
    const std::string picture = line.substr(first + 1, second - first - 1);
    // An empty speaker or picture names no file and is accepted without a check. The speaker is
    // tested first because a refusal there drops the whole line, whatever the picture is.
    if (!speaker.empty() && !safePath(file, speaker)) return false;
    // The substring starts at the second colon, so the line keeps its three pieces with an empty
    // one in the middle. For "bf:bad:Hi" with the picture "bad" refused, the tail is ":Hi" and the
    // line becomes "bf::Hi".
    if (!picture.empty() && !safePath(file, picture)) line = speaker + ":" + line.substr(second);
    return true;
}

// Points written "x/y" joined by ":", with an optional leading "a".
std::vector<engine::Vec2> pointList(std::string_view cell) {
    // The "a" is cut only from the front of the whole cell, not from each point: "a10/20:30/40"
    // gives (10, 20) and (30, 40).
    const std::string_view rest = !cell.empty() && cell[0] == 'a' ? cell.substr(1) : cell;
    std::vector<engine::Vec2> points;
    forEachPiece(rest, ':', [&points](std::string_view piece) {
        const size_t slash = piece.find('/');
        // A piece without a slash adds no point at all, so the list can be shorter than the number
        // of pieces in the cell.
        if (slash == std::string_view::npos) return;
        // Only the first two "/"-separated parts count.
        const std::string_view y = piece.substr(slash + 1);
        // For "1/2/3" the part after the first slash is "2/3", which is cut again at its slash,
        // giving (1, 2). Without a second slash find returns npos and substr keeps the whole rest.
        points.emplace_back(toFloat(piece.substr(0, slash)), toFloat(y.substr(0, y.find('/'))));
    });
    return points;
}

// Columns 0 to 22 of the song and special-song tables; column 23 only for the song table.
void fillSong(const std::string& file, SongModel* song, int column, std::string_view cell,
              bool readDiscount, StoredReaders& readers) {
    // Called once for each cell of a row. Column 12 looks up stored marks by song id, so column 1
    // has to be filled before that lookup runs.
    switch (column) {
        case 0: song->setSongIndex(toInt(cell)); break;
        case 1: song->setSongId(toInt(cell)); break;
        case 2: song->setSongCsvId(toInt(cell)); break;
        case 3:
            for (const std::string& piece : split(cell, "_")) {
                // Scene ids are read as doubles and cut to whole numbers, unlike the id lists that
                // go through intList. The ids are appended, so the cell adds to whatever the
                // record's list already holds.
                song->SongSceneIds.push_back(textnum::truncToInt(textnum::toDouble(piece)));
            }
            break;
        case 4: song->setSongHp(toInt(cell)); break;
        case 5: song->SongHeroHpPaths = pathList(file, cell, ":"); break;
        case 6: song->setSongDjTime(toFloat(cell)); break;
        case 7: song->setSongHpIconTime(toFloat(cell)); break;
        case 8: song->setSongHpTime(toFloat(cell)); break;
        case 9: song->setSongCombo(toInt(cell)); break;
        case 10: song->SongRatingThresholds = floatList(cell, ':'); break;
        case 11: song->takeSongName(std::string(cell)); break;
        case 12: {
            // The cell reads "free_mod", the table's marks for the plain song and its mod. "0_1"
            // gives 0 and 1; a lone "0" leaves the mod at 1.
            const std::vector<std::string> defaults = split(cell, "_");
            const int free = toInt(defaults[0]);
            const int mod = defaults.size() >= 2 ? toInt(defaults[1]) : 1;
            // The reader copies the two numbers because the cell is only a view into the loaded
            // text. It keeps the raw record pointer, so it must not outlive the song record.
            readAndKeep(readers, [song, free, mod] {
                // The id is read from the record when the reader runs, not captured as a number
                // beforehand.
                const int id = song->getSongId();
                song->setSongIsUnlock(storedOr("mSongIsUnlock_", id, free));
                song->setSongModIsUnlock(storedOr("mSongModIsUnlock_", id, mod));
                // The story mark has no table value: only a stored 0 opens it. A missing key reads
                // as -1 and gives 1, as does any other stored number.
                song->setSongStoryIsUnlock(storedInt("mStoryUnlock_", id) == 0 ? 0 : 1);
            });
            break;
        }
        case 13: {
            const std::vector<std::string> prices = split(cell, "_");
            song->setSongUnlockNum(toInt(prices[0]));
            // "300_150" sets the prices to 300 and 150, while "300" alone sets them to 300 and
            // 200.
            song->setSongModUnlockNum(prices.size() >= 2 ? toInt(prices[1]) : kDefaultModPrice);
            break;
        }
        case 14: song->setSongDifficulty(toInt(cell)); break;
        case 15: song->setSongIsHot(toInt(cell)); break;
        case 16: song->setSongIsNew(toInt(cell)); break;
        case 17:
            // A refused name leaves the record's field as it was instead of overwriting it with an
            // empty text.
            if (safePath(file, cell)) song->takeSongIcon(std::string(cell));
            break;
        case 18: song->setSongIsDownLoad(toInt(cell)); break;
        case 19:
            // Content updates build file names from the hero's second segment.
            if (safePath(file, cell)) song->takeSongHero(std::string(cell));
            break;
        case 20: song->SongRelatedHeroes = split(cell, ":"); break;
        case 21: song->SongPreviewWindow = floatList(cell, '_'); break;
        case 22: song->SongGalleryIds = intList(cell, '_'); break;
        case 23:
            // The special-song load passes false here, so a column 23 in that table changes
            // nothing.
            if (readDiscount) song->setSongDiscount(toFloat(cell));
            break;
        default: break;
    }
}

// Loads the player's results for one song under keys that end in its id. It needs the id column,
// so addSongList runs it through the callback for the whole row rather than from a cell.
void readSongResults(SongModel* song) {
    const std::string id = std::to_string(song->getSongId());
    engine::UserDefault* ud = store();
    // A rating that was never stored reads as -1, which keeps it apart from a stored 0. The best
    // scores have no such mark: there a missing key and a stored 0 look alike.
    song->setSongRating(ud->getIntegerForKey("mSongRating_" + id, -1));
    song->setSongModRating(ud->getIntegerForKey("mSongModRating_" + id, -1));
    song->setSongStoryRating(ud->getIntegerForKey("mSongStoryRating_" + id, -1));
    song->setSongBestScore(ud->getIntegerForKey("mSongBestScore_" + id, 0));
    song->setSongModBestScore(ud->getIntegerForKey("mSongModBestScore_" + id, 0));
    song->setSongComplete(ud->getBoolForKey("mSongComplete_" + id, false));
    song->setSongStoryComplete(ud->getBoolForKey("mSongStoryComplete_" + id, false));
    song->setSongBar(ud->getFloatForKey("mSongBar_" + id, 0.0f));
}

void fillMod(const std::string& file, ModModel* mod, int column, std::string_view cell, StoredReaders& readers) {
    switch (column) {
        case 0: mod->setModIndex(toInt(cell)); break;
        case 1: mod->takeModName(std::string(cell)); break;
        case 2: mod->setModIcon(toInt(cell)); break;
        case 3: mod->ModSongIds = intList(cell, '_'); break;
        case 4: mod->ModScenarioIds = intList(cell, '_'); break;
        case 5:
            if (safePath(file, cell)) mod->takeModPath(std::string(cell));
            break;
        case 6: mod->setModSc(toFloat(cell)); break;
        case 7: {
            const std::vector<std::string> pair = split(cell, "_");
            // "120_-40" places the mod at (120, -40). A cell with fewer than two numbers leaves
            // the position as it was.
            if (pair.size() >= 2) {
                mod->setModPos(engine::Vec2(static_cast<float>(toInt(pair[0])),
                                            static_cast<float>(toInt(pair[1]))));
            }
            break;
        }
        case 8: {
            // Only a stored 0 overrides the table. With a table value of 1 the result is 0 once
            // the key holds 0, and 1 for a missing key or another number. The key uses the mod
            // index from column 0, so that cell has to be read first.
            const int unlock = toInt(cell);
            readAndKeep(readers, [mod, unlock] {
                mod->setModUnlock(storedInt("mModUnlock_", mod->getModIndex()) == 0 ? 0 : unlock);
            });
            break;
        }
        default: break;
    }
}

// The unlock mark at `position` of the story: 0 once the key of songId holds 0, else the table's.
void readStoryUnlock(StoryModel* story, size_t position, int songId, int tableValue) {
    // The slot is named by position, not by reference, because StoryUnlocks grows while later
    // columns are read and a reference could be left dangling when the vector moves. A position
    // past the end is ignored.
    if (position < story->StoryUnlocks.size()) {
        story->StoryUnlocks[position] = storedInt("mStoryUnlock_", songId) == 0 ? 0 : tableValue;
    }
}

// A row builds parallel lists: columns 1 to 5 give the first song's entries, and the later list
// columns append the rest. Song and unlock mark share a position, which
// setStoryModelUnlockForSongId relies on. With no stored keys, song 5, mark 0 and the further
// songs "6_7" give songs {5, 6, 7} and marks {0, 1, 1}.
void fillStory(const std::string& file, StoryModel* story, int column, std::string_view cell,
               StoredReaders& readers) {
    switch (column) {
        case 0: story->setStoryIndex(toInt(cell)); break;
        case 1: story->StorySongIds.push_back(toInt(cell)); break;
        // A refused picture is still appended, as an empty text, so the pictures of later songs
        // keep their positions.
        case 2: story->StoryBottomPictures.push_back(safePath(file, cell) ? std::string(cell) : std::string()); break;
        case 3: story->StoryCoverPictures.push_back(safePath(file, cell) ? std::string(cell) : std::string()); break;
        case 4: {
            // Column 1 is the only song appended before this column.
            const int firstSong = story->StorySongIds.empty() ? 0 : story->StorySongIds[0];
            const int value = toInt(cell);
            // A song the table opens is stored as open.
            if (value == 0 && storedInt("mStoryUnlock_", firstSong) != 0) {
                store()->setIntegerForKey("mStoryUnlock_" + std::to_string(firstSong), 0);
            }
            const size_t position = story->StoryUnlocks.size();
            // The slot has to exist before the reader is handed over, since readStoryUnlock
            // ignores a position past the end. The table value fills it until then.
            story->StoryUnlocks.push_back(value);
            readAndKeep(readers, [story, position, firstSong, value] { readStoryUnlock(story, position, firstSong, value); });
            break;
        }
        case 5:
            for (int price : intList(cell, '_')) story->StoryPrices.push_back(price);
            break;
        case 6:
            for (int songId : intList(cell, '_')) {
                story->StorySongIds.push_back(songId);
                const size_t position = story->StoryUnlocks.size();
                // The table gives no marks for the further songs, so they start at 1, and only a
                // stored 0 under their own id opens them.
                story->StoryUnlocks.push_back(1);
                readAndKeep(readers, [story, position, songId] { readStoryUnlock(story, position, songId, 1); });
            }
            break;
        case 7:
            for (const std::string& path : pathList(file, cell, ":")) story->StoryBottomPictures.push_back(path);
            break;
        case 8:
            for (const std::string& path : pathList(file, cell, ":")) story->StoryCoverPictures.push_back(path);
            break;
        case 9: story->setStoryDirection(toInt(cell)); break;
        case 10:
            for (int scenario : intList(cell, '_')) story->StoryScenarioIds.push_back(scenario);
            break;
        default: break;
    }
}

// Weekly levels hold table values only. Nothing here depends on the store, so unlike the song and
// story fillers this one takes no readers.
void fillNewStory(const std::string& file, NewStoryModel* level, int column, std::string_view cell) {
    switch (column) {
        case 0: level->setNewStoryModelIndex(toInt(cell)); break;
        case 1: level->setNewStoryModelWeekId(toInt(cell)); break;
        case 2: level->setNewStoryModelBarrierId(toInt(cell)); break;
        case 3: level->setNewStoryModelSongType(toInt(cell)); break;
        case 4: level->setNewStoryModelSongId(toInt(cell)); break;
        case 5: level->setNewStoryModelGoalGrade(toInt(cell)); break;
        case 6: level->setNewStoryModelRewardNum(toInt(cell)); break;
        case 7: level->setNewStoryModelNeedTicket(toInt(cell)); break;
        case 8: level->setNewStoryModelScenarioId(toInt(cell)); break;
        case 9:
            if (safePath(file, cell)) level->takeNewStoryModelIcon_path(std::string(cell));
            break;
        default: break;
    }
}

void fillTab(const std::string& file, TabModel* tab, int column, std::string_view cell) {
    switch (column) {
        case 0: tab->setTabIndex(toInt(cell)); break;
        case 1: tab->takeTabName(std::string(cell)); break;
        case 2:
            if (safePath(file, cell)) tab->takeTabIcon(std::string(cell));
            break;
        case 3: tab->TabWords = split(cell, ":"); break;
        default: break;
    }
}

// The hero and partner skin tables share their 22 columns; Skin names the record's fields.
template <typename Skin>
struct SkinColumns;

template <>
struct SkinColumns<ShopHeroModel> {
    // The id is appended to this prefix, so changing the prefix or a skin's id would cut players
    // off from the ownership stored under the old key.
    static constexpr const char* kOwnershipKey = "mShopHeroModel_";
    static void fill(const std::string& file, ShopHeroModel* s, int column, std::string_view cell,
                     StoredReaders& readers) {
        switch (column) {
            case 0: s->setShopHeroIndex(toInt(cell)); break;
            case 1: s->setShopHeroId(toInt(cell)); break;
            case 2: s->takeShopHeroName(std::string(cell)); break;
            case 3: if (safePath(file, cell)) s->takeShopHeroIcon(std::string(cell)); break;
            case 4: s->takeShopHeroLabel(std::string(cell)); break;
            case 5: {
                const int owned = toInt(cell);
                // Ownership follows storedOr, so any written mark replaces the table's, not just
                // 0: a table value of 2 with a stored 0 gives 0. The key uses the id of column 1,
                // not the index of column 0, so rows can be reordered without moving ownership.
                readAndKeep(readers, [s, owned] { s->setShopHeroUnlock(storedOr(kOwnershipKey, s->getShopHeroId(), owned)); });
                break;
            }
            case 6: s->setShopHeroUnlockNum(toInt(cell)); break;
            case 7: if (safePath(file, cell)) s->takeShopHeroDragonBones(std::string(cell)); break;
            case 8: s->setShopHeroDragonBonesSc(toFloat(cell)); break;
            case 9: s->setShopHeroDragonBonesPosX(toFloat(cell)); break;
            case 10: s->setShopHeroDragonBonesPosY(toFloat(cell)); break;
            case 11: s->setShopHeroDragonBonesFlip(toInt(cell)); break;
            case 12: s->setGameHeroDragonBonesSc(toFloat(cell)); break;
            case 13: s->setGameHeroDragonBonesPosX(toFloat(cell)); break;
            case 14: s->setGameHeroDragonBonesPosY(toFloat(cell)); break;
            case 15: s->setGameHeroDragonBonesFlip(toInt(cell)); break;
            case 16: s->ShopHeroSongIds = intList(cell, '_'); break;
            case 17: s->takeTabName(std::string(cell)); break;
            case 18: s->setIsSongUnlock(toInt(cell)); break;
            case 19: s->setIsHot(toInt(cell)); break;
            case 20: s->setIsNew(toInt(cell)); break;
            case 21: s->setShopHeroDiscount(toFloat(cell)); break;
            default: break;
        }
    }
};

template <>
struct SkinColumns<ShopGFModel> {
    // Partners have a prefix of their own, so a partner and a hero with the same id do not share
    // an ownership mark.
    static constexpr const char* kOwnershipKey = "mShopGFModel_";
    // The column numbers must stay in step with the hero filler above: a column moved in one table
    // has to be moved in both.
    static void fill(const std::string& file, ShopGFModel* s, int column, std::string_view cell,
                     StoredReaders& readers) {
        switch (column) {
            case 0: s->setShopGFIndex(toInt(cell)); break;
            case 1: s->setShopGFId(toInt(cell)); break;
            case 2: s->takeShopGFName(std::string(cell)); break;
            case 3: if (safePath(file, cell)) s->takeShopGFIcon(std::string(cell)); break;
            case 4: s->takeShopGFLabel(std::string(cell)); break;
            case 5: {
                const int owned = toInt(cell);
                // The reader captures the record and the table's mark by value, as the cell's text
                // may be gone when the reader is run again.
                readAndKeep(readers, [s, owned] { s->setShopGFUnlock(storedOr(kOwnershipKey, s->getShopGFId(), owned)); });
                break;
            }
            case 6: s->setShopGFUnlockNum(toInt(cell)); break;
            case 7: if (safePath(file, cell)) s->takeShopGFDragonBones(std::string(cell)); break;
            case 8: s->setShopGFDragonBonesSc(toFloat(cell)); break;
            case 9: s->setShopGFDragonBonesPosX(toFloat(cell)); break;
            case 10: s->setShopGFDragonBonesPosY(toFloat(cell)); break;
            case 11: s->setShopGFDragonBonesFlip(toInt(cell)); break;
            case 12: s->setGameGFDragonBonesSc(toFloat(cell)); break;
            case 13: s->setGameGFDragonBonesPosX(toFloat(cell)); break;
            case 14: s->setGameGFDragonBonesPosY(toFloat(cell)); break;
            case 15: s->setGameGFDragonBonesFlip(toInt(cell)); break;
            case 16: s->ShopGFSongIds = intList(cell, '_'); break;
            case 17: s->takeTabName(std::string(cell)); break;
            case 18: s->setIsSongUnlock(toInt(cell)); break;
            case 19: s->setIsHot(toInt(cell)); break;
            case 20: s->setIsNew(toInt(cell)); break;
            case 21: s->setShopGfDiscount(toFloat(cell)); break;
            default: break;
        }
    }
};

// Note skins follow the hero layout only up to column 6. The hot, new and discount cells come
// right after it, in columns 7 to 9, where the hero table has them in 19 to 21.
void fillNote(const std::string& file, ShopNoteModel* s, int column, std::string_view cell, StoredReaders& readers) {
    switch (column) {
        case 0: s->setShopNoteIndex(toInt(cell)); break;
        case 1: s->setShopNoteId(toInt(cell)); break;
        case 2: s->takeShopNoteName(std::string(cell)); break;
        case 3: if (safePath(file, cell)) s->takeShopNoteIcon(std::string(cell)); break;
        case 4: s->takeShopNoteLabel(std::string(cell)); break;
        case 5: {
            const int owned = toInt(cell);
            readAndKeep(readers, [s, owned] { s->setShopNoteUnlock(storedOr("mShopNoteModel_", s->getShopNoteId(), owned)); });
            break;
        }
        case 6: s->setShopNoteUnlockNum(toInt(cell)); break;
        case 7: s->setIsHot(toInt(cell)); break;
        case 8: s->setIsNew(toInt(cell)); break;
        case 9: s->setShopNoteDiscount(toFloat(cell)); break;
        default: break;
    }
}

// Separators are mixed within one row: names and points are joined by ":", scales and the order by
// "_". A refused picture or character name stays in its list as an empty text, so the lists of one
// scene still line up.
void fillScene(const std::string& file, SceneModel* scene, int column, std::string_view cell) {
    switch (column) {
        case 0: scene->setIndex(toInt(cell)); break;
        case 1: scene->StagePictures = pathList(file, cell, ":"); break;
        case 2: scene->CharacterPaths = pathList(file, cell, ":"); break;
        case 3: scene->CharacterScales = floatList(cell, '_'); break;
        case 4: scene->CharacterPositions = pointList(cell); break;
        case 5: scene->CameraPoints = pointList(cell); break;
        case 6: scene->CharacterOrder = intList(cell, '_'); break;
        case 7: scene->Reserved = split(cell, ":"); break;
        default: break;
    }
}

// The premium icons in column 8 are matched against the premium types of column 6, so the types
// have to be filled in first. Types and amounts are split at "_", icons at ";".
void fillBattlePass(const std::string& file, BattlePassModel* level, int column, std::string_view cell) {
    switch (column) {
        case 0: level->setBattlePassIndex(toInt(cell)); break;
        case 1: level->setBattlePassLevel(toInt(cell)); break;
        case 2: level->setBattlePassScore(toInt(cell)); break;
        case 3: level->takeBattlePassFree_type(split(cell, "_")); break;
        case 4: level->takeBattlePassFree_num(split(cell, "_")); break;
        case 5: level->takeBattlePassFree_icon(pathList(file, cell, ";")); break;
        case 6: level->takeBattlePassPremium_type(split(cell, "_")); break;
        case 7: level->takeBattlePassPremium_num(split(cell, "_")); break;
        case 8: {
            std::vector<std::string> icons = pathList(file, cell, ";");
            const std::vector<std::string> types = level->getBattlePassPremium_type();
            // Coins and diamonds carry no icon: a lone icon belongs to the second reward.
            if (icons.size() == 1 && types.size() == 2 && toInt(types[0]) < 2) {
                icons.insert(icons.begin(), std::string());
            }
            level->setBattlePassPremium_icon(icons);
            break;
        }
        case 9: level->setBattlePassPass_diamond(toInt(cell)); break;
        default: break;
    }
}

}  // namespace

// ---- Start-up values set by the start-up load ----------------------------------------------

void GameData::initKeyPlayContext() {
    // These are fixed starting values; only the top song id is taken from the store. The try count
    // has to start at 0 because setCurTopSongId gives up once it exceeds the length of the list.
    mCurSong = 1002;
    mCurModel = 0;
    mCurModModelIndex = 0;
    mCurCoverNum = 0;
    mCurScenarioModel = 1;
    mTopSongTries = 0;
    mCurTopSongId = store()->getIntegerForKey("mCurTopSongId", -1);
}

// The two halves keep separate reader lists and fill separate tables. Note skins come from the
// first half, hero and partner skins from the second, so both must have run before
// wearOnlyWearableSkins can judge all three kinds.
void GameData::loadCatalogue() {
    addOtherList();
    addSongList();
}

// Repeats the song half only: songs, mods, stories, tabs, hero and partner skins and top songs.
// The event tables and the note skins stay as the first load left them.
void GameData::reloadSongCatalogue() { addSongList(); }

// With a count of 0, getSongType answers 0 until the pages have been counted.
void GameData::initKeySongListPages() {
    mSongType = 0;
    songTypeCount = 0;
}

namespace {
// A skin the table never offers: nothing puts it on unless it is owned.
const int kNeverOffered = 2;

// The worn id, unless its record says it is neither owned nor offered: then the default skin
// (stored, with one log line). An offered skin may be worn unowned (the pre-song strips put on
// any skin they list), and without a record (a table of the other review mode) nothing is
// known against it.
template <typename T, typename Id, typename Unlock>
int wearableOrDefault(int worn, const char* wornKey, const CatalogueTable<T>& table, Id idOf, Unlock unlockOf) {
    // Id 0 is the default skin itself, so it needs neither a lookup nor a write.
    if (worn == 0) return worn;
    const T* record = table.findFirst([&](T* s) { return idOf(s) == worn; });
    // Worn skin 7 with mark 2 falls back to 0; with any other mark, or with no record for 7, it
    // stays on.
    if (!record || unlockOf(record) != kNeverOffered) return worn;
    engine::log::warn("GameData", std::string(wornKey) + " names skin " + std::to_string(worn) +
                                      ", which is neither owned nor offered; the default skin is worn");
    // The store is corrected together with the returned value, so the next start reads 0 and does
    // not warn again.
    store()->setIntegerForKey(wornKey, 0);
    return 0;
}
}  // namespace

// Run this after the worn ids are read and the skin tables are loaded: on an empty table no record
// is found and every worn id is kept. Each result is assigned to the member directly because the
// helper has already written the store when it changed something.
void GameData::wearOnlyWearableSkins() {
    mCurUseHero = wearableOrDefault(mCurUseHero, "mCurUseHero", mShopHeroTable,
                                    [](const ShopHeroModel* s) { return s->getShopHeroId(); },
                                    [](const ShopHeroModel* s) { return s->getShopHeroUnlock(); });
    mCurUseGF = wearableOrDefault(mCurUseGF, "mCurUseGF", mShopGFTable,
                                  [](const ShopGFModel* s) { return s->getShopGFId(); },
                                  [](const ShopGFModel* s) { return s->getShopGFUnlock(); });
    mCurUseNote = wearableOrDefault(mCurUseNote, "mCurUseNote", mShopNoteTable,
                                    [](const ShopNoteModel* s) { return s->getShopNoteId(); },
                                    [](const ShopNoteModel* s) { return s->getShopNoteUnlock(); });
}

// With -1, getOverListFirstSong finds no song as long as no row carries that id, so its callers
// have to expect null.
void GameData::initKeyRememberedFirstSong() { mOverListFirstSongId = -1; }

// ---- Songs, mods, stories, weekly story, tabs, top songs ------------------------------------

void GameData::addSongList() {
    sendUserProperty("hot_update", getIsOpenList() ? "true" : "false", "bool");
    // The kept readers hold raw pointers to records of the tables filled below, so they are
    // dropped before those tables are loaded again.
    mSongListReaders.clear();
    StoredReaders& readers = mSongListReaders;

    // Asked once, so one load does not mix the two sets of files. The weekly story and the special
    // songs have a single file for both modes.
    const bool review = isHotOpenHide();
    GCCsvHelper csv;

    const std::string modFile = review ? "data/modlist_ios.csv" : "data/modlist.csv";
    loadCatalogueTable(csv, this, modFile, mModTable, [&](ModModel* r, int c, std::string_view cell) {
        fillMod(modFile, r, c, cell, readers);
    });

    const std::string storyFile = review ? "data/storylist_ios.csv" : "data/storylist.csv";
    {
        // The story songs the table opens are stored as open, as every unlock is: in a
        // transaction. Unsaved, the table still opens them, and the next load stores them.
        engine::StoreTransaction opened;
        // Filling a story row can write unlock keys, which is why this load alone runs inside the
        // transaction.
        loadCatalogueTable(csv, this, storyFile, mStoryTable, [&](StoryModel* r, int c, std::string_view cell) {
            fillStory(storyFile, r, c, cell, readers);
        });
        (void)opened.commit();
    }

    const std::string newStoryFile = "data/newstorylist.csv";
    loadCatalogueTable(csv, this, newStoryFile, mNewStoryTable, [&](NewStoryModel* r, int c, std::string_view cell) {
        fillNewStory(newStoryFile, r, c, cell);
    });
    // With an empty table this asks for position -1, so it relies on at() giving null outside the
    // table. Only the last row is looked at, as in getWeekAll, which does the actual capping.
    if (const NewStoryModel* last = mNewStoryTable.at(mNewStoryTable.count() - 1)) {
        if (last->getNewStoryModelWeekId() > kMaxWeeks) {
            engine::log::warn("catalogue", newStoryFile + ": its last row names week " +
                                               std::to_string(last->getNewStoryModelWeekId()) + "; weeks past " +
                                               std::to_string(kMaxWeeks) + " are left out");
        }
    }

    const std::string songFile = review ? "data/songlist_ios.csv" : "data/songlist.csv";
    // The second callback runs for a whole row, when the song id is known. It goes through
    // readAndKeep too, so results and unlock marks end up in the same reader list.
    loadCatalogueTable(
        csv, this, songFile, mSongTable,
        [&](SongModel* r, int c, std::string_view cell) { fillSong(songFile, r, c, cell, true, readers); },
        [&](SongModel* r) { readAndKeep(readers, [r] { readSongResults(r); }); });
    // The count goes over the song table, so it has to follow that load. Special songs live in a
    // table of their own and are not counted.
    onCurUnlockSongNum();

    const std::string specialFile = "data/specialsonglist.csv";
    // Special songs share the song filler, so their unlock marks use the same key prefixes as
    // ordinary songs. Their stored results are not read here, as no row callback is passed.
    loadCatalogueTable(csv, this, specialFile, mSpecialSongTable, [&](SongModel* r, int c, std::string_view cell) {
        fillSong(specialFile, r, c, cell, false, readers);
    });

    const std::string tabFile = review ? "data/tablist_ios.csv" : "data/tablist.csv";
    loadCatalogueTable(csv, this, tabFile, mTabTable, [&](TabModel* r, int c, std::string_view cell) {
        fillTab(tabFile, r, c, cell);
    });

    const std::string heroFile = review ? "data/shopherolist_ios.csv" : "data/shopherolist.csv";
    // The default skin check is not repeated here; this load only refreshes the records and their
    // ownership marks.
    loadCatalogueTable(csv, this, heroFile, mShopHeroTable, [&](ShopHeroModel* r, int c, std::string_view cell) {
        SkinColumns<ShopHeroModel>::fill(heroFile, r, c, cell, readers);
    });

    const std::string gfFile = review ? "data/shopgflist_ios.csv" : "data/shopgflist.csv";
    loadCatalogueTable(csv, this, gfFile, mShopGFTable, [&](ShopGFModel* r, int c, std::string_view cell) {
        SkinColumns<ShopGFModel>::fill(gfFile, r, c, cell, readers);
    });

    // Top songs are a plain list of ids, filled by hand instead of through loadCatalogueTable.
    // Clearing it first keeps a reload from appending a second copy.
    mTopSongList.clear();
    const std::string topFile = review ? "data/topsong_ios.csv" : "data/topsong.csv";
    // A row without an id takes no place in the list, so rows past the first 200 are split only
    // while ids are missing.
    if (csv.openAndResolveFile(getRealPath(topFile), CatalogueTable<SongModel>::kMaxRows + 1)) {
        // Row 0 is the heading, which is why reading starts at 1 and one row more than the limit
        // is requested when the file is opened.
        for (int row = 1; csv.splitThrough(row); ++row) {
            // The limit counts accepted ids, not rows. The check comes before the cell is read, so
            // a file that ends exactly at the limit is not reported as cut. The reported file
            // length leaves out the heading.
            if (static_cast<int>(mTopSongList.size()) >= CatalogueTable<SongModel>::kMaxRows) {
                reportCutTable(topFile, csv.getFileRowLength() - 1, static_cast<int>(mTopSongList.size()));
                break;
            }
            const std::string_view cell = csv.getCell(static_cast<unsigned>(row), 1);
            if (!cell.empty()) mTopSongList.push_back(toInt(cell));
        }
    }

    // Collects the ids whose download mark is 0, which needs the song table loaded above.
    mBuiltInSongList = getHaveSongs(0);
}

// Returns null for an unknown id, also for one found only in the special-song table;
// getSpecialSongByID searches that one.
SongModel* GameData::getSongByID(int songId) {
    return mSongTable.findFirst([songId](SongModel* s) { return s->getSongId() == songId; });
}

// Follows table order and wraps around. For the ids 5, 8, 9 the song after 8 is 9, the song after
// 9 is 5, and an unknown 77 gives the first song, 5. Null comes back only for an empty table.
SongModel* GameData::getNextSongByID(int songId) {
    const int count = mSongTable.count();
    if (count == 0) return nullptr;
    for (int i = 0; i < count; ++i) {
        if (mSongTable.at(i)->getSongId() == songId) return mSongTable.at(i + 1 < count ? i + 1 : 0);
    }
    return mSongTable.at(0);
}

std::vector<int> GameData::getHaveSongs(int flag) {
    std::vector<int> ids;
    for (int i = 0; i < mSongTable.count(); ++i) {
        if (mSongTable.at(i)->getSongIsDownLoad() == flag) ids.push_back(mSongTable.at(i)->getSongId());
    }
    return ids;
}

// A song counts as open when either its plain mark or its story mark is 0; only a song with both
// marks non-zero is left out. Marks of 1 and 0 therefore count as open. The names are joined by
// ";" in table order, and the mod mark plays no part.
void GameData::onCurUnlockSongNum() {
    int open = 0;
    std::string names;
    for (int i = 0; i < mSongTable.count(); ++i) {
        const SongModel* song = mSongTable.at(i);
        if (song->getSongIsUnlock() != 0 && song->getSongStoryIsUnlock() != 0) continue;
        if (open > 0) names += ";";
        names += song->getSongName();
        ++open;
    }
    InformationManager* info = InformationManager::getInstance();
    info->setSongNum(mSongTable.count());
    info->setHavaSongNum(open);
    sendUserProperty("Unlocksong_list", names, "list");
    sendSuperProperty("Unlocksong_Number", std::to_string(open), "int");
}

SongModel* GameData::getOverListFirstSong() { return getSongByID(mOverListFirstSongId); }

// Tries the requested song, then walks the top list until it meets an open one. With the list 10,
// 20, 30, where only 10 is open, a request for 20 moves to 30, wraps to 10 and stores 10. Passing
// -1 skips the request and steps on from the current top song.
void GameData::setCurTopSongId(int songId) {
    int id = songId;
    for (;;) {
        // Ends the search when no song is open. For three entries, tries 0 to 3 are allowed: one
        // for the requested song and three for the list, and then the id becomes -1. The count is
        // a member, so it carries over between calls until getCurTopSongId or initKeyPlayContext
        // resets it.
        if (static_cast<int>(mTopSongList.size()) < mTopSongTries) {
            mCurTopSongId = -1;
            return;
        }
        bool picked = false;
        int candidate = -1;
        if (id != -1) {
            candidate = id;
            picked = true;
        } else if (!mTopSongList.empty()) {
            picked = true;
            // The first entry is the answer when there is no current song, when the current one is
            // not in the list, and when it is the last entry, which makes the walk wrap around.
            candidate = mTopSongList[0];
            if (mCurTopSongId != -1) {
                for (size_t i = 0; i < mTopSongList.size(); ++i) {
                    if (mTopSongList[i] != mCurTopSongId) continue;
                    if (i + 1 < mTopSongList.size()) candidate = mTopSongList[i + 1];
                    break;
                }
            }
        }
        // Set before the song is known to be open, because the next pass steps on from this id.
        // Setting it only on success would make the loop try the same entry again.
        if (picked) mCurTopSongId = candidate;
        ++mTopSongTries;
        SongModel* song = picked ? getSongByID(candidate) : nullptr;
        // An id without a song record is passed over just like a closed song. Only the plain mark
        // counts here, so a song opened through its story alone is not picked.
        if (song && song->getSongIsUnlock() != 0) {
            store()->setIntegerForKey("mCurTopSongId", mCurTopSongId);
            return;
        }
        // The requested id is tried only once; later passes take their candidate from the list.
        id = -1;
    }
}

int GameData::getCurTopSongId() {
    // Reading a chosen song ends that search, so the next call of setCurTopSongId gets its full
    // number of tries. A result of -1 leaves the count alone.
    if (mCurTopSongId != -1) mTopSongTries = 0;
    return mCurTopSongId;
}

int GameData::getSongType() {
    // Lets callers step the page by one in either direction and have it wrapped on the next read.
    // With 4 pages, -1 becomes 3 and 4 becomes 0. The corrected page is written back to the
    // member.
    if (mSongType < 0) {
        mSongType = songTypeCount - 1;
    } else if (mSongType >= songTypeCount) {
        mSongType = 0;
    }
    // With no tab pages there is no last page: -1 would index outside the page memory.
    if (mSongType < 0) mSongType = 0;
    return mSongType;
}

ModModel* GameData::getModModelIndex(int modIndex) {
    return mModTable.findFirst([modIndex](ModModel* m) { return m->getModIndex() == modIndex; });
}

namespace {
// Gives the first position when an id occurs twice, and -1 when it is missing.
int positionOf(const std::vector<int>& ids, int id) {
    for (size_t i = 0; i < ids.size(); ++i) {
        if (ids[i] == id) return static_cast<int>(i);
    }
    return -1;
}
}  // namespace

// If several stories contain the song, the first in table order wins. Null means that no story has
// it.
StoryModel* GameData::getStoryModelSongId(int songId) {
    return mStoryTable.findFirst([songId](StoryModel* s) { return positionOf(s->StorySongIds, songId) >= 0; });
}

StoryModel* GameData::getNextStoryModel(int songId) {
    for (int i = 0; i < mStoryTable.count(); ++i) {
        // For a song in the last story this asks for the position after the end and relies on at()
        // giving null there. Null therefore means either no further story or an unknown song.
        if (positionOf(mStoryTable.at(i)->StorySongIds, songId) >= 0) return mStoryTable.at(i + 1);
    }
    return nullptr;
}

// Opens a story song in the store and in the loaded records, so no reload is needed. The song's
// mark has to change before onCurUnlockSongNum, which counts from those marks. The key is written
// even when the song is in no loaded table, so a later load finds it open.
void GameData::setStoryModelUnlockForSongId(int songId) {
    store()->setIntegerForKey("mStoryUnlock_" + std::to_string(songId), 0);
    if (SongModel* song = getSongByID(songId)) song->setSongStoryIsUnlock(0);
    onCurUnlockSongNum();
    if (StoryModel* story = getStoryModelSongId(songId)) {
        const int position = positionOf(story->StorySongIds, songId);
        // Songs and marks are separate lists, so the position found in one is checked against the
        // length of the other before it is used.
        if (position >= 0 && position < static_cast<int>(story->StoryUnlocks.size())) {
            story->StoryUnlocks[position] = 0;
        }
    }
}

// The result holds pointers to the table's own records in row order, not copies. A week without
// levels gives an empty list.
std::vector<NewStoryModel*> GameData::getNewStoryWeekList(int week) {
    std::vector<NewStoryModel*> levels;
    for (int i = 0; i < mNewStoryTable.count(); ++i) {
        if (mNewStoryTable.at(i)->getNewStoryModelWeekId() == week) levels.push_back(mNewStoryTable.at(i));
    }
    return levels;
}

NewStoryModel* GameData::getNewStoryModel(int index) {
    return mNewStoryTable.findFirst([index](NewStoryModel* l) { return l->getNewStoryModelIndex() == index; });
}

// A barrier number is looked up within its week only, whereas getNewStoryModel searches the whole
// table by row index.
NewStoryModel* GameData::getNewStoryModelById(int week, int barrier) {
    for (NewStoryModel* level : getNewStoryWeekList(week)) {
        if (level->getNewStoryModelBarrierId() == barrier) return level;
    }
    return nullptr;
}

NewStoryModel* GameData::getNextNewStoryModelById(int, int) { return nullptr; }

int GameData::getWeekAll() const {
    // The week of the last row is taken as the number of weeks, so the table has to be sorted by
    // week. An empty table gives 0, and a negative week is raised to 0.
    const NewStoryModel* last = mNewStoryTable.at(mNewStoryTable.count() - 1);
    const int week = last ? last->getNewStoryModelWeekId() : 0;
    // The table holds at most kMaxWeeks levels, so any week past that many can only be empty:
    // a broken last row naming week 2,000,000,000 must not make the page build that many cards.
    return std::min(std::max(week, 0), kMaxWeeks);
}

TabModel* GameData::getTabModelByName(std::string name) {
    return mTabTable.findFirst([&name](TabModel* t) { return t->getTabName() == name; });
}

// ---- Skins ---------------------------------------------------------------------------------

namespace {
// Skin lookups dress a role with the first skin when the id is stale or unknown.
template <typename T, typename Id>
T* skinById(const CatalogueTable<T>& table, int id, Id idOf) {
    // The fallback means a caller cannot tell from the result whether the id was known. That is
    // why wearableOrDefault searches the table itself: through this helper, a missing record would
    // be judged by the first skin's mark.
    T* match = table.findFirst([&](T* s) { return idOf(s) == id; });
    return match ? match : table.at(0);
}
}  // namespace

ShopHeroModel* GameData::getShopHeroModelById(int id) {
    return skinById(mShopHeroTable, id, [](ShopHeroModel* s) { return s->getShopHeroId(); });
}

ShopGFModel* GameData::getShopGFModelById(int id) {
    return skinById(mShopGFTable, id, [](ShopGFModel* s) { return s->getShopGFId(); });
}

ShopNoteModel* GameData::getShopNoteModelById(int id) {
    return skinById(mShopNoteTable, id, [](ShopNoteModel* s) { return s->getShopNoteId(); });
}

// The review mode only hides the worn partner: the member and the store keep the chosen id, which
// shows again once the mode is off.
int GameData::getCurUseGF() const { return isHotOpenHide() ? 0 : mCurUseGF; }

// Wears the skin in memory and in the store without looking at ownership. That is checked
// separately, in wearOnlyWearableSkins.
void GameData::setCurUseHero(int id) {
    mCurUseHero = id;
    store()->setIntegerForKey("mCurUseHero", id);
}

void GameData::setCurUseNote(int id) {
    mCurUseNote = id;
    store()->setIntegerForKey("mCurUseNote", id);
}

void GameData::setCurUseGF(int id) {
    mCurUseGF = id;
    store()->setIntegerForKey("mCurUseGF", id);
}

// ---- Event and progression tables ----------------------------------------------------------

void GameData::addOtherList() {
    // This list is separate from mSongListReaders because reloadSongCatalogue clears only that
    // one. The note skins are not loaded again there, so their readers must survive it.
    mOtherListReaders.clear();
    GCCsvHelper csv;

    // This table holds no file names, so its filler needs no path check and no file name for the
    // log.
    loadCatalogueTable(csv, this, "data/splashtiplist.csv", mSplashTipTable,
              [](SplashTipListModel* r, int c, std::string_view cell) {
                  if (c == 0) r->setSplashTipListModelIndex(toInt(cell));
                  if (c == 1) r->takeSplashTipListModelDes(std::string(cell));
              });

    const std::string sceneFile = "data/scenelist.csv";
    loadCatalogueTable(csv, this, sceneFile, mSceneTable, [&](SceneModel* r, int c, std::string_view cell) {
        fillScene(sceneFile, r, c, cell);
    });

    const std::string scenarioFile = "data/scenariolist.csv";
    // Column 2 and all columns after it are dialogue lines, so a scenario can have as many lines
    // as its row has cells.
    loadCatalogueTable(csv, this, scenarioFile, mScenarioTable, [&](ScenarioModel* r, int c, std::string_view cell) {
        if (c == 0) {
            r->setIndex(toInt(cell));
        } else if (c == 1) {
            r->setSongId(toInt(cell));
        } else {
            // The cell is copied because safeDialogueLine may rewrite the line. A refused line
            // leaves no gap: the lines after it move up and keep their order.
            std::string line(cell);
            if (safeDialogueLine(scenarioFile, line)) r->Lines.push_back(line);
        }
    });

    const std::string taskFile = "data/tasklist.csv";
    loadCatalogueTable(csv, this, taskFile, mTaskTable, [&](TaskModel* r, int c, std::string_view cell) {
        switch (c) {
            case 0: r->setIndex(toInt(cell)); break;
            case 1: r->takeTaskStr(std::string(cell)); break;
            case 2: r->takeTypeStr(std::string(cell)); break;
            case 3: r->setNumber(toInt(cell)); break;
            case 4: r->setReward(toInt(cell)); break;
            case 5: r->setRating(toInt(cell)); break;
            case 6: if (safePath(taskFile, cell)) r->takeTaskIcon(std::string(cell)); break;
            default: break;
        }
    });

    const std::string christmasFile = "data/christmasReward.csv";
    loadCatalogueTable(csv, this, christmasFile, mChristmasRewardTable,
              [&](ChristmasReward* r, int c, std::string_view cell) {
                  switch (c) {
                      case 0: r->setIndex(toInt(cell)); break;
                      case 1: r->setNumber(toInt(cell)); break;
                      case 2: r->setChristmasMoney(toInt(cell)); break;
                      case 3: r->setChristmasSongId(toInt(cell)); break;
                      case 4: r->setChristmasNoteId(toInt(cell)); break;
                      case 5: r->setChristmasHeroId(toInt(cell)); break;
                      case 6: r->setChristmasGFId(toInt(cell)); break;
                      case 7: if (safePath(christmasFile, cell)) r->takeChristmasHomePng(std::string(cell)); break;
                      default: break;
                  }
              });

    const std::string heroFile = "data/herolist.csv";
    loadCatalogueTable(csv, this, heroFile, mHeroTable, [&](HeroModel* r, int c, std::string_view cell) {
        if (c == 0) r->setIndex(toInt(cell));
        // A refused path leaves the record without one, so getHeroPath cannot find that hero by
        // the text in the table.
        if (c == 1 && safePath(heroFile, cell)) r->takePath(std::string(cell));
    });

    const std::string noteFile = "data/shopnotelist.csv";
    // The note table has one file for both modes, unlike the hero and partner tables. Its
    // ownership readers go into this half's list.
    loadCatalogueTable(csv, this, noteFile, mShopNoteTable, [&](ShopNoteModel* r, int c, std::string_view cell) {
        fillNote(noteFile, r, c, cell, mOtherListReaders);
    });

    const std::string pumpkinFile = "data/pumpkinlist.csv";
    loadCatalogueTable(csv, this, pumpkinFile, mPumpkinTable, [&](PumpkinModel* r, int c, std::string_view cell) {
        switch (c) {
            case 0: r->setPumpkinIndex(toInt(cell)); break;
            case 1: r->setPumpkinNum(toInt(cell)); break;
            case 2: r->setPumpkinMoney(toInt(cell)); break;
            case 3: r->setPumpkinSongId(toInt(cell)); break;
            case 4: r->setPumpkinNoteId(toInt(cell)); break;
            case 5: r->setPumpkinHeroId(toInt(cell)); break;
            case 6: r->setPumpkinGFId(toInt(cell)); break;
            case 7: if (safePath(pumpkinFile, cell)) r->takePumpkinHomePng(std::string(cell)); break;
            default: break;
        }
    });

    const std::string botFile = "data/challengbotlist.csv";
    loadCatalogueTable(csv, this, botFile, mChallengeBotTable,
                       [&](ChallengeBotModel* r, int c, std::string_view cell) {
                           switch (c) {
                               case 0: r->setChallengeBotIndex(toInt(cell)); break;
                               case 1: r->setChallengeBotId(toInt(cell)); break;
                               case 2: r->setChallengeBotType(toInt(cell)); break;
                               case 3: r->takeChallengeBotName(std::string(cell)); break;
                               case 4: if (safePath(botFile, cell)) r->takeChallengeBotPic(std::string(cell)); break;
                               case 5: if (safePath(botFile, cell)) r->takeChallengeBotBanner(std::string(cell)); break;
                               // Times and scores stay lists of texts here, so whoever uses them
                               // has to convert them to numbers.
                               case 6: r->takemChallenge1_time(split(cell, "_")); break;
                               case 7: r->takemChallenge1_score(split(cell, "_")); break;
                               case 8: r->takemChallenge2_time(split(cell, "_")); break;
                               case 9: r->takemChallenge2_score(split(cell, "_")); break;
                               case 10: r->setChallengeMaxScore(toInt(cell)); break;
                               default: break;
                           }
                       });

    const std::string passFile = "data/battlepasslist.csv";
    loadCatalogueTable(csv, this, passFile, mBattlePassTable, [&](BattlePassModel* r, int c, std::string_view cell) {
        fillBattlePass(passFile, r, c, cell);
    });

    const std::string moneyFile = "data/shopmoneylist.csv";
    loadCatalogueTable(csv, this, moneyFile, mMoneyTable, [&](MoneyModel* r, int c, std::string_view cell) {
        switch (c) {
            case 0: r->setMoneyModelIndex(toInt(cell)); break;
            case 1: r->setMoneyModelId(toInt(cell)); break;
            case 2: r->setMoneyModelUseNum(toInt(cell)); break;
            case 3: r->setMoneyModelGetNum(toInt(cell)); break;
            case 4: if (safePath(moneyFile, cell)) r->takeMoneyModelIcon(std::string(cell)); break;
            default: break;
        }
    });

    const std::string gemFile = "data/shopgemlist.csv";
    loadCatalogueTable(csv, this, gemFile, mGemTable, [&](GemModel* r, int c, std::string_view cell) {
        switch (c) {
            case 0: r->setGemModelIndex(toInt(cell)); break;
            case 1: r->setGemModelId(toInt(cell)); break;
            case 2: r->takeGemModelName(std::string(cell)); break;
            case 3: r->setGemModelUseType(toInt(cell)); break;
            // The price stays a text here, unlike the whole number in the money table, so a price
            // with a fraction keeps its digits.
            case 4: r->takeGemModelUseNum(std::string(cell)); break;
            case 5: r->setGemModelGetNum(toInt(cell)); break;
            case 6: if (safePath(gemFile, cell)) r->takeGemModelIcon(std::string(cell)); break;
            default: break;
        }
    });

    const std::string signFile = "data/signInList.csv";
    loadCatalogueTable(csv, this, signFile, mSevenSignTable, [&](SevenSignModel* r, int c, std::string_view cell) {
        switch (c) {
            case 0: r->setSevenSignModelIndex(toInt(cell)); break;
            case 1: r->setSevenSignModelType(toInt(cell)); break;
            case 2: r->setSevenSignModelDay(toInt(cell)); break;
            case 3: r->setSevenSignModelRewardType(toInt(cell)); break;
            case 4: r->setSevenSignModelRewardNum(toInt(cell)); break;
            case 5: if (safePath(signFile, cell)) r->takeSevenSignModelRewardIcon(std::string(cell)); break;
            default: break;
        }
    });
}

SceneModel* GameData::getSceneModel(int id) {
    return mSceneTable.findFirst([id](SceneModel* s) { return s->getIndex() == id; });
}

ScenarioModel* GameData::getScenarioModel(int index) {
    return mScenarioTable.findFirst([index](ScenarioModel* s) { return s->getIndex() == index; });
}

// Uses the song id of column 1 and returns the first scenario written for that song; further ones
// can be reached only by their own index.
ScenarioModel* GameData::getScenarioModelForSongId(int songId) {
    return mScenarioTable.findFirst([songId](ScenarioModel* s) { return s->getSongId() == songId; });
}

HeroModel* GameData::getHeroPath(std::string path) {
    return mHeroTable.findFirst([&path](HeroModel* h) { return h->getPath() == path; });
}

// Fills mChallengeTypeList, which getChallengeTypeBotModelById searches afterwards, and replaces
// the previous type's bots. The maximum is taken from the first matching row, not compared across
// rows: bots with 500 and 800 in that order give 500. A type without bots gives 0.
int GameData::getChallengeTypeListAndMax(int type) {
    mChallengeTypeList.clear();
    for (int i = 0; i < mChallengeBotTable.count(); ++i) {
        ChallengeBotModel* bot = mChallengeBotTable.at(i);
        if (bot->getChallengeBotType() == type) mChallengeTypeList.push_back(bot);
    }
    return mChallengeTypeList.empty() ? 0 : mChallengeTypeList[0]->getChallengeMaxScore();
}

// Sees only the bots of the type last passed to getChallengeTypeListAndMax, so that call has to
// come first. A bot of another type gives null even though it is in the table. Reloading the bot
// table calls for building the list again, since it holds pointers to the records.
ChallengeBotModel* GameData::getChallengeTypeBotModelById(int id) {
    for (ChallengeBotModel* bot : mChallengeTypeList) {
        if (bot->getChallengeBotId() == id) return bot;
    }
    return nullptr;
}

// The argument is compared with the index of column 0, not with the level in column 1, so the two
// must agree in the table if callers pass a level.
BattlePassModel* GameData::getBattlePassModel(int level) {
    return mBattlePassTable.findFirst([level](BattlePassModel* b) { return b->getBattlePassIndex() == level; });
}

// Special songs are found by the csv id of column 2, not by the song id that getSongByID uses, so
// the two kinds of id must not be exchanged.
SongModel* GameData::getSpecialSongByID(int csvId) {
    return mSpecialSongTable.findFirst([csvId](SongModel* s) { return s->getSongCsvId() == csvId; });
}

// The key is the index of column 0. The table also has an id in column 1, which this lookup does
// not use.
MoneyModel* GameData::getMoneyModel(int index) {
    return mMoneyTable.findFirst([index](MoneyModel* m) { return m->getMoneyModelIndex() == index; });
}

// Like getMoneyModel, this goes by the index and returns null when no row has it.
GemModel* GameData::getGemModel(int index) {
    return mGemTable.findFirst([index](GemModel* g) { return g->getGemModelIndex() == index; });
}
