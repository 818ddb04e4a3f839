/*
 * Compares gems with a model gem to count deaths, weight cells and tell whether the goal can be
 * met. The tests differ in width: counting asks for match text, power and properties, weighting
 * looks one level into wrappers, generators and blocks, and the possibility check also follows
 * respawn chains and reads the generation rules. A change to what counts as wanted may therefore
 * have to be made in several methods.
 */
#include "match3/model/game/objectives/ObjectiveGem.h"

#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/games/generation/GenerationRule.h"
#include "match3/model/game/games/generation/GenerationRuleSetRandom.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/properties/Property.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/gems/types/TypeGenerator.h"
#include "match3/model/game/gems/types/TypeMultiCell.h"
#include "match3/model/game/gems/types/TypeUnderlying.h"
#include "orvane/utils/ObjectUtils.h"

#include <typeinfo>

namespace match3 {

using J = LevelJSONUtils;

namespace {

// A block stands for its content; any other gem, and a block without content, stands for itself.
const Gem* contentOf(const Gem& g) {
    if (const auto* multi = dynamic_cast<const TypeMultiCell*>(g.type.get()); multi && multi->content)
        return multi->content.get();
    return &g;
}

// The result belongs to the respawn record, so it is good only while that record keeps it.
const Gem* respawnOf(const Gem& g) {
    return g.respawn ? g.respawn->gem.get() : nullptr;
}

} // namespace

// The order of 1 is set here and not in the constructor below, so a derived goal with its own type
// keeps the base's 0 unless it sets another.
ObjectiveGem::ObjectiveGem(Game& game, std::shared_ptr<Gem> gem)
    : ObjectiveGem(game, std::string(TYPE), std::move(gem)) {
    order = 1;
}

ObjectiveGem::ObjectiveGem(Game& game, std::string type, std::shared_ptr<Gem> gem)
    : ObjectiveCollect(game, std::move(type)), gem(std::move(gem)) {
    if (!this->gem)
        throw std::logic_error("ObjectiveGem: no gem");
}

std::shared_ptr<Objective> ObjectiveGem::fromJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json) {
    const orvane::Value* gemTemplate = J::find(json, "gem");
    if (gemTemplate == nullptr)
        J::fail("ObjectiveGem.fromJSON", "a gem goal needs a gem");
    auto objective = std::make_shared<ObjectiveGem>(game, reader.createGem(*gemTemplate));
    objective->readCollect(json);
    return objective;
}

// Returns a reference, so a goal without a kind needs a lasting empty text to refer to. Such a
// goal fits gems whose match text is empty.
const std::string& ObjectiveGem::goalMatch() const {
    static const std::string none;
    return gem->type ? gem->type->match : none;
}

bool ObjectiveGem::isObjectiveGem(const Gem& candidate) const {
    const Gem& g = *contentOf(candidate);
    if (!g.canBeCollected || !g.type || g.type->match != goalMatch())
        return false;
    // The test runs one way: a goal without a power accepts gems with or without one, while a goal
    // with a power needs an equal one.
    if (gem->power && (!g.power || !gem->power->equals(*g.power)))
        return false;
    // Each property of the goal must be found with an equal value; extra ones on the candidate do
    // not matter.
    for (const auto& wanted : gem->properties) {
        const Property* own = g.getProperty(wanted->type);
        if (own == nullptr || !wanted->equals(*own))
            return false;
    }
    return true;
}

bool ObjectiveGem::isEligibleGem(const Gem& g) const {
    // A shell whose inner gem is wanted passes through its respawn link. The loop ends at the
    // first gem without one, so a chain must not lead back to itself.
    for (const Gem* link = &g; link != nullptr; link = respawnOf(*link))
        if (isObjectiveGem(*link))
            return true;
    return false;
}

// Only the match text is handed over, so the goal's power and properties have no say in this
// number.
unsigned ObjectiveGem::getRemaining() const {
    return static_cast<unsigned>(game->grid->getGemsByTypeMatch(goalMatch()).size());
}

