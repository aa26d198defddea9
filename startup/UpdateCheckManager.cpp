/*
 * Runs one check of a language's song files, from the request to the last download.
 * onServerConfiguration settles the address and sends the request; the reply reaches
 * onHttpRequestCheckList, which has readCheckList parse it and fills mFileList with what the
 * device lacks. onHotUpdateValue then fetches one file, and its handlers call it again for the
 * next file or for another attempt, with mPosition and mErrorCount holding the place between
 * calls. The server's version is stored after the last file, so a run that stops early leaves the
 * old version in place and the next check compares again.
 */
#include "startup/UpdateCheckManager.h"

#include <rapidjson/document.h>

#include <cstdio>
#include <memory>

#include "engine/Downloader.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/JsonRead.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/UserDefault.h"
#include "kit/AppSettings.h"
#include "startup/CCInt.h"
#include "startup/DownloadBounds.h"
#include "state/StringUtils.h"

namespace {
const char* const kTag = "checklist";

// A member that is absent or not a number reads as 0. A list without "versionCode" is therefore
// not above the default stored version 0 and starts no download.
int intMember(const rapidjson::Value& object, const char* name) {
    double value = 0;
    if (engine::jsonread::getNumber(object, name, value) != engine::jsonread::Got::Ok) return 0;
    return textnum::truncToInt(value);
}
}  // namespace

UpdateCheckManager* UpdateCheckManager::_instance = nullptr;

UpdateCheckManager* UpdateCheckManager::getInstance() {
    if (!_instance) _instance = new UpdateCheckManager();
    return _instance;
}

void UpdateCheckManager::resetForTests() {
    // Gives back only the creator's reference. A download still under way holds its own, and its
    // handlers then find that _instance is another object and merely release.
    if (_instance) _instance->release();
    _instance = nullptr;
}

int UpdateCheckManager::getVersionCode(const std::string& language) {
    // Must be built exactly as in setVersionCode, or a stored version is not found again. Language
    // "en" gives "check_list_en_versioncode"; snprintf cuts a longer key to 255 characters, in
    // both methods alike.
    char key[256];
    std::snprintf(key, sizeof key, "check_list_%s_versioncode", language.c_str());
    return engine::UserDefault::getInstance()->getIntegerForKey(key, 0);
}

void UpdateCheckManager::setVersionCode(const std::string& language, int version) {
    char key[256];
    std::snprintf(key, sizeof key, "check_list_%s_versioncode", language.c_str());
    engine::UserDefault::getInstance()->setIntegerForKey(key, version);
}

void UpdateCheckManager::post(int code) {
    engine::NotificationCenter::getInstance()->postNotification("HotUpdate_CheckList", CCInt::create(code));
}

std::string UpdateCheckManager::songFolder() const {
    std::string folder = engine::FileUtils::getInstance()->getWritablePath() + "song/";
    if (!mLanguage.empty()) folder += mLanguage + "/";
    return folder;
}

void UpdateCheckManager::onServerConfiguration(std::string file, std::string language, std::string base,
                                               std::string key) {
    // Filled in before the test below, so an empty base is refused only when the setting gives no
    // server either.
    if (base.empty()) base = AppSettings::getInstance()->configServer;
    if (key.empty()) key = AppSettings::getInstance()->updateCheckKey;
    // As after a failed request: the check ends with nothing to do.
    if (!AppSettings::serverIsSet(base, kTag, "configuration server", "check list")) {
        post(kNothingToDo);
        return;
    }
    // The language names a folder of the writable root: it must be a plain name.
    if (!language.empty() && (language.find('/') != std::string::npos || !isContainedRelativePath(language))) {
        engine::log::warn(kTag, "check list language refused: \"" + language + "\"");
        post(kNothingToDo);
        return;
    }
    // Set only after both refusals above, so a refused call leaves the language and run of the
    // previous check as they were.
    mLanguage = language;
    if (!language.empty()) file = language + "/" + file;
    mBase = base;
    mKey = key;
    // From here on the reports of downloads started by an earlier check no longer match and are
    // ignored.
    ++mRun;
    // The address holds the server setting: only the file goes to the log.
    engine::log::info(kTag, "SongListData--------0: " + file);

    auto* request = new engine::HttpRequest();
    // The parts are joined without a separator, so the base must end in its own slash: with
    // language "en" and file "list.json" the request goes to base + "en/list.json".
    request->setUrl(mBase + file);
    request->setRequestType(engine::HttpRequest::Type::GET);
    // The callback below holds a bare this; the target reference is what keeps the manager alive
    // until the reply.
    request->setTarget(this);
    request->setResponseCallback(
        [this](engine::HttpClient* client, engine::HttpResponse* response) { onHttpRequestCheckList(client, response); });
    engine::HttpClient::getInstance()->send(request);
    request->release();
    post(kRequested);
}

