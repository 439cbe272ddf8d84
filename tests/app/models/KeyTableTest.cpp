/*
 * Fills a string-keyed table of shared records with 1000 entries, replaces one, and checks the
 * lookup of present and absent keys.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "models/KeyTable.h"

namespace {

struct Record {
    std::string id;
    int value = 0;
};

TEST(KeyTable, FindsEveryKeyThroughGrowthAndALaterRecordReplacesAnEarlierOne) {
    app::KeyTable<Record> table;
    EXPECT_EQ(table.find("a"), nullptr) << "an empty table answers too";
    std::vector<std::shared_ptr<Record>> records;
    for (int i = 0; i < 1000; ++i) {
        records.push_back(std::make_shared<Record>(Record{"k" + std::to_string(i), i}));
        table.insertOrAssign(records.back()->id, records.back());
    }
    // Same key as record 7, so the insert swaps the record in place: the size stays 1000 and k7
    // now gives 70.
    auto again = std::make_shared<Record>(Record{"k7", 70});
    table.insertOrAssign(again->id, again);
    EXPECT_EQ(table.size(), 1000u);
    for (int i = 0; i < 1000; ++i) {
        // A hit is a pointer to the stored shared_ptr, hence the double dereference below; a miss
        // is null.
        const auto* found = table.find("k" + std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ((*found)->value, i == 7 ? 70 : i);
    }
    EXPECT_EQ(table.find("k1000"), nullptr);
    EXPECT_EQ(table.find(""), nullptr);
}

}  // namespace
