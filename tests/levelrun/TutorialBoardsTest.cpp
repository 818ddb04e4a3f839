// The tutorial's scripted levels on their sample boards: each prepared move of a script, played as
// the script restricts it (a swap of its two cells, a tap of its one cell), is taken and makes a
// match, on several seeds of the rules.
#include "levelrun/ExitCodes.h"
#include "levelrun/LevelRunSupport.h"
#include "orvane/utils/Value.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using levelrun_test::levelrun;
using levelrun_test::lines;
using levelrun_test::words;

// The level id at that 1-based place of the first episode.
std::string levelAt(unsigned index) {
    std::ifstream in(levelrun_test::contentFolder().parent_path() / "episodes" / "config.json");
    const orvane::Value config = orvane::Value::parse(in);
    return config["episodes"][0]["levels"][index - 1].get<std::string>();
}

TEST(TutorialBoards, EachRestrictedMoveOfAScriptMakesAMatch) {
    struct Case {
        unsigned index;
        // The script's moves in order, as the level runner writes them.
        std::vector<std::string> moves;
    };
    const Case cases[] = {
        {1, {"5,3,down"}},
        {2, {"4,3,down", "tap:4,4"}},
        {3, {"4,4,right", "tap:4,5"}},
        {4, {"8,0,down"}},
        {6, {"5,3,down"}},
        {10, {"3,1,down"}},
        {20, {"3,3,down"}},
        {30, {"7,1,down"}},
        {40, {"4,3,right"}},
        {63, {"7,3,down"}},
    };
    for (const Case& c : cases) {
        const std::string level = (levelrun_test::contentFolder() / (levelAt(c.index) + ".json")).string();
        for (const char* seed : {"1", "2"}) {
            SCOPED_TRACE("index " + std::to_string(c.index) + " seed " + seed);
            std::string moves;
            for (const std::string& move : c.moves)
                moves += (moves.empty() ? "" : ";") + move;
            const auto outcome =
                levelrun({level, "--seed", seed, "--moves", moves, "--print", "events", "--print", "moves"});
            ASSERT_NE(outcome.code, levelrun::ExitCodes::USAGE) << outcome.err;
            // The board rests after its opening and after each move; a move's match lies between.
            std::vector<std::uint64_t> idles;
            std::vector<std::uint64_t> kills;
            unsigned taken = 0;
            for (const std::string& line : lines(outcome.out)) {
                const auto parts = words(line);
                if (parts.size() < 2)
                    continue;
                EXPECT_NE(parts[0], "refused") << line;
                if (parts[0] == "move")
                    ++taken;
                else if (parts[1] == "engine.idle")
                    idles.push_back(std::stoull(parts[0]));
                else if (parts[1] == "engine.kill")
                    kills.push_back(std::stoull(parts[0]));
            }
            EXPECT_EQ(taken, c.moves.size());
            ASSERT_GT(idles.size(), c.moves.size());
            unsigned matched = 0;
            for (std::size_t i = 0; i < c.moves.size(); ++i)
                for (std::uint64_t frame : kills)
                    // A move goes in on the frame its rest ended, and its match lands before the next rest.
                    if (frame >= idles[i] && frame < idles[i + 1]) {
                        ++matched;
                        break;
                    }
            EXPECT_TRUE(kills.empty() || kills.front() >= idles.front()) << "the board opens without a match";
            EXPECT_EQ(matched, c.moves.size()) << outcome.out.substr(0, 2000);
        }
    }
}

} // namespace
