#pragma once

#include <simdjson.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "SingleInstance.h"

namespace app {

// The string table of the user's language.
class Locale : public SingleInstance<Locale> {
public:
    explicit Locale(Token) {}

    // Adds every member of the parsed language file (a second call adds and overwrites).
    void init(simdjson::dom::object table);

    // The text for `key`; else `fallback` when given; else the key itself, so a ready-made
    // text passed as a key comes back unchanged.
    static std::string getString(std::string_view key,
                                 const std::optional<std::string>& fallback = std::nullopt);

private:
    std::map<std::string, std::string, std::less<>> mStrings;
};

}  // namespace app
