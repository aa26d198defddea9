// Content updates: the package table "data/hotUpateList.csv", the installed content version,
// the downloaded packages, the file lists of a start-up update and of a song, and the asset
// path resolution getRealPath.
#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "kit/GCCsvHelper.h"
#include "state/CatalogueLoad.h"
#include "state/GameData.h"
#include "state/StringUtils.h"
#include "state/models/HotUpateListModel.h"
#include "state/models/SceneModel.h"
#include "state/models/SongModel.h"

namespace {

// Resolves asset names to a downloaded copy or the built-in file, and works out from the package
// table which files an update or a song needs. addUpdateList loads the table and the release
// version, and setNewVersion reads both, so it has to run after it. The file lists then walk the
// versions between the stored one and the target. Finished downloads are recorded as package
// indices in UserDefault, and checkNowVersion turns those records into a new stored version. The
// switch mIsHotUpdate gates this flow: while it is off, the target version reads as 0 and
// getRealPath hands names back unchanged.
const char* const kTag = "GameData";
// Names handed out by getDownloadList carry this prefix, while the table stores paths without it.
// The two record methods therefore put it in front before comparing: the row "data/a.csv" answers
// to "resources/data/a.csv".
const char* const kContentRoot = "resources/";

// Tables that are fetched again at every update even when an earlier copy was recorded.
const char* const kAlwaysFetched[] = {
    "herolist.csv", "scenelist.csv", "shopgflist.csv", "shopherolist.csv",
    "shopnotelist.csv", "songlist.csv", "tablist.csv",
};

// Compares whole entries, so looking for index "1" does not match a recorded "12".
bool contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The record is one string of package indices joined by "_": "3_7" means that packages 3 and 7 are
// done.
std::vector<std::string> completedPieces() {
    return split(engine::UserDefault::getInstance()->getStringForKey("hasCompleteUpdate", ""), "_");
}

bool readable(const std::string& path) { return engine::FileUtils::getInstance()->isReadable(path); }

// The hero name of a song's hero field ("home/<name>"); empty when the field has no
// second segment, in which case the song has no hero files.
std::string heroName(const std::string& heroField) {
    const std::vector<std::string> segments = split(heroField, "/");
    return segments.size() >= 2 ? segments[1] : std::string();
}

// These are the same five names that getShopInHotUpateListModel builds for a skin, so a change to
// the set belongs in both places.
void appendHeroFiles(std::vector<std::string>& out, const std::string& hero) {
    if (hero.empty()) return;
    out.push_back("home/" + hero + "_tex.png");
    out.push_back("home/" + hero + "_tex.json");
    out.push_back("home/" + hero + "_ske.json");
    out.push_back("home/" + hero + "/bar.png");
    out.push_back("home/" + hero + "/icon.png");
}

}  // namespace

// ---- Asset paths ------------------------------------------------------------------------

std::string GameData::getRealPath(std::string path) {
    // With the switch off the name comes back untested, so a non-empty result proves that a
    // readable file exists only while the switch is on.
    if (path.empty() || !mIsHotUpdate) return path;
    // Only a plain relative path may pick a copy under the content root; anything else
    // ("..", absolute) would name a file outside it.
    if (isContainedRelativePath(path)) {
        const std::string downloaded =
            engine::FileUtils::getInstance()->getWritablePath() + kContentRoot + path;
        // The downloaded copy is tried first, so it hides a built-in file of the same name. An
        // unusable copy falls through to the built-in one.
        if (isUsableDownload(downloaded)) return downloaded;
    }
    if (readable(path)) return path;
    // Callers such as addUpdateList and checkFileisDownloadAll take the empty string to mean that
    // no readable file was found.
    return "";
}

