/*
 * Drives the process-wide log on a hand-moved clock and compares the exact lines it writes. The
 * fixture resets the log, then installs a listener that copies finished lines into a list, and the
 * tests read that list next to the in-memory trace. Time moves when a test advances the loop,
 * which makes the minute and second stamps predictable. Levels, restrictions and loggers are
 * shared by the process, so each test counts on the resets around it to start from the same state.
 */
#include "orvane/log/Log.h"

#include "common/ManualLoop.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <regex>
#include <stdexcept>

using orvane::Log;
using orvane::LogClass;
using orvane::Value;

namespace {

class LogTest : public ::testing::Test {
protected:
    LogTest() {
        Log::resetForTesting();
        Log::setLogListener([this](const std::string& line) { lines.push_back(line); });
    }
    // Runs while lines still exists: the listener writes into it through this, so the log has to
    // be reset before the members go.
    ~LogTest() override { Log::resetForTesting(); }

    std::string last() const { return lines.empty() ? std::string("<none>") : lines.back(); }

    testing_support::ManualLoop loop;
    std::vector<std::string> lines;
};

struct Thing {
    int id;
    std::string toString() const { return "Thing#" + std::to_string(id); }
};

struct Faulty {
    std::string toString() const { throw std::runtime_error("no text"); }
};

TEST_F(LogTest, LineFormat) {
    Log::setGlobalLogLevel(Log::LOG_LEVEL_ALL);
    struct Case {
        double at; // run time in ms when the line is written
        unsigned level;
        Log* log;
        std::string expected;
    };
    Log& server = Log::use(LogClass("orvane.minigames.MiniGameServer"));
    Log& exact = Log::use("FifteenLetters!");
    // Sixteen letters, one more than the name column holds: seven from the front, two dots and six
    // from the end make ABCDEFG..KLMNOP, fifteen wide. MiniGameServer has fourteen and gets one
    // blank of padding.
    Log& longName = Log::use(LogClass("orvane.a.ABCDEFGHIJKLMNOP"));
    Log& anon = Log::instance();
    // Stamps are minutes and seconds, cut and not rounded: 187999 ms is still 03:07. Hours are
    // dropped, so 3900000 ms, or 65 minutes, shows as 05:00. The unnamed logger leaves out the
    // name column.
    std::vector<Case> cases{
        {0, Log::LOG_LEVEL_INFO, &exact, "00:00   FifteenLetters! a 1"},
        {187000, Log::LOG_LEVEL_DEBUG, &server, "03:07 d MiniGameServer  a 1"},
        {187999, Log::LOG_LEVEL_WARN, &longName, "03:07 ! ABCDEFG..KLMNOP a 1"},
        {600000, Log::LOG_LEVEL_ERROR, &server, "10:00 ERROR  MiniGameServer  a 1"},
        {3599000, Log::LOG_LEVEL_FATAL, &anon, "59:59 FATAL  a 1"},
        {3900000, Log::LOG_LEVEL_INFO, &anon, "05:00   a 1"},
    };
    for (const Case& c : cases) {
        // Rows are sorted by time, so the step is zero or more: the second row moves the clock by
        // 187000, the third by 999.
        loop.advance(c.at - loop.now());
        switch (c.level) {
        case Log::LOG_LEVEL_DEBUG:
            c.log->debug("a", 1);
            break;
        case Log::LOG_LEVEL_INFO:
            c.log->info("a", 1);
            break;
        case Log::LOG_LEVEL_WARN:
            c.log->warn("a", 1);
            break;
        case Log::LOG_LEVEL_ERROR:
            c.log->error("a", 1);
            break;
        default:
            c.log->fatal("a", 1);
            break;
        }
        EXPECT_EQ(last(), c.expected) << "at " << c.at;
    }
    // Every line is in the in-memory log after the start stamp, each followed by a line break.
    std::string expectedTrace;
    for (const Case& c : cases)
        expectedTrace += c.expected + "\n";
    const std::string& trace = Log::traces();
    std::smatch head;
    ASSERT_TRUE(std::regex_search(trace, head, std::regex(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\n)")));
    EXPECT_EQ(trace.substr(head.length()), expectedTrace);
}

TEST_F(LogTest, ArgumentsTakeTheirTextForm) {
    Log& log = Log::instance();
    auto thing = std::make_shared<Thing>(Thing{7});
    std::shared_ptr<Thing> none;
    const char* nullText = nullptr;
    Value object{{"a", 1}, {"b", {true, nullptr, "x"}}, {"d", 2.5}};
    // Whole doubles lose their fraction, so 2.0 prints as 2, and a null character pointer prints
    // null just as nullptr does.
    log.info("t", std::string("s"), 42, -3LL, 1.5, 2.0, std::nan(""), true, nullptr, nullText, 'z');
    EXPECT_EQ(last(), "00:00   t s 42 -3 1.5 2 NaN true null null z");
    // A text held directly by a Value prints bare, while one nested in an object keeps its JSON
    // quotes. List items are joined by commas without blanks.
    log.info(object, Value("plain"), Value(3.0), Value(), std::vector<int>{1, 2, 3});
    EXPECT_EQ(last(), R"(00:00   {"a":1,"b":[true,null,"x"],"d":2.5} plain 3 null 1,2,3)");
    log.info(std::runtime_error("went wrong"), Thing{3}, thing, none, std::vector<Thing>{{1}, {2}});
    EXPECT_EQ(last(), "00:00   went wrong Thing#3 Thing#7 null Thing#1,Thing#2");
}

TEST_F(LogTest, LoggersAreMadeOncePerPlainName) {
    // The last part of the class name is the key, so the text Deferred finds the same logger. The
    // level given on a later call is ignored: WARN stays although DEBUG is asked for.
    Log& a = Log::use(LogClass("orvane.promise.Deferred"), Log::LOG_LEVEL_WARN);
    EXPECT_EQ(&Log::use(LogClass("orvane.promise.Deferred"), Log::LOG_LEVEL_DEBUG), &a);
    EXPECT_EQ(&Log::use("Deferred"), &a);
    EXPECT_EQ(a.logLevel(), Log::LOG_LEVEL_WARN);
    ASSERT_TRUE(a.clas());
    EXPECT_EQ(a.packages(), (std::vector<std::string>{"orvane.promise", "orvane"}));
    Log& byNumber = Log::use(12);
    EXPECT_EQ(byNumber.plainName(), "12");
    EXPECT_FALSE(byNumber.clas());
    EXPECT_TRUE(Log::use(LogClass("Loose")).packages() == std::vector<std::string>{""});
}

TEST_F(LogTest, LevelsAndOwnMinimum) {
    Log& log = Log::use("Levels");
    log.debug("hidden by the global info level");
    EXPECT_TRUE(lines.empty());
    log.setLogLevel(Log::LOG_LEVEL_WARN);
    log.info("below its own level");
    log.warn("w");
    EXPECT_EQ(lines.size(), 1u);
    log.setLogLevel(Log::LOG_LEVEL_ALL);

    // A line has to pass both minimums: log now allows every level itself, yet the global ERROR
    // level still drops its warnings.
    Log::setGlobalLogLevel(Log::LOG_LEVEL_ERROR);
    Log& other = Log::use("Other");
    for (Log* l : {&log, &other}) {
        l->debug("x");
        l->info("x");
        l->warn("x");
    }
    EXPECT_EQ(lines.size(), 1u);
    other.error("e");
    other.fatal("f");
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(LogTest, RestrictionsSwitchLoggersButNeverErrors) {
    Log& promise = Log::use(LogClass("orvane.promise.Promise"));
    Log& deep = Log::use(LogClass("orvane.promise.logger.PromiseLogger"));
    Log& utils = Log::use(LogClass("orvane.utils.ObjectUtils"));
    Log& named = Log::use("Named");
    // Asks the loggers afresh on each call, so the same four references show the effect of each
    // rule added and, at the end, of the reset, which has to leave the loggers alive.
    auto enabled = [&] {
        return std::vector<bool>{promise.enabled(), deep.enabled(), utils.enabled(), named.enabled()};
    };

    Log::except({"Named"});
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, false}));
    named.warn("silenced");
    EXPECT_TRUE(lines.empty());
    named.error("kept");
    named.fatal("kept");
    EXPECT_EQ(lines.size(), 2u);

    // Rules accumulate: a package rule reaches its sub-packages, never a logger made for a text.
    Log::only({"orvane.promise.*"});
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, false, false}));
    Log::except({LogClass("orvane.promise.Promise")});
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, false, false}));
    // A logger made later gets the rules too.
    EXPECT_FALSE(Log::use(LogClass("orvane.meta.Reflect")).enabled());
    EXPECT_TRUE(Log::use(LogClass("orvane.promise.When")).enabled());
    ASSERT_EQ(Log::restrictions().size(), 3u);
    EXPECT_EQ(Log::restrictions()[1].pack(), "orvane.promise");

    Log::resetForTesting();
    EXPECT_EQ(enabled(), (std::vector<bool>{true, true, true, true}));
}

