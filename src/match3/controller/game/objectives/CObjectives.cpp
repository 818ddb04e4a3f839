/*
 * Passes the events of a run to its objectives, decides when the level is won or lost, and settles
 * its result. Moves, deaths and layers update the objectives as they happen, while the outcome is
 * judged at idle or when another controller calls check. A win plays its end sequence and then
 * resolves the result; a loss first offers a continue booster, and only a refusal or a missing
 * booster ends the game. Every ending goes through resolveResult, which accepts one result per
 * run.
 */
#include "match3/controller/game/objectives/CObjectives.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/boosters/CBoosters.h"
#include "match3/controller/game/seams/ICMain.h"
#include "match3/controller/game/seams/ICPlayerBoosters.h"
#include "match3/controller/game/seams/IVCObjectives.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/objectives/ObjectiveCoins.h"
#include "match3/model/game/objectives/ObjectiveLimit.h"
#include "match3/model/game/objectives/ObjectiveScore.h"
#include "match3/model/game/objectives/ObjectiveTicking.h"
#include "match3/model/levels/LevelResult.h"
#include "match3/model/player/Booster.h"
#include "match3/model/player/Collection.h"
#include "match3/model/player/PackOfBoosters.h"
#include "orvane/log/Log.h"

#include <algorithm>

