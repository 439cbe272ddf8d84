/*
 * Tests a cache that answers a picture's address with either that address or the path of a stored
 * copy. The first resolve returns the address and queues a download; once a picture has arrived
 * and been written, later calls return the file path. Tests set up replies on a simulated network,
 * call resolve, advance the clock so that downloads and writes can happen, then inspect the
 * requests and files.
 */
#include <gtest/gtest.h>

#include "controls/LocalImageCache.h"
#include "managers/Environment.h"
#include "platform/sim/World.h"

namespace {

using app::LocalImageCache;
using sim::HttpReply;

const std::string PICTURE = sim::SimImageDecoder::fakePng(4, 4);

class LocalImageCacheTest : public ::testing::Test {
protected:
    LocalImageCacheTest() { app::Environment::init(world.platform()); }

    // Lists the addresses in the order the requests were made, which is what the queue test
    // compares.
    std::vector<std::string> downloadedUrls() {
        std::vector<std::string> urls;
        for (const auto& r : world.http().requests()) {
            urls.push_back(r.request.url);
        }
        return urls;
    }

    sim::World world;
    // Member initializers run before the constructor body, so the instance is fetched before this
    // world's platform is set. Fetching it must not depend on the platform.
    LocalImageCache& cache = LocalImageCache::instance();
};

TEST_F(LocalImageCacheTest, FileNameIsTheDigestOfTheAddress) {
    // The expected names are written out because they must stay stable: another digest would leave
    // copies already on disk unfound.
    EXPECT_EQ(LocalImageCache::cacheFileName("http://example.com/a.png"),
              "b876851593b9e119ed73f38561576bda.dat");
    EXPECT_EQ(LocalImageCache::cacheFileName(""), "d41d8cd98f00b204e9800998ecf8427e.dat");
    // Case and parameter order make different files.
    EXPECT_NE(LocalImageCache::cacheFileName("http://h/A.png"),
              LocalImageCache::cacheFileName("http://h/a.png"));
    // The address is digested as plain text, with no normalizing, so two spellings of one picture
    // are stored twice.
    EXPECT_NE(LocalImageCache::cacheFileName("http://h/p?a=1&b=2"),
              LocalImageCache::cacheFileName("http://h/p?b=2&a=1"));
}

TEST_F(LocalImageCacheTest, FirstShowIsFromTheNetworkThenFromTheFile) {
    world.http().route("/pic.png", HttpReply::text(PICTURE));
    const std::string url = "http://h/pic.png";
    // The first answer is the address itself, so the caller can show the picture while the copy is
    // still being made.
    EXPECT_EQ(cache.resolve(url), url);
    world.advance(10);
    const std::string path = LocalImageCache::cacheFilePath(url);
    EXPECT_NE(path.find("/img_cache/"), std::string::npos);
    EXPECT_EQ(world.files().readFile(path).data, PICTURE);
    EXPECT_EQ(cache.resolve(url), path);
    EXPECT_EQ(world.images().decodeCalls(), 0);  // its header told it is a picture

    // A later run finds the copy on disk and asks the network nothing.
    app::Instances::resetAll();
    // The world, and with it the disk, stays as it was; only the app's instances start over. From
    // here the cache is reached through instance(), not through the fixture's reference to the
    // earlier one.
    app::Environment::init(world.platform());
    auto requests = world.http().requests().size();
    EXPECT_EQ(LocalImageCache::instance().resolve(url), path);
    world.advance(10);
    EXPECT_EQ(world.http().requests().size(), requests);
}

TEST_F(LocalImageCacheTest, QueueRunsNewestFirstAndSkipsStoredDuplicates) {
    for (const char* name : {"x", "a", "b", "c"}) {
        world.http().route(std::string("/") + name + ".png", HttpReply::text(PICTURE));
    }
    cache.resolve("http://h/x.png");  // starts at once
    cache.resolve("http://h/a.png");
    cache.resolve("http://h/b.png");
    cache.resolve("http://h/a.png");  // asked for twice before a copy exists
    cache.resolve("http://h/c.png");
    world.advance(50);
    // x starts at once, leaving a, b, a, c waiting. Taken from the newest end that gives c, a, b,
    // and the older a is dropped because its copy exists by then.
    EXPECT_EQ(downloadedUrls(), (std::vector<std::string>{"http://h/x.png", "http://h/c.png",
                                                          "http://h/a.png", "http://h/b.png"}));
    EXPECT_TRUE(cache.queue().empty());
    EXPECT_FALSE(cache.isBusy());
}

TEST_F(LocalImageCacheTest, OnlyPicturesAreStored) {
    world.http().route("/error.png", HttpReply::text("<html>Not found</html>", 404));
    world.http().route("/broken.png", HttpReply::ioError());
    const std::string errorPage = "http://h/error.png";
    cache.resolve(errorPage);
    cache.resolve("http://h/broken.png");
    world.advance(10);
    // Neither an error page nor a failed request may leave a file or mark the address as known, or
    // the picture could never be fetched later.
    EXPECT_FALSE(world.files().exists(LocalImageCache::cacheFilePath(errorPage)));
    EXPECT_FALSE(cache.isKnown(errorPage));
    // Asked again, it is fetched again.
    world.http().route("/error.png", HttpReply::text(PICTURE));
    EXPECT_EQ(cache.resolve(errorPage), errorPage);
    world.advance(10);
    EXPECT_TRUE(cache.isKnown(errorPage));
}

TEST_F(LocalImageCacheTest, UnwritableStorageSkipsTheCopyAndGoesOn) {
    world.files().setStorageWritable(false);
    world.http().route("/a.png", HttpReply::text(PICTURE));
    world.http().route("/b.png", HttpReply::text(PICTURE));
    cache.resolve("http://h/a.png");
    cache.resolve("http://h/b.png");
    world.advance(10);
    // Two requests show that the failed write of one picture does not stop the queue before the
    // next.
    EXPECT_EQ(world.http().requests().size(), 2u);
    EXPECT_FALSE(cache.isKnown("http://h/a.png"));
}

TEST_F(LocalImageCacheTest, KnownAddressTouchesNoFile) {
    world.http().route("/a.png", HttpReply::text(PICTURE));
    cache.resolve("http://h/a.png");
    world.advance(10);
    // Counting starts after the copy is stored, so zero calls means the second resolve was
    // answered from memory.
    world.files().resetCallCounts();
    cache.resolve("http://h/a.png");
    EXPECT_EQ(world.files().totalCalls(), 0);
}

TEST_F(LocalImageCacheTest, AFullDiskLeavesNoCopyAndThePictureIsFetchedAgainLater) {
    world.files().setStorageFull(true);
    for (const char* name : {"a", "b"}) {
        world.http().route(std::string("/") + name + ".png", HttpReply::text(PICTURE));
        cache.resolve(std::string("http://h/") + name + ".png");
    }
    world.advance(20);
    const std::string folder = world.files().storageDirectory() + "/img_cache";
    // A failed write must leave nothing behind, neither under the final name nor under a temporary
    // one.
    EXPECT_TRUE(world.files().listDirectory(folder).empty()) << "no empty copy, no leftover";
    EXPECT_FALSE(cache.isKnown("http://h/a.png"));

    world.files().setStorageFull(false);
    EXPECT_EQ(cache.resolve("http://h/a.png"), "http://h/a.png");
    world.advance(10);
    EXPECT_EQ(world.files().readFile(LocalImageCache::cacheFilePath("http://h/a.png")).data,
              PICTURE);
}

TEST_F(LocalImageCacheTest, AnEmptyCacheFileCountsAsMissing) {
    // What an earlier run on a full disk left behind.
    const std::string url = "http://h/a.png";
    world.files().createDirectory(world.files().storageDirectory() + "/img_cache");
    // The empty file takes the exact path of the copy before the cache is first asked, so a mere
    // check for existence would accept it.
    world.files().writeFile(LocalImageCache::cacheFilePath(url), "");
    world.http().route("/a.png", HttpReply::text(PICTURE));
    EXPECT_EQ(cache.resolve(url), url) << "shown from the network, not from the empty file";
    world.advance(10);
    EXPECT_EQ(world.files().readFile(LocalImageCache::cacheFilePath(url)).data, PICTURE);
    EXPECT_EQ(cache.resolve(url), LocalImageCache::cacheFilePath(url));
}

TEST_F(LocalImageCacheTest, ACopyReachesItsNameOnlyWhole) {
    world.http().route("/a.png", HttpReply::text(PICTURE));
    cache.resolve("http://h/a.png");
    // Reset between resolve and the advance, so the counts cover the storing of the download and
    // not the lookup before it.
    world.files().resetCallCounts();
    world.advance(10);
    EXPECT_EQ(world.files().calls("writeFile"), 1);
    EXPECT_EQ(world.files().calls("rename"), 1) << "written aside, then renamed into place";
    // Just the final name remains. Because a rename puts the file in place, a write cut short
    // can't leave half a picture under the name that later runs look up.
    EXPECT_EQ(world.files().listDirectory(world.files().storageDirectory() + "/img_cache"),
              std::vector<std::string>{LocalImageCache::cacheFileName("http://h/a.png")});
}

}  // namespace
