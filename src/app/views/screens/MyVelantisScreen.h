#pragma once

#include <string>
#include <vector>

#include "kit/Connection.h"
#include "managers/FanSwitches.h"
#include "models/PendingRequest.h"
#include "views/screens/BaseScreen.h"

namespace kit {
class Button;
class LayoutGroup;
class ScrollContainer;
}  // namespace kit

namespace app {

// Adds the fan's own screen, one tap from the main menu: the players she follows, each with
// her current or next match from the latest scores, and her switches (alerts for favourites,
// faster live refresh, spoiler-safe mode).
class MyVelantisScreen : public BaseScreen {
public:
    static constexpr const char* ID = "myVelantisScreen";
    static constexpr const char* KEY_TITLE = "title_my_velantis";
    static constexpr const char* KEY_ALERTS = "label_switch_alerts";
    static constexpr const char* KEY_FAST_REFRESH = "label_switch_fast_refresh";
    static constexpr const char* KEY_SPOILER_SAFE = "label_switch_spoiler_safe";
    static constexpr const char* KEY_ON = "label_switch_on";
    static constexpr const char* KEY_OFF = "label_switch_off";

    MyVelantisScreen();
    ~MyVelantisScreen() override;

    std::optional<std::string> getHeaderTitle() const override;
    kit::Button* switchButton(FanSwitches::Switch which) const;

    void dispose() override;

protected:
    void initialize() override;

private:
    struct SwitchRow {
        FanSwitches::Switch which;
        const char* key;
        kit::Button* button = nullptr;
    };

    void addSwitches();
    void showSwitches();

    kit::ScrollContainer* mContent = nullptr;
    std::vector<SwitchRow> mSwitches;
    std::vector<kit::ScopedConnection> mTriggers;
    kit::ScopedConnection mSwitchesChange;
};

}  // namespace app
