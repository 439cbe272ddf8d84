#pragma once

#include <memory>

#include "kit/LayoutGroup.h"
#include "kit/Scroller.h"

namespace kit {

// A scroller for any children under any layout. addChild() and addChildAt() put children into
// the scrolled content (content() reaches it for everything else); addRawChild() puts one
// behind the content, unscrolled.
//
// Along an axis that does not scroll the content is exactly as large as the view; along one
// that does it is at least as large and grows with its children.
class ScrollContainer : public Scroller {
public:
    ScrollContainer();

    LayoutGroup* content() const { return mContent; }
    Layout* layout() const { return mContent->layout(); }
    void setLayout(std::shared_ptr<Layout> layout) { mContent->setLayout(std::move(layout)); }
    template <typename T>
    T* setLayout(std::unique_ptr<T> layout) {
        return mContent->setLayout(std::move(layout));
    }

    template <typename T>
    T* addChild(std::unique_ptr<T> child) {
        return mContent->addChild(std::move(child));
    }
    template <typename T>
    T* addChildAt(std::unique_ptr<T> child, std::size_t index) {
        return mContent->addChildAt(std::move(child), index);
    }
    template <typename T>
    T* addRawChild(std::unique_ptr<T> child) {
        return DisplayObjectContainer::addChildAt(std::move(child), 0);
    }

    static StyleNameFunctionStyleProvider& globalStyleProvider() {
        return StyleNameFunctionStyleProvider::forKind("ScrollContainer");
    }

protected:
    void layoutViewPort(double viewWidth, double viewHeight, double& contentWidth,
                        double& contentHeight) override;
    StyleProvider* defaultStyleProvider() override { return &globalStyleProvider(); }

private:
    LayoutGroup* mContent = nullptr;
};

}  // namespace kit
