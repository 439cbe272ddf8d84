/*
 * Checks the life cycle that controls share: initialize once, then style, measure and draw when
 * something is invalid. Probe writes its calls to a log and notes which flags were set when it
 * drew, so tests can compare order and cause. Some controls sit on a stage and are validated by
 * simulated frames; others are validated by hand without one. The last case covers children that a
 * control creates while it is being added to a stage.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/Control.h"
#include "kit/LayoutGroup.h"
#include "kit/Stage.h"
#include "kit/VerticalLayout.h"
#include "platform/sim/World.h"

namespace {

using kit::Control;

// Records its life and measures itself as 10 x 10 per child plus its own content.
class Probe : public Control {
public:
    // The log is held by reference and must exist whenever the probe initializes or draws.
    Probe(std::string name, std::vector<std::string>& log) : mLog(log) { setName(std::move(name)); }

    double contentWidth = 20;
    Control::Flags lastFlags = 0;

protected:
    void initialize() override { mLog.push_back(name() + ":initialize"); }
    void draw() override {
        // Rebuilt on each draw, so it holds the cause of the latest one only. Flags outside the
        // three listed here do not show up in it.
        lastFlags = 0;
        for (Control::Flags flag :
             {INVALIDATION_FLAG_DATA, INVALIDATION_FLAG_SIZE, INVALIDATION_FLAG_STATE}) {
            if (isInvalid(flag)) {
                lastFlags |= flag;
            }
        }
        mLog.push_back(name() + ":draw");
        // Measured size first, then the measured minimum: 20 x 10 with a minimum of 5 x 5.
        saveMeasurements(contentWidth, 10, 5, 5);
    }

private:
    std::vector<std::string>& mLog;
};

TEST(ControlTest, ValidatesParentsBeforeChildrenAndInitializesOnce) {
    sim::World world;
    kit::Stage stage(world.platform());
    std::vector<std::string> log;
    auto parent = std::make_unique<Probe>("parent", log);
    auto* child = parent->addChild(std::make_unique<Probe>("child", log));
    auto* p = stage.addChild(std::move(parent));
    world.advanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:initialize", "child:initialize", "parent:draw",
                                             "child:draw"}));
    log.clear();
    // The child is invalidated first and still draws second: order follows depth in the tree, not
    // the order of the calls.
    child->invalidate(Control::INVALIDATION_FLAG_DATA);
    p->invalidate(Control::INVALIDATION_FLAG_STATE);
    world.advanceFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"parent:draw", "child:draw"}));
    EXPECT_EQ(child->lastFlags, Control::INVALIDATION_FLAG_DATA);
    EXPECT_EQ(p->lastFlags, Control::INVALIDATION_FLAG_STATE);
    log.clear();
    // Several frames pass with nothing invalid, so no draw is logged.
    world.advance(100);
    EXPECT_TRUE(log.empty());
}

TEST(ControlTest, ExplicitSizeWinsOverMeasuredAndMinimumClamps) {
    std::vector<std::string> log;
    Probe probe("p", log);
    probe.validate();
    EXPECT_DOUBLE_EQ(probe.width(), 20);
    EXPECT_DOUBLE_EQ(probe.minWidth(), 5);
    probe.setWidth(50);
    EXPECT_DOUBLE_EQ(probe.width(), 50);  // at once, before validation
    probe.validate();
    EXPECT_DOUBLE_EQ(probe.width(), 50);
    // Dropping the explicit 50 brings back the measured 20, which the minimum then lifts to 30.
    probe.resetWidth();
    probe.setMinWidth(30);
    probe.validate();
    EXPECT_DOUBLE_EQ(probe.width(), 30);
    probe.setMaxHeight(4);
    // The measured minimum height is 5, above the maximum of 4. An explicit minimum of 0 removes
    // that conflict, and the measured height of 10 is cut to 4.
    probe.setMinHeight(0);
    probe.validate();
    EXPECT_DOUBLE_EQ(probe.height(), 4);
}

TEST(ControlTest, ThemeStylesByKindThenStyleNameAndUserValuesWin) {
    // Declared before the probe so that it outlives the control that points to it.
    kit::StyleNameFunctionStyleProvider provider;
    std::vector<std::string> applied;
    provider.setDefaultStyleFunction([&](Control& c) {
        applied.push_back("kind");
        c.setWidth(11);
    });
    provider.setFunctionForStyleName("wide", [&](Control& c) {
        applied.push_back("wide");
        c.setWidth(99);
    });
    std::vector<std::string> log;
    Probe probe("p", log);
    probe.setStyleProvider(&provider);
    probe.addStyleName("wide");
    probe.validate();
    // The kind's function runs first and sets 11, then the style name's sets 99, so the more
    // specific one has the last word.
    EXPECT_EQ(applied, (std::vector<std::string>{"kind", "wide"}));
    EXPECT_DOUBLE_EQ(probe.width(), 99);
    probe.removeStyleName("wide");  // styles again
    // Read with no validate() in between: removing the name styles the control again at once.
    EXPECT_DOUBLE_EQ(probe.width(), 11);
}

TEST(ControlTest, ChildResizeRelaysOutItsGroupInTheSameFrame) {
    sim::World world;
    kit::Stage stage(world.platform());
    std::vector<std::string> log;
    auto* group = stage.addChild(std::make_unique<kit::LayoutGroup>());
    auto layout = std::make_shared<kit::VerticalLayout>();
    layout->setGap(2);
    group->setLayout(layout);
    auto* a = group->addChild(std::make_unique<Probe>("a", log));
    auto* b = group->addChild(std::make_unique<Probe>("b", log));
    world.advanceFrames(1);
    // The first child is 10 high and the gap is 2, so the second starts at 12 and the group ends
    // at 22. With the first at 30 these become 32 and 42.
    EXPECT_DOUBLE_EQ(b->y(), 12);
    EXPECT_DOUBLE_EQ(group->height(), 22);
    a->setHeight(30);
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(b->y(), 32);
    EXPECT_DOUBLE_EQ(group->height(), 42);
    // Only the shared layout object changes here; the group has to notice that by itself and lay
    // out again.
    layout->setGap(0);
    world.advanceFrames(1);
    EXPECT_DOUBLE_EQ(b->y(), 30);
}

}  // namespace

namespace {

// Makes its child in initialize(), as most controls do.
class Maker : public kit::Control {
public:
    int childAdded = 0;

protected:
    void initialize() override {
        auto child = std::make_unique<kit::Control>();
        // The listener goes on before addChild, since the child may reach the stage during that
        // call.
        mConnection = child->addEventListener(kit::DisplayObject::EVENT_ADDED_TO_STAGE,
                                              [this](kit::Event&) { ++childAdded; });
        addChild(std::move(child));
    }

private:
    // A member, so that the connection lasts beyond initialize().
    kit::ScopedConnection mConnection;
};

TEST(ControlTest, ChildrenMadeInInitializeHearAddedToStageOnce) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto holder = std::make_unique<kit::DisplayObjectContainer>();
    auto* maker = holder->addChild(std::make_unique<Maker>());
    // The maker creates its child while the holder's tree is being added. A child told once by its
    // own addChild and again by the walk down the tree would count 2. No frame is needed before
    // the check.
    stage.addChild(std::move(holder));
    EXPECT_EQ(maker->childAdded, 1);
}

}  // namespace
