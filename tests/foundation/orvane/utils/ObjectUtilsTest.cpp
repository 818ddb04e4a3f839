/*
 * Tests helpers over JSON values: truth tests, merging, loose comparison, diffing, patching,
 * walking and printing. The largest part is a patch format: diff() describes how one value becomes
 * another, and applyDiff() takes the first value and that patch to rebuild the second. In a patch
 * the text "--delete" removes an entry and the key "--l" marks the patch of a list, so diff()
 * throws where data could be mistaken for either. Most tests run tables of JSON texts, parsed anew
 * for each case.
 */
#include "orvane/utils/ObjectUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::MetaClass;
using orvane::ObjectUtils;
using orvane::Value;

namespace {

Value J(const char* text) {
    return Value::parse(text);
}

// Equal up to the order of object keys, which carries no meaning.
bool sameContent(const Value& a, const Value& b) {
    // Value keeps its keys in the order they were added, while nlohmann::json sorts them, so
    // parsing both texts again removes that difference before the comparison.
    return nlohmann::json::parse(a.dump()) == nlohmann::json::parse(b.dump());
}

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

} // namespace

TEST(ObjectUtils, SetUnlessNullFalseZeroNaNOrEmptyText) {
    // Zero of either sign and NaN are unset, but a text is unset only when empty: "0", " " and
    // "false" are set. Containers are set even when they hold nothing.
    const struct {
        Value value;
        bool set;
    } cases[] = {
        {Value(), false},
        {false, false},
        {true, true},
        {0, false},
        {0.0, false},
        {-0.0, false},
        {Value(kNaN), false},
        {1, true},
        {-1, true},
        {0.5, true},
        {Value(kInf), true},
        {"", false},
        {"0", true},
        {" ", true},
        {"false", true},
        {Value::array(), true},
        {Value::object(), true},
        {J("[0]"), true},
        {J("{\"a\":null}"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(ObjectUtils::isSet(c.value), c.set);
    }
}

TEST(ObjectUtils, KindTests) {
    // A text is not array-like although it has characters to count; an object is, as soon as it
    // has the key "length".
    EXPECT_FALSE(ObjectUtils::isArrayLike("abc"));
    EXPECT_TRUE(ObjectUtils::isArrayLike(Value::array()));
    EXPECT_TRUE(ObjectUtils::isArrayLike(J(R"({"length": 0})")));
    EXPECT_FALSE(ObjectUtils::isArrayLike(J(R"({"size": 0})")));
    EXPECT_FALSE(ObjectUtils::isArrayLike(Value()));
    EXPECT_FALSE(ObjectUtils::isPlainObject(Value::array()));
    EXPECT_TRUE(ObjectUtils::isPlainObject(Value::object()));
    EXPECT_FALSE(ObjectUtils::isPlainObject(Value()));
    EXPECT_TRUE(ObjectUtils::isMapLike(J(R"({"a": 1})")));
    EXPECT_FALSE(ObjectUtils::isMapLike(J("[1]")));

    // Null has no class, so callers must expect a null pointer. Whole and fractional JSON numbers
    // share the number class; the integer classes exist beside it for typed C++ values.
    EXPECT_EQ(ObjectUtils::getClass(Value()), nullptr);
    EXPECT_EQ(ObjectUtils::getClass(true), &MetaClass::boolean());
    EXPECT_EQ(ObjectUtils::getClass(3), &MetaClass::number());
    EXPECT_EQ(ObjectUtils::getClass(2.5), &MetaClass::number());
    EXPECT_EQ(ObjectUtils::getClass("x"), &MetaClass::text());
    EXPECT_EQ(ObjectUtils::getClass(J("[]")), &MetaClass::array());
    EXPECT_EQ(ObjectUtils::getClass(J("{}")), &MetaClass::object());

    for (const MetaClass* basic : {&MetaClass::boolean(), &MetaClass::integer(), &MetaClass::uinteger(),
                                   &MetaClass::number(), &MetaClass::text()}) {
        EXPECT_TRUE(ObjectUtils::isBasicType(basic)) << basic->name();
        EXPECT_FALSE(ObjectUtils::isArrayLikeClass(basic)) << basic->name();
    }
    EXPECT_FALSE(ObjectUtils::isBasicType(&MetaClass::array()));
    EXPECT_FALSE(ObjectUtils::isBasicType(nullptr));
    EXPECT_TRUE(ObjectUtils::isArrayLikeClass(&MetaClass::array()));
    // A typed C++ vector counts as array-like too, not just the class of JSON arrays.
    EXPECT_TRUE(ObjectUtils::isArrayLikeClass(MetaClass::typeOf<std::vector<std::int32_t>>()));
    EXPECT_FALSE(ObjectUtils::isArrayLikeClass(&MetaClass::object()));
}

TEST(ObjectUtils, GetClassOfTypedObjectsIsTheirDynamicType) {
    // The virtual destructor makes Base polymorphic. Without it, typeid on a reference would give
    // Base and the object's real type would be lost.
    struct Base {
        virtual ~Base() = default;
    };
    struct Derived : Base {};
    const Derived d;
    const Base& asBase = d;
    EXPECT_EQ(ObjectUtils::getClass(asBase), std::type_index(typeid(Derived)));
    EXPECT_NE(ObjectUtils::getClass(asBase), std::type_index(typeid(Base)));
}

TEST(ObjectUtils, KeysValuesLength) {
    const Value object = J(R"({"b": 1, "a": [2]})");
    // Keys come in the order of the text, "b" before "a", and values() follows the same order. For
    // arrays the keys are the indexes as texts.
    EXPECT_EQ(ObjectUtils::keys(object), J(R"(["b", "a"])"));
    EXPECT_EQ(ObjectUtils::values(object), J("[1, [2]]"));
    EXPECT_EQ(ObjectUtils::length(object), 2u);
    EXPECT_FALSE(ObjectUtils::isEmpty(object));
    EXPECT_EQ(ObjectUtils::keys(J("[5, 6]")), J(R"(["0", "1"])"));
    // Numbers and texts have no entries, so "text" has length 0 here, not 4.
    for (const Value& none : {Value(), Value(7), Value("text"), Value::object(), Value::array()}) {
        EXPECT_EQ(ObjectUtils::length(none), 0u) << none.dump();
        EXPECT_TRUE(ObjectUtils::isEmpty(none)) << none.dump();
        EXPECT_EQ(ObjectUtils::keys(none), Value::array()) << none.dump();
    }
}

TEST(ObjectUtils, ExtendMergesKeyByKeyAndArraysIndexByIndex) {
    // Arrays are overlaid by index and never shortened: [9] onto [1, 2, 3] gives [9, 2, 3]. A deep
    // merge goes down where both sides are containers of the same kind; otherwise the source's
    // value replaces the target's. Null inside a source overwrites, but a source that is null or a
    // text has no keys and adds nothing. A target of null, 0 or "" becomes an object first.
    const struct {
        const char* name;
        bool deep;
        const char* target;
        const char* source;
        const char* expected;
    } cases[] = {
        {"shorter array keeps the tail", true, R"({"a": [1, 2, 3]})", R"({"a": [9]})", R"({"a": [9, 2, 3]})"},
        {"empty array changes nothing", true, R"({"a": [1, 2, 3]})", R"({"a": []})", R"({"a": [1, 2, 3]})"},
        {"null overwrites", true, R"({"a": [1, 2, 3]})", R"({"a": null})", R"({"a": null})"},
        {"longer array grows", true, R"({"a": [1]})", R"({"a": [7, 8]})", R"({"a": [7, 8]})"},
        {"nested objects merge", true, R"({"a": {"x": 1, "y": 2}, "k": 0})", R"({"a": {"y": 3, "z": 4}})",
         R"({"a": {"x": 1, "y": 3, "z": 4}, "k": 0})"},
        {"shallow replaces", false, R"({"a": {"x": 1, "y": 2}, "k": 0})", R"({"a": {"y": 3, "z": 4}})",
         R"({"a": {"y": 3, "z": 4}, "k": 0})"},
        {"objects inside arrays merge", true, R"({"l": [{"a": 1}, {"b": 2}]})", R"({"l": [{"c": 3}]})",
         R"({"l": [{"a": 1, "c": 3}, {"b": 2}]})"},
        {"shallow arrays assign index by index", false, R"([1, 2, 3])", R"([9])", R"([9, 2, 3])"},
        {"a container replaces a number", true, R"({"a": 5})", R"({"a": {"x": 1}})", R"({"a": {"x": 1}})"},
        {"an object replaces an array", true, R"({"a": [1, 2]})", R"({"a": {"x": 1}})", R"({"a": {"x": 1}})"},
        {"new key is copied", true, R"({"k": 1})", R"({"a": {"b": [1, {"c": 2}]}})",
         R"({"k": 1, "a": {"b": [1, {"c": 2}]}})"},
        {"leaves from a source win", true, R"({"a": {"x": 1}})", R"({"a": 7})", R"({"a": 7})"},
        {"a source without keys adds nothing", true, R"({"a": 1})", R"("text")", R"({"a": 1})"},
        {"null source", true, R"({"a": 1})", "null", R"({"a": 1})"},
        {"unset target becomes an object", false, "null", R"({"x": 1})", R"({"x": 1})"},
        {"zero target becomes an object", true, "0", R"({"x": [1]})", R"({"x": [1]})"},
        {"empty text target becomes an object", true, R"("")", R"({"x": 1})", R"({"x": 1})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value target = J(c.target);
        Value& result = ObjectUtils::extend(c.deep, target, J(c.source));
        // The merge happens in place and returns the target itself, not a copy.
        EXPECT_EQ(&result, &target);
        EXPECT_EQ(target, J(c.expected));
    }
}

TEST(ObjectUtils, ExtendTakesSourcesInOrderAndNeedsOne) {
    Value target = J(R"({"a": 1})");
    // Sources apply from left to right, so a goes from 1 to 2 to 3, and the null in the middle is
    // skipped. Without a leading bool the merge is shallow.
    ObjectUtils::extend(target, J(R"({"a": 2, "b": 1})"), Value(), J(R"({"a": 3})"));
    EXPECT_EQ(target, J(R"({"a": 3, "b": 1})"));

    Value empty = Value::object();
    try {
        // The bool is not a source, so this call has nothing to merge and throws, as does the
        // shallow form below.
        ObjectUtils::extend(true, empty);
        FAIL() << "no source";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "ObjectUtils.extend: invalid arguments");
    }
    EXPECT_THROW(ObjectUtils::extend(empty), std::logic_error);
}

TEST(ObjectUtils, DeepExtendOntoAnEmptyObjectIsADeepCopy) {
    // Holds nulls and empty containers at several depths, which a copy made by merging could
    // easily drop.
    const Value original = J(R"({"a": [1, {"b": [2, null]}], "c": {"d": {}}, "e": null, "f": [], "g": "x"})");
    Value copy = Value::object();
    ObjectUtils::extend(true, copy, original);
    EXPECT_EQ(copy, original);

    Value shallow = Value::object();
    ObjectUtils::extend(shallow, original);
    EXPECT_EQ(shallow, original);
    // The two differ once merged onto existing data: the deep one keeps what the source lacks.
    Value base = J(R"({"c": {"keep": 1}})");
    // Has to be copied here, since the shallow merge two lines down replaces "c" in base.
    Value deepOnto = base;
    ObjectUtils::extend(true, deepOnto, original);
    ObjectUtils::extend(base, original);
    EXPECT_EQ(deepOnto["c"], J(R"({"keep": 1, "d": {}})"));
    EXPECT_EQ(base["c"], J(R"({"d": {}})"));
}

TEST(ObjectUtils, ExtendFromAPartOfTheTargetItself) {
    Value target = J(R"({"a": {"b": 1, "c": [1, 2]}})");
    // The source sits inside the object being extended, so adding "b" and "c" must not disturb it
    // while it is read; "a" itself comes out unchanged.
    ObjectUtils::extend(true, target, target["a"]);
    EXPECT_EQ(target, J(R"({"a": {"b": 1, "c": [1, 2]}, "b": 1, "c": [1, 2]})"));
    Value same = J(R"({"x": [1, {"y": 2}]})");
    // Merging a value into itself must end and change nothing.
    ObjectUtils::extend(true, same, same);
    EXPECT_EQ(same, J(R"({"x": [1, {"y": 2}]})"));
}

TEST(ObjectUtils, LooseEquality) {
    const Value object = Value::object();
    // A text is read as a number when the other side is a number or a boolean, with outer white
    // space ignored: " 2\n" equals 2, but "2a" and "0x10" equal no number. Two texts compare as
    // texts, so "1" and "1.0" differ. Null equals null and none of 0, "" or false.
    const struct {
        Value a;
        Value b;
        bool equal;
    } cases[] = {
        {1, "1", true},
        {0, false, true},
        {0, "", true},
        {"", false, true},
        {" 2\n", 2, true},
        {"2a", 2, false},
        {"1e3", 1000, true},
        {".5", 0.5, true},
        {true, "1", true},
        {true, 2, false},
        {1, 1.0, true},
        {"1", "1.0", false},
        {"a", "a", true},
        {Value(kNaN), Value(kNaN), false},
        {"NaN", Value(kNaN), false},
        {"Infinity", Value(kInf), true},
        {"-Infinity", Value(-kInf), true},
        {"0x10", 16, false},
        {Value(), Value(), true},
        {Value(), 0, false},
        {Value(), "", false},
        {Value(), false, false},
        {Value::object(), Value::object(), false},
        {Value::array(), 0, false},
        {J("[1]"), "1", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.a.dump() + " vs " + c.b.dump());
        EXPECT_EQ(ObjectUtils::looseEquals(c.a, c.b), c.equal);
        // The result must not depend on which side comes first.
        EXPECT_EQ(ObjectUtils::looseEquals(c.b, c.a), c.equal);
    }
    // Containers are equal only to themselves: the same object passes, while the table has two
    // separate empty objects that do not. That is why this one has a name.
    EXPECT_TRUE(ObjectUtils::looseEquals(object, object));
}

namespace {

// A pair of values with the patch expected between them; the patch text "null" means that there is
// no difference.
struct DiffCase {
    const char* name;
    const char* before;
    const char* after;
    const char* patch;
    bool exact = true; // false where the patch reads null and absent, or loosely equal values, alike
};

// A list's patch is an object keyed by index, with "--l" last: [1, 2, 3] to [1, 5] gives {"1": 5,
// "2": "--delete", "--l": 1}. Null reads like an absent entry, so an element set to null is
// patched as "--delete". Where the kind changes, the new value is carried whole without the mark.
// In this default mode an object with a "length" key counts as a list when both sides have one.
const DiffCase kDiffCases[] = {
    {"changed and added nested keys", R"({"a": 1, "b": {"c": 2}})", R"({"a": 1, "b": {"c": 3, "d": 4}})",
     R"({"b": {"c": 3, "d": 4}})"},
    {"removed key", R"({"a": 1})", R"({})", R"({"a": "--delete"})"},
    {"shorter array", R"({"l": [1, 2, 3]})", R"({"l": [1, 5]})", R"({"l": {"1": 5, "2": "--delete", "--l": 1}})"},
    {"longer array", R"({"l": [1]})", R"({"l": [1, 7]})", R"({"l": {"1": 7, "--l": 1}})"},
    {"equal nested", R"({"a": {"b": [1, {"c": null}]}})", R"({"a": {"b": [1, {"c": null}]}})", "null"},
    {"empty objects", "{}", "{}", "null"},
    {"null to absent", "null", "null", "null"},
    {"from nothing", "null", R"({"x": 1})", R"({"x": 1})"},
    {"to nothing", R"({"x": 1})", "null", R"("--delete")"},
    {"null stays null", R"({"a": null, "b": 1})", R"({"a": null, "b": 1})", "null"},
    {"null becomes 5", R"({"a": null})", R"({"a": 5})", R"({"a": 5})", false},
    {"element set to null", R"({"l": [1, 2, 3]})", R"({"l": [1, null, 3]})", R"({"l": {"1": "--delete", "--l": 1}})"},
    {"null elements set", R"({"l": [null, 1, null, null]})", R"({"l": [2, 1, 3, null, 4]})",
     R"({"l": {"0": 2, "2": 3, "4": 4, "--l": 1}})"},
    {"array becomes object", R"({"a": [1]})", R"({"a": {"0": 1}})", R"({"a": {"0": 1}})"},
    {"object becomes array", R"({"a": {"x": 1}})", R"({"a": [1]})", R"({"a": [1]})"},
    {"number becomes its text", R"({"a": 1})", R"({"a": "1"})", "null", false},
    {"leaf becomes container", R"({"a": 1})", R"({"a": {"x": [1]}})", R"({"a": {"x": [1]}})"},
    {"objects inside arrays", R"({"l": [{"a": 1}, {"b": 2}]})", R"({"l": [{"a": 2, "c": 3}, {"b": 2}]})",
     R"({"l": {"0": {"a": 2, "c": 3}, "--l": 1}})"},
    {"arrays inside arrays", R"([[1, 2], [3]])", R"([[1], [3, 4], 5])",
     R"({"0": {"1": "--delete", "--l": 1}, "1": {"1": 4, "--l": 1}, "2": 5, "--l": 1})"},
    {"array emptied", R"({"l": ["a", "b"]})", R"({"l": []})", R"({"l": {"0": "--delete", "1": "--delete", "--l": 1}})"},
    {"object with a length key", R"({"length": 2, "0": "a"})", R"({"length": 2, "0": "b"})", R"({"0": "b", "--l": 1})"},
    {"array becomes an object with a length", R"({"a": [1]})", R"({"a": {"length": 1, "0": 2}})",
     R"({"a": {"length": 1, "0": 2}})"},
    {"object with a length becomes an array", R"({"a": {"length": 1, "0": 2}})", R"({"a": [2]})", R"({"a": [2]})"},
    {"a key --l in a plain object is data", R"({"o": {"x": 1}})", R"({"o": {"x": 1, "--l": 2}})",
     R"({"o": {"--l": 2}})"},
    {"deep removal and addition", R"({"a": {"b": {"c": 1, "d": 2}}, "e": true})",
     R"({"a": {"b": {"d": 2, "f": [1]}}, "g": "x"})",
     R"({"a": {"b": {"c": "--delete", "f": [1]}}, "e": "--delete", "g": "x"})"},
};

} // namespace

TEST(ObjectUtils, DiffMakesThePatchAndApplyDiffReadsItBack) {
    for (const DiffCase& c : kDiffCases) {
        SCOPED_TRACE(c.name);
        const Value before = J(c.before);
        const Value after = J(c.after);
        const Value patch = ObjectUtils::diff(before, after);
        EXPECT_EQ(patch, J(c.patch)) << patch.dump();
        const Value forth = ObjectUtils::applyDiff(before, patch);
        // Comparing through diff() accepts what a patch cannot tell apart. For "null becomes 5",
        // the way back deletes "a" and leaves {}, which diff() finds equal to {"a": null}.
        EXPECT_TRUE(ObjectUtils::diff(forth, after).is_null()) << forth.dump();
        // and the other way round, from after back to before
        const Value back = ObjectUtils::applyDiff(after, ObjectUtils::diff(after, before));
        EXPECT_TRUE(ObjectUtils::diff(back, before).is_null()) << back.dump();
        // These rows must also come back with the same content, not merely without a difference
        // that diff() would report.
        if (c.exact) {
            EXPECT_TRUE(sameContent(forth, after)) << forth.dump();
            EXPECT_TRUE(sameContent(back, before)) << back.dump();
        }
    }
}

TEST(ObjectUtils, ALongListDiffsIntoItsIndexesInOrder) {
    // Each index is appended to the patch, not searched for among the ones before it.
    constexpr int length = 50000;
    Value before = Value::array();
    Value after = Value::array();
    for (int i = 0; i < length; ++i) {
        // Nulls at every third place mix added entries with changed ones, and after differs from
        // before at each index, so none may be missing from the patch.
        before.push_back(i % 3 == 0 ? Value() : Value(i));
        after.push_back(i + 1);
    }
    const Value patch = ObjectUtils::diff(Value{{"l", before}}, Value{{"l", after}});
    const Value& list = patch.at("l");
    // One entry for each index and one for the list mark. The assertion stops the test here if
    // entries are missing, so the walk below cannot run past the end.
    ASSERT_EQ(list.size(), static_cast<std::size_t>(length + 1));
    int inOrder = 0;
    // Stops at the first entry whose key or value is off, so the count names the place: the entry
    // for index 0 is 1, for index 1 it is 2.
    for (auto it = list.begin(); inOrder < length && it.key() == std::to_string(inOrder) && *it == inOrder + 1; ++it)
        ++inOrder;
    EXPECT_EQ(inOrder, length) << "the first index out of order or wrong";
    EXPECT_EQ(std::prev(list.end()).key(), "--l") << "the list mark last";
    EXPECT_TRUE(ObjectUtils::diff(ObjectUtils::applyDiff(Value{{"l", before}}, patch), Value{{"l", after}}).is_null());
}

TEST(ObjectUtils, DiffRefusesChangesThePatchWouldCarryAsSomethingElse) {
    // The error column is a part of the message, enough to tell one refusal from another.
    const struct {
        const char* before;
        const char* after;
        const char* error;
    } cases[] = {
        // Found by fuzzing: read back, the object would have been taken for the array's patch.
        {R"({"list": [0, 2, 3]})", R"({"list": {"--l": 1, "1": "x", "6": 7}})", "an array becomes an object"},
        {R"({"a": 1})", R"({"a": "--delete"})", "the text \"--delete\""},
        {R"({"a": 1})", R"({"a": 1, "b": "--delete"})", "the text \"--delete\""},
        {R"(["x"])", R"(["--delete"])", "the text \"--delete\""},
        {R"({"length": 1, "0": "a"})", R"({"length": 1, "0": "a", "--l": 5})", "is added to an object with a length"},
        {R"({"length": 1, "--l": 4})", R"({"length": 1, "--l": 5})", "changes in an object with a length"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        try {
            ObjectUtils::diff(J(c.before), J(c.after));
            ADD_FAILURE() << "diff made a patch";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // Where a value is carried whole, the reserved words inside it are data.
    const Value before = J(R"({"a": 1})");
    // The old value here is the number 1, so applyDiff() has no list to patch and puts the object
    // in as it stands.
    const Value after = J(R"({"a": {"v": "--delete", "--l": 1}})");
    EXPECT_EQ(ObjectUtils::applyDiff(before, ObjectUtils::diff(before, after)), after);
}

TEST(ObjectUtils, StrictDiffComparesScalarsAsJsonValuesAndPatchesOnlyArraysAsLists) {
    // Strict comparison keeps the kinds apart: 1 and "1", 0 and false, "" and 0 are all changes.
    // Numbers still compare by value, so 1 and 1.0 are equal, and so are -0.0 and 0. Real arrays
    // alone get the list mark.
    const struct {
        const char* before;
        const char* after;
        const char* patch; // "null": no difference
    } cases[] = {
        {R"({"n": 1})", R"({"n": "1"})", R"({"n": "1"})"},
        {R"({"n": 0})", R"({"n": false})", R"({"n": false})"},
        {R"({"n": ""})", R"({"n": 0})", R"({"n": 0})"},
        {R"({"n": true})", R"({"n": 1})", R"({"n": 1})"},
        {R"({"n": 1})", R"({"n": 1.0})", "null"},
        {R"({"n": -0.0})", R"({"n": 0})", "null"},
        {R"({"n": "a"})", R"({"n": "a"})", "null"},
        {R"({"a": 1, "b": [1, 2]})", R"({"a": 1, "b": [1, 3], "c": true})", R"({"b": {"1": 3, "--l": 1}, "c": true})"},
        {R"({"l": [1, 2, 3]})", R"({"l": [1]})", R"({"l": {"1": "--delete", "2": "--delete", "--l": 1}})"},
        {R"({"k": [1]})", R"({"k": {"z": 1}})", R"({"k": {"z": 1}})"},
        {R"({"e": {}})", R"({"e": []})", R"({"e": []})"},
        // Not a list: its patch must not carry the list mark.
        {R"({"o": {"length": 1, "0": "a"}})", R"({"o": {"length": 2, "0": "a"}})", R"({"o": {"length": 2}})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        const Value patch = ObjectUtils::diff(J(c.before), J(c.after), ObjectUtils::Equality::Strict);
        EXPECT_EQ(patch, J(c.patch)) << patch.dump();
        // Full equality is asked for here, whereas the loose round trips above settle for an empty
        // diff in some rows.
        EXPECT_EQ(ObjectUtils::applyDiff(J(c.before), patch), J(c.after));
    }
    // The loose mode keeps its reading: 1 and "1" are no change, an object with a length is a list.
    EXPECT_TRUE(ObjectUtils::diff(J(R"({"n": 1})"), J(R"({"n": "1"})")).is_null());
    // The same kind of change carries the mark here, while the strict table expects a bare
    // {"length": 2}.
    EXPECT_EQ(ObjectUtils::diff(J(R"({"o": {"length": 1}})"), J(R"({"o": {"length": 2}})")),
              J(R"({"o": {"length": 2, "--l": 1}})"));

    // Every patch holding "--l" outside a list's patch would be read back as one.
    const char* refused[][2] = {
        {R"({"o": {"--l": 1}})", R"({"o": {"--l": 2}})"}, {R"({"o": {}})", R"({"o": {"--l": 2}})"},
        {R"({"a": 1})", R"({"a": {"v": 1, "--l": 1}})"},  {R"({})", R"({"a": {"--l": 1}})"},
        {R"({"a": 1})", R"({"a": "--delete"})"},
    };
    // Strict mode is narrower in one respect: an object that replaces a number may not contain
    // "--l", which the loose mode accepts as plain data.
    for (const auto& [before, after] : refused) {
        SCOPED_TRACE(after);
        EXPECT_THROW(ObjectUtils::diff(J(before), J(after), ObjectUtils::Equality::Strict), std::invalid_argument);
    }
}

TEST(ObjectUtils, ApplyDiffShortensAnArrayOnlyForDeletionsAtItsEnd) {
    const Value before = J("[1, 2, 3, 4]");
    // Deleting index 3 shortens the array, because it is at the end. Deleting index 1 leaves a
    // null in its place, so that 3 keeps its index.
    EXPECT_EQ(ObjectUtils::applyDiff(before, J(R"({"1": "--delete", "3": "--delete", "--l": 1})")), J("[1, null, 3]"));
    // A trailing null reads back as a shorter array: the patch cannot tell them apart.
    EXPECT_EQ(ObjectUtils::applyDiff(before, ObjectUtils::diff(before, J("[1, null]"))), J("[1]"));
}

TEST(ObjectUtils, ApplyDiffRejectsWhatDiffCannotMake) {
    const Value before = J(R"({"l": [1, 2]})");
    // A list's patch must use plain decimal indexes, so a word, a leading zero and a minus sign
    // are refused. So is an index that would leave a gap: 9 in a list of two, or one large enough
    // to ask for an enormous array.
    const char* bad[] = {
        R"({"l": {"x": 1, "--l": 1}})",          R"({"l": {"01": 1, "--l": 1}})", R"({"l": {"-1": 1, "--l": 1}})",
        R"({"l": {"4000000000": 1, "--l": 1}})", R"({"l": {"9": 1, "--l": 1}})",
    };
    for (const char* patch : bad) {
        SCOPED_TRACE(patch);
        EXPECT_THROW(ObjectUtils::applyDiff(before, J(patch)), std::invalid_argument);
    }
    // A refused patch leaves the value it was applied to as it was.
    EXPECT_EQ(before, J(R"({"l": [1, 2]})"));
    // Added elements may come one entry each past the end.
    EXPECT_EQ(ObjectUtils::applyDiff(before, J(R"({"l": {"2": 3, "3": 4, "--l": 1}})")), J(R"({"l": [1, 2, 3, 4]})"));
    // Without the list mark an object replaces the array whole; "--l" in a plain object is data.
    EXPECT_EQ(ObjectUtils::applyDiff(before, J(R"({"l": {"x": 1}})")), J(R"({"l": {"x": 1}})"));
    // The old value is an object, so "--l" is stored like another key and does not act as a mark.
    EXPECT_EQ(ObjectUtils::applyDiff(J(R"({"a": 1})"), J(R"({"--l": 2})")), J(R"({"a": 1, "--l": 2})"));
}

TEST(ObjectUtils, ForEachWalksElementsValuesOrTheValueItself) {
    // An object with a "length" key is walked by index from 0 up to that length, and a missing
    // index is passed as null: length 3 with "0" and "2" gives "a", null, "c". The length may be a
    // text holding a number; one that is not a number gives no calls. A scalar is visited once as
    // itself.
    const struct {
        const char* name;
        const char* input;
        const char* seen;
    } cases[] = {
        {"null is one value", "null", "[null]"},
        {"text is one value", R"("abc")", R"(["abc"])"},
        {"array elements", "[1, [2], 3]", "[1, [2], 3]"},
        {"object values in order", R"({"b": 1, "a": 2})", "[1, 2]"},
        {"array-like object by index", R"({"length": 3, "0": "a", "2": "c"})", R"(["a", null, "c"])"},
        {"array-like object with a text length", R"({"length": "2", "1": "b"})", R"([null, "b"])"},
        {"array-like object with a bad length", R"({"length": "x", "0": "a"})", "[]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Value seen = Value::array();
        ObjectUtils::forEach(J(c.input), [&](const Value& v) { seen.push_back(v); });
        EXPECT_EQ(seen, J(c.seen));
    }
    int calls = 0;
    // A callback that returns a bool can end the walk with false: 1 goes on, 2 stops, and 3 is
    // never seen. The callback in the table returns nothing and sees all elements.
    ObjectUtils::forEach(J("[1, 2, 3]"), [&](const Value& v) {
        ++calls;
        return v != 2;
    });
    EXPECT_EQ(calls, 2);
    calls = 0;
    // What counts is the callback's result, not the value visited; the walk over an object ends
    // after "a" because false was returned.
    ObjectUtils::forEach(J(R"({"a": false, "b": 1})"), [&](const Value&) {
        ++calls;
        return false;
    });
    EXPECT_EQ(calls, 1);
}

TEST(ObjectUtils, GetOrEvaluate) {
    // Something callable is called and its result returned; a plain argument comes back unchanged,
    // and it need not be a Value, as the int shows.
    EXPECT_EQ(ObjectUtils::getOrEvaluate([] { return Value(42); }), Value(42));
    EXPECT_EQ(ObjectUtils::getOrEvaluate(Value("x")), Value("x"));
    EXPECT_EQ(ObjectUtils::getOrEvaluate(7), 7);
}

TEST(ObjectUtils, IndentedStringHasOneLinePerValue) {
    const Value value = J(R"({"a": 1.5, "b": [true, null], "c": {"d": "x"}})");
    // A container prints its kind and then its entries one tab deeper, with indexes as the names
    // inside an array. Texts are printed without quotes.
    EXPECT_EQ(ObjectUtils::toIndentedString(value, "root"), "root: Object\n"
                                                            "\ta: 1.5\n"
                                                            "\tb: Array\n"
                                                            "\t\t0: true\n"
                                                            "\t\t1: null\n"
                                                            "\tc: Object\n"
                                                            "\t\td: x\n");
    // The third argument is put before the name, even on the first line.
    EXPECT_EQ(ObjectUtils::toIndentedString(Value(3), "n", "  "), "  n: 3\n");
}
