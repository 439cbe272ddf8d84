/*
 * Setters and child events mark the group invalid; the placing happens in draw, which runs
 * layoutChildren, stores the measured size and then fits the skin and the clip rectangle to it.
 * layoutChildren hands the collected children to the layout or, without one, measures how far
 * their bounds reach. While it runs, mIgnoreChildChanges mutes the child callbacks, since sizing
 * children would otherwise invalidate the group again from inside its own layout.
 */
#include "LayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "kit/Stage.h"

namespace kit {

LayoutGroup::LayoutGroup() {
    mItems.reserve(8);
}

LayoutGroup::~LayoutGroup() {
    mIgnoreChildChanges = true;
}

void LayoutGroup::setLayout(std::shared_ptr<Layout> layout) {
    if (mLayout == layout) {
        return;
    }
    // Disconnecting first keeps the old layout, which others may still share, from invalidating
    // this group.
    mLayoutChange.disconnect();
    mLayout = std::move(layout);
    if (mLayout) {
        mLayoutChange = mLayout->addEventListener(
            Layout::EVENT_CHANGE, [this](Event&) { invalidate(INVALIDATION_FLAG_LAYOUT); });
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::setBackgroundSkin(std::unique_ptr<DisplayObject> skin) {
    if (mBackgroundSkin) {
        DisplayObject* old = mBackgroundSkin;
        mBackgroundSkin = nullptr;
        removeChild(old, true);
    }
    mSkinSize = {};
    if (skin) {
        // Taken before draw stretches the skin to the group; a size read later would be the
        // stretched one, and the group could not shrink below it.
        mSkinSize = {skin->width(), skin->height()};
        mBackgroundSkin = addChildAt(std::move(skin), 0);
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

void LayoutGroup::setClipContent(bool clip) {
    if (mClipContent == clip) {
        return;
    }
    mClipContent = clip;
    // The rectangle is removed here because draw sets one while clipping is on but does not take
    // it away.
    if (!clip) {
        setClipRect(std::nullopt);
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutGroup::setAutoSizeMode(AutoSizeMode mode) {
    if (mAutoSizeMode == mode) {
        return;
    }
    mAutoSizeMode = mode;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void LayoutGroup::onChildLayoutChanged(Control& child) {
    // draw resizes the skin itself, so its changes must not trigger another layout.
    if (mIgnoreChildChanges || &child == mBackgroundSkin) {
        return;
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
}

void LayoutGroup::onChildAdded(DisplayObject* child) {
    (void)child;
    if (!mIgnoreChildChanges) {
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

void LayoutGroup::onChildRemoved(DisplayObject* child) {
    if (child == mBackgroundSkin) {
        mBackgroundSkin = nullptr;
    }
    if (!mIgnoreChildChanges) {
        invalidate(INVALIDATION_FLAG_LAYOUT);
    }
}

void LayoutGroup::collectItems(std::vector<DisplayObject*>& items) const {
    items.clear();
    for (std::size_t i = 0; i < numChildren(); ++i) {
        DisplayObject* child = getChildAt(i);
        if (child == mBackgroundSkin) {
            continue;
        }
        if (auto* control = dynamic_cast<Control*>(child); control && !control->includeInLayout()) {
            continue;
        }
        items.push_back(child);
    }
}

void LayoutGroup::layoutChildren() {
    collectItems(mItems);
    double explicitW = explicitWidth();
    double explicitH = explicitHeight();
    // Stage mode fills in only the dimensions without an explicit size: on an 800 by 600 stage, an
    // explicit width of 300 gives 300 by 600. Off the stage it acts like Content.
    if (mAutoSizeMode == AutoSizeMode::Stage && stage()) {
        if (std::isnan(explicitW)) {
            explicitW = stage()->stageWidth();
        }
        if (std::isnan(explicitH)) {
            explicitH = stage()->stageHeight();
        }
    }
    ViewPortBounds bounds;
    bounds.explicitWidth = explicitW;
    bounds.explicitHeight = explicitH;
    bounds.minWidth = std::isnan(explicitMinWidth()) ? 0 : explicitMinWidth();
    bounds.minHeight = std::isnan(explicitMinHeight()) ? 0 : explicitMinHeight();
    bounds.maxWidth = maxWidth();
    bounds.maxHeight = maxHeight();
    mIgnoreChildChanges = true;
    if (mLayout) {
        mLayout->layout(mItems, bounds, mLayoutResult);
    } else {
        // The extent starts at 0, so children that end left of or above the origin add nothing:
        // right edges of -20 and 150 give 150.
        double right = 0;
        double bottom = 0;
        for (DisplayObject* item : mItems) {
            if (auto* control = dynamic_cast<Control*>(item)) {
                control->validate();
            }
            const Rectangle b = item->bounds(this);
            right = std::max(right, b.right());
            bottom = std::max(bottom, b.bottom());
        }
        mLayoutResult = {};
        mLayoutResult.contentWidth = right;
        mLayoutResult.contentHeight = bottom;
        // std::clamp needs an upper bound no less than the lower one, so the minimum wins a
        // conflict: a minimum of 200 with a maximum of 100 gives 200.
        mLayoutResult.viewPortWidth =
            std::isnan(explicitW)
                ? std::clamp(right, bounds.minWidth, std::max(bounds.minWidth, bounds.maxWidth))
                : explicitW;
        mLayoutResult.viewPortHeight =
            std::isnan(explicitH)
                ? std::clamp(bottom, bounds.minHeight, std::max(bounds.minHeight, bounds.maxHeight))
                : explicitH;
    }
    mIgnoreChildChanges = false;
}

void LayoutGroup::draw() {
    const bool layoutInvalid =
        isInvalid(INVALIDATION_FLAG_LAYOUT | INVALIDATION_FLAG_SIZE | INVALIDATION_FLAG_STYLES |
                  INVALIDATION_FLAG_STATE | INVALIDATION_FLAG_DATA);
    if (layoutInvalid) {
        layoutChildren();
        // The skin's own size is the smallest the group measures.
        saveMeasurements(std::max(mLayoutResult.viewPortWidth, mSkinSize.x),
                         std::max(mLayoutResult.viewPortHeight, mSkinSize.y));
    }
    // Comes after saveMeasurements so that skin and clipping follow the newly measured size.
    if (mBackgroundSkin) {
        mBackgroundSkin->setPosition(0, 0);
        mBackgroundSkin->setSize(width(), height());
    }
    if (mClipContent) {
        setClipRect(Rectangle{0, 0, width(), height()});
    }
}

}  // namespace kit
