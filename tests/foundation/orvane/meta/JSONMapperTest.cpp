/*
 * Checks how model classes are filled from JSON values and written back, using the property
 * descriptions the classes carry. Reading goes through fromJSON, which changes an instance in
 * place or returns a filled one, and converts values by the type the property declares. Writing
 * goes through toJSON, which emits the properties a class lists for output, so a round trip loses
 * the others. Later tests feed those written values to diff and merge, print an instance with
 * indentation, and apply the same mapping to points and rectangles.
 */
#include "Models.h"

#include "orvane/utils/JSONUtils.h"
#include "orvane/utils/ObjectUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using orvane::JSONUtils;
using orvane::ObjectUtils;
using orvane::Value;

namespace {

Value J(const char* text) {
    return Value::parse(text);
}

Value keysOf(const Value& object) {
    return ObjectUtils::keys(object);
}

// Besides plain values it holds a null inside a list and inside a map, items of mixed kinds, a key
// with no property behind it (unknown) and one for a read-only property (code).
const char* const kMemberDoc = R"({
    "c": 3, "memberId": "m1", "pseudo": "Ann", "premium": 25, "isPayer": true, "country": "FR",
    "registrationTime": 1700000000000, "language": "fr",
    "facebookFriends": [{"id": "f1", "name": "Bo", "picture": "p.png", "isAppUser": true, "data": {"x": 1},
                         "extra": 1}],
    "iaps": [{"id": "i1", "startDate": 1.5e12, "quantity": 2, "bonus": -1}, null, {"id": "i2"}],
    "packs": {"p1": {"id": "p1", "levels": [1, "2", 3.7]}, "p2": null},
    "tags": ["a", 1, null],
    "bestFriend": {"id": "b"}, "sponsor": {"id": "s"}, "codecs": [{"n*": 4}],
    "actions": [1, {"a": 2}], "oldData": null, "data": {"k": [1, 2]},
    "password": "pw", "code": "not writable", "unknown": {"deep": 1}
})";

} // namespace

TEST(JSONMapper, MemberRoundTripsThroughItsAnnotations) {
    models::Member m;
    JSONUtils::fromJSON(m, J(kMemberDoc));

    EXPECT_EQ(m.premium(), 25u); // through the accessor
    EXPECT_EQ(m.password, "pw"); // through the write-only accessor
    ASSERT_EQ(m.facebookFriends.size(), 1u);
    EXPECT_TRUE(m.facebookFriends[0].isAppUser);
    ASSERT_EQ(m.iaps.size(), 3u);
    EXPECT_EQ(m.iaps[0]->startDate, 1.5e12);
    EXPECT_EQ(m.iaps[0]->bonus, -1);
    EXPECT_EQ(m.iaps[1], nullptr); // a null item stays null in its slot
    ASSERT_NE(m.iaps[2], nullptr);
    EXPECT_EQ(m.iaps[2]->id, "i2");
    EXPECT_EQ(m.iaps[2]->quantity, 0u);
    ASSERT_EQ(m.packs.size(), 2u);
    EXPECT_EQ(m.packs["p1"].levels, (std::vector<std::int32_t>{1, 2, 3}));
    // A null map entry still gets its key, with a default instance as the value, unlike the null
    // item in iaps, which is held by pointer and stays null.
    EXPECT_EQ(m.packs["p2"].id, "");
    EXPECT_EQ(m.tags, (std::vector<std::string>{"a", "1", ""}));
    EXPECT_EQ(m.bestFriend.id, "b");
    ASSERT_NE(m.sponsor, nullptr);
    EXPECT_EQ(m.sponsor->id, "s");
    ASSERT_EQ(m.codecs.size(), 1u);
    EXPECT_EQ(m.codecs[0].n, 5); // its own fromJSON ran

    // Exactly the listed properties, in list order: the read-only one written, the write-only one not.
    const Value expected = J(R"({"c": 3, "memberId": "m1", "pseudo": "Ann", "premium": 25, "isPayer": true,
        "country": "FR", "registrationTime": 1700000000000, "language": "fr", "code": "Cm1",
        "facebookFriends": [{"id": "f1", "name": "Bo", "picture": "p.png", "isAppUser": true, "data": {"x": 1}}],
        "actions": [1, {"a": 2}], "oldData": null, "data": {"k": [1, 2]}})");
    // Properties such as iaps, packs and tags were read but are not listed for output, so they are
    // absent here. The code given in the document was not stored: Cm1 comes out in its place.
    const Value written = JSONUtils::toJSON(m);
    EXPECT_EQ(written, expected) << written.dump();

    const models::Member back = JSONUtils::fromJSON(models::Member{}, written);
    EXPECT_EQ(JSONUtils::toJSON(back), expected);
    EXPECT_EQ(back.premium(), 25u);
}

