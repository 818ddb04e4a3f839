/*
 * Drives the shell's error handling from a thrown value to its outcome: a code and a text, a
 * dialog, a reboot, or a report holding the log. ErrorsTest works on a game without a server and
 * reads the calls recorded by its UI. ErrorReportsTest logs in to a development server, throws
 * from timers and compares what the server received and stored with the local record that keeps an
 * unsent report. A reboot replaces `game`, so a test that looks at the old game has to hold its
 * own pointer first.
 */
#include "orvane/minigames/MiniGameErrors.h"

#include "devserver/Database.h"
#include "orvane/Err.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/Member.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/multiplatform/ExternalAPI.h"
#include "orvane/multiplatform/errors/ErrorAPIMobile.h"
#include "orvane/utils/LocalData.h"
#include "shell/support/ServerShellTest.h"
#include "testing/runtime/native/ScriptedCrashReporter.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include <chrono>
#include <set>
#include <stdexcept>
#include <thread>

using orvane::Err;
using orvane::MiniGameErrors;
using orvane::Reason;
using orvane::Value;
using testing_support::describe;
using testing_support::watch;

namespace {

Reason thrown(const Value& value) {
    return Reason(std::make_exception_ptr(value));
}

// The prefix has to stand at the very start of a call: rfind with position 0 looks at no later
// place, so "error: " inside a longer text is not counted.
std::size_t countOf(const std::vector<std::string>& calls, const std::string& prefix) {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const std::string& call) { return call.rfind(prefix, 0) == 0; }));
}

class ErrorsTest : public shell_testing::ShellTest {
protected:
    ErrorsTest() { game = makeGame(); }
    MiniGameErrors& errors() { return *game->errors; }
    std::size_t errorDialogs() const { return countOf(game->recordingUi->calls, "error: "); }
};

TEST_F(ErrorsTest, ErrorsBecomeCodesAndTexts) {
    // "only.lib" has an entry just under lib.error., while "both" has one under each prefix, so
    // the chosen text tells which prefix is looked up first.
    game->lang.change("en", {{"lib.error.only.lib", "Tried {count} times"},
                             {"lib.error.both", "framework text"},
                             {"error.both", "game text for {count}"}});
    const std::string dashes = "\n" + std::string(12, '-') + "\n";
    const std::runtime_error fault("boom");
    struct Row {
        const char* name;
        Reason error;
        // nullopt means there is no code to look up or compare, though there is still a text: a
        // bare 5 gives "5", and an object with only params gives its JSON. An empty message is
        // passed over and the text field is used.
        std::optional<std::string> code;
        std::string text;
    };
    const Row rows[] = {
        {"a text", Reason("x"), "x", "x"},
        {"an empty message and a text", thrown({{"message", ""}, {"text", "x"}}), "x", "x"},
        {"an error field, as text", thrown({{"error", 42}}), "42", "42"},
        {"a bare number", thrown(5), std::nullopt, "5"},
        {"an object without a code", thrown({{"params", {{"a", 1}}}}), std::nullopt, R"({"params":{"a":1}})"},
        {"nothing", Reason(), std::nullopt, "null"},
        {"only a lib.error. entry", Err("only.lib", {{"count", 3}}), "only.lib", "Tried 3 times"},
        {"error. wins over lib.error.", Err("both", {{"count", 2}}), "both", "game text for 2"},
        {"the params of an object", thrown({{"message", "only.lib"}, {"params", {{"count", 4}}}}), "only.lib",
         "Tried 4 times"},
        {"a code of a refusal carries no stack", Err("request.failed"), "request.failed", "request.failed"},
        {"a thrown error gets its stack", Reason(fault), "boom", "boom" + dashes + Err::textOf(fault)},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(MiniGameErrors::getErrorType(row.error), row.code) << row.name;
        EXPECT_EQ(errors().formatErrorMessage(row.error), row.text) << row.name;
    }
    // The last row builds its expected text with textOf itself, so an empty result would go
    // unnoticed there. This line requires the message to be in it.
    EXPECT_NE(Err::textOf(fault).find("boom"), std::string::npos);

    // Without a language table the code is its own text.
    game->lang.change("none", nullptr);
    EXPECT_EQ(errors().formatErrorMessage(Err("only.lib", {{"count", 3}})), "only.lib");
}

