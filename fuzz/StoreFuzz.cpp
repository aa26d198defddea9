// The store file itself, whatever is on disk: opened, read with every getter, written to.
#include <cstdint>
#include <string>

#include "engine/UserDefault.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    fuzz::freshStore();
    // Written before the store is fetched, so that the getters below run on the fuzzed file.
    fuzz::writeInput(data, size, "UserDefault.sqlite");
    engine::UserDefault* store = engine::UserDefault::getInstance();
    // Each key is read as all four types, so a value stored as one type is also asked for as the
    // others.
    for (const char* key : {"mCurMoney", "mBgmVolume", "mIsVoiceEnable", "mGameName", "k001"}) {
        store->getIntegerForKey(key, 7);
        store->getFloatForKey(key, 0.5f);
        store->getBoolForKey(key, true);
        store->getStringForKey(key, "none");
    }
    store->setIntegerForKey("mCurMoney", 12);
    store->deleteValueForKey("k001");
    store->reopen();
    store->getIntegerForKey("mCurMoney");
    fuzz::freshStore();
    return 0;
}