TEST(JSONMapper, UnknownKeysAreIgnoredAndUnnamedPropertiesKept) {
    models::Member m;
    m.memberId = "m";
    m.tags = {"t"};
    m.setPremium(4);
    JSONUtils::fromJSON(m, J(R"({"pseudo": "A", "unknown": 1, "code": "x"})"));
    EXPECT_EQ(m.pseudo, "A");
    EXPECT_EQ(m.memberId, "m");
    EXPECT_EQ(m.tags, std::vector<std::string>{"t"});
    EXPECT_EQ(m.premium(), 4u);

    // A source that is not an object changes nothing and throws nothing, the empty text and the
    // list included.
    for (const char* notAnObject : {"null", "0", "false", R"("")", "5", R"("text")", R"(["A"])"}) {
        JSONUtils::fromJSON(m, J(notAnObject));
        EXPECT_EQ(m.pseudo, "A") << notAnObject;
    }
}

TEST(JSONMapper, ValuesOfTheWrongKindAreConvertedByDeclaredType) {
    // Each value is forced into the declared type: the leading digits of 12abc count, a text with
    // no number gives NaN in a double, and -1 wraps to 4294967295, which is 2^32 - 1, as an
    // unsigned 32-bit value.
    const auto item = JSONUtils::fromJSON(models::PaymentItem{},
                                          J(R"({"id": 5, "startDate": "abc", "quantity": -1, "bonus": "12abc"})"));
    EXPECT_EQ(item.id, "5");
    EXPECT_TRUE(std::isnan(item.startDate));
    EXPECT_EQ(item.quantity, 4294967295u);
    EXPECT_EQ(item.bonus, 12);
    EXPECT_EQ(JSONUtils::fromJSON(models::PaymentItem{}, J(R"({"bonus": 3.9})")).bonus, 3);

    const struct {
        const char* json;
        bool isAppUser;
    } flags[] = {{R"({"isAppUser": true})", true},
                 {R"({"isAppUser": "true"})", true},
                 {R"({"isAppUser": 1})", false},
                 {R"({"isAppUser": "yes"})", false}};
    for (const auto& c : flags) {
        models::Friend f;
        // Starts from the opposite value, so a property left untouched would fail. Of the four
        // inputs, true and the text "true" count as set; 1 does not.
        f.isAppUser = !c.isAppUser;
        EXPECT_EQ(JSONUtils::fromJSON(f, J(c.json)).isAppUser, c.isAppUser) << c.json;
    }
}

