#pragma once
// The order of the song list: which songs a tab of the home page lists, and which songs the
// results page offers after a song, in what order. Pure functions over the song table, so the
// page only has to show what they return.
#include <string>
#include <vector>

#include "engine/Ref.h"

class SongModel;

namespace songlist {

using Songs = std::vector<engine::RefPtr<SongModel>>;

// The song every list leads with for a new player (the guide song).
constexpr int kGuideSongId = 1009;
// No featured song.
constexpr int kNoSong = -1;

// Unlock states of a song in free play.
constexpr int kOwned = 0;
constexpr int kDiamondSong = 1;
constexpr int kNeverListed = 2;
constexpr int kCoinSong = 3;

// The filter word of the tab that lists every song and leads with the featured one.
constexpr const char* kWordAll = "All";

// SongDifficulty.
constexpr int kEasy = 0;
constexpr int kNormal = 1;
constexpr int kHard = 2;
// SongIsHot and SongIsNew hold this for a hot or new song.
constexpr int kFlagOn = 0;

// The songs of a tab with these filter words, in table order: one word selects by the word
// ("All", "My", "Hot", "New", "Easy", "Normal", "Hard", else a hero name), several words list
// the songs of those heroes (a song once for each word naming its hero), none lists nothing.
// Under "All" the featured song (kNoSong: none) leads the list; a featured song that is not in
// the table leaves no gap. Never-listed songs and empty entries are skipped.
Songs forTab(const std::vector<std::string>& words, SongModel* const* table, int count, int featuredId);

// The songs offered after `played` (null when the table has no such song): the featured song
// first when the table has it (kNoSong: none), then the locked coin and diamond songs of the
// played song's hero, of its related heroes in their order, of every other hero, then the
// owned songs; each pass in table order, leaving out the played and the featured song.
Songs forResults(SongModel* const* table, int count, const SongModel* played, int featuredId);

}  // namespace songlist
