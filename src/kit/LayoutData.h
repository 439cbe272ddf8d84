#pragma once

namespace kit {

class Control;

// Per-child settings that a layout reads (anchors, percentages). Owned by its control; a change
// asks the control's parent to lay out again.
class LayoutData {
public:
    virtual ~LayoutData() = default;
    Control* owner() const { return mOwner; }

protected:
    void changed();

private:
    friend class Control;
    Control* mOwner = nullptr;
};

}  // namespace kit
