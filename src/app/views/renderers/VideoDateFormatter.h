#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "models/vo/DateTime.h"

namespace app {

class LocaleDateFormat;

// A date without time in the device's locale, in the short or medium style, for video rows.
class VideoDateFormatter {
public:
    enum class Style : std::uint8_t { Short, Medium };

    explicit VideoDateFormatter(Style style);
    ~VideoDateFormatter();
    VideoDateFormatter(const VideoDateFormatter&) = delete;
    VideoDateFormatter& operator=(const VideoDateFormatter&) = delete;

    // The empty text for an invalid moment.
    std::string format(const DateTime& moment) const;

private:
    std::unique_ptr<LocaleDateFormat> mFormat;
};

}  // namespace app
