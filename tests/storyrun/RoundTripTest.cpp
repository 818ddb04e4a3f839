/*
 * Checks two helpers of the story checker: the comparison that finds where a rewritten chapter
 * departs from the written one, and the collector that gathers logged problems while it is alive.
 */
#include "storyrun/RoundTrip.h"
#include "orvane/log/Log.h"
#include "storyrun/Problems.h"

#include <gtest/gtest.h>

namespace {

using orvane::Value;
using storyrun::RoundTrip;

// Equal documents give nullopt. A changed value is named by its path, with array positions counted
// from 0, and a mere change of key order gets a message of its own.
TEST(RoundTrip, NamesWhereTheRewrittenChapterDiffers) {
    const Value written = Value::parse(R"({"id":"1","paragraphs":[{"id":"a","tasks":1}]})");
    EXPECT_EQ(RoundTrip::compare(written, written), std::nullopt);
    EXPECT_EQ(RoundTrip::compare(written, Value::parse(R"({"id":"1","paragraphs":[{"id":"a","tasks":2}]})")),
              "roundtrip: the chapter read back writes differently at \"/paragraphs/0/tasks\"");
    EXPECT_EQ(RoundTrip::compare(written, Value::parse(R"({"paragraphs":[{"id":"a","tasks":1}],"id":"1"})")),
              "roundtrip: the chapter read back writes its keys in another order");
}

TEST(Problems, CollectsTheMessagesOfWarningsAndErrorsOnly) {
    orvane::Log::resetForTesting();
    auto& log = orvane::Log::use(orvane::LogClass("match3.model.story.AVeryLongClassNameIndeed"));
    std::vector<std::string> messages;
    {
        // The inner scope matters: the messages are copied out before the collector is destroyed,
        // and the log level is checked after that.
        storyrun::Problems problems;
        log.info("read", 3);
        log.warn("\"k\": expected a text");
        log.error("path: cycle", "a", "->", "b");
        messages = problems.messages();
        // The summary shows the first message and counts the rest, here 2 - 1 = 1. The info line
        // is not counted.
        EXPECT_EQ(problems.summary(), "\"k\": expected a text (and 1 more)");
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"\"k\": expected a text", "path: cycle a -> b"}));
    EXPECT_EQ(orvane::Log::globalLogLevel(), orvane::Log::LOG_LEVEL_INFO) << "the level is given back";
}

} // namespace
