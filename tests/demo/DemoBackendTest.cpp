// The handler itself: key check, tester switches, path safety, content folders, stream server
// and the schedule's course over time.
#include <simdjson.h>

#include <nlohmann/json.hpp>

#include <set>
#include <sstream>

#include "AudioSynth.h"
#include "ContentStore.h"
#include "DemoTestSupport.h"
#include "Hash.h"

namespace {

using namespace demo_test;
using demo::DemoBackend;
using demo::Reply;

// One API call as the tests address it: the call's name and the path segments that follow the key.
// The name field only labels the case.
struct CallCase {
    const char* name;
    std::string call;
    std::string rest;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const CallCase& c, std::ostream* os) {
    *os << c.name;
}

// One valid request for each kind of call, with the schedule listed twice because its last segment
// chooses between the full plan and the scores. A new call needs a line here to get the JSON and
// key checks.
std::vector<CallCase> everyCall() {
    return {{"appstructure", "getappstructure", "0/de/1373889600/1/633"},
            {"news", "getnews", "0/en/1373889600"},
            {"schedule", "getschedule", "0/de/1373889600/schedule"},
            {"scores", "getschedule", "0/en/1373889600/scores"},
            {"playerlist", "getplayerlist", "0/de/1373889600/singles"},
            {"playerdetails", "getplayerdetails", "0/en/anna-lindqvist/1373889600/0"},
            {"gallery", "getgallery", "0/de/1373889600/day1"},
            {"livemessages", "getlivemessages", "0/en/1373889600"}};
}

class EveryCall : public ::testing::TestWithParam<CallCase> {};

TEST_P(EveryCall, AnswersJsonWithTheRightKeyAndForbidsAWrongOne) {
    DemoBackend backend(defaultOptions(), START_MS);
    const auto& c = GetParam();
    const Reply good = backend.handle(post(api(c.call, c.rest)), START_MS);
    ASSERT_EQ(good.status, 200);
    // One parser serves the good and the bad replies. Each parse overwrites the result before it,
    // which is fine as only the error code is read.
    simdjson::dom::parser parser;
    EXPECT_EQ(parser.parse(good.body).error(), simdjson::SUCCESS) << good.body.substr(0, 200);

    for (const std::string key : {"00000000000000000000000000000000", "", "5f0c"}) {
        const Reply bad = backend.handle(post(api(c.call, c.rest, key)), START_MS);
        EXPECT_EQ(bad.status, 403) << key;
        EXPECT_NE(parser.parse(bad.body).error(), simdjson::SUCCESS);
        // A refusal must not pass for one of the one-digit replies, such as the "1" that a news
        // file can hold as a cache code.
        EXPECT_TRUE(bad.body != "0" && bad.body != "1" && bad.body != "2");
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EveryCall, ::testing::ValuesIn(everyCall()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(DemoBackend, WrongSegmentsAndUnknownCallsAreNotFound) {
    DemoBackend backend(defaultOptions(), START_MS);
    // The key is right wherever there is one, so the answer has to be 404 and not 403. The list
    // covers too few and too many segments, an unknown call, an unknown part of the schedule, a
    // different segment after the key, and a path outside the API.
    for (const std::string& path :
         {api("getnews", "0/en"), api("getnews", "0/en/1/extra"), api("getsecret", "0/en/1"),
          api("getschedule", "0/en/1/everything"),
          std::string(DemoBackend::API_PREFIX) + "getnews/" + models_test::API_KEY + "/2/0/en/1",
          std::string("/nothing/here")}) {
        EXPECT_EQ(backend.handle(post(path), START_MS).status, 404) << path;
    }
}

TEST(DemoBackend, DeviceRegistrationIsRecorded) {
    DemoBackend backend(defaultOptions(), START_MS);
    const std::string path =
        std::string(DemoBackend::API_PREFIX) + "updatedevice/" + models_test::API_KEY;
    // Variables is an ordered list of pairs, so the comparison with the recorded entry further
    // down checks the order of the fields too.
    const demo::Variables fields = {
        {"device_id", "d-1"}, {"os", "ios"}, {"lang", "de"}, {"push_token", "tok"}};
    EXPECT_EQ(backend.handle(post(path, fields), START_MS).status, 200);
    EXPECT_EQ(backend.handle(post(path, {{"device_id", "d-2"}}), START_MS).status, 400);
    // A wrong key is turned away before anything is recorded, which is why three posts leave only
    // two registrations.
    EXPECT_EQ(backend
                  .handle(post(std::string(DemoBackend::API_PREFIX) + "updatedevice/bad", fields),
                          START_MS)
                  .status,
              403);
    // Every registration that reached the call is kept, the refused one too.
    ASSERT_EQ(backend.registrations().size(), 2u);
    EXPECT_EQ(backend.registrations()[0], fields);
    EXPECT_EQ(backend.registrations()[1], (demo::Variables{{"device_id", "d-2"}}));
    // The device list is asked for with nothing but a path: no key and no variables.
    demo::Request list;
    list.path = DemoBackend::DEVICES;
    const Reply devices = backend.handle(list, START_MS);
    EXPECT_EQ(devices.status, 200);
    // Both sides are parsed before they are compared, so spacing and the order of fields inside an
    // object do not matter. The order of the devices does.
    EXPECT_EQ(nlohmann::json::parse(devices.body),
              nlohmann::json::parse(R"([{"device_id": "d-1", "os": "ios", "lang": "de",
                                         "push_token": "tok"}, {"device_id": "d-2"}])"));
}

TEST(DemoSwitches, FixedFailureDelayAndMalformedReplies) {
    auto options = defaultOptions();
    options.fixedReplies["getnews"] = "2";
    // A rate of 1.0 fails each request, so this check does not depend on the seed.
    options.failureRates["getgallery"] = 1.0;
    // The 40 applies to calls without a delay of their own. News has 900 and gets exactly that,
    // not the sum, while the schedule below shows the 40.
    options.delaysMs[demo::BackendOptions::ALL_CALLS] = 40;
    options.delaysMs["getnews"] = 900;
    options.malformed.insert("getlivemessages");
    DemoBackend backend(options, START_MS);

    const Reply news = backend.handle(post(api("getnews", "0/de/1")), START_MS);
    EXPECT_EQ(news.body, "2");
    EXPECT_EQ(news.delayMs, 900) << "a call's own switch wins over the one for all";
    const Reply gallery = backend.handle(post(api("getgallery", "0/de/1/day1")), START_MS);
    EXPECT_EQ(gallery.status, 503);
    EXPECT_TRUE(gallery.body.empty());
    const Reply live = backend.handle(post(api("getlivemessages", "0/de/1")), START_MS);
    simdjson::dom::parser parser;
    EXPECT_NE(parser.parse(live.body).error(), simdjson::SUCCESS);
    // An empty body would fail to parse as well, so this makes sure that the malformed reply
    // really carries broken text.
    EXPECT_FALSE(live.body.empty());
    const Reply schedule = backend.handle(post(api("getschedule", "0/de/1/scores")), START_MS);
    EXPECT_EQ(parser.parse(schedule.body).error(), simdjson::SUCCESS);
    EXPECT_EQ(schedule.delayMs, 40);
    EXPECT_EQ(backend.handle(post(api("getnews", "0/de/1", "bad")), START_MS).status, 403)
        << "a switch never hides a wrong key";
}

TEST(DemoSwitches, FailureRateIsAFractionDrawnFromTheSeed) {
    auto options = defaultOptions();
    options.failureRates[demo::BackendOptions::ALL_CALLS] = 0.3;
    // Builds a new backend for each seed, so the draws start from the beginning and two runs with
    // the same seed can be compared request by request.
    auto failures = [&](std::uint64_t seed) {
        options.seed = seed;
        DemoBackend backend(options, START_MS);
        std::vector<bool> failed;
        for (int i = 0; i < 400; ++i) {
            failed.push_back(
                backend.handle(post(api("getlivemessages", "0/de/1")), START_MS).status == 503);
        }
        return failed;
    };
    const auto first = failures(7);
    EXPECT_EQ(first, failures(7));
    EXPECT_NE(first, failures(8));
    // At a rate of 0.3, 400 requests should give about 120 failures. The limits of 80 and 160
    // leave room for chance but rule out a rate that is ignored or turned round. With the seed
    // fixed at 7 the count is the same on every run.
    const auto count = std::count(first.begin(), first.end(), true);
    EXPECT_GT(count, 80);
    EXPECT_LT(count, 160);
}

// One name that must not lead out of the served folders. It is kept percent-encoded because
// decoding it is part of what the backend has to get right.
struct UnsafeCase {
    const char* name;
    std::string segment;  // as it stands in the address
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const UnsafeCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsafeNames : public ::testing::TestWithParam<UnsafeCase> {};

// Sends each name through every place where a request's text can become a file name. The planted
// files hold a word that is easy to find in a reply, and they lie outside the two configured
// folders.
TEST_P(UnsafeNames, NeverReachAFileOutsideTheContentFolder) {
    TempFolder root;
    // This file is two levels above the uploads folder, and the next one sits beside the players
    // folder, so names that climb have something to hit.
    root.write("secret.json", "SECRET");
    root.write("content/de/secret.json", "SECRET");
    root.write("content/uploads/ok.png", "PNG");
    auto options = defaultOptions();
    options.contentDirs = {root.path() + "/content/de/players"};
    options.picturesDir = root.path() + "/content/uploads";
    DemoBackend backend(options, START_MS);
    const std::string& name = GetParam().segment;
    const std::vector<demo::Request> requests = {
        post(api("getplayerlist", "0/de/1/" + name)),
        post(api("getplayerdetails", "0/de/" + name + "/1/0")),
        post(api("getgallery", "0/de/1/" + name)),
        get(std::string(DemoBackend::UPLOADS_PREFIX) + name),
        get(DemoBackend::PLAYLIST_ITEMS, {{"key", models_test::GOOGLE_KEY},
                                          {"part", "snippet"},
                                          {"playlistId", demo::DemoBackend::percentDecode(name)}}),
    };
    for (const auto& request : requests) {
        const Reply reply = backend.handle(request, START_MS);
        EXPECT_EQ(reply.body.find("SECRET"), std::string::npos) << request.path;
        // Not finding the word is not enough: a 200 with other text would mean the name had been
        // accepted.
        EXPECT_NE(reply.status, 200) << request.path;
    }
}

// Decoded, "climb" reads ../../secret and its neighbour the same with backslashes. The "nul" case
// puts a zero byte before .png, where code that works with C strings would stop reading.
INSTANTIATE_TEST_SUITE_P(
    Table, UnsafeNames,
    ::testing::Values(UnsafeCase{"dotdot", ".."}, UnsafeCase{"encoded_dotdot", "%2E%2E"},
                      UnsafeCase{"climb", "..%2F..%2Fsecret"},
                      UnsafeCase{"climb_backslash", "..%5C..%5Csecret"},
                      UnsafeCase{"absolute", "%2Fetc%2Fpasswd"}, UnsafeCase{"hidden", ".secret"},
                      UnsafeCase{"nul", "secret%00.png"}, UnsafeCase{"empty", ""}),
    [](const auto& p) { return std::string(p.param.name); });

// Tests the name rule on decoded names. Dashes, underscores, single dots and spaces inside a name
// are allowed. Separators, a leading dot, two dots in a row anywhere, control characters and the
// empty name are not.
TEST(DemoContent, SafeNames) {
    for (const char* name : {"day1", "anna-lindqvist", "flag_ger.png", "PL-x_y.json", "a b"}) {
        EXPECT_TRUE(demo::ContentStore::isSafeName(name)) << name;
    }
    for (const char* name : {"", ".", "..", "a/b", "a\\b", "/abs", ".hidden", "a..b", "x\ty"}) {
        EXPECT_FALSE(demo::ContentStore::isSafeName(name)) << name;
    }
}

// Fills a folder with one file for each kind of content and asks for it through the matching
// address, to pin down where each kind is looked up.
TEST(DemoContent, FilesAreServedByteForByteWithTheOtherLanguageAsFallback) {
    TempFolder content;
    content.write("de/news.json", "1");
    // Written in English and asked for in German below, so the fallback is checked in this
    // direction too. The news file covers the other one.
    content.write("en/players/seeds.json", R"({"player":[]})");
    content.write("de/gallery/day1.json",
                  R"({"tab":[{"image":[{"big":{"src":"{{ORIGIN}}/x.png"}}]}]})");
    content.write("youtube/PLown.json", R"({"items":[]})");
    // The length is given because the data has a zero byte in it. Without the 6 the string would
    // end after PNG.
    content.write("uploads/flag_xyz.png", std::string("\x89PNG\0\1", 6));
    auto options = defaultOptions();
    // The order decides who wins: the test's own folder is searched first and the demo content
    // fills the gaps, as the last check shows with the app structure.
    options.contentDirs = {content.path(), VELANTIS_DEMO_CONTENT_DIR};
    DemoBackend backend(options, START_MS);

    EXPECT_EQ(backend.handle(post(api("getnews", "0/en/1")), START_MS).body, "1")
        << "English falls back to the German file, which holds only the cache code";
    EXPECT_EQ(backend.handle(post(api("getplayerlist", "0/de/1/seeds")), START_MS).body,
              R"({"player":[]})");
    // The origin token in the file comes out as the backend's own origin, so content files need
    // not know where they are served from.
    EXPECT_EQ(backend.handle(post(api("getgallery", "0/de/1/day1")), START_MS).body,
              R"({"tab":[{"image":[{"big":{"src":"http://127.0.0.1:8080/x.png"}}]}]})");
    EXPECT_EQ(backend
                  .handle(get(DemoBackend::PLAYLIST_ITEMS, {{"key", models_test::GOOGLE_KEY},
                                                            {"part", "snippet"},
                                                            {"playlistId", "PLown"}}),
                          START_MS)
                  .body,
              R"({"items":[]})");
    const Reply flag =
        backend.handle(get(std::string(DemoBackend::UPLOADS_PREFIX) + "flag_xyz.png"), START_MS);
    EXPECT_EQ(flag.body, std::string("\x89PNG\0\1", 6));
    EXPECT_EQ(flag.contentType, Reply::PNG);
    EXPECT_EQ(backend.handle(post(api("getappstructure", "0/de/1/1/633")), START_MS).body.front(),
              '[')
        << "what the own folder lacks comes from the demo content";
}

TEST(DemoVideos, PlaylistItemsCheckTheirVariables) {
    DemoBackend backend(defaultOptions(), START_MS);
    auto call = [&](demo::Variables variables) {
        return backend.handle(get(DemoBackend::PLAYLIST_ITEMS, std::move(variables)), START_MS);
    };
    // Asks for 3 items and must get exactly 3, which shows that maxResults limits the list and is
    // not just checked.
    const Reply good = call({{"key", models_test::GOOGLE_KEY},
                             {"maxResults", "3"},
                             {"part", "snippet"},
                             {"playlistId", "PLvelantisHighlights"}});
    ASSERT_EQ(good.status, 200);
    simdjson::dom::parser parser;
    auto reply = parser.parse(good.body);
    EXPECT_EQ(std::string_view(reply["kind"]), "youtube#playlistItemListResponse");
    EXPECT_EQ(reply["items"].get_array().size(), 3u);
    EXPECT_EQ(std::string_view(reply["items"].at(0)["snippet"]["resourceId"]["kind"]),
              "youtube#video");
    // A missing key gives 403, but a wrong one gives 400. The other two calls have the right key
    // and fail on a missing playlist id and on maxResults one above the API's limit of 50.
    EXPECT_EQ(call({{"part", "snippet"}, {"playlistId", "x"}}).status, 403);
    EXPECT_EQ(call({{"key", "wrong"}, {"part", "snippet"}, {"playlistId", "x"}}).status, 400);
    EXPECT_EQ(call({{"key", models_test::GOOGLE_KEY}, {"part", "snippet"}}).status, 400);
    EXPECT_EQ(call({{"key", models_test::GOOGLE_KEY},
                    {"part", "snippet"},
                    {"playlistId", "x"},
                    {"maxResults", "51"}})
                  .status,
              400);
}

TEST(DemoPages, VideoWatchAndSharePages) {
    DemoBackend backend(defaultOptions(), START_MS);
    const Reply video =
        backend.handle(get(std::string(DemoBackend::VIDEO_PREFIX) + "vELdemo0001"), START_MS);
    EXPECT_EQ(video.contentType, Reply::HTML);
    EXPECT_NE(video.body.find("vELdemo0001"), std::string::npos);
    // The id from the address is written into the page, so markup in it must not appear there as
    // markup.
    const Reply watch = backend.handle(get(DemoBackend::WATCH, {{"v", "<script>"}}), START_MS);
    EXPECT_EQ(watch.body.find("<script>"), std::string::npos) << "the id is escaped";
    EXPECT_EQ(backend.handle(get(DemoBackend::SHARE), START_MS).status, 200);
}

TEST(DemoPages, SitePagesLinkToEachOtherOneHasNoTitleOneNeverEnds) {
    DemoBackend backend(defaultOptions(), START_MS);
    // The site pages all share one path, and the variables alone choose which page comes back.
    auto site = [&](demo::Variables variables) {
        return backend.handle(get(DemoBackend::SHARE, std::move(variables)), START_MS);
    };
    const Reply directions = site({{"page", "directions"}});
    EXPECT_NE(directions.body.find("<title>Getting to the grounds</title>"), std::string::npos);
    // The three checks from here follow the links round in a ring: directions to parking, parking
    // to shuttle, shuttle back to directions. A visitor can go on this way without reaching a dead
    // end.
    EXPECT_NE(directions.body.find("href=\"/app?page=parking\""), std::string::npos);
    EXPECT_NE(site({{"page", "parking"}}).body.find("href=\"/app?page=shuttle\""),
              std::string::npos);
    EXPECT_NE(site({{"page", "shuttle"}}).body.find("href=\"/app?page=directions\""),
              std::string::npos);
    // The page is left without a title on purpose, so that a web screen has to fall back on
    // another one.
    EXPECT_EQ(site({{"page", "weather"}}).body.find("<title>"), std::string::npos);
    // The reply only carries a flag that it never ends. The handler itself returns at once, and
    // whoever sends the reply has to hold it open.
    EXPECT_TRUE(site({{"page", "webcam"}}).neverEnds);
    EXPECT_FALSE(directions.neverEnds);
    EXPECT_NE(site({{"tour", "360"}}).body.find("<title>Virtual tour</title>"), std::string::npos);
    // A page name outside the known ones is refused, while the social variable on the next line
    // gets an ordinary page.
    EXPECT_EQ(site({{"page", "../secret"}}).status, 404);
    EXPECT_EQ(site({{"social", "facebook"}}).status, 200);
}

TEST(DemoPages, SitePagesSpeakGermanWhenTheAddressSaysSoAndEnglishOtherwise) {
    DemoBackend backend(defaultOptions(), START_MS);
    auto site = [&](demo::Variables variables) {
        return backend.handle(get(DemoBackend::SHARE, std::move(variables)), START_MS).body;
    };
    const std::string directions = site({{"page", "directions"}, {"lang", "de"}});
    EXPECT_NE(directions.find("<title>Anfahrt zur Anlage</title>"), std::string::npos);
    EXPECT_NE(directions.find("href=\"/app?page=parking&lang=de\""), std::string::npos)
        << "a link keeps the language";
    EXPECT_NE(site({{"page", "parking"}, {"lang", "de"}}).find("<title>Parken</title>"),
              std::string::npos);
    EXPECT_NE(site({{"tour", "360"}, {"lang", "de"}}).find("Virtueller Rundgang"),
              std::string::npos);
    EXPECT_NE(site({{"page", "weather"}, {"lang", "de"}}).find("Wetter an der Anlage"),
              std::string::npos);
    EXPECT_NE(site({{"social", "facebook"}, {"lang", "de"}}).find("Zur App"), std::string::npos);
    // Only the exact text "de" switches to German. Other languages, an empty value and even "DE"
    // give English, and the links then carry no lang at all.
    for (const char* other : {"", "en", "fr", "DE"}) {
        const std::string page = site({{"page", "directions"}, {"lang", other}});
        EXPECT_NE(page.find("<title>Getting to the grounds</title>"), std::string::npos) << other;
        EXPECT_NE(page.find("href=\"/app?page=parking\""), std::string::npos) << other;
    }
}

TEST(DemoPages, TheGermanContentLinksToGermanSitePages) {
    DemoBackend backend(defaultOptions(), START_MS);
    for (const char* lang : {"de", "en"}) {
        const std::string structure =
            backend
                .handle(post(api("getappstructure", std::string("0/") + lang + "/1/1/633")),
                        START_MS)
                .body;
        // The result of the search is compared with this flag, so one line checks both ways: the
        // German links must be in the German structure and must be absent from the English one.
        const bool german = std::string_view(lang) == "de";
        EXPECT_EQ(structure.find("/app?page=directions&lang=de") != std::string::npos, german)
            << lang;
        EXPECT_EQ(structure.find("/app?partner=1&lang=de") != std::string::npos, german) << lang;
    }
}

// The variables of every site-page address ("/app?...") in a reply's text.
std::vector<demo::Variables> sitePageLinks(const std::string& text) {
    std::vector<demo::Variables> links;
    const std::string start = "/app?";
    // The next search starts one character after the last hit, so a hit is never found twice and
    // the loop ends at the last address.
    for (auto at = text.find(start); at != std::string::npos; at = text.find(start, at + 1)) {
        const auto begin = at + start.size();
        // In JSON text a quote inside a string is written as a backslash and a quote, so the
        // backslash ends the address as well. For page=parking&lang=de followed by \" the query
        // stops after "de". If no end mark is found, substr takes the rest of the text.
        const auto end = text.find_first_of("\\\"' <", begin);
        std::stringstream query(text.substr(begin, end - begin));
        demo::Variables variables;
        // Splits the query at each &, so page=parking&lang=de becomes the pairs page, parking and
        // lang, de.
        for (std::string pair; std::getline(query, pair, '&');) {
            const auto equals = pair.find('=');
            // A part without an equals sign becomes a name with an empty value: substr with npos
            // takes the whole part as the name.
            variables.emplace_back(pair.substr(0, equals),
                                   equals == std::string::npos ? "" : pair.substr(equals + 1));
        }
        links.push_back(std::move(variables));
    }
    return links;
}

// Follows the links out of the real content instead of a fixed list, so a link added there without
// a page behind it fails here. The values are passed on as they were cut out, with no decoding.
TEST(DemoPages, EverySitePageTheContentLinksToIsThere) {
    DemoBackend backend(defaultOptions(), START_MS);
    for (const char* lang : {"de", "en"}) {
        std::size_t links = 0;
        for (const auto& call : {api("getappstructure", std::string("0/") + lang + "/1/1/633"),
                                 api("getnews", std::string("0/") + lang + "/1373889600")}) {
            for (auto variables : sitePageLinks(backend.handle(post(call), START_MS).body)) {
                const Reply page = backend.handle(get(DemoBackend::SHARE, variables), START_MS);
                // Put together only for the failure message, so that it names the link that is
                // broken.
                std::string address;
                for (const auto& [name, value] : variables) {
                    address += name + "=" + value + "&";
                }
                EXPECT_EQ(page.status, 200) << lang << ": /app?" << address;
                ++links;
            }
        }
        // Without this the test would pass if the search found no links at all, for example after
        // the form of the addresses had changed.
        EXPECT_GT(links, 3u) << lang;
    }
}

// Reads four bytes as a little-endian number, as WAV headers store them. It starts with the last
// byte and shifts up, so 44 AC 00 00 gives 0xAC44, which is 44100. The cast keeps bytes above 127
// from turning negative. The caller must make sure that at + 3 lies inside the string.
std::uint32_t le32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return value;
}

// Goes once through the song list on a single backend. Each start request moves on to the next
// song, and the info request after it must name the song just started, so the two have to stay in
// pairs and in this order.
TEST(DemoStream, FilesOfLimitedLengthAndTheSongNowPlaying) {
    DemoBackend backend(defaultOptions(), START_MS);
    std::set<std::string> songs;
    std::set<std::string> files;
    for (std::size_t i = 0; i < demo::AudioSynth::songs().size(); ++i) {
        const Reply file = backend.handle(
            get(DemoBackend::STREAM_START, {{"code", "demo"}, {"kanal", "005"}, {"r", "1"}}),
            START_MS);
        ASSERT_EQ(file.contentType, Reply::WAV);
        ASSERT_EQ(file.body.substr(0, 4), "RIFF");
        EXPECT_EQ(file.body.substr(8, 8), "WAVEfmt ");
        // In a plain WAV header the sample rate is at byte 24 and the length of the sound data at
        // byte 40. The data begins at 44, which is why the file has to be exactly 44 bytes longer.
        const std::uint32_t rate = le32(file.body, 24);
        const std::uint32_t data = le32(file.body, 40);
        EXPECT_EQ(data + 44, file.body.size());
        // Each sample takes two bytes on one channel, so a second is twice the rate in bytes. At a
        // rate of 8000, 480,000 bytes make 30 seconds.
        const auto seconds = data / (rate * 2);
        EXPECT_EQ(seconds, static_cast<std::uint32_t>(demo::AudioSynth::secondsOf(i)));
        EXPECT_GE(seconds, 20u);
        EXPECT_LE(seconds, 40u);
        files.insert(file.body);
        const Reply info = backend.handle(
            get(DemoBackend::STREAM_INFO, {{"kanal", "005"}, {"kanalinfo", "0"}}), START_MS);
        const auto marker = info.body.find("&songinfo=");
        ASSERT_NE(marker, std::string::npos);
        // Skips the ten characters of the marker. The song is the last variable in the reply, so
        // everything after it belongs to the song text.
        const std::string song = info.body.substr(marker + 10);
        EXPECT_EQ(song, demo::AudioSynth::songInfo(demo::AudioSynth::songs()[i]));
        songs.insert(song);
    }
    EXPECT_EQ(songs.size(), demo::AudioSynth::songs().size()) << "different songs in turn";
    // As many different files as songs means that the sound itself changes, not just the text that
    // names it.
    EXPECT_EQ(files.size(), songs.size());
}

TEST(DemoStream, ThePrimaryBaseCanBeTakenDownWhileTheFallbackPlays) {
    auto options = defaultOptions();
    // Carries the variables for start and info together, so one list serves both addresses on both
    // bases.
    const demo::Variables query = {{"code", "demo"}, {"kanal", "005"}, {"kanalinfo", "0"}};
    {
        DemoBackend backend(options, START_MS);
        EXPECT_EQ(backend.handle(get(DemoBackend::RADIO_START, query), START_MS).contentType,
                  Reply::WAV);
        EXPECT_EQ(backend.handle(get(DemoBackend::RADIO_INFO, query), START_MS).status, 200);
    }
    // The options are given to a backend when it is built, so the switch is tried on a second one.
    options.streamPrimaryDown = true;
    DemoBackend backend(options, START_MS);
    EXPECT_EQ(backend.handle(get(DemoBackend::RADIO_START, query), START_MS).status, 503);
    EXPECT_EQ(backend.handle(get(DemoBackend::RADIO_INFO, query), START_MS).status, 503);
    // The stream base keeps playing with the switch on, because the switch takes down only the two
    // radio addresses.
    EXPECT_EQ(backend.handle(get(DemoBackend::STREAM_START, query), START_MS).contentType,
              Reply::WAV);
}

// Samples each match just before its start, during play and at its end. The state is worked out
// from the match and the time alone, so the moments can be asked for in any order.
TEST(DemoScheduleFeed, EveryMatchRunsItsCourse) {
    const demo::ScheduleFeed feed(START_MS);
    // Seven days, three courts and four matches on each court, 84 in all.
    ASSERT_EQ(feed.matches().size(), 7u * 3 * 4);
    for (const auto& match : feed.matches()) {
        using demo::MatchState;
        EXPECT_EQ(demo::ScheduleFeed::stateAt(match, match.startSec - 1).status,
                  MatchState::SCHEDULED);
        // Play covers the time from startSec up to but not including startSec + durationSec, so at
        // this second the match is already over.
        const auto end = demo::ScheduleFeed::stateAt(match, match.startSec + match.durationSec);
        EXPECT_EQ(end.status, MatchState::COMPLETED);
        if (match.retires) {
            // Given up: completed with the set being played left as it stood.
            ASSERT_FALSE(end.sets.empty()) << match.key;
            const auto& last = end.sets.back();
            // Neither side had reached 7 games in the set that was broken off. The set count may
            // equal the planned one but not exceed it, and the score as a whole must differ from
            // the planned result.
            EXPECT_LT(std::max(last.a, last.b), 7) << match.key;
            EXPECT_LT(end.sets.size(), match.finalSets.size() + 1);
            EXPECT_NE(end.sets, match.finalSets) << match.key;
            // The checks below expect finished sets and a winner with two of them, which a match
            // that was given up does not have.
            continue;
        }
        int setsA = 0;
        int setsB = 0;
        for (const auto& set : end.sets) {
            // The winner of a finished set has 6 or 7 games. The line after it credits the set to
            // one side: 6:4, 3:6 and 7:5 give two sets to one.
            EXPECT_TRUE(std::max(set.a, set.b) == 6 || std::max(set.a, set.b) == 7);
            (set.a > set.b ? setsA : setsB) += 1;
        }
        EXPECT_EQ(std::max(setsA, setsB), 2) << match.key;
        // While live, games only ever go up and the points keep changing.
        int lastGames = 0;
        // Collects the different point scores seen during the match. A set drops repeats, so its
        // size at the end shows whether the points really moved.
        std::set<std::string> points;
        // Looks every 20 seconds and stops before the end, where the state is no longer LIVE.
        for (std::int64_t t = match.startSec; t < match.startSec + match.durationSec; t += 20) {
            const auto live = demo::ScheduleFeed::stateAt(match, t);
            ASSERT_EQ(live.status, MatchState::LIVE);
            ASSERT_FALSE(live.sets.empty());
            int games = 0;
            for (const auto& set : live.sets) {
                games += set.a + set.b;
            }
            // Equal is allowed, since many samples fall within the same game. Games are summed
            // over all sets, so the start of a new set at 0:0 does not look like a step back.
            EXPECT_GE(games, lastGames);
            lastGames = games;
            points.insert(live.ptA + ":" + live.ptB);
        }
        EXPECT_GT(points.size(), 3u);
    }
}

TEST(DemoScheduleFeed, TodayHasALiveMatchOnEveryCourtFromTheStartAndOneRetirementADay) {
    const demo::ScheduleFeed feed(START_MS);
    // The feed is built from milliseconds while matches and stateAt count in seconds.
    const std::int64_t now = START_MS / 1000;
    std::set<int> liveCourts;
    int retirements = 0;
    for (const auto& match : feed.matches()) {
        if (match.day == demo::ScheduleFeed::TODAY &&
            demo::ScheduleFeed::stateAt(match, now).status == demo::MatchState::LIVE) {
            // A set of court numbers, so the size counts courts and not matches.
            liveCourts.insert(match.court);
        }
        retirements += match.retires ? 1 : 0;
    }
    EXPECT_EQ(liveCourts.size(), static_cast<std::size_t>(demo::ScheduleFeed::COURTS));
    EXPECT_EQ(retirements, demo::ScheduleFeed::DAYS);
}

// Walks the reply as the app has to: from a day to its courts, from there to the match keys and on
// to the players. Each id must have an entry in the map it points to, as a missing one would leave
// the reader with nothing to show.
TEST(DemoScheduleFeed, EveryReferenceIsInItsMap) {
    const demo::ScheduleFeed feed(START_MS);
    simdjson::dom::parser parser;
    // Covers the whole week in steps of five hours. As 5 does not divide 24, the hour of the day
    // shifts from one day to the next: 0, 5, 10, 15, 20, then 1, 6 and so on. Replies are thus
    // checked with matches at many different stages.
    for (std::int64_t hour = 0; hour < 24 * 7; hour += 5) {
        const std::string text = feed.reply("de", START_MS + hour * 3600000);
        auto reply = parser.parse(text);
        ASSERT_EQ(reply.error(), simdjson::SUCCESS);
        for (auto day : reply["days"].get_array()) {
            ASSERT_EQ(reply["sequence_map"][std::string_view(day["sequence"])].error(),
                      simdjson::SUCCESS);
            for (auto court : day["courts"].get_array()) {
                ASSERT_EQ(reply["court_map"][std::string_view(court["id"])].error(),
                          simdjson::SUCCESS);
                for (auto key : court["matches"].get_array()) {
                    // The courts hold only match keys, and the match itself is in the map. Its
                    // error is checked before the players are read from it.
                    auto match = reply["match_map"][std::string_view(key)];
                    ASSERT_EQ(match.error(), simdjson::SUCCESS);
                    for (auto player : match["players"].get_array()) {
                        ASSERT_EQ(reply["player_map"][std::string_view(player)].error(),
                                  simdjson::SUCCESS);
                    }
                }
            }
        }
    }
}

}  // namespace
