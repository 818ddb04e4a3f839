// One goal or limit of the level being played: what it counts, how it judges itself at idle,
// and how it weights the cells that flying powers aim at.
#pragma once

#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <memory>
#include <string>
#include <vector>

namespace match3 {

class Cell;
class Game;

class Objective {
public:
    static constexpr unsigned STATE_NONE = 0;
    static constexpr unsigned STATE_SUCCESS = 1;
    static constexpr unsigned STATE_FAILURE = 2;

    Objective(Game& game, std::string type);
    virtual ~Objective();
    Objective(const Objective&) = delete;
    Objective& operator=(const Objective&) = delete;

    // Dispatched when the counters changed; the views redraw on it.
    rt::Signal<> signalUpdated;
    std::string type;
    Game* game;
    unsigned order = 0;
    unsigned state = STATE_NONE;
    bool canSucceed = true;
    bool isSaved = true;
    bool isVisible = true;
    bool isCollect = false;
    bool isScore = false;
    bool isLimit = false;
    bool isCoins = false;

    bool isSuccess() const { return state == STATE_SUCCESS; }
    bool isFailure() const { return state == STATE_FAILURE; }

    // Once, after the board and every objective exist.
    virtual void init() {}
    virtual bool checkIsPossible() { return false; }
    // At idle; true when signalUpdated is due.
    virtual bool update() { return false; }
    // Moves state away from none when the condition holds.
    virtual void check() {}
    virtual void addObjectiveScores(const std::vector<Cell*>& /*cells*/, const Cell* /*from*/) {}
    virtual bool canMove() const { return true; }
    virtual bool onMove() { return false; }
    virtual bool onDeath(Cell& /*cell*/) { return false; }
    virtual bool onAddLayer(Cell& /*cell*/) { return false; }
    virtual bool onDeathLayer(Cell& /*cell*/) { return false; }
    virtual bool onIdle() { return false; }
    virtual std::string toString() const;
    virtual orvane::Value toJSON() const;

    // Ascending order.
    static bool sort(const std::shared_ptr<Objective>& a, const std::shared_ptr<Objective>& b) {
        return a->order < b->order;
    }
};

} // namespace match3
