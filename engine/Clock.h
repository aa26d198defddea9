#pragma once
// Wall-clock time, the local time zone and the device language, all injectable so tests are
// deterministic. Local time is computed from the epoch second with our own calendar
// arithmetic and a fixed zone offset, never from the process time zone.
#include <cstdint>
#include <string>

namespace engine {
namespace clock {

// Epoch seconds (UTC). The system clock unless a fixed value is set.
double now();
std::int64_t nowSeconds();
void setFixed(double epochSeconds);
// Moves a fixed clock forward (no effect on the system clock).
void advanceFixed(double seconds);
void useSystem();
bool isFixed();

// Offset of local time from UTC, in seconds (east positive). Default 0.
void setZoneOffsetSeconds(int offsetSeconds);
int zoneOffsetSeconds();

struct LocalTime {
    int year = 0;    // years since 1900
    int month = 0;   // 0-11
    int mday = 0;    // 1-31
    int yday = 0;    // 0-365
    int wday = 0;    // 0 = Sunday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local breakdown of `epochSeconds` in the zone. False (out left unchanged) when the
// local date falls outside years 1 to 9999.
bool localTime(std::int64_t epochSeconds, LocalTime& out);
// The same in UTC.
bool utcTime(std::int64_t epochSeconds, LocalTime& out);

}  // namespace clock

// Device languages as the engine reports them; values below 20.
enum class LanguageType : int {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
    BELARUSIAN,
};

namespace device {

// An ISO 639-1 code such as "en" or "zh" (a region suffix like "zh-TW" is allowed).
// Default "en".
void setLanguage(const std::string& code);
std::string getLanguage();
// The code's language; an unknown code gives ENGLISH.
LanguageType getLanguageType();

}  // namespace device
}  // namespace engine
