#pragma once
// Refreshes a per-language set of song files from a check list on the content server: the
// list gives a version code and file names with the code of the version each last changed
// in; files that are missing, or changed since the version stored on the device, are fetched
// one after another into the writable "song/<language>/" folder, and the list's version is
// stored once all have arrived. Each step is announced by "HotUpdate_CheckList" with a CCInt:
// 1 requested, 0 nothing to fetch, 2 downloads start, 3 all arrived, -1 a file failed three
// times in a row.
#include <string>
#include <vector>

#include "engine/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

// A check list as the server sent it: false when the body is not a JSON object.
struct CheckList {
    struct Entry {
        std::string name;
        int code = 0;
    };
    int versionCode = 0;
    bool hasList = false;
    std::vector<Entry> entries;
};
bool readCheckList(const std::string& body, CheckList& out, std::string& why);

class UpdateCheckManager : public engine::Ref {
public:
    static constexpr int kRequested = 1;
    static constexpr int kNothingToDo = 0;
    static constexpr int kDownloading = 2;
    static constexpr int kComplete = 3;
    static constexpr int kFailed = -1;
    // Attempts a file gets in a row before the run stops.
    static constexpr int kAttemptsPerFile = 3;

    static UpdateCheckManager* getInstance();
    UpdateCheckManager* init() { return this; }

    // Asks base + [language "/"] + file for the check list. An empty base is the content
    // server setting, an empty key the configured default key.
    void onServerConfiguration(std::string file, std::string language, std::string base, std::string key);
    void onHttpRequestCheckList(engine::HttpClient* client, engine::HttpResponse* response);
    void onHotUpdateValue(std::string name);

    int getVersionCode(const std::string& language);
    void setVersionCode(const std::string& language, int version);
    std::string getLanguageString() const { return mLanguage; }

    int getServerVersion() const { return mServerVersion; }
    const std::vector<std::string>& getFileList() const { return mFileList; }

    // Tests only.
    static void resetForTests();

    static UpdateCheckManager* _instance;

private:
    UpdateCheckManager() = default;

    void post(int code);
    std::string songFolder() const;

    std::string mLanguage;
    std::string mBase;
    std::string mKey;
    int mServerVersion = 0;
    std::vector<std::string> mFileList;
    int mPosition = 0;
    int mErrorCount = 0;
    // Reports of an earlier run (before a reset) are told apart by this.
    unsigned mRun = 0;
};
