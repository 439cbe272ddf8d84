/*
 * Gives a stage keyboard focus, scrolling by keys and text announcements, based on a tree of
 * accessible nodes that is rebuilt only when stale. Keys arrive through handleKey() and either
 * move the focus, press the focused object or scroll. After a frame, afterFrame() rebuilds the
 * tree if needed, follows modal pop-ups, looks for a new screen's title, settles the focus and
 * reports what changed, in that order. Objects are held between frames as plain pointers, which
 * forgetObject() has to clear when an object goes away.
 */
#include "Accessibility.h"

#include <algorithm>

#include "kit/PopUpManager.h"
#include "kit/RenderSupport.h"
#include "kit/Scroller.h"
#include "kit/Stage.h"
#include "kit/access/Accessible.h"

namespace kit::access {

namespace {

bool isVerticalKey(std::uint32_t keyCode) {
    return keyCode == platform::KEY_UP || keyCode == platform::KEY_DOWN ||
           keyCode == platform::KEY_PAGE_UP || keyCode == platform::KEY_PAGE_DOWN;
}

bool isBackwardKey(std::uint32_t keyCode) {
    return keyCode == platform::KEY_UP || keyCode == platform::KEY_PAGE_UP ||
           keyCode == platform::KEY_LEFT;
}

bool isPageKey(std::uint32_t keyCode) {
    return keyCode == platform::KEY_PAGE_UP || keyCode == platform::KEY_PAGE_DOWN;
}

bool scrollsVertically(const Scroller& scroller) {
    return scroller.maxVerticalScrollPosition() > scroller.minVerticalScrollPosition();
}

bool scrollsHorizontally(const Scroller& scroller) {
    return scroller.maxHorizontalScrollPosition() > scroller.minHorizontalScrollPosition();
}

// The largest scroller that shows below `object` and scrolls the way asked.
void largestScroller(DisplayObject& object, bool vertical, Scroller*& best, double& bestArea) {
    // A hidden or fully transparent object rules out everything below it as well.
    if (!object.visible() || object.alpha() <= 0) {
        return;
    }
    if (auto* scroller = dynamic_cast<Scroller*>(&object)) {
        const bool fits = vertical ? scrollsVertically(*scroller) : scrollsHorizontally(*scroller);
        const Rectangle box = scroller->bounds(nullptr);
        // The comparison is strict and the area starts at 0, so of two equal scrollers the first
        // in child order wins and an empty one is never chosen.
        if (fits && box.width * box.height > bestArea) {
            best = scroller;
            bestArea = box.width * box.height;
        }
    }
    if (auto* container = object.asContainer()) {
        for (std::size_t i = 0; i < container->numChildren(); ++i) {
            largestScroller(*container->getChildAt(i), vertical, best, bestArea);
        }
    }
}

}  // namespace

Accessibility::Accessibility(Stage& stage) : mStage(stage) {
    mKeys = stage.platform().application->onKeyDown(
        [this](platform::KeyEvent& event) {
            // A key that another handler has already claimed is left alone. The default is
            // prevented only when handleKey() made use of the key, so Tab with nothing to focus
            // keeps its usual effect.
            if (!event.isDefaultPrevented() && handleKey(event.keyCode(), event.shiftKey())) {
                event.preventDefault();
            }
        },
        KEY_PRIORITY);
}

Accessibility::~Accessibility() = default;

bool Accessibility::isStale() const {
    // The tree counts as current only while no redraw is due and no frame has been rendered since
    // it was built. While a redraw is due, each call of tree() therefore builds it again.
    return !mBuilt || mStage.requiresRedraw() || mBuiltFrame != mStage.framesRendered();
}

const AccessibleTree& Accessibility::tree() {
    if (isStale()) {
        rebuild();
    }
    return mTree;
}

void Accessibility::rebuild() {
    mTree.build(mStage, mFocus, [this] { return mNextId++; });
    mBuilt = true;
    mBuiltFrame = mStage.framesRendered();
}

std::uint64_t Accessibility::focusId() {
    // tree() may rebuild, so it has to run before mTree.nodes() is read. The result 0 means that
    // the focus has no node.
    const int index = tree().indexOf(mFocus);
    return index < 0 ? 0 : mTree.nodes()[static_cast<std::size_t>(index)].id;
}

void Accessibility::setFocus(DisplayObject* object, bool byKeyboard) {
    // Runs before the equality check, so a keyboard move onto the object that already has the
    // focus still shows the ring. This method never turns the ring off.
    mRingVisible = mRingVisible || byKeyboard;
    if (object == mFocus) {
        return;
    }
    mFocus = object;
    mStage.setRequiresRedraw();  // the ring moves, the focused state too
    // The redraw request has made the tree stale, so this lookup rebuilds it with the new focus.
    // An object without a node, or a null focus, raises no event.
    const std::uint64_t id = focusId();
    if (id != 0) {
        dispatchEventWith(EVENT_FOCUS, id);
    }
}

bool Accessibility::moveFocus(bool forward) {
    const AccessibleTree& current = tree();
    std::vector<int> order = current.readingOrder();
    const auto& nodes = current.nodes();
    const int focused = current.indexOf(mFocus);
    auto at = std::find(order.begin(), order.end(), focused);
    const std::size_t count = order.size();
    // With no focus, Tab starts at the top and Shift+Tab at the bottom.
    std::size_t position = at == order.end() ? (forward ? count - 1 : 0)
                                             : static_cast<std::size_t>(at - order.begin());
    // The last step, equal to count, lands on the starting position again, so a sole focusable
    // node can keep the focus.
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t next =
            forward ? (position + step) % count : (position + count - step % count) % count;
        const AccessibleNode& node = nodes[static_cast<std::size_t>(order[next])];
        if (node.isFocusable() && !node.has(STATE_OFFSCREEN)) {
            // setFocus() can rebuild the tree, so `node` must not be used after this call.
            setFocus(node.object, true);
            return true;
        }
    }
    return false;
}

