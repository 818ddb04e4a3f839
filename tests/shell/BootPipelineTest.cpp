// The boot of a game wired as the entry wires it, end to end against the stand-in in this process.
#include "orvane/Err.h"
#include "orvane/communication/HttpServer.h"
#include "orvane/loading/AssetFolder.h"
#include "orvane/minigames/MiniGameAssets.h"
#include "orvane/minigames/MiniGameBoot.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGamePolling.h"
#include "orvane/minigames/MiniGameScene.h"
#include "orvane/minigames/MiniGameServer.h"
#include "orvane/minigames/seams/NullMiniGamePayments.h"
#include "shell/support/ServerShellTest.h"
#include "testing/runtime/native/ScriptedNetworkInfo.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <fstream>
#include <optional>

using orvane::MiniGame;
using orvane::Value;
using testing::HasSubstr;

namespace {

// Adds one to a count shared with the test at init(). The count lives outside the object, so the
// test can read it through its own pointer whoever owns the payments.
class CountingPayments : public orvane::NullMiniGamePayments {
public:
    CountingPayments(MiniGame* game, std::shared_ptr<int> inits)
        : NullMiniGamePayments(game), inits_(std::move(inits)) {}
    void init() override { ++*inits_; }

private:
    std::shared_ptr<int> inits_;
};

// Helpers over what the base fixture records. The UI calls belong to the current game and start
// empty after a reboot, while the dialogs, the log and the reboot count live on across games. A
// count read after a second boot may therefore include entries from the first.
class BootPipelineTest : public shell_testing::ServerShellTest {
protected:
    // The UI calls that begin with the prefix.
    std::vector<std::string> uiCalls(std::string_view prefix) const {
        std::vector<std::string> out;
        // rfind with position 0 tries the start of the text only, so it is a prefix test:
        // "progressSplash: " takes "progressSplash: 1" but no call that merely contains it.
        for (const std::string& call : game->recordingUi->calls)
            if (call.rfind(prefix, 0) == 0)
                out.push_back(call);
        return out;
    }
    std::string lastSplash() const {
        const auto& calls = game->recordingUi->calls;
        // Searches from the back, so the latest show or hide decides. The result is empty when the
        // splash was never touched.
        const auto found = std::find_if(calls.rbegin(), calls.rend(), [](const std::string& call) {
            return call.rfind("showSplash", 0) == 0 || call.rfind("hideSplash", 0) == 0;
        });
        return found == calls.rend() ? std::string() : *found;
    }
    std::vector<std::string> alerts() const {
        std::vector<std::string> out;
        // An alert is recorded as "alert: text|title", so one without a title ends in the bar.
        // Confirmations and other dialogs are skipped.
        for (const std::string& shown : dialogs->shown)
            if (shown.rfind("alert: ", 0) == 0)
                out.push_back(shown);
        return out;
    }
    // The index of the first log line holding the text; npos when none.
    std::size_t logIndex(std::string_view text) const {
        // npos is the largest size_t, so a stage that was never logged fails a comparison in which
        // it should come first.
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].find(text) != std::string::npos)
                return i;
        return std::string::npos;
    }
    // The stand-in serves a copy of content/ whose config.json the function changed.
    void serveConfig(const std::function<void(Json&)>& change) {
        const std::filesystem::path content = copyContent();
        const std::filesystem::path file = content / "config" / "config.json";
        Json config = Json::parse(std::ifstream(file));
        change(config);
        std::ofstream(file) << config.dump(2);
        restartStandIn(content);
    }
    // A first boot to ready, so that the configuration has a stored copy.
    void firstRun() {
        bootGame();
        // A failed ASSERT leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(runUntilReady());
        loop.advance(100);
    }
    // Reboots the fixture's game and runs until the next one exists.
    void rebootNow() {
        // The count is taken before the reboot, so its growth marks the new game. A prepareBoot
        // set before this call is applied to that new game.
        const int before = boots;
        game->booter->reboot();
        ASSERT_TRUE(runUntil([&] { return boots > before; }));
    }
    // A missing id reads as "null", a text the tests can compare with and print.
    std::string memberId() const { return game->member->me()->memberId.value_or("null"); }
};

