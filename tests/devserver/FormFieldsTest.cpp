/*
 * Parses form bodies and reads the fields back, covering what decodes, what parsing refuses with
 * an ApiError, and what is refused only once a field is read as an integer.
 */
#include "devserver/FormFields.h"
#include "devserver/ApiError.h"

#include <gtest/gtest.h>

namespace {

using devserver::FormFields;

TEST(FormFields, DecodesEscapesPlusAndEmptyValues) {
    // The later a replaces the earlier one. A field without "=" still counts as present, and
    // text() falls back for an empty value too.
    const FormFields f = FormFields::parse("a=x%20y+z&b=&c&d=%7B%22k%22%3A1%7D&a=last&e=%C3%A9");
    EXPECT_EQ(*f.find("a"), "last");
    EXPECT_EQ(*f.find("b"), "");
    EXPECT_TRUE(f.has("c"));
    EXPECT_EQ(*f.find("d"), R"({"k":1})");
    EXPECT_EQ(*f.find("e"), "\xC3\xA9");
    EXPECT_EQ(f.text("b", "fallback"), "fallback");
}

TEST(FormFields, RefusesBrokenBodies) {
    // The last three decode to bytes that are not UTF-8: a cut sequence, an overlong slash and a
    // surrogate.
    for (const char* body : {"a=%", "a=%4", "a=%zz", "=1", "a=%C3", "a=%C0%AF", "a=%ED%A0%80"}) {
        EXPECT_THROW(FormFields::parse(body), devserver::ApiError) << body;
    }
}

TEST(FormFields, IntegerIsStrict) {
    const FormFields f = FormFields::parse("q=12&bad=12x&neg=-3&empty=");
    EXPECT_EQ(f.integer("q"), 12);
    EXPECT_EQ(f.integer("neg"), -3);
    EXPECT_EQ(f.integer("empty"), std::nullopt);
    EXPECT_EQ(f.integer("absent"), std::nullopt);
    EXPECT_THROW(f.integer("bad"), devserver::ApiError);
}

} // namespace