bool Accessibility::press(DisplayObject& object) {
    const int index = tree().indexOf(&object);
    if (index < 0 || !mTree.nodes()[static_cast<std::size_t>(index)].pressable) {
        return false;
    }
    mBuilt = false;  // pressing changes what the tree holds
    return object.accessible().press();
}

bool Accessibility::pressId(std::uint64_t id) {
    // Only the object is taken from the node: press() looks it up again, because its own call of
    // tree() may rebuild the nodes.
    const int index = tree().indexOfId(id);
    return index >= 0 && press(*mTree.nodes()[static_cast<std::size_t>(index)].object);
}

bool Accessibility::handleKey(std::uint32_t keyCode, bool shift) {
    switch (keyCode) {
        case platform::KEY_TAB:
            return moveFocus(!shift);
        case platform::KEY_ENTER:
        case platform::KEY_SPACE:
            return mFocus && press(*mFocus);
        case platform::KEY_UP:
        case platform::KEY_DOWN:
        case platform::KEY_LEFT:
        case platform::KEY_RIGHT:
        case platform::KEY_PAGE_UP:
        case platform::KEY_PAGE_DOWN:
            return scroll(keyCode);
        default:
            return false;
    }
}

// Searches outward from the focus first. With the focus in a horizontal row inside a vertical
// list, Right finds the row, while Down passes it by, remembering it as pager, and finds the list.
Scroller* Accessibility::scrollerFor(std::uint32_t keyCode) const {
    const bool vertical = isVerticalKey(keyCode);
    Scroller* pager = nullptr;  // vertical keys page a pager when no list scrolls up and down
    for (DisplayObject* object = mFocus; object; object = object->parent()) {
        auto* scroller = dynamic_cast<Scroller*>(object);
        if (!scroller) {
            continue;
        }
        if (vertical ? scrollsVertically(*scroller) : scrollsHorizontally(*scroller)) {
            return scroller;
        }
        if (vertical && !pager && scrollsHorizontally(*scroller)) {
            pager = scroller;
        }
    }
    if (pager) {
        return pager;
    }
    // No focus inside a scroller: the largest one of the top screen or pop-up.
    const PopUpManager* layer = PopUpManager::findOnStage(mStage);
    DisplayObject* top = layer ? layer->topModalPopUp() : nullptr;
    // With a modal pop-up open the search stays inside it, so keys do not scroll the content
    // behind it.
    DisplayObject& root = top ? *top : static_cast<DisplayObject&>(mStage);
    Scroller* best = nullptr;
    double area = 0;
    largestScroller(root, vertical, best, area);
    // Only vertical keys get this second try; Left and Right never move a scroller that scrolls
    // just up and down.
    if (!best && vertical) {
        largestScroller(root, false, best, area);
    }
    return best;
}

