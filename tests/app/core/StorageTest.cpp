#include <gtest/gtest.h>

#include <filesystem>

#include "managers/Environment.h"
#include "managers/Storage.h"
#include "platform/sim/World.h"

namespace {

namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
protected:
    StorageTest() { app::Environment::init(world.platform()); }

    // Every file below the sim root, relative to it.
    std::vector<std::string> filesOutsideStorage() {
        std::vector<std::string> outside;
        const fs::path storage = world.files().storageDirectory();
        for (const auto& entry : fs::recursive_directory_iterator(world.files().root())) {
            if (entry.is_regular_file() && entry.path().parent_path() != storage) {
                outside.push_back(entry.path().string());
            }
        }
        return outside;
    }

    sim::World world;
};

TEST_F(StorageTest, RoundTripsRawTextUnderKeyDotDat) {
    app::Storage::add("players_3", "{\"ü\": 1}");
    EXPECT_TRUE(fs::exists(world.files().storageDirectory() + "/players_3.dat"));
    EXPECT_EQ(app::Storage::load("players_3"), "{\"ü\": 1}");
    EXPECT_EQ(app::Storage::load("missing", "fallback"), "fallback");
}

TEST_F(StorageTest, PlainKeysKeepTheirFileNames) {
    for (const char* key : {"news", "gallery_12", "players_top-10", "v1.2_x"}) {
        EXPECT_EQ(app::Storage::fileName(key), std::string(key) + ".dat");
    }
}

TEST_F(StorageTest, HostileKeysStayOneFileInsideTheFolder) {
    const std::vector<std::string> keys = {"../escape",
                                           "../../etc/passwd",
                                           "a/b",
                                           "..",
                                           "/absolute",
                                           "back\\slash",
                                           std::string("nul\0byte", 8),
                                           "line\nbreak",
                                           "gallery_%2F..%2F",
                                           "..."};
    for (const auto& key : keys) {
        app::Storage::add(key, "value of " + key);
        EXPECT_EQ(app::Storage::load(key), "value of " + key) << key;
        const auto name = app::Storage::fileName(key);
        EXPECT_EQ(name.find('/'), std::string::npos) << name;
        EXPECT_EQ(name.find('\\'), std::string::npos) << name;
        EXPECT_EQ(name.find(".."), std::string::npos) << name;
    }
    EXPECT_TRUE(filesOutsideStorage().empty());
    EXPECT_EQ(world.files().listDirectory(world.files().storageDirectory()).size(), keys.size());
}

TEST_F(StorageTest, DistinctKeysNeverShareAFile) {
    EXPECT_NE(app::Storage::fileName("a/b"), app::Storage::fileName("a%2Fb"));
    EXPECT_NE(app::Storage::fileName("a..b"), app::Storage::fileName("a%2E%2Eb"));
}

TEST_F(StorageTest, ReplacingLeavesNoTemporaryFile) {
    app::Storage::add("news", "one");
    app::Storage::add("news", "two");
    EXPECT_EQ(app::Storage::load("news"), "two");
    EXPECT_EQ(world.files().listDirectory(world.files().storageDirectory()),
              std::vector<std::string>{"news.dat"});
}

TEST_F(StorageTest, WritesAreAtomicRenames) {
    world.files().resetCallCounts();
    app::Storage::add("news", "text");
    EXPECT_EQ(world.files().calls("rename"), 1);
}

}  // namespace
