// Parse plus model build against the JSON parse alone, for a large reply of every type: the app
// structure, the schedule, a player profile, the player list, a video feed page, the news, the
// newsticker and a gallery. The ratios at the end are the figures that
// matter: model / walk (target at most 2.5: a model costs at most two and a half bare walks
// over its reply) and nlohmann / model (target at least 3). On a
// busy machine run with --benchmark_repetitions=N --benchmark_enable_random_interleaving=true:
// the ratios then come from the medians. The "walk" rows parse and then visit every key and
// value once without building anything: the least any model reading the whole reply can cost,
// printed as walk/simd next to the model's ratio.
#include <benchmark/benchmark.h>
#include <simdjson.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Replies.h"
#include "managers/Environment.h"
#include "models/GalleryModel.h"
#include "models/MenuModel.h"
#include "models/NewsModel.h"
#include "models/NewstickerModel.h"
#include "models/PlayerModel.h"
#include "models/PlayersModel.h"
#include "models/ScheduleModel.h"
#include "models/YoutubeFeedModel.h"
#include "models/vo/News.h"
#include "models/vo/Player.h"
#include "platform/sim/World.h"

namespace {

struct Reply {
    const char* name;
    std::string text;
};

const Reply& menuReply() {
    static const Reply reply{"menu", bench_models::appStructureReply()};
    return reply;
}
const Reply& scheduleReply() {
    static const Reply reply{"schedule", bench_models::scheduleReply()};
    return reply;
}
const Reply& playerReply() {
    static const Reply reply{"player", bench_models::playerDetailsReply()};
    return reply;
}
const Reply& playersReply() {
    static const Reply reply{"players", bench_models::playerListReply()};
    return reply;
}
const Reply& videoFeedReply() {
    static const Reply reply{"videofeed", bench_models::videoFeedReply()};
    return reply;
}
const Reply& newsReply() {
    static const Reply reply{"news", bench_models::newsReply()};
    return reply;
}
const Reply& newstickerReply() {
    static const Reply reply{"newsticker", bench_models::newstickerReply()};
    return reply;
}
const Reply& galleryReply() {
    static const Reply reply{"gallery", bench_models::galleryReply()};
    return reply;
}

// Never destroyed (the models' single instances hold its ports to the end), but its folder
// goes at exit, or every run would leave one in the temp folder.
sim::World& world() {
    static sim::World* instance = [] {
        auto profile = *platform::DeviceProfile::byName("iphone");
        profile.debugBuild = false;
        auto* w = new sim::World(profile);
        app::Environment::init(w->platform());
        return w;
    }();
    static const int removeFolderAtExit = std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(instance->files().root(), ignored);
    });
    (void)removeFolderAtExit;
    return *instance;
}

template <typename Parse>
void runModel(benchmark::State& state, const Reply& reply, Parse parse) {
    world();
    for (auto _ : state) {
        benchmark::DoNotOptimize(parse(reply.text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.text.size()));
}

void runSimdjson(benchmark::State& state, const Reply& reply) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        benchmark::DoNotOptimize(parser.parse(reply.text).get(root));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.text.size()));
}

// Every key and value read once, as a model reading all of the reply must at least do.
std::size_t visit(simdjson::dom::element value) {
    std::size_t sum = 0;
    switch (value.type()) {
        case simdjson::dom::element_type::ARRAY: {
            const simdjson::dom::array array(value);
            for (auto element : array) {
                sum += visit(element);
            }
            break;
        }
        case simdjson::dom::element_type::OBJECT: {
            const simdjson::dom::object object(value);
            for (auto [key, member] : object) {
                sum += key.size() + visit(member);
            }
            break;
        }
        case simdjson::dom::element_type::STRING:
            sum += value.get_string().value_unsafe().size();
            break;
        case simdjson::dom::element_type::INT64:
            sum += static_cast<std::size_t>(value.get_int64().value_unsafe());
            break;
        default:
            sum += 1;
    }
    return sum;
}

void runWalk(benchmark::State& state, const Reply& reply) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(reply.text).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("reply is not JSON");
            return;
        }
        benchmark::DoNotOptimize(visit(root));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.text.size()));
}

void runNlohmann(benchmark::State& state, const Reply& reply) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(nlohmann::json::parse(reply.text));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.text.size()));
}

