/*
 * Builds form-encoded text: encodeVariables joins the pairs in order and sends each name and value
 * through urlEncode, so an '&' or '=' inside a value cannot be taken for a separator.
 */
#include "HttpClient.h"

namespace platform {

std::string urlEncode(const std::string& text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    // Unsigned, so bytes from 0x80 up index HEX correctly: 0xC3 splits into 12 and 3 and becomes
    // "%C3".
    for (unsigned char c : text) {
        bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else if (c == ' ') {
            out.push_back('+');
        } else {
            out.push_back('%');
            out.push_back(HEX[c >> 4]);
            out.push_back(HEX[c & 0xF]);
        }
    }
    return out;
}

std::string encodeVariables(const FormVariables& variables) {
    std::string out;
    for (const auto& [name, value] : variables) {
        if (!out.empty()) {
            out.push_back('&');
        }
        out += urlEncode(name);
        out.push_back('=');
        out += urlEncode(value);
    }
    return out;
}

}  // namespace platform
