#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "kit/StyleProvider.h"

namespace kit {

// Styles by functions: one for every control of a kind, plus one per style name. A control
// gets the kind's function first, then the function of every style name on its list, in the
// order of the list.
//
// Each control class has one class-level provider, reached through forKind() with the class's
// kind name (Button::globalStyleProvider() is forKind("Button")); a theme fills them.
class StyleNameFunctionStyleProvider : public StyleProvider {
public:
    using StyleFunction = std::function<void(Control&)>;

    void setDefaultStyleFunction(StyleFunction function) { mDefault = std::move(function); }
    void setFunctionForStyleName(std::string_view styleName, StyleFunction function);
    void clearStyleFunctions();
    bool hasFunctionForStyleName(std::string_view styleName) const;

    void applyStyles(Control& target) override;

    static StyleNameFunctionStyleProvider& forKind(std::string_view kind);
    // Empties every class-level provider (a theme is disposed; tests start clean).
    static void clearAllGlobalStyleProviders();

private:
    StyleFunction mDefault;
    std::map<std::string, StyleFunction, std::less<>> mByName;
};

}  // namespace kit
