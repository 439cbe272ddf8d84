// Replies are read as a script runtime would read them: numbers written out as its
// Number-to-text does, a key sent twice takes its last value, null takes the field's default,
// and broken text costs only the broken characters.

#include <gtest/gtest.h>

#include <limits>

#include "ModelTestSupport.h"
#include "models/GalleryModel.h"
#include "models/MenuModel.h"
#include "models/NewsModel.h"
#include "models/PlayerModel.h"
#include "models/ScheduleModel.h"
#include "tools/LenientUtf8.h"
#include "tools/ObjField.h"

namespace {

using namespace models_test;
using app::MenuModel;

// The three UTF-8 bytes of U+FFFD, the replacement character, joined into the expected texts
// below.
const std::string FFFD = "\xEF\xBF\xBD";

// Plain digits are used from 0.000001 up to just below 1e21, the exponent form outside that range:
// 2.5e-5 gives 0.000025, but 1e-7 stays as it is. Integers go through a double as well, so
// 9007199254740993, which lies above 2^53 and has no double of its own, comes out ending in 992.
// Negative zero loses its sign.
TEST(LenientNumbers, TextFormWritesNumbersAsAScriptRuntimeDoes) {
    struct Case {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {"100000.0", "100000"},
        {"2000000.0", "2000000"},
        {"1e6", "1000000"},
        {"1400000000.0", "1400000000"},
        {"1.2345678901234568e20", "123456789012345680000"},
        {"1e21", "1e+21"},
        {"1.5e21", "1.5e+21"},
        {"0.1", "0.1"},
        {"-2.5", "-2.5"},
        {"0.000001", "0.000001"},
        {"2.5e-5", "0.000025"},
        {"1e-7", "1e-7"},
        {"-1.25e-9", "-1.25e-9"},
        {"-0.0", "0"},
        {"12345678901234567890", "12345678901234567000"},
        {"9007199254740993", "9007199254740992"},
        {"-42", "-42"},
    };
    simdjson::dom::parser parser;
    for (const auto& c : cases) {
        // A lone number is a whole document to simdjson, and the conversion to an element throws
        // if the parse fails, which would end the test.
        simdjson::dom::element value = parser.parse(std::string(c.json));
        EXPECT_EQ(app::textForm(value), c.text) << c.json;
    }
}

// Valid JSON the reader refuses on its own: each such number reads as the runtime's Number
// would, and nothing else in the reply changes.
TEST(LenientNumbers, NumbersBeyondTheReaderReadAsTheRuntimeReadsThem) {
    struct Case {
        std::string json;
        std::vector<std::string> texts;
    };
    // Each row mixes a number beyond the reader's range with its neighbours, to show that order
    // and count stay. The quoted 1e400 is text and must come through untouched, while the bare one
    // beside it turns into Infinity. 18446744073709551615 is the largest unsigned 64-bit value; it
    // fits the reader but is still written as the nearest double.
    const Case cases[] = {
        {"[123e100000]", {"Infinity"}},
        {"[-1e+9999]", {"-Infinity"}},
        {"[100000000000000000000]", {"100000000000000000000"}},
        {"[99999999999999999999999, -9223372036854775809]", {"1e+23", "-9223372036854776000"}},
        {"[1e-100000, -1E-99999, 0.5e400, 0.0001e-400]", {"0", "0", "Infinity", "0"}},
        {R"(["1e400", {"k": 1e400}, 18446744073709551615, 3])",
         {"1e400", R"({"k":Infinity})", "18446744073709552000", "3"}},
        {"\xEF\xBB\xBF[1, 2e999]", {"1", "Infinity"}},
    };
    simdjson::dom::parser parser;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        simdjson::dom::element root;
        // The element points into memory owned by the parser, so it is good only until the next
        // parse. Each pass must therefore turn its values into texts before the loop goes on.
        ASSERT_NO_THROW(root = app::parseReply(parser, c.json));
        std::vector<std::string> texts;
        for (auto value : simdjson::dom::array(root)) {
            // The only object in the table has the single member k, so its value is taken out and
            // the braces are put back around its text for the comparison.
            if (value.is_object()) {
                texts.push_back(R"({"k":)" + app::textForm(value["k"].value()) + "}");
                continue;
            }
            texts.push_back(app::textForm(value));
        }
        EXPECT_EQ(texts, c.texts);
    }
}

