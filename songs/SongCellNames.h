#pragma once
// Names and pictures of a song cell that the song page's files share: the page finds the
// live cells' parts again by these names to refresh previews, buttons and language.
#include <string>

namespace songcell {

const char* const kContent = "content";
const int kContentTag = 1;
const char* const kBg = "bg";
const char* const kDisc = "mSongIcon";
const char* const kPreviewButton = "mShiTingtBtn";
const char* const kSpinner = "mCounterProgressSp";
const char* const kLevelLabel = "mSongNdType";
const char* const kNewMark = "mNewSp";
const char* const kHotMark = "mHotSp";
const char* const kStart = "Start";
const char* const kBuy = "Buy";
const char* const kVideo = "Video";
const char* const kDia = "Dia";
const char* const kBuyLabel = "mBuyLabel";
const char* const kDiaLabel = "mDiaLabel";

const char* const kIdlePreviewPicture = "song/sy_bt_5.png";
const char* const kPlayingPreviewPicture = "song/sy_bt_5_2.png";
const char* const kNewMarkBase = "language/song_img_dikuang0";
const char* const kHotMarkBase = "language/song_img_dikuang1";
// The preview button and the disc sit at this x in "bg".
const float kDiscX = -25.0f;
// The playing song's disc turns this far every kDiscTurnSeconds.
const float kDiscTurnDegrees = 180.0f;
const float kDiscTurnSeconds = 3.0f;

// The localized label base of a difficulty ("_us.png" and its twins are added).
std::string levelLabelBase(int difficulty);

}  // namespace songcell