TEST_F(BootPipelineTest, BootsToReady) {
    bootGame();
    ASSERT_TRUE(runUntilReady());
    loop.advance(100);

    // The extra time has passed by now, so a second run of the ready step would show up in either
    // count.
    EXPECT_EQ(game->readyRuns, 1);
    EXPECT_EQ(logCount("MiniGameBoot    ready"), 1u);
    // The stages in their order.
    const std::size_t init = logIndex("loadInit");
    const std::size_t login = logIndex("loadLogin");
    const std::size_t logged = logIndex("loadLogged");
    const std::size_t ready = logIndex("MiniGameBoot    ready");
    EXPECT_LT(init, login);
    EXPECT_LT(login, logged);
    EXPECT_LT(logged, ready);
    EXPECT_EQ(game->loadConnectedRuns, 1);
    // Server messages were still held when the game took over, and released after it.
    EXPECT_TRUE(game->messagesHeldAtReady);
    EXPECT_FALSE(game->polling->queuing());

    const auto progress = uiCalls("progressSplash: ");
    ASSERT_FALSE(progress.empty());
    // The last progress reported must be exactly 1, so the bar ends full.
    EXPECT_EQ(progress.back(), "progressSplash: 1");
    EXPECT_EQ(lastSplash(), "hideSplash");
    // The UI's steps in the boot's order.
    std::vector<std::string> steps;
    // The texts are compared whole: "showSplash: " matches only the splash without a message.
    // Comparing the full list afterwards also catches a step that ran twice.
    for (const std::string& call : game->recordingUi->calls)
        if (call == "setup" || call == "showSplash: " || call == "initScene" || call == "initAllAssets" ||
            call == "hideSplash")
            steps.push_back(call);
    EXPECT_EQ(steps, (std::vector<std::string>{"setup", "showSplash: ", "initScene", "initAllAssets", "hideSplash"}));
    EXPECT_EQ(*analytics, (std::vector<std::string>{"boot/load", "boot/ready"}));
    EXPECT_TRUE(alerts().empty());

    EXPECT_EQ(memberCount(), 1);
    std::vector<std::string> paths;
    for (const Json& request : requests())
        paths.push_back(request["path"].get<std::string>());
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/config/versions_light.json"), paths.end());
    // The version from the versions file goes into the name asked for: config.json at version
    // 25432 is requested as config_25432.json.
    EXPECT_NE(std::find(paths.begin(), paths.end(), "/config/config_25432.json"), paths.end());
    const Json connects = requestsTo("/connect");
    ASSERT_EQ(connects.size(), 1u);
    // Recorded request fields are texts, hence "true" and not a boolean.
    EXPECT_EQ(connects[0]["fields"]["firstConnection"], "true");
}

// ---- Build check ----

TEST_F(BootPipelineTest, ARequiredBuildStopsTheBootAtTheUpdatePage) {
    // The running build is 1.2, as the alert text shows, so a required 1.3 for this store is newer
    // and must stop the boot.
    serveConfig([](Json& config) {
        config["builds"] = {{"required", {{"playstore", 1.3}}}, {"urls", {{"playstore", "https://store.test/pwk"}}}};
    });
    bootGame();
    // Ready never comes here, so the wait is for the splash text. The further time gives a boot
    // that wrongly went on the chance to reach the login or ready, which the checks below would
    // see.
    ASSERT_TRUE(runUntil([&] { return lastSplash() == "showSplash: Update required"; }));
    loop.advance(1000);

    EXPECT_EQ(alerts(),
              (std::vector<std::string>{"alert: Update required to continue. (v1.2 / v1.3)|Update required"}));
    EXPECT_EQ(dialogs->alertButtons, (std::vector<std::string>{"Update"}));
    const auto& calls = native->calls();
    // Alerts are not held in this test, so the boot passes the alert and opens the address
    // configured for the same store key.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "openUrl https://store.test/pwk"), calls.end());
    EXPECT_EQ(uiCalls("showSimpleBackground").size(), 1u);
    EXPECT_EQ(lastSplash(), "showSplash: Update required");
    // The build check comes before the login, so a stopped boot must not have connected.
    EXPECT_TRUE(requestsTo("/connect").empty());
    EXPECT_EQ(game->readyRuns, 0);
    EXPECT_FALSE(logHolds("MiniGameBoot    ready"));
}

