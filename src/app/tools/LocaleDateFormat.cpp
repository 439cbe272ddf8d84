/*
 * Builds one ICU formatter for a date or a time in the device's locale and writes moments with it
 * as UTF-8. format() hands that formatter to formatMoment, which checks the moment and the pointer
 * before use.
 */
#include "tools/LocaleDateFormat.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "managers/Environment.h"

namespace app {

std::string formatMoment(const icu::DateFormat* format, const DateTime& moment) {
    if (!moment.valid || !format) {
        return {};
    }
    icu::UnicodeString text;
    // ICU counts milliseconds since the epoch in a double, so 90 seconds become 90000.0.
    format->format(static_cast<UDate>(moment.unixSeconds) * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

LocaleDateFormat::LocaleDateFormat(Part part, Length length) {
    const icu::Locale locale(Environment::locale().c_str());
    const auto style = length == Length::Short ? icu::DateFormat::kShort : icu::DateFormat::kMedium;
    if (part == Part::Date) {
        mFormat.reset(icu::DateFormat::createDateInstance(style, locale));
    } else {
        mFormat.reset(icu::DateFormat::createTimeInstance(style, locale));
    }
}

LocaleDateFormat::~LocaleDateFormat() = default;

std::string LocaleDateFormat::format(const DateTime& moment) const {
    return formatMoment(mFormat.get(), moment);
}

}  // namespace app
