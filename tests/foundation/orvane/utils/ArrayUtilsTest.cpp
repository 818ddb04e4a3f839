/*
 * Checks the list helpers of ArrayUtils on typed std::vector lists and on dynamic Value lists,
 * often with the same case in both forms so that the two stay in step. Inputs and expected results
 * of the Value cases are mostly written as JSON text, which keeps the difference between 1 and "1"
 * visible. The helpers change lists in place or build new ones, and the cases pin down which.
 * Shuffles are driven by scripted draws for exact results and by seeded generators for replay and
 * spread.
 */
#include "orvane/utils/ArrayUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::ArrayUtils;
using orvane::Value;

namespace {

Value json(const char* text) {
    return Value::parse(text);
}

// Replays fixed draws and counts them.
struct Script {
    // Must hold at least as many draws as the shuffle asks for: at() throws past the end, so an
    // extra draw fails the test.
    std::vector<double> draws;
    std::size_t used = 0;
    double operator()() { return draws.at(used++); }
};

// The typed element for the member-pointer and shared_ptr cases. Two default records are equal by
// value, so only a comparison of addresses can tell x from y in the removal test.
struct Record {
    int a = 0;
    int b = 0;
    std::string name;
    // Folds both fields into one number, so a = 1, b = 2 gives 12; this lets a getter stand where
    // a field pointer could.
    int score() const { return a * 10 + b; }
    bool operator==(const Record&) const = default;
};

} // namespace

TEST(ArrayUtils, RemoveTakesOnlyTheFirstOccurrence) {
    std::vector<int> v{1, 2, 3, 2};
    EXPECT_TRUE(ArrayUtils::remove(v, 2));
    EXPECT_EQ(v, (std::vector<int>{1, 3, 2}));
    EXPECT_FALSE(ArrayUtils::remove(v, 9));

    Value list = json(R"([1, "1", 2, 1])");
    EXPECT_TRUE(ArrayUtils::remove(list, "1")); // strict: the text, not the number
    EXPECT_EQ(list, json("[1, 2, 1]"));
    // A null or an object is no list: the call reports that nothing was removed and does not
    // throw.
    Value null;
    EXPECT_FALSE(ArrayUtils::remove(null, 1));
    Value object = json(R"({"a": 1})");
    EXPECT_FALSE(ArrayUtils::remove(object, 1));

    // Objects held by pointer compare by identity, not by content.
    auto x = std::make_shared<Record>(), y = std::make_shared<Record>();
    std::vector<std::shared_ptr<Record>> refs{x, y};
    EXPECT_TRUE(ArrayUtils::remove(refs, y));
    ASSERT_EQ(refs.size(), 1u);
    EXPECT_EQ(refs[0], x);

    // The result says whether the value was added, so the second call with 5 returns false and
    // leaves v alone.
    EXPECT_TRUE(ArrayUtils::addOnce(v, 5));
    EXPECT_FALSE(ArrayUtils::addOnce(v, 5));
    EXPECT_EQ(v, (std::vector<int>{1, 3, 2, 5}));
    EXPECT_TRUE(ArrayUtils::addOnce(list, 3));
    EXPECT_FALSE(ArrayUtils::addOnce(list, 2.0)); // the same number
    EXPECT_EQ(list, json("[1, 2, 1, 3]"));
}

TEST(ArrayUtils, RemoveNullFalsyAndWhere) {
    Value list = json(R"([0, null, false, "", "x", [], {}, 1, null])");
    // JSON text has no NaN, so it is appended by hand as the tenth element.
    list.push_back(std::nan(""));
    Value copy = list;
    Value& same = ArrayUtils::removeNull(copy);
    EXPECT_EQ(&same, &copy);
    // Ten elements less the two nulls leave eight: 0, false, the empty text and NaN are not null
    // and stay.
    EXPECT_EQ(copy.size(), 8u);
    EXPECT_EQ(copy[0], 0);
    EXPECT_EQ(copy[1], false);

    ArrayUtils::removeFalsy(list);
    // Empty arrays and objects count as truthy, so only 0, null, false, "" and NaN go.
    EXPECT_EQ(list, json(R"(["x", [], {}, 1])"));

    std::vector<double> numbers{0, 1.5, std::nan(""), -2};
    ArrayUtils::removeFalsy(numbers);
    EXPECT_EQ(numbers, (std::vector<double>{1.5, -2}));
    std::vector<std::string> texts{"", "a", "", "b"};
    EXPECT_EQ(ArrayUtils::removeFalsy(texts), (std::vector<std::string>{"a", "b"}));
    std::vector<std::shared_ptr<Record>> refs{nullptr, std::make_shared<Record>(), nullptr};
    EXPECT_EQ(ArrayUtils::removeNull(refs).size(), 1u);

    std::vector<int> v{1, 2, 3, 4, 5, 6};
    const auto* data = v.data();
    ArrayUtils::removeWhere(v, [](int n) { return n % 2 == 0; });
    EXPECT_EQ(v, (std::vector<int>{1, 3, 5}));
    // The same data pointer shows that the vector was compacted in its own storage, not replaced
    // by a new one.
    EXPECT_EQ(v.data(), data);
    Value values = json("[1, 2, 3]");
    ArrayUtils::removeWhere(values, [](const Value& n) { return n == 2; });
    EXPECT_EQ(values, json("[1, 3]"));
}

