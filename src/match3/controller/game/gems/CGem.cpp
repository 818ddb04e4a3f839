/*
 * Builds gems, draws new ones from the level's generation rules, and takes each through spawn,
 * hit, death and removal. A spawn or a hit starts an animation whose end calls the next step:
 * spawnComplete for a spawn, damagedComplete and then deathComplete for a hit. Gems that are
 * spawning or dying sit in the changing list, and when the last one leaves it the fall controller
 * is told and deathDeferred resolves. Effects on cells, properties and objectives are passed on to
 * their own controllers. A step may run at once when there is no animation, so callers must not
 * count on a delay.
 */
#include "match3/controller/game/gems/CGem.h"

#include "match3/controller/game/CFall.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/cells/CCell.h"
#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/controller/game/objectives/CObjectives.h"
#include "match3/controller/game/properties/CProperties.h"
#include "match3/controller/game/seams/IRunEvents.h"
#include "match3/controller/game/seams/IVCGem.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LayerSpreader.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/GenerationRule.h"
#include "match3/model/game/games/generation/GenerationRuleSet.h"
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/deaths/DeathByMaster.h"
#include "match3/model/game/gems/deaths/DeathMatch.h"
#include "match3/model/game/gems/properties/PropertyBooster.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/spawns/SpawnAndKill.h"
#include "match3/model/game/gems/spawns/SpawnReplaceImmediate.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeBox.h"
#include "match3/model/game/gems/types/TypeChest.h"
#include "match3/model/game/gems/types/TypeCollectible.h"
#include "match3/model/game/gems/types/TypeCreeper.h"
#include "match3/model/game/gems/types/TypeDroppable.h"
#include "match3/model/game/gems/types/TypeGenerator.h"
#include "match3/model/game/gems/types/TypeInvisible.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "match3/model/game/gems/types/TypePowerBlocker.h"
#include "match3/model/game/gems/types/TypePowerful.h"
#include "match3/model/game/gems/types/TypeSpreader.h"
#include "match3/model/game/gems/types/TypeWrapper.h"
#include "match3/model/game/triggers/TriggerCell.h"
#include "match3/model/game/triggers/TriggerCombinePowerful.h"
#include "match3/model/game/triggers/TriggerMatch.h"
#include "match3/model/game/triggers/TriggerNeighbourMatch.h"
#include "match3/model/game/triggers/TriggerSelf.h"
#include "match3/model/game/triggers/TriggerSwapPowerful.h"
#include "match3/model/game/triggers/TriggerTap.h"
#include "match3/model/player/BoosterBomb.h"
#include "orvane/utils/TweenUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace match3 {

using orvane::Value;

CGem::CGem(CGameRun& crun) : CGameController(crun) {}

CGem::~CGem() = default;

// --- copies and generation ---------------------------------------------------------------------

CGem::GemPtr CGem::clone(const Gem& gem) {
    // The data the gem was generated from is preferred; a gem without it is rebuilt from what its
    // kind writes out as JSON. Either way the level builder makes a new object.
    if (!gem.generationData.is_null())
        return crun->clevel->createGem(gem.generationData);
    if (!gem.type)
        throw std::logic_error("clone: a gem needs a kind");
    return crun->clevel->createGem(gem.type->toJSON(gem));
}

// A weighted draw above the sum of the rates (allowed down to 0.95) takes the last rule.
static GenerationRule* drawFrom(GenerationRuleSet& set, rt::Random& random) {
    GenerationRule* rule = set.next(random);
    // With rates adding up to 0.95, a draw of 0.97 falls past every rule and next gives null; the
    // last rule then stands in and its use is counted here by hand. For other kinds of rule set
    // null is passed on, so the caller can try its next set.
    if (rule == nullptr && dynamic_cast<GenerationRuleSetRandom*>(&set) != nullptr && !set.rules.empty()) {
        rule = set.rules.back().get();
        ++rule->uses;
    }
    return rule;
}

