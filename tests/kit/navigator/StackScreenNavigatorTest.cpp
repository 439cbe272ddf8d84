/*
 * Drives a stack of screens through push, pop, replace and return to root, and checks which
 * instances are created and disposed, in what order, and with which properties. The fixture
 * registers four ids whose factories build journalling screens, and shows the root before each
 * test. Each screen writes its transition events, restored state and disposal into the shared
 * journal, while a change listener logs the active ids. Tests then advance simulated time to look
 * into a transition or past its end.
 */
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kit/Assert.h"
#include "kit/Screen.h"
#include "kit/StackScreenNavigator.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace {

using kit::ScreenTransition;
using kit::StackScreenNavigator;

// Records what happens to every screen instance.
struct Journal {
    std::vector<std::string> created;
    std::vector<std::string> disposed;
    std::vector<std::string> events;
    std::map<std::string, std::string> lastRestored;  // screen id -> "restored" property
};

class TestScreen : public kit::Screen {
public:
    // Subscribes to its own four transition events and logs each as id:type, for example
    // root:transitionInStart. The id is read when the event fires, not here, so it may be assigned
    // after construction.
    explicit TestScreen(Journal& journal) : mJournal(journal) {
        for (auto type : {EVENT_TRANSITION_IN_START, EVENT_TRANSITION_IN_COMPLETE,
                          EVENT_TRANSITION_OUT_START, EVENT_TRANSITION_OUT_COMPLETE}) {
            mConnections.emplace_back(addEventListener(type, [this, type](kit::Event&) {
                mJournal.events.push_back(screenID() + ":" + std::string(type));
            }));
        }
    }
    void applyProperties(const kit::Properties& properties) override {
        if (const auto* restored = kit::property<std::string>(properties, "restored")) {
            restoredValue = *restored;
            mJournal.lastRestored[screenID()] = *restored;
        }
        if (const auto* mode = kit::property<std::string>(properties, "mode")) {
            modeValue = *mode;
        }
    }
    void dispose() override {
        // Logged first, so the id is read before the base class disposes the screen.
        mJournal.disposed.push_back(screenID());
        kit::Screen::dispose();
    }
    std::string restoredValue;
    std::string modeValue;

private:
    Journal& mJournal;
    std::vector<kit::ScopedConnection> mConnections;
};

class StackScreenNavigatorTest : public ::testing::Test {
protected:
    StackScreenNavigatorTest() : stage(world.platform()) {
        auto created = std::make_unique<StackScreenNavigator>();
        navigator = stage.addChild(std::move(created));
        for (const char* id : {"root", "a", "b", "c"}) {
            // The factory adds an entry for each instance it builds, so journal.created lists
            // instances rather than ids. The captured id is a pointer to a string literal, which
            // outlives the loop.
            navigator->addScreen(id, kit::StackScreenNavigatorItem(
                                         [this, id] {
                                             journal.created.emplace_back(id);
                                             return std::make_unique<TestScreen>(journal);
                                         },
                                         "popScreen"));
        }
        // Connected before the root is set, so changeLog starts with root in each test.
        changes = navigator->addEventListener(
            StackScreenNavigator::EVENT_CHANGE,
            [this](kit::Event&) { changeLog.push_back(navigator->activeScreenID()); });
        navigator->setRootScreenID("root");
        world.advanceFrames(1);
    }

    // Null when no screen is active or the active one is not a TestScreen.
    TestScreen* active() const { return dynamic_cast<TestScreen*>(navigator->activeScreen()); }
    // One second outlasts the longest transition used here, 0.5 s of movement after a 0.25 s
    // delay.
    void settle() { world.advance(1000); }

    Journal journal;  // outlives the screens, which write to it when disposed
    sim::World world;
    kit::Stage stage;
    StackScreenNavigator* navigator = nullptr;
    kit::ScopedConnection changes;
    std::vector<std::string> changeLog;
};

