/*
 * Checks that a session's pinch and double tap arrive as proper touches inside the running app. A
 * quad laid over the whole stage hears the touches, and its listener files them by finger id in
 * the order they come. The tests perform one gesture and then compare the recorded phases,
 * positions and tap counts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "SimSession.h"
#include "kit/Connection.h"
#include "kit/Quad.h"
#include "kit/Stage.h"
#include "kit/TouchEvent.h"

namespace {

using velantis_sim::SimSession;

// A quad over the whole stage that records every touch it hears, per finger.
class SimGesturesTest : public ::testing::Test {
protected:
    struct Seen {
        kit::TouchPhase phase;
        double x, y;
        int tapCount;
    };

    // The 3000 ms let the app start before the quad is added last, and so on top of what is there
    // already.
    void SetUp() override {
        session.advance(3000);
        kit::Stage* stage = session.stage();
        ASSERT_NE(stage, nullptr);
        auto pad = std::make_unique<kit::Quad>(stage->stageWidth(), stage->stageHeight());
        // The stage takes ownership; mPad only points at the quad.
        mPad = stage->addChild(std::move(pad));
        mTouch = mPad->addEventListener(kit::DisplayObject::EVENT_TOUCH, [this](kit::Event& e) {
            const auto* event = kit::TouchEvent::from(e);
            for (const auto& touch : event ? event->touches() : std::span<const kit::Touch>{}) {
                // An event also lists fingers that did not change; leaving these out keeps just
                // the real steps of each finger.
                if (touch.phase() != kit::TouchPhase::Stationary) {
                    fingers[touch.id()].push_back(
                        {touch.phase(), touch.globalX(), touch.globalY(), touch.tapCount()});
                }
            }
        });
    }

    SimSession session{SimSession::Options{}};
    kit::Quad* mPad = nullptr;
    // Declared after session, so the listener is disconnected before the stage goes away.
    kit::ScopedConnection mTouch;
    std::map<int, std::vector<Seen>> fingers;
};

TEST_F(SimGesturesTest, APinchMovesTwoFingersApartAboutTheCentre) {
    session.pinch(150, 300, 40, 200, 170);
    ASSERT_EQ(fingers.size(), 2u);
    // With exactly two ids in the sorted map, begin and rbegin are the two different fingers.
    const auto& a = fingers.begin()->second;
    const auto& b = fingers.rbegin()->second;
    ASSERT_EQ(a.size(), b.size());
    ASSERT_GE(a.size(), 3u);
    EXPECT_EQ(a.front().phase, kit::TouchPhase::Began);
    EXPECT_EQ(a.back().phase, kit::TouchPhase::Ended);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_NEAR((a[i].x + b[i].x) / 2, 150, 1e-9);
        EXPECT_EQ(a[i].y, 300);
        EXPECT_EQ(b[i].y, 300);
    }
    // The distance goes from 40 to 200 about x = 150, so the fingers start at 130 and 170 and end
    // at 50 and 250. The absolute value leaves open which finger is on the left.
    EXPECT_NEAR(std::abs(a.front().x - b.front().x), 40, 1e-9);
    EXPECT_NEAR(std::abs(a.back().x - b.back().x), 200, 1e-9);
    // Both fingers move in the same touch event, as a real pinch does.
    EXPECT_EQ(a[1].phase, kit::TouchPhase::Moved);
    EXPECT_EQ(b[1].phase, kit::TouchPhase::Moved);
}

TEST_F(SimGesturesTest, ADoubleTapEndsWithATapCountOfTwo) {
    session.doubleTap(100, 200);
    std::vector<int> counts;
    for (const auto& [id, seen] : fingers) {
        for (const auto& s : seen) {
            if (s.phase == kit::TouchPhase::Ended) {
                counts.push_back(s.tapCount);
            }
        }
    }
    // Fingers are visited by rising id and each finger's touches in time order, so the first tap's
    // count comes before the second's.
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}

}  // namespace
