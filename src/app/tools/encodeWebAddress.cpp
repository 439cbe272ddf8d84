/*
 * Checks that a text is an http or https address and percent-encodes what needs it. The ends are
 * trimmed first, then the scheme is matched and the host's end found, and a single pass over the
 * bytes drops, encodes or copies each one.
 */
#include "tools/encodeWebAddress.h"

#include <array>
#include <cctype>

namespace app {

namespace {

constexpr std::array<std::string_view, 2> WEB_SCHEMES = {"http://", "https://"};
// '%' is left out on purpose of the rule that encoded parts stay: "%20" must not become "%2520".
constexpr std::string_view UNSAFE = " \"<>`{}|\\^";

bool isBlank(unsigned char c) {
    return c <= 0x20 || c == 0x7F;
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        // Only the text is lowered, so `prefix` must be in lower case.
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) {
            return false;
        }
    }
    return true;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

void appendEncoded(std::string& out, unsigned char c) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    out.push_back('%');
    // The high four bits come first: a space, 0x20, gives "%20".
    out.push_back(HEX[c >> 4]);
    out.push_back(HEX[c & 0xF]);
}

}  // namespace

std::optional<std::string> encodeWebAddress(std::string_view address) {
    const std::string_view text = trimmed(address);
    std::size_t schemeLength = 0;
    for (const auto scheme : WEB_SCHEMES) {
        // At most one scheme can match, since the fifth character is ':' in one and 's' in the
        // other.
        if (startsWithNoCase(text, scheme)) {
            schemeLength = scheme.size();
        }
    }
    if (schemeLength == 0 || text.size() == schemeLength) {
        return std::nullopt;
    }
    // Without a path, query or fragment this is npos, and everything after the scheme counts as
    // host.
    const std::size_t hostEnd = text.find_first_of("/?#", schemeLength);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Browsers drop these from addresses rather than encode them.
        if (c == '\t' || c == '\n' || c == '\r') {
            continue;
        }
        // A non-ASCII host is a name the web view turns into its own form; encoding its bytes
        // would make it a different host.
        const bool inHost = i >= schemeLength && i < hostEnd;
        const bool unsafe =
            c < 0x20 || c == 0x7F || UNSAFE.find(static_cast<char>(c)) != std::string_view::npos;
        if (unsafe || (c >= 0x80 && !inHost)) {
            appendEncoded(out, c);
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

}  // namespace app
