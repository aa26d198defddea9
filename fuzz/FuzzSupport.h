#pragma once
// Shared set-up for the fuzz targets: a quiet log, a private folder that is both the asset and
// the writable root, a window and a fixed clock, and inputs handed to readers that take a file.
#include <cstddef>
#include <cstdint>
#include <string>

class GameData;

namespace engine {
class HttpResponse;
}

namespace fuzz {

// Once per process: drops every log line (a broken input is expected to log), makes a private
// temporary folder the asset and writable root, gives the director a window and fixes the
// clock, zone and language, as a test world does.
void setUp();

// setUp(), then the game's data: made on the first call, the same instance after.
GameData* setUpGame();

// The private folder (ends in "/").
const std::string& folder();

// Writes the input to `name` (folders created) inside the private folder; its full path.
std::string writeInput(const uint8_t* data, size_t size, const std::string& name);
std::string writeText(const std::string& text, const std::string& name);
void removeInput(const std::string& name);

// The statistics tables: the first byte picks the achievement, banner, picture or gallery
// table, the rest is written as its file; the file name ("" for an empty input).
std::string writeStatisticsTable(const uint8_t* data, size_t size);

// After each input: releases what the input autoreleased.
void endInput();

// An empty store on disk: the next use opens a fresh file.
void freshStore();

// A successful 200 reply carrying the input, as the HTTP client hands it to a completion
// (the caller releases it).
engine::HttpResponse* makeReply(const uint8_t* data, size_t size);

// The input as text.
inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
