/*
 * Checks the episode's level documents from two sides. Uses walks the raw JSON and gathers the
 * kinds that appear, which are then compared with the complete list expected of the episode. The
 * other tests play the same documents through levelrun() and look at the viewport, the countdown
 * and the final result. Several expectations name a file, a seed or a board position, so editing a
 * level can require new values here.
 */
#include "levelrun/ExitCodes.h"
#include "levelrun/LevelRunSupport.h"
#include "orvane/utils/Value.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace {

using levelrun::ExitCodes;
using levelrun_test::contentLevels;
using levelrun_test::levelrun;
using levelrun_test::lines;
using orvane::Value;

// A file that cannot be opened gives an empty stream, and parsing that throws, which fails the
// calling test.
Value read(const std::string& path) {
    std::ifstream in(path);
    return Value::parse(in);
}

// What the episode's documents use, gathered from every gem template, cell and key.
struct Uses {
    // Plain string gems are reduced to two kinds: "!?" counts as joker and every other string,
    // such as a colour, as normal.
    std::set<std::string> gems;
    std::set<std::string> powers;
    std::set<std::string> props;
    std::set<std::string> cells;
    std::set<std::string> objectives;
    // Once set by one document these stay set, so a single large level is enough for the whole
    // episode.
    bool wider = false;
    bool taller = false;

    // Records one gem template and then descends into the templates nested in it, through gem,
    // content and generation. Anything that is neither a string nor an object, such as the null
    // passed for an absent gem, ends the descent.
    void gem(const Value& t) {
        if (t.is_string()) {
            gems.insert(t == "!?" ? "joker" : "normal");
            return;
        }
        if (!t.is_object())
            return;
        std::string type = t.value("type", std::string("normal"));
        // The wrapper flag replaces the type, so a template with "type": "box" and "wrapper": true
        // counts as a wrapper and not as a box.
        if (t.value("wrapper", false))
            type = "wrapper";
        gems.insert(type);
        // A power is written either as an object carrying powerType or directly as a string; both
        // end up in the same set.
        if (t.contains("power"))
            powers.insert(t["power"].is_object() ? t["power"].value("powerType", std::string())
                                                 : t["power"].get<std::string>());
        // A bomb may come without a power entry, so its type alone counts as the bomb power.
        if (type == "bomb")
            powers.insert("bomb");
        for (const Value& p : t.value("props", Value::array()))
            props.insert(p.value("type", std::string()));
        if (t.contains("gem"))
            gem(t["gem"]);
        if (t.contains("content"))
            gem(t["content"]);
        if (t.contains("generation"))
            gem(t["generation"].value("gem", Value()));
    }

    // size, cells, objectives and each objective's type are read with [] on a const value and
    // therefore must be present. Optional parts go through contains() or value() with a default.
    void document(const Value& d) {
        wider = wider || d["size"][0].get<int>() > 9;
        taller = taller || d["size"][1].get<int>() > 12;
        for (const Value& c : d["cells"]) {
            // A cell takes one of three forms: null for a disabled cell, an object with cell
            // properties, or a bare gem.
            if (c.is_null()) {
                cells.insert("disabled");
            } else if (c.is_object()) {
                // One cell can add several kinds: {"gen": true} has no gem, so it counts as both
                // "empty" and "gen".
                if (!c.contains("gem"))
                    cells.insert("empty");
                for (const char* key : {"gen", "drop"})
                    if (c.value(key, false))
                        cells.insert(key);
                if (c.contains("layer"))
                    cells.insert(c["layer"].value("type", std::string()) == "spreader" ? "spreader layer" : "layer");
                if (c.contains("convey"))
                    cells.insert("convey " + std::to_string(c["convey"].get<int>()));
                gem(c.value("gem", Value()));
            } else {
                gem(c);
            }
        }
        // An array is a plain wall. An object with lives 0 is a lasting wall, and one with other
        // lives, or with none given, is a wall of lives.
        for (const Value& w : d.value("walls", Value::array()))
            cells.insert(w.is_array() ? "wall" : w.value("lives", 1) == 0 ? "lasting wall" : "wall of lives");
        if (d.contains("teleporters"))
            cells.insert("teleporter");
        for (const Value& o : d["objectives"]) {
            objectives.insert(o["type"].get<std::string>());
            if (o.contains("hidden"))
                cells.insert("hidden");
        }
        for (const Value& rule : d.value("generation", Value::array())) {
            gem(rule.value("gem", Value()));
        }
    }
};

