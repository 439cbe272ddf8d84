/*
 * Finds out what device and language the app runs on and holds the platform through which the app
 * reaches its ports. init() attaches the platform before detect() fills the fields that the static
 * accessors read. The order inside detect() counts too, since the language picks the string
 * table's file.
 */
#include "managers/Environment.h"

#include <simdjson.h>

#include <algorithm>
#include <cctype>
#include <cmath>

#include "Globals.h"
#include "Log.h"
#include "kit/Assert.h"
#include "kit/DeviceCapabilities.h"
#include "managers/Locale.h"

namespace app {

namespace {
std::string lowerCase(std::string text) {
    // The characters pass as unsigned char because std::tolower is undefined for negative values,
    // which bytes beyond ASCII can have.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}
}  // namespace

void Environment::init(platform::Platform& platform) {
    attachPlatform(&platform);
    instance().detect(platform);
}

void Environment::attachPlatform(platform::Platform* platform) {
    KIT_ASSERT(!platform || !platform->missingPort(), "a platform without a port it must have");
    sPlatform = platform;
}

platform::Platform& Environment::platform() {
    KIT_ASSERT(sPlatform, "the app's ports asked for before a platform was attached");
    return *sPlatform;
}

std::string Environment::languageFor(const std::string& systemLanguage) {
    auto lower = lowerCase(systemLanguage);
    // The whole code must match, in either case: "DE" and "at" give "de", "fr" gives "en".
    return (lower == "de" || lower == "at" || lower == "ch") ? "de" : "en";
}

void Environment::detect(platform::Platform& platform) {
    auto* application = platform.application;
    mLanguage = languageFor(application->systemLanguage());
    auto preferred = application->preferredLanguages();
    mLocale = preferred.empty() ? std::string{} : preferred.front();
    loadStringTable(platform.files);
    const double scale = application ? application->textScale() : MIN_TEXT_SCALE;
    // A factor of 2.6 becomes 2 and 0.85 becomes 1. NaN would pass through std::clamp unchanged,
    // so a value that is not finite takes the minimum instead.
    mTextScale =
        std::isfinite(scale) ? std::clamp(scale, MIN_TEXT_SCALE, MAX_TEXT_SCALE) : MIN_TEXT_SCALE;

    auto manufacturer = lowerCase(application->manufacturer());
    mIsIos = manufacturer.find("ios") != std::string::npos;
    Log::info(std::string("Device is running ") + (mIsIos ? "iOS" : "Android"), this);

    // The threshold has to be in place before isTablet() is asked.
    kit::DeviceCapabilities::tabletScreenMinimumInches = TABLET_MINIMUM_INCHES;
    mIsTablet = kit::DeviceCapabilities::isTablet(*platform.stage);
    Log::info(std::string("Device is treated as ") + (mIsTablet ? "a tablet" : "a phone"), this);

    // A second detection on a platform without device support must not keep the earlier id.
    mDeviceId.reset();
    if (platform.device && platform.device->isSupported()) {
        mDeviceId = platform.device->uniqueId("vendor", true);
        Log::info("Device ID " + mDeviceId.value_or("null"), this);
    }
    if (platform.social->isSupported() && platform.social->supportsFacebook()) {
        platform.social->initFacebook(Globals::FACEBOOK_APP_ID());
    }
    mDialog = platform.dialogs;
}

void Environment::loadStringTable(platform::FileSystem* files) {
    // A missing or broken language file is not fatal: every lookup then yields its key.
    if (!files) {
        return;
    }
    auto read =
        files->readFile(files->applicationDirectory() + "/assets/lang_" + mLanguage + ".json");
    if (!read.ok) {
        return;
    }
    simdjson::dom::parser parser;
    simdjson::dom::object table;
    // Valid JSON whose root is not an object is turned down like a file that does not parse.
    if (parser.parse(read.data).get_object().get(table) != simdjson::SUCCESS) {
        return;
    }
    // The table points into the parser, which ends with this function, so Locale has to copy what
    // it keeps during this call.
    Locale::instance().init(table);
}

}  // namespace app
