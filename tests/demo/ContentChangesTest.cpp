// Content files dropped in, changed, moved or removed while the backend runs are what the very
// next request gets, though the backend keeps what it found between changes.
#include <filesystem>
#include <fstream>

#include "ContentStore.h"
#include "DemoTestSupport.h"

namespace {

using namespace demo_test;
using demo::DemoBackend;

namespace fs = std::filesystem;

// Only the opening of a generated reply, cut before the colon, since the rest varies with time.
// The tests use it with rfind(GENERATED, 0) == 0, which asks whether the reply starts with it.
constexpr const char* GENERATED = R"({"sequence_map")";
// Ten seconds after the start: a timeline's 5.json is due, its 60.json not yet.
constexpr std::int64_t NOW_MS = START_MS + 10'000;

// Runs one backend through a whole test while its content folder changes underneath, so what it
// keeps from earlier requests is put to the test as well. The clock stays at NOW_MS, which leaves
// the files as the only thing that can change a reply.
class ContentChanges : public ::testing::Test {
protected:
    ContentChanges() {
        auto options = defaultOptions();
        // The test's folder stands before the demo content, so a file written there wins and
        // removing it uncovers the demo's reply again.
        options.contentDirs = {mContent.path(), VELANTIS_DEMO_CONTENT_DIR};
        mBackend.emplace(options, START_MS);
    }

    std::string scores(const std::string& lang = "en") {
        return mBackend->handle(post(api("getschedule", "0/" + lang + "/1/scores")), NOW_MS).body;
    }
    std::string news() { return mBackend->handle(post(api("getnews", "0/en/1")), NOW_MS).body; }
    // Takes a single file or a whole folder, and a path that does not exist is no error.
    void remove(const std::string& relative) const {
        fs::remove_all(fs::path(mContent.path()) / relative);
    }
    std::string path(const std::string& relative) const {
        return (fs::path(mContent.path()) / relative).string();
    }