TEST_F(StackScreenNavigatorTest, PushAndPopCreateAndDisposeScreensWithTheirTransitions) {
    // Slides for 0.5 s after waiting 0.25 s, so the push ends 750 ms after it starts; the steps
    // below look at 200, 500 and 800 ms.
    navigator->setPushTransition(
        ScreenTransition::slideLeft(0.5, kit::Tween::Transition::EaseOut, 0.25));
    navigator->setPopTransition(
        ScreenTransition::slideRight(0.5, kit::Tween::Transition::EaseOut, 0.25));
    kit::DisplayObject* root = navigator->activeScreen();
    EXPECT_DOUBLE_EQ(root->width(), stage.stageWidth());  // sized to the stage

    // Properties passed with a push are saved for the screen being covered, here the root, and
    // given to its next instance when a pop returns to it.
    navigator->pushScreen("a", kit::Properties{{"restored", std::string("root-state")}});
    EXPECT_EQ(navigator->activeScreenID(), "a");
    EXPECT_EQ(navigator->stackCount(), 2u);
    EXPECT_EQ(navigator->rootScreenID(), "root");
    EXPECT_TRUE(navigator->isTransitionActive());
    EXPECT_EQ(changeLog, (std::vector<std::string>{"root", "a"}));
    const double w = navigator->width();
    EXPECT_DOUBLE_EQ(active()->x(), w);  // waits off to the right during the delay

    world.advance(200);
    EXPECT_DOUBLE_EQ(active()->x(), w);
    world.advance(300);  // 0.25 s into the slide
    EXPECT_GT(active()->x(), 0);
    EXPECT_LT(active()->x(), w);
    EXPECT_TRUE(journal.disposed.empty());  // the old screen leaves at the end
    world.advance(300);
    EXPECT_FALSE(navigator->isTransitionActive());
    EXPECT_DOUBLE_EQ(active()->x(), 0);
    EXPECT_EQ(journal.disposed, (std::vector<std::string>{"root"}));
    // The first two entries come from the fixture showing the root. During the push, the old
    // screen's start and complete each come before the new screen's.
    EXPECT_EQ(journal.events,
              (std::vector<std::string>{"root:transitionInStart", "root:transitionInComplete",
                                        "root:transitionOutStart", "a:transitionInStart",
                                        "root:transitionOutComplete", "a:transitionInComplete"}));

    navigator->popScreen();
    EXPECT_EQ(navigator->activeScreenID(), "root");
    EXPECT_EQ(active()->restoredValue, "root-state");  // a new instance, handed its saved state
    EXPECT_LT(active()->x(), 0);                       // comes in from the left
    settle();
    EXPECT_EQ(journal.created, (std::vector<std::string>{"root", "a", "root"}));
    EXPECT_EQ(journal.disposed, (std::vector<std::string>{"root", "a"}));
    EXPECT_EQ(navigator->stackCount(), 1u);

    EXPECT_EQ(navigator->popScreen(), nullptr);  // the root stays
    EXPECT_EQ(navigator->activeScreenID(), "root");
}

TEST_F(StackScreenNavigatorTest, ACrossFadeFadesBothScreens) {
    navigator->setPushTransition(ScreenTransition::crossFade(0.5));
    // Points to the old screen, which lives until the transition ends, so it must not be read
    // after that.
    kit::DisplayObject* root = navigator->activeScreen();
    navigator->pushScreen("a");
    world.advance(250);
    EXPECT_GT(active()->alpha(), 0);
    EXPECT_LT(active()->alpha(), 1);
    // The two alphas add up to 1: if the new screen were at 0.7, the old one would be at 0.3.
    EXPECT_NEAR(root->alpha(), 1 - active()->alpha(), 1e-9);
    world.advance(300);
    EXPECT_DOUBLE_EQ(active()->alpha(), 1);
    EXPECT_FALSE(navigator->isTransitionActive());
}

TEST_F(StackScreenNavigatorTest, RegisteredPropertiesGoToEveryNewInstance) {
    navigator->getScreen("a")->properties()["mode"] = std::string("scores");
    navigator->pushScreen("a");
    EXPECT_EQ(active()->modeValue, "scores");
    EXPECT_EQ(active()->screenID(), "a");
    EXPECT_EQ(active()->owner(), navigator);
}

TEST_F(StackScreenNavigatorTest, ReplaceKeepsTheStackBelow) {
    navigator->pushScreen("a");
    // Swaps the top entry without growing the stack: b takes the place of a, and the root's entry
    // below is untouched. The pop therefore builds a second root, not another a.
    navigator->replaceScreen("b");
    EXPECT_EQ(navigator->activeScreenID(), "b");
    EXPECT_EQ(navigator->stackCount(), 2u);
    navigator->popScreen();
    EXPECT_EQ(navigator->activeScreenID(), "root");
    EXPECT_EQ(journal.created, (std::vector<std::string>{"root", "a", "b", "root"}));
}

