/*
 * Shows the selected page in a centred row of symbols and turns taps into steps of one page.
 * Setters only record state and invalidate; draw() then brings the symbols up to date, measures
 * them and places them. It compares the built count and selection with the current ones to choose
 * between a full rebuild and a cheap swap of two symbols.
 */
#include "PageIndicator.h"

#include <algorithm>

#include "kit/Quad.h"
#include "kit/TouchEvent.h"

namespace kit {

PageIndicator::PageIndicator() {
    setQuickHitAreaEnabled(true);
    mTouchConnection = addEventListener(EVENT_TOUCH, [this](Event& event) { onTouch(event); });
}

void PageIndicator::setPageCount(int count) {
    count = std::max(0, count);
    if (mPageCount == count) {
        return;
    }
    mPageCount = count;
    // The new count must be stored first, because setSelectedIndex() clamps against it. Going from
    // 5 pages to 3 with index 4 selected gives index 2 and raises the change event; a count of 0
    // gives index 0.
    setSelectedIndex(std::min(mSelectedIndex, std::max(0, count - 1)));
    invalidate(INVALIDATION_FLAG_DATA);
}

void PageIndicator::setSelectedIndex(int index) {
    index = std::clamp(index, 0, std::max(0, mPageCount - 1));
    if (mSelectedIndex == index) {
        return;
    }
    mSelectedIndex = index;
    invalidate(INVALIDATION_FLAG_SELECTED);
    dispatchEventWith(EVENT_CHANGE);
}

void PageIndicator::setNormalSymbolFactory(SymbolFactory factory) {
    mNormalFactory = std::move(factory);
    // A page count is never negative, so -1 cannot match it and the next draw() rebuilds every
    // symbol with the new factory.
    mBuiltCount = -1;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void PageIndicator::setSelectedSymbolFactory(SymbolFactory factory) {
    mSelectedFactory = std::move(factory);
    mBuiltCount = -1;
    invalidate(INVALIDATION_FLAG_STYLES);
}

void PageIndicator::setGap(double gap) {
    if (mGap != gap) {
        mGap = gap;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void PageIndicator::setPadding(double padding) {
    if (mPadding != padding) {
        mPadding = padding;
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void PageIndicator::rebuildSymbols() {
    removeChildren(true);
    mSymbols.clear();
    for (int i = 0; i < mPageCount; ++i) {
        const SymbolFactory& factory =
            i == mSelectedIndex && mSelectedFactory ? mSelectedFactory : mNormalFactory;
        std::unique_ptr<DisplayObject> symbol =
            factory ? factory()
                    : std::make_unique<Quad>(6, 6, i == mSelectedIndex ? 0x000000 : 0xAAAAAA);
        // A factory that returns null still gets an empty quad, so that mSymbols keeps one entry
        // per page and can be indexed by page.
        if (!symbol) {
            symbol = std::make_unique<Quad>(0, 0);
        }
        mSymbols.push_back(addChild(std::move(symbol)));
    }
    mBuiltCount = mPageCount;
    mBuiltSelected = mSelectedIndex;
}

void PageIndicator::moveSelectedSymbol() {
    // Every symbol but the selected one comes from the same factory, so a new selection only
    // trades the places of two symbols: nothing is made or disposed as the pages turn.
    const auto from = static_cast<std::size_t>(mBuiltSelected);
    const auto to = static_cast<std::size_t>(mSelectedIndex);
    DisplayObject* selected = mSymbols[from];
    DisplayObject* normal = mSymbols[to];
    // Child order and mSymbols must change together, since both follow page order. With the
    // selection going from 0 to 2, the symbols at 0 and 2 trade places and the one at 1 stays.
    setChildIndex(selected, to);
    setChildIndex(normal, from);
    std::swap(mSymbols[from], mSymbols[to]);
    mBuiltSelected = mSelectedIndex;
}

void PageIndicator::draw() {
    if (mBuiltCount != mPageCount) {
        rebuildSymbols();
    } else if (mBuiltSelected != mSelectedIndex) {
        moveSelectedSymbol();
    }
    double contentWidth = 0;
    double contentHeight = 0;
    for (DisplayObject* symbol : mSymbols) {
        contentWidth += symbol->width();
        contentHeight = std::max(contentHeight, symbol->height());
    }
    if (!mSymbols.empty()) {
        contentWidth += mGap * static_cast<double>(mSymbols.size() - 1);
    }
    saveMeasurements(contentWidth + 2 * mPadding, contentHeight + 2 * mPadding);
    // Centres the row in the final width: three symbols 6 wide with a gap of 4 take 26, so in a
    // width of 100 they start at 37, 47 and 57.
    double x = (width() - contentWidth) / 2;
    for (DisplayObject* symbol : mSymbols) {
        symbol->setPosition(x, (height() - symbol->height()) / 2);
        x += symbol->width() + mGap;
    }
}

void PageIndicator::onTouch(Event& event) {
    const TouchEvent* touchEvent = TouchEvent::from(event);
    if (!touchEvent || !isEnabled()) {
        return;
    }
    // Follows one touch at a time: its id is kept from Began until the same touch ends, and other
    // touches are ignored meanwhile.
    if (mTouchPointId < 0) {
        if (const Touch* began = touchEvent->getTouch(this, TouchPhase::Began)) {
            mTouchPointId = began->id();
        }
        return;
    }
    const Touch* touch = touchEvent->getTouch(this, TouchPhase::Ended, mTouchPointId);
    if (!touch) {
        return;
    }
    mTouchPointId = -1;
    const Point at = touch->getLocation(this);
    if (at.x < 0 || at.y < 0 || at.x > width() || at.y > height() || mSymbols.empty()) {
        return;
    }
    const DisplayObject* selected = mSymbols[static_cast<std::size_t>(mSelectedIndex)];
    const double middle = selected->x() + selected->width() / 2;
    // May ask for -1 or one past the last page; setSelectedIndex() clamps it, so a tap beyond
    // either end changes nothing and raises no event.
    setSelectedIndex(mSelectedIndex + (at.x < middle ? -1 : 1));
}

}  // namespace kit