// Any readable file passes unless it is a table, and a table must also fit the size that
// GCCsvHelper accepts. Testing this here lets the built-in table take over instead of having the
// load fail later on an oversized download.
bool GameData::isUsableDownload(const std::string& path) {
    if (!readable(path)) return false;
    if (!GCCsvHelper::isTableFile(path)) return true;
    auto* files = engine::FileUtils::getInstance();
    const int64_t size = files->getFileSize(path);
    // A negative size is ruled out before the cast to unsigned, and such a table is set aside like
    // one that is too large.
    if (size >= 0 && static_cast<uint64_t>(size) <= GCCsvHelper::kMaxTableBytes) return true;
    const std::string aside = path + kSetAsideSuffix;
    engine::log::warn(kTag, "downloaded table " + path + " holds " + std::to_string(size) + " bytes, more than the " +
                                std::to_string(GCCsvHelper::kMaxTableBytes) +
                                " a table may hold; set aside as " + aside + ", the built-in table is used");
    // Once renamed, the file is no longer found under its table name, so later lookups go to the
    // built-in table without repeating the warning. If the rename fails, this call still answers
    // false and the next lookup tries again.
    files->renameFile(path, aside);
    return false;
}

// ---- Package table ----------------------------------------------------------------------

std::vector<HotUpateListModel*> GameData::packages() const {
    // The vector is new at each call but its pointers are the table's own models, so do not keep
    // them across addUpdateList, which clears the table.
    std::vector<HotUpateListModel*> out;
    for (int i = 0; i < mHotUpateTable.count(); ++i) out.push_back(mHotUpateTable.at(i));
    return out;
}

// Clearing comes first, so a missing or unreadable file leaves an empty table and no version
// applies. The file name goes through getRealPath, which lets a downloaded package table replace
// the built-in one.
void GameData::addUpdateList() {
    mHotUpateTable.clear();
    // packageApplies compares against this value, so it is read even when no table can be loaded.
    mReleaseVersion = readReleaseVersion();
    const std::string path = getRealPath("data/hotUpateList.csv");
    if (path.empty()) return;
    GCCsvHelper csv;
    // A rejected row takes no place in the table, so rows past the first 200 are split only
    // while rows are rejected.
    if (!csv.openAndResolveFile(path, CatalogueTable<HotUpateListModel>::kMaxRows + 1)) {
        engine::log::warn(kTag, "package table cannot be read");
        return;
    }
    // Row 0 is passed over, which is also why the report below subtracts 1 from the row count.
    // splitThrough splits further rows as the loop asks for them and ends it when there are none
    // left.
    for (int row = 1; csv.splitThrough(row); ++row) {
        // Tested once another row is known to exist, so a table that exactly fills the limit is
        // not reported as cut.
        if (mHotUpateTable.full()) {
            reportCutTable("data/hotUpateList.csv", csv.getFileRowLength() - 1, mHotUpateTable.count());
            break;
        }
        const std::string_view packagePath = csv.getCell(row, 2);
        // The table may come from the content server: a package whose path could leave the
        // content root is never downloaded, recorded or resolved.
        if (!isContainedRelativePath(packagePath)) {
            engine::log::warn(kTag, "package table row " + std::to_string(row) +
                                        " rejected: path is not a plain relative path");
            continue;
        }
        HotUpateListModel* package = new HotUpateListModel();
        const std::string_view index = csv.getCell(row, 0);
        const std::string_view version = csv.getCell(row, 1);
        // An empty cell skips its setter, so the model keeps the value it was constructed with.
        if (!index.empty()) package->setHotUpateListModelIndex(textnum::toInt(index));
        if (!version.empty()) package->setHotUpateListModelVersion(textnum::toInt(version));
        package->setHotUpateListModelPath(std::string(packagePath));
        const std::string_view android = csv.getCell(row, 3);
        const std::string_view ios = csv.getCell(row, 4);
        const std::string_view win32 = csv.getCell(row, 5);
        // A cell lists releases joined by "_": "1.2_1.3" makes the package apply to release 1.2
        // and to 1.3.
        if (!android.empty()) package->setHotUpateListModelAndroidV(split(android, "_"));
        if (!ios.empty()) package->setHotUpateListModelIosV(split(ios, "_"));
        if (!win32.empty()) package->setHotUpateListModelWin32V(split(win32, "_"));
        mHotUpateTable.append(package);
    }
}

// The release must equal one listed entry exactly; there is no ordering or range, so "1.2" does
// not cover "1.2.1".
bool GameData::packageApplies(const HotUpateListModel* package) const {
    return contains(package->getHotUpateListModelAndroidV(), mReleaseVersion);
}

