// Runs a fuzz target once on every file named on the command line or found in the folders
// named there (a missing folder is skipped), so the normal build replays each corpus and every
// regression input under the sanitizers without libFuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path arg(argv[i]);
        std::error_code ec;
        if (fs::is_directory(arg, ec)) {
            for (const auto& entry : fs::recursive_directory_iterator(arg, ec)) {
                if (entry.is_regular_file(ec)) inputs.push_back(entry.path());
            }
        } else if (fs::is_regular_file(arg, ec)) {
            inputs.push_back(arg);
        }
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto& path : inputs) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", path.c_str());
            return 1;
        }
        const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        std::fprintf(stderr, "running %s (%zu bytes)\n", path.c_str(), bytes.size());
        // A copy of exactly the input's size, so reading past the end shows under ASan.
        std::vector<uint8_t> exact(bytes.begin(), bytes.end());
        uint8_t* data = exact.empty() ? nullptr : exact.data();
        LLVMFuzzerTestOneInput(data, exact.size());
    }
    std::printf("%zu inputs run\n", inputs.size());
    // An empty corpus means the target's seeds went missing: that is a fault of the set-up.
    return inputs.empty() ? 1 : 0;
}
