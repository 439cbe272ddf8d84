/*
 * Keeps style functions by name and runs the matching ones on a control. forKind() creates one
 * shared provider per kind on first request and returns the same one afterwards, so a theme and
 * the controls meet at the same object.
 */
#include "StyleNameFunctionStyleProvider.h"

#include <memory>

#include "kit/Control.h"

namespace kit {

namespace {
// Class-level providers by control kind; they live for the run like the classes themselves.
std::map<std::string, std::unique_ptr<StyleNameFunctionStyleProvider>, std::less<>>&
globalProviders() {
    // A function-local static is built on first use, so it is ready even for calls made during
    // static initialization.
    static std::map<std::string, std::unique_ptr<StyleNameFunctionStyleProvider>, std::less<>>
        providers;
    return providers;
}
}  // namespace

void StyleNameFunctionStyleProvider::setFunctionForStyleName(std::string_view styleName,
                                                             StyleFunction function) {
    auto it = mByName.find(styleName);
    if (it == mByName.end()) {
        mByName.emplace(std::string(styleName), std::move(function));
        return;
    }
    it->second = std::move(function);
}

void StyleNameFunctionStyleProvider::clearStyleFunctions() {
    mDefault = nullptr;
    mByName.clear();
}

bool StyleNameFunctionStyleProvider::hasFunctionForStyleName(std::string_view styleName) const {
    return mByName.find(styleName) != mByName.end();
}

void StyleNameFunctionStyleProvider::applyStyles(Control& target) {
    if (mDefault) {
        mDefault(target);
    }
    // Copy: a style function may change the list.
    const std::vector<std::string> names = target.styleNameList();
    for (const auto& name : names) {
        auto it = mByName.find(name);
        // Names without a function are passed over, and so are empty functions, which would throw
        // when called.
        if (it != mByName.end() && it->second) {
            it->second(target);
        }
    }
}

StyleNameFunctionStyleProvider& StyleNameFunctionStyleProvider::forKind(std::string_view kind) {
    auto& providers = globalProviders();
    auto it = providers.find(kind);
    if (it == providers.end()) {
        it =
            providers.emplace(std::string(kind), std::make_unique<StyleNameFunctionStyleProvider>())
                .first;
    }
    // The provider lives on the heap, and its reference stays valid as more kinds are added.
    return *it->second;
}

void StyleNameFunctionStyleProvider::clearAllGlobalStyleProviders() {
    for (auto& [kind, provider] : globalProviders()) {
        // Only the contents go; the providers stay, so references from forKind() remain valid.
        provider->clearStyleFunctions();
    }
}

}  // namespace kit