CGem::GemPtr CGem::generate(Cell*) {
    Game& game = *crun->game;
    rt::Random& random = crun->random();
    GenerationRule* rule = nullptr;
    // The special set gets the first say, and the base set is drawn from only when it gave no
    // rule. Turning generationSpecialEnabled off skips both this set and the one that adds
    // properties below.
    if (generationSpecialEnabled && game.generationBefore)
        rule = drawFrom(*game.generationBefore, random);
    if (rule == nullptr)
        rule = drawFrom(*game.generationBase, random);
    if (rule == nullptr || !rule->gem)
        throw std::logic_error("generate: no rule gives a gem");
    // The rule's gem serves as a template: its data builds a fresh gem, so one rule can be used
    // many times.
    GemPtr gem = crun->clevel->createGem(rule->gem->generationData);
    if (gem->type && gem->type->hasProperties && generationSpecialEnabled && game.generationAfter) {
        // This draw cannot replace the gem. Only the "props" of the drawn rule's data are added to
        // it, and a null rule or data without that entry leaves it as it was.
        GenerationRule* after = drawFrom(*game.generationAfter, random);
        if (after != nullptr && after->gem) {
            const Value& data = after->gem->generationData;
            if (data.is_object())
                if (auto props = data.find("props"); props != data.end())
                    crun->clevel->addGemProperties(*gem, *props);
        }
    }
    return gem;
}

// --- the factory -------------------------------------------------------------------------------

CGem::GemPtr CGem::createGemFromTemplate(const Value& gemTemplate) {
    return crun->clevel->createGem(gemTemplate);
}

CGem::GemPtr CGem::createGemFromPlaceholder() {
    // The editor gets a neutral gem that uses up no rule and no random draw; a real run draws from
    // the rules.
    if (crun->editorMode)
        return createGemAny();
    GemPtr gem = generate(nullptr);
    gem->isRegenerable = true;
    return gem;
}

CGem::GemPtr CGem::createGemAny() {
    GemPtr gem = createGem(std::make_shared<TypeNormal>(std::string(TypeNormal::MATCH_ANY)));
    gem->triggerMatch.reset();
    return gem;
}

// The common base of the factory methods here. Each takes this gem and then removes or replaces
// triggers and sets flags for its kind; triggers are made afterwards because they need a reference
// to the finished gem.
CGem::GemPtr CGem::createGem(std::shared_ptr<Type> type, std::int32_t lives) {
    auto gem = std::make_shared<Gem>();
    gem->type = std::move(type);
    gem->setLives(lives);
    return gem;
}

CGem::GemPtr CGem::createNormal(const std::string& match, const std::string& variant) {
    return createGem(std::make_shared<TypeNormal>(match, variant));
}

CGem::GemPtr CGem::createCollectible(const std::string& match, const std::string& variant) {
    GemPtr gem = createGem(std::make_shared<TypeCollectible>(match, variant));
    gem->triggerSelf = std::make_shared<TriggerSelf>(*gem);
    gem->triggerMatch.reset();
    gem->canBeEmpowered = false;
    gem->canTriggerCombine = false;
    return gem;
}

CGem::GemPtr CGem::createPowerful() {
    // Carries no power yet: the caller adds one with addPower, as createColorBomb does. Used alone
    // it gives a gem that can be tapped, swapped and combined but has no power to fire.
    GemPtr gem = createGem(std::make_shared<TypePowerful>());
    gem->coins = 1;
    gem->canBeCreated = true;
    gem->triggerMatch.reset();
    gem->triggerCombine = std::make_shared<TriggerCombinePowerful>(*gem);
    gem->triggerSwap = std::make_shared<TriggerSwapPowerful>(*gem);
    gem->triggerTap = std::make_shared<TriggerTap>(*gem);
    gem->canBeEmpowered = false;
    gem->canTriggerCombine = true;
    return gem;
}

CGem::GemPtr CGem::createColorBomb() {
    GemPtr gem = createPowerful();
    addPower(*gem, std::make_shared<PropertyPowerType>());
    return gem;
}

CGem::GemPtr CGem::createDroppable(const std::string& match) {
    GemPtr gem = createGem(std::make_shared<TypeDroppable>(match));
    gem->triggerMatch.reset();
    gem->triggerPower.reset();
    gem->triggerBooster.reset();
    gem->triggerCell = std::make_shared<TriggerCell>(*gem);
    gem->canBeEmpowered = false;
    gem->canTriggerSwap = true;
    gem->canKillLayer = false;
    gem->score = 50 * Gem::SCORE_BASE;
    return gem;
}

