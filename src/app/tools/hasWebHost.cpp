/*
 * Cuts an address down from leading blanks to scheme, authority and host, then looks for a
 * character in the host that counts. Nothing is decoded or looked up.
 */
#include "tools/hasWebHost.h"

#include <array>
#include <cctype>

namespace app {

namespace {

constexpr std::array<std::string_view, 2> WEB_SCHEMES = {"http://", "https://"};

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so the prefix must be given in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool hasWebHost(std::string_view address) {
    while (!address.empty() && static_cast<unsigned char>(address.front()) <= 0x20) {
        address.remove_prefix(1);
    }
    std::size_t schemeLength = 0;
    for (const auto scheme : WEB_SCHEMES) {
        if (startsWithNoCase(address, scheme)) {
            schemeLength = scheme.size();
        }
    }
    if (schemeLength == 0) {
        return false;
    }
    std::string_view authority = address.substr(schemeLength);
    // Cut before the search for '@', so that one in a path is not taken for the end of a user
    // part.
    authority = authority.substr(0, authority.find_first_of("/?#\\"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // An IPv6 host is bracketed; otherwise a colon starts the port.
    const std::string_view host = authority.starts_with('[')
                                      ? authority.substr(0, authority.find(']') + 1)
                                      : authority.substr(0, authority.find(':'));
    // A '[' that is never closed gives an empty host, since npos + 1 wraps to 0.
    for (const char c : host) {
        if (static_cast<unsigned char>(c) > 0x20 && c != '[' && c != ']') {
            return true;
        }
    }
    return false;
}

}  // namespace app
