/*
 * Turns touches into up, down, hover and disabled states, raises the triggered event, and arranges
 * a skin, an icon and a label for the current state. Touch handling records a raw touch state,
 * refreshState() maps it through the overridable stateName(), and changeState() stores the
 * outcome, tells the label and invalidates. In the redraw pass draw() chooses the visible
 * children, and layoutContent() measures and places them. Skins, icons and the label are owned by
 * the container; the pointers and maps here just refer to them.
 */
#include "Button.h"

#include <algorithm>
#include <cmath>

#include "kit/ImageSkin.h"
#include "kit/Scroller.h"
#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "kit/TouchEvent.h"
#include "kit/access/AccessibleDescription.h"

namespace kit {

namespace {
// The cast yields null for a null object or one of another type, so callers can pass whatever
// child they have.
void bindSkin(DisplayObject* object, StateContext* context) {
    if (auto* skin = dynamic_cast<ImageSkin*>(object)) {
        skin->setStateContext(context);
    }
}

// A control is validated first so that its size is current. Null gives 0 by 0, which lets
// layoutContent() do its sums without a special case for a missing icon.
Point sizeOf(DisplayObject* object) {
    if (!object) {
        return {0, 0};
    }
    if (auto* control = dynamic_cast<Control*>(object)) {
        control->validate();
    }
    return {object->width(), object->height()};
}
}  // namespace

Button::Button() {
    setQuickHitAreaEnabled(true);
    mTouchConnection = addEventListener(EVENT_TOUCH, [this](Event& event) { onTouch(event); });
    mPressCancelConnection = addEventListener(Scroller::EVENT_PRESS_CANCEL,
                                              [this](Event& event) { onPressCancel(event); });
}

Button::~Button() {
    // The skins are children and go with the container; unbind them first.
    for (std::size_t i = 0; i < numChildren(); ++i) {
        // Member destructors run before those of the base classes, so a skin still bound would
        // point to a context whose state is already gone.
        bindSkin(getChildAt(i), nullptr);
    }
}

void Button::initialize() {
    createLabel();
}

void Button::createLabel() {
    if (mLabelRenderer) {
        removeChild(mLabelRenderer, true);
        mLabelRenderer = nullptr;
    }
    std::unique_ptr<BaseTextRenderer> renderer =
        mLabelFactory ? mLabelFactory() : std::make_unique<TextBlockTextRenderer>();
    // A factory may return null. The button then works without a label, which the other methods
    // test for.
    if (!renderer) {
        return;
    }
    renderer->addStyleName(mCustomLabelStyleName);
    // The new renderer has missed earlier state changes, so it is brought up to date here. Its
    // text follows in draw().
    renderer->setCurrentState(mCurrentState);
    mLabelRenderer = addChild(std::move(renderer));
}

void Button::setLabel(std::string_view label) {
    if (mLabel == label) {
        return;
    }
    mLabel = label;
    invalidate(INVALIDATION_FLAG_DATA);
}

void Button::setLabelFactory(LabelFactory factory) {
    mLabelFactory = std::move(factory);
    // Before initialization the factory is just stored, and initialize() builds the label with it.
    if (isInitialized()) {
        createLabel();
    }
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

void Button::setCustomLabelStyleName(std::string_view name) {
    if (!processStyleRestriction(STYLE_LABEL_STYLE) || mCustomLabelStyleName == name) {
        return;
    }
    // Done before the field is overwritten, because the old name is needed to take it off the
    // renderer.
    if (mLabelRenderer) {
        mLabelRenderer->removeStyleName(mCustomLabelStyleName);
        mLabelRenderer->addStyleName(name);
    }
    mCustomLabelStyleName = name;
    invalidate(INVALIDATION_FLAG_TEXT_RENDERER);
}

void Button::setDefaultSkin(std::unique_ptr<DisplayObject> skin) {
    // On refusal the skin passed in is destroyed with the parameter, and the present one stays.
    if (!processStyleRestriction(STYLE_SKIN)) {
        return;
    }
    mDefaultSkin = swapChild(mDefaultSkin, std::move(skin), true);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Button::setSkinForState(std::string_view state, std::unique_ptr<DisplayObject> skin) {
    if (!processStyleRestriction(STYLE_SKIN)) {
        return;
    }
    swapForState(mSkins, state, std::move(skin), true);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Button::setDefaultIcon(std::unique_ptr<DisplayObject> icon) {
    if (!processStyleRestriction(STYLE_ICON)) {
        return;
    }
    mDefaultIcon = swapChild(mDefaultIcon, std::move(icon), false);
    invalidate(INVALIDATION_FLAG_SKIN);
}

void Button::setIconForState(std::string_view state, std::unique_ptr<DisplayObject> icon) {
    if (!processStyleRestriction(STYLE_ICON)) {
        return;
    }
    swapForState(mIcons, state, std::move(icon), false);
    invalidate(INVALIDATION_FLAG_SKIN);
}

DisplayObject* Button::swapChild(DisplayObject* old, std::unique_ptr<DisplayObject> value,
                                 bool isSkin) {
    if (old) {
        // Erased together with the object, so that no entry is left under the address of a removed
        // skin.
        mSkinSizes.erase(old);
        removeChild(old, true);
    }
    if (!value) {
        return nullptr;
    }
    if (isSkin) {
        // Recorded before layoutContent() stretches the skin. If a 40 by 20 skin stretched to 200
        // by 60 were read later, 200 by 60 would become the button's smallest size and it could
        // not shrink again.
        mSkinSizes[value.get()] = {value->width(), value->height()};
    }
    // Index 0 puts a skin behind the label and the icons.
    DisplayObject* added = isSkin ? addChildAt(std::move(value), 0) : addChild(std::move(value));
    bindSkin(added, this);
    return added;
}

void Button::swapForState(StateMap& byState, std::string_view state,
                          std::unique_ptr<DisplayObject> value, bool isSkin) {
    auto it = byState.find(state);
    DisplayObject* old = it != byState.end() ? it->second : nullptr;
    // The entry goes first and comes back just for a non-null value. Passing null thus clears the
    // state's own look, and pick() falls back to the default.
    if (it != byState.end()) {
        byState.erase(it);
    }
    if (DisplayObject* added = swapChild(old, std::move(value), isSkin)) {
        byState.emplace(std::string(state), added);
    }
}

void Button::setIconPosition(IconPosition position) {
    setStyled(mIconPosition, position, STYLE_ICON_POSITION, INVALIDATION_FLAG_STYLES);
}
void Button::setGap(double gap) {
    setStyled(mGap, gap, STYLE_GAP, INVALIDATION_FLAG_STYLES);
}
// Goes through the four setters so that each side is checked against its own style bit.
void Button::setPadding(double padding) {
    setPaddingTop(padding);
    setPaddingRight(padding);
    setPaddingBottom(padding);
    setPaddingLeft(padding);
}
void Button::setPaddingTop(double value) {
    setStyled(mPaddingTop, value, STYLE_PADDING_TOP, INVALIDATION_FLAG_STYLES);
}
void Button::setPaddingRight(double value) {
    setStyled(mPaddingRight, value, STYLE_PADDING_RIGHT, INVALIDATION_FLAG_STYLES);
}
void Button::setPaddingBottom(double value) {
    setStyled(mPaddingBottom, value, STYLE_PADDING_BOTTOM, INVALIDATION_FLAG_STYLES);
}
void Button::setPaddingLeft(double value) {
    setStyled(mPaddingLeft, value, STYLE_PADDING_LEFT, INVALIDATION_FLAG_STYLES);
}
void Button::setHorizontalAlign(HorizontalAlign align) {
    setStyled(mHorizontalAlign, align, STYLE_HORIZONTAL_ALIGN, INVALIDATION_FLAG_STYLES);
}
void Button::setVerticalAlign(VerticalAlign align) {
    setStyled(mVerticalAlign, align, STYLE_VERTICAL_ALIGN, INVALIDATION_FLAG_STYLES);
}
// The four offset setters share one style bit, so a restriction is decided for them together,
// unlike the padding sides.
void Button::setIconOffsetX(double offset) {
    setStyled(mIconOffsetX, offset, STYLE_OFFSETS, INVALIDATION_FLAG_STYLES);
}
void Button::setIconOffsetY(double offset) {
    setStyled(mIconOffsetY, offset, STYLE_OFFSETS, INVALIDATION_FLAG_STYLES);
}
void Button::setLabelOffsetX(double offset) {
    setStyled(mLabelOffsetX, offset, STYLE_OFFSETS, INVALIDATION_FLAG_STYLES);
}
void Button::setLabelOffsetY(double offset) {
    setStyled(mLabelOffsetY, offset, STYLE_OFFSETS, INVALIDATION_FLAG_STYLES);
}

void Button::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    // Forgets a press in progress, so lifting that finger after the button is enabled again does
    // not trigger it.
    if (!enabled) {
        mTouchPointId = -1;
    }
    mTouchState = enabled ? std::string(STATE_UP) : std::string(STATE_DISABLED);
    refreshState();
}

std::string Button::stateName(std::string_view touchState) const {
    return std::string(touchState);
}

// The raw touch state is kept apart from the mapped name, so a subclass whose mapping changes can
// call this without a new touch.
void Button::refreshState() {
    changeState(stateName(mTouchState));
}

void Button::changeState(std::string_view state) {
    // Repeated touch moves ask for the same state again and again; stopping here spares a redraw
    // and an event each time.
    if (mCurrentState == state) {
        return;
    }
    mCurrentState = state;
    if (mLabelRenderer) {
        mLabelRenderer->setCurrentState(state);
    }
    invalidate(INVALIDATION_FLAG_STATE);
    // Raised after the field is set, so that listeners reading currentState() get the new state.
    dispatchEventWith(EVENT_STATE_CHANGE);
}

void Button::trigger() {
    dispatchEventWith(EVENT_TRIGGERED);
}

void Button::onTouch(Event& event) {
    const TouchEvent* touchEvent = TouchEvent::from(event);
    if (!touchEvent) {
        return;
    }
    if (!isEnabled()) {
        mTouchPointId = -1;
        return;
    }
    auto setTouchState = [this](std::string_view state) {
        mTouchState = state;
        refreshState();
    };
    // While one touch is tracked, events without it are ignored: a second finger neither presses
    // the button nor changes its state until the first is released.
    if (mTouchPointId >= 0) {
        const Touch* touch = touchEvent->getTouch(this, std::nullopt, mTouchPointId);
        if (!touch) {
            return;
        }
        const DisplayObject* hit =
            stage() ? stage()->hitTest({touch->globalX(), touch->globalY()}) : nullptr;
        const bool inside = isAncestorOf(hit);
        if (touch->phase() == TouchPhase::Moved) {
            // Sliding off shows the up state and sliding back the down state. The touch stays
            // tracked meanwhile, so a release inside still triggers.
            setTouchState(inside || mKeepDownStateOnRollOut ? STATE_DOWN : STATE_UP);
        } else if (touch->phase() == TouchPhase::Ended) {
            // The press is closed before trigger(), so a listener finds the button at rest.
            mTouchPointId = -1;
            setTouchState(STATE_UP);
            if (inside) {
                trigger();  // last: a listener may dispose of the button
            }
        }
        return;
    }
    if (const Touch* began = touchEvent->getTouch(this, TouchPhase::Began)) {
        mTouchPointId = began->id();
        setTouchState(STATE_DOWN);
        return;
    }
    if (touchEvent->getTouch(this, TouchPhase::Hover)) {
        setTouchState(STATE_HOVER);
        return;
    }
    // Nothing begins or hovers here, as when the pointer has moved away, so the hover look ends.
    setTouchState(STATE_UP);
}

void Button::onPressCancel(Event& event) {
    const int* touchId = event.dataAs<int>();
    // The last test covers an event that carries -1: it would equal the idle value although no
    // press is tracked.
    if (!touchId || *touchId != mTouchPointId || mTouchPointId < 0) {
        return;
    }
    // With the id cleared, the later end of this touch no longer reaches the branch that triggers.
    mTouchPointId = -1;
    mTouchState = STATE_UP;
    refreshState();
}

// With skins for "up" and "down" alone, a hovered button gets the default, which may be null.
DisplayObject* Button::pick(const StateMap& byState, DisplayObject* fallback) const {
    auto it = byState.find(mCurrentState);
    return it != byState.end() ? it->second : fallback;
}

// Children are hidden rather than removed, so a state change leaves the child list alone. A null
// `current` hides the whole set.
void Button::showOnly(const StateMap& byState, DisplayObject* fallback, DisplayObject* current) {
    if (fallback) {
        fallback->setVisible(fallback == current);
    }
    for (const auto& [state, object] : byState) {
        object->setVisible(object == current);
    }
}

void Button::showCurrent() {
    mCurrentSkin = pick(mSkins, mDefaultSkin);
    mCurrentIcon = pick(mIcons, mDefaultIcon);
    showOnly(mSkins, mDefaultSkin, mCurrentSkin);
    showOnly(mIcons, mDefaultIcon, mCurrentIcon);
}

void Button::draw() {
    showCurrent();
    if (mLabelRenderer) {
        // Text, visibility and enabled state go to the label before layoutContent() measures it,
        // as they can change its size or format.
        mLabelRenderer->setText(mLabel);
        mLabelRenderer->setVisible(!mLabel.empty());
        mLabelRenderer->setEnabled(isEnabled());
    }
    layoutContent();
}

void Button::layoutContent() {
    const bool hasLabel = mLabelRenderer && !mLabel.empty();
    const Point icon = sizeOf(mCurrentIcon);
    const bool horizontal =
        mIconPosition == IconPosition::Left || mIconPosition == IconPosition::Right;
    // With a fixed width the label gets what is left over. At width 200, side paddings of 10, an
    // icon 24 wide beside it and a gap of 6, that is 200 - 20 - 30 = 150. An icon above or below
    // takes nothing from it.
    if (hasLabel && !std::isnan(explicitWidth())) {
        const double room = explicitWidth() - mPaddingLeft - mPaddingRight -
                            (mCurrentIcon && horizontal ? icon.x + mGap : 0);
        mLabelRenderer->setMaxWidth(std::max(0.0, room));
    }
    // Measured after the maximum width is set, so that the limit shows in the size.
    const Point label = hasLabel ? sizeOf(mLabelRenderer) : Point{0, 0};
    const double gap = (mCurrentIcon && hasLabel) ? mGap : 0;
    // Sizes add up along the icon's axis, and the larger one counts across it. A 24 by 24 icon, a
    // 60 by 16 label and a gap of 6 make 90 by 24 side by side, or 60 by 46 stacked.
    const double contentWidth = horizontal ? icon.x + gap + label.x : std::max(icon.x, label.x);
    const double contentHeight = horizontal ? std::max(icon.y, label.y) : icon.y + gap + label.y;

    Point skin{0, 0};
    if (mCurrentSkin) {
        // The skin's own size is the button's smallest size; measure it before stretching.
        auto* skinControl = dynamic_cast<Control*>(mCurrentSkin);
        // An earlier pass has set the skin's width and height, so a control gives its measured
        // size and other objects the size swapChild() recorded.
        if (skinControl) {
            skinControl->validate();
            skin = {skinControl->measuredWidth(), skinControl->measuredHeight()};
        } else if (auto it = mSkinSizes.find(mCurrentSkin); it != mSkinSizes.end()) {
            skin = it->second;
        }
    }
    // The larger of skin and padded content wins per axis. An 80 by 30 skin around 90 by 24
    // content, with paddings of 10 at the sides and 5 above and below, gives 110 by 34.
    saveMeasurements(std::max(skin.x, contentWidth + mPaddingLeft + mPaddingRight),
                     std::max(skin.y, contentHeight + mPaddingTop + mPaddingBottom));

    // Read after the measurements are saved, so that a button without an explicit size can take
    // the one just found.
    const double w = width();
    const double h = height();
    if (mDefaultSkin) {
        mDefaultSkin->setSize(w, h);
    }
    // Hidden skins are stretched too. They cover the full size, as padding insets just the
    // content.
    for (auto& [state, s] : mSkins) {
        s->setSize(w, h);
    }
    const double areaWidth = w - mPaddingLeft - mPaddingRight;
    const double areaHeight = h - mPaddingTop - mPaddingBottom;
    double x = mPaddingLeft;
    // An area 180 wide with content of 90 and a left padding of 10 gives x = 10 + 45 = 55. Content
    // wider than the area makes the shift negative and hangs over evenly on both sides.
    if (mHorizontalAlign == HorizontalAlign::Center) {
        x += (areaWidth - contentWidth) / 2;
    } else if (mHorizontalAlign == HorizontalAlign::Right) {
        x += areaWidth - contentWidth;
    }
    double y = mPaddingTop;
    if (mVerticalAlign == VerticalAlign::Middle) {
        y += (areaHeight - contentHeight) / 2;
    } else if (mVerticalAlign == VerticalAlign::Bottom) {
        y += areaHeight - contentHeight;
    }
    Point iconAt{x, y};
    Point labelAt{x, y};
    // Icon and label follow each other along one axis and are centred on the other. With the icon
    // left, 24 high, and a 16 high label at gap 6, the label sits at x + 30, y + 4 for an icon 24
    // wide.
    switch (mIconPosition) {
        case IconPosition::Left:
            iconAt = {x, y + (contentHeight - icon.y) / 2};
            labelAt = {x + icon.x + gap, y + (contentHeight - label.y) / 2};
            break;
        case IconPosition::Right:
            labelAt = {x, y + (contentHeight - label.y) / 2};
            iconAt = {x + label.x + gap, y + (contentHeight - icon.y) / 2};
            break;
        case IconPosition::Top:
            iconAt = {x + (contentWidth - icon.x) / 2, y};
            labelAt = {x + (contentWidth - label.x) / 2, y + icon.y + gap};
            break;
        case IconPosition::Bottom:
            labelAt = {x + (contentWidth - label.x) / 2, y};
            iconAt = {x + (contentWidth - icon.x) / 2, y + label.y + gap};
            break;
    }
    // Offsets come in after measuring, so they shift one item without changing the button's size
    // or the other item's place.
    if (mCurrentIcon) {
        mCurrentIcon->setPosition(iconAt.x + mIconOffsetX, iconAt.y + mIconOffsetY);
    }
    if (hasLabel) {
        mLabelRenderer->setPosition(labelAt.x + mLabelOffsetX, labelAt.y + mLabelOffsetY);
    }
}

void Button::describeAccessible(access::AccessibleDescription& description) const {
    description.role = access::AccessibleRole::Button;
    description.name = mLabel;
    description.pressable = isEnabled();
    description.readAsOne = true;
    if (!isEnabled()) {
        description.states |= access::STATE_DISABLED;
    }
}

bool Button::performAccessiblePress() {
    if (!isEnabled()) {
        return false;
    }
    // Skips the touch states, so no down look appears. No member is used afterwards, since a
    // listener may dispose of the button.
    trigger();
    return true;
}

}  // namespace kit