// The score grows with the lives: a box with 3 scores 120.
CGem::GemPtr CGem::createBox(std::int32_t lives, const std::string& variant) {
    GemPtr gem = createGem(std::make_shared<TypeBox>(variant), lives);
    gem->triggerMatch.reset();
    gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    gem->canTriggerNeighbourMatch = false;
    gem->canMove = false;
    gem->canKillLayer = false;
    // An immortal box (negative lives) scores nothing rather than a wrapped-around number.
    gem->score = 40 * static_cast<std::uint32_t>(std::max(lives, 0));
    return gem;
}

CGem::GemPtr CGem::createPowerBlocker(const std::string& variant) {
    GemPtr gem = createGem(std::make_shared<TypePowerBlocker>(variant));
    gem->triggerMatch.reset();
    gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    gem->canKillLayer = false;
    gem->canSpreadLayer = false;
    gem->score = 60;
    gem->canBlockPowerOnGems = true;
    return gem;
}

CGem::GemPtr CGem::createMultiCell(const std::vector<unsigned>& size, GemPtr content, std::int32_t lives,
                                   const std::string&) {
    GemPtr gem = createGem(std::make_shared<TypeMultiCell>(size, std::move(content)), lives);
    // Makes damagedComplete report a survived hit to the objectives as well. A block that survives
    // two hits and dies on the third is reported three times, provided its last death record
    // allows objectives.
    gem->hitCountsAsDeathForObjectives = true;
    gem->canMove = false;
    gem->triggerMatch.reset();
    gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    gem->score = 200;
    return gem;
}

CGem::GemPtr CGem::createInvisible() {
    GemPtr gem = createGem(std::make_shared<TypeInvisible>());
    gem->canMove = false;
    gem->triggerMatch.reset();
    gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    gem->score = 0;
    return gem;
}

CGem::GemPtr CGem::createWrapper(GemPtr target, const std::string& variant, std::int32_t lives) {
    if (!target || !target->type)
        throw std::logic_error("createWrapper: the wrapped gem needs a kind");
    // An empty variant means the plain match kind, so the comparisons below work on kind and not
    // on variant.
    const std::string kind = variant.empty() ? std::string(TypeWrapper::VARIANT_MATCH) : variant;
    GemPtr gem = createGem(std::make_shared<TypeWrapper>(target->type, kind), lives);
    gem->triggerMatch.reset();
    gem->canTriggerMatch = false;
    gem->canTriggerNeighbourMatch = false;
    gem->canMove = false;
    gem->canBeEmpowered = false;
    gem->canBeCollected = false;
    gem->canKillLayer = false;
    // Added to the score the new gem already has, where most of the other kinds set a fixed one.
    gem->score += 40;
    const bool byMatch = kind == TypeWrapper::VARIANT_MATCH || kind == TypeWrapper::VARIANT_MATCH_BLOCKER;
    const bool byNeighbour = kind == TypeWrapper::VARIANT_NEIGHBOUR || kind == TypeWrapper::VARIANT_NEIGHBOUR_BLOCKER;
    // The wrapper matches as its content would, and only if the content can match at all: around a
    // droppable, which has no match trigger, it gets none either.
    if (byMatch && target->triggerMatch) {
        gem->canTriggerMatch = true;
        gem->triggerMatch = std::make_shared<TriggerMatch>(*gem, target->type->match);
    }
    if (byNeighbour)
        gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    if (kind == TypeWrapper::VARIANT_MATCH_BLOCKER || kind == TypeWrapper::VARIANT_NEIGHBOUR_BLOCKER) {
        gem->canBlockPowerOnGems = true;
        gem->canBlockPowerOnCells = true;
    }
    // Must stay last among the uses of target, because the move empties it. When the wrapper dies,
    // kill hands this record to the death and deathComplete spawns the content in the same place.
    gem->respawn = std::make_shared<SpawnReplaceImmediate>(std::move(target), gem.get());
    return gem;
}