TEST_F(BootPipelineTest, ARecommendedBuildIsAnnouncedAndTheBootGoesOn) {
    // The same newer build, listed as recommended: one alert is shown, then the login and ready
    // follow as usual.
    serveConfig([](Json& config) { config["builds"] = {{"recommended", {{"playstore", 1.3}}}}; });
    bootGame();
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(alerts(), (std::vector<std::string>{"alert: A new version is available|Update available"}));
    EXPECT_EQ(uiCalls("hideSimpleBackground").size(), 1u);
    EXPECT_EQ(requestsTo("/connect").size(), 1u);
}

TEST_F(BootPipelineTest, BuildsOfAnotherDeviceAreNotChecked) {
    serveConfig([](Json& config) {
        // Builds are listed by store. Version 9 is far above 1.2 and would stop the boot if the
        // entry of another store were read for this device.
        config["builds"] = {{"required", {{"appstore", 9}}}, {"recommended", {{"appstore", 9}}}};
    });
    bootGame();
    ASSERT_TRUE(runUntilReady());
    EXPECT_TRUE(alerts().empty());
    EXPECT_TRUE(uiCalls("showSimpleBackground").empty());
}

// ---- Network gate and login ----

TEST_F(BootPipelineTest, WithoutTheNetworkRequiredAFailedLoginGoesOnWithTheLocalCopy) {
    firstRun();
    const std::string first = memberId();
    // Without this check, two boots that both lack a member would compare equal as "null" further
    // down.
    ASSERT_NE(first, "null");
    // The first run saved once, which writes the local copy.
    settle(game->member->save());
    // The server stops only after the first run and the save. The reboot then has a stored
    // configuration and a local member to work with, and the login is what fails.
    standIn->stop();
    rebootNow();
    ASSERT_TRUE(runUntilReady());
    EXPECT_TRUE(logHolds("relogin: connection failed but network not required"));
    EXPECT_TRUE(alerts().empty());
    EXPECT_EQ(memberId(), first) << "the member of the local copy";
    // The id without a session shows that the member came from the local copy and not from a
    // login.
    EXPECT_FALSE(game->member->me()->sid) << "not logged in";
}

TEST_F(BootPipelineTest, OfflineOnAFirstRunThePackagedConfigurationServesUnderTheEntrysValues) {
    const std::filesystem::path config = packageApp() / "config/config.json";
    Json packaged = Json::parse(std::ifstream(config));
    // This address must lose against the entry's own restUrl. The "packaged" mark next to it has
    // no rival in the entry, so finding it later proves that this file was the one read.
    packaged["restUrl"] = "https://example.org/rest";
    packaged["packaged"] = true;
    std::ofstream(config) << packaged.dump();
    // The first argument is the connection state. The flush delivers the change before the boot
    // starts.
    networkInfo->scriptChange(false, false);
    loop.flush();
    bootGame();
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(game->config["packaged"], true);
    EXPECT_EQ(game->config["restUrl"], restUrl());
    EXPECT_TRUE(logHolds("relogin: connection failed but network not required"));
    EXPECT_TRUE(requests().empty()) << requests().dump();
}

