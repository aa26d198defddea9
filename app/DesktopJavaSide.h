#pragma once
// The "Java side" of a desktop run: handlers in the native-bridge registry that answer what the
// game asks of the phone. The version name is a fixed desktop one, the device id is made once
// and kept in the writable folder, no ad is ever loaded, and analytics calls are appended as
// lines to "analytics.log" in the writable folder. Everything else is left unregistered, so
// the bridges take their defaults.
#include <string>

void installDesktopJavaSide(const std::string& writablePath);
