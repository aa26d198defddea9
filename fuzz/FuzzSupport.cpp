#include "fuzz/FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace fuzz {
namespace {
std::string g_folder;

void removeFolder() {
    if (g_folder.empty()) return;
    const std::string command = "rm -rf '" + g_folder + "'";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "fuzz: could not remove %s\n", g_folder.c_str());
}
}  // namespace

void setUp() {
    if (!g_folder.empty()) return;
    engine::log::setSink([](engine::log::Level, const std::string&, const std::string&) {});
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/rhythm-fuzz-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("fuzz: mkdtemp");
        std::abort();
    }
    g_folder = pattern + "/";
    std::atexit(removeFolder);
    auto* files = engine::FileUtils::getInstance();
    files->setWritablePath(g_folder);
    files->setAssetRoot(g_folder);
}

const std::string& folder() {
    setUp();
    return g_folder;
}

std::string writeInput(const uint8_t* data, size_t size, const std::string& name) {
    const std::string path = folder() + name;
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::perror("fuzz: input file");
        std::abort();
    }
    if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
    std::fclose(f);
    return path;
}

}  // namespace fuzz
