// A write to storage can fail, be torn by a kill, or find the disk full, at any point of a
// session. Walked over every write of a session that opens every screen: a restart without
// the network afterwards shows each screen from a whole copy (the one from before the session
// or the one it wrote), and no file under its final name is torn or empty.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <simdjson.h>

#include "SimSession.h"
#include "models/MenuModel.h"
#include "navigation/ScreenNavigator.h"

namespace {

namespace fs = std::filesystem;
using velantis_sim::SimSession;
using Fault = sim::SimFileSystem::WriteFault;

// Texts each screen shows, by menu item id (0: the menu).
using Seen = std::map<int, std::set<std::string>>;
// Files of a storage folder by their path inside it.
using Files = std::map<std::string, std::string>;

// The second session runs two hours after the first, so that live replies differ from the
// copies it finds.
constexpr std::int64_t LATER_MS = 2 * 3600 * 1000;

std::set<std::string> shownTexts(SimSession& session) {
    std::set<std::string> texts;
    for (const auto& text : session.visibleTexts()) {
        texts.insert(text.text);
    }
    return texts;
}

void collect(const app::MenuItemList& items, app::MenuItemList& into) {
    for (const auto& item : items) {
        into.push_back(item);
        if (item->elements) {
            collect(*item->elements, into);
        }
    }
}

// Opens every screen the menu names, one after the other, from the menu.
Seen openEveryScreen(SimSession& session) {
    Seen seen;
    session.advance(5000);
    seen[0] = shownTexts(session);
    app::MenuItemList items;
    if (const auto& menu = app::MenuModel::instance().menuItems()) {
        collect(*menu, items);
    }
    auto& navigator = app::ScreenNavigator::instance();
    for (const auto& item : items) {
        if (!navigator.hasScreen(navigator.rootScreenID())) {
            break;
        }
        const auto shown = navigator.setMenuItem(item);
        if (!shown) {
            continue;
        }
        session.advance(2000);
        seen[item->id] = shownTexts(session);
        navigator.popToRootScreen();
        session.advance(800);
    }
    return seen;
}

Files filesIn(const std::string& folder) {
    Files files;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

void copyInto(const Files& files, const std::string& folder) {
    for (const auto& [name, bytes] : files) {
        const fs::path path = fs::path(folder) / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
}

struct SessionRun {
    Seen seen;
    Files storage;
    int writes = 0;
};

// A session that finds `storage` on the device; `fault` at the k-th write when k > 0.
SessionRun session(const Files& storage, bool online, std::int64_t laterMs, int k, Fault fault) {
    SimSession::Options options;
    options.offline = !online;
    options.beforeStart = [&](platform::Platform& platform) {
        auto* files = dynamic_cast<sim::SimFileSystem*>(platform.files);
        auto* clock = dynamic_cast<sim::SimClock*>(platform.clock);
        ASSERT_TRUE(files && clock);
        copyInto(storage, files->storageDirectory());
        clock->setWallTimeMs(SimSession::START_WALL_MS + laterMs);
        files->injectFault(k, fault);
    };
    SimSession simulated(options);
    SessionRun run;
    run.seen = openEveryScreen(simulated);
    run.writes = simulated.world().files().storageWrites();
    run.storage = filesIn(simulated.world().files().storageDirectory());
    return run;
}

bool endsWith(const std::string& text, std::string_view end) {
    return text.size() >= end.size() &&
           text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// A reply copy that parses, or a picture that ends where its format says: what a torn write
// cannot leave (half a file).
bool looksWhole(const std::string& name, const std::string& bytes) {
    if (endsWith(name, ".dat")) {
        simdjson::dom::parser parser;
        simdjson::dom::element ignored;
        return parser.parse(bytes).get(ignored) == simdjson::SUCCESS;
    }
    if (bytes.rfind("\x89PNG", 0) == 0) {
        return endsWith(bytes, std::string_view("IEND\xAE\x42\x60\x82", 8));
    }
    if (bytes.rfind("\xFF\xD8", 0) == 0) {
        return endsWith(bytes, "\xFF\xD9");
    }
    return false;
}

bool isTemporary(const std::string& name) {
    return name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0;
}

constexpr Fault KINDS[] = {Fault::Fail, Fault::Torn, Fault::DiskFull};
constexpr const char* KIND_NAMES[] = {"failed", "torn by a kill", "disk full"};
// The writes are walked in shards that run side by side: shard s takes every write k with
// k % SHARDS == s, and write k meets KINDS[k % 3], so that each shard meets every kind.
constexpr int SHARDS = 4;

class FaultInjection : public ::testing::TestWithParam<int> {};

TEST_P(FaultInjection, ARestartOfflineShowsEveryScreenFromAWholeCopy) {
    const int shard = GetParam();
    // The copies the device holds before the session: a whole session's, pictures aside (so
    // that the session downloads and writes them again).
    Files before = session({}, true, 0, 0, Fault::Fail).storage;
    for (auto it = before.begin(); it != before.end();) {
        it = it->first.find(".dat") == std::string::npos ? before.erase(it) : std::next(it);
    }
    const SessionRun clean = session(before, true, LATER_MS, 0, Fault::Fail);
    const Seen offlineBefore = session(before, false, LATER_MS, 0, Fault::Fail).seen;
    const Seen offlineAfter = session(clean.storage, false, LATER_MS, 0, Fault::Fail).seen;
    ASSERT_GT(clean.writes, 10);
    // Screens that show from their copies offline at all (web pages and the stream do not).
    std::set<int> fromCopies;
    for (const auto& [id, texts] : offlineAfter) {
        if (!texts.empty() && clean.seen.count(id) && clean.seen.at(id) == texts) {
            fromCopies.insert(id);
        }
    }
    ASSERT_GT(fromCopies.size(), 5u);

    int injected = 0;
    for (int k = 1; k <= clean.writes; ++k) {
        if (k % SHARDS != shard) {
            continue;
        }
        SCOPED_TRACE(std::string(KIND_NAMES[k % 3]) + " at write " + std::to_string(k) + " of " +
                     std::to_string(clean.writes));
        const SessionRun faulted = session(before, true, LATER_MS, k, KINDS[k % 3]);
        ++injected;
        for (const auto& [name, bytes] : faulted.storage) {
            if (isTemporary(name)) {
                continue;
            }
            // Every file under its final name is one written whole, before or in the session.
            const bool whole = (before.count(name) && before.at(name) == bytes) ||
                               (clean.storage.count(name) && clean.storage.at(name) == bytes) ||
                               looksWhole(name, bytes);
            EXPECT_TRUE(whole) << name << " is torn (" << bytes.size() << " bytes)";
            EXPECT_FALSE(bytes.empty()) << name << " is empty";
        }
        const Seen restarted = session(faulted.storage, false, LATER_MS, 0, Fault::Fail).seen;
        for (int id : fromCopies) {
            const auto shown = restarted.count(id) ? restarted.at(id) : std::set<std::string>{};
            const bool lastGood = (offlineBefore.count(id) && shown == offlineBefore.at(id)) ||
                                  shown == offlineAfter.at(id);
            EXPECT_TRUE(lastGood) << "screen of item " << id << " shows " << shown.size()
                                  << " texts, neither copy's";
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    std::cout << "shard " << shard << ": " << injected << " of " << clean.writes
              << " writes injected, " << fromCopies.size()
              << " screens checked from their copies\n";
}

INSTANTIATE_TEST_SUITE_P(EveryWrite, FaultInjection, ::testing::Range(0, SHARDS),
                         [](const auto& shard) { return "shard" + std::to_string(shard.param); });

}  // namespace