// ---- Versions ---------------------------------------------------------------------------

int GameData::getCurrentVersion() const {
    return engine::UserDefault::getInstance()->getIntegerForKey("currentVersion", 0);
}

// Stores the version and reports it in the same step, so checkNowVersion sends one report for each
// version it passes.
void GameData::setCurrentVersion(int version) {
    engine::UserDefault::getInstance()->setIntegerForKey("currentVersion", version);
    sendUserProperty("hotupdate_version", std::to_string(version), "int");
}

// The first applicable row in table order decides, not the largest version: applicable rows with
// versions 5 and then 3 give 5. Without an applicable row the target stays 0.
void GameData::setNewVersion() {
    mNewVersion = 0;
    for (HotUpateListModel* package : packages()) {
        if (packageApplies(package)) {
            mNewVersion = package->getHotUpateListModelVersion();
            return;
        }
    }
}

// A target of 0 leaves neededVersionsAfter nothing to return for a stored version of 0 or more.
int GameData::getNewVersion() const { return mIsHotUpdate ? mNewVersion : 0; }

bool GameData::isThisNeedUpdate(int version) {
    if (!mIsHotUpdate) return false;
    for (HotUpateListModel* package : packages()) {
        if (package->getHotUpateListModelVersion() == version && packageApplies(package)) return true;
    }
    return false;
}

// One version may span several rows, one for each file, so the result is a list in table order.
std::vector<HotUpateListModel*> GameData::getHotUpateListModelByVersion(int version) {
    std::vector<HotUpateListModel*> out;
    if (!mIsHotUpdate) return out;
    for (HotUpateListModel* package : packages()) {
        if (package->getHotUpateListModelVersion() == version && packageApplies(package)) {
            out.push_back(package);
        }
    }
    return out;
}

std::vector<std::string> GameData::getPackageUpdateList(HotUpateListModel* package) const {
    if (!package) return {};
    return package->getHotUpateListModelAndroidV();
}

std::string GameData::getHasCompleteUpdate() const {
    return engine::UserDefault::getInstance()->getStringForKey("hasCompleteUpdate", "");
}

void GameData::setHasCompleteUpdate(std::string v) {
    engine::UserDefault::getInstance()->setStringForKey("hasCompleteUpdate", v);
}

std::vector<int> GameData::neededVersionsAfter(int current, int target) {
    // Versions with no applicable package are passed over by every rule, so only those that
    // the table names need walking (a table naming a huge version must not cost a loop to it).
    std::set<int> versions;
    for (HotUpateListModel* package : packages()) {
        const int v = package->getHotUpateListModelVersion();
        // The set removes duplicates and sorts. With current 2, target 5 and applicable rows 5, 3,
        // 3 and 7, the result is 3, 5.
        if (v > current && v <= target && packageApplies(package)) versions.insert(v);
    }
    return std::vector<int>(versions.begin(), versions.end());
}

// Raises the stored version one step at a time and stops at the first version with an unrecorded
// package. If 3 and 5 are complete but 4 is not, the stored version ends at 3, because going on to
// 5 would drop the files of 4 from later lists.
void GameData::checkNowVersion() {
    if (!mIsHotUpdate) return;
    for (int v : neededVersionsAfter(getCurrentVersion(), getNewVersion())) {
        const std::vector<std::string> done = completedPieces();
        for (HotUpateListModel* package : getHotUpateListModelByVersion(v)) {
            if (!contains(done, std::to_string(package->getHotUpateListModelIndex()))) return;
        }
        setCurrentVersion(v);
    }
}

// ---- File lists -------------------------------------------------------------------------

std::vector<std::string> GameData::getDownloadList(int kind, int second) {
    (void)second;
    std::vector<std::string> out;
    if (!mIsHotUpdate) return out;
    for (int v : neededVersionsAfter(getCurrentVersion(), getNewVersion())) {
        // Only kind 1 has a start-up list; any other kind returns an empty one.
        if (kind != 1) break;
        for (const std::string& path : getShopInHotUpateListModel(v)) out.push_back(kContentRoot + path);
    }
    return out;
}

