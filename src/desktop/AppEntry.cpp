#include "AppEntry.h"

#include "StartingScreen.h"

namespace desktop {

std::unique_ptr<AppEntry> AppEntry::start(platform::Platform& platform) {
    // Until the app's own entry object exists, a frame that says the app is on its way.
    return std::make_unique<StartingScreen>(platform);
}

}  // namespace desktop
