#include "tools/LocaleDateFormat.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "managers/Environment.h"

namespace app {

LocaleDateFormat::LocaleDateFormat(Part part) {
    const icu::Locale locale(Environment::locale().c_str());
    if (part == Part::Date) {
        mFormat.reset(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    } else {
        mFormat.reset(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale));
    }
}

LocaleDateFormat::~LocaleDateFormat() = default;

std::string LocaleDateFormat::format(const DateTime& moment) const {
    if (!moment.valid || !mFormat) {
        return {};
    }
    icu::UnicodeString text;
    mFormat->format(static_cast<UDate>(moment.unixSeconds) * 1000.0, text);
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace app