TEST_F(BootPipelineTest, TheNetworkGateAsksUntilTheNetworkIsBackThenReboots) {
    // The function is applied to each game that is made, so the option also holds for the games
    // after a reboot.
    prepareBoot = [](shell_testing::TestGame& made) { made.options.networkRequired = true; };
    firstRun();
    // A held alert stays open until closeAlert(), which lets the test look at the boot while it
    // waits for the answer.
    dialogs->holdAlerts = true;
    networkInfo->scriptChange(false, false);
    loop.flush();
    rebootNow();
    // This alert has no title, so its text ends in the bar.
    const std::string notConnected = "alert: Internet is required to continue.|";
    ASSERT_TRUE(runUntil([&] { return alerts().size() == 1; }));
    EXPECT_EQ(alerts().back(), notConnected);
    EXPECT_EQ(dialogs->alertButtons.back(), "OK");
    // Closed while still offline: the same question again, and no reboot.
    const int booted = boots;
    ASSERT_TRUE(dialogs->closeAlert());
    ASSERT_TRUE(runUntil([&] { return alerts().size() == 2; }));
    EXPECT_EQ(alerts().back(), notConnected);
    loop.advance(100);
    EXPECT_EQ(boots, booted);
    // Closed once online: one reboot, and that boot goes through.
    networkInfo->scriptChange(true, false);
    loop.flush();
    // Holding ends before the close, so a further alert would not be left waiting. The final count
    // of two shows that none came.
    dialogs->holdAlerts = false;
    ASSERT_TRUE(dialogs->closeAlert());
    ASSERT_TRUE(runUntil([&] { return boots == booted + 1; }));
    ASSERT_TRUE(runUntilReady());
    loop.advance(100);
    // Checked again after more time, because a second reboot could still have followed the one
    // waited for.
    EXPECT_EQ(boots, booted + 1);
    EXPECT_EQ(alerts().size(), 2u);
}

TEST_F(BootPipelineTest, WithTheNetworkRequiredAFailedLoginIsALoadingErrorWithoutReport) {
    prepareBoot = [](shell_testing::TestGame& made) { made.options.networkRequired = true; };
    firstRun();
    // The fault is set for two requests, so a login tried once more would meet it too.
    fail({{"path", "/connect"}, {"mode", "http500"}, {"count", "2"}});
    // Empties the list of recorded requests, so the checks below see only what the reboot sent.
    requests(true);
    dialogs->holdAlerts = true;
    rebootNow();
    ASSERT_TRUE(runUntil([&] { return !alerts().empty(); }));
    loop.advance(100);
    // The login failed, so the id in the message is the one the first run stored. Only the
    // beginning of the error is fixed here.
    EXPECT_THAT(alerts().front(), HasSubstr("alert: ID: " + memberId() + "\nError: "));
    EXPECT_THAT(alerts().front(), HasSubstr("|Loading error"));
    EXPECT_TRUE(logHolds("request.failed"));
    // A connection failure is shown to the player but not sent to the server as a report, unlike
    // the "test.failed" error in the failure handler's test.
    EXPECT_TRUE(requestsTo("/log/error").empty());
    EXPECT_TRUE(reports().empty());
}

TEST_F(BootPipelineTest, WithTheNetworkRequiredAStoppedServerIsALoadingError) {
    prepareBoot = [](shell_testing::TestGame& made) { made.options.networkRequired = true; };
    firstRun();
    // Here no HTTP answer comes at all, where the test before gets a status 500. Both must end in
    // the same kind of alert.
    standIn->stop();
    dialogs->holdAlerts = true;
    rebootNow();
    ASSERT_TRUE(runUntil([&] { return !alerts().empty(); }));
    EXPECT_THAT(alerts().front(), HasSubstr("|Loading error"));
    EXPECT_EQ(lastSplash(), "showSplash: Error loading game");
    // The game is the one made by the reboot, so the ready step of the first run does not count
    // here.
    EXPECT_EQ(game->readyRuns, 0);
}

// ---- Failure handler ----

