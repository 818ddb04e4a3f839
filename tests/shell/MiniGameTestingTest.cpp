/*
 * Checks which testing values count as unsafe, that a forced assets definition outlives a reboot,
 * and who may use testing. Permission comes from two sources that are combined with "or": the
 * static switch, and the member list in the game's config compared with the current member's id.
 * As the switch is static and not part of a game, each permission test sets it before asking.
 */
#include "orvane/minigames/MiniGameTesting.h"

#include "orvane/minigames/MiniGameMember.h"
#include "shell/support/ShellTest.h"

#include <functional>

using orvane::MiniGameTesting;

namespace {

using MiniGameTestingTest = shell_testing::ShellTest;

TEST_F(MiniGameTestingTest, UnsafeValuesAreTheForcedDefinitionAndTheReleaseSwitchesChanged) {
    struct Row {
        const char* name;
        std::function<void(MiniGameTesting&)> change;
        std::vector<std::string> unsafe;
    };
    const Row rows[] = {
        {"fresh", [](MiniGameTesting&) {}, {}},
        {"payer alone", [](MiniGameTesting& t) { t.adsIsPayer = true; }, {}},
        {"push and code",
         [](MiniGameTesting& t) {
             // Set in the opposite order to the expected list. The comparison is order-sensitive,
             // so the order of the names comes from getUnsafeValues and not from the order of the
             // changes.
             t.pushTesting = true;
             t.loginC = "Rbo1";
         },
         {"loginC", "pushTesting"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        game = makeGame();
        row.change(game->testing);
        EXPECT_EQ(game->testing.getUnsafeValues(), row.unsafe);
    }
}

TEST_F(MiniGameTestingTest, AForcedDefinitionSurvivesIntoTheNextGameObject) {
    game = makeGame();
    game->testing.setAssetsDefinition("LD");
    game->booter->reboot();
    loop.advance(10);
    // The reboot is carried out on the loop. Without this stop, the checks below could pass on the
    // old game, which holds the definition anyway.
    ASSERT_EQ(boots, 1);
    EXPECT_EQ(game->testing.assetsDefinition(), "LD");
    EXPECT_EQ(game->testing.getUnsafeValues(), (std::vector<std::string>{"assetsDefinition"}));
}

TEST_F(MiniGameTestingTest, WithoutATestingEntryTestingIsAllowedExactlyWhenTheSwitchIsOn) {
    game = makeGame();
    ASSERT_FALSE(game->config.contains("testing"));
    for (const bool enabled : {false, true}) {
        MiniGameTesting::ENABLED = enabled;
        EXPECT_EQ(game->isTestingAllowed(), enabled);
    }
}

TEST_F(MiniGameTestingTest, AListedTesterIsAllowedWhateverTheSwitchAndOthersFollowIt) {
    game = makeGame();
    game->member->me()->memberId = "17";
    struct Row {
        const char* name;
        orvane::Value members;
        bool listed;
    };
    // An entry has to equal the whole id, so "170" does not match "17", while the number 17 does.
    // A bare "17" outside a list matches nobody.
    const Row rows[] = {
        {"listed", orvane::Value::array({"3", "17"}), true},
        {"listed as a number", orvane::Value::array({3, 17}), true},
        {"not listed", orvane::Value::array({"3", "170"}), false},
        {"empty", orvane::Value::array(), false},
        {"not a list", "17", false},
    };
    for (const Row& row : rows) {
        game->config["testing"] = {{"members", row.members}};
        for (const bool enabled : {false, true}) {
            MiniGameTesting::ENABLED = enabled;
            // With the switch off the list alone decides; with it on, even the unlisted rows are
            // allowed.
            EXPECT_EQ(game->isTestingAllowed(), row.listed || enabled) << row.name << " " << enabled;
        }
    }
    // A member without an id is no tester.
    game->member->me()->memberId.reset();
    // The switch is off here, so the list is the only way in, and a missing id matches none of its
    // entries.
    game->config["testing"] = {{"members", orvane::Value::array({"17"})}};
    MiniGameTesting::ENABLED = false;
    EXPECT_FALSE(game->isTestingAllowed());
}

} // namespace
