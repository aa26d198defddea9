// The settings file reader: whatever the file holds, loading it never fails loudly, and a file
// it refuses leaves every setting at its empty default.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kit/AppSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string path = fuzz::writeInput(data, size, "settings.json");
    AppSettings::resetForTests();
    AppSettings* settings = AppSettings::getInstance();
    if (!settings->loadFile(path)) {
        const bool defaults = settings->configServer.empty() && settings->rankServer.empty() &&
                              settings->webTimeService.empty() && settings->privacyPolicyUrl.empty() &&
                              settings->termsUrl.empty() && settings->communityInviteUrl.empty() &&
                              settings->rankRequestKey.empty() && settings->updateCheckKey.empty() &&
                              settings->pictureKey == 0;
        if (!defaults) std::abort();
    }
    AppSettings::resetForTests();
    fuzz::removeInput("settings.json");
    return 0;
}
