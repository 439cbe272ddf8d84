/*
 * Copies the text in one pass, swapping placeholders on the way; inserted values are not scanned
 * again, so a "{1}" inside a value stays literal.
 */
#include "tools/fillPlaceholders.h"

namespace app {

std::string fillPlaceholders(std::string_view text, const std::vector<std::string>& values) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto close = text.find('}', i);
        // Leaves room for one or two digits: "{12}" closes 3 places on, while "{123}" needs 4 and
        // is copied unchanged.
        if (text[i] == '{' && close != std::string_view::npos && close > i + 1 && close - i <= 3) {
            std::size_t index = 0;
            bool digits = true;
            for (std::size_t d = i + 1; d < close; ++d) {
                digits = digits && text[d] >= '0' && text[d] <= '9';
                index = index * 10 + static_cast<std::size_t>(text[d] - '0');
            }
            if (digits && index < values.size()) {
                out += values[index];
                i = close + 1;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

}  // namespace app
