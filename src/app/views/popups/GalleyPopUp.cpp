/*
 * Shows a gallery as a paged list with the header lying over it. mImageIndex is the page to keep:
 * a finished scroll sets it, and draw() goes back to it after a change of size. The list's
 * triggered and change events lead to toggleHeader(), which flips mHeaderHidden and starts a slide
 * and a fade on the stage's juggler. A further toggle, a new size and disposal each stop these
 * tweens.
 */
#include "views/popups/GalleyPopUp.h"

#include <algorithm>
#include <cmath>

#include "kit/AnchorLayoutData.h"
#include "kit/Header.h"
#include "kit/HorizontalLayout.h"
#include "kit/List.h"
#include "kit/Quad.h"
#include "kit/SimpleScrollBar.h"
#include "kit/Stage.h"
#include "kit/Tween.h"
#include "kit/UnstyledProvider.h"
#include "managers/Environment.h"
#include "managers/Locale.h"
#include "platform/DeviceInfo.h"
#include "platform/NativeStage.h"
#include "platform/Platform.h"
#include "tools/setAnchorLayoutData.h"
#include "views/renderers/GalleryImageRenderer.h"

namespace app {

namespace {
constexpr const char* LABEL_GALLERY = "label_gallery";

std::unique_ptr<kit::SimpleScrollBar> noScrollBar() {
    return nullptr;
}

// Pages side by side, each as high as the list.
std::unique_ptr<kit::HorizontalLayout> pageLayout() {
    auto layout = std::make_unique<kit::HorizontalLayout>();
    layout->setVerticalAlign(kit::VerticalAlign::Justify);
    return layout;
}
}  // namespace

// A negative index becomes 0. The upper end is not checked here, because the picture count matters
// only later: showTitleFor() tests the range and onScrollComplete() clamps to it.
GalleyPopUp::GalleyPopUp(GalleryPtr gallery, int imageIndex)
    : mGallery(std::move(gallery)), mImageIndex(std::max(0, imageIndex)) {}

GalleyPopUp::~GalleyPopUp() {
    // Needed when the object goes without dispose(): the slide moves the header and the fade calls
    // back into this object.
    stopHeaderAnimation();
}

void GalleyPopUp::initialize() {
    BasePopUp::initialize();
    // Kept: the pop-up is off the stage by the time it is disposed.
    mPlatform = stage() ? &Environment::platform() : nullptr;
    mIsTablet = Environment::isTablet();
    // The header slides by itself: the anchors would pull it back to the top.
    header()->setIncludeInLayout(false);
    header()->setAlpha(HEADER_ALPHA);
    showTitleFor(mImageIndex);

    auto list = std::make_unique<kit::List>();
    list->setLayout(pageLayout());
    list->setSnapToPages(true);
    list->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    // No ground of its own (the pop-up's shows through, white or black) and no scroll bars.
    list->setStyleProvider(&kit::UnstyledProvider::instance());
    list->setHorizontalScrollBarFactory(noScrollBar);
    list->setVerticalScrollBarFactory(noScrollBar);
    list->setItemRendererFactory([this] {
        auto page = std::make_unique<GalleryImageRenderer>();
        // Gives a page made later the width of the moment; layoutPages() corrects the pages that
        // already exist.
        page->setWidth(width());
        return page;
    });
    // Without pictures the list gets no data provider, which is why later steps have to cope with
    // an item count of 0.
    if (mGallery && mGallery->images) {
        std::vector<std::any> pages(mGallery->images->begin(), mGallery->images->end());
        list->setDataProvider(std::move(pages));
    }
    setAnchorLayoutData(*list, 0, 0, 0, 0);
    // Under the header, which overlays it.
    mList = addChildAt(std::move(list), static_cast<std::size_t>(getChildIndex(header())));
    mScrollComplete = mList->addEventListener(kit::Scroller::EVENT_SCROLL_COMPLETE,
                                              [this](kit::Event&) { onScrollComplete(); });
    mTriggered = mList->addEventListener(kit::List::EVENT_TRIGGERED,
                                         [this](kit::Event&) { toggleHeader(); });
    mChange = mList->addEventListener(kit::List::EVENT_CHANGE,
                                      [this](kit::Event&) { onSelectionChange(); });
}

void GalleyPopUp::draw() {
    const bool sizeChanged = isInvalid(INVALIDATION_FLAG_SIZE);
    if (sizeChanged) {
        stopHeaderAnimation();
        // Before the base class draws, so that the list is laid out with the new page width and
        // not the old one.
        layoutPages();
    }
    BasePopUp::draw();
    if (!sizeChanged) {
        return;
    }
    header()->setWidth(width());
    header()->validate();
    // Puts the header straight at its end position, since the slide was stopped above: hidden and
    // 60 high, it stands at -60. The validate() before it is what makes that height current.
    header()->setPosition(0, mHeaderHidden ? -header()->height() : 0);
    // The list has to know its new page positions before it can scroll to one.
    mList->validate();
    mList->scrollToPageIndex(mImageIndex, -1, 0);
}

void GalleyPopUp::layoutPages() {
    const double pageWidth = width();
    mList->setPageWidth(pageWidth);
    // A fresh layout makes the list forget the page widths it measured at the old size.
    mList->setLayout(pageLayout());
    for (std::size_t i = 0; i < mList->itemCount(); ++i) {
        // An item may have no renderer at the moment; when one is made, the factory gives it the
        // width.
        if (auto* page = mList->itemToItemRenderer(static_cast<int>(i))) {
            page->setWidth(pageWidth);
        }
    }
}

void GalleyPopUp::onScrollComplete() {
    // With no items the upper bound below would be -1, and std::clamp must not be given a lower
    // bound above the upper one.
    if (mList->itemCount() == 0) {
        return;
    }
    // With 5 pictures the index stays within 0 to 4, so a reported page of 5 becomes 4.
    mImageIndex =
        std::clamp(mList->horizontalPageIndex(), 0, static_cast<int>(mList->itemCount()) - 1);
    if (mIsTablet) {
        showTitleFor(mImageIndex);
    }
}

void GalleyPopUp::showTitleFor(int index) {
    // Phones keep one fixed title whatever the picture. Tablets show the caption, or an empty
    // title when the gallery, the picture or its caption is missing.
    if (!mIsTablet) {
        header()->setTitle(Locale::getString(LABEL_GALLERY));
        return;
    }
    std::string caption;
    if (mGallery && mGallery->images && index >= 0 &&
        static_cast<std::size_t>(index) < mGallery->images->size()) {
        const GalleryImagePtr& image = (*mGallery->images)[static_cast<std::size_t>(index)];
        caption = image && image->caption ? *image->caption : std::string{};
    }
    header()->setTitle(caption);
}

void GalleyPopUp::onSelectionChange() {
    // Clearing the selection below can raise the change event again; this check ends that second
    // round before it toggles the header back.
    if (mList->selectedIndex() < 0) {
        return;
    }
    // Cleared so that another tap on the same picture counts as a change again.
    mList->setSelectedIndex(-1);
    toggleHeader();
}

void GalleyPopUp::toggleHeader() {
    // Two slides at once would pull the header towards different ends.
    stopHeaderAnimation();
    kit::Juggler* clock = juggler();
    mHeaderHidden = !mHeaderHidden;
    const double headerTop = mHeaderHidden ? -header()->height() : 0;
    const double level = mHeaderHidden ? 1 : 0;
    setStatusBarStyle(mHeaderHidden ? STATUS_BAR_HIDDEN : STATUS_BAR_DEFAULT);
    setStageColor(mHeaderHidden ? HIDDEN_COLOR : SHOWN_COLOR);
    // With no juggler to run the tweens, the end state is set at once.
    if (!clock) {
        header()->setY(headerTop);
        setBackgroundLevel(level);
        return;
    }
    auto slide =
        std::make_shared<kit::Tween>(HEADER_SLIDE_SECONDS, kit::Tween::Transition::EaseOut);
    slide->moveTo(*header(), 0, headerTop);
    mHeaderTween = clock->tween(std::move(slide));
    auto fade = std::make_shared<kit::Tween>(BACKGROUND_FADE_SECONDS);
    // The fade starts from the level reached so far: a tap at 0.4 turns back from 0.4 and not from
    // full black.
    fade->animate([this] { return mBackgroundLevel; },
                  [this](double value) { setBackgroundLevel(value); }, level);
    // The callbacks capture this, so the tween is tied to the pop-up's lifetime.
    fade->bindTo(lifetime());
    mBackgroundTween = clock->tween(std::move(fade));
}

void GalleyPopUp::setBackgroundLevel(double level) {
    mBackgroundLevel = std::clamp(level, 0.0, 1.0);
    auto* background = dynamic_cast<kit::Quad*>(backgroundSkin());
    if (!background) {
        return;
    }
    // Level 0 gives 255 in each channel and level 1 gives 0; at 0.25, 191.25 rounds to 191, which
    // makes 0xBFBFBF.
    const auto grey = static_cast<std::uint32_t>(std::lround(255 * (1 - mBackgroundLevel)));
    background->setColor((grey << 16) | (grey << 8) | grey);
}

std::uint32_t GalleyPopUp::backgroundColor() const {
    const auto* background = dynamic_cast<const kit::Quad*>(backgroundSkin());
    return background ? background->color() : SHOWN_COLOR;
}

// The juggler is remembered from the first call made on a stage, because the tweens may have to be
// removed after the pop-up has left it. The stage's lifetime is held weakly beside it and tells
// whether the raw pointer may still be used.
kit::Juggler* GalleyPopUp::juggler() {
    if (!mJuggler && stage()) {
        mJuggler = &stage()->juggler();
        mJugglerLife = stage()->lifetime();
    }
    return mJugglerLife.expired() ? nullptr : mJuggler;
}

void GalleyPopUp::stopHeaderAnimation() {
    if (!mJugglerLife.expired() && mJuggler) {
        mJuggler->removeById(mHeaderTween);
        mJuggler->removeById(mBackgroundTween);
    }
    // Forgotten even when the juggler is gone, so that an old id is not used again.
    mHeaderTween = 0;
    mBackgroundTween = 0;
}

void GalleyPopUp::setStatusBarStyle(int style) {
    platform::DeviceInfo* device = mPlatform ? mPlatform->device : nullptr;
    if (device && device->isSupported()) {
        device->setStatusBarStyle(style, true);
    }
}

void GalleyPopUp::setStageColor(std::uint32_t color) {
    platform::NativeStage* native = mPlatform ? mPlatform->stage : nullptr;
    if (native) {
        native->setColor(color);
    }
}

void GalleyPopUp::dispose() {
    // Restored here and not in a close handler, so that a pop-up taken down without close() also
    // gives back the status bar and the stage colour.
    setStatusBarStyle(STATUS_BAR_DEFAULT);
    stopHeaderAnimation();
    setStageColor(SHOWN_COLOR);
    mScrollComplete.disconnect();
    mTriggered.disconnect();
    mChange.disconnect();
    BasePopUp::dispose();
}

}  // namespace app
