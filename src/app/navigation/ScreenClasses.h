#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace kit {
class DisplayObject;
}

namespace app {

// The screen class behind every screen word of ScreenKey. This is the one place to change
// when a screen class is added or replaced: the route table names the word, and the navigator
// registers each menu item's screen under it on first use.
class ScreenClasses {
public:
    using Factory = std::function<std::unique_ptr<kit::DisplayObject>()>;
    using Table = std::map<std::string, Factory, std::less<>>;

    static Table defaults();
};

}  // namespace app
