#pragma once

#include <cstdint>
#include <string>

namespace app {

// A moment shown in the device's local time zone. The backend sends Unix seconds; the video
// feed sends calendar fields that are taken as local time. A value that could not be read is
// kept as invalid rather than as some arbitrary moment.
struct DateTime {
    std::int64_t unixSeconds = 0;
    bool valid = false;

    static DateTime fromUnixSeconds(std::int64_t seconds);
    static DateTime invalid() { return {}; }
    // All fields set at once, so a day that exists in one month never spills into the next
    // because of the month it was set on. Out-of-range fields give an invalid value.
    static DateTime fromLocalFields(int year, int month, int day, int hour, int minute, int second);

    // ISO 8601 in local time with the zone offset ("2013-07-15T14:00:00+02:00"), or "invalid".
    std::string isoLocal() const;

    bool operator==(const DateTime&) const = default;
};

}  // namespace app
