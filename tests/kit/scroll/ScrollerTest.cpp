/*
 * Scripts touches and clock steps on a simulated World and checks how kit's List and
 * ScrollContainer move their content in reply: drags, throws, elastic pulls, animated jumps, stops
 * and nested scrolling. The drag durations are multiples of 17 ms, one frame each, so the distance
 * divided by the frames gives the size of a step. The first step starts the drag without moving
 * the content, which is why expected offsets come out one step short of the finger's path.
 * Containers built inside a test get one frame after they join the stage, so that layout has run
 * before the first touch or scroll.
 */
#include <gtest/gtest.h>

#include "kit/Button.h"
#include "kit/HorizontalLayout.h"
#include "kit/ScrollContainer.h"
#include "kit/SimpleScrollBar.h"
#include "kit/VerticalLayout.h"
#include "kit/scroll/ScrollFixture.h"

namespace scrolltest {
namespace {

class ScrollerTest : public ScrollFixture {};

// Follows one gesture from touch to rest. The start event is counted once the finger is up and the
// complete event after the throw has run out, so drag and throw together make a single session.
TEST_F(ScrollerTest, ADragAndReleaseThrowsThenSettles) {
    kit::List* list = addList(100, 320, 50);  // 5000 high, 480 visible
    int starts = 0;
    int completes = 0;
    count(*list, kit::Scroller::EVENT_SCROLL_START, starts);
    count(*list, kit::Scroller::EVENT_SCROLL_COMPLETE, completes);

    world.drag(160, 400, 160, 280, 102);  // 20 points a frame upwards
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(list->isScrolling());
    const double atRelease = list->verticalScrollPosition();
    // Six steps of 20 less the first one give 100 from the drag alone, so a value above 100 also
    // needs the throw to have begun in the release frame.
    EXPECT_GT(atRelease, 100);  // the drag moved the content with the finger

    world.advance(500);
    EXPECT_GT(list->verticalScrollPosition(), atRelease + 100);  // the throw carries on
    world.advance(3000);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(list->isScrolling());
    const double settled = list->verticalScrollPosition();
    EXPECT_LE(settled, list->maxVerticalScrollPosition());
    // Half a second more must leave the position alone: no motion may outlive the complete event.
    world.advance(500);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), settled);
}

TEST_F(ScrollerTest, AThrowIsTheSameEveryRun) {
    // Physics run on the frame clock only, so two identical runs end identically.
    double results[2] = {0, 0};
    // Each run has its own World and Stage, so no clock, touch or list state carries over. The
    // stage is declared after the world and is therefore destroyed before it.
    for (double& result : results) {
        sim::World localWorld;
        kit::Stage localStage(localWorld.platform());
        auto list = std::make_unique<kit::List>();
        list->setSize(320, 480);
        list->setItemRendererFactory([] { return std::make_unique<Row>(320, 50); });
        list->setDataProvider(numbers(100));
        kit::List* raw = localStage.addChild(std::move(list));
        localWorld.advanceFrames(1);
        localWorld.dragAndHold(160, 400, 160, 280, 68);
        localWorld.touch(Phase::Ended, 160, 280);
        localWorld.advance(4000);
        result = raw->verticalScrollPosition();
    }
    // Four frames of 30 points move the content by 90, so a result above 200 shows that the throw
    // did the rest.
    EXPECT_GT(results[0], 200);
    EXPECT_DOUBLE_EQ(results[0], results[1]);
}

