/*
 * Carries out boosters during a run, from picking and paying to the change on the board. Uses come
 * in through useLevelBoosters, tryBooster or usePropertyBooster, and all of them end in
 * useBooster, which looks up the effect by the booster's class and runs it between two view
 * animations. The effects change the move limit, the ticking countdowns or the gems, the last
 * through the gem controller's kill. A promise carries the outcome, so a rejected or throwing
 * effect skips the closing animation and the charge. The run is held weakly across the waits, and
 * a run that has gone turns the rest of a use into a "cancelled" rejection.
 */
#include "match3/controller/game/boosters/CBoosters.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/gems/CGemMatch3.h"
#include "match3/controller/game/input/CInput.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/seams/ICMain.h"
#include "match3/controller/game/seams/ICPlayerBoosters.h"
#include "match3/controller/game/seams/IVCBoosters.h"
#include "match3/controller/game/seams/IVCCell.h"
#include "match3/controller/game/seams/IVCGem.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/DeathBoosterKillLine.h"
#include "match3/model/game/gems/deaths/DeathBoosterKillOne.h"
#include "match3/model/game/gems/deaths/DeathBoosterReplace.h"
#include "match3/model/game/gems/properties/PropertyTicking.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/model/game/objectives/ObjectiveTicking.h"
#include "match3/model/game/triggers/TriggerBooster.h"
#include "match3/model/levels/Level.h"
#include "match3/model/player/BoosterBomb.h"
#include "match3/model/player/BoosterDefuse.h"
#include "match3/model/player/BoosterDuo.h"
#include "match3/model/player/BoosterFlies.h"
#include "match3/model/player/BoosterGems.h"
#include "match3/model/player/BoosterKillLine.h"
#include "match3/model/player/BoosterKillLineHorizontal.h"
#include "match3/model/player/BoosterKillLineVertical.h"
#include "match3/model/player/BoosterKillOne.h"
#include "match3/model/player/BoosterLives.h"
#include "match3/model/player/BoosterMoves.h"
#include "orvane/log/Log.h"
#include "orvane/log/LogClass.h"
#include "orvane/utils/ArrayUtils.h"
#include "orvane/utils/ObjectUtils.h"

#include <stdexcept>
#include <string>

