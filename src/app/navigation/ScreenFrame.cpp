/*
 * Builds the display tree around the screens once, in the constructor, and then keeps it at the
 * size of its container. The form factor decides whether the header goes into a side menu docked
 * on the left or is docked on top itself. Ownership moves into the tree while plain pointers stay
 * here, and a weak token from the navigator tells whether those pointers may still be used.
 */
#include "navigation/ScreenFrame.h"

#include "AppTheme.h"
#include "controls/ExtStackScreenNavigator.h"
#include "kit/Drawers.h"
#include "views/controls/MenuHeader.h"
#include "views/screens/MenuScreen.h"

namespace app {

namespace {

constexpr double TRANSITION_SECONDS = 0.5;
constexpr double TRANSITION_DELAY_SECONDS = 0.25;

// `push` decides only the direction of a slide, left for a push and right for a pop. A cross-fade
// ignores it, so both ways look the same.
kit::ScreenTransition transition(bool crossFade, bool push) {
    using T = kit::ScreenTransition;
    const auto ease = kit::Tween::Transition::EaseOut;
    if (crossFade) {
        return T::crossFade(TRANSITION_SECONDS, ease, TRANSITION_DELAY_SECONDS);
    }
    return push ? T::slideLeft(TRANSITION_SECONDS, ease, TRANSITION_DELAY_SECONDS)
                : T::slideRight(TRANSITION_SECONDS, ease, TRANSITION_DELAY_SECONDS);
}

}  // namespace

ScreenFrame::ScreenFrame(kit::Control& drawers, Navigation& navigation, FormFactor formFactor,
                         OperatingSystem os)
    : mContainer(&drawers) {
    const bool tablet = formFactor == FormFactor::Tablet;
    // Slides are the iPhone's way; Android and every tablet cross-fade.
    const bool crossFade = tablet || os != OperatingSystem::Ios;
    auto navigator = std::make_unique<ExtStackScreenNavigator>();
    navigator->setName("screenNavigator");
    navigator->setPushTransition(transition(crossFade, true));
    navigator->setPopTransition(transition(crossFade, false));
    // The plain pointer and the life token are taken before the navigator is moved into the frame
    // below, which leaves the local pointer empty.
    mNavigator = navigator.get();
    mNavigatorLife = navigator->lifetime();
    auto header = std::make_unique<MenuHeader>(navigation);
    mMenuHeader = header.get();
    auto frame = std::make_unique<kit::Drawers>();
    frame->setName("screenDrawers");
    frame->setContent(std::move(navigator));
    if (tablet) {
        mNavigator->setClipContent(true);
        auto menu = std::make_unique<MenuScreen>();
        menu->setHeader(std::move(header));
        menu->setWidth(AppTheme::TABLET_MENU_WIDTH);
        mSideMenu = menu.get();
        frame->setLeftDrawer(std::move(menu));
        frame->setLeftDrawerDockMode(kit::Drawers::DockMode::Both);
    } else {
        frame->setTopDrawer(std::move(header));
        frame->setTopDrawerDockMode(kit::Drawers::DockMode::Both);
    }
    mLayout = drawers.addChild(std::move(frame));
    // The handler captures this object, so the connection is held as a member and ends with it.
    mContainerResize =
        drawers.addEventListener(kit::Control::EVENT_RESIZE, [this](kit::Event&) { layout(); });
    // Sizes the frame once by hand, since a container that already has its size may send no resize
    // event.
    layout();
}

ScreenFrame::~ScreenFrame() = default;

ExtStackScreenNavigator* ScreenFrame::navigator() const {
    return mNavigatorLife.expired() ? nullptr : mNavigator;
}

void ScreenFrame::layout() {
    // The navigator sits inside the layout, so its token stands for the layout too: once it has
    // expired, mLayout must not be touched.
    if (!navigator()) {
        return;
    }
    mLayout->setSize(mContainer->width(), mContainer->height());
    mLayout->validate();
}

}  // namespace app