TEST_F(BootPipelineTest, AFailedLoadShowsTheErrorAndRebootsOnceWhenClosed) {
    // The counter is shared, because the function runs again for the rebooted game and must
    // remember the first. It goes from 0 to 1 on the first game, which gets the failing step; the
    // next game returns early and loads normally.
    auto failures = std::make_shared<int>(0);
    prepareBoot = [failures](shell_testing::TestGame& made) {
        if (*failures > 0)
            return;
        ++*failures;
        made.onLoadConnected = [] { return orvane::Promise<bool>::rejectedWith("test.failed"); };
    };
    // With the alert held, the test can show that no reboot happens while the message is still
    // open.
    dialogs->holdAlerts = true;
    bootGame();
    ASSERT_TRUE(runUntil([&] { return !alerts().empty(); }));
    loop.advance(100);
    EXPECT_EQ(alerts(), (std::vector<std::string>{"alert: ID: " + memberId() + "\nError: test.failed|Loading error"}));
    EXPECT_EQ(lastSplash(), "showSplash: Error loading game");
    EXPECT_NE(std::find(analytics->begin(), analytics->end(), "boot/error"), analytics->end());
    // The first boot is not counted, so 0 means that nothing has rebooted yet.
    EXPECT_EQ(boots, 0);
    // The log went to the server, titled with the error.
    ASSERT_TRUE(runUntil([&] { return reports().size() == 1; }));
    EXPECT_EQ(reports()[0]["title"], "test.failed");
    EXPECT_EQ(reports()[0]["memberId"], memberId());

    dialogs->holdAlerts = false;
    // Closing the alert is what starts the reboot. The second game has no failing step and reaches
    // ready.
    ASSERT_TRUE(dialogs->closeAlert());
    ASSERT_TRUE(runUntil([&] { return boots == 1; }));
    ASSERT_TRUE(runUntilReady());
    loop.advance(100);
    EXPECT_EQ(boots, 1);
}

TEST_F(BootPipelineTest, ALoadCancelledByARebootShowsNothing) {
    prepareBoot = [](shell_testing::TestGame& made) {
        // The rejection carries the code used for a reboot, which the failure handler must tell
        // apart from a real error. No reboot really takes place, so the boot simply ends in
        // silence.
        made.onLoadConnected = [] { return orvane::Promise<bool>::rejectedWith(std::string(orvane::Err::REBOOTING)); };
    };
    bootGame();
    // Neither ready nor an alert will come, so the run of the failing step is the only thing to
    // wait for.
    ASSERT_TRUE(runUntil([&] { return game->loadConnectedRuns == 1; }));
    loop.advance(1000);
    EXPECT_TRUE(alerts().empty());
    EXPECT_NE(lastSplash(), "showSplash: Error loading game");
    EXPECT_EQ(boots, 0);
    EXPECT_EQ(game->readyRuns, 0);
}

TEST_F(BootPipelineTest, ADisplayThatCannotStartIsASceneFailure) {
    auto first = std::make_shared<bool>(true);
    prepareBoot = [first](shell_testing::TestGame& made) {
        // exchange returns the old value and stores false, so only the first game loses its
        // surface and a game made by a later reboot keeps its own.
        if (std::exchange(*first, false))
            made.scene->surface = nullptr;
    };
    bootGame();
    ASSERT_TRUE(runUntil([&] { return !alerts().empty(); }));
    // The first alert is checked, not the whole list, since the alert is not held and the boot may
    // go on from it.
    EXPECT_THAT(alerts().front(), HasSubstr("load.sceneFailed"));
    EXPECT_TRUE(logHolds("loadInit: scene failed"));
}

// ---- Language ----

struct LanguageRow {
    // This and the next four fields are put into the game before it boots: the languages offered,
    // the fallback, the member's own language, the configuration's and the testing one. An empty
    // one sets nothing or clears the value.
    std::vector<std::string> languages;
    std::optional<std::string> fallback;
    std::optional<std::string> member;
    std::optional<std::string> configLang;
    std::optional<std::string> testingLang;
    // Taken out of the package.
    std::optional<std::string> missing;
    // The language of the loaded table, "none" when no table could be loaded. It can differ from
    // what the member is given: a missing "de" file without a fallback leaves "none" here and "de"
    // there.
    std::string table;
    // What the member and the theme are given.
    std::string given;
    // A text of the table: "lib.general.cancel".
    std::string cancel;
};