TEST(LenientNumbers, RepliesWithHugeNumbersAreUsedByTheModels) {
    Device device;
    auto menu = MenuModel::instance().parse(
        R"([{"id": 7, "position": 1e400, "content_type": 100000000000000000000, "title": 123e100000}])");
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0]->id, 7);
    EXPECT_EQ(menu[0]->position, 0) << "Infinity has no digits";
    // A number too large for 32 bits stops at the largest value here, while wholeNumberInt wraps a
    // text such as 1e20 around.
    EXPECT_EQ(menu[0]->contentType, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(menu[0]->title, "Infinity");

    // The oversized numbers sit in members beside the ones checked here. They must not cost the
    // reply its item.
    auto news = app::NewsModel::instance().parse(
        R"({"channel": {"n": -1e+9999, "item": [{"title": "Rain", "x": 99999999999999999999999}]}})");
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0]->title, "Rain");

    auto gallery = app::GalleryModel::instance().parse(
        R"({"tab": [{"nr": 1e30}], "images": [], "w": [100000000000000000000]})");
    EXPECT_EQ(gallery->tabIndex, 0) << "a number is no text: the default";
}

// The text is converted as a whole, so a stray character anywhere gives 0, unlike the menu's
// integers, which take the leading digits. Only then is the fraction dropped toward zero and the
// result wrapped into the signed 32-bit range.
TEST(LenientNumbers, WholeNumberTextsReadAsTheRuntimeConvertsThemThenCutTo32Bits) {
    struct Case {
        const char* text;
        std::int32_t value;
    };
    // Wrapping takes away multiples of 4294967296: 1e10 less two of them is 1410065408, and
    // 2147483648 less one is -2147483648. In the other direction -2147483649 plus one is
    // 2147483647. Hex digits take no sign, so -0x10 is no number and gives 0, and neither is a
    // value that is not finite.
    const Case cases[] = {
        {"0x1A", 26},
        {"0X1f", 31},
        {"0x", 0},
        {"-0x10", 0},
        {"0x1g", 0},
        {"0x100000001", 1},
        {"1e10", 1410065408},
        {"4294967297", 1},
        {"2147483648", -2147483648},
        {"-2147483649", 2147483647},
        {"1e20", 1661992960},
        {"-1", -1},
        {" 12 ", 12},
        {"12.9", 12},
        {"-12.9", -12},
        {"", 0},
        {"Infinity", 0},
        {"1e400", 0},
        {"abc", 0},
        {"+7", 7},
        {"--7", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::wholeNumberInt(c.text), c.value) << c.text;
    }
}

TEST(LenientNumbers, FloatsSentForIntegersAndTimesReadWhole) {
    Device device;
    auto list = MenuModel::instance().parse(
        R"([{"id": 100000.0, "position": 2000000.0, "content_type": 1e1, "title": 1e6}])");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->id, 100000);
    EXPECT_EQ(list[0]->position, 2000000);
    EXPECT_EQ(list[0]->contentType, 10);
    EXPECT_EQ(list[0]->title, "1000000");

    // Three places carry a time: the sequence map, the court and the match. 1400000000.0 and 1.4e9
    // are two spellings of one second and must give equal dates.
    auto schedule = app::ScheduleModel::instance().parse(R"({
      "sequence_map": {"d": 1373882400.0}, "court_map": {"c": "Center"},
      "match_map": {"m": {"time": 1400000000.0}},
      "days": [{"sequence": "d", "courts": [{"id": "c", "time": 1.4e9, "matches": ["m"]}]}]})");
    ASSERT_EQ(schedule->days.size(), 1u);
    EXPECT_EQ(schedule->days[0]->sequence->date, app::DateTime::fromUnixSeconds(1373882400));
    const auto& court = *schedule->days[0]->courts.at(0);
    EXPECT_EQ(court.time, app::DateTime::fromUnixSeconds(1400000000));
    EXPECT_EQ(court.matches.at(0)->time, app::DateTime::fromUnixSeconds(1400000000));

    auto gallery = app::GalleryModel::instance().parse(R"({"tab": [{"nr": "0x10"}]})");
    EXPECT_EQ(gallery->tabIndex, 16);
}

