/*
 * Runs a gem that charges up with hits and then turns ordinary gems into copies of the gem it
 * holds. onDamaged raises the counter, and onDeath spends it once it has reached triggers, killing
 * up to amount random normal gems with a respawn record for each copy. The template keeps the held
 * gem and both numbers under "generation", which fromJSON reads and toJSON writes.
 */
#include "match3/model/game/gems/types/TypeGenerator.h"

#include "match3/model/game/Grid.h"
#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/DeathReplacedBy.h"
#include "match3/model/game/gems/spawns/SpawnFromGenerator.h"
#include "match3/model/game/gems/types/BoardRun.h"
#include "match3/model/game/gems/types/GemFactory.h"
#include "match3/model/game/gems/types/TypeNormal.h"
#include "orvane/utils/ArrayUtils.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

using orvane::Value;

// Runs while the base is being built, so a generator without a usable gem throws before any of its
// own fields exist.
static std::shared_ptr<Type> kindOf(const std::shared_ptr<Gem>& generated) {
    if (!generated || !generated->type)
        throw std::logic_error("TypeGenerator: the generated gem needs a kind");
    return generated->type;
}

// Bases are initialised before members, so kindOf still sees the gem that is moved into the field
// afterwards.
TypeGenerator::TypeGenerator(std::shared_ptr<Gem> generated, std::string variant, unsigned amount, unsigned triggers)
    : TypeUnderlying(kindOf(generated), std::string(TYPE), std::string(TYPE), std::move(variant)), triggers(triggers),
      amount(amount), generated(std::move(generated)) {
    hasOnDamagedBehavior = true;
    hasOnDeathBehavior = true;
}

std::shared_ptr<Gem> TypeGenerator::fromJSON(GemFactory& cgem, const Value& json) {
    constexpr std::string_view op = "TypeGenerator.fromJSON";
    const Value* generation = LevelJSONUtils::find(json, "generation");
    const Value* gem = generation ? LevelJSONUtils::find(*generation, "gem") : nullptr;
    if (!gem)
        LevelJSONUtils::fail(op, "a generator needs generation.gem");
    unsigned amount = LevelJSONUtils::unsignedOr(*generation, "amount", 3, op);
    unsigned triggers = LevelJSONUtils::unsignedOr(*generation, "triggers", 3, op);
    std::shared_ptr<Gem> generated = cgem.createGemFromTemplate(*gem);
    // An explicit 0 counts as absent, so both numbers fall back to 3.
    return cgem.createGenerator(std::move(generated), LevelJSONUtils::textOr(json, "variant", "", op),
                                amount == 0 ? 3 : amount, triggers == 0 ? 3 : triggers);
}

void TypeGenerator::onDamaged(BoardRun&, Gem&) {
    // A negative counter is lifted to 0 first, so the next hit counts as 1.
    if (counter < 0)
        counter = 0;
    ++counter;
}

void TypeGenerator::onDeath(BoardRun& crun, Gem& gem) {
    // With triggers at 3, counts of 1 and 2 stop here and 3 goes on. The cast keeps the comparison
    // signed; otherwise a negative counter would pass as a huge number.
    if (counter < static_cast<int>(triggers))
        return;
    // Cleared before the checks below, so the charge is spent even when the gem is on no grid.
    counter = 0;
    if (gem.grid == nullptr || !generated)
        return;
    Grid::GemList victims;
    gem.grid->getGemsByType(typeid(TypeNormal), Gem::MATCH_ALL, nullptr, victims);
    // Shuffling and taking the first n gives distinct random victims; using the run's stream keeps
    // the choice tied to its seed.
    orvane::ArrayUtils::shuffle(victims, crun.random());
    // With 2 normal gems on the grid and an amount of 3, n is 2.
    const std::size_t n = std::min<std::size_t>(victims.size(), amount);
    for (std::size_t i = 0; i < n; ++i) {
        Gem& victim = *victims[i];
        std::shared_ptr<Gem> copy = crun.clone(*generated);
        if (!copy)
            continue;
        // The death and the spawn record share the same copy. The respawn must be set before kill,
        // which is handed the finished record.
        auto death = std::make_shared<DeathReplacedBy>(victim, &gem, copy);
        death->respawn = std::make_shared<SpawnFromGenerator>(copy, &gem);
        crun.kill(victim, std::move(death));
    }
}

Value TypeGenerator::toJSON(const Gem& gem) const {
    // The base writes the common fields; the held gem is then written by its own kind, so its
    // template nests inside "generation".
    Value out = TypeUnderlying::toJSON(gem);
    Value generation = Value::object();
    if (generated && generated->type)
        generation["gem"] = generated->type->toJSON(*generated);
    generation["triggers"] = triggers;
    generation["amount"] = amount;
    out["generation"] = std::move(generation);
    return out;
}

} // namespace match3