TEST_F(ErrorsTest, LongReportsAreCutAroundTheirMiddle) {
    // Each side of a cut keeps up to 75000 bytes, so a text of 150000 stays whole. A cut moves to
    // a line break only if enough is left on its side: a break at 30000, or one 30000 before the
    // end, falls short of 37500.
    const std::size_t half = 75000;
    const std::string mark = "\n[...]\n";
    const auto withBreaks = [](std::size_t length, std::initializer_list<std::size_t> breaks) {
        std::string text(length, 'a');
        for (std::size_t i = 0; i < length; ++i)
            text[i] = static_cast<char>('a' + i % 26);
        for (std::size_t at : breaks)
            text[at] = '\n';
        return text;
    };
    struct Row {
        const char* name;
        std::string text;
        // The line break itself belongs to neither part: headEnd is its index and tailStart the
        // index after it. With breaks at 74990 and 125010, the head is the first 74990 characters
        // and the tail starts at 125011.
        std::size_t headEnd;
        std::size_t tailStart;
    };
    const Row rows[] = {
        {"no line break", withBreaks(200000, {}), half, 200000 - half},
        {"breaks near both cuts", withBreaks(200000, {74990, 125010}), 74990, 125011},
        {"the last break before the head's end", withBreaks(200000, {50000, 74000, 75001}), 74000, 200000 - half},
        {"a break before 37500 is not used", withBreaks(200000, {30000}), half, 200000 - half},
        {"a tail break past length - 37500 is not used", withBreaks(200000, {170000}), half, 200000 - half},
        {"one character too long", withBreaks(150001, {}), half, 150001 - half},
    };
    for (const Row& row : rows) {
        const std::string cut = MiniGameErrors::cutReport(row.text);
        EXPECT_EQ(cut, row.text.substr(0, row.headEnd) + mark + row.text.substr(row.tailStart)) << row.name;
    }
    const std::string whole = withBreaks(150000, {});
    EXPECT_EQ(MiniGameErrors::cutReport(whole), whole);

    // A cut inside a character of two bytes moves to its start, so the report stays UTF-8.
    std::string accents = "x";
    // The "x" and 100000 characters of two bytes make 200001 bytes, with those characters starting
    // at odd offsets. The head's cut at 75000 falls inside the one that starts at 74999, so the
    // head ends there. The tail's cut at 200001 - 75000 = 125001 is already a start and stays.
    for (int i = 0; i < 100000; ++i)
        accents += "\xC3\xA9";
    const std::string cut = MiniGameErrors::cutReport(accents);
    EXPECT_EQ(cut.substr(0, half - 1), accents.substr(0, half - 1));
    EXPECT_EQ(cut.substr(half - 1, mark.size()), mark);
    EXPECT_EQ(cut.substr(half - 1 + mark.size()), accents.substr(accents.size() - half));
}

TEST_F(ErrorsTest, HandledErrorsShowTheDialogAndMayRebootWhenItCloses) {
    // Neither error reaches the dialog, though the second is free text with an Apple error domain
    // in it and not a bare code.
    errors().handleError(Reason("cancelled"));
    errors().handleError(Reason("The operation failed: NSURLErrorDomain -1001"));
    EXPECT_EQ(errorDialogs(), 0u);

    errors().handleError(Err("request.failed"), "Saving");
    loop.advance(100);
    ASSERT_EQ(errorDialogs(), 1u);
    EXPECT_EQ(game->recordingUi->calls.back(), "error: Saving: request.failed");
    EXPECT_EQ(boots, 0) << "no reboot unless asked";

    // A handler in a chain shows the error and passes it on.
    auto chained = watch(
        orvane::Promise<Value>::rejectedWith(Err("unknownError")).otherwise(errors().getHandleError<Value>("Linking")));
    loop.flush();
    ASSERT_TRUE(chained->reason);
    EXPECT_EQ(chained->reason->message(), "unknownError");
    EXPECT_EQ(game->recordingUi->calls.back(), "error: Linking: unknownError");

    auto* before = game.get();
    errors().handleError(Err("dataMofidied"), {}, true);
    // Flushing alone does not get the dialog closed, so boots is still 0. The 20 ms that follow
    // let it close and the reboot run.
    loop.flush();
    EXPECT_EQ(boots, 0);
    loop.advance(20);
    EXPECT_EQ(boots, 1) << "the dialog closed, then the reboot";
    EXPECT_NE(game.get(), before);
}

