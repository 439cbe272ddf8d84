#include "views/screens/MyVelantisScreen.h"

#include "AppTheme.h"
#include "kit/Button.h"
#include "kit/ScrollContainer.h"
#include "kit/VerticalLayout.h"
#include "managers/Locale.h"
#include "tools/MatchDescription.h"

namespace app {

MyVelantisScreen::MyVelantisScreen() = default;

MyVelantisScreen::~MyVelantisScreen() = default;

std::optional<std::string> MyVelantisScreen::getHeaderTitle() const {
    return Locale::getString(KEY_TITLE);
}

kit::Button* MyVelantisScreen::switchButton(FanSwitches::Switch which) const {
    for (const SwitchRow& row : mSwitches) {
        if (row.which == which) {
            return row.button;
        }
    }
    return nullptr;
}

void MyVelantisScreen::initialize() {
    BaseScreen::initialize();
    auto content = std::make_unique<kit::ScrollContainer>();
    auto* layout = content->setLayout(std::make_unique<kit::VerticalLayout>());
    layout->setGap(AppTheme::GAP_LARGE());
    layout->setPadding(AppTheme::GAP_LARGE());
    layout->setHorizontalAlign(kit::HorizontalAlign::Justify);
    content->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    anchorBelowHeader(*content);
    mContent = addChild(std::move(content));
    addSwitches();
}

void MyVelantisScreen::addSwitches() {
    mSwitches = {{FanSwitches::Switch::Alerts, KEY_ALERTS},
                 {FanSwitches::Switch::FastLiveRefresh, KEY_FAST_REFRESH},
                 {FanSwitches::Switch::SpoilerSafe, KEY_SPOILER_SAFE}};
    for (SwitchRow& row : mSwitches) {
        auto button = std::make_unique<kit::Button>();
        button->setStyleName(AppTheme::STYLE_DEFAULT_BUTTON);
        row.button = mContent->addChild(std::move(button));
        const FanSwitches::Switch which = row.which;
        mTriggers.emplace_back(
            row.button->addEventListener(kit::Button::EVENT_TRIGGERED, [which](kit::Event&) {
                auto& switches = FanSwitches::instance();
                switches.set(which, !switches.isOn(which));
            }));
    }
    mSwitchesChange = FanSwitches::instance().addEventListener(
        FanSwitches::EVENT_CHANGE, [this](kit::Event&) { showSwitches(); });
    showSwitches();
}

void MyVelantisScreen::showSwitches() {
    const auto& switches = FanSwitches::instance();
    for (const SwitchRow& row : mSwitches) {
        const char* state = switches.isOn(row.which) ? KEY_ON : KEY_OFF;
        row.button->setLabel(MatchDescription::fill(Locale::getString(state),
                                                    {{"{name}", Locale::getString(row.key)}}));
    }
}

void MyVelantisScreen::dispose() {
    mSwitchesChange.disconnect();
    mTriggers.clear();
    BaseScreen::dispose();
}

}  // namespace app