TEST(DuplicateKeys, EveryReaderTakesTheLastValue) {
    Device device;
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(std::string(R"({"v": 1, "v": 2, "w": "x"})"));
    // simdjson's own lookup by key returns the first match, so 2 can only come from a reader that
    // does not stop there.
    EXPECT_EQ(app::textForm(*app::getObjField(root, "v")), "2");

    auto menu = MenuModel::instance().parse(R"([{"id": 1, "title": "a", "title": "b"}])");
    EXPECT_EQ(menu.at(0)->title, "b");

    // The last channel replaces the first one whole; the two are not merged. One item would be
    // left with either channel, so it is the title that tells them apart.
    auto news = app::NewsModel::instance().parse(
        R"({"channel": {"item": [{"title": "first"}]}, "channel": {"item": [{"title": "a", "title": "b"}]}})");
    ASSERT_EQ(news.size(), 1u);
    EXPECT_EQ(news[0]->title, "b");

    // The second sequence map knows only e, so the day d finds no sequence and is left out. With
    // merged maps there would be two days. The doubled status and the doubled a inside a set carry
    // the same rule down to the nested objects.
    auto schedule = app::ScheduleModel::instance().parse(R"({
      "sequence_map": {"d": 1}, "sequence_map": {"e": 2}, "court_map": {"c": "C"},
      "match_map": {"m": {"status": 1, "status": 3, "sets": [{"a": 1, "a": 6}]}},
      "days": [{"sequence": "d"}, {"sequence": "e", "courts": [{"id": "c", "matches": ["m"]}]}]})");
    ASSERT_EQ(schedule->days.size(), 1u) << "only the last sequence map counts";
    const auto& match = *schedule->days[0]->courts.at(0)->matches.at(0);
    EXPECT_EQ(match.status, 3);
    EXPECT_EQ(match.sets.at(0).pointsA, 6);

    auto player = app::PlayerModel::instance().parse(
        R"({"personal": {"turnedpro": "1999", "turnedpro": "2003"}})");
    EXPECT_EQ(player->turnedPro, 2003);
}

// A null member counts as absent, and an empty text does too for the position and the video list.
// The reply's order is kept: the third item has the lowest position and still comes last.
TEST(NullMembers, TakeTheFieldDefaultInTheMenu) {
    Device device;
    auto list = MenuModel::instance().parse(R"([
      {"id": 1, "title": null, "subtitle": null, "image": null, "position": null,
       "content_images": null, "content_type": null},
      {"id": 2, "position": "", "content_videos": "", "tabletHome": ""},
      {"id": 3, "position": "abc"}])");
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->title, "");
    EXPECT_EQ(list[0]->subTitle, "");
    EXPECT_EQ(list[0]->image, "");
    EXPECT_EQ(list[0]->position, std::numeric_limits<std::int32_t>::max());
    // A null list becomes a list that is there but empty. This differs from a text such as "not a
    // list", which leaves the member without a list.
    ASSERT_TRUE(list[0]->contentImages.has_value());
    EXPECT_TRUE(list[0]->contentImages->empty());
    EXPECT_EQ(list[0]->contentType, 0);
    EXPECT_EQ(list[1]->position, std::numeric_limits<std::int32_t>::max());
    ASSERT_TRUE(list[1]->contentVideos.has_value());
    EXPECT_EQ(list[1]->tabletHome, 0);
    EXPECT_EQ(list[2]->position, 0) << "a text without a leading number reads 0";
}