bool Accessibility::scroll(std::uint32_t keyCode) {
    Scroller* scroller = scrollerFor(keyCode);
    if (!scroller) {
        return false;
    }
    const bool backward = isBackwardKey(keyCode);
    // False for a vertical key when scrollerFor() fell back to a sideways scroller; Down then
    // moves it to the right and Up to the left.
    const bool vertical = isVerticalKey(keyCode) && scrollsVertically(*scroller);
    if (scroller->snapToPages()) {
        const int step = backward ? -1 : 1;
        if (vertical) {
            // On the last of 3 pages, Down gives clamp(3, 0, 2) = 2, and the key still counts as
            // used. The inner max keeps the upper bound at 0 when there are no pages, since clamp
            // needs ordered bounds.
            const int page = std::clamp(scroller->verticalPageIndex() + step, 0,
                                        std::max(0, scroller->verticalPageCount() - 1));
            scroller->scrollToPageIndex(-1, page);
        } else {
            const int page = std::clamp(scroller->horizontalPageIndex() + step, 0,
                                        std::max(0, scroller->horizontalPageCount() - 1));
            scroller->scrollToPageIndex(page, -1);
        }
        return true;
    }
    const double view = vertical ? scroller->viewHeight() : scroller->viewWidth();
    const double distance = (isPageKey(keyCode) ? view : ARROW_STEP) * (backward ? -1 : 1);
    // Keys pressed while the last one still scrolls go on from where that one is going.
    Point from{scroller->horizontalScrollPosition(), scroller->verticalScrollPosition()};
    // For example, with a view of 400, a second Page Down pressed while the first has only reached
    // 120 aims at 400 + 400 = 800, not at 520.
    if (scroller == mScrolled && scroller->isScrolling()) {
        from = mScrollTarget;
    }
    Point to = from;
    if (vertical) {
        to.y = std::clamp(from.y + distance, scroller->minVerticalScrollPosition(),
                          scroller->maxVerticalScrollPosition());
    } else {
        to.x = std::clamp(from.x + distance, scroller->minHorizontalScrollPosition(),
                          scroller->maxHorizontalScrollPosition());
    }
    mScrolled = scroller;
    mScrollTarget = to;
    scroller->scrollToPosition(to.x, to.y, SCROLL_SECONDS);
    return true;
}

// Tells a text at once if the last one is at least LIVE_INTERVAL_MS old; otherwise the text waits,
// and a newer one replaces it. Of three quick texts the first is told, the second starts the
// timer, and the third is what the timer tells.
void Accessibility::announce(const DisplayObject& source, std::string text) {
    if (text.empty()) {
        return;
    }
    const std::uint64_t sourceId =
        source.accessibleSettings() ? source.accessibleSettings()->id() : 0;
    Announcement announcement{sourceId, std::move(text), nowMs()};
    if (announcement.atMs - mLastToldMs >= LIVE_INTERVAL_MS) {
        tell(announcement);
        return;
    }
    // Read before mPending is overwritten: a waiting text means the timer is already running, and
    // a second one must not be started.
    const bool waiting = mPending.has_value();
    mPending = std::move(announcement);
    if (waiting) {
        return;
    }
    mPendingTimer = mStage.platform().clock->setTimeout(mLastToldMs + LIVE_INTERVAL_MS - nowMs(),
                                                        [this] { tellPending(); });
}

void Accessibility::tellPending() {
    mPendingTimer.reset();
    if (!mPending) {
        return;
    }
    Announcement announcement = std::move(*mPending);
    // Emptied before tell(), because a listener may announce again. If the old text still counted
    // as waiting, the new one would get no timer.
    mPending.reset();
    // Stamped anew, so the next interval runs from the moment of telling and not from the moment
    // of the request.
    announcement.atMs = nowMs();
    tell(announcement);
}

void Accessibility::tell(const Announcement& announcement) {
    // Set before the event, so an announcement made by a listener is held back for the interval
    // instead of being told inside this call.
    mLastToldMs = announcement.atMs;
    mAnnouncements.push_back(announcement);
    while (mAnnouncements.size() > ANNOUNCEMENTS_KEPT) {
        mAnnouncements.pop_front();
    }
    dispatchEventWith(EVENT_ANNOUNCEMENT, announcement);
}