CGem::GemPtr CGem::createCreeper(const std::string& variant) {
    GemPtr gem = createGem(std::make_shared<TypeCreeper>(variant));
    gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    gem->triggerMatch.reset();
    gem->canMove = false;
    gem->canBeEmpowered = false;
    gem->canKillLayer = false;
    gem->score = 40;
    return gem;
}

CGem::GemPtr CGem::createSpreader(const std::string& variant) {
    GemPtr gem = createGem(std::make_shared<TypeSpreader>(variant));
    gem->spreadLayer = std::make_shared<LayerSpreader>();
    gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    gem->triggerMatch.reset();
    gem->canTriggerNeighbourMatch = false;
    gem->canBeEmpowered = false;
    gem->canKillLayer = false;
    // Set before addPower, which adds the power's points on top; the other way round this
    // assignment would wipe them out.
    gem->score = 25 * Gem::SCORE_BASE;
    addPower(*gem, std::make_shared<PropertyPowerCross>(false, 1));
    return gem;
}

CGem::GemPtr CGem::createGenerator(GemPtr generated, const std::string& variant, unsigned amount, unsigned triggers) {
    // Negative lives make the generator immortal, so hits set it off without using it up.
    GemPtr gem = createGem(std::make_shared<TypeGenerator>(std::move(generated), variant, amount, triggers), -1);
    gem->triggerMatch.reset();
    gem->triggerNeighbourMatch = std::make_shared<TriggerNeighbourMatch>(*gem);
    gem->canBeEmpowered = false;
    gem->canMove = false;
    return gem;
}

CGem::GemPtr CGem::createChest(const std::string& variant) {
    GemPtr gem = createGem(std::make_shared<TypeChest>(variant));
    gem->consumesMove = false;
    gem->canTriggerMatch = false;
    gem->canTriggerSwap = false;
    gem->triggerMatch.reset();
    gem->triggerBooster.reset();
    gem->triggerPower.reset();
    gem->triggerTap = std::make_shared<TriggerTap>(*gem);
    gem->booster = std::make_shared<PropertyBooster>(std::make_shared<BoosterBomb>());
    // The property points back at its gem with a raw pointer that has to be set by hand, as
    // addPower does for a power.
    gem->booster->gem = gem.get();
    return gem;
}

// Only the number of gems counts, not what they are: none gives an empty list, one gives the line,
// two or more give the line and the zone. A draw of 0.3 makes the line (1, 0), one of 0.7 makes it
// (0, 1).
std::vector<CGem::GemPtr> CGem::createBoosterDuoGems(const std::vector<GemPtr>& gems) {
    std::vector<GemPtr> out;
    if (!gems.empty()) {
        GemPtr line = createPowerBase(std::make_shared<TypePowerful>());
        const bool horizontal = crun->random().next() < 0.5;
        addPower(*line, std::make_shared<PropertyPowerLine>(horizontal ? 1 : 0, horizontal ? 0 : 1));
        out.push_back(std::move(line));
    }
    if (gems.size() > 1) {
        GemPtr zone = createPowerBase(std::make_shared<TypePowerful>());
        addPower(*zone, std::make_shared<PropertyPowerZone>(2));
        out.push_back(std::move(zone));
    }
    return out;
}

std::vector<CGem::GemPtr> CGem::createBoosterFliesGems(const std::vector<GemPtr>& gems) {
    std::vector<GemPtr> out;
    // At most two flies, and never more than there are gems to replace: 1 gem gives 1, 5 give 2.
    for (std::size_t i = 0; i < std::min<std::size_t>(gems.size(), 2); ++i) {
        GemPtr fly = createPowerBase(std::make_shared<TypePowerful>());
        addPower(*fly, std::make_shared<PropertyPowerFly>(1));
        out.push_back(std::move(fly));
    }
    return out;
}

CGem::GemPtr CGem::createPowerBase(std::shared_ptr<Type> type) {
    return createGem(std::move(type));
}