    TempFolder mContent;
    TempFolder mElsewhere;
    // Optional because the options need the folder's path before the backend can be built.
    // Declared after the folders, it is also destroyed before them.
    std::optional<DemoBackend> mBackend;
};

TEST_F(ContentChanges, AScoresFileIsSeenWhenAddedChangedAndRemoved) {
    EXPECT_EQ(scores().rfind(GENERATED, 0), 0u);
    EXPECT_EQ(scores().rfind(GENERATED, 0), 0u) << "a file that is not there stays so";

    mContent.write("en/scores.json", R"({"a":1})");
    EXPECT_EQ(scores(), R"({"a":1})") << "the language folder was made after the first request";
    EXPECT_EQ(scores(), R"({"a":1})");
    // Both texts are seven bytes long, so a comparison of file sizes alone would miss this change.
    mContent.write("en/scores.json", R"({"b":2})");
    EXPECT_EQ(scores(), R"({"b":2})") << "a change of the same length";
    mContent.write("en/scores.json", R"({"longer":3})");
    EXPECT_EQ(scores(), R"({"longer":3})");

    remove("en/scores.json");
    EXPECT_EQ(scores().rfind(GENERATED, 0), 0u);
    // With no English file left, the English request falls back to the German one. Both languages
    // therefore have to notice a change in this one folder.
    mContent.write("de/scores.json", R"({"de":1})");
    EXPECT_EQ(scores(), R"({"de":1})") << "the other language's file, added later";
    EXPECT_EQ(scores("de"), R"({"de":1})");
    remove("de");
    EXPECT_EQ(scores().rfind(GENERATED, 0), 0u) << "its whole folder removed";
    EXPECT_EQ(scores("de").rfind(GENERATED, 0), 0u);
}

TEST_F(ContentChanges, ATimelineFileIsSeenWhenAddedChangedAndRemoved) {
    // Serves as the reply without a timeline, which must come back at the end when the timeline's
    // folder is gone.
    mContent.write("en/scores.json", "PLAIN");
    EXPECT_EQ(scores(), "PLAIN");

    // At ten seconds 60.json is not yet due, but it is the timeline's first file and so is served
    // in place of scores.json.
    mContent.write("en/scores/60.json", "AT-60");
    EXPECT_EQ(scores(), "AT-60") << "the timeline's folder made later; before its first file";
    mContent.write("en/scores/5.json", "AT-5");
    EXPECT_EQ(scores(), "AT-5") << "the file now due";
    EXPECT_EQ(scores(), "AT-5");
    mContent.write("en/scores/5.json", "AT-5b");
    EXPECT_EQ(scores(), "AT-5b");

    mElsewhere.write("8.json", "AT-8");
    // The latest file already due wins: of 5, 8 and 60 at ten seconds that is 8. A rename brings
    // the file in complete, with no write inside the watched folder.
    fs::rename(fs::path(mElsewhere.path()) / "8.json", path("en/scores/8.json"));
    EXPECT_EQ(scores(), "AT-8") << "a file moved in";
    fs::rename(path("en/scores/8.json"), fs::path(mElsewhere.path()) / "8.json");
    EXPECT_EQ(scores(), "AT-5b") << "and out again";

    remove("en/scores/5.json");
    EXPECT_EQ(scores(), "AT-60");
    remove("en/scores");
    EXPECT_EQ(scores(), "PLAIN") << "the timeline's folder removed";
}

TEST_F(ContentChanges, AFolderMovedInPlaceIsWatchedToo) {
    EXPECT_EQ(scores().rfind(GENERATED, 0), 0u);
    mElsewhere.write("scores/0.json", "FIRST");
    // The request that follows lets the backend look at en while it has no scores folder, so the
    // move comes after that look.
    fs::create_directories(path("en"));
    EXPECT_EQ(scores().rfind(GENERATED, 0), 0u);
    // The folder arrives with its file already inside, so only the folder's own arrival can tell
    // the backend about 0.json.
    fs::rename(fs::path(mElsewhere.path()) / "scores", path("en/scores"));
    EXPECT_EQ(scores(), "FIRST");
    mContent.write("en/scores/0.json", "CHANGED");
    EXPECT_EQ(scores(), "CHANGED") << "a change inside the folder that was moved in";
}

TEST_F(ContentChanges, ASymlinkedFileIsReadEveryTime) {
    mElsewhere.write("news.json", "1");
    fs::create_directories(path("en"));
    // The link itself never changes. Writing to its target touches only the other folder, so a
    // reply kept for the link would go stale.
    fs::create_symlink(fs::path(mElsewhere.path()) / "news.json", path("en/news.json"));
    EXPECT_EQ(news(), "1");
    mElsewhere.write("news.json", "2");
    EXPECT_EQ(news(), "2") << "its target changed outside the content folders";
}

TEST_F(ContentChanges, AFileIsSeenPastTheLookUpsThatAreKept) {
    // The loop runs up to and including MAX_KEPT, which makes one more distinct name than can be
    // kept. The news file and g0, the oldest of them, must still be seen when they are written
    // afterwards.
    for (std::size_t i = 0; i <= demo::ContentStore::MAX_KEPT; ++i) {
        EXPECT_EQ(mBackend->handle(post(api("getgallery", "0/en/1/g" + std::to_string(i))), NOW_MS)
                      .status,
                  200);
    }
    EXPECT_EQ(news().front(), '{') << "the demo's own news";
    mContent.write("en/news.json", "2");
    mContent.write("en/gallery/g0.json", "G0");
    EXPECT_EQ(news(), "2");
    EXPECT_EQ(mBackend->handle(post(api("getgallery", "0/en/1/g0")), NOW_MS).body, "G0");
}

// A kept reply is the reply read from the folders: the same bytes on every request.
TEST_F(ContentChanges, KeptRepliesAreTheFilesBytes) {
    // An array and not a pointer, so that sizeof counts past the zero byte in the middle. Taking
    // one off drops only the closing zero.
    const char start[] = "{\"x\":\"{{ORIGIN}}/a\0b\"}";
    const std::string bytes = std::string(start, sizeof start - 1) + std::string(70'000, ' ');
    mContent.write("en/news.json", bytes);
    mContent.write("de/scores/0.json", bytes);
    std::string expected = bytes;
    // The origin token is the one difference between file and reply. The zero byte and the 70,000
    // spaces must come through unchanged.
    expected.replace(expected.find(DemoBackend::ORIGIN_TOKEN),
                     std::string_view(DemoBackend::ORIGIN_TOKEN).size(), ORIGIN);
    // The first round reads the files and the later ones may answer from what was kept, so a reply
    // cut short or replaced twice would show up here.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(news(), expected);
        EXPECT_EQ(scores(), expected);
    }
}

}  // namespace