namespace match3 {

using orvane::Promise;

static orvane::Log& log() {
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.objectives.CObjectives"));
    return logger;
}

// --- outcome -----------------------------------------------------------------------------------

Promise<bool> CObjectives::onIdle() {
    Game& game = *crun->game;
    // The combo count starts over at each idle, even while the objectives are disabled, so the
    // first combo gem after it brings the count to 2.
    game.combos = 1;
    game.comboReady = false;
    if (!enabled)
        return Promise<bool>::resolvedWith(true);
    update();
    return check();
}

void CObjectives::update() {
    for (const auto& objective : crun->game->objectives)
        if (objective->update())
            objective->signalUpdated.dispatch();
}

unsigned CObjectives::getState() {
    bool anySucceeding = false;
    bool allSucceeded = true;
    bool failed = false;
    for (const auto& objective : crun->game->objectives) {
        // Each objective is brought up to date before its flags are read, and the loop never stops
        // early, so all of them are checked.
        objective->check();
        if (objective->canSucceed) {
            anySucceeding = true;
            allSucceeded = allSucceeded && objective->isSuccess();
        }
        failed = failed || objective->isFailure();
    }
    // Success is tested first: if the last goal is met while another objective reports failure,
    // the level is won. Without an objective that can succeed, the level can't be won here.
    if (anySucceeding && allSucceeded)
        return STATE_SUCCESS;
    return failed ? STATE_FAILURE : STATE_NONE;
}

Promise<bool> CObjectives::check() {
    // Once the level is won, later checks do nothing, so the end sequence can't start twice. A
    // failure sets no such flag, so a player who continues can fail and be asked again.
    if (!enabledChecks || !enabled || success)
        return Promise<bool>::resolvedWith(false);
    const unsigned state = getState();
    if (state == STATE_NONE)
        return Promise<bool>::resolvedWith(true);
    log().info("check: end", state == STATE_SUCCESS ? "success" : "failure");
    crun->stopInput();
    if (state == STATE_SUCCESS) {
        // Set before the sequence starts, because a check may come in while it is still playing.
        success = true;
        return playSuccess();
    }
    // The first failing objective in list order decides which booster is offered.
    for (const auto& objective : crun->game->objectives)
        if (objective->isFailure())
            return playFailure(*objective);
    return Promise<bool>::resolvedWith(false);
}

// --- events ------------------------------------------------------------------------------------

bool CObjectives::canMove() const {
    if (!enabled)
        return false;
    // Only limit objectives can block a move; with none in the list, every move is allowed while
    // the objectives are enabled.
    for (const auto& objective : crun->game->objectives)
        if (dynamic_cast<const ObjectiveLimit*>(objective.get()) && !objective->canMove())
            return false;
    return true;
}

void CObjectives::onMove() {
    if (!enabled)
        return;
    for (const auto& objective : crun->game->objectives)
        if (dynamic_cast<ObjectiveLimit*>(objective.get()) && objective->onMove())
            objective->signalUpdated.dispatch();
}

void CObjectives::onTriggerMatch(Cell& cell) {
    Game& game = *crun->game;
    if (!enabled || !cell.gem || cell.gem->score == 0 || !game.comboReady)
        return;
    // The flag is used up by the first scoring match after a completed wave. If the next wave
    // holds two matches, only the cell reported first is marked, and the count rises by one when
    // its gem dies.
    game.comboReady = false;
    cell.gem->combo = true;
}

void CObjectives::onProcessedTriggeredComplete() {
    crun->game->comboReady = true;
}

void CObjectives::onDeath(Cell& cell) {
    if (!enabled || !cell.gem)
        return;
    // The objectives may take the gem off the cell; it stays alive for the whole call.
    const std::shared_ptr<Gem> gem = cell.gem;
    Game& game = *crun->game;
    // Counted before the objectives are told, so they already see the raised combo count during
    // their onDeath.
    if (gem->combo) {
        ++game.combos;
        crun->vcobjectives->playCombo(game.combos, cell);
    }
    for (const auto& objective : game.objectives) {
        if (!objective->onDeath(cell))
            continue;
        crun->vcobjectives->playDeath(*objective, cell);
        if (objective->isCollect && gem->death)
            gem->death->objectiveCompleted = true;
    }
}

void CObjectives::onAddLayer(Cell& cell) {
    if (!enabled)
        return;
    for (const auto& objective : crun->game->objectives)
        if (objective->onAddLayer(cell))
            crun->vcobjectives->playAddLayer(*objective, cell);
}

void CObjectives::onDeathLayer(Cell& cell) {
    if (!enabled)
        return;
    for (const auto& objective : crun->game->objectives)
        if (objective->onDeathLayer(cell))
            crun->vcobjectives->playDeathLayer(*objective, cell);
}

std::vector<Cell*> CObjectives::getObjectiveCells(const GridRect& bounds, const Cell* from) {
    std::vector<Cell*> cells = crun->game->grid->getCells(bounds);
    std::erase_if(cells, [from](const Cell* cell) { return cell == nullptr || !cell->gem || cell == from; });
    // Scores are kept on the cells themselves, so those left by an earlier call must be cleared
    // before the objectives add theirs.
    for (Cell* cell : cells)
        cell->objectiveScore = 0;
    for (const auto& objective : crun->game->objectives)
        objective->addObjectiveScores(cells, from);
    // The stable sort keeps cells of equal score in grid order: scores 0, 5, 5 come out as the two
    // fives in their old order, then the zero.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const Cell* a, const Cell* b) { return a->objectiveScore > b->objectiveScore; });
    return cells;
}

// --- level end ---------------------------------------------------------------------------------

Promise<bool> CObjectives::playSuccess() {
    Game& game = *crun->game;
    auto result = std::make_shared<LevelResult>();
    result->type = LevelResult::TYPE_SUCCESS;
    result->level = game.level;
    result->score = game.score;
    result->stars = game.objectiveScore != nullptr ? game.objectiveScore->getStars(game.score) : 0;
    if (game.objectiveCoins != nullptr) {
        result->coins = game.objectiveCoins->coins;
        game.objectiveCoins->enabled = true;
    }
    // The steps hold the run weakly, so a pending sequence doesn't keep it alive. If the run is
    // gone by the last step, the promise gives false and no result is resolved.
    std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    // Each step runs whatever the one before gave: a won level always settles with its result.
    return crun->vcobjectives->playSuccessObjectives()
        .after([weak] {
            auto run = weak.lock();
            return run ? run->ctrigger->expendMovesAndPowerful() : Promise<void>::resolvedWith();
        })
        .after([weak] {
            auto run = weak.lock();
            return run ? run->vcobjectives->playSuccessFinal() : Promise<void>::resolvedWith();
        })
        .after([weak, result] {
            auto run = weak.lock();
            if (!run)
                return false;
            // Read again because the count may have grown while the remaining moves were played
            // out.
            if (run->game->objectiveCoins != nullptr)
                result->coins = run->game->objectiveCoins->coins;
            run->cobjectives->resolveResult(result);
            return true;
        });
}

Promise<bool> CObjectives::playFailure(Objective& objective) {
    // A loss caused by a countdown asks for the "defuse" booster, any other loss for "moves".
    const bool ticking = dynamic_cast<ObjectiveTicking*>(&objective) != nullptr;
    std::shared_ptr<Booster> booster;
    if (crun->cmain != nullptr)
        booster = crun->cmain->playerBoosters().getBooster(ticking ? "defuse" : "moves");
    std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    const auto abandon = [weak] {
        if (auto run = weak.lock())
            run->cobjectives->abandonGame();
        return false;
    };
    // Without the player's booster of that kind nothing can be offered.
    if (!booster || crun->cmain == nullptr) {
        log().warn("playFailure: no continue booster", ticking ? "defuse" : "moves");
        abandon();
        return Promise<bool>::resolvedWith(false);
    }
    const PackOfBoosters pack = crun->cmain->cboosters().getBoosterPackSingle(booster);
    // Accepting gives back the input that check stopped, and the level goes on. A rejection
    // abandons the game but still fulfils the promise, with false.
    return crun->vcobjectives->promptMessageContinue(pack).then(
        [weak](bool) {
            if (auto run = weak.lock())
                run->resumeInput();
            return true;
        },
        [abandon](const orvane::Reason&) { return abandon(); });
}

Promise<bool> CObjectives::purchaseContinueBooster(const PackOfBoosters& pack) {
    if (crun->cmain != nullptr && crun->cmain->cboosters().purchaseBoosterPack(pack))
        return Promise<bool>::resolvedWith(true);
    // A missing main controller and a purchase that fails look the same to the caller: both reject
    // with "cancelled".
    return Promise<bool>::rejectedWith("cancelled");
}

Promise<bool> CObjectives::useContinueBooster(std::shared_ptr<Booster> booster, rt::DisplayObject* from) {
    return crun->cboosters->useBooster(std::move(booster), nullptr, from).then([](const std::shared_ptr<Booster>&) {
        return true;
    });
}

void CObjectives::abandonGame() {
    auto result = std::make_shared<LevelResult>();
    result->type = LevelResult::TYPE_FAILURE;
    result->level = crun->game->level;
    resolveResult(std::move(result));
}

void CObjectives::quitGame() {
    auto result = std::make_shared<LevelResult>();
    result->type = LevelResult::TYPE_QUIT;
    result->level = crun->game->level;
    resolveResult(std::move(result));
}

void CObjectives::resolveResult(std::shared_ptr<LevelResult> result) {
    // The first result wins, so quitting after a win has been settled changes nothing.
    if (resolved_)
        return;
    resolved_ = true;
    // Stored on the game before the promise resolves, so whoever waits on it finds the result
    // there too.
    crun->game->result = result;
    result_.resolve(std::move(result));
}

} // namespace match3
