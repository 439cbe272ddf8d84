/*
 * Keeps three on/off choices in one small JSON file, and in memory the matches whose results were
 * revealed. The file is read on the first access to a switch; after that the values in memory
 * count. A change is set in memory, then saved, then announced, so listeners already read the new
 * value.
 */
#include "managers/FanSwitches.h"

#include <simdjson.h>

#include "Log.h"
#include "managers/Storage.h"

namespace app {

namespace {

constexpr std::size_t MAX_FILE_BYTES = 4096;
constexpr const char* NAME_ALERTS = "alerts";
constexpr const char* NAME_FAST_LIVE_REFRESH = "fastLiveRefresh";
constexpr const char* NAME_SPOILER_SAFE = "spoilerSafe";

}  // namespace

// The one mapping from switch to field, returned by reference so that isOn() can read and set()
// can write through it.
bool& FanSwitches::field(Values& values, Switch which) {
    switch (which) {
        case Switch::Alerts:
            return values.alerts;
        case Switch::FastLiveRefresh:
            return values.fastLiveRefresh;
        case Switch::SpoilerSafe:
            break;
    }
    return values.spoilerSafe;
}

bool FanSwitches::isOn(Switch which) const {
    ensureLoaded();
    return field(mValues, which);
}

void FanSwitches::set(Switch which, bool on) {
    ensureLoaded();
    bool& value = field(mValues, which);
    // An unchanged value causes neither a write nor an event, so a listener may set the same value
    // again without starting a loop.
    if (value == on) {
        return;
    }
    value = on;
    // A failed save is only logged: the new value still holds for this run and is still announced.
    save();
    dispatchEventWith(EVENT_CHANGE);
}

bool FanSwitches::isResultShown(const std::string& matchId) const {
    return !spoilerSafe() || mShownResults.contains(matchId);
}

void FanSwitches::showResult(const std::string& matchId) {
    // insert() reports true only for a new id, so revealing a match twice raises one event.
    if (mShownResults.insert(matchId).second) {
        dispatchEventWith(EVENT_CHANGE);
    }
}

void FanSwitches::ensureLoaded() const {
    if (mLoaded) {
        return;
    }
    // Set before reading, so a missing or damaged file is tried once and not at each query.
    mLoaded = true;
    const auto text = Storage::load(STORAGE_KEY);
    if (!text) {
        return;
    }
    // All or nothing: a file with one switch readable and another not is not one the app
    // wrote, and half of it could say something the fan never chose.
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    // Read into a copy, so that a failure at the third switch leaves mValues untouched by the
    // first two.
    Values read;
    // The size comes first: text above 4096 bytes is never parsed.
    const bool ok =
        text->size() <= MAX_FILE_BYTES &&
        parser.parse(text->data(), text->size()).get(root) == simdjson::SUCCESS &&
        root[NAME_ALERTS].get_bool().get(read.alerts) == simdjson::SUCCESS &&
        root[NAME_FAST_LIVE_REFRESH].get_bool().get(read.fastLiveRefresh) == simdjson::SUCCESS &&
        root[NAME_SPOILER_SAFE].get_bool().get(read.spoilerSafe) == simdjson::SUCCESS;
    if (!ok) {
        Log::error("Fan switches file is damaged: the defaults apply", this);
        return;
    }
    mValues = read;
}

void FanSwitches::save() const {
    const auto flag = [](bool on) { return on ? "true" : "false"; };
    // With the defaults this gives {"alerts":true,"fastLiveRefresh":true,"spoilerSafe":false}. The
    // names are plain constants and need no escaping.
    const std::string text = std::string("{\"") + NAME_ALERTS + "\":" + flag(mValues.alerts) +
                             ",\"" + NAME_FAST_LIVE_REFRESH +
                             "\":" + flag(mValues.fastLiveRefresh) + ",\"" + NAME_SPOILER_SAFE +
                             "\":" + flag(mValues.spoilerSafe) + "}";
    if (!Storage::add(STORAGE_KEY, text)) {
        Log::error("Fan switches could not be stored", this);
    }
}

}  // namespace app
