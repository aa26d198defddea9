// The start-up readers of server replies: the update check list and the web time answer.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "startup/UpdateCheckManager.h"
#include "startup/WebTimeReply.h"
#include "state/StringUtils.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    const std::string text(reinterpret_cast<const char*>(data), size);
    isWebTimeReply(text);
    CheckList list;
    std::string why;
    if (readCheckList(text, list, why)) {
        for (const CheckList::Entry& entry : list.entries) isContainedRelativePath(entry.name);
    }
    return 0;
}
