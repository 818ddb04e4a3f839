// One piece on the board. Its kind is its Type; what it does in play comes from its flags, its
// trigger slots and its kind's hooks, all set by the gem factory of the rules engine.
#pragma once

#include "match3/model/game/GridElement.h"
#include "match3/model/game/gems/Elastic.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Cell;
class Death;
class Layer;
class Property;
class PropertyBooster;
class PropertyPower;
class Spawn;
class TriggerBooster;
class TriggerCell;
class TriggerCombine;
class TriggerMatch;
class TriggerNeighbourMatch;
class TriggerPower;
class TriggerSelf;
class TriggerSwap;
class TriggerSwipe;
class TriggerTap;
class Type;

class Gem : public GridElement, public std::enable_shared_from_this<Gem> {
public:
    static constexpr std::uint32_t SCORE_BASE = 20;
    static constexpr std::string_view MATCH_ALL = "all";
    static constexpr std::string_view MATCH_ANY = "any";
    static constexpr int LIVES_IMMORTAL = 99;

    Gem();
    ~Gem() override;

    rt::Signal<> signalChanged;
    // The template the gem was read from, kept unchanged.
    orvane::Value generationData;
    bool isRegenerable = false;
    std::string id;
    Cell* from = nullptr;
    Cell* cell = nullptr;
    double x = 0;
    double y = 0;
    double v = 0;
    bool waitingTime = false;
    bool isMoving = false;
    bool isUpdated = false;
    bool isGenerated = false;
    bool isTeleporting = false;
    Cell* clipTo = nullptr;
    Elastic elastic;
    double vbounce = 0;
    bool isInteracting = false;
    bool isMortal = true;
    bool isAlive = true;
    std::int32_t hp = 1;
    std::shared_ptr<Death> death;
    std::shared_ptr<Spawn> spawn;
    std::shared_ptr<Spawn> respawn;
    std::shared_ptr<Type> type;
    std::shared_ptr<PropertyPower> power;
    std::shared_ptr<PropertyBooster> booster;
    // Keyed by each property's type, in insertion order; empty when the gem has none.
    std::vector<std::shared_ptr<Property>> properties;
    std::shared_ptr<Layer> spreadLayer;
    Gem* master = nullptr;
    std::vector<Gem*> slaves;

    std::shared_ptr<TriggerPower> triggerPower;
    std::shared_ptr<TriggerCell> triggerCell;
    std::shared_ptr<TriggerBooster> triggerBooster;
    std::shared_ptr<TriggerTap> triggerTap;
    std::shared_ptr<TriggerCombine> triggerCombine;
    std::shared_ptr<TriggerSwap> triggerSwap;
    std::shared_ptr<TriggerSwipe> triggerSwipe;
    std::shared_ptr<TriggerMatch> triggerMatch;
    std::shared_ptr<TriggerNeighbourMatch> triggerNeighbourMatch;
    std::shared_ptr<TriggerSelf> triggerSelf;

    bool canMove = true;
    bool canBeEmpowered = true;
    bool canBlockPowerOnGems = false;
    bool canBlockPowerOnCells = false;
    bool canTriggerTap = true;
    bool canTriggerCombine = false;
    bool canTriggerSwap = true;
    bool canTriggerSwipe = true;
    bool canTriggerMatch = true;
    bool canTriggerNeighbourMatch = true;
    bool canTriggerSelf = true;
    bool canKillLayer = true;
    bool canSpreadLayer = true;
    bool canBeCollected = true;
    bool canBeCreated = false;
    bool interactedWith = false;
    std::uint32_t coins = 0;
    std::uint32_t score = 0;
    bool combo = false;
    std::uint32_t quantity = 1;
    bool consumesMove = true;
    bool hitCountsAsDeathForObjectives = false;

    // Tells the board that what the rules read of the gem changed (its life, fall or swap
    // state), so the scans look at its cell again; nothing off the board.
    void touch();
    // 99 (LIVES_IMMORTAL) and negative values make the gem immortal.
    void setLives(std::int32_t lives);
    // Takes a life from a mortal gem; true when the gem survives.
    bool hit();
    double distance(const Gem& other) const;

    void addProperty(std::shared_ptr<Property> property);
    void removeProperty(const Property& property);
    Property* getProperty(std::string_view key) const;

    bool isInViewport() const override;
    // Only gems of this class are match partners.
    bool isMatch3() const { return isMatch3_; }

    // Higher scores first.
    static bool sortGemsByScore(const Gem& a, const Gem& b) { return a.score > b.score; }

    std::string toString() const;
    std::string toStringSimple() const;

protected:
    bool isMatch3_ = false;
};

} // namespace match3
