#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "kit/DisplayObjectContainer.h"
#include "kit/NativeViewPort.h"
#include "kit/Quad.h"
#include "kit/RenderSupport.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"

namespace {

using kit::DisplayObjectContainer;
using Kind = kit::RenderCommand::Kind;

// A quad that counts how often the walk reaches it.
class CountedQuad : public kit::Quad {
public:
    using Quad::Quad;
    void render(kit::RenderSupport& support, const kit::Matrix& matrix,
                float alpha) const override {
        ++visits;
        Quad::render(support, matrix, alpha);
    }
    mutable int visits = 0;
};

constexpr int ROWS = 1000;
constexpr double ROW_HEIGHT = 50;
constexpr double VIEW_HEIGHT = 480;
constexpr std::uint32_t EXTRA = 0xABCDEF;  // the colour of quads added by a test

// A clipped view over a culling content of a thousand rows, each a container holding one quad
// whose colour is the row's number, as a scroller lays out a list that makes every row.
class ChildCullingTest : public ::testing::Test {
protected:
    ChildCullingTest() : stage(world.platform()) {
        auto* view = stage.addChild(std::make_unique<DisplayObjectContainer>());
        view->setClipRect(kit::Rectangle{0, 0, 320, VIEW_HEIGHT});
        content = view->addChild(std::make_unique<DisplayObjectContainer>());
        content->setCullsChildren(true);
        for (int i = 0; i < ROWS; ++i) {
            auto* row = content->addChild(std::make_unique<DisplayObjectContainer>());
            row->setY(i * ROW_HEIGHT);
            rows.push_back(row);
            quads.push_back(row->addChild(
                std::make_unique<CountedQuad>(320, ROW_HEIGHT, static_cast<std::uint32_t>(i))));
        }
        marker = stage.addChild(std::make_unique<kit::Quad>(10, 10, 0xFFFFFE));
        marker->setY(VIEW_HEIGHT + 20);
        world.advanceFrames(1);
    }

    // A frame in which only something outside the content changed.
    void redraw() {
        marker->setX(marker->x() + 1);
        world.advanceFrames(1);
    }
    void scrollTo(double position) {
        content->setY(-position);
        world.advanceFrames(1);
    }

    // The colours of the quads the last frame drew inside the view (the marker left out).
    std::set<std::uint32_t> drawn() {
        std::set<std::uint32_t> colors;
        for (const auto& command : world.renderer().lastFrame().commands) {
            if (command.kind == Kind::Quad && command.color != marker->color()) {
                colors.insert(command.color);
            }
        }
        return colors;
    }
    static std::set<std::uint32_t> range(std::uint32_t first, std::uint32_t last) {
        std::set<std::uint32_t> colors;
        for (std::uint32_t i = first; i <= last; ++i) {
            colors.insert(i);
        }
        return colors;
    }

    sim::World world;
    kit::Stage stage;
    DisplayObjectContainer* content = nullptr;
    kit::Quad* marker = nullptr;
    std::vector<DisplayObjectContainer*> rows;
    std::vector<CountedQuad*> quads;
};

TEST_F(ChildCullingTest, OnlyTheRowsInViewAreDrawnAndVisited) {
    EXPECT_EQ(drawn(), range(0, 9));
    const int measuredOnce = quads[500]->visits;
    EXPECT_EQ(measuredOnce, 1) << "the first frame measures every row";

    for (int i = 0; i < 5; ++i) {
        redraw();
    }
    EXPECT_EQ(drawn(), range(0, 9));
    EXPECT_EQ(quads[5]->visits, 6) << "a row in view is drawn in every frame";
    EXPECT_EQ(quads[10]->visits, 1);
    EXPECT_EQ(quads[500]->visits, 1) << "a row out of view is not visited again";

    // Rows cut by both edges of the view are drawn; the rows scrolled into view show.
    scrollTo(100 * ROW_HEIGHT + 25);
    EXPECT_EQ(drawn(), range(100, 110));
    redraw();
    EXPECT_EQ(drawn(), range(100, 110));
    EXPECT_EQ(quads[105]->visits, 3);
    EXPECT_EQ(quads[5]->visits, 6);
    scrollTo((ROWS - 1) * ROW_HEIGHT - 10);
    EXPECT_EQ(drawn(), range(ROWS - 2, ROWS - 1));
}

TEST_F(ChildCullingTest, ARowChangedOutOfViewShowsAsItIsNow) {
    quads[200]->setColor(EXTRA);
    rows[900]->setY(3 * ROW_HEIGHT + 10);  // moved over the rows in view
    world.advanceFrames(1);
    auto expected = range(0, 9);
    expected.insert(900);
    EXPECT_EQ(drawn(), expected);

    scrollTo(200 * ROW_HEIGHT);
    EXPECT_EQ(drawn().count(EXTRA), 1u);
    EXPECT_EQ(drawn().count(900), 0u);
}

TEST_F(ChildCullingTest, APartOfARowThatReachesIntoViewIsDrawn) {
    // Row 20 lies below the view; a quad of its own reaches up into it.
    auto* reaching = rows[20]->addChild(std::make_unique<kit::Quad>(100, 30, EXTRA));
    reaching->setY(-20 * ROW_HEIGHT + 100);
    world.advanceFrames(1);
    EXPECT_EQ(drawn().count(EXTRA), 1u);
    EXPECT_EQ(drawn().count(20), 1u) << "the row is drawn whole; the clip cuts off the rest";
    redraw();
    EXPECT_EQ(drawn().count(EXTRA), 1u);
}

TEST_F(ChildCullingTest, ACullingContainerInsideARowReportsWhatItLeftOut) {
    // Row 40 lies out of view and holds a culling group of two quads, both out of view too:
    // one level with the row, one twenty rows further down.
    auto* group = rows[40]->addChild(std::make_unique<DisplayObjectContainer>());
    group->setCullsChildren(true);
    group->addChild(std::make_unique<kit::Quad>(100, 30, EXTRA));
    group->addChild(std::make_unique<kit::Quad>(100, 30, EXTRA + 1))->setY(20 * ROW_HEIGHT);
    world.advanceFrames(1);
    EXPECT_EQ(drawn(), range(0, 9));

    // Only the far quad comes into view: the row is judged by all it draws, the part its group
    // left out included.
    scrollTo(60 * ROW_HEIGHT - 200);
    EXPECT_EQ(drawn().count(EXTRA + 1), 1u);
    EXPECT_EQ(drawn().count(EXTRA), 0u);
    redraw();
    EXPECT_EQ(drawn().count(EXTRA + 1), 1u);
}

TEST_F(ChildCullingTest, ANativeViewOutOfViewStaysInTheList) {
    // Where a native view sits is the platform's to place; it is never left out.
    auto* port = rows[600]->addChild(std::make_unique<kit::NativeViewPort>(9));
    port->setSize(320, ROW_HEIGHT);
    world.advanceFrames(1);
    redraw();
    int views = 0;
    for (const auto& command : world.renderer().lastFrame().commands) {
        views += command.kind == Kind::NativeView && command.nativeViewId == 9u ? 1 : 0;
    }
    EXPECT_EQ(views, 1);
}

TEST_F(ChildCullingTest, WithoutCullingEveryRowIsDrawn) {
    content->setCullsChildren(false);
    world.advanceFrames(1);
    EXPECT_EQ(drawn(), range(0, ROWS - 1));
}

}  // namespace
