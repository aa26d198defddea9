/*
 * Supplies the time, calendar breakdowns and the device language from process-wide settings that
 * can be replaced at run time. now returns either the fixed value or the system clock; localTime
 * adds the zone offset and shares breakDown with utcTime, which splits seconds into a day number
 * and a time of day and passes the day to civilFromDays. The settings share one mutex, taken
 * briefly inside each accessor.
 */
#include "engine/Clock.h"

#include <chrono>
#include <mutex>

namespace engine {
namespace {

// Guards the four settings below. It is not recursive, so code holding it must not call an
// accessor such as zoneOffsetSeconds or getLanguage.
std::mutex g_mutex;
bool g_fixed = false;
double g_fixedSeconds = 0.0;
int g_zoneOffset = 0;
std::string g_language = "en";

// Days since 1970-01-01 to a proleptic Gregorian date (era-based arithmetic: 400-year eras
// of 146097 days, years counted from March so the leap day falls at the end).
void civilFromDays(std::int64_t days, std::int64_t& year, int& month, int& day) {
    // Moves day 0 from 1970-01-01 to 0000-03-01. Traced for day 0: 719468 gives era 4, doe 135080,
    // yoe 369, doy 306 and mp 10, hence day 1, month 1 and year 369 + 1600 + 1 = 1970.
    days += 719468;
    // Division truncates toward zero, so negative days are shifted first to round down: -1 becomes
    // -146097 / 146097 = era -1, not 0.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;                                // [0, 146096]
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;  // [0, 399]
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);            // [0, 365]
    // Five months from March span 153 days (31 + 30 + 31 + 30 + 31), and the pattern repeats from
    // August, so integer arithmetic finds the month without a table.
    const std::int64_t mp = (5 * doy + 2) / 153;                                 // [0, 11], March = 0
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);  // 1-12
    year = yoe + era * 400 + (month <= 2 ? 1 : 0);
}

bool isLeap(std::int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int dayOfYear(std::int64_t year, int month, int day) {
    static const int before[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    // Zero-based, with the table holding common-year totals: 1 March 2024 gives 59 + 1 - 1 + 1 =
    // 60.
    return before[month - 1] + day - 1 + (month > 2 && isLeap(year) ? 1 : 0);
}

// Epoch seconds of 0001-01-01 and 10000-01-01 (exclusive): the supported local range.
constexpr std::int64_t kMinLocal = -62135596800LL;
constexpr std::int64_t kMaxLocal = 253402300800LL;

bool breakDown(std::int64_t seconds, clock::LocalTime& out) {
    if (seconds < kMinLocal || seconds >= kMaxLocal) return false;
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    // Before 1970 the remainder is negative, so a day is borrowed: second -1 becomes day -1 with
    // 86399 left, which is 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    std::int64_t year = 0;
    int month = 0, day = 0;
    civilFromDays(days, year, month, day);
    clock::LocalTime t;
    t.year = static_cast<int>(year - 1900);
    t.month = month - 1;
    t.mday = day;
    t.yday = dayOfYear(year, month, day);
    // 1970-01-01 was a Thursday (4).
    t.wday = static_cast<int>(((days % 7) + 11) % 7);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>((rest % 3600) / 60);
    t.second = static_cast<int>(rest % 60);
    out = t;
    return true;
}

}  // namespace

namespace clock {

double now() {
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_fixed) return g_fixedSeconds;
    }
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration<double>(since).count();
}

std::int64_t nowSeconds() {
    const double t = now();
    auto s = static_cast<std::int64_t>(t);
    // The cast truncates toward zero, so -0.5 becomes 0 and is lowered to -1.
    if (static_cast<double>(s) > t) --s;  // floor for times before 1970
    return s;
}

void setFixed(double epochSeconds) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixed = true;
    g_fixedSeconds = epochSeconds;
}

void advanceFixed(double seconds) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_fixed) g_fixedSeconds += seconds;
}

void useSystem() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_fixed = false;
}

bool isFixed() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_fixed;
}

void setZoneOffsetSeconds(int offsetSeconds) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_zoneOffset = offsetSeconds;
}

int zoneOffsetSeconds() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_zoneOffset;
}

bool localTime(std::int64_t epochSeconds, LocalTime& out) {
    const std::int64_t offset = zoneOffsetSeconds();
    // Guard the addition itself; anything this far out is out of range anyway.
    if (epochSeconds > kMaxLocal + 86400 * 2 || epochSeconds < kMinLocal - 86400 * 2) return false;
    return breakDown(epochSeconds + offset, out);
}

bool utcTime(std::int64_t epochSeconds, LocalTime& out) { return breakDown(epochSeconds, out); }

}  // namespace clock

namespace device {

void setLanguage(const std::string& code) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_language = code;
}

std::string getLanguage() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_language;
}

LanguageType getLanguageType() {
    std::string code = getLanguage();
    // Works on a copy, reducing it to a lower-case language part: "zh-TW" becomes "zh" and "PT_br"
    // becomes "pt".
    const auto cut = code.find_first_of("-_");
    if (cut != std::string::npos) code = code.substr(0, cut);
    for (char& c : code) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    static const struct {
        const char* code;
        LanguageType type;
    } table[] = {
        {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},   {"fr", LanguageType::FRENCH},
        {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},    {"es", LanguageType::SPANISH},
        {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},   {"ko", LanguageType::KOREAN},
        {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN}, {"pt", LanguageType::PORTUGUESE},
        {"ar", LanguageType::ARABIC},     {"nb", LanguageType::NORWEGIAN}, {"no", LanguageType::NORWEGIAN},
        {"pl", LanguageType::POLISH},     {"tr", LanguageType::TURKISH},   {"uk", LanguageType::UKRAINIAN},
        {"ro", LanguageType::ROMANIAN},   {"bg", LanguageType::BULGARIAN}, {"be", LanguageType::BELARUSIAN},
    };
    for (const auto& entry : table) {
        if (code == entry.code) return entry.type;
    }
    return LanguageType::ENGLISH;
}

}  // namespace device
}  // namespace engine
