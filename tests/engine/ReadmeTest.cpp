// engine/README.md's table of parts names every file of the engine layer and its test support,
// and no file that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace fs = std::filesystem;

namespace {

// A name of the table covers a file of that stem; "Action*" covers every stem it begins.
bool covers(const std::string& name, const std::string& stem) {
    // Only the text before the star is compared, and rfind from position 0 can match nowhere but
    // the start of the stem. "Action*" thus covers "Action" and "Actions", while a bare "*" would
    // cover every stem.
    if (!name.empty() && name.back() == '*') return stem.rfind(name.substr(0, name.size() - 1), 0) == 0;
    return name == stem;
}

TEST(EngineReadme, TheTableOfPartsNamesEveryFile) {
    // Two levels above the fixture folder must lie the folder that holds engine/.
    const fs::path source = fs::path(RHYTHM_FIXTURES).parent_path().parent_path();
    std::ifstream readme(source / "engine" / "README.md");
    ASSERT_TRUE(readme) << "engine/README.md";
    std::set<std::string> names;
    std::string line;
    bool inTable = false;
    while (std::getline(readme, line)) {
        if (line.rfind("| part | files |", 0) == 0) inTable = true;
        else if (inTable && line.rfind("|", 0) != 0) break;
        if (!inTable) continue;
        // The second column: the files.
        const size_t first = line.find('|', 1);
        const size_t second = first == std::string::npos ? first : line.find('|', first + 1);
        if (second == std::string::npos) continue;
        const std::string files = line.substr(first + 1, second - first - 1);
        // Names stand in backquotes, several to a cell. For "`A`, `B`" the first pass takes A
        // between 0 and 2, goes on from 3 and finds the next opening quote at 5.
        for (size_t open = files.find('`'); open != std::string::npos; open = files.find('`', open)) {
            const size_t close = files.find('`', open + 1);
            if (close == std::string::npos) break;
            names.insert(files.substr(open + 1, close - open - 1));
            open = close + 1;
        }
    }
    // Stops here if the header row was reworded; otherwise every file would be reported as missing
    // from the table.
    ASSERT_FALSE(names.empty()) << "no table of parts";

    std::set<std::string> stems;
    for (const auto& [folder, prefix] : {std::pair<fs::path, std::string>{source / "engine", ""},
                                         {source / "engine" / "testing", "testing/"}}) {
        // The iterator does not descend into subfolders, so engine/testing is listed as a folder
        // of its own, with its prefix.
        for (const auto& entry : fs::directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
                // A header and its source share one stem, and the set keeps it once.
                stems.insert(prefix + entry.path().stem().string());
            }
        }
    }
    for (const std::string& stem : stems) {
        bool named = false;
        for (const std::string& name : names) named = named || covers(name, stem);
        EXPECT_TRUE(named) << stem << " is in engine/ but not in the table";
    }
    for (const std::string& name : names) {
        bool there = false;
        for (const std::string& stem : stems) there = there || covers(name, stem);
        EXPECT_TRUE(there) << name << " is in the table but not in engine/";
    }
}

}  // namespace
