// The booster controller of a run: the boosters selected before the level, the in-game bar's
// boosters (bought when none is left, aimed at a cell when the kind needs one), a chest's booster
// and the continue offer's. A use consumes one booster only once its effect has succeeded.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "orvane/promise/Promise.h"

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <typeindex>
#include <vector>

namespace rt {
class DisplayObject;
}

namespace match3 {

class Booster;
class Cell;
class Gem;
class ICPlayerBoosters;

class CBoosters : public CGameController {
public:
    using BoosterPtr = std::shared_ptr<Booster>;
    using GemList = std::vector<std::shared_ptr<Gem>>;
    // Resolves with the booster on success, rejects with "error" when it found nothing to act on.
    using Effect = std::function<orvane::Promise<BoosterPtr>(CBoosters&, const BoosterPtr&, Cell*)>;

    explicit CBoosters(CGameRun& crun);

    // The player's booster controller, taken from the app controller in init.
    ICPlayerBoosters* cpurchase = nullptr;
    // The effect of each exact booster class.
    std::map<std::type_index, Effect> boosterHandlers;

    void init() override;

    // A new booster of that type key with none owned, for a caller naming boosters in text; null
    // for an unknown key and for "gems", whose list no text gives.
    static BoosterPtr createBooster(std::string_view type);

    // Uses each available and selected booster of the level's list, one after the other whatever
    // the outcome of the one before; resolves with true.
    virtual orvane::Promise<bool> useLevelBoosters();
    // A booster button of the in-game bar: makes sure one is owned (purchase), prompts for a cell
    // when the kind needs one, then uses it. Rejects with "cancelled" while input is disabled or
    // the level's outcome is decided.
    virtual orvane::Promise<BoosterPtr> tryBooster(BoosterPtr booster);
    // The booster a gem carries (a chest's), used from the gem's view; never charged to the player.
    virtual orvane::Promise<BoosterPtr> usePropertyBooster(Gem& gem, BoosterPtr booster);
    // The use sequence: before-use animation, effect, after-use animation, then one booster
    // consumed. Throws at once when none is owned or the cell does not fit the kind; the promise
    // rejects, and nothing is consumed, when the effect fails.
    virtual orvane::Promise<BoosterPtr> useBooster(BoosterPtr booster, Cell* cell = nullptr,
                                                   rt::DisplayObject* from = nullptr);

    // The gems a replacing booster draws from: placeholder gems for a player's before-game
    // booster, ordinary gems otherwise.
    GemList getRandomEligibleGems(const Booster& booster) const;
    // Alive ordinary gems of the viewport that can move and are not moving, in board order.
    GemList getRandomNormalGems() const;
    // The gems on the viewport's placeholder cells, row by row.
    GemList getRandomPlaceholderGems() const;

protected:
    // Resolves with the booster when one is owned, else offers the purchase.
    virtual orvane::Promise<BoosterPtr> checkBoosterAvailable(BoosterPtr booster);
    // Selection mode, the view's prompt, then the use on the accepted cell; resolves with null
    // when the prompt gave no cell. Input is back in moves mode once it has settled.
    virtual orvane::Promise<BoosterPtr> promptBooster(BoosterPtr booster);

    virtual orvane::Promise<BoosterPtr> useBoosterMoves(const BoosterPtr& booster);
    virtual orvane::Promise<BoosterPtr> useBoosterDefuse(const BoosterPtr& booster);
    virtual orvane::Promise<BoosterPtr> useBoosterKillOne(const BoosterPtr& booster, Cell* cell);
    virtual orvane::Promise<BoosterPtr> useBoosterKillLine(const BoosterPtr& booster, Cell* cell);
    virtual orvane::Promise<BoosterPtr> useBoosterColourBomb(const BoosterPtr& booster);
    virtual orvane::Promise<BoosterPtr> useBoosterDuo(const BoosterPtr& booster);
    virtual orvane::Promise<BoosterPtr> useBoosterFlies(const BoosterPtr& booster);
    virtual orvane::Promise<BoosterPtr> useBoosterGems(const BoosterPtr& booster);

private:
    // The shuffled eligible gems, each killed by a replacement carrying its new gem.
    void replaceGems(const BoosterPtr& booster, GemList gems, const GemList& replacements);
    bool canHit(const Gem* gem, const Booster& booster) const;
};

} // namespace match3