TEST(JSONMapper, ListsAndMapsAreRefilled) {
    // An object is read as a list when its keys are indices from 0; one starting at 1 gives
    // nothing. A value of no fitting kind still empties the list, so the old item is gone in each
    // case.
    const struct {
        const char* given;
        std::vector<std::string> tags;
    } cases[] = {
        {R"({"0": "x", "1": "y"})", {"x", "y"}},
        {R"({"1": "y"})", {}},
        {R"(["p", 2.5, true])", {"p", "2.5", "true"}},
        {R"("abc")", {}},
        {"5", {}},
        {"null", {}},
        {"[]", {}},
    };
    for (const auto& c : cases) {
        models::Member m;
        m.tags = {"old"};
        JSONUtils::fromJSON(m, Value{{"tags", J(c.given)}});
        EXPECT_EQ(m.tags, c.tags) << c.given;
    }

    models::Member m;
    // A list fills a map under its indices, so the second pack lands under the key 1. The next
    // call replaces the whole map instead of adding z to it.
    JSONUtils::fromJSON(m, J(R"({"packs": [{"id": "a"}, {"id": "b"}]})"));
    ASSERT_EQ(m.packs.size(), 2u);
    EXPECT_EQ(m.packs["1"].id, "b");
    JSONUtils::fromJSON(m, J(R"({"packs": {"z": {"id": "z"}}})"));
    ASSERT_EQ(m.packs.size(), 1u);
    EXPECT_EQ(m.packs["z"].id, "z");
    JSONUtils::fromJSON(m, J(R"({"packs": false})"));
    EXPECT_TRUE(m.packs.empty());

    std::vector<std::shared_ptr<models::PaymentItem>> items(4);
    JSONUtils::fromJSONArray(items, J(R"([{"id": "a"}, null, 0])"));
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->id, "a");
    EXPECT_EQ(items[1], nullptr);
    ASSERT_NE(items[2], nullptr); // set or not, a value that is not null makes an instance
    EXPECT_EQ(items[2]->id, "");
}

TEST(JSONMapper, NestedInstancesUpdateInPlaceOrStayAsTheyWere) {
    models::Member m;
    m.bestFriend.id = "b";
    m.bestFriend.name = "n";
    // The nested object is filled in place, so id, which the source does not name, keeps b. Values
    // of another kind, null and lists included, leave it alone.
    JSONUtils::fromJSON(m, J(R"({"bestFriend": {"name": "z"}})"));
    EXPECT_EQ(m.bestFriend.id, "b");
    EXPECT_EQ(m.bestFriend.name, "z");
    for (const char* wrong : {"5", R"("text")", "null", "[1]", "true"}) {
        JSONUtils::fromJSON(m, Value{{"bestFriend", J(wrong)}});
        EXPECT_EQ(m.bestFriend.id, "b") << wrong;
        EXPECT_EQ(m.bestFriend.name, "z") << wrong;
    }

    JSONUtils::fromJSON(m, J(R"({"sponsor": null})"));
    EXPECT_EQ(m.sponsor, nullptr);
    // For a single pointer, 0 counts as not set and makes no instance, whereas 0 as a list item
    // does make one. 7 counts as set but has no properties to map.
    JSONUtils::fromJSON(m, J(R"({"sponsor": 0})"));
    EXPECT_EQ(m.sponsor, nullptr);
    JSONUtils::fromJSON(m, J(R"({"sponsor": 7})"));
    ASSERT_NE(m.sponsor, nullptr); // set: an instance with default values
    const auto* same = m.sponsor.get();
    JSONUtils::fromJSON(m, J(R"({"sponsor": {"id": "s"}})"));
    EXPECT_EQ(m.sponsor.get(), same);
    EXPECT_EQ(m.sponsor->id, "s");
}

TEST(JSONMapper, UntypedPropertiesStoreTheValueItself) {
    models::Member m;
    JSONUtils::fromJSON(m, J(R"({"data": {"a": 1}})"));
    JSONUtils::fromJSON(m, J(R"({"data": {"b": 2}})"));
    EXPECT_EQ(m.data, J(R"({"b": 2})"));
    JSONUtils::fromJSON(m, J(R"({"data": false})"));
    EXPECT_EQ(m.data, Value(false));
}

