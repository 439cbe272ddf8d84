/*
 * Converts between Unix seconds, local calendar fields and ISO text. A moment built from calendar
 * fields also goes through fromUnixSeconds, so both ways in share one range check.
 */
#include "models/vo/DateTime.h"

#include <cstdio>
#include <ctime>

namespace app {

namespace {
// Beyond this a local calendar conversion can overflow the year field of struct tm.
constexpr std::int64_t MAX_SECONDS = 253402300799;  // 9999-12-31T23:59:59Z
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
    std::tm fields{};
    // struct tm counts years from 1900 and months from 0: July 2013 is stored as 113 and 6.
    fields.tm_year = year - 1900;
    fields.tm_mon = month - 1;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    fields.tm_sec = second;
    // A negative flag lets mktime work out daylight saving for that date; 0 could shift summer
    // times by an hour.
    fields.tm_isdst = -1;
    const std::time_t seconds = std::mktime(&fields);
    if (seconds == static_cast<std::time_t>(-1) && !(fields.tm_year == 69 && fields.tm_mon == 11)) {
        return invalid();
    }
    return fromUnixSeconds(static_cast<std::int64_t>(seconds));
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