// Picks the song icons and the shared tables of one version. "song/icon/5.png" and
// "data/songlist.csv" are taken, while "data/1001.csv" is left to songContentFiles.
std::vector<std::string> GameData::getFirstInHotUpateListModel(int version) {
    std::vector<std::string> out;
    if (!mIsHotUpdate) return out;
    for (HotUpateListModel* package : getHotUpateListModelByVersion(version)) {
        const std::string path = package->getHotUpateListModelPath();
        const std::vector<std::string> segments = split(path, "/");
        if (segments.size() >= 3 && segments[0] == "song" && segments[1] == "icon") {
            out.push_back(path);
        } else if (segments.size() >= 2 && segments[0] == "data") {
            // Files named after a song id (charts) belong to that song's own list.
            const std::vector<std::string> name = split(segments[1], ".");
            const bool digitFirst = !name[0].empty() && name[0][0] >= '0' && name[0][0] <= '9';
            if (name.size() >= 2 && !digitFirst) out.push_back(path);
        }
    }
    return out;
}

// Extends the first list with block pictures, shop icons and the files of each skin whose skeleton
// file is in this version.
std::vector<std::string> GameData::getShopInHotUpateListModel(int version) {
    std::vector<std::string> out = getFirstInHotUpateListModel(version);
    if (!mIsHotUpdate) return out;
    for (HotUpateListModel* package : getHotUpateListModelByVersion(version)) {
        const std::string path = package->getHotUpateListModelPath();
        const std::vector<std::string> segments = split(path, "/");
        if (segments.size() == 4 && segments[0] == "home" && segments[1] == "Block" && segments[2] == "block") {
            out.push_back(path);
        } else if (segments.size() == 3 && segments[0] == "shop" && segments[1] == "icon") {
            out.push_back(path);
        } else if (segments.size() == 2 && segments[0] == "home") {
            // For "home/cat_blue_ske.json" the stem is "cat_blue_ske". Its last part marks a
            // skeleton, and the remaining parts joined again give the skin "cat_blue".
            const std::string stem = segments[1].substr(0, segments[1].find('.'));
            std::vector<std::string> parts = split(stem, "_");
            // The skeleton alone triggers a skin, so a changed "_tex" file without it adds nothing
            // here.
            if (parts.back() != "ske") continue;
            // A file named just "ske.json" has no part before the marker, so the marker itself
            // serves as the skin name.
            std::string skin = "ske";
            if (parts.size() > 1) {
                parts.pop_back();
                skin.clear();
                for (size_t i = 0; i < parts.size(); ++i) skin += (i ? "_" : "") + parts[i];
            }
            const std::vector<std::string> skinFiles = {
                "home/" + skin + "_tex.png", "home/" + skin + "_tex.json", "home/" + skin + "_ske.json",
                "home/" + skin + "/bar.png", "home/" + skin + "/icon.png",
            };
            // Searches the whole table rather than this version, so a skin comes with the rows of
            // its other files even if those belong to another version. The skeleton finds its own
            // row here too.
            for (HotUpateListModel* other : packages()) {
                const std::string otherPath = other->getHotUpateListModelPath();
                if (contains(skinFiles, otherPath)) out.push_back(otherPath);
            }
        }
    }
    return out;
}

// Lists the chart, the hero files and the first stage picture of each scene. The flag turns false
// when the song or a scene is unknown or a name is rejected, so a short list cannot pass for a
// complete one.
std::vector<std::string> GameData::songContentFiles(int songId, bool& complete) {
    complete = true;
    std::vector<std::string> out;
    SongModel* song = getSongByID(songId);
    if (!song) {
        complete = false;
        return out;
    }
    out.push_back("data/" + std::to_string(songId) + ".csv");
    appendHeroFiles(out, heroName(song->getSongHero()));
    for (int sceneId : song->SongSceneIds) {
        SceneModel* scene = getSceneModel(sceneId);
        if (!scene) {
            complete = false;
            // The loop goes on after a missing scene, so the caller still gets the files of the
            // others.
            continue;
        }
        // A scene without pictures adds an empty name. The filter below keeps it, and
        // checkFileisDownloadAll then counts the song as not downloaded, since getRealPath returns
        // empty for it.
        out.push_back(scene->StagePictures.empty() ? std::string() : scene->StagePictures.front());
    }
    // Names come from the catalogue tables, which may be downloaded: nothing may lead the
    // download screen outside the content root.
    std::vector<std::string> safe;
    for (const std::string& path : out) {
        if (path.empty() || isContainedRelativePath(path)) {
            safe.push_back(path);
        } else {
            engine::log::warn(kTag, "song " + std::to_string(songId) + ": file name rejected: " + path);
            complete = false;
        }
    }
    return safe;
}

