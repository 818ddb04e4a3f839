// The one-pass JSON reader: the value the library's own reader gives, within the request limits.
#include "devserver/JsonInput.h"
#include "devserver/ApiError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using devserver::ApiError;
using devserver::JsonInput;
using Json = nlohmann::ordered_json;

std::string objectText(int members, const std::string& extra = {}) {
    std::string out = "{";
    for (int i = 0; i < members; ++i)
        out += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    return out + extra + "}";
}

TEST(JsonInput, ReadsWhatTheLibraryReads) {
    const std::string texts[] = {
        R"(null)",
        R"([1, -2, 3.5, 1e300, 18446744073709551615, "t\u00e9", true, {}, []])",
        R"({"b": 1, "a": {"x": [1, {"y": null}]}, "c": "\"quoted\""})",
        // A name given twice keeps its first place and its last value, also once the object is indexed.
        R"({"a": 1, "b": 2, "a": 3})",
        objectText(40, R"(,"k3": "again", "k39": {"z": 1})"),
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(JsonInput::parse(text, "f").dump(), Json::parse(text).dump());
        EXPECT_EQ(JsonInput::stored(text).dump(), Json::parse(text).dump());
    }
}

TEST(JsonInput, RefusesWhatPassesItsLimits) {
    struct Case {
        const char* name;
        std::string text;
        Json params;
    };
    const Case cases[] = {
        {"broken text", R"({"a": )", {{"field", "f"}}},
        {"text after the value", R"({} {})", {{"field", "f"}}},
        {"nesting past the limit", std::string(65, '[') + std::string(65, ']'), {{"field", "f"}}},
        {"an object past the members", objectText(101), {{"field", "f"}, {"limit", 100}}},
        {"names given twice count", objectText(100, R"(,"k0": 1)"), {{"field", "f"}, {"limit", 100}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            JsonInput::parse(c.text, "f", 100);
            ADD_FAILURE() << "read";
        } catch (const ApiError& e) {
            EXPECT_EQ(e.code(), "request.invalidData");
            EXPECT_EQ(e.params(), c.params);
        }
    }
    EXPECT_EQ(JsonInput::parse(std::string(64, '[') + std::string(64, ']'), "f").dump(),
              Json::parse(std::string(64, '[') + std::string(64, ']')).dump());
    EXPECT_EQ(JsonInput::parse(objectText(100), "f", 100).size(), 100u);
    // What the server wrote itself is read whole, and broken text is its own failure.
    EXPECT_EQ(JsonInput::stored(objectText(20000)).size(), 20000u);
    EXPECT_THROW(JsonInput::stored("{"), std::runtime_error);
}

} // namespace