TEST_F(ScrollerTest, APullPastTheStartGoesNegativeAndSpringsBackInTheSnapDuration) {
    kit::List* list = addList(100, 320, 50);
    list->setElasticSnapDuration(0.5);
    std::vector<double> positions;
    // Records the position at each scroll event from the pull to the end of the spring back, so an
    // overshoot between two of the checks below would still be found.
    connections.emplace_back(list->addEventListener(kit::Scroller::EVENT_SCROLL, [&](kit::Event&) {
        positions.push_back(list->verticalScrollPosition());
    }));

    // The drag starts with the first 12-point step, so the pull is the remaining 84 points.
    world.dragAndHold(160, 100, 160, 196, 136);
    // 96 points in 8 frames are 12 a step. The 84 that count are scaled by elasticity(), because
    // the content is already past its start.
    EXPECT_NEAR(list->verticalScrollPosition(), -84 * list->elasticity(), 1e-9);
    world.release(160, 196);  // the release frame starts the spring back
    EXPECT_LT(list->verticalScrollPosition(), 0);
    world.advance(400);
    EXPECT_LT(list->verticalScrollPosition(), 0);  // still on its way at 0.42 s
    // The release frame and 400 ms make about 0.417 s of the 0.5 s snap. Another 100 ms go past
    // its end, where the position must be exactly 0.
    world.advance(100);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    EXPECT_FALSE(list->isScrolling());
    for (double p : positions) {
        EXPECT_LE(p, 0);  // never past the start the other way
    }
}

TEST_F(ScrollerTest, AScrollListenerMayEndTheScrollerMidMotion) {
    // A pull-to-refresh that goes back to a new screen ends the list while it springs back
    // or runs to a place.
    for (const bool thrown : {false, true}) {
        // Each pass begins with an empty stage, since the listener of the pass before has removed
        // its list.
        kit::List* list = addList(100, 320, 50);
        int scrolls = 0;
        connections.emplace_back(
            list->addEventListener(kit::Scroller::EVENT_SCROLL, [&, list](kit::Event&) {
                // The removal runs inside the event that the scroller is still dispatching, so the
                // code that sent it must not touch the list afterwards or send a fourth event.
                if (++scrolls == 3) {
                    stage.removeChild(list, true);
                }
            }));
        if (thrown) {
            world.drag(160, 400, 160, 280, 102);
        } else {
            list->scrollToPosition(0, 1000, 1);
        }
        world.advance(1000);
        // The clock ran for a whole second after the gesture or the call, so a count of exactly 3
        // means that nothing was reported after the removal.
        EXPECT_EQ(scrolls, 3);
        EXPECT_EQ(stage.numChildren(), 0U);
    }
}

TEST_F(ScrollerTest, WithoutElasticEdgesAPullStopsAtTheStart) {
    kit::List* list = addList(100, 320, 50);
    list->setHasElasticEdges(false);
    // The same 96 point pull as in the elastic test, here held at 0 instead of at a scaled
    // negative offset.
    world.dragAndHold(160, 100, 160, 196, 136);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    world.release(160, 196);
}

TEST_F(ScrollerTest, StopScrollingMidThrowHoldsThePosition) {
    kit::List* list = addList(100, 320, 50);
    int completes = 0;
    count(*list, kit::Scroller::EVENT_SCROLL_COMPLETE, completes);
    world.drag(160, 400, 160, 240, 68);
    world.advance(100);
    ASSERT_TRUE(list->isScrolling());
    list->stopScrolling();
    // The clock does not advance between the call and this check, so stopScrolling itself has to
    // send the complete event.
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(list->isScrolling());
    const double held = list->verticalScrollPosition();
    // A throw that was merely paused would carry the position on during these frames.
    world.advance(1000);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), held);
}

TEST_F(ScrollerTest, StopScrollingDuringADragIgnoresTheRestOfThatTouch) {
    kit::List* list = addList(100, 320, 50);
    world.dragAndHold(160, 400, 160, 340, 51);
    list->stopScrolling();
    const double held = list->verticalScrollPosition();
    // The finger goes another 140 points and then lifts. A drag that was still alive would follow
    // it, and the lift could start a throw.
    world.moveTo(160, 200);
    world.touch(Phase::Ended, 160, 200);
    world.advance(1000);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), held);
}