// Shared by addPower and removePower, so that what is taken off equals what was put on as long as
// the multiplier has not changed in between.
static std::uint32_t powerScore(const PropertyPower& power) {
    return static_cast<std::uint32_t>(std::lround(Gem::SCORE_BASE * power.multiplier));
}

Gem& CGem::addPower(Gem& gem, std::shared_ptr<PropertyPower> power, bool temporary) {
    if (!power)
        return gem;
    // The power refers to its gem by raw pointer, while the gem owns the power. removePower clears
    // the pointer because someone else may still hold the power after the gem has let it go.
    power->gem = &gem;
    power->temporary = temporary;
    gem.score += powerScore(*power);
    gem.power = std::move(power);
    return gem;
}

void CGem::removePower(Gem& gem) {
    if (!gem.power)
        return;
    const std::uint32_t points = powerScore(*gem.power);
    // The score is unsigned, so it stops at 0: 30 less 50 would otherwise wrap round to a huge
    // number.
    gem.score = gem.score > points ? gem.score - points : 0;
    gem.power->gem = nullptr;
    gem.power.reset();
}

CGem::GemPtr CGem::createRandomEndGamePower() {
    GemPtr gem = createPowerful();
    addPower(*gem, PropertyPowerLine::createRandom(crun->random()));
    return gem;
}

// This and the four below answer for each kind of trigger that no gem takes the dead one's place.
// With a null record and no respawn on the gem itself, deathComplete only removes the gem.
std::shared_ptr<Spawn> CGem::respawnByMatch(Gem&, TriggerMatch&) {
    return nullptr;
}
std::shared_ptr<Spawn> CGem::respawnByCombine(Gem&, TriggerCombine&) {
    return nullptr;
}
std::shared_ptr<Spawn> CGem::respawnBySwap(Gem&, TriggerSwap&) {
    return nullptr;
}
std::shared_ptr<Spawn> CGem::respawnBySwipe(Gem&, TriggerSwipe&) {
    return nullptr;
}
std::shared_ptr<Spawn> CGem::respawnByTap(Gem&, TriggerTap&) {
    return nullptr;
}

// --- the lifecycle -----------------------------------------------------------------------------

std::function<void(Gem&)> CGem::step(Step member) {
    std::weak_ptr<CGem> weak = weak_from_this();
    // A controller not held by a shared pointer (a test's) has nothing to outlive it.
    if (weak.expired())
        return [this, member](Gem& gem) { (this->*member)(gem); };
    // The callback does not keep the controller alive. If an animation ends after the controller
    // is gone, the step is skipped.
    return [weak = std::move(weak), member](Gem& gem) {
        if (auto self = weak.lock())
            ((*self).*member)(gem);
    };
}

// Both waiting branches hold the gem by shared pointer, since it may leave the grid before its
// animation ends. With neither a tween nor a promise the callback runs right here, inside the
// caller, so a kill without animations goes through damagedComplete and deathComplete before it
// returns.
void CGem::onAnimationComplete(PlayResult animation, std::function<void(Gem&)> callback, Gem& gem) {
    if (animation.isTween()) {
        orvane::TweenUtils::onComplete(
            animation.tween, [callback, keep = gem.shared_from_this()] { callback(*keep); }, true);
    } else if (animation.isPromise()) {
        animation.promise.after([callback, keep = gem.shared_from_this()] { callback(*keep); });
    } else {
        callback(gem);
    }
}

void CGem::spawn(GemPtr gem, std::shared_ptr<Spawn> record, int gridX, int gridY) {
    if (!gem)
        throw std::logic_error("spawn: no gem");
    Grid& grid = *crun->game->grid;
    gem->x = gridX;
    gem->y = gridY;
    grid.addGem(gem);
    grid.signalGemAdded.dispatch(gem.get());
    pushChanging(*gem);
    // Not alive until spawnComplete, so a kill during the spawn animation is refused.
    gem->isAlive = false;
    gem->touch();
    gem->spawn = std::move(record);
    if (gem->spawn)
        crun->events->onSpawn(*gem, *gem->spawn);
    // Has to come last: without an animation spawnComplete runs inside this call and needs the gem
    // in the changing list and its record in place.
    onAnimationComplete(PlayResult::of(crun->vcgem->playSpawn(*gem)), step(&CGem::spawnComplete), *gem);
}