TEST(JSONMapper, SubclassesInheritPropertiesAndTheToJSONList) {
    models::Player p;
    JSONUtils::fromJSON(p, J(R"({"pseudo": "P", "level": "4", "premium": "9", "facebookFriends": [{"id": "f"}]})"));
    EXPECT_EQ(p.pseudo, "P");
    EXPECT_EQ(p.level, 4);
    EXPECT_EQ(p.premium(), 9u);

    const Value written = JSONUtils::toJSON(p);
    // The inherited list decides the output: level was read above but is not written, because
    // Member's list does not name it.
    EXPECT_EQ(keysOf(written), keysOf(JSONUtils::toJSON(models::Member{})));
    EXPECT_FALSE(written.contains("level"));
    EXPECT_EQ(written["premium"], 9);
    EXPECT_EQ(keysOf(written["facebookFriends"][0]), J(R"(["id", "name", "picture", "isAppUser", "data"])"));

    models::VipPlayer v;
    v.vip = true;
    v.level = 2;
    const Value vip = JSONUtils::toJSON(v);
    Value expectedKeys = keysOf(written);
    // The subclass's own names come after the inherited ones, vip before level.
    expectedKeys.push_back("vip");
    expectedKeys.push_back("level");
    EXPECT_EQ(keysOf(vip), expectedKeys);
    EXPECT_EQ(vip["vip"], true);

    // Two different outcomes: Pack writes an empty object although it holds data, while
    // Undescribed throws.
    EXPECT_EQ(JSONUtils::toJSON(models::Pack{"p", {1}}), Value::object());
    EXPECT_THROW(JSONUtils::toJSON(models::Undescribed{}), std::logic_error);
}

TEST(JSONMapper, AnAnnotationNamingNoFittingClassIsAProgrammingError) {
    models::NamesNoClass a;
    JSONUtils::fromJSON(a, J(R"({"other": 1})")); // not looked up yet
    // Two attempts, because a failed lookup must fail again and not leave behind a half-resolved
    // class that the second call would accept.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            JSONUtils::fromJSON(a, J(R"({"items": [{}]})"));
            FAIL() << "no error";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find("models.Nowhere"), std::string::npos) << e.what();
        }
    }
    // Classes are known by name once described; each test runs in a process of its own.
    (void)models::PaymentItem::metaClass();
    models::NamesAnotherClass b;
    try {
        // An empty list is enough to raise the error: the item class is checked before there is
        // any item to map.
        JSONUtils::fromJSON(b, J(R"({"items": []})"));
        FAIL() << "no error";
    } catch (const std::logic_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "JSONUtils.itemClass: models.NamesAnotherClass.items holds models.Friend, not models.PaymentItem");
    }
}

TEST(JSONMapper, InstancesTakePartInDiffAndMergeThroughTheirValues) {
    models::Member before;
    JSONUtils::fromJSON(before, J(kMemberDoc));
    models::Member after = before;
    after.pseudo = "Bea";
    after.facebookFriends.push_back(models::Friend{"f2", "Cy", "", false, Value()});
    after.data = J(R"({"k": [1]})");

    // The patch holds just what changed. A list is patched by index, so the new friend sits under
    // 1 and the dropped item of k is marked --delete. Both carry --l as 1 although one list ends
    // with two items and the other with one, so --l is not the new length.
    const Value patch = ObjectUtils::diff(JSONUtils::toJSON(before), JSONUtils::toJSON(after));
    EXPECT_EQ(patch, J(R"({"pseudo": "Bea",
        "facebookFriends": {"1": {"id": "f2", "name": "Cy", "picture": "", "isAppUser": false, "data": null},
                            "--l": 1},
        "data": {"k": {"1": "--delete", "--l": 1}}})"));
    const Value applied = ObjectUtils::applyDiff(JSONUtils::toJSON(before), patch);
    EXPECT_EQ(JSONUtils::toJSON(JSONUtils::fromJSON(models::Member{}, applied)), JSONUtils::toJSON(after));
    EXPECT_TRUE(ObjectUtils::diff(JSONUtils::toJSON(after), JSONUtils::toJSON(after)).is_null());

    // A deep merge of a partial value, read back, changes only what it names.
    Value merged = JSONUtils::toJSON(before);
    // Changes merged itself. The deep merge lets data gain n and keep k, where a shallow one would
    // replace data as a whole.
    ObjectUtils::extend(true, merged, J(R"({"country": "BE", "data": {"n": 1}})"));
    const models::Member read = JSONUtils::fromJSON(models::Member{}, merged);
    EXPECT_EQ(read.country, "BE");
    EXPECT_EQ(read.pseudo, "Ann");
    EXPECT_EQ(read.data, J(R"({"k": [1, 2], "n": 1})"));
}

