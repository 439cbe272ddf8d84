/*
 * Keeps a control's size, styles and dirty flags, and gathers changes into batched redraws. A
 * setter compares, stores and calls invalidate(), which queues the control on its stage;
 * validate() later spends the gathered flags on one draw(). Initialisation runs once, on joining a
 * stage or on the first validation, and ends by applying styles. Measured sizes come back through
 * saveMeasurements() into setSizeInternal(), which informs a parent control and raises the resize
 * event.
 */
#include "Control.h"

#include <algorithm>

#include "kit/Stage.h"

namespace kit {

namespace {
// NaN marks an unset size and never equals itself, so a plain == would take clearing an already
// clear size for a change.
bool same(double a, double b) {
    return a == b || (std::isnan(a) && std::isnan(b));
}
}  // namespace

// Data without an owner changes silently. With one, the parent control hears first and then the
// listeners, the same order as in setLayoutDataImpl().
void LayoutData::changed() {
    if (mOwner) {
        mOwner->notifyParentOfLayoutChange();
        mOwner->dispatchEventWith(Control::EVENT_LAYOUT_DATA_CHANGE);
    }
}

Control::Control() = default;

Control::~Control() {
    // The base destructor clears up later, so stage() still works here and the queue is not left
    // with a dangling pointer.
    if (Stage* s = stage()) {
        s->validationQueue().remove(*this);
    }
}

void Control::invalidate(Flags flags) {
    // Flags raised while draw() runs are kept apart, because validate() overwrites mFlags
    // afterwards. If a draw for SIZE raises DATA, isInvalid(DATA) stays false during that draw and
    // DATA becomes the work of the next one.
    if (mValidating) {
        mDelayedFlags |= flags;
    } else {
        mFlags |= flags;
    }
    setRequiresRedraw();
    Stage* s = stage();
    // Before initialisation the flags only collect; onStageChanged() queues the control once it is
    // ready.
    if (s && mInitialized && !mInQueue) {
        s->validationQueue().add(*this);
    }
}

bool Control::isInvalid(Flags flags) const {
    return (mFlags & flags) != 0;
}

void Control::validate() {
    if (isDisposed() || mValidating) {
        return;
    }
    // Must come before the flag test: initializeNow() sets every flag, so the first validation
    // draws even when no setter was called.
    if (!mInitialized) {
        initializeNow();
    }
    if (mFlags == 0) {
        return;
    }
    mValidating = true;
    draw();
    mValidating = false;
    mFlags = mDelayedFlags;
    mDelayedFlags = 0;
    const bool first = !mCreated;
    mCreated = true;
    if (mFlags != 0 && stage() && !mInQueue) {
        stage()->validationQueue().add(*this);
    }
    // Raised last, when the flags are settled and mValidating is off, so a listener may invalidate
    // or validate this control again.
    if (first) {
        dispatchEventWith(EVENT_CREATION_COMPLETE);
    }
}

int Control::depth() const {
    int result = 0;
    const DisplayObject* object = this;
    // For a grandchild of the stage the walk takes two steps and gives 2. Off the stage it runs to
    // the root and the count is dropped for -1.
    while (object && object != stage()) {
        object = object->parent();
        ++result;
    }
    return stage() ? result : -1;
}

void Control::initializeNow() {
    if (mInitialized || mInitializing) {
        return;
    }
    // Stops a nested call, for example from validate() inside initialize(), from running
    // initialize() twice.
    mInitializing = true;
    initialize();
    mFlags |= INVALIDATION_FLAG_ALL;
    mInitializing = false;
    mInitialized = true;
    // Listeners run before the styles are applied, so style names or a provider they set are only
    // stored and then picked up by the single applyStyles() below.
    dispatchEventWith(EVENT_INITIALIZE);
    applyStyles();
}

void Control::applyStyles() {
    StyleProvider* provider = styleProvider();
    if (!provider) {
        return;
    }
    // While this is set, processStyleRestriction() treats setter calls as coming from the theme
    // rather than the user.
    mApplyingStyles = true;
    provider->applyStyles(*this);
    mApplyingStyles = false;
    mStylesApplied = true;
}

void Control::onStageChanged(Stage* previous) {
    if (previous) {
        previous->validationQueue().remove(*this);
    }
    Stage* s = stage();
    if (!s) {
        return;
    }
    initializeNow();
    // Flags raised off the stage are still pending here. Styling in initializeNow() may already
    // have queued the control, hence the mInQueue test.
    if (mFlags != 0 && !mInQueue) {
        s->validationQueue().add(*this);
    }
}

void Control::setWidth(double width) {
    if (same(mExplicitWidth, width)) {
        return;
    }
    mExplicitWidth = width;
    // A cleared width keeps the old actual width until draw() measures again, whereas a number
    // takes effect at once, so width() is right before the next validation.
    if (std::isnan(width)) {
        invalidate(INVALIDATION_FLAG_SIZE);
        return;
    }
    setSizeInternal(width, mActualHeight, true);
}

void Control::setHeight(double height) {
    if (same(mExplicitHeight, height)) {
        return;
    }
    mExplicitHeight = height;
    if (std::isnan(height)) {
        invalidate(INVALIDATION_FLAG_SIZE);
        return;
    }
    setSizeInternal(mActualWidth, height, true);
}

void Control::setMinWidth(double minWidth) {
    if (same(mExplicitMinWidth, minWidth)) {
        return;
    }
    mExplicitMinWidth = minWidth;
    // When cleared, the last minimum stays in force until saveMeasurements() replaces it with the
    // measured one.
    if (!std::isnan(minWidth)) {
        mActualMinWidth = minWidth;
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::setMinHeight(double minHeight) {
    if (same(mExplicitMinHeight, minHeight)) {
        return;
    }
    mExplicitMinHeight = minHeight;
    if (!std::isnan(minHeight)) {
        mActualMinHeight = minHeight;
    }
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::setMaxWidth(double maxWidth) {
    if (same(mExplicitMaxWidth, maxWidth)) {
        return;
    }
    mExplicitMaxWidth = maxWidth;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::setMaxHeight(double maxHeight) {
    if (same(mExplicitMaxHeight, maxHeight)) {
        return;
    }
    mExplicitMaxHeight = maxHeight;
    invalidate(INVALIDATION_FLAG_SIZE);
}

void Control::setEnabled(bool enabled) {
    if (mEnabled == enabled) {
        return;
    }
    mEnabled = enabled;
    invalidate(INVALIDATION_FLAG_STATE);
}

void Control::setIncludeInLayout(bool include) {
    if (mIncludeInLayout == include) {
        return;
    }
    mIncludeInLayout = include;
    notifyParentOfLayoutChange();
}

void Control::setLayoutDataImpl(std::unique_ptr<LayoutData> layoutData) {
    // The back pointers must follow ownership, since changed() reports through mOwner.
    if (mLayoutData) {
        mLayoutData->mOwner = nullptr;
    }
    mLayoutData = std::move(layoutData);
    if (mLayoutData) {
        mLayoutData->mOwner = this;
    }
    notifyParentOfLayoutChange();
    dispatchEventWith(EVENT_LAYOUT_DATA_CHANGE);
}

void Control::addStyleName(std::string_view name) {
    if (name.empty() || hasStyleName(name)) {
        return;
    }
    mStyleNames.emplace_back(name);
    // Before the first styling names just accumulate; later a change runs the provider again over
    // the whole list.
    if (mStylesApplied) {
        applyStyles();
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

void Control::removeStyleName(std::string_view name) {
    auto it = std::find(mStyleNames.begin(), mStyleNames.end(), name);
    if (it == mStyleNames.end()) {
        return;
    }
    mStyleNames.erase(it);
    if (mStylesApplied) {
        applyStyles();
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

bool Control::hasStyleName(std::string_view name) const {
    return std::find(mStyleNames.begin(), mStyleNames.end(), name) != mStyleNames.end();
}

void Control::setStyleName(std::string_view name) {
    if (mStyleNames.size() == 1 && mStyleNames.front() == name) {
        return;
    }
    mStyleNames.clear();
    if (!name.empty()) {
        mStyleNames.emplace_back(name);
    }
    if (mStylesApplied) {
        applyStyles();
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

StyleProvider* Control::styleProvider() const {
    // The custom provider is borrowed, not owned, so it must outlive its use by this control.
    if (mCustomStyleProvider) {
        return mCustomStyleProvider;
    }
    return const_cast<Control*>(this)->defaultStyleProvider();
}

void Control::setStyleProvider(StyleProvider* provider) {
    mCustomStyleProvider = provider;
    if (mStylesApplied) {
        applyStyles();
        invalidate(INVALIDATION_FLAG_STYLES);
    }
}

// A user call records the bit and is accepted; a theme call is refused if the bit is recorded.
// After the user sets the property with bit 4, the theme gets false for 4 but true for 8. All
// classes of one control share this mask, so their bits must differ.
bool Control::processStyleRestriction(std::uint64_t propertyBit) {
    if (mApplyingStyles) {
        return (mRestrictedStyles & propertyBit) == 0;
    }
    mRestrictedStyles |= propertyBit;
    return true;
}

Rectangle Control::bounds(const DisplayObject* targetSpace) const {
    Rectangle local{0, 0, mActualWidth, mActualHeight};
    if (clipRect()) {
        local = local.intersection(*clipRect());
    }
    return transformationMatrixTo(targetSpace).transformRect(local);
}

DisplayObject* Control::hitTest(Point local) {
    DisplayObject* hit = DisplayObjectContainer::hitTest(local);
    // A null hit can also mean hidden, untouchable or clipped, so those conditions are tested
    // again before the control claims the point for itself.
    if (hit || !mQuickHitArea || !visible() || !touchable()) {
        return hit;
    }
    if (clipRect() && !clipRect()->contains(local.x, local.y)) {
        return nullptr;
    }
    return localBounds().contains(local.x, local.y) ? this : nullptr;
}

bool Control::saveMeasurements(double width, double height, double minWidth, double minHeight) {
    mMeasuredWidth = width;
    mMeasuredHeight = height;
    mActualMinWidth = std::isnan(mExplicitMinWidth) ? minWidth : mExplicitMinWidth;
    mActualMinHeight = std::isnan(mExplicitMinHeight) ? minHeight : mExplicitMinHeight;
    double newWidth = mExplicitWidth;
    if (std::isnan(newWidth)) {
        // The upper bound is raised to the minimum because std::clamp needs ordered bounds, so the
        // minimum wins: a measured 120 with maximum 100 gives 100, but with minimum 150 it gives
        // 150. An explicit size skips the clamp.
        newWidth = std::clamp(width, mActualMinWidth, std::max(mActualMinWidth, mExplicitMaxWidth));
    }
    double newHeight = mExplicitHeight;
    if (std::isnan(newHeight)) {
        newHeight =
            std::clamp(height, mActualMinHeight, std::max(mActualMinHeight, mExplicitMaxHeight));
    }
    const bool changed = newWidth != mActualWidth || newHeight != mActualHeight;
    // Called from draw(), so it must not invalidate: that would put SIZE in the delayed flags and
    // cause another draw after each size change.
    setSizeInternal(newWidth, newHeight, false);
    return changed;
}

void Control::setSizeInternal(double width, double height, bool canInvalidate) {
    if (width == mActualWidth && height == mActualHeight) {
        return;
    }
    // Both sides are stored before anyone is told, so the parent and the listeners read the final
    // size.
    mActualWidth = width;
    mActualHeight = height;
    if (canInvalidate) {
        invalidate(INVALIDATION_FLAG_SIZE);
    }
    setRequiresRedraw();
    notifyParentOfLayoutChange();
    dispatchEventWith(EVENT_RESIZE);
}

void Control::notifyParentOfLayoutChange() {
    // Only a direct parent that is a Control hears of it; a plain container or no parent ends the
    // notice here.
    if (auto* parentControl = dynamic_cast<Control*>(parent())) {
        parentControl->onChildLayoutChanged(*this);
    }
}

}  // namespace kit
