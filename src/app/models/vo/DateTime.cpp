#include "models/vo/DateTime.h"

#include <cstdio>
#include <ctime>
#include <optional>

namespace app {

namespace {
// Beyond this a local calendar conversion can overflow the year field of struct tm.
constexpr std::int64_t MAX_SECONDS = 253402300799;  // 9999-12-31T23:59:59Z
constexpr std::int64_t SECONDS_PER_DAY = 86400;

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The local zone's offset from UTC at a moment, in seconds east.
std::optional<std::int64_t> zoneOffsetAt(std::int64_t unixSeconds) {
    if (unixSeconds > MAX_SECONDS || unixSeconds < -MAX_SECONDS) {
        return std::nullopt;
    }
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return std::nullopt;
    }
    return local.tm_gmtoff;
}
}  // namespace

DateTime DateTime::fromUnixSeconds(std::int64_t seconds) {
    if (seconds > MAX_SECONDS || seconds < -MAX_SECONDS) {
        return invalid();
    }
    return {seconds, true};
}

DateTime DateTime::fromLocalFields(int year, int month, int day, int hour, int minute, int second) {
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 || minute < 0 ||
        minute > 59 || second < 0 || second > 60) {
        return invalid();
    }
    // The fields as if they were UTC (a day past the month's end runs into the next month, as
    // mktime would take it), then moved by the zone's offset at that moment. mktime would do
    // the same, but it reads the zone's file again on every call when TZ is unset, which made
    // reading dates the larger part of reading a video feed; localtime_r reads it once.
    const std::int64_t asUtc = (daysFromCivil(year, month, 1) + day - 1) * SECONDS_PER_DAY +
                               hour * 3600 + minute * 60 + second;
    const auto first = zoneOffsetAt(asUtc);
    if (!first) {
        return invalid();
    }
    std::int64_t seconds = asUtc - *first;
    // Across a change of the offset the first guess lands on the other side of it.
    if (const auto after = zoneOffsetAt(seconds); after && *after != *first) {
        seconds = asUtc - *after;
    }
    return fromUnixSeconds(seconds);
}

std::string DateTime::isoLocal() const {
    if (!valid) {
        return "invalid";
    }
    const std::time_t seconds = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) {
        return "invalid";
    }
    char text[64];
    const long offset = local.tm_gmtoff;
    // The sign is printed separately, so the parts need the absolute value: -12600 seconds is 210
    // minutes, printed as -03:30.
    const long offsetMinutes = (offset < 0 ? -offset : offset) / 60;
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                  local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                  local.tm_min, local.tm_sec, offset < 0 ? '-' : '+', offsetMinutes / 60,
                  offsetMinutes % 60);
    return text;
}

}  // namespace app