class BootLanguageTest : public BootPipelineTest, public testing::WithParamInterface<LanguageRow> {};

TEST_P(BootLanguageTest, TheTableHoldsTheMembersLanguageOrTheFallback) {
    const LanguageRow& row = GetParam();
    const std::filesystem::path app = packageApp();
    // The file must go before the boot, which is when the table is loaded.
    if (row.missing)
        std::filesystem::remove(app / "assets/lang" / (*row.missing + ".json"));
    // row is a reference, but capturing it by value copies the whole struct, so the stored
    // function does not depend on the parameter object.
    prepareBoot = [row](shell_testing::TestGame& made) {
        made.options.languages = row.languages;
        made.options.langFallback = row.fallback;
        made.member->me()->language = row.member;
        // Set only when the row has a value, so that the key stays absent instead of holding null.
        if (row.configLang)
            made.config["lang"] = *row.configLang;
        made.testing.memberLanguage = row.testingLang;
    };
    bootGame();
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(game->lang.language(), row.table);
    EXPECT_EQ(game->lang.t("lib.general.cancel"), row.cancel);
    EXPECT_EQ(game->member->me()->language, row.given);
    EXPECT_EQ(game->theme()->lang(), row.given);
}

// The rows show the order of choice. A member's "en" gives way to "fr" when only "fr" is offered,
// to the configuration's "en" over a member's "fr", and to a testing "fr" over a member's "en".
// With the "fr" file missing, the fallback "en" goes to the table, the member and the theme alike.
// Without a table, a text comes back as its key in "!{...}".
INSTANTIATE_TEST_SUITE_P(Rows, BootLanguageTest,
                         testing::Values(LanguageRow{{"en"}, {}, "en", {}, {}, {}, "en", "en", "Cancel"},
                                         LanguageRow{{"fr"}, {}, "en", {}, {}, {}, "fr", "fr", "Annuler"},
                                         LanguageRow{{"en", "fr"}, {}, "fr", "en", {}, {}, "en", "en", "Cancel"},
                                         LanguageRow{{"en", "fr"}, {}, "en", {}, "fr", {}, "fr", "fr", "Annuler"},
                                         LanguageRow{{"en", "fr"}, "en", "fr", {}, {}, "fr", "en", "en", "Cancel"},
                                         LanguageRow{
                                             {"de"}, {}, "en", {}, {}, "de", "none", "de", "!{lib.general.cancel}"}));

// ---- Configuration merge ----

TEST_F(BootPipelineTest, TheConfigurationMergesFilesUnderTheEntryUnderTheLoginReply) {
    serveConfig([](Json& config) {
        // One key for each case of the merge: set by the file alone, by file and entry, as a list,
        // as a value that counts as false, and as a nested object.
        config["merge"] = {{"file", "file"},    {"entry", "file"}, {"login", "file"},
                           {"list", {1, 2, 3}}, {"zero", 5},       {"false", true},
                           {"empty", "x"},      {"null", 1},       {"deep", {{"a", 1}, {"b", 1}}}};
    });
    auto inits = std::make_shared<int>(0);
    prepareBoot = [inits](shell_testing::TestGame& made) {
        made.payments = std::make_shared<CountingPayments>(&made, inits);
        // The entry's 0, false, empty text and null must replace the file's values. A merge that
        // tested for truth instead of presence would keep 5, true, "x" and 1.
        made.config["merge"] = {{"entry", "entry"}, {"login", "entry"}, {"list", {9}},     {"zero", 0},
                                {"false", false},   {"empty", ""},      {"null", nullptr}, {"deep", {{"b", 2}}}};
    };
    bootGame();
    ASSERT_TRUE(runUntilReady());
    // Lists merge by position: [9] over [1, 2, 3] gives [9, 2, 3]. Objects merge by key, so deep
    // keeps "a" from the file and takes "b" from the entry.
    const Value expected = Value::parse(R"({"file": "file", "entry": "entry", "login": "entry", "list": [9, 2, 3],
        "zero": 0, "false": false, "empty": "", "null": null, "deep": {"a": 1, "b": 2}})");
    EXPECT_EQ(game->config["merge"], expected);
    EXPECT_FALSE(game->config.contains("versions"));
    EXPECT_EQ(game->config["serverId"], 48);
    EXPECT_EQ(game->config["restUrl"], restUrl());

    // A configuration in a login reply wins over both, and the payments read it again.
    const int before = *inits;
    // Hands the member a reply directly, with its own id, so it stays the same member and only the
    // configuration is new.
    game->member->fromJSON(Value{{"memberId", memberId()}, {"config", {{"merge", {{"login", "login"}}}}}});
    EXPECT_EQ(game->config["merge"]["login"], "login");
    // The reply names only "login", so its neighbour must survive: the reply is merged in and does
    // not replace the whole object.
    EXPECT_EQ(game->config["merge"]["entry"], "entry");
    EXPECT_EQ(*inits, before + 1);
}

