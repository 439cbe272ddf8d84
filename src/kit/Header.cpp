/*
 * Measures and places the contents of a title bar in draw(). The setters invalidate and leave all
 * positions to that pass, which measures the rows and the title first, hands the result to
 * saveMeasurements() and then works from the width and height it reads back. The slots hold plain
 * pointers to children that the display list owns, so replaceItems() is where ownership enters and
 * leaves. Styled setters ask processStyleRestriction() first and change nothing when it answers
 * false.
 */
#include "Header.h"

#include <algorithm>
#include <cmath>

#include "kit/TextBlockTextRenderer.h"
#include "kit/access/Accessible.h"

namespace kit {

namespace {
// A control's size can be stale until it has validated, so it does that before its width and
// height are read; other display objects are taken as they are.
Point validatedSize(DisplayObject* item) {
    if (auto* control = dynamic_cast<Control*>(item)) {
        control->validate();
    }
    return {item->width(), item->height()};
}
}  // namespace

Header::Header() = default;

void Header::initialize() {
    auto renderer = std::make_unique<TextBlockTextRenderer>();
    renderer->addStyleName(mCustomTitleStyleName);
    mTitleRenderer = addChild(std::move(renderer));
    mTitleRenderer->accessible().setRole(access::AccessibleRole::Heading);
}

void Header::setTitle(std::string_view title) {
    if (mTitle != title) {
        mTitle = title;
        invalidate(INVALIDATION_FLAG_DATA);
    }
}

void Header::setCustomTitleStyleName(std::string_view name) {
    if (!processStyleRestriction(STYLE_TITLE_STYLE) || mCustomTitleStyleName == name) {
        return;
    }
    if (mTitleRenderer) {
        // The old name has to come off while the field still holds it; the field is overwritten
        // below.
        mTitleRenderer->removeStyleName(mCustomTitleStyleName);
        mTitleRenderer->addStyleName(name);
    }
    mCustomTitleStyleName = name;
    invalidate(INVALIDATION_FLAG_STYLES);
}

// Swaps the contents of one slot. Old items leave the display list before new ones join it and go
// back to the caller, who destroys them by dropping the result. Null entries in the new list are
// skipped, so draw() needs no check for them.
Header::Items Header::replaceItems(std::vector<DisplayObject*>& slot, Items items) {
    Items previous;
    for (DisplayObject* item : slot) {
        if (auto owned = removeChild(item)) {
            previous.push_back(std::move(owned));
        }
    }
    slot.clear();
    for (auto& item : items) {
        if (item) {
            slot.push_back(addChild(std::move(item)));
        }
    }
    invalidate(INVALIDATION_FLAG_LAYOUT);
    return previous;
}

Header::Items Header::setLeftItems(Items items) {
    return replaceItems(mLeft, std::move(items));
}
Header::Items Header::setCenterItems(Items items) {
    return replaceItems(mCenter, std::move(items));
}
Header::Items Header::setRightItems(Items items) {
    return replaceItems(mRight, std::move(items));
}

void Header::setBackgroundSkin(std::unique_ptr<DisplayObject> skin) {
    if (!processStyleRestriction(STYLE_SKIN)) {
        return;
    }
    if (mBackground) {
        removeChild(mBackground, true);
        mBackground = nullptr;
    }
    if (skin) {
        // Taken before draw() stretches the skin to the bar: it is the skin's own size that sets a
        // minimum, so the bar can become smaller again after having been large.
        mBackgroundSize = {skin->width(), skin->height()};
        mBackground = addChildAt(std::move(skin), 0);
    }
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Header::setStyled(double& field, double value, std::uint64_t bit) {
    if (!processStyleRestriction(bit) || field == value) {
        return;
    }
    field = value;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void Header::setPadding(double padding) {
    setPaddingTop(padding);
    setPaddingRight(padding);
    setPaddingBottom(padding);
    setPaddingLeft(padding);
}
void Header::setPaddingTop(double value) {
    setStyled(mPaddingTop, value, STYLE_PADDING_TOP);
}
void Header::setPaddingRight(double value) {
    setStyled(mPaddingRight, value, STYLE_PADDING_RIGHT);
}
void Header::setPaddingBottom(double value) {
    setStyled(mPaddingBottom, value, STYLE_PADDING_BOTTOM);
}
void Header::setPaddingLeft(double value) {
    setStyled(mPaddingLeft, value, STYLE_PADDING_LEFT);
}
void Header::setGap(double gap) {
    setStyled(mGap, gap, STYLE_GAP);
}
void Header::setTitleGap(double gap) {
    setStyled(mTitleGap, gap, STYLE_TITLE_GAP);
}

void Header::setUseExtraPaddingForOSStatusBar(bool use) {
    if (mUseStatusBarPadding != use) {
        mUseStatusBarPadding = use;
        invalidate(INVALIDATION_FLAG_SIZE);
    }
}

void Header::setOSStatusBarHeight(double height) {
    if (mStatusBarHeight != height) {
        mStatusBarHeight = height;
        invalidate(INVALIDATION_FLAG_SIZE);
    }
}

void Header::draw() {
    const bool showTitle = mCenter.empty() && !mTitle.empty();
    mTitleRenderer->setText(mTitle);
    mTitleRenderer->setVisible(showTitle);

    double leftWidth = 0;
    double rightWidth = 0;
    double centerWidth = 0;
    double tallest = 0;
    auto measureRow = [&](const std::vector<DisplayObject*>& row, double& total) {
        for (DisplayObject* item : row) {
            const Point size = validatedSize(item);
            total += size.x;
            tallest = std::max(tallest, size.y);
        }
        if (!row.empty()) {
            // Gaps lie between items only: three items 40 wide with a gap of 10 give 140. The
            // check for an empty row keeps size() - 1 from wrapping round, as the size is
            // unsigned.
            total += mGap * static_cast<double>(row.size() - 1);
        }
    };
    measureRow(mLeft, leftWidth);
    measureRow(mRight, rightWidth);
    measureRow(mCenter, centerWidth);
    Point title{0, 0};
    if (showTitle) {
        // An earlier pass may have narrowed the title to the room it had; without the reset that
        // width would be measured as its natural one.
        mTitleRenderer->resetWidth();
        title = validatedSize(mTitleRenderer);
        tallest = std::max(tallest, title.y);
    }
    const double top = mPaddingTop + extraTop();
    // The minimum height is that of the bar below the status bar: the items' row is never
    // lower than it leaves, so the bar keeps its height whichever items it shows.
    if (!std::isnan(explicitMinHeight())) {
        // With a minimum of 44, paddings of 5 and a status bar of 20, the row gets 44 - 10 = 34
        // and the bar 34 + 25 + 5 = 64.
        tallest = std::max(tallest, explicitMinHeight() - mPaddingTop - mPaddingBottom);
    }
    const double sideWidths = leftWidth + rightWidth + (showTitle ? title.x : centerWidth);
    saveMeasurements(
        std::max(mBackgroundSize.x, sideWidths + mPaddingLeft + mPaddingRight + 2 * mTitleGap),
        std::max(mBackgroundSize.y, tallest + top + mPaddingBottom));

    const double w = width();
    const double h = height();
    if (mBackground) {
        mBackground->setPosition(0, 0);
        mBackground->setSize(w, h);
    }
    // The middle of the row below the status bar, not of the whole bar: with the numbers above, 25
    // + (64 - 30) / 2 = 42.
    const double middle = top + (h - top - mPaddingBottom) / 2;
    double x = mPaddingLeft;
    for (DisplayObject* item : mLeft) {
        item->setPosition(x, middle - item->height() / 2);
        x += item->width() + mGap;
    }
    x = w - mPaddingRight - rightWidth;
    for (DisplayObject* item : mRight) {
        item->setPosition(x, middle - item->height() / 2);
        x += item->width() + mGap;
    }
    x = (w - centerWidth) / 2;
    for (DisplayObject* item : mCenter) {
        item->setPosition(x, middle - item->height() / 2);
        x += item->width() + mGap;
    }
    if (!showTitle) {
        return;
    }
    // Centred on the bar when it fits there, else between the side items, shortened if need be.
    const double leftEdge = mPaddingLeft + (mLeft.empty() ? 0 : leftWidth + mTitleGap);
    const double rightEdge = w - mPaddingRight - (mRight.empty() ? 0 : rightWidth + mTitleGap);
    const double room = std::max(0.0, rightEdge - leftEdge);
    double titleWidth = title.x;
    mTitleFits = titleWidth <= room;
    if (titleWidth > room) {
        mTitleRenderer->setWidth(room);
        mTitleRenderer->validate();
        titleWidth = room;
    }
    double titleX = (w - titleWidth) / 2;
    if (titleX < leftEdge || titleX + titleWidth > rightEdge) {
        // In a bar 300 wide with paddings and a title gap of 10 and 60 of left items, the room
        // runs from 80 to 290. A title of 180 centred on the bar would start at 60, over the
        // items, so it starts at 80 + (210 - 180) / 2 = 95.
        titleX = leftEdge + (room - titleWidth) / 2;
    }
    mTitleRenderer->setPosition(titleX, middle - mTitleRenderer->height() / 2);
}

}  // namespace kit
