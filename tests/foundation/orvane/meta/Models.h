// Small described classes shaped like the member account the mapper reads: a friend, payment items, packs,
// the member with its accessor, a player subclass, and a few deliberately faulty descriptions.
#pragma once

#include "orvane/meta/MetaBuilder.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace models {

using orvane::MetaBuilder;
using orvane::MetaClass;
using orvane::Value;

// Held by Member in three ways, by value, through a shared pointer and in a list, so that one
// description serves all of them.
struct Friend {
    std::string id;
    std::string name;
    std::string picture;
    bool isAppUser = false;
    // A Value can hold whatever JSON it is given, so its property has no MetaClass.
    Value data;

    static const MetaClass& metaClass() {
        // Built on the first call and kept for the rest of the run, so later calls return the same
        // object. Comparing MetaClass addresses relies on that, and build() refuses a name that
        // another class already holds.
        static const MetaClass& cls = MetaBuilder<Friend>("models.Friend")
                                          .field("id", &Friend::id)
                                          .field("name", &Friend::name)
                                          .field("picture", &Friend::picture)
                                          .field("isAppUser", &Friend::isAppUser)
                                          .field("data", &Friend::data)
                                          .annotateClass("ToJSON", {{"attributes", "id,name,picture,isAppUser,data"}})
                                          .build();
        return cls;
    }
};

// Has one number of each kind, floating point, unsigned and signed. All start at 0, so a new item
// has known values before anything is read into it.
struct PaymentItem {
    std::string id;
    double startDate = 0;
    std::uint32_t quantity = 0;
    std::int32_t bonus = 0;

    static const MetaClass& metaClass() {
        static const MetaClass& cls = MetaBuilder<PaymentItem>("models.PaymentItem")
                                          .field("id", &PaymentItem::id)
                                          .field("startDate", &PaymentItem::startDate)
                                          .field("quantity", &PaymentItem::quantity)
                                          .field("bonus", &PaymentItem::bonus)
                                          .annotateClass("ToJSON", {{"attributes", "id,startDate,quantity,bonus"}})
                                          .build();
        return cls;
    }
};

// No to-JSON list: writes as {}.
struct Pack {
    std::string id;
    // No annotation names the element class; it follows from the C++ element type, which gives
    // MetaClass::integer().
    std::vector<std::int32_t> levels;

    static const MetaClass& metaClass() {
        static const MetaClass& cls =
            MetaBuilder<Pack>("models.Pack").field("id", &Pack::id).field("levels", &Pack::levels).build();
        return cls;
    }
};

// Maps itself; the mapper calls it in place of a description.
struct Codec {
    std::int32_t n = 0;
    // Gives an object with the single key n*, so n = 4 becomes {"n*": 4}.
    Value toJSON() const { return Value{{"n*", n}}; }
    // Adds one on purpose-visible terms: 4 is read back as 5, and an object without the key gives
    // 1. A test can tell from the number that this method ran and the value was not merely copied.
    void fromJSON(const Value& v) { n = v.value("n*", 0) + 1; }
};

// Describes properties in every form the builder is used with here: fields, a getter and setter
// pair, a getter alone and a setter alone, over plain values, nested classes, containers and
// untyped data.
class Member {
public:
    // Lets a Player or VipPlayer be deleted through a Member pointer, and makes the class
    // polymorphic.
    virtual ~Member() = default;

    std::int32_t c = 0;
    std::string memberId;
    std::string pseudo;
    bool isPayer = false;
    std::string country;
    double registrationTime = 0;
    std::string language;
    std::vector<Friend> facebookFriends;
    // Shared pointers, unlike the friends above, which are held by value; an entry here can be
    // null.
    std::vector<std::shared_ptr<PaymentItem>> iaps;
    // The FromJSON annotation for packs names the class of the map's values; the keys are plain
    // text.
    std::map<std::string, Pack> packs;
    std::vector<std::string> tags;
    Friend bestFriend;
    // May be null, while bestFriend always exists, if only with empty fields.
    std::shared_ptr<Friend> sponsor;
    // Codec has no metaClass(), so this property is a list whose element class is null.
    std::vector<Codec> codecs;
    Value actions;
    Value oldData;
    Value data;

    std::uint32_t premium() const { return premium_; }
    void setPremium(std::uint32_t v) { premium_ = v; }
    // Computed on each call: memberId "7" gives "C7". Nothing is stored, so the property has a
    // getter and no setter.
    std::string code() const { return "C" + memberId; }
    void setPassword(const std::string& p) { password = p; }
    std::string password; // not a property: reachable only through the write-only accessor

