#pragma once

#include <any>
#include <string>
#include <vector>

#include "Globals.h"
#include "kit/Connection.h"
#include "managers/Environment.h"
#include "managers/Storage.h"
#include "models/BaseModel.h"
#include "platform/sim/World.h"

namespace models_test {

inline constexpr const char* API_KEY = "0123456789abcdef0123456789abcdef";
inline constexpr const char* GOOGLE_KEY = "AIzaTestKey-0123456789_abcdefghijklmnop";
inline constexpr std::int64_t WALL_MS = 1700000000000;

// A simulated device with the assets, the environment and the keys settled.
struct Device {
    explicit Device(const std::string& name = "iphone") : world(name) {
        world.installAssets();
        world.clock().setWallTimeMs(WALL_MS);
        app::Environment::init(world.platform());
        app::Globals::instance().applySettings(std::string(R"({"API_KEY":")") + API_KEY +
                                               R"(","GOOGLE_API_KEY":")" + GOOGLE_KEY + "\"}");
    }
    void seedCache(const std::string& key, const std::string& text) {
        world.files().writeFile(app::Storage::pathFor(key), text);
    }
    sim::World world;
};

// Records what a model raises.
struct Outcomes {
    explicit Outcomes(app::BaseModel& model) {
        mComplete = model.addEventListener(app::BaseModel::EVENT_COMPLETE,
                                           [this](kit::Event& e) { results.push_back(e.data()); });
        mError =
            model.addEventListener(app::BaseModel::EVENT_ERROR, [this](kit::Event&) { ++errors; });
    }
    template <typename T>
    T last() const {
        return std::any_cast<T>(results.back());
    }
    std::vector<std::any> results;
    int errors = 0;

private:
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
};

}  // namespace models_test