void CGem::spawnComplete(Gem& gem) {
    const GemPtr keep = gem.shared_from_this();
    // Taken out of the gem first, because the record is still needed below, after the gem has
    // stopped being a spawning one.
    const std::shared_ptr<Spawn> record = std::move(gem.spawn);
    gem.spawn.reset();
    // An immortal gem comes alive whatever its hp; a mortal one needs at least 1.
    gem.isAlive = !gem.isMortal || gem.hp > 0;
    gem.touch();
    popChanging(gem);
    // Only after popChanging, as the kill enters the gem in the list again for its death. Done
    // earlier, the pop would remove the entry that the death relies on.
    if (record && dynamic_cast<const SpawnAndKill*>(record.get()) != nullptr)
        kill(gem, std::make_shared<Death>(gem));
}

void CGem::pushChanging(Gem& gem) {
    // A gem is listed once however often it is pushed, so a single pop takes it out. The shared
    // pointer also keeps it alive while it changes.
    if (std::none_of(changing.begin(), changing.end(), [&](const GemPtr& g) { return g.get() == &gem; }))
        changing.push_back(gem.shared_from_this());
    hasChanging = true;
}

void CGem::popChanging(Gem& gem) {
    auto it = std::find_if(changing.begin(), changing.end(), [&](const GemPtr& g) { return g.get() == &gem; });
    // Every pop needs an earlier push. A gem that survives a hit is never pushed, which is why
    // deathComplete returns early for it.
    if (it == changing.end())
        throw std::logic_error("popChanging: gem not found");
    changing.erase(it);
    // With three gems dying, the first two pops end here and the third settles the wave.
    if (!changing.empty())
        return;
    hasChanging = false;
    crun->cfall->onDeathComplete();
    // The new deferred is in place before the old one resolves, so code that reacts by waiting for
    // the next wave gets a promise that is still open.
    const orvane::Deferred<bool> settled = deathDeferred;
    deathDeferred = orvane::Deferred<bool>();
    settled.resolve(true);
}

static bool hasSpreader(const Cell* cell) {
    return cell != nullptr && cell->layer && cell->layer->isSpreader;
}

// Decides which spreader layer the dying gem leaves on its cell, taking the first found: its own
// cell's, the one its killer carries, the killer's cell's, then that of a gem in the same match. A
// gem hit from a spreader cell thus carries the layer, and gems it kills pick it up in turn.
// CCell::kill lays it later, and only on a cell with no layer.
void CGem::beforeDeath(Gem& gem, Death& death) {
    if (hasSpreader(gem.cell)) {
        gem.spreadLayer = gem.cell->layer;
        return;
    }
    if (const GemPtr killer = death.killedBy.lock()) {
        if (killer->spreadLayer && killer->spreadLayer->isSpreader) {
            gem.spreadLayer = killer->spreadLayer;
            return;
        }
        if (hasSpreader(killer->cell)) {
            gem.spreadLayer = killer->cell->layer;
            return;
        }
    }
    if (const auto* match = dynamic_cast<const DeathMatch*>(&death)) {
        for (const auto& weak : match->matchingAll) {
            const GemPtr other = weak.lock();
            if (other && hasSpreader(other->cell)) {
                gem.spreadLayer = other->cell->layer;
                return;
            }
        }
    }
}

CGem::Blow::Blow(CGem& cgem) : cgem_(cgem) {
    // A list is added only when this depth is reached for the first time; later blows reuse it. A
    // blow started inside another gets its own list, so it can hit gems the outer one has hit
    // already.
    if (cgem_.blows_.size() <= cgem_.blowDepth_)
        cgem_.blows_.emplace_back();
    cgem_.blows_[cgem_.blowDepth_++].clear();
}

CGem::Blow::~Blow() {
    // Lowers the depth first, then empties the list at that index, which releases the gems it
    // held. Blows must end in the reverse order of their start.
    cgem_.blows_[--cgem_.blowDepth_].clear();
}

