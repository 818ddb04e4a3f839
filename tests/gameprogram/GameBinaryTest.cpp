// The game program itself, run as a player runs it: headless to ready against the stand-in it
// starts in its own process, then the refusals of its settings and of its server, and its ready screen.
#include "ProgramRun.h"
#include "common/SourceRoot.h"
#include "common/TempDir.h"
#include "devserver/Database.h"
#include "runtime/native/Settings.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

using gameprogram_test::Outcome;

// Each test has its own data folder: runs within one test share their stored data, and separate
// tests share none.
class GameBinaryTest : public ::testing::Test {
protected:
    // The game with the arguments, its data in the fixture's folder; stdout and stderr together.
    Outcome game(const std::string& arguments) {
        return gameprogram_test::runProgram(GAME_BINARY, data.path(), arguments);
    }

    // Gathers the named settings plus each event token, which the file keeps as a JSON object
    // inside a string. A missing name yields an empty value, and searching for an empty string
    // matches at position 0, so the checks that use this list fail instead of passing unnoticed.
    static std::vector<std::string> secrets() {
        rt::Settings settings;
        settings.mergeFile(testsupport::sourceRoot() / "settings.sample.json");
        std::vector<std::string> values;
        for (const char* name : {"billingPublicKey", "pushSenderId", "socialAppId", "webAnalyticsTrackingId",
                                 "attributionAppToken", "attributionAppSecret", "analyticsAppKey"})
            values.push_back(settings.get(name, ""));
        const auto tokens = nlohmann::json::parse(settings.get("attributionEventTokens", "{}"));
        for (const auto& [key, token] : tokens.items())
            values.push_back(token.get<std::string>());
        return values;
    }

    // Reads the database the program left in its data folder. It is called after game() has
    // returned, when the program has ended. The count query gives one row even for an empty table,
    // so a single step() is enough before reading column 0.
    std::int64_t members() {
        devserver::Database db(data.path() / "orvane" / "devserver.sqlite");
        return db.transaction([&] {
            auto count = db.prepare("SELECT count(*) FROM members");
            count.step();
            return count.integer(0);
        });
    }

    testing_support::TempDir data;
};

TEST_F(GameBinaryTest, BootsHeadlessToReadyTwiceAsOneMemberWithNoSecretInItsOutput) {
    const Outcome first = game("--headless --exit-on-ready --settings settings.sample.json");
    ASSERT_EQ(first.status, 0) << first.output;
    EXPECT_NE(first.output.find("game: ready"), std::string::npos) << first.output;
    EXPECT_EQ(members(), 1);
    // The second run starts on the data of the first. A count still at 1 shows that it came back
    // as the stored member and did not create another.
    const Outcome second = game("--headless --exit-on-ready --settings settings.sample.json");
    ASSERT_EQ(second.status, 0) << second.output;
    EXPECT_EQ(members(), 1);
    for (const auto& secret : secrets()) {
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(first.output.find(secret), std::string::npos) << "the output holds a setting's value";
    }
}

TEST_F(GameBinaryTest, AStartThatFailsPrintsItsErrorAndExitsOneInsteadOfRebooting) {
    // Nothing listens on the discard port of this machine.
    const Outcome failed =
        game("--headless --exit-on-ready --settings settings.sample.json --server http://127.0.0.1:9");
    // Status 1 means the settings were accepted and the start then failed; refused settings end
    // with 2, as in the tests below.
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_NE(failed.output.find("game: the start failed"), std::string::npos) << failed.output;
    EXPECT_EQ(failed.output.find("game: ready"), std::string::npos) << failed.output;
}

TEST_F(GameBinaryTest, TheReadyScreenAsThePlayerSeesItFirst) {
    const auto file = data.path() / "ready.png";
    // Without --exit-on-ready, it is the screenshot that ends this run; game() returns only once
    // the program has exited.
    const Outcome shot = game("--headless --settings settings.sample.json --screenshot '" + file.string() + "'");
    ASSERT_EQ(shot.status, 0) << shot.output;
    // The village behind the story's bands at the introduction's first pause. The fountain plays
    // its own animations on the real clock, so its jet varies from run to run; the rest counts.
    screenshot::ImageDiff::Tolerance moving;
    moving.channel = 48;
    // For scale, 0.005 of a 540 by 960 shot is 2592 pixels out of 518400.
    moving.fraction = 0.005;
    gameprogram_test::expectShot(file, 540, 960, "game_ready", moving);
}

