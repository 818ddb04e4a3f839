// The flow graph of a board: for every cell the ordered cells its gem may move into (straight
// before diagonal), the incoming links, the source cells, the feeding from generators with its
// distance, and the cells leading to an exit. Rebuilt from scratch whenever the grid flags it.
#pragma once

#include "match3/controller/game/CGameController.h"

#include <cstddef>
#include <vector>

namespace match3 {

class Cell;
class Grid;

class CGrid : public CGameController {
public:
    using CGameController::CGameController;

    // The run's board, taken from the game in init.
    Grid* grid = nullptr;

    void init() override;
    // Rebuilds the board's graph when the grid flagged it invalid.
    void update(double elapsed);
    // Builds the graph of the given grid, then dispatches its signalPathsChanged.
    void repathGrid(Grid& grid);

protected:
    // One visited list of a walk: membership by cell index, plus the count of distinct cells.
    struct Visited {
        std::vector<char> in;
        std::size_t count = 0;
    };

    virtual void pathGrid(Grid& grid);
    virtual void connectPreviousToTrigger(Grid& grid, Cell& exit);
    virtual void link(Cell& from, Cell& to, bool diagonal);
    virtual void unlink(Cell& from, Cell& to);
    virtual void processGridRoots(Grid& grid);
    virtual void addRootsToCell(Cell& cell);
    virtual void processGeneratorDistance(Grid& grid);
    virtual void addGeneratorDistance(Cell& cell, int distance, bool diagonal);
    virtual void removeGridLoops(Grid& grid);
    virtual void removeLoops(Grid& grid, Cell& cell, Visited& list);
    // Cuts every cycle the walk from the roots left standing (cycles of equal distances, and
    // rings no root reaches), so that every gem comes to rest.
    virtual void cutCycles(Grid& grid);
    // The diagonal links of everything a generator root feeds, walked from the root.
    virtual void connectNeighboursToGenerator(Grid& grid, Cell& cell, Visited& path);
    // One diagonal link from cell to target when the cell may pass gems there; false otherwise.
    virtual bool connectNeighboursDiagonally(Grid& grid, Cell& cell, Cell& target);
    virtual void markIsConnectedToGenerator(Cell& cell, unsigned type = 2, unsigned subtype = 2);

private:
    // The walks keep their own stacks, so a board of any height builds without deep recursion;
    // the stacks are kept between builds.
    struct WalkFrame {
        Cell* cell;
        Cell* target;
        int distance;
        std::size_t next;
        unsigned kind;
    };
    std::vector<WalkFrame> walk_;
    std::vector<Cell*> pending_;

    // Loop removal: links cut so far, the versions of the frames on the current path (by cell),
    // and the link lists being walked (by depth), reused between builds.
    std::size_t cuts_ = 0;
    std::vector<std::vector<std::size_t>> onPath_;
    std::vector<std::vector<Cell*>> scratch_;
    std::vector<unsigned char> colour_;
};

} // namespace match3