bool CGem::isHitInBlow(const Gem& gem) const {
    if (blowDepth_ == 0)
        return false;
    // A slave counts as its master, so a power covering four cells of one block costs the block
    // one life, not four. Only the innermost blow is looked at, and outside a blow nothing counts
    // as hit.
    const Gem* hitGem = gem.master != nullptr ? gem.master : &gem;
    const std::vector<GemPtr>& hit = blows_[blowDepth_ - 1];
    return std::any_of(hit.begin(), hit.end(), [&](const GemPtr& g) { return g.get() == hitGem; });
}

bool CGem::kill(Gem& gem, std::shared_ptr<Death> death) {
    // A hit on a part of a living block goes to the block itself, and the caller gets the block's
    // result. True means that the gem is dying; a refused or survived hit gives false.
    if (gem.master != nullptr && gem.master->isAlive)
        return kill(*gem.master, std::move(death));
    // A gem that has a death record is still playing an earlier hit and takes no other until
    // deathComplete clears it, even if it survived.
    if (!gem.isAlive || gem.death)
        return false;
    if (!death)
        throw std::logic_error("kill: no death record");
    const GemPtr keep = gem.shared_from_this();
    if (blowDepth_ > 0) {
        if (isHitInBlow(gem))
            return false;
        // Noted before the hit lands, because the steps below may run at once and lead back to
        // this gem within the same blow.
        blows_[blowDepth_ - 1].push_back(keep);
    }
    // A true result means the gem survived. It keeps the death record for the length of the
    // animation but does not enter the changing list, so it does not hold up the wave.
    if (gem.hit()) {
        gem.death = std::move(death);
        crun->events->onKill(gem, *gem.death, false);
        if (gem.type && gem.type->hasOnDamagedBehavior)
            gem.type->onDamaged(*crun, gem);
        onAnimationComplete(crun->vcgem->playDamaged(gem), step(&CGem::damagedComplete), gem);
        return false;
    }
    // Must come before the animation is started: without one, the cell is dealt with inside that
    // call and would miss the spread layer.
    beforeDeath(gem, *death);
    pushChanging(gem);
    gem.death = std::move(death);
    crun->events->onKill(gem, *gem.death, true);
    // A respawn already set on the death, say by the trigger, wins over the gem's own.
    if (gem.respawn && !gem.death->respawn)
        gem.death->respawn = gem.respawn;
    if (gem.type && gem.type->hasOnDamagedBehavior)
        gem.type->onDamaged(*crun, gem);
    onAnimationComplete(crun->vcgem->playDamaged(gem), step(&CGem::damagedComplete), gem);
    // The slaves may go while their master's death plays; each has its own record.
    const std::vector<Gem*> slaves = gem.slaves;
    for (Gem* slave : slaves)
        if (slave != nullptr)
            kill(*slave, std::make_shared<DeathByMaster>(*slave));
    return true;
}

// Runs after a survived hit as well as a fatal one; isAlive tells the two apart. Properties go
// first, while the gem still stands in its cell, then the cell and the objectives, and the death
// animation last.
void CGem::damagedComplete(Gem& gem) {
    const GemPtr keep = gem.shared_from_this();
    if (gem.type && gem.type->hasOnDeathBehavior)
        gem.type->onDeath(*crun, gem);
    // A disabled power stays silent, whereas a booster has no such switch here.
    if (gem.power && gem.power->enabled)
        killProperty(*gem.power);
    if (gem.booster)
        killProperty(*gem.booster);
    if (gem.cell != nullptr) {
        if (gem.isAlive) {
            if (gem.hitCountsAsDeathForObjectives)
                onObjectivesDeath(*gem.cell);
        } else {
            // The gem is still in the cell, which CCell::kill needs to read its death, its spread
            // layer and its flags. The cell suffers even when the death does not count for the
            // objectives.
            killCell(*gem.cell);
            if (gem.death && gem.death->isObjectiveAllowed)
                onObjectivesDeath(*gem.cell);
        }
    }
    onAnimationComplete(crun->vcgem->playDeath(gem), step(&CGem::deathComplete), gem);
}

