#include "ValidationQueue.h"

#include <algorithm>

#include "kit/Control.h"

namespace kit {

namespace {
// Enough for any real tree; a control that invalidates itself on every draw must not hang the
// frame.
constexpr int MAX_VALIDATIONS_PER_PASS = 100000;
}  // namespace

void ValidationQueue::add(Control& control) {
    if (control.mInQueue) {
        return;
    }
    control.mInQueue = true;
    control.mQueueOrder = ++mNextOrder;
    mQueue.push_back(&control);
    mSortNeeded = true;
}

void ValidationQueue::remove(const Control& control) {
    auto it = std::find(mQueue.begin(), mQueue.end(), &control);
    if (it == mQueue.end()) {
        return;
    }
    (*it)->mInQueue = false;
    mQueue.erase(it);
}

void ValidationQueue::validate() {
    if (mValidating || mQueue.empty()) {
        return;
    }
    mValidating = true;
    int budget = MAX_VALIDATIONS_PER_PASS;
    while (!mQueue.empty() && budget-- > 0) {
        // Parents first: kept sorted deepest first, so the shallowest control is at the back.
        // Validating a parent may queue its children; they are sorted in before the next step.
        if (mSortNeeded) {
            // Same depth: in the order they were queued.
            std::sort(mQueue.begin(), mQueue.end(), [](Control* a, Control* b) {
                const int da = a->depth();
                const int db = b->depth();
                return da != db ? da > db : a->mQueueOrder > b->mQueueOrder;
            });
            mSortNeeded = false;
        }
        Control* control = mQueue.back();
        mQueue.pop_back();
        control->mInQueue = false;
        control->validate();
    }
    mValidating = false;
}

}  // namespace kit
