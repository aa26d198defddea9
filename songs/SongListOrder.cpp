/*
 * Picks and orders songs from the song table for a home tab or for the results page. Both
 * functions walk the table without changing it and return reference-counted pointers, skipping
 * empty entries. A tab list is built in a single walk with a reserved first place for the featured
 * song, while the results list is built from several walks whose conditions keep the groups apart.
 */
#include "songs/SongListOrder.h"

#include <algorithm>

#include "state/models/SongModel.h"

namespace songlist {

namespace {

const char* const kWordMy = "My";
const char* const kWordHot = "Hot";
const char* const kWordNew = "New";
const char* const kWordEasy = "Easy";
const char* const kWordNormal = "Normal";
const char* const kWordHard = "Hard";

bool matchesWord(const SongModel& song, const std::string& word) {
    if (word == kWordAll) return true;
    if (word == kWordMy) return song.getSongIsUnlock() == kOwned;
    if (word == kWordHot) return song.getSongIsHot() == kFlagOn;
    if (word == kWordNew) return song.getSongIsNew() == kFlagOn;
    if (word == kWordEasy) return song.getSongDifficulty() == kEasy;
    if (word == kWordNormal) return song.getSongDifficulty() == kNormal;
    if (word == kWordHard) return song.getSongDifficulty() == kHard;
    // A word that is none of the fixed ones is compared with the hero's name.
    return song.getSongHero() == word;
}

bool isLocked(const SongModel& song) {
    return song.getSongIsUnlock() == kDiamondSong || song.getSongIsUnlock() == kCoinSong;
}

}  // namespace

Songs forTab(const std::vector<std::string>& words, SongModel* const* table, int count, int featuredId) {
    Songs out;
    if (!table || words.empty()) return out;
    const bool featuring = words.size() == 1 && words[0] == kWordAll && featuredId != kNoSong;
    // While the featured song has not come yet, position 0 holds an empty placeholder for it.
    bool placeholder = false;
    for (int i = 0; i < count; ++i) {
        SongModel* song = table[i];
        if (!song || song->getSongIsUnlock() == kNeverListed) continue;
        // With several words there is no featured place, and the fixed words have no special
        // meaning: each is compared with the hero's name.
        if (words.size() >= 2) {
            for (const std::string& word : words) {
                if (song->getSongHero() == word) out.emplace_back(song);
            }
            continue;
        }
        if (!matchesWord(*song, words[0])) continue;
        if (!featuring) {
            out.emplace_back(song);
            continue;
        }
        const bool featured = song->getSongId() == featuredId;
        // With featured song 1009 and a table of 5, 1009, 7, song 5 first gives [empty, 5]; 1009
        // then fills position 0 and 7 is appended: [1009, 5, 7].
        if (out.empty()) {
            if (!featured) {
                out.emplace_back(nullptr);
                placeholder = true;
            }
            out.emplace_back(song);
        } else if (featured && placeholder) {
            out[0] = song;
            placeholder = false;
        } else {
            out.emplace_back(song);
        }
    }
    // The featured song never came, so its empty place is removed and callers get no null entry
    // from it.
    if (placeholder) out.erase(out.begin());
    return out;
}

Songs forResults(SongModel* const* table, int count, const SongModel* played, int featuredId) {
    Songs out;
    if (!table) return out;
    const int playedId = played ? played->getSongId() : kNoSong;
    const std::string hero = played ? played->getSongHero() : std::string();
    const std::vector<std::string> related = played ? played->SongRelatedHeroes : std::vector<std::string>();

    if (featuredId != kNoSong) {
        for (int i = 0; i < count; ++i) {
            if (table[i] && table[i]->getSongId() == featuredId) {
                out.emplace_back(table[i]);
                break;
            }
        }
    }
    // One walk over the table for each group. The played and featured songs are left out here, so
    // the group conditions need not repeat that.
    auto pass = [&](auto&& take) {
        for (int i = 0; i < count; ++i) {
            SongModel* song = table[i];
            if (!song || song->getSongId() == playedId || song->getSongId() == featuredId) continue;
            if (take(*song)) out.emplace_back(song);
        }
    };
    if (played) {
        pass([&](const SongModel& s) { return isLocked(s) && s.getSongHero() == hero; });
        for (const std::string& name : related) {
            // The test against hero matters when a related list names the played song's own hero:
            // those songs were taken by the pass before.
            pass([&](const SongModel& s) { return isLocked(s) && s.getSongHero() == name && s.getSongHero() != hero; });
        }
    }
    pass([&](const SongModel& s) {
        if (!isLocked(s)) return false;
        if (played && s.getSongHero() == hero) return false;
        return std::find(related.begin(), related.end(), s.getSongHero()) == related.end();
    });
    pass([](const SongModel& s) { return s.getSongIsUnlock() == kOwned; });
    return out;
}

}  // namespace songlist
