#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace kit {

// Named screen data (menuItem, mode, news, restored...): a screen applies the names it knows.
using Properties = std::map<std::string, std::any, std::less<>>;

// The property `name` as T, or nullptr when it is missing or of another type.
template <typename T>
const T* property(const Properties& properties, std::string_view name) {
    auto it = properties.find(name);
    if (it == properties.end()) {
        return nullptr;
    }
    return std::any_cast<T>(&it->second);
}

}  // namespace kit
