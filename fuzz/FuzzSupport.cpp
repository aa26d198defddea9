/*
 * Gives the targets one private temporary folder and a fixed engine environment, then turns raw
 * input bytes into files or HTTP replies. The folder's path is the state the helpers share: an
 * empty path means set-up has not run, and asking for the folder runs it, so writing a file needs
 * no earlier call. The folder lives until the process exits, so files and stored data pass from
 * one input to the next unless a target removes them.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "engine/AutoreleasePool.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/UserDefault.h"
#include "state/GameData.h"

namespace fuzz {
namespace {
// Empty until setUp() has made the folder, and so also its "already done" flag. It ends in "/", so
// names are appended directly.
std::string g_folder;

// Runs at exit; the error_code overload keeps a failed removal from throwing there.
void removeFolder() {
    if (g_folder.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(g_folder, ec);
}
}  // namespace

void setUp() {
    if (!g_folder.empty()) return;
    engine::log::setSink([](engine::log::Level, const std::string&, const std::string&) {});
    // mkdtemp overwrites the six X characters in place, so it needs this writable string, which
    // afterwards holds the real folder name.
    std::string pattern = (std::filesystem::temp_directory_path() / "rhythm-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    g_folder = pattern + "/";
    // Registered after g_folder was constructed, so it runs before that string is destroyed.
    std::atexit(removeFolder);
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(g_folder);
    files->setAssetRoot(g_folder);

    engine::random::seed(1);
    engine::clock::setFixed(1772366400.0);
    engine::clock::setZoneOffsetSeconds(0);
    engine::device::setLanguage("en");
    engine::GLView* view = engine::GLView::create("fuzz");
    view->setFrameSize(720, 1280);
    view->setDesignResolutionSize(720, 1280, engine::ResolutionPolicy::SHOW_ALL);
    engine::Director::getInstance()->setOpenGLView(view);
}

GameData* setUpGame() {
    setUp();
    return GameData::getInstance();
}

const std::string& folder() {
    setUp();
    return g_folder;
}

std::string writeInput(const uint8_t* data, size_t size, const std::string& name) {
    const std::string path = folder() + name;
    // A slash is always found because the folder ends in one. "data/1001.csv" creates "data"; a
    // bare "font.fnt" only names the private folder itself.
    const size_t slash = path.rfind('/');
    std::error_code ec;
    std::filesystem::create_directories(path.substr(0, slash), ec);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror("fuzz: input file");
        std::abort();
    }
    // An empty input skips the write, as its data may be null, and leaves an empty file; "wb" has
    // already cut off any older content.
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

std::string writeText(const std::string& text, const std::string& name) {
    return writeInput(reinterpret_cast<const uint8_t*>(text.data()), text.size(), name);
}

void removeInput(const std::string& name) { std::remove((folder() + name).c_str()); }

engine::HttpResponse* makeReply(const uint8_t* data, size_t size) {
    engine::HttpRequest* request = new engine::HttpRequest();
    auto* response = new engine::HttpResponse(request);
    // Drops the creator's reference, leaving the request to the response.
    request->release();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data, data + size));
    return response;
}

std::string writeStatisticsTable(const uint8_t* data, size_t size) {
    static const char* const kTables[] = {"achievementlist", "bannerlist", "picturelist", "gallerylist"};
    if (size == 0) return "";
    // A first byte of 5 gives 5 % 4 = 1, "data/bannerlist.csv"; a one-byte input writes an empty
    // table.
    const std::string table = std::string("data/") + kTables[data[0] % 4] + ".csv";
    writeInput(data + 1, size - 1, table);
    return table;
}

void endInput() { engine::AutoreleasePool::getInstance()->clear(); }

void freshStore() {
    // The live store is reset before its files are deleted, so the next use does not carry on with
    // the old one.
    engine::UserDefault::getInstance()->resetForTests();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder(), ec)) {
        // A match at position 0 means "starts with", so files SQLite keeps beside the database,
        // such as a journal, go too.
        if (entry.path().filename().string().rfind("UserDefault.sqlite", 0) == 0) {
            std::filesystem::remove_all(entry.path(), ec);
        }
    }
}

}  // namespace fuzz
