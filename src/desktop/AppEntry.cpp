/*
 * Starts the app on the platform it is given and wraps the running app::Main behind the AppEntry
 * interface. The caller owns the returned object, and the app's main object goes with it.
 */
#include "AppEntry.h"

#include "Main.h"
#include "Velantis.h"
#include "navigation/ScreenNavigator.h"

namespace desktop {

namespace {
// The app's own entry object, kept for the life of the window.
class MainEntry : public AppEntry {
public:
    explicit MainEntry(platform::Platform& platform) : mMain(startWithNavigation(platform)) {}

    bool interfaceBuilt() const override {
        // The root may not exist yet, so it is checked before its navigation.
        return mMain->root() && mMain->root()->navigation() != nullptr;
    }

    kit::Stage* stage() const override { return mMain->stage(); }

private:
    static std::unique_ptr<app::Main> startWithNavigation(platform::Platform& platform) {
        // The navigator is installed first, so that it is in place when the app starts.
        app::ScreenNavigator::install();
        return app::Main::start(platform);
    }

    std::unique_ptr<app::Main> mMain;
};
}  // namespace

std::unique_ptr<AppEntry> AppEntry::start(platform::Platform& platform) {
    return std::make_unique<MainEntry>(platform);
}

}  // namespace desktop
