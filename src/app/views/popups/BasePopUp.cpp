/*
 * Runs the life of a full-screen pop-up. initialize() frees the rotation on phones, builds the
 * header and listens to the stage's size and the keys. close() and dispose() both go through
 * releaseDevice(), and close() itself leads to dispose() when the layer removes the pop-up, so the
 * release has to bear being called twice.
 */
#include "views/popups/BasePopUp.h"

#include "AppTheme.h"
#include "kit/AnchorLayout.h"
#include "kit/Button.h"
#include "kit/Header.h"
#include "kit/PopUpManager.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/access/Accessible.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "platform/NativeApplication.h"
#include "platform/Platform.h"
#include "tools/setAnchorLayoutData.h"

namespace app {

namespace {
constexpr const char* ANY_ORIENTATION = "any";
constexpr const char* PORTRAIT = "portrait";
}  // namespace

BasePopUp::BasePopUp() {
    setLayout(std::make_unique<kit::AnchorLayout>());
    setBackgroundSkin(std::make_unique<kit::Quad>(1, 1, BACKGROUND_COLOR));
}

BasePopUp::~BasePopUp() = default;

void BasePopUp::initialize() {
    kit::LayoutGroup::initialize();
    mIsTablet = Environment::isTablet();
    // Off the stage there is no platform to work with, so the orientation and the keys are left
    // alone.
    mPlatform = stage() ? &Environment::platform() : nullptr;
    if (!mIsTablet && mPlatform) {
        mPlatform->stage->setAspectRatioLock(ANY_ORIENTATION);
    }
    // Set on tablets as well; releaseDevice() tests mIsTablet again before it locks anything.
    mHoldsDevice = true;

    auto header = std::make_unique<kit::Header>();
    header->setStyleName(AppTheme::STYLE_FULLSCREEN_POPUP_HEADER);
    header->setUseExtraPaddingForOSStatusBar(true);
    setAnchorLayoutData(*header, 0, 0, kit::AnchorLayoutData::UNSET, 0);
    auto button = std::make_unique<kit::Button>();
    button->setStyleName(AppTheme::STYLE_CLOSE_BUTTON);
    mCloseButton = button.get();
    mCloseButton->accessible().setName(Locale::getString("accessibility_close"));
    mCloseTriggered =
        button->addEventListener(kit::Button::EVENT_TRIGGERED, [this](kit::Event&) { close(); });
    kit::Header::Items left;
    left.push_back(std::move(button));
    header->setLeftItems(std::move(left));
    mHeader = addChild(std::move(header));

    if (stage()) {
        mStageResize = stage()->addEventListener(kit::Stage::EVENT_RESIZE,
                                                 [this](kit::Event&) { fitToStage(); });
    }
    // The listener hears later changes only, so the first size is taken here.
    fitToStage();
    if (mPlatform) {
        mKeys = mPlatform->application->onKeyDown(
            [this](platform::KeyEvent& event) { onKeyDown(event); }, KEY_PRIORITY);
    }
}

void BasePopUp::fitToStage() {
    if (stage()) {
        setSize(stage()->stageWidth(), stage()->stageHeight());
    }
}

void BasePopUp::onKeyDown(platform::KeyEvent& event) {
    if (event.keyCode() != platform::KEY_BACK || event.isDefaultPrevented()) {
        return;
    }
    // Marks the press as taken for listeners that make the same isDefaultPrevented() check.
    event.preventDefault();
    close();
}

void BasePopUp::releaseDevice() {
    mStageResize.disconnect();
    mKeys.reset();
    // The portrait lock is set once per initialize(): a second call could otherwise lock the
    // device after something else had freed it.
    if (!mHoldsDevice) {
        return;
    }
    mHoldsDevice = false;
    if (!mIsTablet && mPlatform) {
        mPlatform->stage->setAspectRatioLock(PORTRAIT);
    }
}

void BasePopUp::close() {
    mClosed = true;
    releaseDevice();
    // Without a stage there is no layer to ask: the pop-up counts as closed, but raises no event
    // and is not disposed here.
    if (!stage()) {
        return;
    }
    auto& layer = kit::PopUpManager::forStage(*stage());
    if (!layer.isPopUp(this)) {
        return;
    }
    // Raised while the pop-up is still whole and on its layer, so listeners can read its state.
    dispatchEventWith(EVENT_CLOSE);
    // Last: this disposes of the pop-up.
    layer.removePopUp(this, true);
}

void BasePopUp::dispose() {
    // Taken down without close() (the whole layer cleared): the phone still goes upright.
    releaseDevice();
    mCloseTriggered.disconnect();
    kit::LayoutGroup::dispose();
}

}  // namespace app
