/*
 * Places one line of text and, when it is wider than the control, moves it on a juggler. draw()
 * chooses between standing and running after a change of text or size, and advanceTime() does the
 * moving. Leaving the stage withdraws the registration, and coming back invalidates the size so
 * that draw() chooses again.
 */
#include "views/controls/Ticker.h"

#include "AppTheme.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/access/Accessible.h"

namespace app {

Ticker::Ticker() {
    setClipContent(true);
    // The screen's title: read whole, wherever its text has run to.
    accessible().setRole(kit::access::AccessibleRole::Heading);
    accessible().setReadAsOne(true);
}

Ticker::~Ticker() = default;

void Ticker::dispose() {
    mClock.withdraw();
    kit::LayoutGroup::dispose();
}

void Ticker::initialize() {
    auto field = std::make_unique<kit::TextBlockTextRenderer>();
    field->setStyleName(AppTheme::STYLE_TEXT_LARGE);
    field->setText(mText);
    mField = addChild(std::move(field));
}

void Ticker::setText(const std::string& text) {
    if (text == mText) {
        return;
    }
    mText = text;
    accessible().setName(text);
    invalidate(INVALIDATION_FLAG_DATA);
}

void Ticker::draw() {
    const bool dataChanged = isInvalid(INVALIDATION_FLAG_DATA);
    if (dataChanged) {
        mClock.withdraw();
        mField->setText(mText);
        mField->setX(0);
    }
    kit::LayoutGroup::draw();
    // Other invalidations leave a running text where it has got to.
    if (!dataChanged && !isInvalid(INVALIDATION_FLAG_SIZE)) {
        return;
    }
    mField->validate();
    mField->setY(std::floor((height() - mField->height()) / 2));
    if (mField->width() > width()) {
        mClock.add(*this, *this);
        return;
    }
    mClock.withdraw();
    mField->setX(std::floor((width() - mField->width()) / 2));
}

void Ticker::advanceTime(double) {
    if (!mField) {
        return;
    }
    // The step is per call, not per second: a text 300 wide in a control 200 wide goes from 0 to
    // -300 in 600 calls, then starts again at 200.
    if (mField->x() + mField->width() > 0) {
        mField->setX(mField->x() - SPEED);
        return;
    }
    mField->setX(width());
}

void Ticker::onStageChanged(kit::Stage* previous) {
    if (!stage()) {
        mClock.withdraw();
    }
    kit::LayoutGroup::onStageChanged(previous);
    if (stage() && mField) {
        invalidate(INVALIDATION_FLAG_SIZE);
    }
}

}  // namespace app
