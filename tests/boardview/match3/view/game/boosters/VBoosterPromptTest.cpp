// The booster prompt's banner: where its parts stand for a width, the icon each set-up replaces, the
// description of the booster, its fades, and what accept and reject settle with.
#include "match3/view/game/boosters/VBoosterPrompt.h"
#include "boardview/support/BoardAppTest.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/player/Booster.h"
#include "match3/view/game/games/VGame.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using orvane::Value;

// Plays a board to get at the booster prompt of a running game, then calls the prompt's own
// methods in place of taps on its buttons. A set-up gives it a booster, and its icon, text and
// cell promise are then read. Fades and promises are checked after the loop has been advanced,
// because the clock moves only when a test moves it.
class VBoosterPromptTest : public board_test::BoardAppTest {
protected:
    VBoosterPromptTest() {
        play(Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "blue"}}}));
        loop.advance(3200);
        prompt = std::dynamic_pointer_cast<match3::VBoosterPrompt>(screen().vboosterPrompt);
    }
    // Null when the screen's prompt is of another class, which is why each test asserts it first.
    std::shared_ptr<match3::VBoosterPrompt> prompt;
};

TEST_F(VBoosterPromptTest, ThePartsStandByTheWidthAndEachSetupReplacesTheIcon) {
    ASSERT_NE(prompt, nullptr);
    EXPECT_FALSE(prompt->visible());
    EXPECT_EQ(prompt->h(), 200);
    EXPECT_EQ(prompt->w(), screen().w());
    auto killOne = match3::CBoosters::createBooster("killOne");
    prompt->setup({run.get(), killOne});
    // The first icon is held so that its parent can still be read once the second set-up has
    // replaced it.
    const auto first = prompt->icon;
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), prompt.get());
    EXPECT_EQ(prompt->label->text(), "Removes the gem of the cell you choose.");
    prompt->setup({run.get(), match3::CBoosters::createBooster("killVertical")});
    EXPECT_NE(prompt->icon, first);
    EXPECT_EQ(first->parent(), nullptr);
    EXPECT_EQ(prompt->label->text(), "Removes every gem of the column you choose.");

    prompt->setW(900);
    const auto width = [](const rt::DisplayObject& d) { return orvane::Container::getWidth(d); };
    const auto height = [](const rt::DisplayObject& d) { return orvane::Container::getHeight(d); };
    // The row is checked from both ends: the reject button ends at 850, the accept button 30
    // before it, and the label takes what the icon and the buttons leave.
    EXPECT_EQ(prompt->reject->x() + width(*prompt->reject), 900 - 50);
    EXPECT_EQ(prompt->accept->x() + width(*prompt->accept), prompt->reject->x() - 30);
    // Rounded down to a whole pixel: a button 75 high would stand at 62, not 62.5.
    EXPECT_EQ(prompt->accept->y(), std::floor((200 - height(*prompt->accept)) / 2));
    EXPECT_EQ(prompt->icon->x(), 50);
    EXPECT_EQ(prompt->label->x(), 50 + width(*prompt->icon) + 30);
    EXPECT_EQ(prompt->label->x() + prompt->label->width(), prompt->accept->x() - 30);
    EXPECT_EQ(prompt->label->y(), 50);
    EXPECT_EQ(prompt->label->height(), 100);
    EXPECT_EQ(width(*prompt->background), 900);
}

TEST_F(VBoosterPromptTest, AcceptTakesTheSelectedCellAndRejectCancelsAndTheFadesShowAndHide) {
    ASSERT_NE(prompt, nullptr);
    prompt->setup({run.get(), match3::CBoosters::createBooster("killOne")});
    prompt->playShow();
    EXPECT_EQ(prompt->alpha(), 0);
    loop.advance(20);
    EXPECT_TRUE(prompt->visible());
    loop.advance(500);
    EXPECT_EQ(prompt->alpha(), 1);
    match3::Cell* cell = run->game->grid->getCell(2, 2);
    // The cell must be selected before the accept, since it is the value the promise resolves
    // with.
    run->cinput->selectedCell = cell;
    auto accepted = prompt->cellPromise();
    prompt->onAccept();
    loop.advance(20);
    ASSERT_TRUE(accepted.resolved());
    EXPECT_EQ(accepted.resolver()->value(), cell);

    // The first promise is already resolved, so a rejection can be seen only if this set-up starts
    // a new one.
    prompt->setup({run.get(), match3::CBoosters::createBooster("killOne")});
    auto rejected = prompt->cellPromise();
    prompt->onReject();
    loop.advance(20);
    ASSERT_TRUE(rejected.rejected());
    EXPECT_EQ(rejected.resolver()->reason().toString(), "cancelled");
    prompt->playHide();
    // Still visible at 400 ms and hidden by 600 ms, so the prompt must not vanish when the fade
    // starts.
    loop.advance(400);
    EXPECT_TRUE(prompt->visible());
    loop.advance(200);
    EXPECT_FALSE(prompt->visible());
    run->cinput->selectedCell = nullptr;
}

} // namespace