TEST(ArrayUtils, SumMeanMapFilter) {
    // Elements are turned into numbers first: 1 + 2 + 1 + 0 + 4 = 8, with true as 1, null as 0 and
    // the blanks around " 4 " ignored.
    EXPECT_EQ(ArrayUtils::sum(json(R"([1, "2", true, null, " 4 "])")), 8);
    // One text that is no number makes the whole sum NaN; it is not skipped.
    EXPECT_TRUE(std::isnan(ArrayUtils::sum(json(R"([1, "two"])"))));
    EXPECT_EQ(ArrayUtils::sum(std::vector<int>{}), 0);
    EXPECT_EQ(ArrayUtils::mean(std::vector<int>{1, 2, 6}), 3);
    // An empty list, or a null in place of one, gives 0 and not the NaN of 0 / 0.
    EXPECT_EQ(ArrayUtils::mean(json("[]")), 0);
    EXPECT_EQ(ArrayUtils::mean(Value()), 0);

    EXPECT_EQ(ArrayUtils::map(std::vector<int>{1, 2}, [](int n) { return std::to_string(n * 2); }),
              (std::vector<std::string>{"2", "4"}));
    EXPECT_EQ(ArrayUtils::map(json("[1, 2]"), [](const Value& n) { return n.get<int>() + 1; }), json("[2, 3]"));
    EXPECT_EQ(ArrayUtils::filter(std::vector<int>{1, 2, 3, 4}, [](int n) { return n > 2; }), (std::vector<int>{3, 4}));
    EXPECT_EQ(ArrayUtils::filter(Value(), [](const Value&) { return true; }), json("[]"));
}

TEST(ArrayUtils, PluckAndToArray) {
    // The result keeps one place per element, so indexes still match the input: null, 0 and an
    // object without the key all yield null.
    EXPECT_EQ(ArrayUtils::pluck(json(R"([{"a": 1}, null, {"b": 2}, 0, {"a": [3]}])"), "a"),
              json("[1, null, null, null, [3]]"));

    std::vector<std::shared_ptr<Record>> refs{std::make_shared<Record>(Record{1, 2, "p"}), nullptr};
    // A null pointer yields a default value of the field's type, here the empty text.
    EXPECT_EQ(ArrayUtils::pluck(refs, &Record::name), (std::vector<std::string>{"p", ""}));
    EXPECT_EQ(ArrayUtils::pluck(std::vector<Record>{{1, 2, ""}, {3, 4, ""}}, &Record::score),
              (std::vector<int>{12, 34}));

    EXPECT_EQ(ArrayUtils::toArray(json("[1, 2]")), json("[1, 2]"));
    // An object with a length is read by index from 0 to length - 1; the absent "1" becomes null.
    EXPECT_EQ(ArrayUtils::toArray(json(R"({"length": 3, "0": "a", "2": "c"})")), json(R"(["a", null, "c"])"));
    EXPECT_TRUE(ArrayUtils::toArray(json(R"({"a": 1})")).is_null());
    // Without a usable length the result is null rather than an empty list, so callers can tell
    // the two apart.
    EXPECT_TRUE(ArrayUtils::toArray(json(R"({"length": -1})")).is_null());
    EXPECT_TRUE(ArrayUtils::toArray(json(R"("text")")).is_null());
}

