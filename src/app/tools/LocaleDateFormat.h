#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <unicode/datefmt.h>

#include "models/vo/DateTime.h"

namespace app {

// A moment written by an ICU format in UTF-8; the empty text for an invalid moment or no format.
std::string formatMoment(const icu::DateFormat* format, const DateTime& moment);

// A date alone or a time alone, in a style of the device's locale.
class LocaleDateFormat {
public:
    enum class Part : std::uint8_t { Date, Time };
    enum class Length : std::uint8_t { Short, Medium };

    explicit LocaleDateFormat(Part part, Length length = Length::Short);
    ~LocaleDateFormat();
    LocaleDateFormat(const LocaleDateFormat&) = delete;
    LocaleDateFormat& operator=(const LocaleDateFormat&) = delete;

    // The empty text for an invalid moment.
    std::string format(const DateTime& moment) const;

private:
    std::unique_ptr<icu::DateFormat> mFormat;
};

}  // namespace app
