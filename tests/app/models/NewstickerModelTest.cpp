#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ModelTestSupport.h"
#include "managers/Navigation.h"
#include "managers/Storage.h"
#include "models/NewstickerModel.h"

namespace {

using namespace models_test;
using app::NewstickerModel;
using Pieces = NewstickerModel::Pieces;

const std::string SEP = R"(<font color="#b0b0b2">+++</font>)";

// A navigation that is away from its root while `away` says so.
class AwayNavigation : public app::Navigation {
public:
    explicit AwayNavigation(std::function<bool()> away) : mAway(std::move(away)) {}
    void init(kit::Control&) override {}
    bool isInitialized() const override { return true; }
    std::string activeScreenID() const override { return mAway() ? "newsScreen_1" : "root"; }
    std::string rootScreenID() const override { return "root"; }
    bool isTransitionActive() const override { return false; }
    void popScreen() override {}

private:
    std::function<bool()> mAway;
};

// Installs a navigation answering `away`, for as long as the result lives.
struct Installed {
    explicit Installed(std::function<bool()> away)
        : navigation(std::move(away)), installation(app::Navigation::install(navigation)) {}
    AwayNavigation navigation;
    platform::Subscription installation;
};

struct PiecesCase {
    const char* name;
    const char* reply;
    Pieces pieces;
    int linkedId;
};

// Names the case in test lists and failures, instead of a dump of its bytes.
void PrintTo(const PiecesCase& c, std::ostream* os) {
    *os << c.name;
}

class TickerPieces : public ::testing::TestWithParam<PiecesCase> {};

TEST_P(TickerPieces, AreMessagesWithSeparatorsAndTheLastLink) {
    const auto& c = GetParam();
    Device device;
    auto& model = NewstickerModel::instance();
    EXPECT_EQ(model.parse(c.reply), c.pieces);
    EXPECT_EQ(model.linkedId(), c.linkedId);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TickerPieces,
    ::testing::Values(
        PiecesCase{"two_and_link",
                   R"({"live_messages": ["A", "B", "app://12"]})",
                   {"A", SEP, "B", SEP},
                   12},
        PiecesCase{"single", R"({"live_messages": ["Only"]})", {"Only"}, -1},
        PiecesCase{"message_and_link", R"({"live_messages": ["A", "app://7x"]})", {"A", SEP}, 7},
        PiecesCase{
            "later_link_wins", R"({"live_messages": ["app://1", "app://2", "M"]})", {"M", SEP}, 2},
        PiecesCase{"link_without_digits", R"({"live_messages": ["app://"]})", {}, 0},
        PiecesCase{"no_messages", R"({"other": 1})", {}, -1},
        PiecesCase{"not_an_array", R"({"live_messages": "A"})", {}, -1},
        PiecesCase{"markup_kept",
                   R"({"live_messages": ["<b>Halvorsen</b> wins", 3]})",
                   {"<b>Halvorsen</b> wins", SEP, "3", SEP},
                   -1}),
    [](const auto& p) { return std::string(p.param.name); });

class Newsticker : public ::testing::Test {
protected:
    void reply(const std::string& body) {
        device.world.http().route("getlivemessages", sim::HttpReply::text(body));
    }
    std::size_t requests() { return device.world.http().requestsTo("getlivemessages").size(); }
    const std::vector<std::string>& toasts() { return device.world.dialogs().toasts(); }

    Device device;
    NewstickerModel& model = NewstickerModel::instance();
};

TEST_F(Newsticker, PollsFifteenSecondsAfterEveryReplyOrFailure) {
    reply(R"({"live_messages": ["A"]})");
    model.load();
    device.world.advance(30000);
    EXPECT_EQ(requests(), 1u) << "no polling before startAutoRefresh";

    model.startAutoRefresh();
    device.world.advance(1);
    EXPECT_EQ(requests(), 2u);
    device.world.advance(14999);
    EXPECT_EQ(requests(), 2u);
    device.world.advance(2);
    EXPECT_EQ(requests(), 3u) << "15 s after the reply";

    // Failures with no usable cached copy: "error", and polling goes on all the same.
    device.seedCache("newsticker", "");
    device.world.http().route("getlivemessages", sim::HttpReply::text("not json"));
    device.world.advance(15001);
    EXPECT_EQ(requests(), 4u);
    device.world.http().route("getlivemessages", sim::HttpReply::ioError());
    device.world.advance(15001);
    EXPECT_EQ(requests(), 5u) << "a failed load also restarts the timer";
    device.world.advance(15001);
    EXPECT_EQ(requests(), 6u);

    model.startAutoRefresh();
    device.world.advance(5);
    EXPECT_EQ(requests(), 7u) << "a new ticker loads at once";
    device.world.advance(14000);
    EXPECT_EQ(requests(), 7u) << "and the cycle restarts";
}

TEST_F(Newsticker, APollWithTheSameMessagesLeavesTheDevicesCopyAlone) {
    Outcomes<Pieces> outcomes(model);
    auto writes = [&] { return device.world.files().calls("writeFile"); };
    const std::string first = R"({"live_messages": ["Halvorsen wins", "app://3"]})";
    reply(first);
    model.startAutoRefresh();
    device.world.advance(10);
    ASSERT_EQ(writes(), 1);
    device.world.advance(15001);
    ASSERT_EQ(requests(), 2u);
    EXPECT_EQ(writes(), 1) << "the same bytes are not written again";
    ASSERT_EQ(outcomes.results.size(), 2u);
    EXPECT_EQ(outcomes.results[1], (Pieces{"Halvorsen wins", SEP}));
    EXPECT_EQ(model.linkedId(), 3);

    // A copy that could not be written is written at the next chance, even of the same text.
    const std::string second = R"({"live_messages": ["Rain delay"]})";
    device.world.files().setStorageWritable(false);
    reply(second);
    device.world.advance(15001);
    EXPECT_EQ(writes(), 2);
    EXPECT_EQ(model.linkedId(), -1);
    device.world.files().setStorageWritable(true);
    device.world.advance(15001);
    EXPECT_EQ(writes(), 3);
    EXPECT_EQ(app::Storage::load(NewstickerModel::CACHE_KEY), second);
    ASSERT_EQ(outcomes.results.size(), 4u);
    EXPECT_EQ(outcomes.results[3], Pieces{"Rain delay"});
}

TEST_F(Newsticker, ToastsNewMessagesOnAPhoneAwayFromTheMenu) {
    bool away = true;
    Installed provider([&] { return away; });
    reply(R"({"live_messages": ["Halvorsen wins", "Rain delay"]})");
    model.load();
    device.world.advance(10);
    EXPECT_EQ(toasts(), std::vector<std::string>{"Halvorsen wins +++ Rain delay"});

    model.load();
    device.world.advance(10);
    EXPECT_EQ(toasts().size(), 1u) << "the same reply twice toasts once";

    device.world.http().route("getlivemessages", sim::HttpReply::text("1"));
    model.load();
    device.world.advance(10);
    EXPECT_EQ(toasts().size(), 1u) << "the cached copy of the same text brings no toast";

    away = false;
    reply(R"({"live_messages": ["At the menu"]})");
    model.load();
    device.world.advance(10);
    EXPECT_EQ(toasts().size(), 1u);

    away = true;
    reply(R"({"live_messages": ["New", "app://3"]})");
    model.load();
    device.world.advance(10);
    EXPECT_EQ(toasts().size(), 1u) << "a reply with a link never toasts";
}

TEST_F(Newsticker, ABrokenReplyDoesNotMakeTheCachedMessagesNewAgain) {
    Installed provider([] { return true; });
    reply(R"({"live_messages": ["Halvorsen wins"]})");
    model.load();
    device.world.advance(10);
    reply("{broken");
    model.load();
    device.world.advance(10);
    EXPECT_EQ(toasts().size(), 1u);
}

TEST(NewstickerToast, NeedsAKnownNonRootScreenAndAPhone) {
    struct Case {
        const char* device;
        bool registered;
        bool away;
        bool toast;
    };
    for (const auto& c : {Case{"iphone", false, false, false}, Case{"iphone", true, false, false},
                          Case{"iphone", true, true, true}, Case{"ipad", true, true, false},
                          Case{"android-phone", true, true, true}}) {
        Device device(c.device);
        std::optional<Installed> provider;
        if (c.registered) {
            provider.emplace([&] { return c.away; });
        }
        NewstickerModel::instance().parse(R"({"live_messages": ["M"]})");
        EXPECT_EQ(device.world.dialogs().toasts().size(), c.toast ? 1u : 0u)
            << c.device << c.registered << c.away;
    }
}

TEST(NavigationQuery, IsUnknownUntilANavigationIsInstalledAndAfterItLeaves) {
    Device device;
    EXPECT_EQ(app::Navigation::isActiveScreenNotRoot(), std::nullopt);
    {
        Installed provider([] { return true; });
        EXPECT_EQ(app::Navigation::isActiveScreenNotRoot(), true);
    }
    EXPECT_EQ(app::Navigation::isActiveScreenNotRoot(), std::nullopt);
}

}  // namespace
