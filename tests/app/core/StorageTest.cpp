/*
 * Checks the text store that keeps each key in a file of its own inside the storage directory.
 * fileName turns a key into a file name, add writes the text under it, and load reads it back or
 * returns the fallback. The main rule is that any key, however odd or long, maps to one file in
 * that folder and that different keys don't collide. The fixture calls Environment::init before
 * any test touches the store.
 */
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
            // Compares the direct parent, so a file in a subfolder of the storage directory counts
            // as outside too.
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
    // Letters, digits, underscores, hyphens and a single dot need no escaping, so these names stay
    // readable on disk.
    for (const char* key : {"news", "gallery_12", "players_top-10", "v1.2_x"}) {
        EXPECT_EQ(app::Storage::fileName(key), std::string(key) + ".dat");
    }
}

TEST_F(StorageTest, HostileKeysStayOneFileInsideTheFolder) {
    // The key with the zero byte is given its length of 8, otherwise it would end after "nul". The
    // others try path separators, parent folders, a line break and text that already looks
    // escaped.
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
    // As many files as keys: none of them overwrote another, and nothing else was left in the
    // folder.
    EXPECT_EQ(world.files().listDirectory(world.files().storageDirectory()).size(), keys.size());
}

TEST_F(StorageTest, LongKeysKeepAReadableStartAndEndInTheDigestOfTheWholeKey) {
    std::string umlauts;
    for (int i = 0; i < 60; ++i) {
        umlauts += "\xC3\xBC";  // 60 non-ASCII letters: 360 bytes once escaped
    }
    // The first two pairs differ only in their last character, which lies beyond the part of the
    // key that is kept, so the digest has to cover the whole key to tell them apart. 196 letters
    // plus ".dat" make 200 bytes, which still fits unchanged.
    const std::vector<std::string> keys = {"gallery_" + umlauts,
                                           "gallery_" + umlauts + "x",
                                           "players_" + std::string(300, 'a'),
                                           "players_" + std::string(300, 'a') + "b",
                                           std::string(196, 'k'),
                                           std::string(197, 'k')};
    for (const auto& key : keys) {
        const auto name = app::Storage::fileName(key);
        EXPECT_LE(name.size(), app::Storage::MAX_FILE_NAME_BYTES) << key;
        EXPECT_TRUE(name.ends_with(".dat")) << name;
        app::Storage::add(key, "value of " + key);
        EXPECT_EQ(app::Storage::load(key), "value of " + key) << name;
    }
    EXPECT_EQ(app::Storage::fileName(std::string(196, 'k')), std::string(196, 'k') + ".dat")
        << "a name that fits stays as it was";
    const auto cut = app::Storage::fileName("gallery_" + umlauts);
    EXPECT_TRUE(cut.starts_with("gallery_%C3%BC%C3%BC")) << cut;
    // Neither the hex digits nor ".dat" contain an underscore, so the last one is the separator in
    // front of the digest.
    const auto digestAt = cut.rfind('_');
    EXPECT_EQ(cut.size() - digestAt, 1 + 32 + 4u) << "_ + 32 hex digits + .dat";
    // An escape is a percent sign and two hex digits. A percent sign in either of the last two
    // places before the separator would mean that one or both digits were lost.
    EXPECT_NE(cut[digestAt - 1], '%');
    EXPECT_NE(cut[digestAt - 2], '%') << "no escape is cut in half";
    EXPECT_EQ(world.files().listDirectory(world.files().storageDirectory()).size(), keys.size());
}

TEST_F(StorageTest, DistinctKeysNeverShareAFile) {
    // Holds only if the percent sign is escaped as well; otherwise "a/b" would turn into "a%2Fb"
    // and meet the other key. The same goes for the double dot below.
    EXPECT_NE(app::Storage::fileName("a/b"), app::Storage::fileName("a%2Fb"));
    EXPECT_NE(app::Storage::fileName("a..b"), app::Storage::fileName("a%2E%2Eb"));
}

TEST_F(StorageTest, ReplacingLeavesNoTemporaryFile) {
    app::Storage::add("news", "one");
    app::Storage::add("news", "two");
    EXPECT_EQ(app::Storage::load("news"), "two");
    // The full listing shows both that the second text replaced the first and that nothing from
    // the writing stayed behind.
    EXPECT_EQ(world.files().listDirectory(world.files().storageDirectory()),
              std::vector<std::string>{"news.dat"});
}

TEST_F(StorageTest, WritesAreAtomicRenames) {
    // Clears calls counted during setup, so the single rename belongs to this one add.
    world.files().resetCallCounts();
    app::Storage::add("news", "text");
    EXPECT_EQ(world.files().calls("rename"), 1);
}

}  // namespace