TEST_F(LogTest, NamedTimers) {
    Log& log = Log::use("Timers");
    EXPECT_TRUE(std::isnan(log.timeEnd("never")));
    EXPECT_TRUE(lines.empty());
    loop.advance(200);
    log.time("load");
    loop.advance(1500);
    // Started at 200 and ended at 1700, so the span is 1500 ms and the stamp 00:01.
    EXPECT_EQ(log.timeEnd("load"), 1500);
    EXPECT_EQ(last(), "00:01   Timers          Time: load 1500ms");
}

TEST_F(LogTest, LogsCarryTheErrorMessageAndTheTrace) {
    EXPECT_EQ(Log::logs(), "\n----------------------------\n" + Log::traces());
    EXPECT_FALSE(Log::errorMessage());

    std::vector<std::exception_ptr> seen;
    Log::logUncaughtErrors([&](std::exception_ptr e) { seen.push_back(e); });
    loop.loop().setTimeout(2000, [] { throw std::runtime_error("boom at /load?sid=abc"); });
    // Not a std::exception, so there is no what() to read: the text is logged behind Unknown
    // error.
    loop.loop().setTimeout(3000, [] { throw std::string("code"); });
    // Stops at 2500, between the two timeouts, so just the first has thrown when the message is
    // checked. The next 1000 passes 3000 and fires the second.
    loop.advance(2500);
    EXPECT_EQ(last(), "00:02 ERROR  Uncaught boom at /load?sid=***");
    EXPECT_EQ(Log::errorMessage(), "boom at /load?sid=***");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(Log::logs(), "boom at /load?sid=***\n----------------------------\n" + Log::traces());

    loop.advance(1000);
    EXPECT_EQ(last(), "00:03 ERROR  Uncaught Unknown error: code");
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(LogTest, UncaughtErrorsAreLoggedWhileRestricted) {
    Log::logUncaughtErrors();
    Log::only({"Nothing"});
    ASSERT_FALSE(Log::instance().enabled());
    loop.loop().nextTick([] { throw std::logic_error("op: bad"); });
    loop.flush();
    EXPECT_EQ(last(), "00:00 ERROR  Uncaught op: bad");
}

TEST_F(LogTest, AFaultyArgumentLosesOnlyItsLine) {
    Log& log = Log::use("Faulty");
    log.info("before");
    // A copy, since a reference could follow the log and compare it with itself.
    std::string trace = Log::traces();
    log.info("lost", Faulty{});
    EXPECT_EQ(Log::traces(), trace);
    log.info("after");
    EXPECT_EQ(last(), "00:00   Faulty          after");
}

struct Chatty {
    std::string toString() const {
        Log::use("Inner").info("inside");
        return "chatty";
    }
};

TEST_F(LogTest, ALineMadeWhileAnotherIsBeingMadeKeepsBoth) {
    // Outer's line is half made when its argument logs, so Inner's line is finished first and
    // comes first. Text gathered in one shared buffer would mix the two.
    Log::use("Outer").info("a", Chatty{}, "b");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "00:00   Inner           inside");
    EXPECT_EQ(lines[1], "00:00   Outer           a chatty b");
}

TEST_F(LogTest, SecretsNeverReachTheLog) {
    Log& log = Log::use("Secrets");
    Value member{{"memberId", 5}, {"sid", "s3cr3t"}, {"data", {{"token", "t0k"}}}};
    log.info("connect", member, "https://host/load?c=code1&v=2");
    EXPECT_EQ(last(), R"(00:00   Secrets         connect {"memberId":5,"sid":"***","data":{"token":"***"}} )"
                      R"(https://host/load?c=***&v=2)");
    // The trace is searched too, because masking just the listener's line would leave the raw
    // values in memory.
    EXPECT_EQ(Log::traces().find("s3cr3t"), std::string::npos);
    EXPECT_EQ(Log::traces().find("code1"), std::string::npos);
    // The name of a logger is not an argument; prose about a key stays as it is.
    log.info("the token expired, password: wrong");
    EXPECT_EQ(last(), "00:00   Secrets         the token expired, password: wrong");
}

} // namespace