// Drops the completeness flag, so an unknown song simply gives an empty list here.
std::vector<std::string> GameData::getSongInHotUpateListModel(int songId) {
    if (!mIsHotUpdate) return {};
    bool complete = true;
    return songContentFiles(songId, complete);
}

// ---- Downloaded packages ----------------------------------------------------------------

bool GameData::checkHasHotUpdate(std::string path) {
    if (!mIsHotUpdate) return false;
    const std::vector<std::string> done = completedPieces();
    bool matched = false;
    for (HotUpateListModel* package : packages()) {
        const std::string packagePath = package->getHotUpateListModelPath();
        if (kContentRoot + packagePath != path) continue;
        matched = true;
        // A path can occur in several rows. With rows 3 and 9 and only 3 recorded, the search
        // moves on and row 9 decides.
        if (contains(done, std::to_string(package->getHotUpateListModelIndex()))) continue;
        const std::vector<std::string> segments = split(packagePath, "/");
        for (const char* table : kAlwaysFetched) {
            // A readable older copy must not stand in for these tables, or a new version of them
            // would not be fetched.
            if (segments.back() == table) return false;
        }
        return readable(packagePath);
    }
    return matched;
}

// One call records one row: with the same path in rows 3 and 9, the first call adds 3 and the
// second adds 9. A record of "3_7" becomes "3_7_9", while an empty one becomes just "9", without a
// leading separator.
void GameData::addNewCompleteHotUpdate(std::string path) {
    if (!mIsHotUpdate) return;
    const std::string stored = getHasCompleteUpdate();
    const std::vector<std::string> done = split(stored, "_");
    for (HotUpateListModel* package : packages()) {
        if (kContentRoot + package->getHotUpateListModelPath() != path) continue;
        const std::string index = std::to_string(package->getHotUpateListModelIndex());
        if (contains(done, index)) continue;
        setHasCompleteUpdate(stored.empty() ? index : stored + "_" + index);
        return;
    }
}

bool GameData::checkFileisDownloadAll(std::string id, int kind, std::string extra) {
    // While the switch is off getRealPath returns its argument, so any non-empty name counts as
    // present.
    auto present = [this](const std::string& path) { return !getRealPath(path).empty(); };
    switch (kind) {
        case 1: {
            // Here the id has the form "home/<name>", and extra is one more picture that must be
            // present.
            const std::vector<std::string> segments = split(id, "/");
            if (segments.size() < 2) return false;
            const std::string& name = segments[1];
            return present(extra) && present("home/" + name + "_tex.png") &&
                   present("home/" + name + "_ske.json") && present("home/" + name + "_tex.json");
        }
        case 2: {
            static const char* const kDirections[] = {"right", "left", "up", "down"};
            // Twelve pictures are needed, three for each direction: id "5" begins with
            // "home/Block/block/right0_5.png".
            for (const char* direction : kDirections) {
                for (int n = 0; n < 3; ++n) {
                    const std::string picture = std::string("home/Block/block/") + direction +
                                                std::to_string(n) + "_" + id + ".png";
                    if (!present(picture)) return false;
                }
            }
            return true;
        }
        case 3: {
            const int songId = textnum::toInt(id);
            // An id known only as a special song passes without any file being looked at.
            if (!getSongByID(songId)) return getSpecialSongByID(songId) != nullptr;
            bool complete = true;
            const std::vector<std::string> files = songContentFiles(songId, complete);
            if (!complete) return false;
            for (const std::string& path : files) {
                if (!present(path)) return false;
            }
            return true;
        }
        default:
            return false;
    }
}