std::int64_t Accessibility::nowMs() const {
    return mStage.platform().clock->monotonicMs();
}

void Accessibility::announceFrom(const DisplayObject& source, std::string text) {
    // The text is dropped when the source is on no stage or its stage has no Accessibility yet.
    if (Stage* stage = source.stage()) {
        if (Accessibility* accessibility = stage->accessibilityIfMade()) {
            accessibility->announce(source, std::move(text));
        }
    }
}

void Accessibility::screenChanged(const DisplayObject& navigator, DisplayObject* screen) {
    if (Stage* stage = navigator.stage()) {
        if (Accessibility* accessibility = stage->accessibilityIfMade()) {
            // Only notes the request; afterFrame() moves the focus once the tree holds the new
            // screen. A further change before that replaces the screen and starts the wait again.
            accessibility->mTitleScreen = screen;
            accessibility->mTitlePending = true;
            accessibility->mTitleFramesLeft = TITLE_WAIT_FRAMES;
        }
    }
}

void Accessibility::afterFrame() {
    const PopUpManager* layer = PopUpManager::findOnStage(mStage);
    const DisplayObject* modal = layer ? layer->topModalPopUp() : nullptr;
    // forgetObject() has already set mModal to null when the pop-up went away, so comparing null
    // with null would miss the closing; mModalGone records it.
    const bool modalChanged = modal != mModal || mModalGone;
    if (!mActive && !mTitlePending && !modalChanged && !mParkedFocus && (!mFocus || !isStale())) {
        return;  // nobody needs the tree now: an idle stage builds none
    }
    if (!isStale() && !mTitlePending && !modalChanged && !mParkedFocus) {
        return;
    }
    std::vector<AccessibleNode> before;
    // Copied before rebuild() replaces the nodes, and only while active, as report() is the one
    // user of the copy.
    if (mActive) {
        before = mTree.nodes();
    }
    rebuild();
    if (modalChanged) {
        followModal();
    }
    if (mTitlePending) {
        focusTitle();
    }
    // Comes after the modal and title steps, so a parked focus returns only if neither of them has
    // chosen another.
    settleFocus();
    if (mActive) {
        report(before);
    }
}

void Accessibility::followModal() {
    const PopUpManager* layer = PopUpManager::findOnStage(mStage);
    DisplayObject* modal = layer ? layer->topModalPopUp() : nullptr;
    mModalGone = false;
    if (modal) {
        // Saved only when the first modal opens. A second one on top finds mModal set and leaves
        // the saved focus alone, so closing both leads back to the object from before the first.
        if (!mModal && !(mFocus && modal->isAncestorOf(mFocus))) {
            mFocusBeforeModal = mFocus;
        }
        mModal = modal;
        // A pop-up without a node clears the focus rather than leaving it on something behind the
        // pop-up.
        setFocus(mTree.indexOf(modal) >= 0 ? modal : nullptr);
        return;
    }
    mModal = nullptr;
    DisplayObject* back = mFocusBeforeModal;
    mFocusBeforeModal = nullptr;
    setFocus(mTree.indexOf(back) >= 0 ? back : nullptr);
}

// Picks the first heading in reading order, wherever it is in the tree, or else the first node
// inside the new screen. If there is neither, the focus stays as it is.
void Accessibility::focusTitle() {
    const auto& nodes = mTree.nodes();
    int heading = -1;
    int firstInScreen = -1;
    for (int index : mTree.readingOrder()) {
        const AccessibleNode& node = nodes[static_cast<std::size_t>(index)];
        if (index == 0) {
            continue;
        }
        if (node.role == AccessibleRole::Heading) {
            heading = index;
            break;
        }
        if (firstInScreen < 0 && mTitleScreen && mTitleScreen->isAncestorOf(node.object)) {
            firstInScreen = index;
        }
    }
    // A title that comes with the screen's data is waited for a little.
    if (heading < 0 && mTitleFramesLeft > 0) {
        // mTitlePending stays set, so the next afterFrame() tries again. With 3 frames left, three
        // calls without a heading return here and the fourth settles for firstInScreen.
        --mTitleFramesLeft;
        return;
    }
    // Cleared before setFocus(), whose event may lead a listener to call screenChanged(); clearing
    // later would wipe out that new request.
    mTitlePending = false;
    mTitleScreen = nullptr;
    const int chosen = heading >= 0 ? heading : firstInScreen;
    if (chosen >= 0) {
        setFocus(nodes[static_cast<std::size_t>(chosen)].object);
    }
}

