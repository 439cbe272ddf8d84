#include "views/renderers/VideoDateFormatter.h"

#include "tools/LocaleDateFormat.h"

namespace app {

VideoDateFormatter::VideoDateFormatter(Style style)
    : mFormat(std::make_unique<LocaleDateFormat>(
          LocaleDateFormat::Part::Date, style == Style::Short ? LocaleDateFormat::Length::Short
                                                              : LocaleDateFormat::Length::Medium)) {
}

VideoDateFormatter::~VideoDateFormatter() = default;

std::string VideoDateFormatter::format(const DateTime& moment) const {
    return mFormat->format(moment);
}

}  // namespace app