TEST_F(ErrorsTest, WithoutNetworkOrTransportAReportFailsAndSaysWhy) {
    // This game has no server, so the report has no transport although the network is up. The
    // reason is the same code as when offline, and the log line is what tells the two cases apart.
    auto noTransport = watch(errors().reportError("text", std::string("title")));
    loop.flush();
    ASSERT_TRUE(noTransport->reason);
    EXPECT_EQ(noTransport->reason->message(), "network.notConnected");
    EXPECT_TRUE(logHolds("reportError: could not report error: connected: true transport: none"));

    game->server = std::make_shared<orvane::MiniGameServer>(game.get());
    game->server->initHttpServer("http://127.0.0.1:9/rest");
    networkInfo->scriptChange(false, false);
    loop.flush();
    auto offline = watch(errors().reportLog());
    loop.flush();
    ASSERT_TRUE(offline->reason);
    EXPECT_EQ(offline->reason->message(), "network.notConnected");
    EXPECT_TRUE(logHolds("reportError: could not report error: connected: false transport: ready"));
}

class ErrorReportsTest : public shell_testing::ServerShellTest {
protected:
    // The stored report texts, oldest first.
    std::vector<std::string> storedTexts() {
        devserver::Database db(standIn->settings().dbPath);
        std::vector<std::string> texts;
        db.transaction([&] {
            auto st = db.prepare("SELECT error FROM error_reports ORDER BY id");
            while (st.step())
                texts.push_back(st.text(0));
        });
        return texts;
    }
    // Turns the loop while real time passes, for answers that must not come.
    void idle(int ms) {
        // Each turn moves the loop by 1 ms and sleeps 200 microseconds, so idle(300) is 300 ms of
        // loop time and at least 60 ms of real time. Without the sleep, a late request or reply
        // would have hardly any time to arrive.
        for (int i = 0; i < ms; ++i) {
            loop.advance(1);
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }
    static bool recordHoldsLog() { return orvane::LocalData(MiniGameErrors::RECORD).data().contains("log"); }
    void throwLater(const std::string& what) {
        // Thrown from a timer callback, the error leaves through the loop and not through the test
        // body, so it counts as uncaught.
        loop.loop().setTimeout(0, [what] { throw std::runtime_error(what); });
    }
    // Takes the game as a parameter, because after a reboot `game` is another object while the
    // dialog was recorded by the old one.
    std::size_t errorDialogs(shell_testing::TestGame& g) const { return countOf(g.recordingUi->calls, "error: "); }
};

TEST_F(ErrorReportsTest, TheFirstUncaughtErrorIsReportedAndShownOnlyOnce) {
    game = makeServerGame();
    login(*game);
    const std::string memberId = *game->member->me()->memberId;
    const std::string code = *game->member->me()->c;
    auto first = game;
    // Puts the member's real code into the log under the key "c". The stored report must show it
    // as "***" and hold the raw value nowhere.
    orvane::Log::use("Probe").info("kept:", Value{{"c", code}});
    throwLater("boom");
    // A second error, due at the same time as the first, must add no report, dialog or reboot: the
    // counts below stay at 1.
    throwLater("again");
    ASSERT_TRUE(runUntil([&] { return reports().size() == 1 && boots == 1; }));
    idle(300); // nothing more comes

    EXPECT_TRUE(first->errors->reported);
    EXPECT_EQ(errorDialogs(*first), 1u);
    EXPECT_EQ(requestsTo("/log/error").size(), 1u);
    EXPECT_EQ(boots, 1);
    const Json report = reports()[0];
    EXPECT_EQ(report["title"], "boom");
    EXPECT_EQ(report["memberId"], memberId);
    EXPECT_EQ(report["build"], "1.2");
    EXPECT_EQ(report["device"], device->subType());
    EXPECT_EQ(report["screen"], "1080x1920@420");
    // The report is the log as the logger wrote it: the error, a line of dashes, the lines, and no
    // secret of the login in it.
    const std::string text = storedTexts().at(0);
    EXPECT_EQ(text.rfind("boom\n" + std::string(28, '-') + "\n", 0), 0u);
    EXPECT_NE(text.find("Uncaught boom"), std::string::npos);
    EXPECT_NE(text.find("connect:"), std::string::npos);
    EXPECT_NE(text.find(R"(kept: {"c":"***"})"), std::string::npos);
    EXPECT_EQ(text.find(code), std::string::npos);
    const Json fields = requestsTo("/log/error")[0]["fields"];
    EXPECT_EQ(fields["config"], "{}");
    EXPECT_FALSE(fields.value("os", "").empty());
    EXPECT_FALSE(fields.value("runtime", "").empty());
}

TEST_F(ErrorReportsTest, AReportThatCouldNotBeSentIsUploadedAtTheNextStart) {
    game = makeServerGame();
    login(*game);
    // With the server gone the upload fails, yet the reboot still comes and the text is left in
    // the local record for the next start.
    standIn->stop();
    throwLater("lost");
    ASSERT_TRUE(runUntil([&] { return boots == 1 && recordHoldsLog(); }));
    std::string kept;
    {
        orvane::LocalData record(MiniGameErrors::RECORD);
        kept = record.data().value("log", "");
    }
    EXPECT_EQ(kept.rfind("lost\n" + std::string(28, '-') + "\n", 0), 0u);
    EXPECT_NE(kept.find("Uncaught lost"), std::string::npos);

    // The next game object, with the server back and a crash of the earlier run pending.
    startServer();
    game = makeServerGame();
    auto reporter = std::make_shared<rt::ScriptedCrashReporter>();
    reporter->setPending(rt::CrashReporter::Report{"SIGSEGV", "signal 11", "frame 0"});
    // The crash reporter has to be in place before init, which sends the kept log and the pending
    // crash as two separate reports.
    game->external()->setError(std::make_shared<orvane::ErrorAPIMobile>(reporter));
    game->errors->init();
    ASSERT_TRUE(runUntil([&] { return reports().size() == 2; }));
    // The server holds the reports before their replies reach the game, which then clears the
    // record and writes it after the save delay.
    EXPECT_TRUE(runUntil([&] { return orvane::LocalData(MiniGameErrors::RECORD).data().empty(); }))
        << "cleared once uploaded";

    std::set<std::string> titles;
    for (const Json& report : reports())
        titles.insert(report["title"].get<std::string>());
    EXPECT_EQ(titles, (std::set<std::string>{"Report on boot", "Pending exception"}));
    const std::vector<std::string> texts = storedTexts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), kept), texts.end());

    // Nothing is left for the start after.
    game = makeServerGame();
    game->errors->init();
    idle(300);
    EXPECT_EQ(reports().size(), 2u);
}

