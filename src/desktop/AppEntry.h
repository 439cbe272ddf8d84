#pragma once

#include <memory>

#include "platform/Platform.h"

namespace kit {
class Stage;
}

namespace desktop {

// What runs on the platform once the shell has built it. The shell keeps the returned object
// for the life of the window and drops it before the ports go.
class AppEntry {
public:
    virtual ~AppEntry() = default;
    // Whether the app has built its interface (the menu) on the display tree.
    virtual bool interfaceBuilt() const = 0;
    // The app's stage, or nullptr until it has one.
    virtual kit::Stage* stage() const = 0;

    // The one place the shell hands the platform to the app.
    static std::unique_ptr<AppEntry> start(platform::Platform& platform);
};

}  // namespace desktop
