/*
 * Checks how a gallery reply becomes a title, a tab number and a list of images. One test hands
 * parse a reply full of odd values; the parameterized one goes through load, the simulated network
 * and the completion event, with replies that have no picture to show. Both make a Device before
 * they touch the shared model.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "models/GalleryModel.h"

namespace {

using namespace models_test;
using app::GalleryModel;

// Both tabs hold three images, so the title and number, not the count, show which tab was read.
// Sizes are cut to whole numbers: 800px and 800.7 both give 800.
TEST(GalleryModel, ReadsTheFirstTabOnly) {
    Device device;
    auto gallery = GalleryModel::instance().parse(R"({"tab": [
        {"title": "Day 1", "nr": "3", "image": [
          {"caption": "Serve", "thumb": {"src": "http://x/t.jpg", "width": "800px", "height": ""},
           "big": {"src": "http://x/b.jpg", "width": 800.7, "height": 600}},
          {"thumb": {"width": "px"}},
          7]},
        {"title": "Day 2", "image": [{}, {}, {}]}]})");
    EXPECT_EQ(gallery->title, "Day 1");
    EXPECT_EQ(gallery->tabIndex, 3);
    ASSERT_TRUE(gallery->images);
    ASSERT_EQ(gallery->images->size(), 3u);
    const auto& first = *gallery->images->at(0);
    EXPECT_EQ(first.caption, "Serve");
    EXPECT_EQ(first.thumbUrl, "http://x/t.jpg");
    EXPECT_EQ(first.thumbWidth, 800);
    EXPECT_EQ(first.thumbHeight, 480) << "the empty text counts as absent";
    EXPECT_EQ(first.imageUrl, "http://x/b.jpg");
    EXPECT_EQ(first.imageWidth, 800);
    EXPECT_EQ(first.imageHeight, 600);
    const auto& second = *gallery->images->at(1);
    EXPECT_EQ(second.thumbWidth, 0) << "letters only";
    EXPECT_EQ(second.thumbHeight, 480);
    EXPECT_FALSE(second.thumbUrl);
    EXPECT_FALSE(second.imageUrl) << "no big: no address";
    EXPECT_EQ(second.imageWidth, 0);
    EXPECT_EQ(second.imageHeight, 0);
    // The bare 7 still takes its place in the list, as an image without a caption.
    EXPECT_FALSE(gallery->images->at(2)->caption);
}

struct EmptyCase {
    const char* name;
    const char* reply;
    int tabIndex;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const EmptyCase& c, std::ostream* os) {
    *os << c.name;
}

class GalleryWithoutPictures : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(GalleryWithoutPictures, HasNoImagesButCompletes) {
    Device device;
    device.world.http().route("getgallery", sim::HttpReply::text(GetParam().reply));
    Outcomes outcomes(GalleryModel::instance());
    GalleryModel::instance().load(std::string("5"));
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 1u);
    auto gallery = outcomes.last<app::GalleryPtr>();
    // No list rather than an empty one, even where the reply sends an empty image array.
    EXPECT_FALSE(gallery->images);
    EXPECT_EQ(gallery->tabIndex, GetParam().tabIndex);
}

// The tab number must be text and numeric to its end: the number 3 and the text 3a give 0. A first
// tab that is no object is not passed over for the second, whose 2 would show.
INSTANTIATE_TEST_SUITE_P(
    Table, GalleryWithoutPictures,
    ::testing::Values(EmptyCase{"no_tab", R"({})", 0}, EmptyCase{"empty_tabs", R"({"tab": []})", 0},
                      EmptyCase{"tab_not_array", R"({"tab": {"nr": "4"}})", 0},
                      EmptyCase{"nr_number", R"({"tab": [{"nr": 3}]})", 0},
                      EmptyCase{"nr_text", R"({"tab": [{"nr": "3", "image": []}]})", 3},
                      EmptyCase{"nr_not_numeric", R"({"tab": [{"nr": "3a"}]})", 0},
                      EmptyCase{"first_tab_not_object", R"({"tab": [1, {"nr": "2"}]})", 0}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
