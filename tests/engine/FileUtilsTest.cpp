/*
 * Exercises engine::FileUtils against real files: name lookup, the writable folder and its lock,
 * plain and size-bounded reads, folder changes and the decode hook. The fixture builds a tree
 * below the world's writable root and points the asset root at its assets folder, so relative
 * names resolve there. Tests lay out files with write(), call the FileUtils singleton, then
 * compare results, disk contents and logged warnings. The singleton carries search paths, the
 * writable path, the lock and the hook from one call to the next, so the order of calls inside a
 * test matters.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/testing/World.h"

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

class FileUtilsTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        root = writableRoot() + "files";
        files = FileUtils::getInstance();
        setAssetRoot(root + "/assets");
    }

    // Takes a path relative to root, not to the asset root, which is why asset files are written
    // as "assets/...". Binary mode keeps NUL and CR bytes as given, and the temporary stream
    // closes at the end of its statement, so the content is on disk before the next call reads it.
    void write(const std::string& relative, const std::string& content) {
        fs::path path = fs::path(root) / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
    }

    // Counts log lines at Warn or above, relying on the levels being ordered by severity.
    // clearLog() starts the count again from zero.
    size_t warnings() const {
        size_t n = 0;
        for (const LogLine& line : logLines()) n += line.level >= engine::log::Level::Warn ? 1 : 0;
        return n;
    }

    std::string root;
    FileUtils* files = nullptr;
};

// The same name is placed in several folders with different owners, so the returned path shows
// which folder won: first, then second, then the asset root. Search paths are tried in the order
// they were added.
TEST_F(FileUtilsTest, LooksUpSearchPathsBeforeTheAssetRoot) {
    write("assets/both.txt", "root");
    write("assets/only-root.txt", "root");
    write("assets/first/both.txt", "first");
    write("assets/second/both.txt", "second");
    write("assets/second/only-second.txt", "second");
    write("assets/folder/inner.txt", "x");
    files->addSearchPath("first");
    files->addSearchPath(root + "/assets/second");  // absolute search paths too

    struct Case {
        std::string name;
        std::string expected;
    } cases[] = {
        {"both.txt", root + "/assets/first/both.txt"},
        {"only-second.txt", root + "/assets/second/only-second.txt"},
        {"only-root.txt", root + "/assets/only-root.txt"},
        {"folder/inner.txt", root + "/assets/folder/inner.txt"},
        {"folder", ""},  // a folder is not a file
        {"missing.txt", ""},
        {"", ""},
        {"/no/such/absolute.txt", "/no/such/absolute.txt"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
    }
    // A relative search path is stored joined to the asset root, and each entry gains a closing
    // slash: "first" comes back as root + "/assets/first/".
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{root + "/assets/first/", root + "/assets/second/"}));
    EXPECT_TRUE(files->isFileExist("only-second.txt"));
    EXPECT_TRUE(files->isReadable(root + "/assets/both.txt"));
    // fullPathForFilename hands an absolute name back unchecked, so a non-empty result does not
    // prove that the file exists; isFileExist does look at the disk.
    EXPECT_FALSE(files->isFileExist("/no/such/absolute.txt"));
    EXPECT_FALSE(files->isReadable("missing.txt"));
}

TEST_F(FileUtilsTest, WritablePathAlwaysEndsInASlash) {
    files->setWritablePath(root + "/w");
    EXPECT_EQ(files->getWritablePath(), root + "/w/");
    files->setWritablePath(root + "/w/");
    EXPECT_EQ(files->getWritablePath(), root + "/w/");
    files->resetForTests();  // the world restores its own root afterwards
    std::string defaultPath = files->getWritablePath();
    ASSERT_FALSE(defaultPath.empty());
    EXPECT_EQ(defaultPath.back(), '/');
}

TEST_F(FileUtilsTest, TheWritableFolderServesOneHolderAtATime) {
    const std::string folder = root + "/w/";
    ASSERT_TRUE(files->createDirectory(folder));
    files->setWritablePath(folder);
    const std::string lockFile = folder + FileUtils::kLockFileName;
    // The file a killed game left behind, which nobody holds now, stands in no one's way.
    std::ofstream(lockFile) << "left";
    ASSERT_TRUE(files->lockWritablePath());
    // Locking again while holding the lock succeeds and does not count as a conflict.
    EXPECT_TRUE(files->lockWritablePath()) << "held already";
    // Another holder opens the file on its own, as another process does.
    const int other = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(other, 0);
    // flock ties the lock to the open file description, so a second open conflicts even inside one
    // process. LOCK_NB makes the attempt fail at once instead of hanging the test.
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0) << "held by the first";
    // A new writable path lets go of the old folder.
    files->setWritablePath(root + "/elsewhere");
    // Success here shows that changing the path released the lock, and it also makes this
    // descriptor the holder for the next step.
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    files->setWritablePath(folder);
    // Returning to the folder does not take the lock back by itself, and a refused attempt reports
    // false without waiting for the holder.
    EXPECT_FALSE(files->lockWritablePath());
    // The other holder ends, as a killed process's locks end with it.
    ::close(other);
    EXPECT_TRUE(files->lockWritablePath());
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(FileUtilsTest, ReadsTextAndBytesAndLogsAMissingFile) {
    // The explicit length of 6 is needed because construction from a plain C string would stop at
    // the NUL after one byte.
    std::string binary("a\0b\r\n\xff", 6);
    write("assets/data/table.csv", binary);
    EXPECT_EQ(files->getStringFromFile("data/table.csv"), binary);
    std::vector<unsigned char> bytes = files->getDataFromFile("data/table.csv");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), binary);

    clearLog();
    EXPECT_EQ(files->getStringFromFile("data/missing.csv"), "");
    EXPECT_TRUE(files->getDataFromFile(root + "/nowhere.bin").empty());
    // One warning for each of the two failed reads, the relative and the absolute one.
    EXPECT_EQ(warnings(), 2u);
    EXPECT_TRUE(logContains("data/missing.csv"));
}

TEST_F(FileUtilsTest, ABoundedReadRefusesALongerFileAndLogsNothingForMissingOnes) {
    write("assets/t.csv", "0123456789");
    // Writing the inner file makes first/t.csv a folder. The lookup must skip it and go on to the
    // regular file of that name in the asset root.
    write("assets/first/t.csv/inner", "a folder is passed over");
    write("assets/p.bin", "after the pipe");
    fs::create_directories(root + "/assets/first");
    // The pipe has no writer, so an ordinary blocking open for reading would wait forever.
    ASSERT_EQ(::mkfifo((root + "/assets/first/p.bin").c_str(), 0644), 0);
    files->addSearchPath("first");
    clearLog();

    struct Case {
        std::string name;
        size_t max;
        FileUtils::BoundedRead read;
        std::string bytes;
        // The size is reported even when the read is refused: with max 9 the ten-byte file gives
        // TooLarge, no bytes and size 10. It stays -1 where no regular file is found.
        int64_t size;
    } cases[] = {
        {"t.csv", 10, FileUtils::BoundedRead::Ok, "0123456789", 10},
        {"t.csv", 9, FileUtils::BoundedRead::TooLarge, "", 10},
        {root + "/assets/t.csv", 9, FileUtils::BoundedRead::TooLarge, "", 10},
        {"p.bin", 100, FileUtils::BoundedRead::Ok, "after the pipe", 14},  // a pipe never blocks the read
        {"missing.csv", 100, FileUtils::BoundedRead::Missing, "", -1},
        {root + "/assets/first", 100, FileUtils::BoundedRead::Missing, "", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + " max " + std::to_string(c.max));
        // Starts non-empty so that a refused or missing read has to clear the buffer rather than
        // leave old bytes behind.
        std::vector<unsigned char> out = {'x'};
        int64_t size = -1;
        EXPECT_EQ(files->readDataFromFile(c.name, c.max, out, &size), c.read);
        EXPECT_EQ(std::string(out.begin(), out.end()), c.bytes);
        EXPECT_EQ(size, c.size);
        // Room for a caller's NUL without a copy.
        if (!out.empty()) {
            EXPECT_GT(out.capacity(), out.size());
        }
    }
    EXPECT_EQ(warnings(), 0u);

    EXPECT_EQ(files->getFileSize("t.csv"), 10);
    EXPECT_EQ(files->getFileSize(root + "/assets/first"), -1);
    EXPECT_EQ(files->getFileSize("missing.csv"), -1);
    // The rename replaces an existing target. The second rename fails because its source has just
    // been moved away.
    EXPECT_TRUE(files->renameFile(root + "/assets/t.csv", root + "/assets/p.bin"));
    EXPECT_EQ(files->getStringFromFile(root + "/assets/p.bin"), "0123456789");
    EXPECT_FALSE(files->renameFile(root + "/assets/t.csv", root + "/assets/q.bin"));
}

TEST_F(FileUtilsTest, CreatesFoldersRecursivelyAndRemovesFiles) {
    std::string deep = root + "/w/a/b/c";
    EXPECT_TRUE(files->createDirectory(deep));
    EXPECT_TRUE(fs::is_directory(deep));
    EXPECT_TRUE(files->createDirectory(deep + "/"));  // already there

    write("w/a/file.txt", "x");
    // A path component that is a regular file cannot become a folder, so creation fails instead of
    // replacing the file.
    EXPECT_FALSE(files->createDirectory(root + "/w/a/file.txt/sub"));
    EXPECT_TRUE(files->removeFile(root + "/w/a/file.txt"));
    EXPECT_FALSE(fs::exists(root + "/w/a/file.txt"));
    EXPECT_FALSE(files->removeFile(root + "/w/a/file.txt"));
}

TEST_F(FileUtilsTest, WriteStringToFileReplacesWholeAndLeavesNoTempFile) {
    std::string target = root + "/w/out.json";
    fs::create_directories(root + "/w");
    // The longer text goes first so that a write which failed to truncate would leave its tail
    // behind "second".
    ASSERT_TRUE(files->writeStringToFile("first version, longer", target));
    ASSERT_TRUE(files->writeStringToFile("second", target));
    EXPECT_EQ(files->getStringFromFile(target), "second");
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(root + "/w")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);

    // Writing does not create missing parent folders; the caller has to do that beforehand.
    EXPECT_FALSE(files->writeStringToFile("x", root + "/no-such-folder/out.json"));
    EXPECT_FALSE(fs::exists(root + "/no-such-folder"));
}

// Holds the arguments of the latest hook call and the number of calls. It is global because the
// hook is a free function with no object to write to, so a test resets it before counting.
struct HookRecord {
    int calls = 0;
    std::string path;
    int key = 0;
};
HookRecord g_hook;

// Drops a 4-byte trailer, as the picture decoder's real hook drops its tag.
void trailerHook(const char* path, unsigned char* bytes, size_t* length, int key) {
    ++g_hook.calls;
    g_hook.path = path;
    g_hook.key = key;
    // XOR with the same key undoes itself: 'a' is 0x61, stored as 0x40, and 0x40 ^ 0x21 gives 0x61
    // again. The bytes change in place and the new length goes back through the pointer, here 8 to
    // 4.
    for (size_t i = 0; i < *length; ++i) bytes[i] ^= static_cast<unsigned char>(key);
    *length = *length >= 4 ? *length - 4 : 0;
}

// Leaves the bytes alone and claims 100 more than it was given, so an 8-byte file is reported as
// 108.
void growingHook(const char*, unsigned char*, size_t* length, int) { *length += 100; }

TEST_F(FileUtilsTest, DecodeHookRunsOnlyForExtensionsInTheTableCaseSensitively) {
    std::string plain = "abcdTAIL";
    std::string scrambled;
    for (char c : plain) scrambled += static_cast<char>(c ^ 0x21);
    write("assets/pic.png", scrambled);
    write("assets/PIC.PNG", scrambled);
    write("assets/pic.jpg", scrambled);
    write("assets/dir.png/readme", scrambled);  // the dot belongs to a folder

    files->setDataDecodeHook(trailerHook);
    // The key is registered under the extension without its dot.
    files->setDataCryptoKey("png", 0x21);
    g_hook = HookRecord{};

    std::vector<unsigned char> decoded = files->getDataFromFile("pic.png");
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), "abcd");
    EXPECT_EQ(g_hook.calls, 1);
    EXPECT_EQ(g_hook.path, root + "/assets/pic.png");
    EXPECT_EQ(g_hook.key, 0x21);
    EXPECT_EQ(files->getStringFromFile("pic.png"), "abcd");
    // The second read of the same file runs the hook again, through the text call this time, so
    // both ways of reading decode.
    EXPECT_EQ(g_hook.calls, 2);

    EXPECT_EQ(files->getStringFromFile("PIC.PNG"), scrambled);
    EXPECT_EQ(files->getStringFromFile("pic.jpg"), scrambled);
    EXPECT_EQ(files->getStringFromFile("dir.png/readme"), scrambled);
    // The count has not moved: another case, another extension and a dot in a folder name each
    // leave the bytes untouched.
    EXPECT_EQ(g_hook.calls, 2);

    // A hook that claims more bytes than were read cannot grow the buffer.
    files->setDataDecodeHook(growingHook);
    EXPECT_EQ(files->getDataFromFile("pic.png").size(), scrambled.size());
}

}  // namespace
