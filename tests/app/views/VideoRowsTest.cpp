/*
 * Puts twenty video rows of one shape on a simulated device's stage and checks that showing them
 * makes no further date formatter. The phone and tablet tests run the same helper, which reads the
 * formatter count before the rows exist and again after one frame.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "kit/Stage.h"
#include "kit/TextFieldTextRenderer.h"
#include "managers/Environment.h"
#include "models/vo/YoutubeVideo.h"
#include "platform/sim/World.h"
#include "views/renderers/VideoDateFormatter.h"
#include "views/renderers/YoutubeVideoRenderer.h"

namespace {

// A list of videos: every row of one class formats its date with the same formatter, made
// once, not one per row.
void expectOneFormatterForManyRows(const char* device, const app::MenuRowRenderer::Shape& shape) {
    using Row = app::YoutubeVideoRenderer;
    sim::World world(device);
    world.installAssets();
    world.application().setPreferredLanguages({"en-US"});
    app::Environment::init(world.platform());
    kit::Stage stage(world.platform());
    // Both styles are made before the count is taken, so whichever one the rows use, a later rise
    // comes from the rows themselves.
    app::VideoDateFormatter::shared(app::VideoDateFormatter::Style::Short);
    app::VideoDateFormatter::shared(app::VideoDateFormatter::Style::Medium);
    const std::size_t before = app::VideoDateFormatter::madeCount();

    std::vector<Row*> rows;
    for (int i = 0; i < 20; ++i) {
        auto video = std::make_shared<app::YoutubeVideo>();
        video->title = "Video " + std::to_string(i);
        video->publishedAt = app::DateTime::fromUnixSeconds(1373889600 + i * 86400);
        auto row = std::make_unique<Row>(shape);
        row->setWidth(320);
        row->setData(app::YoutubeVideoPtr(video));
        rows.push_back(stage.addChild(std::move(row)));
    }
    world.advanceFrames(1);
    EXPECT_EQ(app::VideoDateFormatter::madeCount(), before);
    ASSERT_NE(rows.back()->titleView(), nullptr);
    // The last row is titled "Video 19" and dated 3 August 2013, 19 days after 15 July. Neither
    // title nor day holds a 13, so the match shows that the year was written.
    EXPECT_NE(rows.back()->titleView()->text().find("13"), std::string::npos)
        << rows.back()->titleView()->text();
}

TEST(VideoRows, PhoneRowsShareOneDateFormatter) {
    expectOneFormatterForManyRows("iphone", app::MenuRowRenderer::PHONE);
}

TEST(VideoRows, TabletRowsShareOneDateFormatter) {
    expectOneFormatterForManyRows("ipad", app::MenuRowRenderer::TABLET);
}

}  // namespace
