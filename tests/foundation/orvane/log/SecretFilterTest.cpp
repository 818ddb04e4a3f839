#include "orvane/log/SecretFilter.h"

#include "orvane/utils/Value.h"

#include <gtest/gtest.h>

using orvane::SecretFilter;
using orvane::Value;

namespace {

std::string masked(std::string text) {
    SecretFilter::mask(text);
    return text;
}

TEST(SecretFilterTest, MasksSecretValues) {
    struct Case {
        std::string in, out;
    };
    std::vector<Case> cases{
        // JSON text: any value type, any depth, spacing kept.
        {R"({"sid":"abc","x":1})", R"({"sid":"***","x":1})"},
        {R"({"c":12345,"n":"c"})", R"({"c":"***","n":"c"})"},
        {R"({"a":{"b":[{"token" : "t"}]},"verif":true})", R"({"a":{"b":[{"token" : "***"}]},"verif":"***"})"},
        {R"({"receipt":{"a":"}]","b":[1,{"c":2}]},"ok":1})", R"({"receipt":"***","ok":1})"},
        {R"({"signature":"a\"b\\","pushToken":null})", R"({"signature":"***","pushToken":"***"})"},
        {R"(reply {"password": "p w", "ok":true} done)", R"(reply {"password": "***", "ok":true} done)"},
        // JSON written inside a JSON text.
        {R"({"data":"{\"sid\":\"abc\",\"k\":[1,2]}"})", R"({"data":"{\"sid\":\"***\",\"k\":[1,2]}"})"},
        {R"({"jsonData":"{\"x\":1}","signedData":{"p":"{\"a\":1}"}})", R"({"jsonData":"***","signedData":"***"})"},
        {R"({"m":"{\"facebookAuth\":{\"k\":\"v\"},\"r\":\"{\\\"purchaseToken\\\":7}\"}"})",
         R"({"m":"{\"facebookAuth\":\"***\",\"r\":\"{\\\"purchaseToken\\\":\\\"***\\\"}\"}"})"},
        // Address queries, fragments and form bodies.
        {"GET https://h/load?sid=abc&x=1", "GET https://h/load?sid=***&x=1"},
        {"https://h/p?x=1&c=xyz#frag", "https://h/p?x=1&c=***#frag"},
        {"https://h/cb#access_token=zz&state=1", "https://h/cb#access_token=***&state=1"},
        {"sid=abc&c=1&name=bob", "sid=***&c=***&name=bob"},
        {R"({"url":"https://h/?token=abc&y=2"})", R"({"url":"https://h/?token=***&y=2"})"},
        // Keys in any case and either spelling.
        {R"({"SID":"abc","accessToken":"t","Access_Token":"u"})",
         R"({"SID":"***","accessToken":"***","Access_Token":"***"})"},
        {"https://h/cb?ACCESS_TOKEN=zz&PushToken=p&x=1", "https://h/cb?ACCESS_TOKEN=***&PushToken=***&x=1"},
        // Percent-encoded values: JSON in a form field, a form inside a form field.
        {"method=POST&actions=%5B%7B%22_a%22%3A%22x%22%2C%22facebookAuth%22%3A%22T%22%7D%5D&qid=3",
         "method=POST&actions=%5B%7B%22_a%22%3A%22x%22%2C%22facebookAuth%22%3A%22***%22%7D%5D&qid=3"},
        {"GET https://h/p?next=a%3D1%26sid%3Dxyz&y=2", "GET https://h/p?next=a%3D1%26sid%3D***&y=2"},
        // A value runs to a blank, so a comma after it is masked too rather than part of it kept.
        {"posted to /save?sid=a%2Fb,c retrying", "posted to /save?sid=*** retrying"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(masked(c.in), c.out) << c.in;
}

TEST(SecretFilterTest, LeavesTextWithoutSecretsAlone) {
    std::vector<std::string> untouched{
        "the token expired for c",
        "password: wrong",
        "set c = 3 and sid=4 later",
        R"(key "sid" is missing)",
        R"({"name":"sid","list":["c","token"],"sidx":1,"xc":"a"})",
        "https://h/p?sidx=1&xc=2&tokens=3",
        "what? c=3",
        "https://h/p?x=%41%42&accessTokens=3&next=a%3D1%26sidx%3D2",
        "",
    };
    for (const std::string& text : untouched) {
        std::string copy = text;
        EXPECT_FALSE(SecretFilter::mask(copy)) << text;
        EXPECT_EQ(copy, text);
    }
}

TEST(SecretFilterTest, MasksJsonNestedInsideTextsOfValues) {
    // Three levels of JSON written into a text of a JSON text; the mask keeps every level valid.
    auto build = [](const std::string& secret) {
        Value inner{{"sid", secret}, {"n", 1}};
        Value middle{{"b", inner.dump()}};
        Value outer{{"a", middle.dump()}, {"c", secret}};
        return outer.dump();
    };
    std::string text = build("abc");
    EXPECT_EQ(masked(text), build("***"));
    EXPECT_EQ(Value::parse(masked(text))["c"], "***");
}

TEST(SecretFilterTest, MasksOnlyFromTheGivenOffset) {
    std::string text = "sid=kept ?sid=gone";
    EXPECT_TRUE(SecretFilter::mask(text, 9));
    EXPECT_EQ(text, "sid=kept ?sid=***");
}

} // namespace