TEST_F(ScrollerTest, APullCanBeStoppedAndAnimatedBackWhileTheFingerIsStillDown) {
    kit::List* list = addList(100, 320, 50);
    int refreshes = 0;
    connections.emplace_back(list->addEventListener(kit::Scroller::EVENT_SCROLL, [&](kit::Event&) {
        // The isDragging test keeps the listener from answering twice. The way back can report
        // values at or below -30 as well, and each of them would stop and restart the animation;
        // after stopScrolling the list no longer counts as dragged.
        if (list->verticalScrollPosition() <= -30 && list->isDragging()) {
            ++refreshes;
            list->stopScrolling();
            list->scrollToPosition(0, 0, 0.25);
        }
    }));
    world.dragAndHold(160, 100, 160, 300, 170);
    EXPECT_EQ(refreshes, 1);
    EXPECT_FALSE(list->isDragging());
    world.touch(Phase::Moved, 160, 320);  // the finger goes on, the content no longer follows
    // 300 ms outlast the 0.25 s animation although the finger is still down.
    world.advance(300);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    world.release(160, 320);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(ScrollerTest, ADragCutOffByStoppingTheDisplayDoesNotBlockTheNextOne) {
    kit::List* list = addList(100, 320, 50);
    world.dragAndHold(160, 400, 160, 340, 51);
    stage.stop();  // the touch is cancelled without an end
    world.advance(100);
    stage.start();
    // Gives any motion left from the first drag time to end, so that the position read next is a
    // steady base.
    world.advance(1000);
    const double before = list->verticalScrollPosition();
    // A fresh drag from elsewhere moves the content by its own distance (less the first
    // step, which starts it), not from the cut-off touch's start.
    world.dragAndHold(160, 200, 160, 100, 85);
    EXPECT_NEAR(list->verticalScrollPosition(), before + 80, 1e-9);
    world.touch(Phase::Ended, 160, 100);
    world.advance(3000);
}

TEST_F(ScrollerTest, MovesShorterThanTheDragDistanceDoNotScroll) {
    kit::List* list = addList(100, 320, 50);
    int starts = 0;
    count(*list, kit::Scroller::EVENT_SCROLL_START, starts);
    // One frame of 5 points. The 12 point first step in the pull test does start a drag, so the
    // distance needed lies between the two.
    world.drag(160, 400, 160, 395, 17);
    EXPECT_EQ(starts, 0);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
}

TEST_F(ScrollerTest, PoliciesGateEachAxis) {
    // Three rows take 150 of the 480 points.
    kit::List* list = addList(3, 320, 50);  // shorter than the view
    world.drag(160, 300, 160, 240, 51);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);  // auto: nothing to scroll

    list->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::On);
    world.dragAndHold(160, 100, 160, 166, 51);  // on: a short list still pulls
    EXPECT_LT(list->verticalScrollPosition(), 0);
    world.touch(Phase::Ended, 160, 166);
    // The pull has to spring back to 0 first, or the check with the policy off would begin at a
    // negative position.
    world.advance(1000);

    list->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    world.dragAndHold(160, 100, 160, 166, 51);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 0);
    world.release(160, 166);
}

TEST_F(ScrollerTest, ScrollToPositionAnimatesOnTheClockAndReportsStartAndComplete) {
    kit::List* list = addList(100, 320, 50);
    int starts = 0;
    int completes = 0;
    count(*list, kit::Scroller::EVENT_SCROLL_START, starts);
    count(*list, kit::Scroller::EVENT_SCROLL_COMPLETE, completes);
    list->scrollToPosition(0, 1000, 0.5);
    // The start event is sent within the call, before a frame has run.
    EXPECT_EQ(starts, 1);
    world.advance(250);
    EXPECT_GT(list->verticalScrollPosition(), 0);
    EXPECT_LT(list->verticalScrollPosition(), 1000);
    // 250 + 260 = 510 ms, just past the 500 ms of the animation, so the target must be met
    // exactly.
    world.advance(260);
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 1000);
    EXPECT_EQ(completes, 1);

    list->scrollToPosition(0, 200);  // no duration: at once, no session
    EXPECT_DOUBLE_EQ(list->verticalScrollPosition(), 200);
    EXPECT_EQ(starts, 1);
}

