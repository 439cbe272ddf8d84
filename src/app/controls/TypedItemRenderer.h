#pragma once

#include <any>

#include "controls/BaseListRenderer.h"

namespace app {

// A list row's value as T, or nullptr when there is none or it holds something else: the one
// place where the rows of the app's lists leave std::any.
template <typename T>
const T* rowAs(const std::any* row) {
    return row ? std::any_cast<T>(row) : nullptr;
}

// An item renderer whose rows are all of one type T.
template <typename T, typename Base = BaseListRenderer>
class TypedItemRenderer : public Base {
public:
    using Base::Base;

    // The row shown, or nullptr when it is not a T.
    const T* item() const { return rowAs<T>(&this->data()); }
};

}  // namespace app
