/*
 * Feeds short texts to JsonText::parse with small limits and checks that each is either read
 * exactly as the plain parser reads it or refused with the expected message.
 */
#include "runtime/store/JsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Json = nlohmann::ordered_json;

TEST(JsonText, RefusesNestingAndObjectsPastTheLimitsBeforeParsing) {
    const struct {
        const char* text;
        const char* error; // empty: read
    } cases[] = {
        {"[[1]]", ""},
        {"[[[1]]]", "nesting deeper than 2 levels"},
        {R"({"a": {"b": 1}})", ""},
        {R"({"a": {"b": {}}})", "nesting deeper than 2 levels"},
        {R"({"a": 1, "b": 2, "c": 3})", ""},
        {R"({"a": 1, "b": 2, "c": 3, "d": 4})", "an object of more than 3 members"},
        // Members of nested objects count for their own object; arrays have no limit.
        {R"({"a": {"x": 1, "y": 2, "z": 3}, "b": [1, 2, 3, 4, 5], "c": 3})", ""},
        // Inside texts, brackets, colons and escaped quotes are text.
        {R"(["[[[:", "\"{{:", "\\"])", ""},
        {R"({"a:b:c:d": "::::"})", ""},
        {"[[1]", "syntax error"},
        {"", "syntax error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            // The limits are 2 levels and 3 members per object, so "[[1]]" just fits and a third
            // bracket is refused.
            const Json value = rt::JsonText::parse(c.text, 2, 3);
            EXPECT_EQ(*c.error, '\0') << "read";
            EXPECT_EQ(value, Json::parse(c.text));
        } catch (const Json::parse_error& e) {
            // An empty expected error is found in any message, so the check after this one is what
            // fails when a text that should be read is refused.
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
            EXPECT_NE(*c.error, '\0') << e.what();
        }
    }
}

} // namespace