    static const MetaClass& metaClass() {
        // The order of the chain matters. annotate() belongs to the field before it, here tags,
        // and must stay directly behind it. The three FromJSON annotations are kept in call order,
        // which a test reads by index. The ToJSON list is separate from the set of properties:
        // iaps, packs, tags, bestFriend, sponsor and codecs are described but not listed.
        static const MetaClass& cls =
            MetaBuilder<Member>("models.Member")
                .field("c", &Member::c)
                .field("memberId", &Member::memberId)
                .field("pseudo", &Member::pseudo)
                .accessor("premium", &Member::premium, &Member::setPremium)
                .field("isPayer", &Member::isPayer)
                .field("country", &Member::country)
                .field("registrationTime", &Member::registrationTime)
                .field("language", &Member::language)
                .field("facebookFriends", &Member::facebookFriends)
                .field("iaps", &Member::iaps)
                .field("packs", &Member::packs)
                .field("tags", &Member::tags)
                .annotate("FromJSONArray", {{"type", "String"}})
                .field("bestFriend", &Member::bestFriend)
                .field("sponsor", &Member::sponsor)
                .field("codecs", &Member::codecs)
                .field("actions", &Member::actions)
                .field("oldData", &Member::oldData)
                .field("data", &Member::data)
                .getter("code", &Member::code)
                .setter("password", &Member::setPassword)
                .annotateClass("ToJSON",
                               {{"attributes", "c,memberId,pseudo,premium,isPayer,country,registrationTime,"
                                               "language,code,password,facebookFriends,actions,oldData,data"}})
                .annotateClass("FromJSON", {{"attribute", "iaps"}, {"type", "models.PaymentItem"}})
                .annotateClass("FromJSON", {{"attribute", "packs"}, {"type", "models.Pack"}})
                .annotateClass("FromJSON", {{"attribute", "facebookFriends"}, {"type", "models.Friend"}})
                .build();
        return cls;
    }

private:
    // Private, so no field() names it; the description reaches it through premium() and
    // setPremium().
    std::uint32_t premium_ = 0;
};

// Writes the member's list: it has none of its own.
class Player : public Member {
public:
    std::int32_t level = 0;

    static const MetaClass& metaClass() {
        // parent<Member>() brings in the inherited properties, so only level is described here.
        // Member's class annotations stay with Member and have to be looked for through parent().
        static const MetaClass& cls =
            MetaBuilder<Player>("models.Player").parent<Member>().field("level", &Player::level).build();
        return cls;
    }
};

// Its own list after the parent's.
class VipPlayer : public Player {
public:
    bool vip = false;

    static const MetaClass& metaClass() {
        // The list names level, which Player describes, beside the class's own vip: an entry may
        // refer to an inherited property.
        static const MetaClass& cls = MetaBuilder<VipPlayer>("models.VipPlayer")
                                          .parent<Player>()
                                          .field("vip", &VipPlayer::vip)
                                          .annotateClass("ToJSON", {{"attributes", "...,vip,level"}})
                                          .build();
        return cls;
    }
};

// Did not describe itself: inherits Friend's metaClass().
struct Undescribed : Friend {};

// The annotation names a class that MetaClass::forName() answers with null, although the C++
// element type, Friend, is described. The name is held as text, so the compiler can't notice the
// mismatch.
struct NamesNoClass {
    std::vector<Friend> items;
    static const MetaClass& metaClass() {
        static const MetaClass& cls =
            MetaBuilder<NamesNoClass>("models.NamesNoClass")
                .field("items", &NamesNoClass::items)
                .annotateClass("FromJSON", {{"attribute", "items"}, {"type", "models.Nowhere"}})
                .build();
        return cls;
    }
};

// Here the annotation sits on the property instead of the class and names a class that does exist,
// but not the one the list holds: PaymentItem against Friend.
struct NamesAnotherClass {
    std::vector<Friend> items;
    static const MetaClass& metaClass() {
        static const MetaClass& cls = MetaBuilder<NamesAnotherClass>("models.NamesAnotherClass")
                                          .field("items", &NamesAnotherClass::items)
                                          .annotate("FromJSONArray", {{"type", "models.PaymentItem"}})
                                          .build();
        return cls;
    }
};

} // namespace models
