/*
 * Pins down when the move hint appears, which move it picks and what takes it away. Hints builds
 * one fixed board with a recording gem view, so a hint is read back as text such as "tap 4,5 p10"
 * instead of being seen. Time moves only through loop.advance, which lets a test stop just short
 * of the delay and then step onto it.
 */
#include "engine/match3/controller/game/trigger/TriggerTestSupport.h"

#include "match3/controller/game/help/CHelp.h"
#include "match3/controller/game/input/CInput.h"
#include "pwk/controller/game/CGameRunnerPWK.h"

#include <gtest/gtest.h>

namespace trigger_test {
namespace {

using engine_test::RunHarness;

// A dead board but for a tappable line gem and one swap making four red in a column.
struct Hints {
    // Reds stand at (1,1), (1,2), (1,4) and (0,3), so swapping 0,3 with 1,3 closes the gap in
    // column 1. The harness comes first because the recorder below is made from its run.
    RunHarness h{document({"......", ".r....", ".r....", "r.....", ".r....", "....-."}), 7,
                 std::make_shared<pwk::CGameRunnerPWK>(), false};
    std::shared_ptr<RecordingVCGem> vcgem = std::make_shared<RecordingVCGem>(*h.run);
    Hints() {
        h.run->vcgem = vcgem;
        h.build();
    }
    CHelp& help() const { return *h.run->chelp; }
};

TEST(CHelp, AHintShowsAfterSevenSecondsOfTheManualClock) {
    Hints s;
    s.help().highlightBest = true;
    s.help().setEnabled(true);
    // One unit short of the delay must show nothing and the next unit must show the hint, so the
    // boundary itself counts as elapsed.
    s.h.loop.advance(CHelp::DELAY - 1);
    EXPECT_TRUE(s.vcgem->highlighted.empty());
    s.h.loop.advance(1);
    EXPECT_EQ(s.vcgem->highlighted, (std::vector<std::string>{"tap 4,5 p10"}));
    // The board moving again takes the hint away.
    s.help().wake();
    EXPECT_EQ(s.vcgem->stopped, s.vcgem->highlighted);
    EXPECT_EQ(s.help().moveHighlighted, nullptr);
}

TEST(CHelp, NoHintWhileDisabled) {
    Hints s;
    s.help().setEnabled(true);
    s.help().setEnabled(false);
    s.h.loop.advance(2 * CHelp::DELAY);
    EXPECT_TRUE(s.vcgem->highlighted.empty());
    // Nor when armed by an idle while off.
    s.help().idle();
    s.h.loop.advance(2 * CHelp::DELAY);
    EXPECT_TRUE(s.vcgem->highlighted.empty());
}

TEST(CHelp, ARandomHintIsOneOfTheMovesFound) {
    Hints s;
    s.help().setEnabled(true);
    s.h.loop.advance(CHelp::DELAY);
    ASSERT_EQ(s.vcgem->highlighted.size(), 1u);
    std::vector<std::string> moves;
    for (const auto& move : s.h.run->ctrigger->findMoves())
        moves.push_back(RecordingVCGem::text(*move));
    EXPECT_NE(std::find(moves.begin(), moves.end(), s.vcgem->highlighted.front()), moves.end());
}

TEST(CHelp, RestrictedCellsPickTheirMoveOrFallBackToTheBest) {
    struct Case {
        const char* label;
        std::vector<std::pair<int, int>> cells;
        const char* shown;
    };
    // Cell (2,2) takes part in no move, so the hint falls back to the best one, although that tap
    // lies outside the restricted cells.
    const std::vector<Case> cases{
        {"the guided swap", {{0, 3}, {1, 3}}, "swap 0,3>1,3 p3"},
        {"no move inside", {{2, 2}}, "tap 4,5 p10"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.label);
        Hints s;
        s.help().highlightBest = true;
        std::vector<Cell*> cells;
        for (auto [x, y] : row.cells)
            cells.push_back(s.h.grid().getCell(x, y));
        s.h.run->cinput->restrictedCells = cells;
        s.help().setEnabled(true);
        s.h.loop.advance(CHelp::DELAY);
        EXPECT_EQ(s.vcgem->highlighted, (std::vector<std::string>{row.shown}));
    }
}

TEST(CHelp, TheTutorialsShortDelayShowsTheBestMove) {
    Hints s;
    s.help().highlightBest = true;
    s.help().highlightDelay = 1000;
    // Idling while help is still off shows nothing; once it is on, 1000 is enough in place of
    // CHelp::DELAY.
    s.help().idle();
    EXPECT_TRUE(s.vcgem->highlighted.empty());
    s.help().setEnabled(true);
    s.h.loop.advance(1000);
    EXPECT_EQ(s.vcgem->highlighted, (std::vector<std::string>{"tap 4,5 p10"}));
}

} // namespace
} // namespace trigger_test