TEST_F(StackScreenNavigatorTest, PopToRootRecreatesTheRootWithItsSavedProperties) {
    navigator->setPopTransition(ScreenTransition::slideRight(0.5));
    navigator->pushScreen("a", kit::Properties{{"restored", std::string("root-state")}});
    navigator->pushScreen("b");
    navigator->pushScreen("c");
    EXPECT_EQ(navigator->stackCount(), 4u);
    // Drops three of the four entries at once. The root's instance is new, so the state saved by
    // the first push has to survive the two later ones.
    navigator->popToRootScreen();
    EXPECT_TRUE(navigator->isTransitionActive());
    EXPECT_EQ(navigator->activeScreenID(), "root");
    EXPECT_EQ(navigator->stackCount(), 1u);
    EXPECT_EQ(active()->restoredValue, "root-state");
    settle();
    // a and b were never shown again on the way down.
    EXPECT_EQ(journal.created, (std::vector<std::string>{"root", "a", "b", "c", "root"}));
}

TEST_F(StackScreenNavigatorTest, PopToRootAndPushDropsTheScreensBetweenWithoutShowingThem) {
    navigator->setPopTransition(ScreenTransition::crossFade(0.5));
    navigator->pushScreen("a");
    navigator->pushScreen("b");
    // The stack goes from root, a, b to root, c, which gives the count of 2 below.
    navigator->popToRootScreenAndPush("c");
    EXPECT_EQ(navigator->activeScreenID(), "c");
    EXPECT_EQ(navigator->stackCount(), 2u);
    EXPECT_TRUE(navigator->isTransitionActive());
    // No push transition is set, so the half-faded c below must owe its alpha to the pop
    // transition.
    EXPECT_EQ(navigator->pushTransition().kind, ScreenTransition::Kind::None);
    world.advance(250);
    EXPECT_LT(active()->alpha(), 1);  // the pop transition was used
    settle();
    EXPECT_EQ(journal.created, (std::vector<std::string>{"root", "a", "b", "c"}));
    navigator->popScreen();
    EXPECT_EQ(navigator->activeScreenID(), "root");
}

TEST_F(StackScreenNavigatorTest, PopToRootAndPushOnTheRootReplacesIt) {
    // With nothing above the root there is nothing to drop, so the pushed screen becomes the new
    // root and the count stays 1.
    navigator->popToRootScreenAndPush("a");
    EXPECT_EQ(navigator->activeScreenID(), "a");
    EXPECT_EQ(navigator->rootScreenID(), "a");
    EXPECT_EQ(navigator->stackCount(), 1u);
}

TEST_F(StackScreenNavigatorTest, AScreenAsksToBePoppedByItsPopEvent) {
    navigator->pushScreen("a");
    // The fixture registered this event name with each item, and the navigator answers it by
    // popping.
    active()->dispatchEventWith("popScreen");
    EXPECT_EQ(navigator->activeScreenID(), "root");
}

TEST_F(StackScreenNavigatorTest, AChangeDuringATransitionFinishesItFirst) {
    navigator->setPushTransition(ScreenTransition::slideLeft(0.5));
    navigator->pushScreen("a");
    world.advance(100);
    // Comes 100 ms into a 500 ms slide: this push completes the first transition at once, which
    // disposes the root before a itself starts to leave.
    navigator->pushScreen("b");
    EXPECT_EQ(journal.disposed, (std::vector<std::string>{"root"}));
    settle();
    EXPECT_EQ(journal.disposed, (std::vector<std::string>{"root", "a"}));
    // One child means that neither transition left its old screen behind.
    EXPECT_EQ(navigator->numChildren(), 1u);
}

// An unknown id is the caller's mistake: where kit asserts are on, the call stops the program
// (in a child process here); either way the navigator stays as it was.
TEST_F(StackScreenNavigatorTest, UnknownIdsChangeNothing) {
    if (kit::ASSERTS_ENABLED) {
        EXPECT_DEATH((void)navigator->pushScreen("missing"), "does not know");
    } else {
        EXPECT_EQ(navigator->pushScreen("missing"), nullptr);
    }
    EXPECT_EQ(navigator->stackCount(), 1u);
    EXPECT_EQ(changeLog.size(), 1u);
}

}  // namespace
