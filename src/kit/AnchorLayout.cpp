/*
 * Turns anchor constraints into sizes and positions. layout() first measures the view port where
 * no explicit size is given, then places items in passes, holding back each one whose anchors
 * still wait in mPending. When a pass places nothing, the rest are placed in order anyway. Last,
 * it reports the view port and the content, which may reach beyond it.
 */
#include "AnchorLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/AnchorLayoutData.h"
#include "kit/Control.h"

namespace kit {

namespace {
// Null for an item that is not a Control as well as for a Control with other layout data; callers
// take both as having no constraints.
AnchorLayoutData* anchorData(DisplayObject* item) {
    auto* control = dynamic_cast<Control*>(item);
    return control ? dynamic_cast<AnchorLayoutData*>(control->layoutData()) : nullptr;
}

// NaN marks an unset constraint, so a distance of 0 counts as set.
bool set(double value) {
    return !std::isnan(value);
}

// The space an item needs along one axis: its size plus its margins.
double neededWidth(DisplayObject* item, const AnchorLayoutData* data) {
    double needed = item->width();
    if (!data) {
        // An unconstrained item keeps its place, so its far edge is what must fit: x 30 and width
        // 100 need 130.
        return item->x() + needed;
    }
    if (set(data->left())) {
        needed += data->left();
        if (data->leftAnchorDisplayObject()) {
            // The anchor's far edge comes on top of the margin: width 100, left 10 and an anchor
            // at x 20 with width 50 need 180.
            needed +=
                data->leftAnchorDisplayObject()->x() + data->leftAnchorDisplayObject()->width();
        }
    } else if (set(data->horizontalCenter())) {
        // The offset counts twice because the item must fit around the middle: width 100 with
        // offset -20 needs 140, which puts the item at 70 - 20 - 50 = 0.
        needed += std::abs(data->horizontalCenter()) * 2;
    }
    if (set(data->right()) && !data->rightAnchorDisplayObject()) {
        needed += data->right();
    }
    return needed;
}

// Follows the same rules as neededWidth(), with top before verticalCenter.
double neededHeight(DisplayObject* item, const AnchorLayoutData* data) {
    double needed = item->height();
    if (!data) {
        return item->y() + needed;
    }
    if (set(data->top())) {
        needed += data->top();
        if (data->topAnchorDisplayObject()) {
            needed +=
                data->topAnchorDisplayObject()->y() + data->topAnchorDisplayObject()->height();
        }
    } else if (set(data->verticalCenter())) {
        needed += std::abs(data->verticalCenter()) * 2;
    }
    if (set(data->bottom()) && !data->bottomAnchorDisplayObject()) {
        needed += data->bottom();
    }
    return needed;
}

// Percentages are of the whole view port, not of the space between anchors: 50 of width 320 gives
// 160. This runs before placement, so an item with both opposite edges set is stretched over this
// size.
void sizeItem(DisplayObject* item, const AnchorLayoutData* data, double width, double height) {
    if (set(data->percentWidth()) && set(width)) {
        item->setWidth(width * data->percentWidth() / 100);
    }
    if (set(data->percentHeight()) && set(height)) {
        item->setHeight(height * data->percentHeight() / 100);
    }
}

void placeHorizontally(DisplayObject* item, const AnchorLayoutData* data, double originX,
                       double width) {
    const DisplayObject* leftAnchor = data->leftAnchorDisplayObject();
    const DisplayObject* rightAnchor = data->rightAnchorDisplayObject();
    const double leftEdge = leftAnchor ? leftAnchor->x() + leftAnchor->width() : originX;
    const double rightEdge = rightAnchor ? rightAnchor->x() : originX + width;
    if (set(data->left()) && set(data->right())) {
        // Between edges 0 and 300, left 10 and right 20 give width 270; margins larger than the
        // space give 0, not a negative width.
        item->setWidth(std::max(0.0, rightEdge - data->right() - leftEdge - data->left()));
    }
    // The control validates after a stretched width is set and before the right and centre cases
    // below read its width.
    if (auto* control = dynamic_cast<Control*>(item)) {
        control->validate();
    }
    // Left wins over right, and right over the centre. With the right edge at 300, right 20 and
    // width 50 give x 230; centred in the same space, offset 10 and width 100 give 150 + 10 - 50 =
    // 110.
    if (set(data->left())) {
        item->setX(leftEdge + data->left());
    } else if (set(data->right())) {
        item->setX(rightEdge - data->right() - item->width());
    } else if (set(data->horizontalCenter())) {
        const DisplayObject* anchor = data->horizontalCenterAnchorDisplayObject();
        const double center = anchor ? anchor->x() + anchor->width() / 2 : originX + width / 2;
        item->setX(center + data->horizontalCenter() - item->width() / 2);
    }
}

// Mirrors placeHorizontally(), with top before bottom before centre. layout() calls it second, so
// the item's width is already set when the height is validated and read.
void placeVertically(DisplayObject* item, const AnchorLayoutData* data, double originY,
                     double height) {
    const DisplayObject* topAnchor = data->topAnchorDisplayObject();
    const DisplayObject* bottomAnchor = data->bottomAnchorDisplayObject();
    const double topEdge = topAnchor ? topAnchor->y() + topAnchor->height() : originY;
    const double bottomEdge = bottomAnchor ? bottomAnchor->y() : originY + height;
    if (set(data->top()) && set(data->bottom())) {
        item->setHeight(std::max(0.0, bottomEdge - data->bottom() - topEdge - data->top()));
    }
    if (auto* control = dynamic_cast<Control*>(item)) {
        control->validate();
    }
    if (set(data->top())) {
        item->setY(topEdge + data->top());
    } else if (set(data->bottom())) {
        item->setY(bottomEdge - data->bottom() - item->height());
    } else if (set(data->verticalCenter())) {
        const DisplayObject* anchor = data->verticalCenterAnchorDisplayObject();
        const double center = anchor ? anchor->y() + anchor->height() / 2 : originY + height / 2;
        item->setY(center + data->verticalCenter() - item->height() / 2);
    }
}

// The item itself is still in the pending list, so it is left out of the test; otherwise an item
// anchored to itself would hold itself back. An anchor that is not among the laid out items is not
// pending and delays nothing.
bool dependsOnPending(const AnchorLayoutData* data, const std::vector<DisplayObject*>& pending,
                      const DisplayObject* self) {
    const DisplayObject* anchors[] = {data->topAnchorDisplayObject(),
                                      data->rightAnchorDisplayObject(),
                                      data->bottomAnchorDisplayObject(),
                                      data->leftAnchorDisplayObject(),
                                      data->horizontalCenterAnchorDisplayObject(),
                                      data->verticalCenterAnchorDisplayObject()};
    for (const DisplayObject* anchor : anchors) {
        if (anchor && anchor != self &&
            std::find(pending.begin(), pending.end(), anchor) != pending.end()) {
            return true;
        }
    }
    return false;
}
}  // namespace

void AnchorLayout::layout(std::span<DisplayObject* const> items, const ViewPortBounds& bounds,
                          LayoutBoundsResult& result) {
    double width = bounds.explicitWidth;
    double height = bounds.explicitHeight;
    if (std::isnan(width) || std::isnan(height)) {
        // Measure: every item at its own size, with its margins.
        double neededW = 0;
        double neededH = 0;
        for (DisplayObject* item : items) {
            Layout::validateItem(item);
            const AnchorLayoutData* data = anchorData(item);
            neededW = std::max(neededW, neededWidth(item, data));
            neededH = std::max(neededH, neededHeight(item, data));
        }
        if (std::isnan(width)) {
            // The upper limit is raised to at least the minimum because std::clamp needs ordered
            // limits: minimum 200 with maximum 100 gives 200.
            width =
                std::clamp(neededW, bounds.minWidth, std::max(bounds.minWidth, bounds.maxWidth));
        }
        if (std::isnan(height)) {
            height =
                std::clamp(neededH, bounds.minHeight, std::max(bounds.minHeight, bounds.maxHeight));
        }
    }

    mPending.assign(items.begin(), items.end());
    mDone.clear();
    while (!mPending.empty()) {
        bool progressed = false;
        // The index moves on only past a waiting item, since erasing a placed one shifts the next
        // into its slot. An item listed after its anchor is placed in the same pass; one listed
        // before it waits for the next pass.
        for (std::size_t i = 0; i < mPending.size();) {
            DisplayObject* item = mPending[i];
            AnchorLayoutData* data = anchorData(item);
            if (data && dependsOnPending(data, mPending, item)) {
                ++i;
                continue;
            }
            if (data) {
                sizeItem(item, data, width, height);
                placeHorizontally(item, data, bounds.x, width);
                placeVertically(item, data, bounds.y, height);
            } else {
                Layout::validateItem(item);
            }
            mDone.push_back(item);
            mPending.erase(mPending.begin() + static_cast<std::ptrdiff_t>(i));
            progressed = true;
        }
        if (!progressed) {
            // Anchors that point at each other: place the rest in order.
            for (DisplayObject* item : mPending) {
                // Each item here reads its anchors where they stand at that moment, so the outcome
                // depends on the item order.
                if (AnchorLayoutData* data = anchorData(item)) {
                    placeHorizontally(item, data, bounds.x, width);
                    placeVertically(item, data, bounds.y, height);
                }
            }
            // Emptying the list ends the outer loop, which would otherwise repeat the same pass
            // forever.
            mPending.clear();
        }
    }

    // Content is at least the view port and grows only to the right and down: at width 300 and
    // origin 0, an item at x 280 with width 50 makes it 330.
    double contentRight = width;
    double contentBottom = height;
    for (DisplayObject* item : items) {
        contentRight = std::max(contentRight, item->x() + item->width() - bounds.x);
        contentBottom = std::max(contentBottom, item->y() + item->height() - bounds.y);
    }
    result.contentX = bounds.x;
    result.contentY = bounds.y;
    result.contentWidth = contentRight;
    result.contentHeight = contentBottom;
    result.viewPortWidth = width;
    result.viewPortHeight = height;
}

}  // namespace kit
