#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "Globals.h"
#include "kit/Connection.h"
#include "managers/Environment.h"
#include "managers/Storage.h"
#include "models/TypedModel.h"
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

// Records what a model raises, results typed as the model gives them.
template <typename Result>
struct Outcomes {
    explicit Outcomes(app::TypedModel<Result>& model) {
        mComplete = model.onComplete([this](const Result& result) { results.push_back(result); });
        mError = model.onError([this] { ++errors; });
    }
    // The last result; naming T checks the type the test expects.
    template <typename T = Result>
    const T& last() const {
        static_assert(std::is_same_v<T, Result>, "the model gives another result type");
        return results.back();
    }
    std::vector<Result> results;
    int errors = 0;

private:
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
};

// Counts what any model raises, whatever its result type.
struct Counts {
    explicit Counts(app::BaseModel& model) {
        mComplete = model.addEventListener(app::BaseModel::EVENT_COMPLETE,
                                           [this](kit::Event&) { ++completes; });
        mError = model.onError([this] { ++errors; });
    }
    int completes = 0;
    int errors = 0;

private:
    kit::ScopedConnection mComplete;
    kit::ScopedConnection mError;
};

}  // namespace models_test
