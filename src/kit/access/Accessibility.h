#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/EventDispatcher.h"
#include "kit/access/AccessibleTree.h"
#include "platform/NativeApplication.h"
#include "platform/Subscription.h"

namespace kit {
class DisplayObject;
class RenderSupport;
class Scroller;
class Stage;
}  // namespace kit

namespace kit::access {

// A message a live region had told.
struct Announcement {
    std::uint64_t sourceId = 0;
    std::string text;
    std::int64_t atMs = 0;
};

// What changed in the tree since it was last reported.
struct AccessibleChanges {
    bool structure = false;            // elements came, went or moved
    std::vector<std::uint64_t> names;  // elements whose name or value changed
    std::vector<std::uint64_t> states;
};

// The accessibility of one stage: its accessible tree kept current, the one focus a screen
// reader and the keyboard share, the keys that move it (Tab, Shift+Tab, Enter, Space, the
// arrows, Page Up and Page Down) with a ring around the focused element once the keyboard
// moved it, and the live regions' announcements. Made by Stage::accessibility() when a shell
// or a tool asks for it; until then the app's settings just wait on their objects.
//
// Focus rules: it is on an element of the tree or nowhere. Tab reaches the focusable
// elements of the tree in reading order, so never a hidden one or one below a modal pop-up;
// an element that leaves the tree takes the focus with it. A modal pop-up that opens takes
// the focus, and gives it back to where it was when it closes. A screen change moves it to
// the first heading of the new screen (its title).
class Accessibility : public EventDispatcher {
public:
    static constexpr std::string_view EVENT_CHANGE = "accessibleChange";    // AccessibleChanges
    static constexpr std::string_view EVENT_FOCUS = "accessibleFocus";      // std::uint64_t id
    static constexpr std::string_view EVENT_ANNOUNCEMENT = "announcement";  // Announcement
    // Above every app listener of the back key; these keys are no back key.
    static constexpr int KEY_PRIORITY = 1 << 20;
    // A live region tells at most one message in this time; the newest waits for the next.
    static constexpr std::int64_t LIVE_INTERVAL_MS = 15000;
    // Points an arrow key scrolls a list.
    static constexpr double ARROW_STEP = 48;
    static constexpr double SCROLL_SECONDS = 0.25;
    static constexpr std::uint32_t RING_COLOR = 0x1A73E8;
    static constexpr double RING_WIDTH = 3;
    static constexpr std::size_t ANNOUNCEMENTS_KEPT = 20;
    // Frames a screen change waits for a title that comes with the screen's data.
    static constexpr int TITLE_WAIT_FRAMES = 30;

    explicit Accessibility(Stage& stage);
    ~Accessibility() override;

    // The tree as the stage stands now (rebuilt when anything changed since).
    const AccessibleTree& tree();
    // While active, every frame that changed something brings the tree up to date and tells
    // what changed (EVENT_CHANGE); a shell turns it on while a client listens.
    void setActive(bool active) { mActive = active; }

    DisplayObject* focus() const { return mFocus; }
    std::uint64_t focusId();
    bool isRingVisible() const { return mRingVisible && mFocus; }
    // Moves the focus (nullptr: nowhere); `byKeyboard` shows the ring.
    void setFocus(DisplayObject* object, bool byKeyboard = false);
    // To the next (or previous) focusable element in reading order, round; false when the
    // tree has none.
    bool moveFocus(bool forward);
    // Performs the element's press action as a screen reader would; false when it has none.
    bool press(DisplayObject& object);
    bool pressId(std::uint64_t id);
    // A key of a hardware keyboard; true when it was used.
    bool handleKey(std::uint32_t keyCode, bool shift);

    // A live region has a new message: told at once, or when LIVE_INTERVAL_MS have passed
    // since the last one told (only the newest waits).
    void announce(const DisplayObject& source, std::string text);
    const std::deque<Announcement>& announcements() const { return mAnnouncements; }
    // The same through the stage `source` is on; nothing when it has no accessibility.
    static void announceFrom(const DisplayObject& source, std::string text);
    // A screen navigator shows a new screen: the focus goes to the first heading (the title of
    // the screen on the stage) once it stands, else to the first element of the screen.
    static void screenChanged(const DisplayObject& navigator, DisplayObject* screen);

    // Stage hooks: after every frame, while drawing (the ring, on top of everything), and
    // when an object leaves the stage or dies.
    void afterFrame();
    void renderFocusRing(RenderSupport& support) const;
    void forgetObject(const DisplayObject* object);

private:
    bool isStale() const;
    void rebuild();
    void report(const std::vector<AccessibleNode>& before);
    void settleFocus();
    void focusTitle();
    void followModal();
    void tell(const Announcement& announcement);
    void tellPending();
    bool scroll(std::uint32_t keyCode);
    Scroller* scrollerFor(std::uint32_t keyCode) const;
    Rectangle ringRect() const;
    std::int64_t nowMs() const;

    Stage& mStage;
    AccessibleTree mTree;
    bool mBuilt = false;
    int mBuiltFrame = -1;
    bool mActive = false;
    std::uint64_t mNextId = 1;
    DisplayObject* mFocus = nullptr;
    DisplayObject* mFocusBeforeModal = nullptr;
    DisplayObject* mParkedFocus = nullptr;  // left the stage this frame, maybe to come back
    std::weak_ptr<void> mParkedLifetime;
    const DisplayObject* mModal = nullptr;
    bool mModalGone = false;
    bool mRingVisible = false;
    DisplayObject* mTitleScreen = nullptr;
    bool mTitlePending = false;
    int mTitleFramesLeft = 0;
    const Scroller* mScrolled = nullptr;
    Point mScrollTarget;
    std::deque<Announcement> mAnnouncements;
    std::int64_t mLastToldMs = -LIVE_INTERVAL_MS;
    std::optional<Announcement> mPending;
    platform::Subscription mPendingTimer;
    platform::Subscription mKeys;
};

}  // namespace kit::access
