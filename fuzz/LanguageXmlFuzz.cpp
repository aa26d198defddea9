// The XML key-to-text table.
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "kit/CStrinCfg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUp();
    // The path and the reset both come before the lookups, so that these work on this input's
    // table.
    CStrinCfg::s_path = fuzz::writeInput(data, size, "language/strMap.xml");
    CStrinCfg::resetForTests();
    getLocalString("language");
    getLocalString("");
    return 0;
}
