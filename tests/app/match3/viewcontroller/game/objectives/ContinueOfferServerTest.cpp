// The continue offer of a lost level, end to end against the stand-in over real HTTP, for a member
// whose server balance is 1000 coins after one verified store purchase: the dialog, the purchase
// of the moves and what the server then holds, the same offer after a second failure, a short
// balance that opens the shop, a purchase with the balance grown, the edition's moves arriving once
// their sparks have flown, a close that ends the level, and the defuse offer of a ticking gem.
#include "app/support/BoosterAppTest.h"
#include "match3/controller/app/CMainFactories.h"
#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/levels/Episode.h"
#include "match3/model/levels/Level.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Booster.h"
#include "match3/view/game/games/VGame.h"
#include "match3/view/game/games/messages/VGameContinueDialog.h"
#include "match3/view/game/objectives/VObjectives.h"
#include "orvane/minigames/MiniGameMember.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/promise/Deferred.h"
#include "orvane/promise/Reason.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"
#include "pwk/viewcontroller/game/VCGameSetPWK.h"

#include "match3/controller/assets/CAssets.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/view/game/objectives/VObjectiveLimitMovesPWK.h"
#include "runtime/display/Image.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using orvane::Value;

// A 6 × 6 board of three colours in diagonals (no line of three), with these objectives.
Value boardOf(Value objectives) {
    static const char* const colours[] = {"red", "blue", "green"};
    Value cells = Value::array();
    for (unsigned y = 0; y < 6; ++y)
        for (unsigned x = 0; x < 6; ++x)
            cells.push_back(Value(colours[(x + 2 * y) % 3]));
    Value generation = Value::array();
    for (const char* colour : {"blue", "red", "green", "yellow", "purple"})
        generation.push_back({{"type", "normal"}, {"gem", colour}, {"rate", 0}});
    return {{"size", {6, 6}},
            {"cells", std::move(cells)},
            {"objectives", std::move(objectives)},
            {"generation", std::move(generation)}};
}

class ContinueOfferServerTest : public booster_testing::BoosterAppTest {
protected:
    ContinueOfferServerTest() {
        adjustFactories = [](match3::CMainFactories& factories) {
            factories.runViewControllers = &pwk::VCGameSetPWK::forAnyRun;
        };
    }
    ~ContinueOfferServerTest() override {
        if (run)
            if (auto shown = std::dynamic_pointer_cast<match3::VGame>(run->vgame)) {
                shown->removeFromParent();
                shown->dispose();
            }
        run.reset();
    }
    // A member saved once, who buys 1000 coins in the store and logs in again.
    void logInWithCoins() {
        logIn();
        save();
        buyCoins("pwk.mplay_0.99usd");
        logIn();
    }
    // A level of two collect goals (the blue one met) and 10 moves, its opening played out; with
    // a cell document, that cell of the board.
    void play(Value cell = nullptr, bool edition = false) {
        if (edition)
            run = std::make_shared<pwk::CGameRunnerPWK>();
        else
            run = std::make_shared<match3::CGameRunMatch3>();
        app->giveRunViewControllers(*run);
        auto game = std::make_shared<match3::Game>();
        episode = std::make_shared<match3::Episode>();
        episode->addLevel(game->level);
        Value doc = boardOf(Value::array({{{"type", "gem"}, {"quantity", 60}, {"gem", "red"}},
                                          {{"type", "gem"}, {"quantity", 60}, {"gem", "blue"}},
                                          {{"type", "moves"}, {"moves", 10}}}));
        if (!cell.is_null())
            doc["cells"][14] = cell;
        game->level->levelData = doc;
        run->init(*app, game);
        ui().root()->layerViews->addChild(std::dynamic_pointer_cast<rt::DisplayObject>(run->vgame));
        orvane::Deferred<std::shared_ptr<match3::LevelResult>> played;
        result = played.promise();
        std::weak_ptr<match3::CGameRun> weak = run;
        run->startGame().after([weak, played] {
            if (auto live = weak.lock())
                live->runGame().then([played](const std::shared_ptr<match3::LevelResult>& r) { played.resolve(r); },
                                     [played](const orvane::Reason& reason) { played.reject(reason); });
        });
        advance(3300);
        int gems = 0;
        for (auto& objective : run->game->objectives)
            if (objective->type == "gem" && ++gems == 2)
                objective->state = match3::Objective::STATE_SUCCESS;
    }
    match3::ObjectiveMoves& moves() { return static_cast<match3::ObjectiveMoves&>(*run->game->objectiveLimit); }
    std::shared_ptr<match3::VGameContinueDialog> offer() {
        return std::dynamic_pointer_cast<match3::VGameContinueDialog>(topDialog());
    }
    // No move left; the offer once it shows.
    std::shared_ptr<match3::VGameContinueDialog> lose() {
        moves().moves = 0;
        moves().signalUpdated.dispatch();
        run->cobjectives->check().done();
        for (int i = 0; i < 100 && !offer(); ++i)
            advance(20);
        advance(600);
        return offer();
    }
    void untilInput() {
        for (int i = 0; i < 400 && !run->cinput->enabled; ++i)
            advance(20);
    }
    // The stored actions of those names, each without its dates.
    Value storedActions(std::initializer_list<const char*> names) {
        Value out = Value::array();
        const Value held = record(id());
        for (Value action : held["storedActions"])
            for (const char* name : names)
                if (action.value("_a", "") == name) {
                    for (const char* key : {"_d", "_t", "opt", "level"})
                        action.erase(key);
                    out.push_back(action);
                }
        return out;
    }

    std::shared_ptr<match3::Episode> episode;
    std::shared_ptr<match3::CGameRunMatch3> run;
    orvane::Promise<std::shared_ptr<match3::LevelResult>> result;
};