bool readCheckList(const std::string& body, CheckList& out, std::string& why) {
    // Clears what the caller passed in, so a failed parse cannot leave entries of an earlier list
    // behind.
    out = CheckList();
    rapidjson::Document doc;
    if (body.empty()) {
        why = "empty reply";
        return false;
    }
    if (!engine::jsonread::parseObject(body, doc, why)) return false;
    out.versionCode = intMember(doc, "versionCode");
    const auto list = doc.FindMember("checkList");
    if (list == doc.MemberEnd()) return true;
    // Set before the type is looked at: a "checkList" of the wrong type counts as a list without
    // entries, while an absent one leaves hasList false.
    out.hasList = true;
    if (!list->value.IsArray()) {
        engine::log::warn(kTag, "check list: \"checkList\" is not an array");
        return true;
    }
    for (const auto& item : list->value.GetArray()) {
        // One malformed entry is passed over and the rest of the list still counts.
        if (!item.IsObject()) continue;
        CheckList::Entry entry;
        engine::jsonread::getString(item, "name", entry.name);
        entry.code = intMember(item, "code");
        out.entries.push_back(entry);
    }
    return true;
}

void UpdateCheckManager::onHttpRequestCheckList(engine::HttpClient*, engine::HttpResponse* response) {
    CheckList list;
    std::string why;
    // Null stands for a request that failed, which keeps it apart from a reply that arrived but
    // could not be parsed.
    const std::vector<char>* body = response && response->isSucceed() ? response->getResponseData() : nullptr;
    if (body && readCheckList(std::string(body->begin(), body->end()), list, why)) {
        mServerVersion = list.versionCode;
        const int stored = getVersionCode(mLanguage);
        // The files are compared only when the server is ahead. With 5 stored and 8 on the server,
        // an entry of code 7 is fetched, and one of code 4 only if its file is missing.
        if (stored < mServerVersion && list.hasList) {
            mFileList.clear();
            engine::FileUtils* files = engine::FileUtils::getInstance();
            const std::string folder = songFolder();
            for (const CheckList::Entry& entry : list.entries) {
                if (!acceptTableFileName("check list", entry.name)) continue;
                // A file on the device is fetched again only when it changed after the
                // version the device has.
                if (!files->isReadable(folder + entry.name) || entry.code > stored) mFileList.push_back(entry.name);
            }
        }
    } else if (body) {
        engine::log::warn(kTag, "check list unreadable: " + why);
    } else {
        engine::log::warn(kTag, "check list request failed");
    }

    if (mFileList.empty()) {
        post(kNothingToDo);
        return;
    }
    post(kDownloading);
    mPosition = 0;
    mErrorCount = 0;
    onHotUpdateValue(mFileList[0]);
}

// Starts the download of one file and returns; the outcome arrives later in one of the two
// handlers, which moves the run on.
void UpdateCheckManager::onHotUpdateValue(std::string name) {
    const std::string remote = mLanguage.empty() ? name : mLanguage + "/" + name;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string folder = songFolder();
    files->createDirectory(folder);
    const size_t slash = name.find_last_of('/');
    // Only the part after the last slash names the local file, so each download lands directly in
    // the song folder.
    const std::string local = folder + (slash == std::string::npos ? name : name.substr(slash + 1));

    // The task and its handlers outlive the downloader that starts it.
    engine::Downloader downloader;
    const unsigned run = mRun;
    retain();  // until the file's report arrives
    downloader.onFileTaskSuccess = [this, run](const engine::DownloadTask&) {
        // A report counts only for the current run of the current instance; a stale one must not
        // move mPosition or store a version.
        if (run == mRun && _instance == this) {
            engine::log::info(kTag, "downloadData success!");
            ++mPosition;
            mErrorCount = 0;
            if (mPosition < static_cast<int>(mFileList.size())) {
                onHotUpdateValue(mFileList[mPosition]);
            } else {
                post(kComplete);
                setVersionCode(mLanguage, mServerVersion);
                // This run is done: a later check that finds nothing new fetches nothing.
                mFileList.clear();
            }
        }
        // Comes last: a following onHotUpdateValue has by then taken its own reference, so the
        // manager lives through the whole chain.
        release();
    };
    downloader.onTaskError = [this, run](const engine::DownloadTask&, int, int, const std::string& text) {
        if (run == mRun && _instance == this) {
            engine::log::warn(kTag, "downloadData errorStr " + text);
            ++mErrorCount;
            // Errors 1 and 2 ask for the same file again, since mPosition has not moved; the third
            // ends the run without storing the version.
            if (mErrorCount >= kAttemptsPerFile) {
                post(kFailed);
            } else if (mPosition < static_cast<int>(mFileList.size())) {
                onHotUpdateValue(mFileList[mPosition]);
            }
        }
        release();
    };
    downloader.setMaxFileSize(DownloadBounds::forFile(local));
    downloader.createDownloadFileTask(mBase + remote, local, "");
}
