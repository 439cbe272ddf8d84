#pragma once

// The device the model parser targets run on: a phone, or a tablet for the parsers that differ
// by form factor (chosen by the input's length, so the test fixtures seed both as they are).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace fuzz {

// Both devices live for the whole process; switching only settles the environment again.
// They are never destroyed: the app's single instances hold their ports until the instances'
// own destruction at exit. Their folders go at exit all the same, or every run would leave two
// behind in the temp folder.
inline void useDevice(bool tablet) {
    auto make = [](const char* name) {
        auto profile = *platform::DeviceProfile::byName(name);
        profile.debugBuild = false;  // keep log lines from piling up over a million runs
        return profile;
    };
    auto withAssets = [](sim::World* world) {
        world->installAssets();
        return world;
    };
    static sim::World* phone = withAssets(new sim::World(make("iphone")));
    static sim::World* pad = withAssets(new sim::World(make("ipad")));
    static const int removeFoldersAtExit = std::atexit([] {
        for (sim::World* world : {phone, pad}) {
            std::error_code ignored;
            std::filesystem::remove_all(world->files().root(), ignored);
        }
    });
    (void)removeFoldersAtExit;
    static int current = -1;
    if (current == static_cast<int>(tablet)) {
        return;
    }
    app::Environment::init((tablet ? pad : phone)->platform());
    current = static_cast<int>(tablet);
}

inline std::string textOf(const std::uint8_t* data, std::size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
