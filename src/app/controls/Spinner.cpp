/*
 * Draws a ring of bars that fade from one to the next and turns it in steps while started. start()
 * and stop() put the spinner on and off the clock that calls advanceTime, and show or hide it for
 * screen readers. A change of style or size makes draw() rebuild the bars at the origin, and the
 * next step of advanceTime spreads them over the ring.
 */
#include "controls/Spinner.h"

#include <cmath>
#include <numbers>

#include "kit/Stage.h"
#include "kit/access/Accessible.h"
#include "managers/Locale.h"

namespace app {

Spinner::Spinner() {
    setTouchable(false);
    accessible().setRole(kit::access::AccessibleRole::ProgressBar);
    accessible().setName(Locale::getString("accessibility_loading"));
    accessible().setState(kit::access::STATE_BUSY, true);
    accessible().setHidden(true);
}

Spinner::~Spinner() = default;

void Spinner::start() {
    mIsStarted = true;
    accessible().setHidden(false);
    // Off the stage it turns from the moment it joins one.
    mClock.add(*this, *this);
}

void Spinner::stop() {
    mIsStarted = false;
    accessible().setHidden(true);
    mClock.withdraw();
}

void Spinner::dispose() {
    // Taken off the clock before the base is disposed, so that no step runs on bars that are going
    // away.
    mClock.withdraw();
    kit::Control::dispose();
}

void Spinner::onStageChanged(kit::Stage* previous) {
    kit::Control::onStageChanged(previous);
    mClock.follow(*this);
}

void Spinner::setBackgroundColor(std::uint32_t color) {
    setStyle(mBackgroundColor, color);
}
void Spinner::setBackgroundAlpha(double alpha) {
    setStyle(mBackgroundAlpha, alpha);
}
void Spinner::setSegments(int segments) {
    setStyle(mSegments, segments);
}
void Spinner::setSegmentWidth(int width) {
    setStyle(mSegmentWidth, width);
}
void Spinner::setSegmentHeight(int height) {
    setStyle(mSegmentHeight, height);
}
void Spinner::setInnerRadius(double radius) {
    setStyle(mInnerRadius, radius);
}
void Spinner::setColor(std::uint32_t color) {
    setStyle(mColor, color);
}

void Spinner::initialize() {
    auto background = std::make_unique<kit::Quad>(64, 64, 0xFFFFFF);
    // The size and colour here are placeholders: draw() sets the real ones, and zero alpha keeps
    // the quad unseen until then.
    background->setAlpha(0);
    mBackground = addChild(std::move(background));
    mBarContainer = addChild(std::make_unique<kit::Sprite>());
}

void Spinner::rebuildBars() {
    // The container owns the bars and mBars holds only plain pointers to them, so both are emptied
    // together.
    mBarContainer->removeChildren(true);
    mBars.clear();
    const int count = std::max(0, mSegments);
    mBars.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        auto bar = std::make_unique<kit::Quad>(mSegmentWidth, mSegmentHeight, mColor);
        // Pivots at the centre make each bar turn about its own middle and let advanceTime place
        // it by that point.
        bar->setPivotX(mSegmentWidth * 0.5);
        bar->setPivotY(mSegmentHeight * 0.5);
        mBars.push_back(mBarContainer->addChild(std::move(bar)));
    }
    mCurrentAngle = 0;
    // Twelve segments give steps of 30 degrees. A count of zero or less leaves no bars, and the
    // test avoids dividing by zero.
    mAngleStep = count > 0 ? 2 * std::numbers::pi / count : 0;
    // The radius runs to a bar's centre, so half its width is added to keep the inner end at
    // mInnerRadius: 10 with a width of 8 gives 14.
    mRealRadius = mInnerRadius + mSegmentWidth * 0.5;
}

void Spinner::draw() {
    const bool stylesInvalid = isInvalid(INVALIDATION_FLAG_STYLES);
    const bool sizeInvalid = isInvalid(INVALIDATION_FLAG_SIZE);
    if (stylesInvalid || sizeInvalid) {
        mBackground->setColor(mBackgroundColor);
        mBackground->setAlpha(mBackgroundAlpha);
        rebuildBars();
        // Every bar sits at the origin until the first step, so this is one bar's size;
        // users size the spinner by layout.
        auto bounds = mBarContainer->bounds(mBarContainer);
        saveMeasurements(bounds.width, bounds.height);
    }
    if (sizeInvalid) {
        mBackground->setWidth(width());
        mBackground->setHeight(height());
        mBarContainer->setPosition(width() * 0.5, height() * 0.5);
    }
}

void Spinner::advanceTime(double) {
    // Counts calls, not seconds: with mSpeed at 3, two calls return here and the third moves the
    // bars.
    if (++mFrameCount < mSpeed) {
        return;
    }
    mFrameCount = 0;
    const double segments = static_cast<double>(mBars.size());
    for (std::size_t i = 0; i < mBars.size(); ++i) {
        const double angle = mAngleStep * static_cast<double>(i) + mCurrentAngle;
        kit::Quad* bar = mBars[i];
        bar->setPosition(mRealRadius * std::cos(angle), mRealRadius * std::sin(angle));
        bar->setRotation(angle);
        // Of twelve bars the first is invisible and the last has alpha 11/12. As the whole ring
        // then advances by one step, each bar lands where its neighbour was and the fade appears
        // to travel round.
        bar->setAlpha(static_cast<double>(i) / segments);
    }
    mCurrentAngle += mAngleStep;
}

}  // namespace app
