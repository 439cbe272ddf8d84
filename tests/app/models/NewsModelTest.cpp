#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "models/NewsModel.h"

namespace {

using namespace models_test;
using app::NewsModel;

struct EmptyCase {
    const char* name;
    const char* reply;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

class NewsWithoutItems : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(NewsWithoutItems, CompletesWithAnEmptyList) {
    Device device;
    device.world.http().route("getnews", sim::HttpReply::text(GetParam().reply));
    Outcomes outcomes(NewsModel::instance());
    NewsModel::instance().load();
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 1u);
    EXPECT_TRUE(outcomes.last<app::NewsList>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Table, NewsWithoutItems,
    ::testing::Values(EmptyCase{"no_channel", R"({"other": 1})"},
                      EmptyCase{"channel_not_object", R"({"channel": null})"},
                      EmptyCase{"item_missing", R"({"channel": {}})"},
                      EmptyCase{"item_null", R"({"channel": {"item": null}})"},
                      EmptyCase{"item_empty_text", R"({"channel": {"item": ""}})"},
                      EmptyCase{"item_single_object", R"({"channel": {"item": {"title": "x"}}})"},
                      EmptyCase{"top_level_array", R"([1, 2])"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(NewsModel, ReadsEveryMemberAsTextInReplyOrder) {
    Device device;
    auto list = NewsModel::instance().parse(R"({"channel": {"item": [
        {"pubDate": "Mon, 15 Jul 2013", "title": "B first", "description": "d",
         "fulltext": "<p>a <a href=\"app://3\">link</a></p>", "link": "http://x/1",
         "smallImage": "http://x/s.jpg", "mediumImage": "http://x/m.jpg",
         "largeImage": "http://x/l.jpg", "extra": true},
        {"title": 42, "smallImage": "", "largeImage": null},
        "not an object",
        {"title": "A last"}]}})");
    ASSERT_EQ(list.size(), 4u);
    const auto& first = *list[0];
    EXPECT_EQ(first.date, "Mon, 15 Jul 2013");
    EXPECT_EQ(first.title, "B first");
    EXPECT_EQ(first.description, "d");
    EXPECT_EQ(first.fulltext, "<p>a <a href=\"app://3\">link</a></p>");
    EXPECT_EQ(first.link, "http://x/1");
    EXPECT_EQ(first.smallImageUrl, "http://x/s.jpg");
    EXPECT_EQ(first.mediumImageUrl, "http://x/m.jpg");
    EXPECT_EQ(first.largeImageUrl, "http://x/l.jpg");
    EXPECT_FALSE(list[1]->title) << "a number is not text";
    EXPECT_FALSE(list[1]->smallImageUrl) << "the empty text counts as absent";
    EXPECT_FALSE(list[1]->largeImageUrl);
    EXPECT_FALSE(list[2]->title) << "a non-object element keeps its place, all fields null";
    EXPECT_EQ(list[3]->title, "A last") << "no sorting";
}

TEST(NewsModel, RejectsTextThatIsNotJson) {
    Device device;
    EXPECT_THROW(NewsModel::instance().parse("<rss/>"), std::runtime_error);
}

}  // namespace
