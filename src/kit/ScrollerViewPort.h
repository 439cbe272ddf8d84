#pragma once

#include "kit/Control.h"

namespace kit {

// The content of a list or grouped list: a plain control whose children (the renderers) the
// owning scroller places itself. A child that changes its size asks the owner for a new
// layout, except while the owner is laying them out.
class ScrollerViewPort : public Control {
public:
    void setIgnoreChildChanges(bool ignore) { mIgnoreChildChanges = ignore; }
    void setContentSize(double width, double height);

protected:
    void onChildLayoutChanged(Control& child) override;

private:
    bool mIgnoreChildChanges = false;
};

}  // namespace kit