TEST_F(ScrollerTest, APositionSetBeforeTheFirstLayoutIsKeptWhenTheContentAllowsIt) {
    auto list = std::make_unique<kit::List>();
    list->setSize(320, 480);
    list->setItemRendererFactory([] { return std::make_unique<Row>(320, 50); });
    list->setDataProvider(numbers(100));
    // The list has not been laid out yet, so the value has to be kept until the first frame can
    // compare it with the maximum of 5000 - 480 = 4520.
    list->setVerticalScrollPosition(1234);
    kit::List* raw = stage.addChild(std::move(list));
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(raw->verticalScrollPosition(), 1234);
    // Far beyond 4520. Setting the data again and running a frame brings the position down to the
    // maximum.
    raw->setVerticalScrollPosition(99999);
    raw->setDataProvider(numbers(100));
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(raw->verticalScrollPosition(), raw->maxVerticalScrollPosition());
}

TEST_F(ScrollerTest, ScrollContainerScrollsItsChildrenAndClipsToItsBounds) {
    auto container = std::make_unique<kit::ScrollContainer>();
    container->setSize(200, 300);
    container->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    container->setLayout(std::make_shared<kit::VerticalLayout>());
    for (int i = 0; i < 10; ++i) {
        container->addChild(std::make_unique<kit::Quad>(100, 100));
    }
    container->setVerticalScrollBarFactory([] { return std::make_unique<kit::SimpleScrollBar>(); });
    auto* raw = stage.addChild(std::move(container));
    world.advanceFrames(1);
    // Ten children of 100 make 1000; less the 300 of the view, 700 are left to scroll.
    EXPECT_DOUBLE_EQ(raw->maxVerticalScrollPosition(), 700);
    EXPECT_DOUBLE_EQ(raw->content()->width(), 200);  // not wider than the view
    ASSERT_TRUE(raw->clipRect().has_value());
    EXPECT_EQ(*raw->clipRect(), (kit::Rectangle{0, 0, 200, 300}));

    // 350 is half of 700, so the thumb should end half way along its free track.
    raw->scrollToPosition(0, 350, 0.2);
    world.advance(100);
    ASSERT_NE(raw->verticalScrollBar(), nullptr);
    EXPECT_TRUE(raw->verticalScrollBar()->visible());  // shown while scrolling
    // 100 + 200 ms outlast the 0.2 s animation, so the scroll bar must be hidden again.
    world.advance(200);
    EXPECT_DOUBLE_EQ(raw->content()->y(), -350);
    EXPECT_DOUBLE_EQ(raw->verticalScrollBar()->value(), 350);
    EXPECT_FALSE(raw->verticalScrollBar()->visible());
    // The thumb is the view's share of the content, half way down.
    const kit::DisplayObject* thumb = raw->verticalScrollBar()->thumb();
    // 300 * 300 / 1000 = 90, which puts the top of the thumb at (300 - 90) / 2 = 105.
    EXPECT_DOUBLE_EQ(thumb->height(), 300.0 * 300 / 1000);
    EXPECT_DOUBLE_EQ(thumb->y(), (300 - thumb->height()) / 2);
}

TEST_F(ScrollerTest, AScrollContainerDrawsOnlyTheChildrenInView) {
    auto container = std::make_unique<kit::ScrollContainer>();
    container->setSize(320, 480);
    container->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    container->setLayout(std::make_shared<kit::VerticalLayout>());
    for (int i = 0; i < 2000; ++i) {
        // The index doubles as the colour, so each drawn command can be traced back to its child.
        container->addChild(std::make_unique<kit::Quad>(320, 45, static_cast<std::uint32_t>(i)));
    }
    auto* raw = stage.addChild(std::move(container));
    world.advanceFrames(1);
    auto drawn = [&] {
        std::vector<std::uint32_t> colors;
        for (const auto& command : world.renderer().lastFrame().commands) {
            // Other kinds of command are skipped. Colours are kept in drawing order, so the
            // comparison also notices a wrong order or a child drawn twice.
            if (command.kind == kit::RenderCommand::Kind::Quad) {
                colors.push_back(command.color);
            }
        }
        return colors;
    };
    auto children = [](std::uint32_t first, std::uint32_t last) {
        std::vector<std::uint32_t> colors;
        for (std::uint32_t i = first; i <= last; ++i) {
            colors.push_back(i);
        }
        return colors;
    };
    // 480 / 45 is about 10.67, so child 10, from 450 to 495, is cut by the lower edge and must
    // still be drawn.
    EXPECT_EQ(drawn(), children(0, 10));

    // At 45020 the view covers 45020 to 45500. Child 1000 spans 45000 to 45045 and child 1011
    // starts at 45495, so both show in part.
    raw->scrollToPosition(0, 1000 * 45 + 20, 0.2);
    world.advance(300);
    EXPECT_EQ(drawn(), children(1000, 1011)) << "the children cut by both edges too";
}

