// What the rules engine does on its own account, told as it happens, for whoever follows a run
// step by step (the level runner prints it). The views learn of none of this through here; the
// engine does not wait on anything it tells.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Cell;
class Death;
class Gem;
class Move;
class Property;
class Spawn;
class Wall;
struct GridRect;

class IRunEvents {
public:
    virtual ~IRunEvents() = default;

    // A gem took a hit; `dies` when that was its last life.
    virtual void onKill(const Gem& gem, const Death& death, bool dies) = 0;
    // A gem was put on the board with its spawn record.
    virtual void onSpawn(const Gem& gem, const Spawn& spawn) = 0;
    // A gem's power or booster property went off.
    virtual void onPowerFired(const Property& property) = 0;
    virtual void onLayerPeeled(const Cell& cell) = 0;
    virtual void onLayerRemoved(const Cell& cell) = 0;
    // A wall lost a life.
    virtual void onWallHit(const Wall& wall) = 0;
    virtual void onWallRemoved(const Wall& wall) = 0;
    // A shuffle ended after that many attempts: done, or failed for that reason.
    virtual void onShuffle(bool done, unsigned attempts, const std::string& failure) = 0;
    virtual void onCameraMove(const GridRect& from, const GridRect& to) = 0;
    // The board came to rest: the idle chain starts.
    virtual void onIdle() = 0;
    // What the move search of the idle chain found, best first.
    virtual void onMovesFound(const std::vector<std::shared_ptr<Move>>& moves) = 0;
};

} // namespace match3
