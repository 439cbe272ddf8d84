/*
 * Turns moments into date text through ICU and keeps one formatter per style for reuse, so that
 * rows need not build their own. The kept ones follow the locale that Environment reports.
 */
#include "views/renderers/VideoDateFormatter.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "managers/Environment.h"
#include "tools/LocaleDateFormat.h"

namespace app {

VideoDateFormatter::VideoDateFormatter(Style style) : mLocale(Environment::locale()) {
    ++sMade;
    const icu::Locale locale(mLocale.c_str());
    mFormat.reset(icu::DateFormat::createDateInstance(
        style == Style::Short ? icu::DateFormat::kShort : icu::DateFormat::kMedium, locale));
}

VideoDateFormatter::~VideoDateFormatter() = default;

const VideoDateFormatter& VideoDateFormatter::shared(Style style) {
    static std::array<std::unique_ptr<VideoDateFormatter>, 2> sShared;
    auto& slot = sShared[style == Style::Short ? 0 : 1];
    // A changed locale destroys the slot's old formatter, so a reference from an earlier call must
    // not be kept.
    if (!slot || slot->mLocale != Environment::locale()) {
        slot = std::make_unique<VideoDateFormatter>(style);
    }
    return *slot;
}

std::string VideoDateFormatter::format(const DateTime& moment) const {
    return formatMoment(mFormat.get(), moment);
}

}  // namespace app