TEST(ArrayUtils, Comparators) {
    EXPECT_EQ(ArrayUtils::sortAscending(1, 2), -1);
    EXPECT_EQ(ArrayUtils::sortAscending(Value("b"), Value("a")), 1);
    EXPECT_EQ(ArrayUtils::sortAscending(Value("10"), Value("9")), -1); // texts by character codes
    EXPECT_EQ(ArrayUtils::sortAscending(Value("10"), Value(9)), 1);    // a number and a text as numbers
    EXPECT_EQ(ArrayUtils::sortAscending(Value(3), Value(3.0)), 0);
    // Returns the difference, 5 - 3 = 2, and not just a sign as sortAscending does.
    EXPECT_EQ(ArrayUtils::sortAscendingNumbers(5, 3), 2);

    const auto onA = ArrayUtils::sortOn("a");
    const auto onADown = ArrayUtils::sortOn("a", false);
    const Value one = json(R"({"a": 1})"), two = json(R"({"a": 2})"), text = json(R"({"a": "1"})");
    EXPECT_EQ(onA(one, two), -1);
    EXPECT_EQ(onA(two, one), 1);
    EXPECT_EQ(onADown(one, two), 1);
    EXPECT_EQ(onADown(two, one), -1);
    EXPECT_EQ(onA(one, text), 0); // loosely equal
    EXPECT_EQ(onA(json("{}"), json("{}")), 0);
}

TEST(ArrayUtils, SortStackOrdersByEachComparatorInTurn) {
    Value records = json(R"([{"a": 2, "b": 1}, {"a": 1, "b": 1}, {"a": 2, "b": 3}, {"a": 1, "b": 2}])");
    // The second comparator decides only where the first returns 0: a rises, and among equal a the
    // larger b comes first.
    ArrayUtils::sort(records, ArrayUtils::sortStack(ArrayUtils::sortOn("a"), ArrayUtils::sortOn("b", false)));
    EXPECT_EQ(records, json(R"([{"a": 1, "b": 2}, {"a": 1, "b": 1}, {"a": 2, "b": 3}, {"a": 2, "b": 1}])"));

    std::vector<Record> typed{{2, 1, "w"}, {1, 1, "x"}, {2, 3, "y"}, {1, 2, "z"}};
    ArrayUtils::sort(typed,
                     ArrayUtils::sortStack(ArrayUtils::sortOn(&Record::a), ArrayUtils::sortOn(&Record::b, false)));
    EXPECT_EQ(ArrayUtils::pluck(typed, &Record::name), (std::vector<std::string>{"z", "x", "y", "w"}));

    // Through pointers and getters too.
    std::vector<std::shared_ptr<Record>> refs{std::make_shared<Record>(Record{1, 5, "a"}),
                                              std::make_shared<Record>(Record{3, 0, "b"})};
    // The scores are 1 * 10 + 5 = 15 and 3 * 10 + 0 = 30, so descending order puts "b" first.
    ArrayUtils::sort(refs, ArrayUtils::sortOn(&Record::score, false));
    EXPECT_EQ(refs[0]->name, "b");

    // With no comparators every pair ties.
    const auto none = ArrayUtils::sortStack();
    EXPECT_EQ(none(1, 2), 0);
}

TEST(ArrayUtils, ConcatAndMerge) {
    Value list = json("[1]");
    // List arguments are opened one level only: 3 is added by itself, while [4] stays a nested
    // list.
    Value& same = ArrayUtils::concat(list, 2, json("[3, [4]]"), "x");
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, json(R"([1, 2, 3, [4], "x"])"));
    Value self = json("[1, 2]");
    // The list is its own argument here, so the number of elements to append has to be settled
    // before it grows.
    ArrayUtils::concat(self, self);
    EXPECT_EQ(self, json("[1, 2, 1, 2]"));
    Value notList;
    // concat needs a list to begin with, whereas merge below turns a null into one.
    EXPECT_THROW(ArrayUtils::concat(notList, 1), std::logic_error);

    std::vector<int> v{1};
    ArrayUtils::concat(v, 2, std::vector<int>{3, 4});
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4}));

    Value merged;
    // Duplicates inside a single argument are dropped too, not only those already in the target.
    ArrayUtils::merge(merged, json("[1, 1, 2]"));
    EXPECT_EQ(merged, json("[1, 2]"));
    // 3 is new, 1 is present, the bare 5 is no list and is passed over, then 4 is new and the
    // second 3 is not.
    ArrayUtils::merge(merged, json("[3, 1]"), Value(5), json("[4, 3]"));
    EXPECT_EQ(merged, json("[1, 2, 3, 4]"));
    std::vector<int> m{1};
    ArrayUtils::merge(m, std::vector<int>{2, 1, 2}, std::vector<int>{3});
    EXPECT_EQ(m, (std::vector<int>{1, 2, 3}));
}