TEST_F(BootPipelineTest, VersionsGoToTheAssetsAndAStaticUrlBecomesTheLastFolder) {
    const std::filesystem::path content = copyContent();
    // Gives en.json the version 2, so the file is later asked for as en_2.json.
    std::ofstream(content / "config/versions_light.json")
        << R"({"config": {"config.json": 25432}, "assets": {"lang": {"en.json": 2}}})";
    restartStandIn(content);
    // The entry's remote folder is nowhere: only the configuration's staticUrl can serve the file.
    remoteAssets = "http://127.0.0.1:9/assets/";
    const std::string staticUrl = standInUrl() + "/assets/";
    prepareBoot = [staticUrl](shell_testing::TestGame& made) { made.config["staticUrl"] = staticUrl; };
    bootGame();
    ASSERT_TRUE(runUntilReady());
    // Each folder points to the next one to try. Following the pointers to the end finds the
    // folder that is asked last.
    const orvane::AssetFolder* last = game->options.assetsCustomFolder.get();
    while (last->fallback())
        last = last->fallback().get();
    EXPECT_EQ(last->url(), staticUrl);
    EXPECT_EQ(requestsTo("/assets/lang/en_2.json").size(), 1u);
    EXPECT_EQ(game->lang.language(), "en");
    // The nested names of the versions file become one path: assets, lang and en.json give
    // "assets/lang/en.json".
    EXPECT_EQ(game->assets->versions().at("assets/lang/en.json"), 2u);
    EXPECT_FALSE(game->config.contains("versions"));
}

