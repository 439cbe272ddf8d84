#include <gtest/gtest.h>

#include <memory>

#include "kit/Stage.h"
#include "kit/TextBlockTextRenderer.h"
#include "platform/sim/World.h"

namespace {

// Stages of a program may die in any order; text measured afterwards must not reach for one
// of them.
TEST(StageTest, TextMeasuresAfterStagesDieInCreationOrder) {
    sim::World world;
    auto first = std::make_unique<kit::Stage>(world.platform());
    auto second = std::make_unique<kit::Stage>(world.platform());
    first.reset();
    second.reset();

    kit::TextBlockTextRenderer label;
    label.setText("ab cd");
    const kit::Point size = label.measureText(1000);
    EXPECT_GE(size.x, 0);
    EXPECT_GE(size.y, 0);
}

// A label measures with the metrics of the stage it is on, whichever stage was made last.
TEST(StageTest, TextMeasuresWithTheMetricsOfItsOwnStage) {
    sim::World world;
    kit::Stage own(world.platform());
    auto* label = own.addChild(std::make_unique<kit::TextBlockTextRenderer>());
    std::make_unique<kit::Stage>(world.platform()).reset();
    kit::TextFormat format;
    format.size = 10;
    label->setTextFormat(format);
    label->setText("ab cd");
    EXPECT_DOUBLE_EQ(label->measureText(1000).x, 25);
}

}  // namespace