TEST(ArrayUtils, DiffAndIntersect) {
    EXPECT_EQ(ArrayUtils::diff(json("[1, 2, 2, 3]"), json("[2]")), json("[1, 3]"));
    // diff does not remove duplicates from what it keeps, so both 1s survive.
    EXPECT_EQ(ArrayUtils::diff(json("[1, 2, 3, 1]"), json("[2]"), json("[3]")), json("[1, 1]"));
    EXPECT_EQ(ArrayUtils::intersect(json("[1, 2, 3]"), json("[2, 3]"), json("[3]")), json("[3]"));
    // An argument that is no list is ignored; treating it as empty would make the intersection
    // empty.
    EXPECT_EQ(ArrayUtils::intersect(json("[1, 2]"), Value("not a list")), json("[1, 2]"));
    EXPECT_EQ(ArrayUtils::diff(std::vector<int>{1, 2, 2, 3}, std::vector<int>{2}), (std::vector<int>{1, 3}));
    EXPECT_EQ(ArrayUtils::intersect(std::vector<int>{1, 2, 3}, std::vector<int>{2, 3}, std::vector<int>{3}),
              (std::vector<int>{3}));
}

TEST(ArrayUtils, ShuffleIsFisherYatesFromTheLastElementDown) {
    std::vector<char> abc{'a', 'b', 'c'};
    Script zeros{{0, 0}};
    // std::ref passes the script itself, so its count can be read afterwards. Zeros swap index 2
    // with 0, giving c b a, then index 1 with 0, giving b c a. The first element needs no draw,
    // hence two draws for three elements.
    ArrayUtils::shuffle(abc, std::ref(zeros));
    EXPECT_EQ(abc, (std::vector<char>{'b', 'c', 'a'}));
    EXPECT_EQ(zeros.used, 2u);

    // n = 3: j = floor(0.5 * 4) = 2; n = 2: j = floor(0.9 * 3) = 2; n = 1: j = floor(0.4 * 2) = 0.
    std::vector<int> four{0, 1, 2, 3};
    Script draws{{0.5, 0.9, 0.4}};
    ArrayUtils::shuffle(four, std::ref(draws));
    // The swaps follow from the indexes above: 2 and 3 change places, the second step leaves its
    // element alone, then 0 and 1 change places.
    EXPECT_EQ(four, (std::vector<int>{1, 0, 3, 2}));
    EXPECT_EQ(draws.used, 3u);

    std::vector<int> one{7}, none;
    // An empty script throws on any draw, so lists of one or no elements must finish without
    // asking for one.
    Script nothing{{}};
    ArrayUtils::shuffle(one, std::ref(nothing));
    ArrayUtils::shuffle(none, std::ref(nothing));
    EXPECT_EQ(nothing.used, 0u);
    EXPECT_EQ(one, std::vector<int>{7});

    Value list = json(R"(["a", "b", "c"])");
    Script zerosAgain{{0, 0}};
    ArrayUtils::shuffle(list, std::ref(zerosAgain));
    EXPECT_EQ(list, json(R"(["b", "c", "a"])"));

    std::vector<int> bad{1, 2};
    // Draws must lie below 1: here floor(1.0 * 2) = 2 would be an index past the end of two
    // elements.
    EXPECT_THROW(ArrayUtils::shuffle(bad, [] { return 1.0; }), std::logic_error);
}

TEST(ArrayUtils, SeededShuffleReplaysAndPermutes) {
    std::vector<int> base(20);
    for (int i = 0; i < 20; ++i)
        base[static_cast<std::size_t>(i)] = i;
    rt::Random r1(99), r2(99), r3(100);
    auto a = base, b = base, c = base;
    ArrayUtils::shuffle(a, r1);
    ArrayUtils::shuffle(b, r2);
    ArrayUtils::shuffle(c, r3);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, base);
    // Another seed has to give another order, or the generator passed in would not be what drives
    // the shuffle.
    EXPECT_NE(a, c);
    auto sorted = a;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, base);

    // A Value array takes the same draws as a vector.
    Value list = Value::array();
    for (int i = 0; i < 20; ++i)
        list.push_back(i);
    rt::Random r4(99);
    ArrayUtils::shuffle(list, r4);
    EXPECT_EQ(list, Value(a));

    // Every order of three is about equally likely (an off-by-one in j would rule some out).
    rt::Random random(5);
    std::map<std::vector<int>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{0, 1, 2};
        // The shuffled list returned by the call serves as the map key, so each distinct order
        // gets its own counter.
        ++seen[ArrayUtils::shuffle(v, random)];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (const auto& [order, n] : seen) {
        // 6000 runs over 6 orders average 1000 each, with a standard deviation of about 29, so a
        // band of 150 either way is wide for a fair shuffle yet narrow enough to show a bias.
        EXPECT_GT(n, 850);
        EXPECT_LT(n, 1150);
    }
}
