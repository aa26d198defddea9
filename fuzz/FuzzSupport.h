#pragma once
// Shared set-up for the fuzz targets: a quiet log, a private writable folder, and inputs handed
// to readers that take a file name.
#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Once per process: drops every log line (a broken input is expected to log), points the file
// utilities at a private temporary writable folder and makes it the asset root too.
void setUp();

// The private folder (ends in "/").
const std::string& folder();

// Writes the input to `name` inside the private folder and returns its full path.
std::string writeInput(const uint8_t* data, size_t size, const std::string& name);

}  // namespace fuzz
