// Why a gem is hit or dies and what takes its place; the rules engine and the gem views branch
// on the record's class. Gems other than the one hit are referenced weakly: they may be gone
// while the record still plays.
#pragma once

#include "match3/model/game/gems/Gem.h"

#include <memory>
#include <string>

namespace match3 {

class Spawn;

class Death {
public:
    explicit Death(Gem& gem) : gem(&gem) {}
    virtual ~Death() = default;
    Death(const Death&) = delete;
    Death& operator=(const Death&) = delete;

    // The gem hit; the record lives in its `death`.
    Gem* gem;
    std::weak_ptr<Gem> killedBy;
    // Placed in the dead gem's cell once the death has completed.
    std::shared_ptr<Spawn> respawn;
    bool objectiveCompleted = false;
    // When false, the death is not reported to the objectives and does not damage the layer.
    bool isObjectiveAllowed = true;

    virtual const char* className() const { return "Death"; }
    std::string toString() const;

protected:
    static std::weak_ptr<Gem> weakOf(Gem* g) { return g ? g->weak_from_this() : std::weak_ptr<Gem>(); }
};

} // namespace match3
