/*
 * Checks what the null controllers answer when no view or app is present, and which runs the two
 * null level controllers create. Prompts and purchases hand back promises whose handlers run from
 * a ManualLoop, so a handler is attached first, the loop is flushed, and then the outcome is read.
 * The level tests go through createGame with a parsed document and compare run types, seeded
 * boards and geometry. BoardGeometry is static state shared by the whole process, so the test that
 * changes it puts it back.
 */
#include "engine/EngineTestSupport.h"

#include "match3/controller/game/CGameRunMatch3.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/seams/BoardGeometry.h"
#include "match3/controller/game/seams/IVGame.h"
#include "match3/controller/game/seams/NullCGame.h"
#include "match3/controller/game/seams/NullVCBoosters.h"
#include "match3/controller/game/seams/NullVCObjectives.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/BoosterMoves.h"
#include "orvane/utils/ObjectUtils.h"
#include "pwk/controller/game/CGameRunnerPWK.h"
#include "pwk/controller/game/NullCGamePWK.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

using namespace match3;
using engine_test::RunHarness;
using orvane::Promise;
using orvane::Reason;
using orvane::Value;

namespace {

// Returns the rejection reason as text, or nullopt when no rejection arrived by the end of the
// flush, so nullopt does not tell a fulfilled promise from a pending one. The flush comes before
// the return because the handler writes to a local.
template <class T> std::optional<std::string> rejection(const Promise<T>& promise, testing_support::ManualLoop& loop) {
    std::optional<std::string> reason;
    promise.then(nullptr, [&](const Reason& r) { reason = r.toString(); });
    loop.flush();
    return reason;
}

// Parses the text and stores it without checking the board it describes, so a document with too
// few cells fails later, in createGame.
std::shared_ptr<Level> levelOf(const char* document) {
    auto level = std::make_shared<Level>();
    level->levelData = Value::parse(document);
    return level;
}

const char* const PLACEHOLDERS = R"({"size": [4, 4], "cells": ["?", "?", "?", "?", "?", "?", "?", "?",
                                                           "?", "?", "?", "?", "?", "?", "?", "?"]})";

TEST(NullSeams, TheHeadlessAppAnswersAsItsDialogsWereClosed) {
    testing_support::ManualLoop loop;
    NullCMain main;
    auto run = std::make_shared<CGameRunMatch3>();
    NullVCObjectives objectives(*run);
    auto moves = std::make_shared<BoosterMoves>();

    EXPECT_EQ(rejection(main.ctutorial().levelCheck(*run), loop), "notFound");
    EXPECT_EQ(rejection(objectives.promptMessageContinue(PackOfBoosters(moves, 1, 900)), loop), "cancelled");
    EXPECT_EQ(rejection(main.cboosters().purchaseBooster(moves), loop), "cancelled");
    EXPECT_EQ(rejection(main.ctutorial().boostersCheckIn(*run), loop), std::nullopt);
    EXPECT_EQ(rejection(objectives.playSuccessFinal(), loop), std::nullopt);
    EXPECT_EQ(rejection(main.vcmain().hideGame(), loop), std::nullopt);

    const PackOfBoosters single = main.cboosters().getBoosterPackSingle(moves);
    EXPECT_EQ(single.booster, moves);
    EXPECT_EQ(single.quantity, 1u);
    EXPECT_EQ(single.price, 900);
    // Starting from 2 shows that the refused purchase leaves the quantity alone.
    moves->setQuantity(2);
    EXPECT_FALSE(main.cboosters().purchaseBoosterPack(single));
    EXPECT_EQ(moves->quantity(), 2u);

    // Connected after setQuantity, so the count covers the consumption alone: 2 drops to 1 with
    // one signal.
    unsigned changes = 0;
    moves->signalChanged.add([&] { ++changes; });
    main.cboosters().consumeBooster(*moves);
    EXPECT_EQ(moves->quantity(), 1u);
    EXPECT_EQ(changes, 1u);
}

TEST(NullSeams, TheBoosterPromptAcceptsTheSelectedCellUnlessInputIsOff) {
    RunHarness h(Value::parse(R"({"size": [2, 1], "cells": ["red", "blue"]})"));
    NullVCBoosters boosters(*h.run);
    auto killOne = std::make_shared<BoosterKillOne>();
    Cell* cell = h.grid().getCell(1, 0);
    h.run->cinput->selectedCell = cell;
    Cell* chosen = nullptr;
    boosters.promptBooster(killOne).then([&](Cell* c) { chosen = c; });
    h.loop.flush();
    EXPECT_EQ(chosen, cell);

    // The cell stays selected, so the rejection comes from the input flag and not from a missing
    // selection.
    h.run->cinput->enabled = false;
    EXPECT_EQ(rejection(boosters.promptBooster(killOne), h.loop), "cancelled");
}

TEST(NullSeams, CreateGameBuildsASeededRunOfTheLevel) {
    testing_support::ManualLoop loop;
    NullCMain main;
    NullCGame cgame(main);
    // The seed must be on the controller before createGame runs. The grid's JSON text is what gets
    // compared: seed 5 twice must give equal text, seed 6 a different one.
    const auto boardOf = [&](std::uint64_t seed) {
        cgame.seed = seed;
        auto run = cgame.createGame(levelOf(PLACEHOLDERS), 0.5);
        EXPECT_EQ(orvane::ObjectUtils::getClass(*run), typeid(CGameRunMatch3));
        EXPECT_EQ(run->cmain, &main);
        EXPECT_EQ(run->game->difficulty, 0.5);
        EXPECT_FALSE(run->editorMode);
        EXPECT_NE(run->vgame, nullptr) << "built, views made";
        return run->game->grid->toJSON().dump();
    };
    const std::string first = boardOf(5);
    EXPECT_EQ(boardOf(5), first);
    EXPECT_NE(boardOf(6), first);

    EXPECT_THROW(cgame.createGame(levelOf(R"({"size": [2, 2], "cells": ["red"]})")), std::exception)
        << "errors of the level document escape";
}

TEST(NullSeams, TheEditionsLevelControllerSetsItsGeometryAndMakesItsRun) {
    testing_support::ManualLoop loop;
    // Kept before the edition's controller exists, because once its run is made the static size is
    // 114 and the spacing 0.
    const double size = BoardGeometry::CELL_SIZE;
    const double spacing = BoardGeometry::CELL_SPACING;
    EXPECT_EQ(BoardGeometry::pitch(), 118) << "the engine's own geometry";
    NullCMain main;
    pwk::NullCGamePWK cgame(main);
    cgame.seed = 1;
    auto run = cgame.createGame(levelOf(R"({"size": [1, 1], "cells": ["red"]})"));
    EXPECT_EQ(orvane::ObjectUtils::getClass(*run), typeid(pwk::CGameRunnerPWK));
    EXPECT_EQ(BoardGeometry::CELL_SIZE, 114);
    EXPECT_EQ(BoardGeometry::CELL_SPACING, 0);
    // Later tests in the same process read these statics. A failed EXPECT does not leave the test,
    // so this restore is still reached.
    BoardGeometry::CELL_SIZE = size;
    BoardGeometry::CELL_SPACING = spacing;
}

} // namespace