TEST_F(ContinueOfferServerTest, BuyingTheMovesSpendsOnTheServerAndTheOfferComesBackAtTheSamePrice) {
    logInWithCoins();
    ASSERT_EQ(app->member->me()->premium(), 1000u);
    play();

    auto dialog = lose();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->pack.booster->type, "moves");
    EXPECT_EQ(dialog->pack.price, 900);
    EXPECT_EQ(dialog->vcontinue->textTag(), "900");
    EXPECT_EQ(dialog->title->text(), app->lang.t("game.failure.moves.title"));
    ASSERT_TRUE(dialog->vobjectives);
    EXPECT_EQ(dialog->vobjectives->size(), 1u);
    bool closed = false;
    dialog->signalClosed.add([&closed] { closed = true; });

    tap(*dialog->vcontinue);
    untilInput();
    EXPECT_FALSE(offer());
    EXPECT_FALSE(closed);
    EXPECT_EQ(moves().moves, 5u);
    EXPECT_TRUE(run->cinput->enabled);
    EXPECT_FALSE(result.completed());
    save();
    const Value held = record(id());
    EXPECT_EQ(held["premium"], 100);
    EXPECT_EQ(storedActions({"/premium", "booster/add", "booster/use"}),
              (Value::array({{{"type", "booster.moves.1"}, {"quantity", -900}, {"_a", "/premium"}},
                             {{"type", "moves"}, {"quantity", 1}, {"reason", "purchase"}, {"_a", "booster/add"}},
                             {{"type", "moves"}, {"_a", "booster/use"}}})))
        << held["storedActions"].dump();

    // The second failure: the same offer; 100 coins open the shop and the dialog stays.
    auto again = lose();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pack.price, 900);
    tap(*again->vcontinue);
    advance(1000);
    EXPECT_EQ(seen.shopOpened, 1);
    EXPECT_EQ(offer(), again);
    EXPECT_EQ(moves().moves, 0u);

    // Coins bought in the shop meanwhile: the server credits them, and the shop puts the new
    // balance on the member; a new tap buys with it.
    buyCoins("pwk.mplay_1.99usd");
    const auto balance = record(id())["premium"].get<std::uint32_t>();
    EXPECT_EQ(balance, 2100u);
    app->member->me()->setPremium(balance);
    tap(*again->vcontinue);
    untilInput();
    EXPECT_FALSE(offer());
    EXPECT_EQ(moves().moves, 5u);
    save();
    EXPECT_EQ(record(id())["premium"], 1200);
}

TEST_F(ContinueOfferServerTest, TheEditionsMovesArriveWhenTheirSparksHaveFlownToTheCounter) {
    logInWithCoins();
    play(nullptr, true);
    auto dialog = lose();
    ASSERT_TRUE(dialog);
    const auto& layer = ui().root()->layerDialogs;
    const auto spark = app->cassets->getMainTexture(pwk::VObjectiveLimitMovesPWK::PARTICLE);
    ASSERT_TRUE(spark);
    const auto sparks = [&] {
        int n = 0;
        for (int i = 0; i < layer->numChildren(); ++i)
            if (const auto image = std::dynamic_pointer_cast<rt::Image>(layer->getChildAt(i)))
                n += image->texture() == spark;
        return n;
    };
    tap(*dialog->vcontinue);
    for (int i = 0; i < 200 && sparks() == 0; ++i)
        advance(20);
    // The booster's five moves fly as five sparks above the board; the counter takes them when
    // the last has landed, well before the engine's five seconds.
    EXPECT_EQ(sparks(), 5);
    double flown = 0;
    for (; flown < 6000 && moves().moves == 0; flown += 20)
        advance(20);
    EXPECT_EQ(moves().moves, 5u);
    // 1.5 s of flight, the last spark leaving 0.2 s after the first.
    EXPECT_GT(flown, 1500);
    EXPECT_LT(flown, 2000);
    EXPECT_EQ(sparks(), 0);
}

TEST_F(ContinueOfferServerTest, ClosingTheOfferEndsTheLevelInFailureAndSpendsNothing) {
    logInWithCoins();
    play();
    auto dialog = lose();
    ASSERT_TRUE(dialog);
    tap(*dialog->close);
    for (int i = 0; i < 200 && !result.completed(); ++i)
        advance(20);
    ASSERT_TRUE(result.resolved());
    EXPECT_TRUE(result.resolver()->value()->isFailure());
    save();
    EXPECT_EQ(record(id())["premium"], 1000);
    EXPECT_TRUE(storedActions({"/premium", "booster/add", "booster/use"}).empty());
}

TEST_F(ContinueOfferServerTest, ATickingGemThatRunsOutOffersTheDefuse) {
    logInWithCoins();
    play(Value{{"gem", {{"match", "green"}, {"props", {{{"type", "ticking"}, {"lives", 3}}}}}}});
    match3::PropertyTicking* ticking = nullptr;
    for (const auto& gem : run->game->grid->getGemsByTypeMatch("all", &run->game->grid->viewport))
        if (auto* found = match3::PropertyTicking::getTicking(*gem))
            ticking = found;
    ASSERT_NE(ticking, nullptr);
    ticking->lives = 0;
    run->cobjectives->check().done();
    for (int i = 0; i < 100 && !offer(); ++i)
        advance(20);
    advance(600);
    auto dialog = offer();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->pack.booster->type, "defuse");
    EXPECT_EQ(dialog->title->text(), app->lang.t("game.failure.defuse.title"));
    EXPECT_EQ(dialog->title->text(), "The bomb went off");
}

} // namespace
