#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace kit {

// Named screen data (menuItem, mode, news, restored...): a screen applies the names it knows.
using Properties = std::map<std::string, std::any, std::less<>>;

// A property's name together with the type of its value, so that the writer and the reader of
// one property cannot disagree about what it holds.
template <typename T>
struct PropertyKey {
    using Type = T;
    constexpr explicit PropertyKey(std::string_view keyName) : name(keyName) {}
    std::string_view name;
};

// The property `name` as T, or nullptr when it is missing or of another type.
template <typename T>
const T* property(const Properties& properties, std::string_view name) {
    auto it = properties.find(name);
    if (it == properties.end()) {
        return nullptr;
    }
    return std::any_cast<T>(&it->second);
}

// The property under `key`, or nullptr when it is missing.
template <typename T>
const T* property(const Properties& properties, const PropertyKey<T>& key) {
    return property<T>(properties, key.name);
}

// Sets the property under `key`, replacing what it held.
template <typename T>
void setProperty(Properties& properties, const PropertyKey<T>& key, std::type_identity_t<T> value) {
    properties.insert_or_assign(std::string(key.name), std::any(std::move(value)));
}

}  // namespace kit