TEST(BrokenText, InvalidUtf8SequencesBecomeOneReplacementEach) {
    struct Case {
        std::string in;
        std::string out;
    };
    // One replacement stands for the longest start of a valid sequence: E2 82 could still have
    // become a character, so the two bytes give one. A0 may not follow ED, nor 90 follow F4, so
    // there each byte is replaced on its own. The literal in the second row is split because a hex
    // escape would otherwise take the b as a further digit. The last row holds characters of two,
    // three and four bytes, which must pass unchanged.
    const Case cases[] = {
        {"plain", "plain"},
        {"a\xFF"
         "b",
         "a" + FFFD + "b"},
        {"\xE2\x82", FFFD},  // cut short
        {"x\xE2\x82y", "x" + FFFD + "y"},
        {"\xC0\xAF", FFFD + FFFD},                        // overlong
        {"\xED\xA0\x80", FFFD + FFFD + FFFD},             // an encoded surrogate
        {"\xF4\x90\x80\x80", FFFD + FFFD + FFFD + FFFD},  // beyond U+10FFFF
        {"\x80", FFFD},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xBE", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8E\xBE"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::replaceInvalidUtf8(c.in), c.out) << c.in;
    }
}

TEST(BrokenText, LoneSurrogateEscapesBecomeReplacementEscapes) {
    struct Case {
        const char* in;
        const char* out;
    };
    // This works on the raw JSON before it is parsed, so it has to follow the backslashes itself:
    // after an escaped backslash, ud800 is plain text. In the row with two high halves, the first
    // has no low half behind it and is replaced, while the second pairs with de00 and stays.
    const Case cases[] = {
        {R"({"t":"a\ud800b"})", R"({"t":"a\uFFFDb"})"},
        {R"({"t":"\udc00"})", R"({"t":"\uFFFD"})"},
        {R"({"t":"\ud83d\ude00"})", R"({"t":"\ud83d\ude00"})"},
        {R"({"t":"\ud83d\ud83d\ude00"})", R"({"t":"\uFFFD\ud83d\ude00"})"},
        {R"({"t":"\\ud800"})", R"({"t":"\\ud800"})"},  // an escaped backslash, then text
        {R"({"t":"\"\ud800"})", R"({"t":"\"\uFFFD"})"},
        {R"({"t":"\u00e4"})", R"({"t":"\u00e4"})"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(app::replaceLoneSurrogateEscapes(c.in), c.out) << c.in;
    }
}

TEST(BrokenText, CostsOnlyTheBrokenCharactersOfAReply) {
    Device device;
    // The reply is broken in two ways: an escape with half a surrogate pair, and a lone E9 byte
    // right before a closing quote. E9 opens a three-byte sequence, but the quote cannot continue
    // it, so the quote must survive and end the text; otherwise the rest of the reply would run
    // into the title.
    device.world.http().route(
        "getnews", sim::HttpReply::text(std::string(R"({"channel": {"item": [)") +
                                        R"({"title": "Rain \ud800 delay"},)" +
                                        "{\"title\": \"Caf\xE9\"}, {\"title\": \"Fine\"}]}}"));
    auto& model = app::NewsModel::instance();
    Outcomes outcomes(model);
    model.load();
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 1u);
    const auto news = outcomes.last<app::NewsList>();
    ASSERT_EQ(news.size(), 3u);
    EXPECT_EQ(news[0]->title, "Rain " + FFFD + " delay");
    EXPECT_EQ(news[1]->title, "Caf" + FFFD);
    EXPECT_EQ(news[2]->title, "Fine");

    // The raw reply is what is kept; read back leniently, it gives the same list offline.
    device.world.http().route("getnews", sim::HttpReply::ioError());
    // The same Outcomes goes on collecting, so the offline answer is its second result.
    model.load();
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 2u);
    EXPECT_EQ(outcomes.last<app::NewsList>().at(1)->title, "Caf" + FFFD);
}