namespace match3 {

using orvane::Promise;
using BoosterPtr = CBoosters::BoosterPtr;

static orvane::Log& log() {
    // Looked up on the first call rather than at program start, so it doesn't depend on the order
    // in which statics of different files are set up.
    static orvane::Log& logger = orvane::Log::use(orvane::LogClass("match3.controller.game.boosters.CBoosters"));
    return logger;
}

// A view's animation promise, or a settled one when the kind has none.
static Promise<void> orDone(Promise<void> animation) {
    return animation.valid() ? animation : Promise<void>::resolvedWith();
}

// Builds the exception without throwing it; the caller writes the throw, which keeps the control
// flow visible there.
static std::logic_error boosterError(const char* what, const Booster& booster) {
    return std::logic_error(std::string(what) + booster.toString());
}

// Fills the table that useBooster searches. The two adapters give effects with and without a cell
// one common signature, and they take the controller as an argument instead of capturing it.
CBoosters::CBoosters(CGameRun& run) : CGameController(run) {
    const auto withoutCell = [](auto member) {
        return Effect([member](CBoosters& self, const BoosterPtr& b, Cell*) { return (self.*member)(b); });
    };
    const auto withCell = [](auto member) {
        return Effect([member](CBoosters& self, const BoosterPtr& b, Cell* cell) { return (self.*member)(b, cell); });
    };
    boosterHandlers[typeid(BoosterMoves)] = withoutCell(&CBoosters::useBoosterMoves);
    boosterHandlers[typeid(BoosterDefuse)] = withoutCell(&CBoosters::useBoosterDefuse);
    boosterHandlers[typeid(BoosterKillOne)] = withCell(&CBoosters::useBoosterKillOne);
    // The table is searched by exact class, so a base class entry would not match its subclasses.
    // That is why both line boosters are listed although they share one effect.
    boosterHandlers[typeid(BoosterKillLineHorizontal)] = withCell(&CBoosters::useBoosterKillLine);
    boosterHandlers[typeid(BoosterKillLineVertical)] = withCell(&CBoosters::useBoosterKillLine);
    boosterHandlers[typeid(BoosterBomb)] = withoutCell(&CBoosters::useBoosterColourBomb);
    boosterHandlers[typeid(BoosterDuo)] = withoutCell(&CBoosters::useBoosterDuo);
    boosterHandlers[typeid(BoosterFlies)] = withoutCell(&CBoosters::useBoosterFlies);
    boosterHandlers[typeid(BoosterGems)] = withoutCell(&CBoosters::useBoosterGems);
}

// Makes a new booster from its type name. BoosterLives can be made here but has no entry in the
// effect table, so useBooster throws for it; BoosterGems has an effect but is not made by name
// here.
CBoosters::BoosterPtr CBoosters::createBooster(std::string_view type) {
    if (type == BoosterMoves::TYPE)
        return std::make_shared<BoosterMoves>();
    if (type == BoosterDefuse::TYPE)
        return std::make_shared<BoosterDefuse>();
    if (type == BoosterKillOne::TYPE)
        return std::make_shared<BoosterKillOne>();
    if (type == BoosterKillLineHorizontal::TYPE)
        return std::make_shared<BoosterKillLineHorizontal>();
    if (type == BoosterKillLineVertical::TYPE)
        return std::make_shared<BoosterKillLineVertical>();
    if (type == BoosterBomb::TYPE)
        return std::make_shared<BoosterBomb>();
    if (type == BoosterDuo::TYPE)
        return std::make_shared<BoosterDuo>();
    if (type == BoosterFlies::TYPE)
        return std::make_shared<BoosterFlies>();
    if (type == BoosterLives::TYPE)
        return std::make_shared<BoosterLives>();
    // An unknown name gives null instead of throwing, so the caller has to test the result.
    return nullptr;
}

void CBoosters::init() {
    CGameController::init();
    // Without a main controller cpurchase stays null: uses then charge nothing, and a booster that
    // isn't available can't be bought, so trying it is cancelled.
    cpurchase = crun->cmain != nullptr ? &crun->cmain->cboosters() : nullptr;
}

// --- uses --------------------------------------------------------------------------------------

Promise<bool> CBoosters::useLevelBoosters() {
    // Works on a copy of the list, so a change to the level's boosters while the uses are being
    // queued can't disturb the loop.
    std::vector<BoosterPtr> boosters;
    if (crun->game && crun->game->level)
        boosters = crun->game->level->boosters;
    Promise<void> chain = Promise<void>::resolvedWith();
    for (const BoosterPtr& booster : boosters) {
        if (!booster)
            continue;
        // Each use starts once the one before has settled, whatever its outcome.
        chain = chain.then([this, booster] {
            // Tested when this booster's turn comes, not when the chain is built, because an
            // earlier use may have changed what is available by then.
            if (!booster->isAvailable() || !booster->selected())
                return Promise<void>::resolvedWith();
            const auto skipped = [booster](const orvane::Reason& reason) {
                log().warn("useLevelBoosters:", booster->toString(), reason.toString());
            };
            try {
                // A use can fail in two ways: useBooster throws at once when its preconditions
                // don't hold, or its promise is rejected later. Both end in skipped, which logs
                // and lets the next booster have its turn.
                return useBooster(booster).then([](const BoosterPtr&) {}, skipped);
            } catch (const std::exception&) {
                skipped(orvane::Reason::fromCurrentException());
                return Promise<void>::resolvedWith();
            }
        });
    }
    // Resolves with true even when boosters were skipped, so the result tells that the sequence is
    // over, not that each booster worked.
    return chain.then([] { return true; });
}

// Entry for a booster picked during play. It refuses when input is missing or off, or once the
// objectives are decided; otherwise it makes sure the booster is owned, buying it if need be, and
// then either asks for a cell or uses it straight away.
Promise<BoosterPtr> CBoosters::tryBooster(BoosterPtr booster) {
    const bool decided = crun->cobjectives && crun->cobjectives->isTriggered();
    if (!crun->cinput || !crun->cinput->enabled || decided) {
        log().warn("tryBooster: cinput.disabled");
        return Promise<BoosterPtr>::rejectedWith("cancelled");
    }
    // The checks of the use throw; from inside a callback they reject the returned promise.
    return Promise<void>::resolvedWith()
        .then([this, booster] { return checkBoosterAvailable(booster); })
        .then(
            [this](const BoosterPtr& owned) { return owned->cellRequired ? promptBooster(owned) : useBooster(owned); });
}

// Uses a booster carried by a gem. No cell is passed, so useBooster throws for one that requires a
// cell. The gem's view, null when there is no gem view-controller, is handed to the animations as
// their origin.
Promise<BoosterPtr> CBoosters::usePropertyBooster(Gem& gem, BoosterPtr booster) {
    rt::DisplayObject* from = crun->vcgem ? crun->vcgem->getVGemOnGrid(gem) : nullptr;
    // The gem holds the property that marks the booster as carried; it stays alive until the
    // use has settled.
    std::shared_ptr<Gem> holder = gem.shared_from_this();
    return useBooster(std::move(booster), nullptr, from).always([holder] {});
}

// The common path of every use. The checks up front throw straight to the caller, before any
// promise exists; whatever goes wrong after them arrives as a rejection. Callers that want only
// rejections must call it from inside a callback, as tryBooster does.
Promise<BoosterPtr> CBoosters::useBooster(BoosterPtr booster, Cell* cell, rt::DisplayObject* from) {
    if (!booster)
        throw std::logic_error("useBooster: no booster");
    if (!booster->isAvailable())
        throw boosterError("useBooster: not available ", *booster);
    const auto handler = boosterHandlers.find(orvane::ObjectUtils::getClass(*booster));
    if (booster->cellRequired && cell == nullptr)
        throw boosterError("useBooster: cell required ", *booster);
    if (!booster->cellRequired && cell != nullptr)
        throw boosterError("useBooster: cell not required ", *booster);
    if (handler == boosterHandlers.end())
        throw boosterError("useBooster: unknown Booster ", *booster);

    // Weak, so that a pending animation doesn't keep an ended run alive.
    const std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    // Copied, so the callback that runs it later doesn't depend on the table entry.
    const Effect effect = handler->second;
    // A carried booster is the gem's, not the player's: nothing to charge.
    const bool charged = booster->fromProperty == nullptr;
    // A run that has ended cancels what is left of the sequence.
    const auto live = [weak] {
        std::shared_ptr<CGameRun> run = weak.lock();
        if (!run)
            throw orvane::Reason("cancelled");
        return run;
    };
    // The order matters: opening animation, effect, closing animation, charge. With the charge
    // last, an effect that rejects, or a run that ends during an animation, costs the player
    // nothing.
    return Promise<void>::resolvedWith()
        .then([live, booster, cell, from] { return orDone(live()->vcboosters->playBeforeUse(*booster, cell, from)); })
        .then([this, live, effect, booster, cell] {
            // The returned pointer isn't needed; the call is made for its throw, which stops the
            // step before this controller is used for a run that is gone.
            live();
            return effect(*this, booster, cell);
        })
        .then([live, booster, from] { return orDone(live()->vcboosters->playAfterUse(*booster, from)); })
        .then([this, live, booster, charged] {
            auto run = live();
            // The level may be null here, when the run has no game or the game has no level.
            if (charged && cpurchase != nullptr)
                cpurchase->consumeBooster(*booster, run->game ? run->game->level.get() : nullptr);
            return booster;
        });
}

// Resolves with a booster ready for use: the given one if available, otherwise whatever the
// purchase resolves with. Callers should go on with the resolved booster, as tryBooster does.
Promise<BoosterPtr> CBoosters::checkBoosterAvailable(BoosterPtr booster) {
    if (booster->isAvailable())
        return Promise<BoosterPtr>::resolvedWith(std::move(booster));
    if (cpurchase == nullptr)
        return Promise<BoosterPtr>::rejectedWith("cancelled");
    return cpurchase->purchaseBooster(std::move(booster));
}

// Asks the player for a cell and then uses the booster on it. Input is in selection mode while the
// prompt is open and returns to move mode however the prompt or the use ends. The availability
// check comes before the mode switch, so a throw there leaves the input mode as it was.
Promise<BoosterPtr> CBoosters::promptBooster(BoosterPtr booster) {
    if (!booster->isAvailable())
        throw std::logic_error("promptBooster: no more boosters");
    CInput& input = *crun->cinput;
    input.modeSelection(booster->cellSelectionMode);
    // Set once the accepted cell has switched input off for the use; a prompt cancelled because
    // the run stopped input must not switch it back on.
    auto disabledHere = std::make_shared<bool>(false);
    const std::weak_ptr<CGameRun> weak = crun->weak_from_this();
    return crun->vcboosters->promptBooster(booster)
        .then([weak, booster, disabledHere](Cell* cell) {
            auto run = weak.lock();
            if (!run)
                throw orvane::Reason("cancelled");
            run->vccell->playHideSelected();
            // Off until the use has settled, so no move can start while the animations and the
            // effect are under way.
            run->cinput->enabled = false;
            *disabledHere = true;
            if (cell == nullptr) {
                log().warn("promptBooster: aborting, cell was null");
                // A null cell ends the prompt without a use. The promise still resolves, but with
                // a null booster, so callers must test the value before reading it.
                return Promise<BoosterPtr>::resolvedWith(BoosterPtr());
            }
            return run->cboosters->useBooster(booster, cell);
        })
        .always([weak, disabledHere] {
            auto run = weak.lock();
            if (!run || !run->cinput)
                return;
            if (*disabledHere)
                run->cinput->enabled = true;
            run->cinput->modeMoves();
        });
}

// --- effects -----------------------------------------------------------------------------------

Promise<BoosterPtr> CBoosters::useBoosterMoves(const BoosterPtr& booster) {
    // The cast gives null both for a game without a limit and for a limit that isn't counted in
    // moves. The throw then becomes a rejection in useBooster, and the booster isn't charged.
    auto* limit = dynamic_cast<ObjectiveMoves*>(crun->game->objectiveLimit);
    if (limit == nullptr)
        throw std::logic_error("useBoosterMoves: Invalid objective");
    limit->extend(static_cast<const BoosterMoves&>(*booster).moves);
    limit->signalUpdated.dispatch();
    return Promise<BoosterPtr>::resolvedWith(booster);
}

// Adds lives to every ticking gem in view, then looks for a ticking objective that has failed and
// extends the first one found. If there is none, the lives are taken back: with 5 lives, a
// countdown at 3 goes to 8 and returns to 3. Listeners are signalled for both changes.
Promise<BoosterPtr> CBoosters::useBoosterDefuse(const BoosterPtr& booster) {
    const auto lives = static_cast<std::int32_t>(static_cast<const BoosterDefuse&>(*booster).lives);
    const Grid& grid = *crun->game->grid;
    std::vector<PropertyTicking*> defused;
    for (const auto& gem : grid.getGemsByTypeMatch("all", &grid.viewport)) {
        if (PropertyTicking* ticking = PropertyTicking::getTicking(*gem)) {
            ticking->lives += lives;
            defused.push_back(ticking);
            ticking->signalLivesChanged.dispatch();
        }
    }
    for (const auto& objective : crun->game->objectives) {
        auto* ticking = dynamic_cast<ObjectiveTicking*>(objective.get());
        if (ticking != nullptr && ticking->isFailure()) {
            ticking->extend();
            return Promise<BoosterPtr>::resolvedWith(booster);
        }
    }
    // Nothing was about to go off: a failed use leaves the countdowns as they were.
    for (PropertyTicking* ticking : defused) {
        ticking->lives -= lives;
        ticking->signalLivesChanged.dispatch();
    }
    return Promise<BoosterPtr>::rejectedWith("error");
}

// Shared test of the cell boosters: the gem must exist, still be alive and have a booster trigger
// that accepts this booster. A gem without such a trigger can't be hit.
bool CBoosters::canHit(const Gem* gem, const Booster& booster) const {
    return gem != nullptr && gem->isAlive && gem->triggerBooster && gem->triggerBooster->check(&booster);
}

Promise<BoosterPtr> CBoosters::useBoosterKillOne(const BoosterPtr& booster, Cell* cell) {
    Gem* gem = cell->gem.get();
    if (gem == nullptr || !gem->isAlive)
        throw std::logic_error("useBoosterKillOne: Invalid gem");
    // A live gem that doesn't accept the booster is an ordinary refusal, hence a rejection, while
    // an empty cell or a dying gem counts as a wrong call and throws. Neither is charged.
    if (!canHit(gem, *booster))
        return Promise<BoosterPtr>::rejectedWith("error");
    crun->cgem->kill(*gem, std::make_shared<DeathBoosterKillOne>(*gem, booster));
    return Promise<BoosterPtr>::resolvedWith(booster);
}

// Hits the accepting gems along the booster's direction within the viewport, the chosen cell last.
// Cells with no gem, or one that can't be hit, are passed over and don't stop the line. The use
// succeeds even if nothing was hit.
Promise<BoosterPtr> CBoosters::useBoosterKillLine(const BoosterPtr& booster, Cell* cell) {
    const auto& line = static_cast<const BoosterKillLine&>(*booster);
    // The cells of one multi-cell gem in the line make one hit.
    const CGem::Blow blow(*crun->cgem);
    const Grid& grid = *crun->game->grid;
    const GridRect& view = grid.viewport;
    const int x0 = static_cast<int>(cell->gridX);
    const int y0 = static_cast<int>(cell->gridY);
    const auto hitAt = [&](int x, int y) {
        if (Cell* entered = grid.getCell(x, y)) {
            Gem* gem = entered->gem.get();
            if (canHit(gem, *booster))
                crun->cgem->kill(*gem, std::make_shared<DeathBoosterKillLine>(*gem, booster));
        }
    };
    // Two cursors walk out from the chosen cell, backward first, until both have left the view.
    bool backward = line.dx != 0 || line.dy != 0;
    bool forward = backward;
    for (int step = 1; backward || forward; ++step) {
        if (backward) {
            const int x = x0 - step * line.dx;
            const int y = y0 - step * line.dy;
            // Assigns and tests at once: the first step outside the view ends this cursor for good
            // while the other goes on. With columns 0 to 8 in view, a start at 2 and dx 1, the
            // hits go 1, 3, 0, 4, then 5 to 8, and finally 2.
            if ((backward = view.contains(x, y)))
                hitAt(x, y);
        }
        if (forward) {
            const int x = x0 + step * line.dx;
            const int y = y0 + step * line.dy;
            if ((forward = view.contains(x, y)))
                hitAt(x, y);
        }
    }
    hitAt(x0, y0);
    return Promise<BoosterPtr>::resolvedWith(booster);
}

Promise<BoosterPtr> CBoosters::useBoosterColourBomb(const BoosterPtr& booster) {
    if (dynamic_cast<CGemMatch3*>(crun->cgem.get()) == nullptr) {
        log().error("useBoosterColourBomb: not Match3");
        return Promise<BoosterPtr>::rejectedWith("error");
    }
    const GemList gems = getRandomEligibleGems(*booster);
    if (gems.empty())
        return Promise<BoosterPtr>::rejectedWith("error");
    // Scales the random number to an index: 0.5 with 9 gems gives 4.5, cut to 4. The clamp on the
    // next line keeps the index inside the list even if the product reaches its size.
    const auto pick = static_cast<std::size_t>(crun->random().next() * static_cast<double>(gems.size()));
    Gem& chosen = *gems[std::min(pick, gems.size() - 1)];
    crun->cgem->kill(chosen, std::make_shared<DeathBoosterReplace>(chosen, booster, crun->cgem->createColorBomb()));
    return Promise<BoosterPtr>::resolvedWith(booster);
}

Promise<BoosterPtr> CBoosters::useBoosterDuo(const BoosterPtr& booster) {
    GemList gems = getRandomEligibleGems(*booster);
    if (gems.size() < 2)
        return Promise<BoosterPtr>::rejectedWith("error");
    // Shuffling and then keeping the first two gives two different random gems, which picking two
    // separate indices would not guarantee.
    orvane::ArrayUtils::shuffle(gems, crun->random());
    gems.resize(2);
    replaceGems(booster, gems, crun->cgem->createBoosterDuoGems(gems));
    return Promise<BoosterPtr>::resolvedWith(booster);
}

Promise<BoosterPtr> CBoosters::useBoosterFlies(const BoosterPtr& booster) {
    GemList gems = getRandomEligibleGems(*booster);
    // Checked before the resize below, which would otherwise pad a shorter list with null gems
    // that replaceGems dereferences.
    if (gems.size() < 2)
        return Promise<BoosterPtr>::rejectedWith("error");
    orvane::ArrayUtils::shuffle(gems, crun->random());
    gems.resize(2);
    replaceGems(booster, gems, crun->cgem->createBoosterFliesGems(gems));
    return Promise<BoosterPtr>::resolvedWith(booster);
}

// Unlike the other replacing boosters, this one brings its own gems and doesn't reject when places
// are short; the use still resolves if nothing could be replaced.
Promise<BoosterPtr> CBoosters::useBoosterGems(const BoosterPtr& booster) {
    GemList gems = getRandomEligibleGems(*booster);
    orvane::ArrayUtils::shuffle(gems, crun->random());
    replaceGems(booster, std::move(gems), static_cast<const BoosterGems&>(*booster).gems);
    return Promise<BoosterPtr>::resolvedWith(booster);
}

// Kills each gem with a death that carries its replacement, pairing the lists by index. The
// shorter list sets the count: 40 gems and 3 replacements change three gems, while 2 gems and 3
// replacements leave the third unused. The list is taken by value, so its gems stay alive
// throughout the loop.
void CBoosters::replaceGems(const BoosterPtr& booster, GemList gems, const GemList& replacements) {
    const std::size_t count = std::min(gems.size(), replacements.size());
    for (std::size_t i = 0; i < count; ++i) {
        Gem& gem = *gems[i];
        crun->cgem->kill(gem, std::make_shared<DeathBoosterReplace>(gem, booster, replacements[i]));
    }
}

// --- eligible gems -----------------------------------------------------------------------------

CBoosters::GemList CBoosters::getRandomEligibleGems(const Booster& booster) const {
    if (booster.isBeforeGame() && booster.fromProperty == nullptr)
        return getRandomPlaceholderGems();
    return getRandomNormalGems();
}

CBoosters::GemList CBoosters::getRandomNormalGems() const {
    const Grid& grid = *crun->game->grid;
    GemList gems = grid.getGemsByType<TypeNormal>("all", &grid.viewport);
    // Leaves out gems that are fixed in place or on the move.
    std::erase_if(gems, [](const std::shared_ptr<Gem>& gem) { return !gem->canMove || gem->isMoving; });
    return gems;
}

// Collects the gems in the view's placeholder cells, row by row from the top. The right and bottom
// bounds are exclusive.
CBoosters::GemList CBoosters::getRandomPlaceholderGems() const {
    const Grid& grid = *crun->game->grid;
    const GridRect& view = grid.viewport;
    GemList gems;
    for (int y = view.y; y < view.bottom(); ++y)
        for (int x = view.x; x < view.right(); ++x) {
            const Cell* cell = grid.getCell(x, y);
            // A gem already dying can no longer be replaced.
            if (cell != nullptr && cell->isPlaceholder && cell->gem && cell->gem->isAlive)
                gems.push_back(cell->gem);
        }
    return gems;
}

} // namespace match3