TEST_F(ScrollerTest, AnInnerScrollerThatStartsDraggingTakesTheTouchFromTheOuterOne) {
    auto outer = std::make_unique<kit::ScrollContainer>();
    outer->setSize(320, 480);
    outer->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    outer->setLayout(std::make_shared<kit::VerticalLayout>());
    auto inner = std::make_unique<kit::ScrollContainer>();
    inner->setSize(320, 100);
    // With the vertical axis off here and the horizontal one off in the outer container, each axis
    // has one taker.
    inner->setVerticalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    inner->setLayout(std::make_shared<kit::HorizontalLayout>());
    for (int i = 0; i < 5; ++i) {
        inner->addChild(std::make_unique<kit::Quad>(200, 100));
    }
    auto* innerRaw = outer->addChild(std::move(inner));
    // 100 + 1000 exceed the 480 of the outer view, so the outer container could scroll if it kept
    // the touch.
    outer->addChild(std::make_unique<kit::Quad>(320, 1000));
    auto* outerRaw = stage.addChild(std::move(outer));
    world.advanceFrames(1);

    // Five frames of 20 sideways and 6 up. The upward path adds up to 30, more than the 12 that
    // start a drag in the pull test, so the outer container would have reason to move if the inner
    // one did not claim the touch.
    world.drag(300, 50, 200, 20, 85);  // mostly sideways, a little up
    EXPECT_GT(innerRaw->horizontalScrollPosition(), 0);
    EXPECT_DOUBLE_EQ(outerRaw->verticalScrollPosition(), 0);
    world.advance(3000);
}

TEST_F(ScrollerTest, ADragThatBeginsOnAButtonLetsGoOfItsPress) {
    auto container = std::make_unique<kit::ScrollContainer>();
    container->setSize(320, 480);
    container->setHorizontalScrollPolicy(kit::Scroller::ScrollPolicy::Off);
    container->setLayout(std::make_shared<kit::VerticalLayout>());
    container->addChild(std::make_unique<kit::Quad>(320, 100));
    auto button = std::make_unique<kit::Button>();
    button->setSize(320, 40);
    button->setDefaultSkin(std::make_unique<kit::Quad>(320, 40));
    // The quad above places the button from 100 to 140, so a touch at 120 lands in its middle.
    auto* buttonRaw = container->addChild(std::move(button));
    container->addChild(std::make_unique<kit::Quad>(320, 1000));
    auto* raw = stage.addChild(std::move(container));
    world.advanceFrames(1);
    int triggered = 0;
    count(*buttonRaw, kit::Button::EVENT_TRIGGERED, triggered);

    // The button moves up with the content, so the finger lifts over it again.
    world.dragAndHold(160, 120, 160, 100, 68);
    // The finger rests at 100, and any scroll lifts the button's top above that. The release is
    // therefore over the button, and it is the dropped press that keeps it from triggering.
    EXPECT_GT(raw->verticalScrollPosition(), 0);
    EXPECT_EQ(buttonRaw->currentState(), kit::Button::STATE_UP);
    world.release(160, 100);
    EXPECT_EQ(triggered, 0);

    // A plain tap still triggers it once the content has settled.
    world.advance(3000);
    // Back to 0, so that the tap at 120 finds the button where it first was.
    raw->scrollToPosition(0, 0);
    world.advanceFrames(1);
    world.tap(160, 120);
    EXPECT_EQ(triggered, 1);
}

}  // namespace
}  // namespace scrolltest
