#include <gtest/gtest.h>

#include <ctime>

#include "ModelTestSupport.h"
#include "models/YoutubeFeedModel.h"

namespace {

using namespace models_test;
using app::YoutubeFeedModel;

// Splits a date into calendar fields in the machine's own time zone. "23:59:59.000Z" is expected
// back as hour 23, so the Z shifts nothing and the checks do not depend on where they run.
std::tm localFields(const app::DateTime& date) {
    std::time_t seconds = static_cast<std::time_t>(date.unixSeconds);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

// The first item is complete, but its description is an object and its high width is the string
// "480". The second has an empty thumbnail and no date, the third nothing but a date.
const char* const FEED = R"({"prevPageToken": "P", "nextPageToken": "N", "items": [
  {"snippet": {"resourceId": {"videoId": "v1"}, "title": "Final", "description": {"a": 1},
               "publishedAt": "2013-01-31T23:59:59.000Z",
               "thumbnails": {"medium": {"url": "http://y/m.jpg", "width": 320, "height": 180},
                              "high": {"url": "http://y/h.jpg", "width": "480", "height": 360}}}},
  {"snippet": {"title": "No thumbs", "description": "Plain", "thumbnails": {"default": {}}}},
  {"snippet": {"publishedAt": "2013-04-30T10:00:00Z"}}
]})";

struct FormCase {
    const char* device;
    const char* thumbUrl;
    int width;
    int height;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.device;
}

class VideoThumbnails : public ::testing::TestWithParam<FormCase> {};

TEST_P(VideoThumbnails, PickTheSizeOfTheFormFactor) {
    const auto& c = GetParam();
    Device device(c.device);
    auto feed = YoutubeFeedModel::instance().parse(FEED);
    ASSERT_TRUE(feed->videos);
    const auto& video = *feed->videos->at(0);
    EXPECT_EQ(video.thumbUrl, c.thumbUrl);
    EXPECT_EQ(video.thumbWidth, c.width);
    EXPECT_EQ(video.thumbHeight, c.height);
    EXPECT_FALSE(feed->videos->at(1)->thumbUrl);
    EXPECT_EQ(feed->videos->at(1)->thumbWidth, 0);
}

// A phone takes the medium image, a tablet the high one. The tablet's width is 0 because "480" is
// a string and is not read as a number, while the height 360 is.
INSTANTIATE_TEST_SUITE_P(Table, VideoThumbnails,
                         ::testing::Values(FormCase{"iphone", "http://y/m.jpg", 320, 180},
                                           FormCase{"ipad", "http://y/h.jpg", 0, 360}),
                         [](const auto& p) { return std::string(p.param.device); });

TEST(YoutubeFeedModel, ReadsTheFeedAndItsVideos) {
    Device device;
    // Moves the clock 5000 ms past its start, so the fallback date below must be WALL_MS / 1000 +
    // 5 and not the starting moment.
    device.world.advance(5000);
    auto feed = YoutubeFeedModel::instance().parse(FEED);
    EXPECT_EQ(feed->previousPageToken, "P");
    EXPECT_EQ(feed->nextPageToken, "N");
    ASSERT_EQ(feed->videos->size(), 3u);
    const auto& first = *feed->videos->at(0);
    EXPECT_EQ(first.id, "v1");
    EXPECT_EQ(first.title, "Final");
    EXPECT_EQ(first.description, R"({"a":1})");
    auto when = localFields(first.publishedAt);
    // tm_year counts from 1900 and tm_mon from 0, so 113 and 0 mean January 2013.
    EXPECT_EQ(when.tm_year, 113);
    EXPECT_EQ(when.tm_mon, 0);
    EXPECT_EQ(when.tm_mday, 31);
    EXPECT_EQ(when.tm_hour, 23);
    EXPECT_EQ(when.tm_min, 59);
    EXPECT_EQ(when.tm_sec, 59);
    EXPECT_EQ(feed->videos->at(1)->description, "Plain");
    EXPECT_FALSE(feed->videos->at(1)->id);
    EXPECT_EQ(feed->videos->at(1)->publishedAt, app::DateTime::fromUnixSeconds(WALL_MS / 1000 + 5))
        << "no publication text: the moment of parsing";
    auto april = localFields(feed->videos->at(2)->publishedAt);
    EXPECT_EQ(april.tm_mon, 3);
    EXPECT_EQ(april.tm_mday, 30);
}

TEST(YoutubeFeedModel, ItemsMissingOrEmpty) {
    Device device;
    EXPECT_FALSE(YoutubeFeedModel::instance().parse(R"({"items": "x"})")->videos);
    EXPECT_FALSE(YoutubeFeedModel::instance().parse(R"({})")->videos);
    auto empty = YoutubeFeedModel::instance().parse(R"({"items": []})");
    ASSERT_TRUE(empty->videos);
    EXPECT_TRUE(empty->videos->empty());
    // Entries that are not objects, or whose snippet is not one, still give a video without data,
    // so positions in the list match those in the feed.
    auto odd = YoutubeFeedModel::instance().parse(R"({"items": [1, {"snippet": 2}]})");
    ASSERT_EQ(odd->videos->size(), 2u);
    EXPECT_FALSE(odd->videos->at(0)->title);
}

TEST(YoutubeFeedModel, PublicationTimeNeedsItsFieldsInPlace) {
    struct Case {
        const char* text;
        bool valid;
    };
    // "2013-07-15T14:05:0" is one character short of the 19 needed. Month 13 and letters in place
    // of digits are refused, but the separators are not checked: é passes where a dash belongs.
    for (const auto& c : {Case{"2013-07-15T14:05:09Z", true}, Case{"2013-07-15T14:05:0", false},
                          Case{"2013-07-15", false}, Case{"", false},
                          Case{"2013-13-15T14:05:09Z", false}, Case{"20é3-07-15T14:05:09Z", false},
                          Case{"2013é07-15T14:05:09Z", true}, Case{"abcd-ef-ghTij:kl:mn", false}}) {
        EXPECT_EQ(YoutubeFeedModel::publicationTime(c.text).valid, c.valid) << c.text;
    }
    // In UTF-8 é takes two bytes. Read by bytes, the month would start at the second byte of é
    // instead of at "07", and the seconds would be ":0" instead of "09".
    auto shifted = localFields(YoutubeFeedModel::publicationTime("2013é07-15T14:05:09Z"));
    EXPECT_EQ(shifted.tm_mon, 6) << "positions count characters, not bytes";
    EXPECT_EQ(shifted.tm_sec, 9);
}

}  // namespace
