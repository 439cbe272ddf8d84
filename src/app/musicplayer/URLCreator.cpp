/*
 * Turns the stored server bases and access values into GET requests for a channel's stream or its
 * information. The setters fill one shared Settings object; request() reads it at each call and
 * puts base, path, common variables and the caller's extra variables together, so a setter affects
 * later requests but not ones already built. Sending is left to the caller, while address() and
 * withoutAccessValues() deal with the text form of a request.
 */
#include "musicplayer/URLCreator.h"

#include <algorithm>
#include <cstdint>

#include "Globals.h"
#include "managers/Environment.h"

namespace app {

// Both bases start out equal, so fallback requests go to the normal server until
// setFallbackBaseUrl() gives another one.
URLCreator::Settings::Settings(Token)
    : base(Globals::STREAM_BASE_URL()), fallback(Globals::STREAM_BASE_URL()) {}

const std::string& URLCreator::baseUrl() {
    return Settings::instance().base;
}
void URLCreator::setBaseUrl(std::string url) {
    Settings::instance().base = std::move(url);
}
const std::string& URLCreator::fallbackBaseUrl() {
    return Settings::instance().fallback;
}
void URLCreator::setFallbackBaseUrl(std::string url) {
    Settings::instance().fallback = std::move(url);
}
void URLCreator::setCode(std::string value) {
    Settings::instance().code = std::move(value);
}
void URLCreator::setUser(std::string value) {
    Settings::instance().user = std::move(value);
}
void URLCreator::setPw(std::string value) {
    Settings::instance().pw = std::move(value);
}
const std::optional<std::string>& URLCreator::code() {
    return Settings::instance().code;
}
const std::optional<std::string>& URLCreator::user() {
    return Settings::instance().user;
}
const std::optional<std::string>& URLCreator::pw() {
    return Settings::instance().pw;
}

std::string URLCreator::encodeChannel(int channel) {
    // Widened to 64 bits before the sign is dropped, since negating the smallest int would
    // overflow.
    std::string digits = std::to_string(channel < 0 ? -static_cast<std::int64_t>(channel)
                                                    : static_cast<std::int64_t>(channel));
    if (digits.size() < 3) {
        digits.insert(0, 3 - digits.size(), '0');
    }
    // The sign goes on after the padding and does not count as a digit: 7 gives 007, -5 gives -005
    // and 1234 stays as it is.
    return channel < 0 ? "-" + digits : digits;
}

platform::HttpRequest URLCreator::getStreamUrl(int channel, bool fallback) {
    return request(STREAM_PATH, fallback, {{"kanal", encodeChannel(channel)}});
}

platform::HttpRequest URLCreator::getStreamInfoUrl(int channel, bool fallback) {
    return request(INFO_PATH, fallback, {{"kanal", encodeChannel(channel)}, {"kanalinfo", "0"}});
}

platform::HttpRequest URLCreator::getChannelsInfoUrl(bool fallback) {
    return request(INFO_PATH, fallback, {{"kanal", "001"}, {"kanalinfo", "1"}});
}

std::string URLCreator::address(const platform::HttpRequest& request) {
    if (request.variables.empty()) {
        return request.url;
    }
    const char joint = request.url.find('?') == std::string::npos ? '?' : '&';
    return request.url + joint + platform::encodeVariables(request.variables);
}

std::string URLCreator::withoutAccessValues(std::string_view address) {
    auto start = address.find('?');
    if (start == std::string_view::npos) {
        return std::string(address);
    }
    // Copies up to and including the question mark; the increment leaves start on the first pair.
    std::string masked(address.substr(0, ++start));
    while (true) {
        const auto end = std::min(address.find('&', start), address.size());
        const auto pair = address.substr(start, end - start);
        const auto equals = pair.find('=');
        const auto name = pair.substr(0, std::min(equals, pair.size()));
        const bool secret = name == "code" || name == "user" || name == "pw";
        // Only a pair with an equals sign is masked: code=ab&kanal=007 becomes code=***&kanal=007,
        // while a bare code carries no value and is copied as it stands.
        masked += secret && equals != std::string_view::npos ? std::string(name) + "=***"
                                                             : std::string(pair);
        if (end == address.size()) {
            return masked;
        }
        masked += '&';
        start = end + 1;
    }
}

// An access value still unset goes out empty: the server then refuses the request, which is
// what it should do for a menu item that did not carry the value.
platform::HttpRequest URLCreator::request(const char* path, bool fallback,
                                          platform::FormVariables extra) {
    const auto& settings = Settings::instance();
    platform::HttpRequest request;
    request.method = "GET";
    // Base and path are joined without a separator, so the base has to end with its own slash.
    request.url = (fallback ? settings.fallback : settings.base) + path;
    request.variables = {{"code", settings.code.value_or("")},
                         {"user", settings.user.value_or("")},
                         {"pw", settings.pw.value_or("")}};
    const std::int64_t now = Environment::platform().clock->wallTimeMs();
    request.variables.emplace_back("r", std::to_string(now));
    for (auto& pair : extra) {
        request.variables.push_back(std::move(pair));
    }
    return request;
}

}  // namespace app