TEST_F(BootPipelineTest, PlainHttpAddressesServeOnlyThisMachine) {
    struct Row {
        const char* name;
        std::optional<std::string> restUrl;
        std::optional<std::string> restUrlHttp;
        std::optional<std::string> dataUrl;
        std::optional<std::string> staticUrl;
        bool ready;
    };
    const std::string here = restUrl();
    const std::string elsewhere = "http://example.org/rest";
    // A plain http restUrl on another host is passed over, and the boot goes on only when
    // restUrlHttp names this machine. A dataUrl elsewhere stops the boot as well. A staticUrl
    // elsewhere is left out, and the boot still gets ready.
    for (const Row& row :
         {Row{"loopback", here, {}, here, {}, true}, Row{"http elsewhere", elsewhere, {}, here, {}, false},
          Row{"the plain address on this machine", elsewhere, here, here, {}, true},
          Row{"a plain address elsewhere", elsewhere, elsewhere, here, {}, false},
          Row{"content elsewhere", here, {}, elsewhere, {}, false},
          Row{"static files elsewhere", here, {}, here, "http://example.org/assets/", true}}) {
        SCOPED_TRACE(row.name);
        // The dialogs outlive the game of each row, so an alert of the row before would end the
        // wait below at once.
        dialogs->shown.clear();
        prepareBoot = [row](shell_testing::TestGame& made) {
            // The fixture fills in these addresses itself. They are erased first so that a value
            // missing from the row is really missing.
            made.config.erase("restUrl");
            made.config.erase("dataUrl");
            for (const auto& [key, value] :
                 {std::pair{"restUrl", row.restUrl}, std::pair{"restUrlHttp", row.restUrlHttp},
                  std::pair{"dataUrl", row.dataUrl}, std::pair{"staticUrl", row.staticUrl}})
                if (value)
                    made.config[key] = *value;
            made.onLoadConnected = [] { return orvane::Promise<bool>::resolvedWith(true); };
        };
        dialogs->holdAlerts = true;
        // The log grows over all rows, so each row compares the counts before and after its own
        // boot.
        const std::size_t missingBefore = logCount("initServer: missing restUrlHttp in config");
        const std::size_t refusedBefore = logCount("initServer: dataUrl in config is refused");
        bootGame();
        // Ends on either outcome. In a refused row the held alert keeps the failed game in place
        // for the checks.
        ASSERT_TRUE(runUntil([&] { return game->readyRuns > 0 || !alerts().empty(); }));
        EXPECT_EQ(game->readyRuns > 0, row.ready);
        if (!row.ready) {
            EXPECT_THAT(alerts().front(), HasSubstr("load.configInitFailed"));
            // The message names the address refused.
            const bool content = row.dataUrl == elsewhere;
            EXPECT_EQ(logCount("initServer: missing restUrlHttp in config") > missingBefore, !content);
            EXPECT_EQ(logCount("initServer: dataUrl in config is refused") > refusedBefore, content);
        } else {
            // In the row whose restUrl lies elsewhere, this proves that restUrlHttp was taken in
            // its place.
            EXPECT_EQ(game->server->http->url, here);
        }
        if (row.staticUrl) {
            const orvane::AssetFolder* last = game->options.assetsCustomFolder.get();
            while (last->fallback())
                last = last->fallback().get();
            EXPECT_EQ(last->url(), standInUrl() + "/assets/") << "the tail keeps its address";
        }
        // Drops the alert a refused row left open before its game goes, so it cannot carry over
        // into the next row.
        dialogs->held.clear();
        game.reset();
    }
}

// ---- The start query ----

TEST_F(BootPipelineTest, TheStartQuerysCodeIsTakenOutAndTheLoginAsksBeforeUsingIt) {
    // Another account, whose code arrives in the start query.
    auto other = makeServerGame();
    // A real login gives the second account an id and a code known to the server. Its game is
    // dropped before the boot under test.
    login(*other);
    const std::string otherId = other->member->me()->memberId.value_or("");
    const std::string otherCode = other->member->me()->c.value_or("");
    other.reset();
    prepareBoot = [otherCode](shell_testing::TestGame& made) {
        made.config["query"] = {{"c", otherCode}, {"ref", "mail"}};
    };
    // One prepared answer, yes, for the single question expected about switching accounts.
    dialogs->answers = {true};
    bootGame();
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(game->config["query"], Value({{"ref", "mail"}})) << "the code leaves the query";
    ASSERT_EQ(dialogs->shown.size(), 1u);
    EXPECT_THAT(dialogs->shown[0], HasSubstr("Switch account"));
    EXPECT_EQ(memberId(), otherId);
    // The code led to the existing account. A boot that ignored it would have registered a second
    // member.
    EXPECT_EQ(memberCount(), 1);
}

// ---- Testing switches ----

TEST_F(BootPipelineTest, ATestingLoginCodeIsWarnedAboutAndTheBootGoesOn) {
    firstRun();
    // The code of the member just made, so the login with it must find that member again and not
    // make another.
    const std::string code = game->member->me()->c.value_or("");
    ASSERT_FALSE(code.empty());
    prepareBoot = [code](shell_testing::TestGame& made) { made.testing.loginC = code; };
    // The testing value is put into the next game only, so the first run was a normal login.
    rebootNow();
    ASSERT_TRUE(runUntilReady());
    EXPECT_EQ(alerts(),
              (std::vector<std::string>{"alert: WARNING: release build with dangerous testing values: loginC|"}));
    EXPECT_EQ(memberCount(), 1);
    EXPECT_EQ(game->member->me()->c, code);
}

} // namespace
