/*
 * Scrolls a layout group that it creates as its own view port and sizes from the scroll policies,
 * reporting the result to the base class.
 */
#include "ScrollContainer.h"

#include <cmath>

namespace kit {

ScrollContainer::ScrollContainer() {
    auto content = std::make_unique<LayoutGroup>();
    mContent = content.get();
    setViewPort(std::move(content));
}

void ScrollContainer::layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                                     double& contentHeight) {
    const bool fixedWidth = horizontalScrollPolicy() == ScrollPolicy::Off;
    const bool fixedHeight = verticalScrollPolicy() == ScrollPolicy::Off;
    // Along a scrolling axis the size is left unset so the group measures its children, with the
    // view as its minimum; an unknown view gives a minimum of 0.
    mContent->setWidth(fixedWidth ? viewWidth : NOT_SET);
    mContent->setHeight(fixedHeight ? viewHeight : NOT_SET);
    mContent->setMinWidth(std::isnan(viewWidth) ? 0 : viewWidth);
    mContent->setMinHeight(std::isnan(viewHeight) ? 0 : viewHeight);
    mContent->validate();
    contentWidth = mContent->width();
    contentHeight = mContent->height();
}

}  // namespace kit