bool ObjectiveGem::onDeath(Cell& cell) {
    // Stopping at the quantity keeps collected from running past it. In dynamic mode collect adds
    // nothing, yet a fitting death still returns true.
    if (collected >= quantity || !cell.gem || !isObjectiveGem(*cell.gem))
        return false;
    collect();
    return true;
}

void ObjectiveGem::addObjectiveScores(const std::vector<Cell*>& cells, const Cell*) {
    if (collected >= quantity || !gem->type)
        return;
    const Type& goal = *gem->type;
    for (Cell* cell : cells) {
        if (cell == nullptr || !cell->gem || !cell->gem->type)
            continue;
        const Gem& g = *cell->gem;
        const Type& t = *g.type;
        // The gem itself must be of the goal's class; the nested cases below compare match texts
        // alone. However many cases hold, the cell gets the gem's score once.
        bool counts = typeid(t) == typeid(goal) && t.match == goal.match;
        if (const auto* under = dynamic_cast<const TypeUnderlying*>(&t); under && under->underlyingType)
            counts = counts || under->underlyingType->match == goal.match;
        if (const auto* generator = dynamic_cast<const TypeGenerator*>(&t);
            generator && generator->generated && generator->generated->type)
            counts = counts || generator->generated->type->match == goal.match;
        if (const auto* multi = dynamic_cast<const TypeMultiCell*>(&t); multi && multi->content && multi->content->type)
            counts = counts || multi->content->type->match == goal.match;
        if (counts)
            cell->objectiveScore += g.score;
    }
}

bool ObjectiveGem::checkIsPossible() {
    // A gem that can be created settles the question before the board is searched.
    if (gem->canBeCreated)
        return true;
    if (!gem->type)
        return false;
    const Type& goal = *gem->type;
    // Stricter than the weighting above, as the variant has to agree too.
    const auto sameKind = [&](const Type& t) {
        return typeid(t) == typeid(goal) && t.match == goal.match && t.variant == goal.variant;
    };
    unsigned live = 0;
    unsigned multiLives = 0;
    for (const auto& g : game->grid->gems) {
        if (!g->isAlive || !g->type)
            continue;
        // Looks for a wanted gem at any depth of the respawn chain. The break counts each board
        // gem once, even when its chain holds two wanted ones.
        for (const Gem* link = g.get(); link != nullptr; link = respawnOf(*link)) {
            if (link->type && sameKind(*link->type)) {
                ++live;
                break;
            }
        }
        // One fitting generator is enough for any quantity, so its hits and amount are not
        // reckoned.
        if (const auto* generator = dynamic_cast<const TypeGenerator*>(g->type.get());
            generator && generator->generated && generator->generated->type &&
            generator->generated->type->match == goal.match)
            return true;
        // Each hit left on a fitting block counts as one item: blocks with hp 3 and 2 give 5. The
        // max keeps a negative hp from turning into a huge unsigned number.
        if (const auto* multi = dynamic_cast<const TypeMultiCell*>(g->type.get());
            multi && multi->content && multi->content->type && multi->content->type->match == goal.match)
            multiLives += static_cast<unsigned>(std::max(0, g->hp));
    }
    // The two counts are compared separately, not added: 3 live gems and 3 block hits do not pass
    // here for a quantity of 5.
    if (live >= quantity || multiLives >= quantity)
        return true;
    // A rule needs the goal's class and match text but not its variant, and one such rule is
    // enough for any quantity.
    if (game->generationBase)
        for (const auto& rule : game->generationBase->rules)
            if (rule->gem && rule->gem->type && orvane::ObjectUtils::getClass(*rule->gem->type) == typeid(goal) &&
                rule->gem->type->match == goal.match)
                return true;
    return false;
}

std::string ObjectiveGem::toString() const {
    return ObjectiveCollect::toString() + " gem=" + gem->toString();
}

orvane::Value ObjectiveGem::toJSON() const {
    orvane::Value out = ObjectiveCollect::toJSON();
    // The model gem is written by its own kind; without a kind the field is still there, holding a
    // default Value.
    out["gem"] = gem->type ? gem->type->toJSON(*gem) : orvane::Value();
    return out;
}

} // namespace match3
