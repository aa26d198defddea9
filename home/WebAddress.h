#pragma once
// Web pages the dialogs open in the platform browser. Their addresses are settings, so an
// address is checked before it leaves the game: only http and https pages are opened.
#include <string>

// True for an "http://" or "https://" address (scheme in any case) with a host and no
// spaces or control characters.
bool isWebAddress(const std::string& address);
// Opens the page with FunctionLibrary::openWebUrl; any other address opens nothing and logs
// one line (without the address).
void openWebAddress(const std::string& address);
