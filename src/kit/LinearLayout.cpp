/*
 * Lines items up one after another, in a column or a row, with one algorithm written in terms of a
 * primary axis (along) and a secondary axis (across). layout() first sizes and measures the items
 * across, then shares the free length among percentage items, and last aligns, places and reports.
 * The order matters because an item's length may depend on the width it was given, and a shared
 * length may in turn change its size across. A NaN explicit size means that axis is measured from
 * the items.
 */
#include "LinearLayout.h"

#include <algorithm>
#include <cmath>

#include "kit/Control.h"
#include "kit/HorizontalLayoutData.h"
#include "kit/VerticalLayoutData.h"

namespace kit {

namespace {
// Reads and writes a rectangle-like thing along "primary" (the layout's direction) and
// "secondary" (across it).
struct Axes {
    bool vertical;
    double primarySize(const DisplayObject* item) const {
        return vertical ? item->height() : item->width();
    }
    double secondarySize(const DisplayObject* item) const {
        return vertical ? item->width() : item->height();
    }
    void setPrimarySize(DisplayObject* item, double size) const {
        vertical ? item->setHeight(size) : item->setWidth(size);
    }
    void setSecondarySize(DisplayObject* item, double size) const {
        vertical ? item->setWidth(size) : item->setHeight(size);
    }
    void place(DisplayObject* item, double primary, double secondary) const {
        vertical ? item->setPosition(secondary, primary) : item->setPosition(primary, secondary);
    }
};

// Objects that aren't controls have no minimum, so a percentage may shrink them to 0.
double minSecondary(const DisplayObject* item, bool vertical) {
    const auto* control = dynamic_cast<const Control*>(item);
    if (!control) {
        return 0;
    }
    return vertical ? control->minWidth() : control->minHeight();
}
}  // namespace

void LinearLayout::setPadding(double value) {
    setPaddingTop(value);
    setPaddingRight(value);
    setPaddingBottom(value);
    setPaddingLeft(value);
}

// NaN stands for "no percentage". The layout data must match the direction: a HorizontalLayoutData
// in a vertical layout is ignored, as the cast yields null.
double LinearLayout::itemPercent(DisplayObject* item, bool primary) const {
    auto* control = dynamic_cast<Control*>(item);
    if (!control || !control->layoutData()) {
        return NAN;
    }
    if (mVertical) {
        auto* data = dynamic_cast<VerticalLayoutData*>(control->layoutData());
        return data ? (primary ? data->percentHeight() : data->percentWidth()) : NAN;
    }
    auto* data = dynamic_cast<HorizontalLayoutData*>(control->layoutData());
    return data ? (primary ? data->percentWidth() : data->percentHeight()) : NAN;
}

void LinearLayout::layout(std::span<DisplayObject* const> items, const ViewPortBounds& bounds,
                          LayoutBoundsResult& result) {
    const Axes axes{mVertical};
    const double startP = mVertical ? mPaddingTop : mPaddingLeft;
    const double endP = mVertical ? mPaddingBottom : mPaddingRight;
    const double startS = mVertical ? mPaddingLeft : mPaddingTop;
    const double endS = mVertical ? mPaddingRight : mPaddingBottom;
    const double explicitP = mVertical ? bounds.explicitHeight : bounds.explicitWidth;
    const double explicitS = mVertical ? bounds.explicitWidth : bounds.explicitHeight;
    const double minP = mVertical ? bounds.minHeight : bounds.minWidth;
    const double maxP = mVertical ? bounds.maxHeight : bounds.maxWidth;
    const double minS = mVertical ? bounds.minWidth : bounds.minHeight;
    const double maxS = mVertical ? bounds.maxWidth : bounds.maxHeight;
    const double originP = mVertical ? bounds.y : bounds.x;
    const double originS = mVertical ? bounds.x : bounds.y;
    // Only the alignment across the direction can justify; along it, Justify gets no shift and so
    // packs the items at the start.
    const bool justify = mVertical ? mHorizontalAlign == HorizontalAlign::Justify
                                   : mVerticalAlign == VerticalAlign::Justify;

    // Across: stretch or share out when the width (height) is known, then measure.
    auto sizeAcross = [&](double available) {
        for (DisplayObject* item : items) {
            const double percent = itemPercent(item, false);
            if (!std::isnan(percent)) {
                // With 300 available, 50 percent gives 150, but a control whose minimum is 180
                // gets 180. A percentage takes precedence over justify.
                const double size = available * std::clamp(percent, 0.0, 100.0) / 100;
                axes.setSecondarySize(item, std::max(size, minSecondary(item, mVertical)));
            } else if (justify) {
                axes.setSecondarySize(item, available);
            }
        }
    };
    // A known size across is applied before the items are validated, so that they measure their
    // length with it.
    if (!std::isnan(explicitS)) {
        sizeAcross(std::max(0.0, explicitS - startS - endS));
    }
    double largestS = 0;
    for (DisplayObject* item : items) {
        validateItem(item);
        largestS = std::max(largestS, axes.secondarySize(item));
    }
    double viewPortS = explicitS;
    if (std::isnan(viewPortS)) {
        // The upper limit is raised to minS if it lies below it, since std::clamp needs ordered
        // limits; the minimum wins. A largest item of 80 with paddings of 10 and 10 gives 100, or
        // 120 if minS is 120.
        viewPortS = std::clamp(largestS + startS + endS, minS, std::max(minS, maxS));
        // Percentages and justify had no size to refer to until now. The items are validated again
        // because a new size across may change their length.
        sizeAcross(std::max(0.0, viewPortS - startS - endS));
        for (DisplayObject* item : items) {
            validateItem(item);
        }
    }

    // Along: percentages share what the fixed items and the gaps leave over.
    bool sharedAlong = false;
    // Without an explicit length there is nothing to share, and percentage items keep the length
    // they measured.
    if (!std::isnan(explicitP)) {
        double fixed = 0;
        double percentTotal = 0;
        for (DisplayObject* item : items) {
            const double percent = itemPercent(item, true);
            if (std::isnan(percent)) {
                fixed += axes.primarySize(item);
            } else {
                percentTotal += std::max(0.0, percent);
            }
        }
        if (percentTotal > 0) {
            const double gaps = items.empty() ? 0 : mGap * static_cast<double>(items.size() - 1);
            const double remaining = std::max(0.0, explicitP - startP - endP - gaps - fixed);
            // Percentages adding up to more than 100 are scaled down to fit. Take a length of 400
            // without padding, a fixed item of 80, two gaps of 10 and percentages of 50 and 100:
            // 300 remains, the scale is 2/3, and the shares are 100 and 200. A lone 50 percent
            // would take 150 and leave the rest free.
            const double scale = percentTotal > 100 ? 100 / percentTotal : 1;
            for (DisplayObject* item : items) {
                const double percent = itemPercent(item, true);
                if (!std::isnan(percent)) {
                    axes.setPrimarySize(item, remaining * std::max(0.0, percent) * scale / 100);
                    validateItem(item);
                    sharedAlong = true;
                }
            }
        }
    }
    if (sharedAlong && std::isnan(explicitS)) {
        // A text that wraps to the share it was given is taller (wider) now: the measured
        // size across follows it, so that nothing after the layout overlaps it.
        double grown = 0;
        for (DisplayObject* item : items) {
            grown = std::max(grown, axes.secondarySize(item));
        }
        // Only growth counts; if the items became smaller across, the size measured earlier
        // stands.
        if (grown > largestS) {
            largestS = grown;
            viewPortS = std::clamp(largestS + startS + endS, minS, std::max(minS, maxS));
            sizeAcross(std::max(0.0, viewPortS - startS - endS));
        }
    }
    const double availableS = std::max(0.0, viewPortS - startS - endS);

    double position = startP;
    for (DisplayObject* item : items) {
        position += axes.primarySize(item) + mGap;
    }
    // The loop added a gap after the last item too, which is taken off here. Start padding 10,
    // items of 50 and 30, gap 5 and end padding 10 give 100 - 5 + 10 = 105.
    const double contentP = (items.empty() ? position : position - mGap) + endP;
    const double viewPortP =
        std::isnan(explicitP) ? std::clamp(contentP, minP, std::max(minP, maxP)) : explicitP;
    double shift = 0;
    // Alignment along the direction only spends spare room: content of 105 in a view port of 205
    // shifts by 50 when centred and by 100 at the end. Longer content keeps starting at the
    // padding.
    if (contentP < viewPortP) {
        const double free = viewPortP - contentP;
        if (mVertical) {
            shift = mVerticalAlign == VerticalAlign::Middle   ? free / 2
                    : mVerticalAlign == VerticalAlign::Bottom ? free
                                                              : 0;
        } else {
            shift = mHorizontalAlign == HorizontalAlign::Center  ? free / 2
                    : mHorizontalAlign == HorizontalAlign::Right ? free
                                                                 : 0;
        }
    }

    position = startP + shift;
    for (DisplayObject* item : items) {
        const double size = axes.secondarySize(item);
        double across = startS;
        const bool center = mVertical ? mHorizontalAlign == HorizontalAlign::Center
                                      : mVerticalAlign == VerticalAlign::Middle;
        const bool end = mVertical ? mHorizontalAlign == HorizontalAlign::Right
                                   : mVerticalAlign == VerticalAlign::Bottom;
        if (center) {
            // An item larger than the available size gets a negative offset and overhangs both
            // sides equally.
            across = startS + (availableS - size) / 2;
        } else if (end) {
            across = viewPortS - endS - size;
        }
        // Up to here positions are relative to the view port; its origin is added only now.
        axes.place(item, originP + position, originS + across);
        position += axes.primarySize(item) + mGap;
    }

    // An explicit size across may be smaller than the largest item, in which case the content is
    // reported larger than the view port. On both axes the content is never reported smaller than
    // it.
    const double contentS = std::max(viewPortS, largestS + startS + endS);
    result.contentX = bounds.x;
    result.contentY = bounds.y;
    result.contentWidth = mVertical ? contentS : std::max(contentP, viewPortP);
    result.contentHeight = mVertical ? std::max(contentP, viewPortP) : contentS;
    result.viewPortWidth = mVertical ? viewPortS : viewPortP;
    result.viewPortHeight = mVertical ? viewPortP : viewPortS;
}

}  // namespace kit
