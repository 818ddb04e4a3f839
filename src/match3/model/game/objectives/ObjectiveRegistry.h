// The objective kinds by document key, and the building of a game's objectives from its entries.
#pragma once

#include "orvane/utils/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace match3 {

class CLevelBuilder;
class Game;
class Objective;

class ObjectiveRegistry {
public:
    using Reader = std::function<std::shared_ptr<Objective>(Game&, CLevelBuilder&, const orvane::Value&)>;

    static const std::map<std::string, Reader, std::less<>>& readers();
    // One objective of an entry; throws "addObjective: unhandled objective type" for an unknown kind.
    static std::shared_ptr<Objective> create(Game& game, CLevelBuilder& reader, const orvane::Value& json);
    // Every entry of game.objectiveEntries into game.objectives, then the coins counter, then
    // each one's init. Called once the board is built.
    static void build(Game& game, CLevelBuilder& reader);
};

} // namespace match3