TEST(JSONMapper, IndentedStringOfAnInstance) {
    models::Friend f;
    f.id = "f1";
    f.data = J(R"({"a": 1})");
    // Nested values go one tab deeper, and an empty text still leaves the blank after its colon,
    // which the exact comparison needs.
    EXPECT_EQ(ObjectUtils::toIndentedString(f, "friend"), "friend: [models.Friend]\n"
                                                          "\tid: f1\n"
                                                          "\tname: \n"
                                                          "\tpicture: \n"
                                                          "\tisAppUser: false\n"
                                                          "\tdata: Object\n"
                                                          "\t\ta: 1\n");
}

namespace {
// A view's placement: a point, a rectangle and a path of points.
struct Placement {
    rt::Point at;
    rt::Rectangle area;
    std::vector<rt::Point> path;

    // Gives the mapper the description of this class's properties. It is built on the first call
    // and kept by the static, so later calls return the same one.
    static const orvane::MetaClass& metaClass() {
        static const orvane::MetaClass& cls = orvane::MetaBuilder<Placement>("models.Placement")
                                                  .field("at", &Placement::at)
                                                  .field("area", &Placement::area)
                                                  .field("path", &Placement::path)
                                                  .annotateClass("ToJSON", {{"attributes", "at,area,path"}})
                                                  .build();
        return cls;
    }
};
} // namespace

TEST(JSONMapper, PointsAndRectanglesTravelAsTheirCoordinates) {
    EXPECT_EQ(JSONUtils::toJSON(rt::Point{1.5, -2}), J(R"({"x": 1.5, "y": -2})"));
    EXPECT_EQ(JSONUtils::toJSON(rt::Rectangle{1, 2, 30, 40}), J(R"({"x": 1, "y": 2, "width": 30, "height": 40})"));

    Placement p;
    p.area = {5, 6, 7, 8};
    // Named coordinates change, the others stay; texts are read as numbers; a bare number maps nothing.
    JSONUtils::fromJSON(p, J(R"({"at": {"x": "12.5px", "y": 3}, "area": {"width": 70},
                                 "path": [{"x": 1, "y": 1}, {"y": 2}, 4]})"));
    EXPECT_EQ(p.at, (rt::Point{12.5, 3}));
    EXPECT_EQ(p.area.x, 5);
    EXPECT_EQ(p.area.width, 70);
    EXPECT_EQ(p.area.height, 8);
    // The bare 4 still takes a slot, as a point left at 0, 0, so the items of the path keep the
    // indices they had in the source.
    ASSERT_EQ(p.path.size(), 3u);
    EXPECT_EQ(p.path[1], (rt::Point{0, 2}));
    EXPECT_EQ(p.path[2], (rt::Point{0, 0}));

    const Value written = JSONUtils::toJSON(p);
    EXPECT_EQ(written["area"], J(R"({"x": 5, "y": 6, "width": 70, "height": 8})"));
    const Placement back = JSONUtils::fromJSON(Placement{}, written);
    EXPECT_EQ(JSONUtils::toJSON(back), written);
    EXPECT_TRUE(std::isnan(JSONUtils::fromJSON(rt::Point{}, J(R"({"x": "left"})")).x));
}
