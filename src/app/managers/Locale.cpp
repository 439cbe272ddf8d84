/*
 * Fills and reads the string table behind getString(); init() copies keys and values into the map,
 * so the parsed document may go once it returns.
 */
#include "managers/Locale.h"

#include "tools/ObjField.h"

namespace app {

void Locale::init(simdjson::dom::object table) {
    for (auto field : table) {
        mStrings[std::string(field.key)] = textForm(field.value);
    }
}

std::string Locale::getString(std::string_view key, const std::optional<std::string>& fallback) {
    const auto& strings = instance().mStrings;
    auto it = strings.find(key);
    if (it != strings.end()) {
        return it->second;
    }
    return fallback ? *fallback : std::string(key);
}

}  // namespace app
