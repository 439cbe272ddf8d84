// Every model against hostile variants of its own fixture (the fuzz targets' seeds): cut
// short, each member's value swapped for every other type, keys and texts with invalid UTF-8,
// members sent twice, nesting a million deep, and 50 MB. Each variant parses or fails within
// its bound, and a variant the parser refuses never replaces the stored copy.
//
// Bounds (sanitizer build, whose allocator keeps freed memory a while): a variant of fixture
// size takes at most 2 s; a 50 MB variant, run in a process of its own, at most 60 s and
// 2.5 GB of peak memory.

#include <gtest/gtest.h>
#include <simdjson.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>

#include "app/models/ModelTestSupport.h"
#include "models/GalleryModel.h"
#include "models/MenuModel.h"
#include "models/NewsModel.h"
#include "models/NewstickerModel.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"
#include "models/ScheduleModel.h"
#include "models/YoutubeFeedModel.h"

namespace {

using namespace models_test;
using Clock = std::chrono::steady_clock;

constexpr double SMALL_VARIANT_SECONDS = 2;
constexpr double LARGE_VARIANT_SECONDS = 60;
// getrusage on Linux reports ru_maxrss in kilobytes, so this bound is in kilobytes too: 2560 *
// 1024 KB is 2.5 GB.
constexpr long LARGE_VARIANT_PEAK_KB = 2560L * 1024;
constexpr std::size_t LARGE_BYTES = 50u * 1024 * 1024;
constexpr int DEEP = 1000000;

// One row of the test table. The fields have to agree with one another: `load` must ask for
// `route` and look for its copy under `cacheKey`, because the check seeds that key, answers that
// route and then reads the key back.
struct HostileModel {
    const char* name;
    const char* fixture;
    // A function and not a reference, since the table is built while gtest registers the tests,
    // before a test body has made its Device. The model is first touched when a test calls this.
    std::function<app::BaseModel&()> model;
    // Parses the text as the model's reply; throws when it is refused.
    std::function<void(const std::string&)> parse;
    // Any argument is fixed inside the lambda and must fit the cache key: players load "seeded",
    // whose copy is under "players_seeded".
    std::function<void()> load;
    const char* route;
    const char* cacheKey;
};

// gtest finds this overload by argument-dependent lookup and prints the model's name for a
// parameter; without it, it would fall back to dumping the struct's bytes.
void PrintTo(const HostileModel& model, std::ostream* out) {
    *out << model.name;
}

// The parsed result is dropped: callers only need to know whether `parse` throws.
template <typename Model>
std::function<void(const std::string&)> parserOf() {
    return [](const std::string& text) { (void)Model::instance().parse(text); };
}

// Used twice, for the parameterised suite and for the 50 MB test, so a model added here meets both
// sets of variants.
std::vector<HostileModel> hostileModels() {
    using namespace app;
    return {
        {"menu", "menu.json", []() -> BaseModel& { return MenuModel::instance(); },
         parserOf<MenuModel>(), [] { MenuModel::instance().load(); }, "getappstructure", "menu"},
        {"news", "news.json", []() -> BaseModel& { return NewsModel::instance(); },
         parserOf<NewsModel>(), [] { NewsModel::instance().load(); }, "getnews", "news"},
        {"schedule", "schedule.json", []() -> BaseModel& { return ScheduleModel::instance(); },
         parserOf<ScheduleModel>(),
         [] { ScheduleModel::instance().load(std::string(ScheduleModel::SCORES)); }, "getschedule",
         "schedule_scores"},
        {"players", "players.json", []() -> BaseModel& { return PlayersModel::instance(); },
         parserOf<PlayersModel>(), [] { PlayersModel::instance().load(std::string("seeded")); },
         "getplayerlist", "players_seeded"},
        {"player", "player.json", []() -> BaseModel& { return PlayerModel::instance(); },
         parserOf<PlayerModel>(), [] { PlayerModel::instance().load(std::string("halvorsen")); },
         "getplayerdetails", "player_halvorsen"},
        {"gallery", "gallery.json", []() -> BaseModel& { return GalleryModel::instance(); },
         parserOf<GalleryModel>(), [] { GalleryModel::instance().load(std::string("77")); },
         "getgallery", "gallery_77"},
        {"youtube", "youtube.json", []() -> BaseModel& { return YoutubeFeedModel::instance(); },
         parserOf<YoutubeFeedModel>(), [] { YoutubeFeedModel::instance().load("PL1"); },
         "playlistItems", "youtubeFeed_PL1"},
        {"newsticker", "newsticker.json",
         []() -> BaseModel& { return NewstickerModel::instance(); }, parserOf<NewstickerModel>(),
         [] { NewstickerModel::instance().load(); }, "getlivemessages", "newsticker"},
    };
}

// A file that cannot be opened gives an empty text and no error, which is why the small-variant
// test asserts that the fixture is not empty.
std::string fixtureText(const char* name) {
    std::ifstream file(std::string(VELANTIS_TEST_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// `kind` serves failure messages alone; `text` is the reply as sent, which need not be valid JSON.
struct Variant {
    std::string kind;
    std::string text;
};

// Writes a parsed reply back out, changing the `target`-th value (counted in document
// order, the root not counted) as `mutation` says.
class Rewriter {
public:
    // Swap fits any value. BreakKey and Duplicate need an object member, and BreakText needs a
    // string value; on other targets these three change nothing and `applied()` stays false.
    enum class Mutation { Swap, BreakKey, BreakText, Duplicate };

    // `swap` is an index into SWAPS, read by Swap and Duplicate. A target of -1 matches no value,
    // as counting starts at 0, so the reply is written unchanged.
    Rewriter(int target, Mutation mutation, int swap)
        : mTarget(target), mMutation(mutation), mSwap(swap) {}

    // Good for one call per Rewriter: the count and the output carry on from where they stand and
    // are not reset.
    std::string write(simdjson::dom::element root) {
        writeValue(root, false);
        return mOut;
    }
    // Meaningful after `write`. A swapped object or array is not descended into, so its children
    // go uncounted; a run that swaps nothing gives the full number.
    int count() const { return mCount; }
    bool applied() const { return mApplied; }

    // JSON source texts, appended as they stand, which is why the string entry carries its own
    // quotes. Integers and fractions have separate entries because parsers commonly tell them
    // apart.
    static constexpr const char* SWAPS[] = {R"("text")", "7", "-2.5", "true", "null", "{}", "[]"};

private:
    static void writeString(std::string& out, std::string_view text) {
        out += '"';
        for (char c : text) {
            // Where char is signed, 0xC3 would be negative without this cast, pass for a control
            // character and be escaped instead of written raw.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out += '\\';
                out += c;
            } else if (byte < 0x20) {
                char escape[8];
                std::snprintf(escape, sizeof escape, "\\u%04x", byte);
                out += escape;
            } else {
                out += c;
            }
        }
        out += '"';
    }

    // Must be called exactly once per value, before its children are written, or the numbering
    // shifts between runs. In {"a":1,"b":[2,3]} the value of a is 0, the array is 1, and its items
    // are 2 and 3.
    bool isTarget() { return mCount++ == mTarget; }

    void writeScalar(simdjson::dom::element value, bool target) {
        switch (value.type()) {
            case simdjson::dom::element_type::STRING: {
                std::string text{std::string_view(value)};
                if (target && mMutation == Mutation::BreakText) {
                    // 0xC3 opens a two-byte sequence, but 0x28 is no continuation byte, and 0xFF
                    // never occurs in UTF-8. An empty text takes the bytes at position 0.
                    text.insert(text.size() / 2, "\xC3\x28\xFF");
                    mApplied = true;
                }
                writeString(mOut, text);
                return;
            }
            case simdjson::dom::element_type::INT64:
                mOut += std::to_string(std::int64_t(value));
                return;
            case simdjson::dom::element_type::UINT64:
                mOut += std::to_string(std::uint64_t(value));
                return;
            case simdjson::dom::element_type::DOUBLE: {
                char number[32];
                // 17 significant digits bring a double back exactly. The longest result, such as
                // -1.7976931348623157e+308, has 24 characters and fits the buffer. A whole value
                // like 2.0 comes out as 2.
                std::snprintf(number, sizeof number, "%.17g", double(value));
                mOut += number;
                return;
            }
            case simdjson::dom::element_type::BOOL:
                mOut += bool(value) ? "true" : "false";
                return;
            default:
                // Objects and arrays are handled in `writeValue` before it comes here, which
                // leaves null for this case.
                mOut += "null";
        }
    }

    // Writes depth first. `target` says that this very value was picked, which matters to Swap and
    // BreakText; the two mutations of keys are done in the object loop, where the key is at hand.
    void writeValue(simdjson::dom::element value, bool target) {
        // Returning here drops the whole subtree when the value is an object or array. The later
        // values keep their order, and the target has already been passed.
        if (target && mMutation == Mutation::Swap) {
            mOut += SWAPS[mSwap];
            mApplied = true;
            return;
        }
        if (value.is_object()) {
            mOut += '{';
            bool first = true;
            for (auto [key, member] : simdjson::dom::object(value)) {
                // Asked once per member, even when the member is written twice, so key and value
                // share one number.
                const bool memberTarget = isTarget();
                std::string name(key);
                // With swap 1, a member "status":1 becomes "status":7,"status":1.
                if (memberTarget && mMutation == Mutation::Duplicate) {
                    // The first of the two carries another value; the last one counts.
                    mOut += first ? "" : ",";
                    writeString(mOut, name);
                    mOut += ":";
                    mOut += SWAPS[mSwap];
                    // The member's own copy follows below and needs a comma before it, even when
                    // this is the object's first member.
                    first = false;
                    mApplied = true;
                }
                if (memberTarget && mMutation == Mutation::BreakKey) {
                    // Neither 0xFF nor 0xC0 can occur in valid UTF-8, so the key is broken
                    // wherever its middle falls.
                    name.insert(name.size() / 2, "\xFF\xC0");
                    mApplied = true;
                }
                mOut += first ? "" : ",";
                first = false;
                writeString(mOut, name);
                mOut += ":";
                writeValue(member, memberTarget);
            }
            mOut += '}';
            return;
        }
        if (value.is_array()) {
            mOut += '[';
            bool first = true;
            for (auto item : simdjson::dom::array(value)) {
                mOut += first ? "" : ",";
                first = false;
                writeValue(item, isTarget());
            }
            mOut += ']';
            return;
        }
        writeScalar(value, target);
    }

    int mTarget;
    Mutation mMutation;
    int mSwap;
    int mCount = 0;
    bool mApplied = false;
    std::string mOut;
};

// Builds the whole list in memory: the cuts, then seven swaps and up to three other mutations per
// value, then the deep nestings. The fixture must itself parse, as the mutations start from its
// parsed form.
std::vector<Variant> smallVariants(const std::string& fixture) {
    std::vector<Variant> variants;
    // From an empty reply to one that lacks its last byte. If the fixture ends in a line break,
    // the last cut still leaves whole JSON, so being cut does not by itself mean being refused;
    // `check` finds that out per variant.
    for (std::size_t cut : {std::size_t{0}, std::size_t{1}, fixture.size() / 7, fixture.size() / 3,
                            fixture.size() / 2, fixture.size() - 2, fixture.size() - 1}) {
        variants.push_back({"truncated at " + std::to_string(cut), fixture.substr(0, cut)});
    }
    simdjson::dom::parser parser;
    // The element points into memory the parser owns: the parser has to outlive `root` and must
    // not parse anything else while `root` is in use.
    const simdjson::dom::element root = parser.parse(fixture);
    // A dry run that changes nothing and serves to count the values.
    Rewriter counter(-1, Rewriter::Mutation::Swap, 0);
    counter.write(root);
    using M = Rewriter::Mutation;
    const int swaps = static_cast<int>(std::size(Rewriter::SWAPS));
    for (int target = 0; target < counter.count(); ++target) {
        for (int swap = 0; swap < swaps; ++swap) {
            Rewriter rewriter(target, M::Swap, swap);
            variants.push_back({"value " + std::to_string(target) + " as " + Rewriter::SWAPS[swap],
                                rewriter.write(root)});
        }
        const std::pair<M, const char*> others[] = {{M::BreakKey, "invalid UTF-8 in key "},
                                                    {M::BreakText, "invalid UTF-8 in text "},
                                                    {M::Duplicate, "duplicated key "}};
        for (const auto& [mutation, kind] : others) {
            // The remainder varies the other value a duplicated key carries: target 9 takes
            // SWAPS[2], which is -2.5. The two UTF-8 mutations ignore it.
            Rewriter rewriter(target, mutation, target % swaps);
            std::string text = rewriter.write(root);
            // A mutation that found nothing to change, such as BreakText on a number, would only
            // repeat the plain fixture and is left out.
            if (rewriter.applied()) {
                variants.push_back({kind + std::to_string(target), std::move(text)});
            }
        }
    }
    // A million levels: at the root, and as a member's value.
    const std::string arrays = std::string(DEEP, '[') + std::string(DEEP, ']');
    std::string objects;
    // A level takes five bytes to open and one to close, so seven per level hold the six million
    // and one bytes without growing again.
    objects.reserve(static_cast<std::size_t>(DEEP) * 7);
    for (int i = 0; i < DEEP; ++i) {
        objects += R"({"a":)";
    }
    objects += "1" + std::string(DEEP, '}');
    variants.push_back({"arrays nested 10^6 deep", arrays});
    variants.push_back({"objects nested 10^6 deep", objects});
    // The nested member goes right behind the first opening brace, and its trailing comma joins it
    // to the members that follow. The object must therefore not be empty if the result is to stay
    // valid JSON.
    const auto brace = fixture.find('{');
    if (brace != std::string::npos) {
        variants.push_back({"a member nested 10^6 deep", fixture.substr(0, brace + 1) +
                                                             R"("deep":)" + arrays + "," +
                                                             fixture.substr(brace + 1)});
    }
    return variants;
}

// 50 MB two ways: one huge text, and an array of many copies of the fixture's first array
// item.
constexpr std::size_t LARGE_KINDS = 2;
// Indexed by the same number that `largeVariant` takes, so the order here must follow its
// branches.
constexpr const char* LARGE_KIND_NAMES[LARGE_KINDS] = {"a 50 MB text", "50 MB of array items"};

// Searches depth first in document order and passes over empty arrays: {"a":[],"b":{"c":[5,6]}}
// gives "5". The item is minified so that it can be found again in the minified reply.
std::optional<std::string> firstArrayItem(simdjson::dom::element value) {
    if (value.is_array()) {
        // Returns in its first pass; an empty array falls through to the nullopt at the end.
        for (auto item : simdjson::dom::array(value)) {
            return simdjson::minify(item);
        }
    }
    if (value.is_object()) {
        for (auto [key, member] : simdjson::dom::object(value)) {
            if (auto found = firstArrayItem(member)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

Variant largeVariant(const std::string& fixture, std::size_t index) {
    Variant variant{LARGE_KIND_NAMES[index], {}};
    if (index == 0) {
        // The first quote after the first colon opens a string, be it a value or a key. The long
        // text goes right behind that quote, so the reply stays well formed.
        const auto quote = fixture.find('"', fixture.find(':'));
        variant.text = fixture;
        variant.text.insert(quote == std::string::npos ? 0 : quote + 1,
                            std::string(LARGE_BYTES, 'x'));
        return variant;
    }
    simdjson::dom::parser parser;
    const simdjson::dom::element root = parser.parse(fixture);
    const std::string minified = simdjson::minify(root);
    const auto item = firstArrayItem(root);
    // Both sides come from the same minifier, so their bytes agree. Searching with the bracket
    // finds the start of the array, not some other place where the item occurs.
    const auto at = item ? minified.find("[" + *item) : std::string::npos;
    if (at == std::string::npos) {
        // No array to fill: the reply padded with blanks instead.
        variant.text = fixture + std::string(LARGE_BYTES, ' ');
        return variant;
    }
    // Keeps everything up to and including the bracket. The copies, each with its comma, go before
    // the original items, so no comma is left hanging: [1,2] grows to [1,1,1,2] and so on.
    variant.text = minified.substr(0, at + 1);
    variant.text.reserve(LARGE_BYTES + minified.size());
    while (variant.text.size() < LARGE_BYTES) {
        variant.text += *item + ",";
    }
    variant.text += minified.substr(at + 1);
    return variant;
}

// `check` is static and public so that the 50 MB test, which is no part of this fixture, can call
// it too.
class HostileReplies : public ::testing::TestWithParam<HostileModel> {
public:
    // Runs one variant through the parser and through a load that finds the fixture stored.
    // `alone`: also parse it on its own, to tell a refusal from a reply taken (the load then
    // must leave the copy); a 50 MB variant only loads, its copy is either one.
    static void check(const HostileModel& model, Device& device, const std::string& fixture,
                      const Variant& variant, std::string& reply, bool alone = true) {
        // Stays true when `alone` is false, which skips the comparison with the fixture at the
        // end.
        bool accepted = true;
        try {
            if (alone) {
                model.parse(variant.text);
            }
        } catch (const std::exception&) {
            accepted = false;
        }
        // Seeded anew for each variant, since a variant taken earlier has replaced the copy. It
        // comes after the parse above and before the load, so the load starts from the fixture.
        device.seedCache(model.cacheKey, fixture);
        // The route's handler holds a reference to this string, so it has to be filled before the
        // load asks for it.
        reply = variant.text;
        Counts counts(model.model());
        model.load();
        device.world.advance(10);
        // One completion and no error are expected even for a refused reply, because the seeded
        // copy is there to be shown.
        EXPECT_EQ(counts.completes, 1) << variant.kind << ": the stored copy or the reply shows";
        EXPECT_EQ(counts.errors, 0) << variant.kind;
        const auto stored = app::Storage::load(model.cacheKey);
        // Ends `check` when nothing is stored, which keeps the dereference below valid.
        ASSERT_TRUE(stored) << variant.kind;
        // A reply taken is stored as the model keeps it (broken characters mended).
        if (!accepted) {
            EXPECT_EQ(*stored, fixture) << variant.kind << ": a refused reply replaced the copy";
        }
    }
};

TEST_P(HostileReplies, ParseOrFailAndNeverReplaceTheCopyWithARefusal) {
    const HostileModel& model = GetParam();
    const std::string fixture = fixtureText(model.fixture);
    ASSERT_FALSE(fixture.empty()) << model.fixture;
    Device device;
    std::string reply;
    // One handler serves all variants: it reads `reply` at the time of the request, and `check`
    // changes that string before each load.
    device.world.http().route(model.route, [&reply](const platform::HttpRequest&) {
        return sim::HttpReply::text(reply);
    });
    const auto variants = smallVariants(fixture);
    double slowest = 0;
    for (const auto& variant : variants) {
        // The measured time covers the separate parse as well as the seeding and the load, so the
        // bound holds for all of them together.
        const auto started = Clock::now();
        check(model, device, fixture, variant, reply);
        const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
        slowest = std::max(slowest, seconds);
        EXPECT_LE(seconds, SMALL_VARIANT_SECONDS) << variant.kind;
    }
    std::cout << model.name << ": " << variants.size() << " hostile variants, slowest "
              << static_cast<int>(slowest * 1000) << " ms\n";
}

// gtest builds the test names from these, so they must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(EveryModel, HostileReplies, ::testing::ValuesIn(hostileModels()),
                         [](const auto& model) { return std::string(model.param.name); });

// Each 50 MB variant of every model in a process of its own, so that its peak memory is its
// own; three at a time, so that the test run's other processes keep their memory.
TEST(HostileRepliesLarge, FiftyMegabytesInBoundedTimeAndMemory) {
    constexpr std::size_t AT_ONCE = 3;
    // Kept by process id, because children may end in another order than they were started.
    struct Run {
        std::string name;
        Clock::time_point started;
    };
    std::map<pid_t, Run> running;
    // Waits for whichever child ends first and judges it. The ASSERT leaves just this lambda, not
    // the test around it.
    auto finishOne = [&running] {
        int status = 0;
        rusage usage{};
        // wait4 hands back the usage of the one child it reaped, whereas getrusage for children
        // would give the largest peak among all reaped so far.
        const pid_t child = wait4(-1, &status, 0, &usage);
        ASSERT_GT(child, 0);
        const Run run = running.at(child);
        running.erase(child);
        // Runs until the child is reaped, so it can exceed the child's own run time when another
        // child is dealt with first.
        const double seconds = std::chrono::duration<double>(Clock::now() - run.started).count();
        // A child ended by a signal fails here as well as one that reports failed checks through
        // its exit status.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << run.name;
        EXPECT_LE(seconds, LARGE_VARIANT_SECONDS) << run.name;
        EXPECT_LE(usage.ru_maxrss, LARGE_VARIANT_PEAK_KB) << run.name;
        std::cout << run.name << ": " << static_cast<int>(seconds * 1000) << " ms, peak "
                  << usage.ru_maxrss / 1024 << " MB\n";
    };
    for (const auto& model : hostileModels()) {
        for (std::size_t index = 0; index < LARGE_KINDS; ++index) {
            // Makes room before forking, so no more than three children exist at a time.
            if (running.size() >= AT_ONCE) {
                finishOne();
            }
            // The child must not write out what this process has not written yet.
            std::cout.flush();
            std::fflush(nullptr);
            const auto started = Clock::now();
            const pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The variant is made here, so that only this process holds it.
                int status = 0;
                {
                    // The inner block destroys the Device and the large texts before `_exit`,
                    // which runs no destructors.
                    const std::string fixture = fixtureText(model.fixture);
                    auto variant = largeVariant(fixture, index);
                    Device device;
                    std::string reply;
                    device.world.http().route(model.route, [&reply](const platform::HttpRequest&) {
                        return sim::HttpReply::text(reply);
                    });
                    HostileReplies::check(model, device, fixture, variant, reply, false);
                    // Failures recorded in the child stay in its own copy of gtest; the exit
                    // status is what carries them to the parent.
                    status = ::testing::Test::HasFailure() ? 1 : 0;
                }
                // `_exit` does not flush stdio, so failure messages still in the buffer would be
                // lost without this. Leaving by `_exit` also keeps the child from going on with
                // the parent's loop and the remaining tests.
                std::fflush(nullptr);
                _exit(status);
            }
            // Reached by the parent alone. The start time was taken before the fork, so making the
            // variant counts towards the bound.
            running[child] = {std::string(model.name) + ", " + LARGE_KIND_NAMES[index], started};
        }
    }
    // Reaps the last children, whose results would otherwise go unchecked.
    while (!running.empty()) {
        finishOne();
    }
}

}  // namespace

namespace {

// A schedule of about 50 MB: a quarter of a million matches over ten days, whose description
// the inspector writes out at some twenty times the reply's size.
std::string largeSchedule() {
    // Built as text, piece by piece. The ids must agree between the parts: matches name players by
    // the keys of player_map, and the day's court names matches by the keys of match_map.
    std::string text = R"({"sequence_map":{"1":1373882400},"player_map":{)";
    for (int i = 0; i < 2000; ++i) {
        text += (i ? "," : "") + std::string("\"p") + std::to_string(i) +
                R"(":{"forename":"Fore","surname":"Sur","country":"GER"})";
    }
    text += R"(},"match_map":{)";
    int matches = 0;
    // Measures the text up to the matches; the list of ids added afterwards comes on top, so the
    // result ends up above LARGE_BYTES.
    while (text.size() < LARGE_BYTES) {
        // The remainder keeps player ids within the 2000 written above: match 1999 pairs p1999
        // with p0. The first set gives its games as strings and the second as numbers, so both
        // forms occur.
        text += (matches ? "," : "") + std::string("\"m") + std::to_string(matches) +
                R"(":{"status":1,"time":1373886000,"ptA":"15","ptB":"30","players":["p)" +
                std::to_string(matches % 2000) + R"(","p)" + std::to_string((matches + 1) % 2000) +
                R"("],"sets":[{"a":"6","b":"4"},{"a":7,"b":5}],"messages":["Rain delay"]})";
        ++matches;
    }
    text +=
        R"(},"court_map":{"c":"Centre Court"},"days":[{"sequence":"1","courts":[{"id":"c","matches":[)";
    // Lists m0 up to the last match written, so each id has its entry in match_map.
    for (int i = 0; i < matches; ++i) {
        text += (i ? ",\"m" : "\"m") + std::to_string(i) + "\"";
    }
    return text + "]}]}]}";
}

#ifdef VELANTIS_INSPECT
TEST(HostileRepliesLarge, TheInspectorReadsAFiftyMegabyteScheduleInBoundedMemory) {
    // Sanitizer build; without a sanitizer it peaks near 400 MB.
    constexpr long INSPECT_PEAK_KB = 1536L * 1024;
    // The schedule goes to the inspector as a file. The stream and the text are temporaries gone
    // by the end of the next statement, so the file is closed and the text freed before the fork.
    const std::string path = ::testing::TempDir() + "/velantis-large-schedule.json";
    { std::ofstream(path, std::ios::binary) << largeSchedule(); }
    std::cout.flush();
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Affects the child alone and carries over into the program started next, whose long
        // description is thus thrown away.
        std::freopen("/dev/null", "w", stdout);
        execl(VELANTIS_INSPECT, VELANTIS_INSPECT, "schedule", path.c_str(), nullptr);
        // Reached only if execl fails; the non-zero status then makes the exit check below fail.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // Waits for this very child, so the usage is its own, and the file is removed only once the
    // inspector has ended.
    ASSERT_EQ(wait4(child, &status, 0, &usage), child);
    std::remove(path.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_LE(usage.ru_maxrss, INSPECT_PEAK_KB);
    std::cout << "velantis-inspect on a 50 MB schedule: peak " << usage.ru_maxrss / 1024 << " MB\n";
}
#endif

}  // namespace
