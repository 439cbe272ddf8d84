#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kit/DisplayObjectContainer.h"
#include "kit/LayoutData.h"
#include "kit/StyleNameFunctionStyleProvider.h"

namespace kit {

// The base of every UI control. Setters mark what changed with invalidation flags; on the
// stage's next validation pass (parents before children) the control runs initialize() once
// and then draw(), which looks at isInvalid(flag) to redo only what changed.
//
// Sizes: an explicit size (set by the user or a layout) wins; otherwise draw() reports a
// measured size through saveMeasurements(), clamped to the minimum and maximum.
class Control : public DisplayObjectContainer {
public:
    using Flags = std::uint32_t;
    static constexpr Flags INVALIDATION_FLAG_DATA = 1u << 0;
    static constexpr Flags INVALIDATION_FLAG_STATE = 1u << 1;
    static constexpr Flags INVALIDATION_FLAG_SIZE = 1u << 2;
    static constexpr Flags INVALIDATION_FLAG_STYLES = 1u << 3;
    static constexpr Flags INVALIDATION_FLAG_LAYOUT = 1u << 4;
    static constexpr Flags INVALIDATION_FLAG_SELECTED = 1u << 5;
    static constexpr Flags INVALIDATION_FLAG_SCROLL = 1u << 6;
    static constexpr Flags INVALIDATION_FLAG_SKIN = 1u << 7;
    static constexpr Flags INVALIDATION_FLAG_TEXT_RENDERER = 1u << 8;
    static constexpr Flags INVALIDATION_FLAG_ALL = 0xFFFFFFFFu;

    static constexpr std::string_view EVENT_INITIALIZE = "initialize";
    static constexpr std::string_view EVENT_CREATION_COMPLETE = "creationComplete";
    static constexpr std::string_view EVENT_RESIZE = "resize";
    static constexpr std::string_view EVENT_STATE_CHANGE = "stateChange";
    static constexpr std::string_view EVENT_LAYOUT_DATA_CHANGE = "layoutDataChange";

    static constexpr double NOT_SET = std::numeric_limits<double>::quiet_NaN();

    Control();
    ~Control() override;

    // Invalidation and validation.
    void invalidate(Flags flags = INVALIDATION_FLAG_ALL);
    bool isInvalid(Flags flags = INVALIDATION_FLAG_ALL) const;
    // Initialises if needed and draws now when anything is invalid.
    void validate();
    bool isInitialized() const { return mInitialized; }
    bool isCreated() const { return mCreated; }  // validated at least once
    // Depth below the stage (1 for a child of the stage), -1 off the stage.
    int depth() const;

    // Sizes. width()/height() are the actual size, without the control's own scale.
    double width() const override { return mActualWidth; }
    double height() const override { return mActualHeight; }
    void setWidth(double width) override;
    void setHeight(double height) override;
    double explicitWidth() const { return mExplicitWidth; }
    double explicitHeight() const { return mExplicitHeight; }
    // Clears the explicit size so the control measures itself again.
    void resetWidth() { setWidth(NOT_SET); }
    void resetHeight() { setHeight(NOT_SET); }
    double minWidth() const { return mActualMinWidth; }
    double minHeight() const { return mActualMinHeight; }
    void setMinWidth(double minWidth);
    void setMinHeight(double minHeight);
    double explicitMinWidth() const { return mExplicitMinWidth; }
    double explicitMinHeight() const { return mExplicitMinHeight; }
    double maxWidth() const { return mExplicitMaxWidth; }
    double maxHeight() const { return mExplicitMaxHeight; }
    void setMaxWidth(double maxWidth);
    void setMaxHeight(double maxHeight);
    double measuredWidth() const { return mMeasuredWidth; }
    double measuredHeight() const { return mMeasuredHeight; }

    virtual bool isEnabled() const { return mEnabled; }
    virtual void setEnabled(bool enabled);

    // Layout.
    LayoutData* layoutData() const { return mLayoutData.get(); }
    template <typename T>
    T* setLayoutData(std::unique_ptr<T> layoutData) {
        T* raw = layoutData.get();
        setLayoutDataImpl(std::move(layoutData));
        return raw;
    }
    bool includeInLayout() const { return mIncludeInLayout; }
    void setIncludeInLayout(bool include);

    // Styles.
    const std::vector<std::string>& styleNameList() const { return mStyleNames; }
    void addStyleName(std::string_view name);
    void removeStyleName(std::string_view name);
    bool hasStyleName(std::string_view name) const;
    // Replaces the list with one name (empty: no name).
    void setStyleName(std::string_view name);
    StyleProvider* styleProvider() const;
    // nullptr restores the class's default provider.
    void setStyleProvider(StyleProvider* provider);
    bool isApplyingStyles() const { return mApplyingStyles; }

    // When set, the control's whole rectangle takes touches, not only its children.
    bool isQuickHitAreaEnabled() const { return mQuickHitArea; }
    void setQuickHitAreaEnabled(bool enabled) { mQuickHitArea = enabled; }

    Rectangle localBounds() const override { return {0, 0, mActualWidth, mActualHeight}; }
    Rectangle bounds(const DisplayObject* targetSpace) const override;
    DisplayObject* hitTest(Point local) override;

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("Control");
    }

protected:
    virtual void initialize() {}
    virtual void draw() {}
    // The class's default style provider; every control class overrides it with its own.
    virtual StyleProvider* defaultStyleProvider() { return &globalStyleProvider(); }

    // Reports the measured size; returns true when the actual size changed.
    bool saveMeasurements(double width, double height, double minWidth = 0, double minHeight = 0);
    // Style restriction: a property the user set is not overwritten by the theme. Call it in a
    // styled setter with the property's bit; false means "ignore this value".
    bool processStyleRestriction(std::uint64_t propertyBit);

    // A child control resized or changed its layout data (layout containers relayout).
    virtual void onChildLayoutChanged(Control& child) { (void)child; }
    void onStageChanged(Stage* previous) override;

private:
    friend class ValidationQueue;
    friend class LayoutData;

    void initializeNow();
    void applyStyles();
    void setSizeInternal(double width, double height, bool canInvalidate);
    void notifyParentOfLayoutChange();
    void setLayoutDataImpl(std::unique_ptr<LayoutData> layoutData);

    Flags mFlags = 0;
    Flags mDelayedFlags = 0;
    bool mValidating = false;
    bool mInitialized = false;
    bool mInitializing = false;
    bool mCreated = false;
    bool mInQueue = false;
    std::uint64_t mQueueOrder = 0;
    bool mEnabled = true;
    bool mIncludeInLayout = true;
    bool mQuickHitArea = false;
    bool mApplyingStyles = false;
    bool mStylesApplied = false;

    double mExplicitWidth = NOT_SET;
    double mExplicitHeight = NOT_SET;
    double mExplicitMinWidth = NOT_SET;
    double mExplicitMinHeight = NOT_SET;
    double mExplicitMaxWidth = std::numeric_limits<double>::infinity();
    double mExplicitMaxHeight = std::numeric_limits<double>::infinity();
    double mActualWidth = 0;
    double mActualHeight = 0;
    double mActualMinWidth = 0;
    double mActualMinHeight = 0;
    double mMeasuredWidth = 0;
    double mMeasuredHeight = 0;

    std::unique_ptr<LayoutData> mLayoutData;
    std::vector<std::string> mStyleNames;
    StyleProvider* mCustomStyleProvider = nullptr;
    std::uint64_t mRestrictedStyles = 0;
};

}  // namespace kit
