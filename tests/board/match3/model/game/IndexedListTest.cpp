/*
 * Checks a list that keeps the order of adding while finding and removing entries by the address
 * they point to. Entries are added as shared pointers, but erase and contains take the raw
 * address. Null and duplicate entries are refused, since an address must stand for one entry.
 */
#include "match3/model/game/IndexedList.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

namespace {

using match3::IndexedList;
using List = IndexedList<std::shared_ptr<int>>;

std::vector<int> values(const List& list) {
    std::vector<int> out;
    for (const auto& p : list)
        out.push_back(*p);
    return out;
}

// Enough removals to squeeze the holes out several times, from the front, the middle and the
// back: the entries left keep their order, and each is still found and removed by its address.
TEST(IndexedList, KeepsTheOrderOfAddingThroughRemovalsAndSqueezes) {
    List list;
    // Holds a second reference to each number, so the addresses stay valid and distinct after the
    // list has dropped its own.
    std::vector<std::shared_ptr<int>> made;
    for (int i = 0; i < 200; ++i) {
        made.push_back(std::make_shared<int>(i));
        list.push_back(made.back());
    }
    std::vector<int> expected;
    for (int i = 0; i < 200; ++i) {
        // Removes 0 to 19, 191 to 199 and the multiples of three between them. That leaves 114
        // entries, the first of them 20.
        if (i % 3 == 0 || i < 20 || i > 190)
            EXPECT_TRUE(list.erase(made[static_cast<std::size_t>(i)].get())) << i;
        else
            expected.push_back(i);
    }
    EXPECT_EQ(values(list), expected);
    EXPECT_EQ(list.size(), expected.size());
    EXPECT_EQ(*list.front(), expected.front());
    for (int i : expected)
        EXPECT_TRUE(list.contains(made[static_cast<std::size_t>(i)].get())) << i;
    EXPECT_FALSE(list.contains(made[0].get()));
    EXPECT_FALSE(list.erase(made[0].get())) << "an entry goes once";

    list.push_back(made[0]);
    expected.push_back(0);
    EXPECT_EQ(values(list), expected) << "an entry added again goes to the end";
    EXPECT_EQ(list.toList().size(), expected.size());
}

TEST(IndexedList, RefusesAnEntryTwiceAndNone) {
    List list;
    auto one = std::make_shared<int>(1);
    list.push_back(one);
    // A refused entry must leave the list as it was, which the size of 1 below confirms.
    EXPECT_THROW(list.push_back(one), std::logic_error);
    EXPECT_THROW(list.push_back(nullptr), std::logic_error);
    EXPECT_EQ(list.size(), 1u);
    list.erase(one.get());
    EXPECT_TRUE(list.empty());
    EXPECT_THROW(list.front(), std::logic_error);
    // Iteration must also end at once in a list emptied by removal, not just in one that was never
    // filled.
    EXPECT_EQ(list.begin(), list.end());
}

} // namespace