void CGem::deathComplete(Gem& gem) {
    const GemPtr keep = gem.shared_from_this();
    if (gem.isAlive) {
        // Clearing the record opens the surviving gem to hits again. A power lent for this one hit
        // goes with its points, a lasting one stays.
        gem.death.reset();
        if (gem.power && gem.power->temporary)
            removePower(gem);
        return;
    }
    popChanging(gem);
    // Slaves may outlive the block for a moment; they must not point at it once it is gone.
    for (Gem* slave : gem.slaves)
        if (slave != nullptr && slave->master == &gem)
            slave->master = nullptr;
    // Nor may a block that outlives one of its slaves point at it.
    if (gem.master != nullptr)
        for (Gem*& slave : gem.master->slaves)
            if (slave == &gem)
                slave = nullptr;
    Grid& grid = *crun->game->grid;
    // The respawn and the position are read before the removal, since they are needed after the
    // gem has left the grid. A gem without a cell falls back on its own coordinates.
    const std::shared_ptr<Spawn> respawn = gem.death ? gem.death->respawn : nullptr;
    const Cell* cell = gem.cell;
    const int x = cell ? static_cast<int>(cell->gridX) : static_cast<int>(gem.x);
    const int y = cell ? static_cast<int>(cell->gridY) : static_cast<int>(gem.y);
    if (gem.grid != nullptr) {
        grid.removeGem(gem);
        grid.signalGemRemoved.dispatch(&gem);
    }
    // Comes after the removal, so the place is free when the new gem is added. The same record is
    // handed on, which lets spawnComplete see what kind of spawn it was.
    if (respawn && respawn->gem)
        spawn(respawn->gem, respawn, x, y);
}

void CGem::killCell(Cell& cell) {
    crun->ccell->kill(cell);
}
void CGem::addLayer(Cell& cell, const Layer& layer) {
    crun->ccell->addLayer(cell, layer);
}
void CGem::killProperty(Property& property) {
    crun->cproperties->killProperty(property);
}
void CGem::onObjectivesDeath(Cell& cell) {
    crun->cobjectives->onDeath(cell);
}

// --- swaps -------------------------------------------------------------------------------------

bool CGem::canInteractWith(const Cell* cell) const {
    if (cell == nullptr || !cell->isEnabled || !cell->isOpen)
        return false;
    const Gem* gem = cell->gem.get();
    // An empty cell passes, so a gem may be moved into it; a gem that is falling, fixed or not
    // alive blocks the cell.
    return gem == nullptr || (gem->canMove && !gem->isMoving && gem->isAlive);
}

bool CGem::canSwap(const Cell* a, const Cell* b) const {
    return canBeSwapped(a) && canBeSwapped(b) && !a->hasWallBetween(*b);
}

void CGem::swap(Cell& a, Cell& b) {
    crun->game->grid->swapCellGems(a, b);
    // Brings each gem's back pointer and coordinates in line with its new cell: after a swap of
    // (2, 3) and (3, 3) the gem now in the second has x 3. An empty cell has nothing to correct.
    const auto place = [](Cell& cell) {
        if (!cell.gem)
            return;
        cell.gem->cell = &cell;
        cell.gem->x = cell.gridX;
        cell.gem->y = cell.gridY;
    };
    place(a);
    place(b);
}

// A gem with a power takes the spreader layer of the cell it came from along to its new one. Call
// it after swap: the gem now in a came from b, so a receives b's layer. Plain gems carry nothing.
void CGem::onSwapped(Cell& a, Cell& b) {
    // Both decided on the cells as the swap left them, so a layer just laid is not passed back.
    const std::shared_ptr<Layer> toA = a.gem && a.gem->power && hasSpreader(&b) ? b.layer : nullptr;
    const std::shared_ptr<Layer> toB = b.gem && b.gem->power && hasSpreader(&a) ? a.layer : nullptr;
    if (toA)
        addLayer(a, *toA);
    if (toB)
        addLayer(b, *toB);
}

bool CGem::canShuffle(const Gem& gem) const {
    // Powers keep the place the player may be planning with, and gems with a cell trigger, such as
    // droppables, keep their progress across the board.
    return !gem.power && !gem.triggerCell;
}

} // namespace match3
