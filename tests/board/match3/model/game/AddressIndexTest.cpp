// The address table answers as a map of the same entries would, through growth, removals that
// move later entries back, and addresses packed close together.
#include "match3/model/game/AddressIndex.h"

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <vector>

namespace {

using match3::AddressIndex;

// Null is never stored: insert refuses it and find reports it absent. A second insert of the same
// address returns false and keeps the first value, so find still gives 1 and not 2. After clear
// the address counts as new and takes 3.
TEST(AddressIndex, RefusesNullAndAnAddressTwice) {
    AddressIndex index;
    int a = 0;
    EXPECT_FALSE(index.insert(nullptr, 1));
    EXPECT_EQ(index.find(nullptr), nullptr);
    EXPECT_FALSE(index.erase(&a));
    EXPECT_TRUE(index.insert(&a, 1));
    EXPECT_FALSE(index.insert(&a, 2));
    ASSERT_NE(index.find(&a), nullptr);
    EXPECT_EQ(*index.find(&a), 1u);
    EXPECT_EQ(index.size(), 1u);
    index.clear();
    EXPECT_EQ(index.find(&a), nullptr);
    EXPECT_TRUE(index.insert(&a, 3));
    EXPECT_EQ(*index.find(&a), 3u);
}

TEST(AddressIndex, AnswersAsAMapThroughRandomInsertsAndRemovals) {
    // Neighbouring elements of one array: the addresses differ only in their low bits.
    std::vector<char> storage(3000);
    std::map<const void*, std::size_t> expected;
    AddressIndex index;
    std::mt19937 random(11);
    // Insert, erase and find come up about equally often over 3000 addresses, so the table keeps
    // filling and emptying while entries collide.
    for (int step = 0; step < 60000; ++step) {
        const void* key = &storage[random() % storage.size()];
        const bool listed = expected.count(key) != 0;
        switch (random() % 3) {
        case 0:
            // std::map::emplace also leaves an existing value alone, so a refused insert changes
            // neither side.
            EXPECT_EQ(index.insert(key, static_cast<std::size_t>(step)), !listed);
            expected.emplace(key, static_cast<std::size_t>(step));
            break;
        case 1:
            EXPECT_EQ(index.erase(key), listed);
            expected.erase(key);
            break;
        default:
            // find returns a pointer into the table, so the increment must be seen by later
            // lookups.
            if (std::size_t* value = index.find(key)) {
                ASSERT_TRUE(listed);
                EXPECT_EQ(*value, expected[key]);
                *value += 1;
                expected[key] += 1;
            } else {
                EXPECT_FALSE(listed);
            }
        }
        ASSERT_EQ(index.size(), expected.size());
    }
    for (const auto& [key, value] : expected) {
        ASSERT_NE(index.find(key), nullptr);
        EXPECT_EQ(*index.find(key), value);
    }
    // Addresses that are not listed must stay unfound, even where removals have shifted entries.
    for (char& c : storage) {
        if (expected.count(&c) == 0) {
            EXPECT_EQ(index.find(&c), nullptr);
        }
    }
}

} // namespace
