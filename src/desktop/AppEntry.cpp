#include "AppEntry.h"

#include "Main.h"

namespace desktop {

namespace {
// The app's own entry object, kept for the life of the window.
class MainEntry : public AppEntry {
public:
    explicit MainEntry(platform::Platform& platform) : mMain(app::Main::start(platform)) {}

private:
    std::unique_ptr<app::Main> mMain;
};
}  // namespace

std::unique_ptr<AppEntry> AppEntry::start(platform::Platform& platform) {
    return std::make_unique<MainEntry>(platform);
}

}  // namespace desktop
