#pragma once

#include <set>
#include <string>
#include <string_view>

#include "SingleInstance.h"
#include "kit/EventDispatcher.h"

namespace app {

// Adds the fan's own switches, kept on the device: alerts for her favourites, the faster
// reload of live scores, and the spoiler-safe mode that hides results until she asks. A file
// that cannot be read as the app wrote it gives the defaults (and a log line); every change
// is written at once, atomically.
class FanSwitches : public kit::EventDispatcher, public SingleInstance<FanSwitches> {
public:
    static constexpr std::string_view EVENT_CHANGE = "change";
    static constexpr const char* STORAGE_KEY = "fanSwitches";
    static constexpr bool DEFAULT_ALERTS = true;
    static constexpr bool DEFAULT_FAST_LIVE_REFRESH = true;
    static constexpr bool DEFAULT_SPOILER_SAFE = false;

    enum class Switch { Alerts, FastLiveRefresh, SpoilerSafe };

    explicit FanSwitches(Token) {}

    bool isOn(Switch which) const;
    void set(Switch which, bool on);

    bool alerts() const { return isOn(Switch::Alerts); }
    bool fastLiveRefresh() const { return isOn(Switch::FastLiveRefresh); }
    bool spoilerSafe() const { return isOn(Switch::SpoilerSafe); }

    // While spoiler-safe, a result shows only for the matches the fan asked to see, for this
    // run of the app (each reveal raises "change").
    bool isResultShown(const std::string& matchId) const;
    void showResult(const std::string& matchId);

private:
    struct Values {
        bool alerts = DEFAULT_ALERTS;
        bool fastLiveRefresh = DEFAULT_FAST_LIVE_REFRESH;
        bool spoilerSafe = DEFAULT_SPOILER_SAFE;
    };

    void ensureLoaded() const;
    void save() const;
    static bool& field(Values& values, Switch which);

    mutable bool mLoaded = false;
    mutable Values mValues;
    std::set<std::string> mShownResults;
};

}  // namespace app
