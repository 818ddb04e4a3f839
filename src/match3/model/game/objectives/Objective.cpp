/*
 * Keeps the game as a plain pointer, so the game must outlive any use of it, and writes only the
 * type.
 */
#include "match3/model/game/objectives/Objective.h"

namespace match3 {

Objective::Objective(Game& game, std::string type) : type(std::move(type)), game(&game) {}

Objective::~Objective() = default;

std::string Objective::toString() const {
    return "Objective type=" + type;
}

orvane::Value Objective::toJSON() const {
    return orvane::Value{{"type", type}};
}

} // namespace match3
