// How a gem comes onto the board, and which gem caused it; the gem views choose the
// appearance by the record's class. The record owns its gem until it is placed.
#pragma once

#include "match3/model/game/gems/Gem.h"

#include <memory>
#include <string>

namespace match3 {

class Spawn {
public:
    explicit Spawn(std::shared_ptr<Gem> gem, Gem* spawnedBy = nullptr)
        : gem(std::move(gem)), spawnedBy(spawnedBy ? spawnedBy->weak_from_this() : std::weak_ptr<Gem>()) {}
    virtual ~Spawn() = default;
    Spawn(const Spawn&) = delete;
    Spawn& operator=(const Spawn&) = delete;

    std::shared_ptr<Gem> gem;
    // The dying gem it replaces, the generator, the chest.
    std::weak_ptr<Gem> spawnedBy;

    virtual const char* className() const { return "Spawn"; }
    std::string toString() const { return std::string("[") + className() + "]"; }
};

} // namespace match3
