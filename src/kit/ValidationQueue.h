#pragma once

#include <cstdint>
#include <vector>

namespace kit {

class Control;

// Invalid controls waiting for the frame's validation pass, which validates parents before
// their children. Controls that become invalid during the pass are validated in the same pass.
class ValidationQueue {
public:
    ValidationQueue() { mQueue.reserve(64); }

    void add(Control& control);
    void remove(const Control& control);
    void validate();
    bool isValidating() const { return mValidating; }
    bool empty() const { return mQueue.empty(); }

private:
    std::vector<Control*> mQueue;
    bool mValidating = false;
    bool mSortNeeded = false;
    std::uint64_t mNextOrder = 0;
};

}  // namespace kit