void Accessibility::settleFocus() {
    // The token is needed besides the pointer, since a new object could have been created at the
    // old address. The focus is put back directly, so its return raises no focus event.
    if (!mFocus && mParkedFocus && !mParkedLifetime.expired() && mTree.indexOf(mParkedFocus) >= 0) {
        mFocus = mParkedFocus;
    }
    mParkedFocus = nullptr;
    mParkedLifetime.reset();
    if (mFocus && mTree.indexOf(mFocus) < 0) {
        setFocus(nullptr);
    }
    if (isStale()) {
        rebuild();  // the focused state moved
    }
}

// Compares the two lists position by position. If ids 4, 5, 6 become 4, 6, position 1 holds 5
// against 6: that is a structure change, and names and states are compared only where the ids
// match.
void Accessibility::report(const std::vector<AccessibleNode>& before) {
    AccessibleChanges changes;
    const auto& after = mTree.nodes();
    changes.structure = before.size() != after.size();
    for (std::size_t i = 0; i < after.size(); ++i) {
        const AccessibleNode& node = after[i];
        if (i >= before.size()) {
            continue;
        }
        const AccessibleNode& old = before[i];
        if (old.id != node.id || old.children != node.children) {
            changes.structure = true;
        }
        if (old.id == node.id && (old.name != node.name || old.value != node.value ||
                                  old.description != node.description)) {
            changes.names.push_back(node.id);
        }
        if (old.id == node.id && old.states != node.states) {
            changes.states.push_back(node.id);
        }
    }
    if (changes.structure || !changes.names.empty() || !changes.states.empty()) {
        dispatchEventWith(EVENT_CHANGE, changes);
    }
}

// Needs a focus. The walk starts at the parent, so the clips of the ancestors cut the ring but the
// object's own clip does not.
Rectangle Accessibility::ringRect() const {
    Rectangle area = mStage.localBounds();
    for (const DisplayObject* object = mFocus->parent(); object; object = object->parent()) {
        if (const auto& clip = object->clipRect()) {
            area = area.intersection(object->transformationMatrixTo(nullptr).transformRect(*clip));
        }
    }
    return mFocus->bounds(nullptr).intersection(area);
}

void Accessibility::renderFocusRing(RenderSupport& support) const {
    if (!isRingVisible()) {
        return;
    }
    const Rectangle box = ringRect();
    if (box.isEmpty()) {
        return;
    }
    // Half the box is the limit, so opposite bars never overlap. In a box 2 high, w is at most 1,
    // which leaves the side bars a height of 2 - 2 * 1 = 0, not a negative one.
    const double w = std::min({RING_WIDTH, box.width / 2, box.height / 2});
    const Matrix identity{};
    support.addQuad(identity, 1.0f, {box.x, box.y, box.width, w}, RING_COLOR);
    support.addQuad(identity, 1.0f, {box.x, box.bottom() - w, box.width, w}, RING_COLOR);
    // The side bars fit between the top and bottom ones, so no corner is drawn twice.
    support.addQuad(identity, 1.0f, {box.x, box.y + w, w, box.height - 2 * w}, RING_COLOR);
    support.addQuad(identity, 1.0f, {box.right() - w, box.y + w, w, box.height - 2 * w},
                    RING_COLOR);
}

void Accessibility::forgetObject(const DisplayObject* object) {
    if (mFocus == object) {
        // It may only be moving (a header parks its items): it gets the focus back if it
        // is in the tree again by the end of the frame.
        mParkedFocus = mFocus;
        // Taken while the object still exists; settleFocus() later tells from it whether the
        // object was only moved or has died.
        mParkedLifetime = mFocus->lifetime();
        mFocus = nullptr;
    }
    if (mFocusBeforeModal == object) {
        mFocusBeforeModal = nullptr;
    }
    if (mModal == object) {
        mModal = nullptr;
        mModalGone = true;  // the focus goes back where it was
    }
    if (mTitleScreen == object) {
        mTitleScreen = nullptr;
    }
    // Without this, a new scroller at the same address could take over the old scroll target.
    if (mScrolled == object) {
        mScrolled = nullptr;
    }
}

}  // namespace kit::access
