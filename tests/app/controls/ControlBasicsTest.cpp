/*
 * Checks three small building blocks by themselves: a helper that fills in a control's anchor
 * layout data, a spacer without content, and an icon that turns with a ratio. The two on a stage
 * are measured during a frame, so the clock is advanced after each change before sizes are read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "controls/PullToRefreshButtonIcon.h"
#include "kit/Spacer.h"
#include "kit/Stage.h"
#include "platform/sim/World.h"
#include "tools/setAnchorLayoutData.h"

namespace {

TEST(SetAnchorLayoutData, CreatesOrReusesAnchorData) {
    kit::Spacer spacer;
    // The order is top, right, bottom, left, and NAN leaves a side unanchored. This call pins top
    // and left to 0.
    app::setAnchorLayoutData(spacer, 0, NAN, NAN, 0);
    auto* data = dynamic_cast<kit::AnchorLayoutData*>(spacer.layoutData());
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->top(), 0);
    EXPECT_EQ(data->left(), 0);
    EXPECT_TRUE(std::isnan(data->right()));
    EXPECT_TRUE(std::isnan(data->bottom()));
    EXPECT_TRUE(std::isnan(data->horizontalCenter()));
    EXPECT_TRUE(std::isnan(data->verticalCenter()));

    kit::Spacer other;
    data->setTopAnchorDisplayObject(&other);
    // Top goes back to NAN and right becomes 5, written into the existing data object.
    app::setAnchorLayoutData(spacer, NAN, 5);
    EXPECT_EQ(spacer.layoutData(), data);  // the same object, its anchor kept
    EXPECT_EQ(data->topAnchorDisplayObject(), &other);
    EXPECT_TRUE(std::isnan(data->top()));
    EXPECT_EQ(data->right(), 5);
}

TEST(Spacer, MeasuresNothingAndTakesItsExplicitSize) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto* spacer = stage.addChild(std::make_unique<kit::Spacer>());
    auto* sized = stage.addChild(std::make_unique<kit::Spacer>());
    sized->setHeight(30);
    world.advance(20);
    EXPECT_EQ(spacer->width(), 0);
    EXPECT_EQ(spacer->height(), 0);
    EXPECT_EQ(sized->height(), 30);
}

TEST(PullToRefreshButtonIcon, MeasuresTheTextureAndTurnsWithTheRatio) {
    sim::World world;
    kit::Stage stage(world.platform());
    auto texture =
        kit::Texture::fromBytes(world.images(), sim::SimImageDecoder::fakePng(56, 56), 2);
    auto* icon = stage.addChild(std::make_unique<app::PullToRefreshButtonIcon>(texture, 0));
    world.advance(20);
    // 56 pixels at 2 pixels per point make 28 points.
    EXPECT_EQ(icon->width(), 28);
    EXPECT_EQ(icon->height(), 28);
    icon->setRatio(0.6);
    world.advance(20);
    EXPECT_NEAR(icon->image()->rotation(), 0.6 * 2 * std::numbers::pi, 1e-12);
    EXPECT_EQ(icon->image()->color(), 0u);

    icon->setSize(40, 20);
    world.advance(20);
    // The image fills the 40 by 20 icon and sits on its own centre, 20 and 10, so it turns in
    // place.
    EXPECT_EQ(icon->image()->width(), 40);
    EXPECT_EQ(icon->image()->x(), 20);
    EXPECT_EQ(icon->image()->y(), 10);
    EXPECT_EQ(icon->image()->pivotX(), 20);
}

}  // namespace
