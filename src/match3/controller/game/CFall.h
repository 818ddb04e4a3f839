// The fall of a run: moves gems along the flow graph under fixed-step gravity (falls, diagonal
// slides, teleports, refills at generators, landing bounces and blast wobbles) and decides when
// the board has come to rest, then hands over to the run's idle chain.
#pragma once

#include "match3/controller/game/CGameController.h"
#include "match3/model/game/Bitboard.h"
#include "match3/model/game/Grid.h"

#include <cstdint>
#include <memory>
#include <unordered_set>

namespace match3 {

class Cell;
class Game;
class Gem;
class Grid;

class CFall : public CGameController {
public:
    static constexpr int PATH_CAN_MOVE = 0;
    static constexpr int PATH_WAITING = 1;
    static constexpr int PATH_BLOCKED = 2;

    using CGameController::CGameController;
    ~CFall() override;

    // Settings: step length (s), the most unsimulated time kept (s), cells/s², cells/s, share
    // of the landing speed kicked into the wobble (0: none), growth per second of its return.
    double tick = 0.014;
    double tickMax = 1;
    double gemAcceleration = 30;
    double gemMaxSpeed = 20;
    double gemBounce = 0.2;
    double gemElasticity = 9;

    Grid* grid = nullptr;
    // Off while a shuffle animates: steps pass without moving anything.
    bool isEnabled = true;
    bool isFalling = true;
    // Quiet steps since the fall last woke.
    unsigned fallingTicks = 0;
    // Time not yet simulated (s).
    double time = 0;
    // Each step skipped on a board at rest checks that nothing there could move, and throws
    // std::logic_error when something could: for the tests of the change tracking.
    bool checkRest = false;

    void init() override;
    // Runs as many whole steps as the elapsed time holds (one after a long frame).
    void update(double elapsed);
    // A resting gem starts moving.
    void bump(Gem& gem);
    // A moving gem bounces and comes to rest on its cell.
    void stop(Gem& gem);
    // The last changing gem has finished: the board may move again.
    void onDeathComplete();
    // Pushes the movable gems around the cell, weaker with distance.
    void explode(Cell& cell, double force);

protected:
    virtual void fallWake();
    virtual void fallIdle();
    virtual void updateGem(Gem& gem, double dt);
    virtual void pathGem(Gem& gem, double dt);
    virtual int canPathGemTo(const Gem& gem, const Cell& target) const;
    virtual bool hasFallingGemAbove(const Cell& cell) const;
    // The grid's addGemToCell, then its signalGemAdded.
    virtual void addGem(Cell& cell, std::shared_ptr<Gem> gem);
    virtual void updateElastic(Gem& gem, double dt);
    virtual void bounce(Gem& gem);

private:
    void step(double dt);
    // A new gem from the generation rules entering the empty generator cell; false when none came.
    bool generateInto(Cell& cell);
    // A removed gem no longer leaves any cell.
    void forgetLeaving(const Gem* gem);
    template <class F> void scan(F&& visit);
    // The passes of a step over every cell; false when nothing moved, fell in or wobbled.
    bool stepCells(double dt, bool& active, bool& springy);
    // What a skipped step assumes: no gem moves or wobbles, none could start, no generator is empty.
    void checkAtRest();
    // The cells that can do anything in a step's first pass, a superset: those holding a gem
    // moving after the last step, the empty ones and those leading into one, those changed.
    Bitboard mayMove() const;
    // What leaving the other cells out assumes: none is empty, holds a moving gem or one that
    // could fall.
    void checkLeftOut(const Bitboard& cells);
    // What leaving the other cells out of the wobble's pass assumes: none holds a wobbling gem.
    void checkStill(const Bitboard& cells);
    void markSpringy(const Gem& gem);
    template <class F> void forEachBackwards(const Bitboard& cells, F&& visit);

    std::weak_ptr<Game> game_;
    std::uint64_t removedListener_ = 0;
    // Gems that have left a cell since they came: only their removal needs the board searched.
    std::unordered_set<const Gem*> left_;
    // The last step found nothing to move, and the board's change count was this then: until
    // it changes the steps skip their passes.
    bool resting_ = false;
    std::uint64_t restingAt_ = 0;
    // The cells whose gem moved on after the last step, and those changed since, once known.
    Bitboard movingCells_;
    bool movingKnown_ = false;
    // The cells whose gem still wobbled after the last step, or was kicked since.
    Bitboard springyCells_;
    Grid::Changes changes_;
};

} // namespace match3