TEST(Content, TheEpisodeUsesEveryKindOfTheRules) {
    Uses uses;
    for (const std::string& path : contentLevels())
        uses.document(read(path));
    using Set = std::set<std::string>;
    // The sets are compared for equality, so a kind that disappears from the episode fails the
    // test and so does a new one that is not listed.
    EXPECT_EQ(uses.gems, (Set{"blocker", "bomb", "box", "chest", "collectible", "creeper", "drop", "generator",
                              "invisible", "joker", "multicell", "normal", "powerful", "spreader", "wrapper"}));
    EXPECT_EQ(uses.powers, (Set{"+", "bomb", "f", "h", "v", "x", "z"}));
    EXPECT_EQ(uses.props, (Set{"ticking"}));
    EXPECT_EQ(uses.cells,
              (Set{"convey 0", "convey 1", "convey 2", "convey 3", "convey 4", "disabled", "drop", "empty", "gen",
                   "hidden", "lasting wall", "layer", "spreader layer", "teleporter", "wall", "wall of lives"}));
    // The cameras follow these: drop, layerSpread, layer, hidden and gem, and the default one.
    EXPECT_EQ(uses.objectives, (Set{"drop", "gem", "gemDyna", "hidden", "infinite", "layer", "layerSpread", "moves",
                                    "score", "scoreOptional", "ticking"}));
    EXPECT_TRUE(uses.wider) << "a board wider than the view";
    EXPECT_TRUE(uses.taller) << "a board taller than the view";
}

TEST(Content, ABoardLargerThanTheViewOpensOnItsBottomRightWindowAndMovesToItsGoals) {
    struct Case {
        std::string level;
        std::string built;
        std::string opened;
    };
    // The shaft's lowest droppable stands in row 14: 14 - 6 puts the view on rows 8 to 19. The
    // field's first section (columns 0 to 8) holds purple gems.
    const Case cases[] = {
        {"9.json", "viewport 0,12 9x12", "viewport 0,8 9x12"},
        {"10.json", "viewport 3,0 9x12", "viewport 0,0 9x12"},
    };
    // Returns the first viewport line, or an empty string when there is none, which then fails the
    // comparison with the case.
    const auto viewport = [](const std::string& out) {
        for (const std::string& line : lines(out))
            if (line.rfind("viewport ", 0) == 0)
                return line;
        return std::string();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const std::string path = (levelrun_test::contentFolder() / c.level).string();
        // Without play the view stays where the build put it; the second run lets the opening move
        // it.
        EXPECT_EQ(viewport(levelrun({path, "--no-play", "--print", "board"}).out), c.built);
        EXPECT_EQ(viewport(levelrun({path, "--print", "board"}).out), c.opened);
    }
}

TEST(Content, ACountdownAtZeroFailsTheLevelUnlessTheDefuseContinueIsTaken) {
    // On this seed a ticking gem of "Tick Tock" runs out before the blue gems are collected.
    const std::vector<std::string> args = {(levelrun_test::contentFolder() / "7.json").string(),
                                           "--seed",
                                           "6",
                                           "--auto",
                                           "200",
                                           "--print",
                                           "objectives",
                                           "--print",
                                           "events"};
    const auto failed = levelrun(args);
    EXPECT_EQ(failed.code, ExitCodes::FAILURE) << failed.err;
    // Objectives are asked for before events, so the failed ticking objective has to be the very
    // first line.
    EXPECT_EQ(failed.out.rfind("objective ticking state=failure\n", 0), 0u) << failed.out;
    auto continued = args;
    // Only the continue option is added. Seed and automatic moves stay the same, so the second run
    // reaches the same countdown and differs from there on.
    continued.insert(continued.end(), {"--continue", "always"});
    const auto saved = levelrun(continued);
    EXPECT_EQ(saved.code, ExitCodes::OK) << saved.err;
    EXPECT_NE(saved.out.find(" vcobjectives.promptMessageContinue defuse 1\n"), std::string::npos);
    EXPECT_NE(saved.out.find(" vcboosters.playAfterUse defuse\n"), std::string::npos);
}

class ContentLevelTest : public ::testing::TestWithParam<std::string> {};

TEST_P(ContentLevelTest, ReadsBackAsWritten) {
    const auto outcome = levelrun({GetParam(), "--check-roundtrip", "--no-play"});
    EXPECT_EQ(outcome.code, ExitCodes::OK) << outcome.err;
}

// Any other code fails, including undecided, so 200 automatic moves must be enough to finish each
// level on each of the three seeds.
TEST_P(ContentLevelTest, AutomaticPlayEndsWithAResultOnEverySeed) {
    for (const char* seed : {"1", "2", "3"}) {
        SCOPED_TRACE(seed);
        const auto outcome = levelrun({GetParam(), "--seed", seed, "--auto", "200", "--print", "result"});
        ASSERT_TRUE(outcome.code == ExitCodes::OK || outcome.code == ExitCodes::FAILURE) << outcome.code << outcome.err;
        EXPECT_EQ(outcome.err, "");
        const auto printed = lines(outcome.out);
        // The result is the one item asked for, so a single line is expected, and its type must
        // agree with the exit code.
        ASSERT_EQ(printed.size(), 1u);
        EXPECT_EQ(printed[0].rfind(outcome.code == ExitCodes::OK ? "result type=success " : "result type=failure ", 0),
                  0u)
            << printed[0];
    }
}

// The prefix turns 3.json into level_3. Paths are sorted as text, so 10.json runs before 2.json.
INSTANTIATE_TEST_SUITE_P(Episode, ContentLevelTest, ::testing::ValuesIn(contentLevels()),
                         [](const auto& info) { return "level_" + std::filesystem::path(info.param).stem().string(); });

} // namespace
