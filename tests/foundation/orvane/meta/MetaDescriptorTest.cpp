/*
 * Checks what the descriptors report about the classes described in Models.h: which properties can
 * be read or written, their types, and the annotations they carry. A test gets a descriptor
 * through of(), by C++ type or by MetaClass, and compares addresses, because a described class is
 * represented by one MetaClass object. The later tests find element classes through
 * JSONUtils::itemClass, look classes up by name, and provoke the logic errors of MetaBuilder.
 */
#include "Models.h"

#include "orvane/meta/MetaDescriptor.h"
#include "orvane/meta/MetaDescriptorJSON.h"
#include "orvane/utils/JSONUtils.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using orvane::JSONUtils;
using orvane::MetaBuilder;
using orvane::MetaClass;
using orvane::MetaDescriptor;
using orvane::MetaDescriptorJSON;

TEST(MetaDescriptorJSON, PropertiesByAccess) {
    const auto& d = MetaDescriptorJSON::of<models::Member>();
    EXPECT_EQ(&d, &MetaDescriptorJSON::of(models::Member::metaClass())); // made once
    EXPECT_EQ(&d.describedClass(), &models::Member::metaClass());

    // The rows cover every combination of the two flags: a field and an accessor pair give both,
    // code has a getter alone, password a setter alone, and an undescribed name appears in neither
    // map.
    const struct {
        const char* name;
        bool gettable;
        bool settable;
    } cases[] = {
        {"pseudo", true, true},    {"premium", true, true},   {"code", true, false},
        {"password", false, true}, {"missing", false, false},
    };
    for (const auto& c : cases) {
        // The checks in the loop don't stop the test, so this trace is what tells which property
        // failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(d.gettables().contains(c.name), c.gettable);
        EXPECT_EQ(d.settables().contains(c.name), c.settable);
    }
    EXPECT_EQ(d.gettables().at("pseudo")->type(), &MetaClass::text());
    EXPECT_EQ(d.gettables().at("premium")->type(), &MetaClass::uinteger());
    // premium is described by a getter and a setter, so it doesn't count as a variable although it
    // has the same type and access as a field would.
    EXPECT_FALSE(d.gettables().at("premium")->variable);
    EXPECT_EQ(d.gettables().at("data")->type(), nullptr); // untyped
    EXPECT_EQ(d.gettables().at("bestFriend")->type(), &models::Friend::metaClass());
    // sponsor is a shared_ptr<Friend> and bestFriend a Friend; both report Friend's class, so the
    // pointer is not part of the type.
    EXPECT_EQ(d.gettables().at("sponsor")->type(), &models::Friend::metaClass());
    const MetaClass* iaps = d.gettables().at("iaps")->type();
    ASSERT_NE(iaps, nullptr);
    EXPECT_EQ(iaps->kind(), MetaClass::Kind::List);
    // The list holds shared pointers, and again the pointed-to class is reported as the element.
    EXPECT_EQ(iaps->element(), &models::PaymentItem::metaClass());
    EXPECT_EQ(d.gettables().at("codecs")->type()->element(), nullptr); // maps itself
    EXPECT_EQ(d.parent(), nullptr);
}

TEST(MetaDescriptorJSON, AnnotationLookups) {
    const auto& d = MetaDescriptorJSON::of<models::Member>();
    const auto& fromJSON = d.getClassAnnotations("FromJSON");
    // Must hold before entries 0 and 2 are read. The entries follow the order of the annotateClass
    // calls in Member: iaps, packs, facebookFriends.
    ASSERT_EQ(fromJSON.size(), 3u);
    EXPECT_EQ(*fromJSON[0]->argument("attribute"), "iaps");
    EXPECT_EQ(*fromJSON[2]->argument("attribute"), "facebookFriends");
    EXPECT_TRUE(d.hasClassAnnotations("ToJSON"));
    EXPECT_FALSE(d.hasClassAnnotations("FromJSONArray"));
    EXPECT_TRUE(d.getClassAnnotations("Nothing").empty());

    // The filter compares one named argument for an exact match. "packs" finds the second
    // annotation, the shorter "pack" finds none, and "iaps" is the value of an attribute argument,
    // never of a type argument.
    const auto* packs = d.getClassAnnotationWithFilter("FromJSON", "attribute", "packs");
    ASSERT_NE(packs, nullptr);
    EXPECT_EQ(*packs->argument("type"), "models.Pack");
    EXPECT_EQ(d.getClassAnnotationWithFilter("FromJSON", "attribute", "pack"), nullptr);
    EXPECT_EQ(d.getClassAnnotationWithFilter("FromJSON", "type", "iaps"), nullptr);

    ASSERT_NE(d.getAnnotation("tags", "FromJSONArray"), nullptr);
    EXPECT_EQ(*d.getAnnotation("tags", "FromJSONArray")->argument("type"), "String");
    EXPECT_FALSE(d.hasAnnotation("tags", "FromJSON"));
    EXPECT_FALSE(d.hasAnnotation("missing", "FromJSONArray"));
}