TEST_F(GameBinaryTest, TheProgramHoldsNoneOfTheSampleSecrets) {
    std::ifstream in(GAME_BINARY, std::ios::binary);
    const std::string binary{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that could not be opened would read as an empty string, in which no secret is found,
    // so the size is checked before the search means anything.
    ASSERT_GT(binary.size(), 1000u);
    for (const auto& secret : secrets())
        EXPECT_EQ(binary.find(secret), std::string::npos) << "the binary holds a setting's value";
}

TEST_F(GameBinaryTest, RefusesSettingsWithoutTheStoreKeyAndAPlainRemoteServer) {
    auto json = nlohmann::ordered_json::parse(std::ifstream(testsupport::sourceRoot() / "settings.sample.json"));
    // Only this key is removed from an otherwise complete file, so the refusal can only be about
    // it.
    json.erase("billingPublicKey");
    const auto partial = data.path() / "partial.json";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(partial) << json.dump();
    const Outcome missing = game("--headless --exit-on-ready --settings '" + partial.string() + "'");
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_NE(missing.output.find("setting billingPublicKey: missing"), std::string::npos) << missing.output;

    const Outcome plain = game("--headless --exit-on-ready --settings settings.sample.json --server http://192.0.2.1/");
    EXPECT_EQ(plain.status, 2) << plain.output;
    EXPECT_NE(plain.output.find("--server: plain http is allowed to this machine only"), std::string::npos)
        << plain.output;

    const Outcome none = game("--headless --exit-on-ready --settings '" + (data.path() / "none.json").string() + "'");
    EXPECT_EQ(none.status, 2) << none.output;
    EXPECT_NE(none.output.find("not found"), std::string::npos) << none.output;
}

TEST_F(GameBinaryTest, SetsUpTheDesktopStoreWithTheTestKeyBesideItsSettingsFileAndRefusesABrokenOne) {
    // The settings in a folder of their own, the store's key named beside them.
    auto json = nlohmann::ordered_json::parse(std::ifstream(testsupport::sourceRoot() / "settings.sample.json"));
    const auto folder = data.path() / "elsewhere";
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(testsupport::fixturesRoot() / "devserver" / "test_store_private.pem",
                               folder / "store.pem");
    // Overwrites the one settings file and returns the arguments that point to it. The arguments
    // are the same each time, so every write must be followed by its run before the next write.
    const auto write = [&](const nlohmann::ordered_json& settings) {
        std::ofstream(folder / "settings.json") << settings.dump();
        return "--headless --exit-on-ready --verbose --settings '" + (folder / "settings.json").string() + "'";
    };
    // The key is named without a folder while the program runs from the source root, so it is
    // found only if the name is resolved against the settings file's folder.
    json["billingPrivateKey"] = "store.pem";
    const Outcome ready = game(write(json));
    ASSERT_EQ(ready.status, 0) << ready.output;
    EXPECT_NE(ready.output.find("setup ok"), std::string::npos) << ready.output;
    EXPECT_EQ(ready.output.find("AndroidIAB not supported"), std::string::npos) << ready.output;
    for (const auto& secret : secrets())
        EXPECT_EQ(ready.output.find(secret), std::string::npos) << "the output holds a setting's value";

    const struct {
        const char* setting;
        const char* value;
        const char* said;
    } broken[] = {
        {"billingConfirm", "maybe", "billingConfirm:"},
        {"billingPrivateKey", "missing.pem", "billingPrivateKey: cannot read"},
        {"billingCatalogue", "{}", "billingCatalogue: not a JSON list"},
    };
    for (const auto& b : broken) {
        SCOPED_TRACE(b.setting);
        // Each round starts from a copy of the settings that just worked and breaks one, so no
        // earlier fault carries over.
        auto changed = json;
        changed[b.setting] = b.value;
        const Outcome refused = game(write(changed));
        EXPECT_EQ(refused.status, 2) << refused.output;
        EXPECT_NE(refused.output.find(b.said), std::string::npos) << refused.output;
    }
}

} // namespace
