// A collect goal's flights in a running level of the app: gems matched at the start fly to their
// item and land after the board has let their models go.
#include "boardview/support/BoardAppTest.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/objectives/ObjectiveGem.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/objectives/VObjectiveGem.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

namespace {

using orvane::Value;

class VObjectiveGemFlightTest : public board_test::BoardAppTest {};

TEST_F(VObjectiveGemFlightTest, GemsMatchedAtTheStartLandOnTheirItem) {
    // A red column: six in a line fall at once.
    cellAt = [](unsigned x, unsigned y) { return Value(x == 0 ? "red" : ((x + y) % 2 ? "blue" : "green")); };
    play(Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "red"}}}));
    match3::ObjectiveGem* red = nullptr;
    for (auto& objective : run->game->objectives)
        if (auto* gem = dynamic_cast<match3::ObjectiveGem*>(objective.get()))
            red = gem;
    ASSERT_NE(red, nullptr);
    auto* item = screen().getVObjectiveByObjective(*red);
    ASSERT_NE(item, nullptr);
    for (int i = 0; i < 400; ++i)
        loop.advance(20);
    EXPECT_GT(red->collected, 0u);
    EXPECT_NE(item->label->text(), "60");
}

} // namespace
