#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include <unicode/datefmt.h>

#include "models/vo/DateTime.h"

namespace app {

// A date without time in the device's locale, in the short or medium style, for video rows.
class VideoDateFormatter {
public:
    enum class Style : std::uint8_t { Short, Medium };

    explicit VideoDateFormatter(Style style);
    // The formatter of a style that every row of that style shares: made on first use, and
    // again only when the device's locale is another (a new simulated device in tests).
    static const VideoDateFormatter& shared(Style style);
    // How many formatters were made so far (each one is costly).
    static std::size_t madeCount() { return sMade; }
    ~VideoDateFormatter();
    VideoDateFormatter(const VideoDateFormatter&) = delete;
    VideoDateFormatter& operator=(const VideoDateFormatter&) = delete;

    // The empty text for an invalid moment.
    std::string format(const DateTime& moment) const;

private:
    std::string mLocale;
    std::unique_ptr<icu::DateFormat> mFormat;
    static inline std::size_t sMade = 0;
};

}  // namespace app