TEST_F(ErrorReportsTest, TheMemberOfAReport) {
    game = makeServerGame();
    ASSERT_TRUE(settle(game->errors->reportError("no id yet"))->value);
    // A member without an id gives a null memberId, as in the report before this line, while a
    // game without a member object gives "0".
    game->member.reset();
    ASSERT_TRUE(settle(game->errors->reportError("no member"))->value);
    const Json listed = reports();
    ASSERT_EQ(listed.size(), 2u);
    EXPECT_TRUE(listed[0]["memberId"].is_null());
    EXPECT_TRUE(listed[0]["title"].is_null());
    EXPECT_EQ(listed[1]["memberId"], "0");
}

TEST_F(ErrorReportsTest, ALogReportCarriesTheLastErrorAsItsTitle) {
    game = makeServerGame();
    login(*game);
    // reportLog is given no title, so the message set here becomes both the title and the first
    // line of the text, ahead of the dashes.
    orvane::Log::setErrorMessage("load.configFailed");
    auto sent = settle(game->errors->reportLog());
    ASSERT_TRUE(sent->value) << describe(*sent->reason);
    const Json listed = reports();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0]["title"], "load.configFailed");
    EXPECT_EQ(listed[0]["memberId"], *game->member->me()->memberId);
    EXPECT_EQ(storedTexts().at(0).rfind("load.configFailed\n----", 0), 0u);
}

TEST_F(ErrorReportsTest, GoingToSupportUploadsTheLog) {
    game = makeServerGame();
    login(*game);
    game->goSupport();
    ASSERT_TRUE(runUntil([&] { return reports().size() == 1; }));
    EXPECT_EQ(reports()[0]["memberId"], *game->member->me()->memberId);
}

} // namespace