// The four rows of one reply type: the model, the bare parse, the walk and nlohmann's parse.
#define VELANTIS_REPLY_BENCHMARKS(NAME, REPLY, MODEL)                                          \
    void BM_##NAME##_model(benchmark::State& s) {                                              \
        runModel(s, REPLY(), [](const std::string& t) { return MODEL::instance().parse(t); }); \
    }                                                                                          \
    void BM_##NAME##_simdjson(benchmark::State& s) {                                           \
        runSimdjson(s, REPLY());                                                               \
    }                                                                                          \
    void BM_##NAME##_walk(benchmark::State& s) {                                               \
        runWalk(s, REPLY());                                                                   \
    }                                                                                          \
    void BM_##NAME##_nlohmann(benchmark::State& s) {                                           \
        runNlohmann(s, REPLY());                                                               \
    }                                                                                          \
    BENCHMARK(BM_##NAME##_model);                                                              \
    BENCHMARK(BM_##NAME##_simdjson);                                                           \
    BENCHMARK(BM_##NAME##_walk);                                                               \
    BENCHMARK(BM_##NAME##_nlohmann)

VELANTIS_REPLY_BENCHMARKS(menu, menuReply, app::MenuModel);
VELANTIS_REPLY_BENCHMARKS(schedule, scheduleReply, app::ScheduleModel);
VELANTIS_REPLY_BENCHMARKS(player, playerReply, app::PlayerModel);
VELANTIS_REPLY_BENCHMARKS(players, playersReply, app::PlayersModel);
VELANTIS_REPLY_BENCHMARKS(videofeed, videoFeedReply, app::YoutubeFeedModel);
VELANTIS_REPLY_BENCHMARKS(news, newsReply, app::NewsModel);
VELANTIS_REPLY_BENCHMARKS(newsticker, newstickerReply, app::NewstickerModel);
VELANTIS_REPLY_BENCHMARKS(gallery, galleryReply, app::GalleryModel);

// The least a model building value objects can cost over the walk: the same parse, then one
// block of records of the model's own type, one record per list entry, each text member of the
// entry copied into the record's next text field and kept there, as a model keeps it; no
// reading rules at all. Where model/walk misses its target, floor/walk says how much of that
// the records and their texts take by themselves.
template <typename Record, std::size_t FIELDS>
void runRecordFloor(benchmark::State& state, const Reply& reply,
                    const std::array<std::optional<std::string> Record::*, FIELDS>& fields,
                    const char* listKey, const char* innerKey = nullptr) {
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(reply.text).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("reply is not JSON");
            return;
        }
        simdjson::dom::element list = root[listKey];
        if (innerKey) {
            list = list[innerKey];
        }
        const simdjson::dom::array entries(list);
        const auto block = std::make_shared_for_overwrite<Record[]>(entries.size());
        std::vector<std::shared_ptr<Record>> records;
        records.reserve(entries.size());
        std::size_t index = 0;
        for (auto element : entries) {
            Record& record = block[index++];
            std::size_t field = 0;
            for (auto [key, value] : simdjson::dom::object(element)) {
                if (value.is_string() && field < FIELDS) {
                    (record.*fields[field++]).emplace(value.get_string().value_unsafe());
                }
            }
            records.emplace_back(block, &record);
        }
        benchmark::DoNotOptimize(records.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.text.size()));
}

void BM_players_floor(benchmark::State& s) {
    using P = app::Player;
    runRecordFloor<P, 6>(s, playersReply(),
                         {&P::apiName, &P::apiUrl, &P::country, &P::imageUrl, &P::url, &P::surname},
                         "player");
}
void BM_news_floor(benchmark::State& s) {
    using N = app::News;
    runRecordFloor<N, 8>(s, newsReply(),
                         {&N::date, &N::title, &N::description, &N::fulltext, &N::link,
                          &N::smallImageUrl, &N::mediumImageUrl, &N::largeImageUrl},
                         "channel", "item");
}
// The newsticker's result is its pieces, a message and a separator each: the least is the
// parse and one string per piece.
void BM_newsticker_floor(benchmark::State& state) {
    const Reply& reply = newstickerReply();
    const std::string separator = R"(<font color="#cc0000">+++</font>)";
    simdjson::dom::parser parser;
    for (auto _ : state) {
        simdjson::dom::element root;
        if (parser.parse(reply.text).get(root) != simdjson::SUCCESS) {
            state.SkipWithError("reply is not JSON");
            return;
        }
        std::vector<std::string> pieces;
        for (auto message : simdjson::dom::array(root["live_messages"])) {
            pieces.emplace_back(message.get_string().value_unsafe());
            pieces.push_back(separator);
        }
        benchmark::DoNotOptimize(pieces.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.text.size()));
}

BENCHMARK(BM_players_floor);
BENCHMARK(BM_news_floor);
BENCHMARK(BM_newsticker_floor);

// Collects the times of the runs so the ratios can be printed after the table.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the benchmark: the machine is shared, and
        // one slow repetition should not decide a ratio.
        for (const auto& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                mMedians[run.run_name.function_name] = run.GetAdjustedCPUTime();
            } else if (run.run_type == Run::RT_Iteration) {
                mTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    void printRatios() {
        for (const auto& [name, time] : mMedians) {
            mTimes[name] = time;
        }
        std::printf("\n%-11s %10s %12s %12s %12s %12s %14s %14s\n", "reply", "bytes", "model/simd",
                    "walk/simd", "model/walk", "floor/walk", "nlohmann/model", "targets");
        for (const auto* reply :
             {&menuReply(), &scheduleReply(), &playerReply(), &playersReply(), &videoFeedReply(),
              &newsReply(), &newstickerReply(), &galleryReply()}) {
            const std::string base = std::string("BM_") + reply->name;
            auto model = mTimes.find(base + "_model");
            auto simd = mTimes.find(base + "_simdjson");
            auto nlohmann = mTimes.find(base + "_nlohmann");
            if (model == mTimes.end() || simd == mTimes.end() || nlohmann == mTimes.end()) {
                continue;
            }
            auto walk = mTimes.find(base + "_walk");
            auto floor = mTimes.find(base + "_floor");
            const double modelRatio = model->second / simd->second;
            const double walkRatio = walk == mTimes.end() ? 0 : walk->second / simd->second;
            const double nlohmannRatio = nlohmann->second / model->second;
            const double overWalk = walk == mTimes.end() ? 0 : model->second / walk->second;
            const double floorRatio =
                floor == mTimes.end() || walk == mTimes.end() ? 0 : floor->second / walk->second;
            char floorText[16] = "-";
            if (floorRatio > 0) {
                std::snprintf(floorText, sizeof floorText, "%.2f", floorRatio);
            }
            std::printf("%-11s %10zu %12.2f %12.2f %12.2f %12s %14.2f %14s\n", reply->name,
                        reply->text.size(), modelRatio, walkRatio, overWalk, floorText,
                        nlohmannRatio,
                        overWalk > 0 && overWalk <= 2.5 && nlohmannRatio >= 3 ? "met" : "MISSED");
        }
    }

private:
    std::map<std::string, double> mTimes;
    std::map<std::string, double> mMedians;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
