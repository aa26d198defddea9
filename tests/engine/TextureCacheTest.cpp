/*
 * Checks how pictures become cached textures, both at once and through the worker. Sizes are read
 * from small fixture files or hand-made headers, and a failed load must give null and a log line
 * that names the picture. An asynchronous load has two stages: the worker does the reading, then
 * the completion runs on the main thread during a frame. The tests therefore call
 * waitForWorkerForTests first and advanceFrames after it, and can look at the state in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/testing/World.h"

using engine::Texture2D;
using engine::TextureCache;

namespace {

// The game's picture scrambling: every byte xor the key's low byte, then a 12-byte tag.
void unscramble(const char*, unsigned char* bytes, size_t* length, int key) {
    // sizeof counts the closing zero of the literal, hence the - 1 that leaves 12.
    static const char kTagText[] = "dataencrypto";
    const size_t tag = sizeof(kTagText) - 1;
    // Data without the tag is left as it is, which lets plain files through the same hook. The
    // length must be tested first: for shorter data `*length - tag` would wrap round and the read
    // would start outside the buffer.
    if (*length < tag || std::string(reinterpret_cast<char*>(bytes) + *length - tag, tag) != kTagText) return;
    *length -= tag;
    // Works in place, and only the key's low byte matters: 0x125A and 0x5A both give 0x5A, which
    // turns a stored 0xD3 into 0x89, the first byte of a PNG.
    for (size_t i = 0; i < *length; ++i) bytes[i] ^= static_cast<unsigned char>(key & 0xFF);
}

// A request target that records its own destruction.
class Probe : public engine::Ref {
public:
    // The flag belongs to the caller and must outlive the probe, since the destructor writes
    // through the pointer.
    explicit Probe(bool* destroyed) : _destroyed(destroyed) {}
    ~Probe() override { *_destroyed = true; }
    // Read inside a completion to show that the object is still usable there.
    int value = 7;

private:
    bool* _destroyed;
};

class TextureCacheTest : public engine::testing::World {
protected:
    void SetUp() override {
        World::SetUp();
        setAssetRoot(std::string(RHYTHM_FIXTURES) + "/engine/visual");
        // This pointer belongs to the current instance; after resetForTests the instance has to be
        // fetched again, as the reset test does.
        cache = TextureCache::getInstance();
    }

    TextureCache* cache = nullptr;
};

TEST_F(TextureCacheTest, SizesComeFromPngAndJpegHeaders) {
    struct Case {
        const char* file;
        int width;
        int height;
    } cases[] = {{"wide.png", 37, 21}, {"photo.jpg", 24, 16}, {"sheets/sheet.png", 64, 64}};
    for (const Case& c : cases) {
        Texture2D* texture = cache->addImage(c.file);
        ASSERT_NE(texture, nullptr) << c.file;
        EXPECT_EQ(texture->getPixelsWide(), c.width) << c.file;
        EXPECT_EQ(texture->getPixelsHigh(), c.height) << c.file;
        EXPECT_EQ(texture->getPath(), engine::FileUtils::getInstance()->fullPathForFilename(c.file));
    }
}

TEST_F(TextureCacheTest, BrokenOrMissingPictureGivesNullAndALogLine) {
    // scrambled.png is a sound picture, but with no decode hook set here its header cannot be
    // recognized.
    for (const char* file : {"truncated.png", "notimage.jpg", "missing.png", "scrambled.png"}) {
        EXPECT_EQ(cache->addImage(file), nullptr) << file;
        EXPECT_TRUE(logContains(file)) << file;
        // A failed load leaves no entry behind under its name.
        EXPECT_EQ(cache->getTextureForKey(file), nullptr) << file;
    }
    EXPECT_EQ(engine::Sprite::create("truncated.png"), nullptr);
}

TEST_F(TextureCacheTest, HeaderVariantsInMemory) {
    using Bytes = std::vector<unsigned char>;
    // The PNG signature, then the length (13) and type of the IHDR chunk. pngOf appends width and
    // height as big-endian 32-bit numbers: 0, 0, 2, 208 is 2 * 256 + 208 = 720, and 0, 0, 5, 0 is
    // 1280.
    const Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    auto pngOf = [&](Bytes size) { Bytes b = png; b.insert(b.end(), size.begin(), size.end()); return b; };
    // DHT (C4) looks like a start-of-frame marker but is not one; fill bytes may precede a marker.
    const Bytes progressive = {0xFF, 0xD8, 0xFF, 0xC4, 0x00, 0x04, 0x00, 0x00, 0xFF, 0xFF, 0xC2,
                               0x00, 0x0B, 0x08, 0x01, 0x2C, 0x02, 0x80, 0x01, 0x01, 0x11, 0x00};
    // In the JPEG bytes the C4 segment has length 4 and must be skipped whole; after a fill byte
    // comes C2 with length 11, precision 8, height 0x012C = 300 and then width 0x0280 = 640.
    // Height stands before width. The cut version keeps 16 bytes, which end right after the
    // height, so the width cannot be read.
    struct Case {
        const char* what;
        Bytes bytes;
        int width;  // 0: broken
        int height;
    } cases[] = {
        {"png", pngOf({0, 0, 2, 208, 0, 0, 5, 0}), 720, 1280},
        {"png of width 0", pngOf({0, 0, 0, 0, 0, 0, 5, 0}), 0, 0},
        {"png cut in IHDR", pngOf({0, 0, 2}), 0, 0},
        {"progressive jpeg after DHT", progressive, 640, 300},
        {"jpeg cut in its frame header", Bytes(progressive.begin(), progressive.begin() + 16), 0, 0},
        {"jpeg scan before any frame", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}, 0, 0},
        {"empty", {}, 0, 0},
    };
    for (const Case& c : cases) {
        // The case name goes in as the picture's name, so a failure can be found in the log by it.
        Texture2D* texture = Texture2D::createWithImageData(c.bytes.data(), c.bytes.size(), c.what);
        if (c.width == 0) {
            EXPECT_EQ(texture, nullptr) << c.what;
            EXPECT_TRUE(logContains(c.what)) << c.what;
            continue;
        }
        ASSERT_NE(texture, nullptr) << c.what;
        EXPECT_EQ(texture->getPixelsWide(), c.width) << c.what;
        EXPECT_EQ(texture->getPixelsHigh(), c.height) << c.what;
    }
}

TEST_F(TextureCacheTest, DecodeHookRunsBeforeTheHeaderIsRead) {
    // Hook and key must both be in place before the load, because decoding happens while the file
    // is read. The key is set per file extension.
    engine::FileUtils::getInstance()->setDataDecodeHook(&unscramble);
    engine::FileUtils::getInstance()->setDataCryptoKey("png", 0x125A);  // low byte 0x5A
    Texture2D* texture = cache->addImage("scrambled.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 48);
    EXPECT_EQ(texture->getPixelsHigh(), 30);
    // Plain files of the same extension pass the hook unchanged.
    ASSERT_NE(cache->addImage("wide.png"), nullptr);
    EXPECT_EQ(cache->addImage("wide.png")->getPixelsWide(), 37);
}

TEST_F(TextureCacheTest, KeyedByFullPathAndRemovable) {
    Texture2D* texture = cache->addImage("wide.png");
    ASSERT_NE(texture, nullptr);
    std::string full = engine::FileUtils::getInstance()->fullPathForFilename("wide.png");
    // The short name and the full path lead to the same entry, so a picture is not loaded twice
    // under two names.
    EXPECT_EQ(cache->addImage(full), texture);
    EXPECT_EQ(cache->getTextureForKey("wide.png"), texture);
    EXPECT_EQ(cache->getTextureForKey(full), texture);

    // A sprite that shows the texture keeps it after the cache lets go.
    engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create("wide.png"));
    ASSERT_TRUE(sprite);
    cache->removeTextureForKey("wide.png");
    EXPECT_EQ(cache->getTextureForKey(full), nullptr);
    // Lets a frame pass so that a release put off until then would show; from here on the sprite's
    // own reference has to keep the texture.
    advanceFrames(1);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 37);

    ASSERT_NE(cache->addImage("photo.jpg"), nullptr);
    cache->removeAllTextures();
    EXPECT_EQ(cache->getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncLoadsCompleteOncePerRequestOnTheMainThread) {
    engine::FileUtils::getInstance()->setDataDecodeHook(&unscramble);
    engine::FileUtils::getInstance()->setDataCryptoKey("png", 0x5A);
    const std::thread::id mainThread = std::this_thread::get_id();
    struct Completion {
        std::string file;
        Texture2D* texture;
        bool onMainThread;
    };
    std::vector<Completion> completions;
    // Mixes good and failing files, and asks for photo.jpg twice to see that both requests are
    // answered with the same texture.
    const char* files[] = {"scrambled.png", "missing.png", "photo.jpg", "truncated.png", "photo.jpg"};
    for (const char* file : files) {
        // `file` is captured by value because the loop variable changes before any completion
        // runs; the rest is captured by reference and outlives the frames below.
        cache->addImageAsync(file, [&, file](Texture2D* texture) {
            completions.push_back({file, texture, std::this_thread::get_id() == mainThread});
        });
    }
    // Ends the worker's part only. The results are ready now, but nothing is delivered until a
    // frame runs.
    cache->waitForWorkerForTests();
    EXPECT_TRUE(completions.empty()) << "completions wait for a frame";

    advanceFrames(1);
    ASSERT_EQ(completions.size(), 5u);
    for (size_t i = 0; i < completions.size(); ++i) {
        EXPECT_EQ(completions[i].file, files[i]) << "request order";
        EXPECT_TRUE(completions[i].onMainThread) << files[i];
    }
    ASSERT_NE(completions[0].texture, nullptr);
    EXPECT_EQ(completions[0].texture->getPixelsWide(), 48);  // decoded on the worker
    EXPECT_EQ(completions[1].texture, nullptr);
    ASSERT_NE(completions[2].texture, nullptr);
    EXPECT_EQ(completions[2].texture->getPixelsHigh(), 16);
    EXPECT_EQ(completions[3].texture, nullptr);
    EXPECT_EQ(completions[4].texture, completions[2].texture);
    EXPECT_EQ(cache->getTextureForKey("photo.jpg"), completions[2].texture);
    EXPECT_TRUE(logContains("missing.png"));

    advanceFrames(3);
    EXPECT_EQ(completions.size(), 5u) << "never a second completion";

    // Already cached: still one completion, at the next frame.
    int again = 0;
    cache->addImageAsync("photo.jpg", [&](Texture2D* texture) {
        EXPECT_EQ(texture, completions[2].texture);
        ++again;
    });
    // Even a cached picture is not handed over inside the call, so callers see the same order of
    // events either way.
    EXPECT_EQ(again, 0);
    cache->waitForWorkerForTests();
    advanceFrames(1);
    EXPECT_EQ(again, 1);
}

TEST_F(TextureCacheTest, AsyncRequestKeepsItsTargetAliveUntilItsCompletion) {
    // Runs once for a load that works and once for one that fails; the target must be held and
    // released alike in both.
    for (const char* file : {"wide.png", "missing.png"}) {
        bool destroyed = false;
        auto* probe = new Probe(&destroyed);
        bool called = false;
        // The lambda refers to locals of this loop pass, so its completion has to run before the
        // pass ends, which the wait and the frame below see to.
        cache->addImageAsync(file, [&, probe](Texture2D*) {
            EXPECT_FALSE(destroyed);
            EXPECT_EQ(probe->value, 7);
            called = true;
        }, probe);
        probe->release();  // the request now holds the only reference
        EXPECT_FALSE(destroyed) << file;
        cache->waitForWorkerForTests();
        advanceFrames(1);
        EXPECT_TRUE(called) << file;
        EXPECT_TRUE(destroyed) << file << ": released once the completion returned";
    }
}

TEST_F(TextureCacheTest, ResetDropsCompletionsOfTheOldCacheAndReleasesTargets) {
    bool destroyed = false;
    auto* probe = new Probe(&destroyed);
    int calls = 0;
    cache->addImageAsync("wide.png", [&](Texture2D*) { ++calls; }, probe);
    probe->release();
    // Makes sure the load is finished, so that the reset meets a completion that is ready but not
    // yet delivered.
    cache->waitForWorkerForTests();
    TextureCache::resetForTests();
    EXPECT_TRUE(destroyed);
    advanceFrames(1);
    EXPECT_EQ(calls, 0);

    // Left open when the world is torn down (the worker may still be reading).
    TextureCache::getInstance()->addImageAsync("photo.jpg", [&](Texture2D*) { ++calls; },
                                               engine::Sprite::create());
}

}  // namespace
