/*
 * Checks the form of an address by plain string tests, without parsing or resolving it, and passes
 * it to the platform browser only when it passes.
 */
#include "home/WebAddress.h"

#include <cctype>

#include "bridge/FunctionLibrary.h"
#include "engine/Log.h"

namespace {

// The prefix must be given in lower case, as only the text is lowered. The unsigned cast matters
// because tolower is undefined for negative char values.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    }
    return true;
}

}  // namespace

bool isWebAddress(const std::string& address) {
    size_t rest = 0;
    if (startsWithNoCase(address, "https://")) {
        rest = 8;
    } else if (startsWithNoCase(address, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    if (rest >= address.size() || address[rest] == '/') return false;
    for (char c : address) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return false;
    }
    return true;
}

void openWebAddress(const std::string& address) {
    if (!isWebAddress(address)) {
        engine::log::warn("home", address.empty() ? "page address not set; nothing opened"
                                                  : "page address is not an http or https address; nothing opened");
        return;
    }
    FunctionLibrary::getInstance()->openWebUrl(address);
}
