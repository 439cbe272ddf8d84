/*
 * Builds backend addresses from parts. apiUrl() appends its segments unchanged, so outside text
 * must go through pathSegment() first, or a '/' or '?' in it would change the address.
 */
#include "models/ApiUrl.h"

#include "Globals.h"

namespace app {

std::string pathSegment(std::string_view text) {
    // Dots pass the plain test below, so a segment made of one or two of them needs its own case.
    if (text == "." || text == "..") {
        return text.size() == 1 ? "%2E" : "%2E%2E";
    }
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string segment;
    segment.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
            (byte >= '0' && byte <= '9') || byte == '-' || byte == '_' || byte == '.' ||
            byte == '~') {
            segment += c;
        } else {
            // Works byte by byte: "a/b c" becomes "a%2Fb%20c".
            segment += '%';
            segment += HEX[byte >> 4];
            segment += HEX[byte & 0xF];
        }
    }
    return segment;
}

std::string apiUrl(std::string_view call, std::initializer_list<std::string> segments) {
    const std::string& base = Globals::API_BASE_URL();
    const std::string& key = Globals::API_KEY();
    // The 3 covers the '/' before the key and the "/1" after it; each segment adds one more for
    // its slash.
    std::size_t size = base.size() + call.size() + key.size() + 3;
    for (const auto& segment : segments) {
        size += segment.size() + 1;
    }
    std::string url;
    url.reserve(size);  // every poll builds one: a single allocation
    url += base;
    url += call;
    url += '/';
    url += key;
    url += "/1";
    for (const auto& segment : segments) {
        url += '/';
        url += segment;
    }
    return url;
}

}  // namespace app
