/*
 * Stands in for the phone's runtime, with tests playing the part of the system. Listeners are held
 * in signals, which fire only when a test calls activate, deactivate or keyDown. Lines passed to
 * trace go into one bounded list, which the two log queries search.
 */
#include "SimApplication.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

namespace sim {

SimApplication::SimApplication(const platform::DeviceProfile& profile)
    : mSystemLanguage(profile.systemLanguage),
      mPreferredLanguages(profile.preferredLanguages),
      mManufacturer(profile.manufacturer),
      mDebugBuild(profile.debugBuild),
      mEcho(std::getenv("VELANTIS_SIM_LOG") != nullptr) {}

platform::Subscription SimApplication::onActivate(std::function<void()> callback) {
    return mActivate.connect(std::move(callback));
}

platform::Subscription SimApplication::onDeactivate(std::function<void()> callback) {
    return mDeactivate.connect(std::move(callback));
}

platform::Subscription SimApplication::onKeyDown(std::function<void(platform::KeyEvent&)> callback,
                                                 int priority) {
    return mKeys.connect(std::move(callback), priority);
}

void SimApplication::trace(const std::string& line) {
    // The cut comes before the append: at 10000 lines the oldest 5000 go and the new one makes
    // 5001. Erasing at the front moves what is left, so dropping half at once keeps that cost
    // rare.
    if (mLogLines.size() >= LOG_LIMIT) {
        mLogLines.erase(mLogLines.begin(),
                        mLogLines.begin() + static_cast<std::ptrdiff_t>(LOG_LIMIT / 2));
    }
    mLogLines.push_back(line);
    if (mEcho) {
        std::cerr << line << '\n';
    }
}

bool SimApplication::keyDown(std::uint32_t keyCode, bool shift) {
    // Listeners get this one event by reference, so a default prevented by any of them can be read
    // back after the emit.
    platform::KeyEvent event(keyCode, shift);
    mKeys.emit(event);
    return event.isDefaultPrevented();
}

bool SimApplication::hasLogLine(const std::string& line) const {
    return std::find(mLogLines.begin(), mLogLines.end(), line) != mLogLines.end();
}

bool SimApplication::logContains(const std::string& part) const {
    return std::any_of(mLogLines.begin(), mLogLines.end(),
                       [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace sim