// A broken value costs only its characters, a broken member name the whole reply: mended, it
// would be a member nobody asks for, and the reply would replace the good copy with an empty one.
TEST(BrokenText, AMemberNameWithInvalidBytesFailsTheReplyAndTheStoredCopyStays) {
    const std::string good = R"({"channel": {"item": [{"title": "kept"}]}})";
    // The second body has spaces between the broken name and its colon: a name is known by the
    // colon that follows, and white space may stand in between.
    for (const std::string& body :
         {std::string("{\"chan\xFFnel\": {\"item\": [{\"title\": \"new\"}]}}"),
          std::string("{\"channel\": {\"item\": [{\"ti\xC3tle\"  :\"new\"}]}}")}) {
        SCOPED_TRACE(body);
        // Each body gets its own Device and a freshly seeded copy, so the first pass cannot decide
        // the result of the second.
        Device device;
        device.seedCache("news", good);
        device.world.http().route("getnews", sim::HttpReply::text(body));
        auto& model = app::NewsModel::instance();
        Outcomes outcomes(model);
        model.load();
        device.world.advance(10);
        ASSERT_EQ(outcomes.results.size(), 1u);
        ASSERT_EQ(outcomes.last<app::NewsList>().size(), 1u);
        EXPECT_EQ(outcomes.last<app::NewsList>()[0]->title, "kept");
        EXPECT_EQ(app::Storage::load("news"), good);
    }
    // Broken bytes in a value, directly in an object or inside an array, do not count as a broken
    // name.
    EXPECT_FALSE(app::hasInvalidUtf8InMemberName("{\"a\": \"x\xFF\", \"b\": [\"\xFF\"]}"));
    // The escaped quote does not end the name, and the escape after it is made of plain ASCII
    // bytes, whatever character it stands for.
    EXPECT_FALSE(app::hasInvalidUtf8InMemberName(R"({"a\"\u00ff": 1})"));
    // Here the name sits in a nested object, its broken bytes come after an escaped quote, and a
    // line break stands before the colon.
    EXPECT_TRUE(app::hasInvalidUtf8InMemberName("{\"a\": {\"\\\"\xE2\x82\"\n:1}}"));
}

TEST(ByteOrderMark, ALeadingOneIsSkippedByEveryModel) {
    Device device;
    const std::string BOM = "\xEF\xBB\xBF";
    EXPECT_EQ(MenuModel::instance().parse(BOM + R"([{"id": 4, "title": "a"}])").at(0)->title, "a");
    EXPECT_EQ(app::NewsModel::instance()
                  .parse(BOM + R"({"channel": {"item": [{"title": "b"}]}})")
                  .at(0)
                  ->title,
              "b");
    EXPECT_EQ(app::GalleryModel::instance().parse(BOM + R"({"tab": [{"nr": "3"}]})")->tabIndex, 3);
    // The second mark is left at the start of the text, where JSON allows nothing but white space
    // before the value, so the parse fails.
    EXPECT_THROW(MenuModel::instance().parse(BOM + BOM + R"([{"id": 4}])"), std::exception)
        << "one mark, at the start only";
}

TEST(EmptyAppStructure, IsNoUsableReplyAndTheLastGoodCopyStays) {
    const char* const GOOD = R"([{"id": 4, "title": "cached"}])";
    // Four ways to end up without a menu: an empty array, an array without objects, no array at
    // all, and an array whose only entry is the tablet home item, which is set aside and leaves
    // the list empty.
    for (const char* body :
         {"[]", "[1, null, []]", R"({"id": 1})", R"([{"id": 9, "tabletHome": 1}])"}) {
        Device device;
        device.seedCache("menu", GOOD);
        device.world.http().route("getappstructure", sim::HttpReply::text(body));
        auto& model = MenuModel::instance();
        Outcomes outcomes(model);
        model.load();
        device.world.advance(10);
        ASSERT_EQ(outcomes.results.size(), 1u) << body;
        EXPECT_EQ(outcomes.last<app::MenuItemList>().at(0)->title, "cached") << body;
        EXPECT_EQ(app::Storage::load("menu"), GOOD) << body;
    }
}

// For news an empty list is a good answer: it is reported as such and replaces the stored copy,
// where an empty menu would have kept the old one.
TEST(EmptyAppStructure, OtherModelsStillAcceptEmptyLists) {
    Device device;
    device.seedCache("news", R"({"channel": {"item": [{"title": "old"}]}})");
    device.world.http().route("getnews", sim::HttpReply::text(R"({"channel": {"item": []}})"));
    auto& model = app::NewsModel::instance();
    Outcomes outcomes(model);
    model.load();
    device.world.advance(10);
    ASSERT_EQ(outcomes.results.size(), 1u);
    EXPECT_TRUE(outcomes.last<app::NewsList>().empty());
    EXPECT_EQ(app::Storage::load("news"), R"({"channel": {"item": []}})");
}

}  // namespace