TEST(MetaDescriptorJSON, SubclassesSeeInheritedPropertiesButNotClassAnnotations) {
    const auto& d = MetaDescriptorJSON::of<models::Player>();
    EXPECT_EQ(d.parent(), &models::Member::metaClass());
    EXPECT_TRUE(d.settables().contains("pseudo"));
    EXPECT_TRUE(d.settables().contains("level"));
    EXPECT_TRUE(d.hasAnnotation("tags", "FromJSONArray"));
    // Member carries three such annotations; Player sees none of them here, while the annotation
    // on the inherited property tags stays visible.
    EXPECT_FALSE(d.hasClassAnnotations("FromJSON"));
    EXPECT_EQ(MetaDescriptorJSON::of<models::VipPlayer>().parent(), &models::Player::metaClass());
}

TEST(MetaDescriptor, TwinReadsClassAnnotationsAsOneListOrNone) {
    const auto& d = MetaDescriptor::of<models::Member>();
    EXPECT_EQ(&d, &MetaDescriptor::of(models::Member::metaClass()));
    ASSERT_NE(d.getClassAnnotation("FromJSON"), nullptr);
    EXPECT_EQ(d.getClassAnnotation("FromJSON")->size(), 3u);
    // An absent annotation is null here, where MetaDescriptorJSON answers the same question with
    // an empty list.
    EXPECT_EQ(d.getClassAnnotation("FromJSONArray"), nullptr);
    EXPECT_TRUE(d.hasClassAnnotation("ToJSON"));
    EXPECT_TRUE(d.hasAnnotation("tags", "FromJSONArray"));
    EXPECT_TRUE(d.gettables().contains("code"));
    EXPECT_FALSE(d.settables().contains("code"));
    EXPECT_EQ(MetaDescriptor::of<models::Player>().parent(), &models::Member::metaClass());
}

TEST(MetaDescriptorJSON, ItemClassesFromAnnotationsParentsAndElementTypes) {
    const MetaClass& member = models::Member::metaClass();
    const MetaClass& player = models::Player::metaClass();
    EXPECT_EQ(JSONUtils::itemClass(member, "iaps"), &models::PaymentItem::metaClass());
    EXPECT_EQ(JSONUtils::itemClass(player, "iaps"), &models::PaymentItem::metaClass());          // asked of the parent
    EXPECT_EQ(JSONUtils::itemClass(member, "tags"), &MetaClass::text());                         // property annotation
    EXPECT_EQ(JSONUtils::itemClass(models::Pack::metaClass(), "levels"), &MetaClass::integer()); // element type
    EXPECT_EQ(JSONUtils::itemClass(member, "data"), nullptr);                                    // untyped
    EXPECT_EQ(JSONUtils::itemClass(member, "bestFriend"), nullptr); // builds its declared class
    EXPECT_EQ(JSONUtils::itemClass(member, "code"), nullptr);       // not settable
    EXPECT_EQ(MetaClass::forName("models.Member"), &member);
    EXPECT_EQ(MetaClass::forName("int"), &MetaClass::integer());
    EXPECT_EQ(MetaClass::forName("models.Nowhere"), nullptr);
}

namespace {

// Has no metaClass() of its own, so the test can hand it to MetaBuilder under whatever name the
// case needs.
struct Twice {
    int a = 0;
};

} // namespace

TEST(MetaBuilder, DescriptionMistakesAreProgrammingErrors) {
    EXPECT_THROW(MetaBuilder<Twice>("models.Twice").field("a", &Twice::a).field("a", &Twice::a), std::logic_error);
    // annotate() applies to the property described just before it, and here there is none.
    EXPECT_THROW(MetaBuilder<Twice>("models.Twice").annotate("FromJSONArray"), std::logic_error);
    // Makes sure the name models.Friend is taken before the next line claims it, whichever tests
    // ran earlier.
    models::Friend::metaClass();
    EXPECT_THROW(MetaBuilder<Twice>("models.Friend").build(), std::logic_error);
    // The inherited static metaClass() would answer with Friend's description, so of() has to
    // notice that it belongs to another type.
    EXPECT_THROW(MetaClass::of<models::Undescribed>(), std::logic_error);
}
