#include "match3/controller/game/CGrid.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"

#include <algorithm>

namespace match3 {

namespace {

bool contains(const std::vector<Cell*>& list, const Cell* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

void appendUnique(std::vector<Cell*>& list, Cell* cell) {
    if (!contains(list, cell))
        list.push_back(cell);
}

void eraseOne(std::vector<Cell*>& list, const Cell* cell) {
    auto it = std::find(list.begin(), list.end(), cell);
    if (it != list.end())
        list.erase(it);
}

std::size_t indexOf(const Grid& grid, const Cell& cell) {
    return static_cast<std::size_t>(cell.gridY) * grid.cellsX + cell.gridX;
}

// Every cell of the board in row-major order (rows from the top, cells from the left).
template <class F> void eachCell(Grid& grid, F&& visit) {
    for (auto& cell : grid.cells)
        if (cell)
            visit(*cell);
}

} // namespace

void CGrid::init() {
    grid = crun->game->grid.get();
}

void CGrid::update(double) {
    if (grid != nullptr && !grid->isPathValid)
        repathGrid(*grid);
}

void CGrid::repathGrid(Grid& target) {
    pathGrid(target);
    target.signalPathsChanged.dispatch();
}

void CGrid::link(Cell& from, Cell& to, bool diagonal) {
    appendUnique(from.next, &to);
    appendUnique(diagonal ? from.nextDiagonal : from.nextStraight, &to);
    appendUnique(to.previous, &from);
}

void CGrid::unlink(Cell& from, Cell& to) {
    eraseOne(from.next, &to);
    eraseOne(from.nextStraight, &to);
    eraseOne(from.nextDiagonal, &to);
    eraseOne(to.previous, &from);
}

void CGrid::pathGrid(Grid& g) {
    eachCell(g, [](Cell& cell) {
        cell.generatorConnectionType = Cell::CONNECTION_NONE;
        cell.generatorDistance = 0;
        cell.roots.clear();
        cell.isRooted = false;
        cell.next.clear();
        cell.nextStraight.clear();
        cell.nextDiagonal.clear();
        cell.previous.clear();
    });

    // Straight links, in the fall's order of preference: the convey direction, below, teleport.
    eachCell(g, [&](Cell& cell) {
        const int x = static_cast<int>(cell.gridX);
        const int y = static_cast<int>(cell.gridY);
        if (Cell* ahead = g.getCell(x + cell.dx, y + cell.dy); cell.canPathTo(ahead))
            link(cell, *ahead, false);
        if (cell.conveyType() != Cell::CONVEY_UP)
            if (Cell* below = g.getCell(x, y + 1); cell.canPathTo(below))
                link(cell, *below, false);
        if (cell.canPathTo(cell.teleport))
            link(cell, *cell.teleport, false);
    });

    processGridRoots(g);
    const std::vector<Cell*> roots = g.roots;
    for (Cell* root : roots)
        if (root->isGenerator)
            markIsConnectedToGenerator(*root, Cell::CONNECTION_STRAIGHT);
    for (Cell* root : roots) {
        if (!root->isGenerator)
            continue;
        Visited path{std::vector<char>(g.cells.size(), 0), 0};
        connectNeighboursToGenerator(g, *root, path);
    }
    processGridRoots(g);
    processGeneratorDistance(g);
    removeGridLoops(g);
    eachCell(g, [&](Cell& cell) {
        if (cell.isTrigger)
            connectPreviousToTrigger(g, cell);
    });
    g.isPathValid = true;
}

// The exit and every cell upstream of it; each cell is walked once, so cycles end the walk.
void CGrid::connectPreviousToTrigger(Grid& g, Cell& exit) {
    std::vector<char> seen(g.cells.size(), 0);
    std::vector<Cell*> pending{&exit};
    seen[indexOf(g, exit)] = 1;
    while (!pending.empty()) {
        Cell* cell = pending.back();
        pending.pop_back();
        cell->isConnectedToTrigger = true;
        for (Cell* p : cell->previous) {
            char& mark = seen[indexOf(g, *p)];
            if (!mark) {
                mark = 1;
                pending.push_back(p);
            }
        }
    }
}

void CGrid::processGridRoots(Grid& g) {
    g.roots.clear();
    eachCell(g, [](Cell& cell) {
        cell.roots.clear();
        cell.isRooted = false;
    });
    eachCell(g, [&](Cell& cell) {
        if (!cell.roots.empty())
            return;
        addRootsToCell(cell);
        for (Cell* root : cell.roots)
            appendUnique(g.roots, root);
    });
}

// A cell already under way contributes nothing, so every cell is computed once.
void CGrid::addRootsToCell(Cell& cell) {
    if (cell.isRooted)
        return;
    cell.isRooted = true;
    for (std::size_t i = 0; i < cell.previous.size(); ++i) {
        Cell* p = cell.previous[i];
        if (p->previous.empty()) {
            appendUnique(cell.roots, p);
            continue;
        }
        if (p->roots.empty())
            addRootsToCell(*p);
        for (Cell* root : p->roots)
            appendUnique(cell.roots, root);
    }
}

void CGrid::processGeneratorDistance(Grid& g) {
    const std::vector<Cell*> roots = g.roots;
    for (Cell* root : roots)
        if (root->isGenerator)
            addGeneratorDistance(*root, 1, false);
}

// A cell only ever takes a smaller distance, so the walk ends on cycles too.
void CGrid::addGeneratorDistance(Cell& cell, int distance, bool diagonal) {
    const bool takes = cell.generatorDistance == 0 ||
                       (distance < cell.generatorDistance && (!diagonal || cell.conveyType() != Cell::CONVEY_DOWN));
    if (!takes)
        return;
    cell.generatorDistance = distance;
    for (std::size_t i = 0; i < cell.nextStraight.size(); ++i)
        addGeneratorDistance(*cell.nextStraight[i], distance + 1, false);
    for (std::size_t i = 0; i < cell.nextDiagonal.size(); ++i)
        addGeneratorDistance(*cell.nextDiagonal[i], distance + 2, true);
}

void CGrid::removeGridLoops(Grid& g) {
    cuts_ = 0;
    onPath_.resize(g.cells.size());
    for (auto& frames : onPath_)
        frames.clear();
    const std::vector<Cell*> roots = g.roots;
    for (Cell* root : roots) {
        Visited list{std::vector<char>(g.cells.size(), 0), 0};
        removeLoops(g, *root, list);
    }
}

// The depth-first walk from one root. The visited list is never shortened and a visited cell
// is walked into again, as the rule wants; only a cell that is on the current path with
// nothing cut and nothing newly visited since it was entered there is not walked into again:
// that walk would repeat itself for ever (a cycle of equal distances).
void CGrid::removeLoops(Grid& g, Cell& start, Visited& list) {
    struct Frame {
        Cell* cell;
        std::size_t next;
    };
    std::vector<Frame> stack;
    const auto version = [&] { return list.count + cuts_; };
    const auto enter = [&](Cell& cell) {
        const std::size_t index = indexOf(g, cell);
        auto& frames = onPath_[index];
        if (!frames.empty() && frames.back() == version())
            return;
        if (!list.in[index]) {
            list.in[index] = 1;
            ++list.count;
        }
        frames.push_back(version());
        const std::size_t depth = stack.size();
        if (scratch_.size() <= depth)
            scratch_.resize(depth + 1);
        scratch_[depth] = cell.next; // every link of the cell is examined once, cut or not
        stack.push_back({&cell, 0});
    };

    enter(start);
    while (!stack.empty()) {
        const std::size_t depth = stack.size() - 1;
        Frame& frame = stack.back();
        if (frame.next == scratch_[depth].size()) {
            onPath_[indexOf(g, *frame.cell)].pop_back();
            stack.pop_back();
            continue;
        }
        Cell& cell = *frame.cell;
        Cell* target = scratch_[depth][frame.next++];
        if (!contains(cell.next, target))
            continue; // cut meanwhile by a deeper walk of the same cell
        const bool seen = list.in[indexOf(g, *target)] != 0;
        if (seen && (target->generatorDistance < cell.generatorDistance ||
                     (target->generatorDistance == 0 && cell.generatorDistance == 0))) {
            unlink(cell, *target);
            ++cuts_;
        } else {
            enter(*target);
        }
    }
}

void CGrid::connectNeighboursToGenerator(Grid& g, Cell& cell, Visited& path) {
    const std::size_t index = indexOf(g, cell);
    if (path.in[index])
        return;
    path.in[index] = 1;
    ++path.count;
    if (cell.dy != 0) {
        const int x = static_cast<int>(cell.gridX);
        const int y = static_cast<int>(cell.gridY);
        for (int dy = cell.dy; dy <= 1; dy += 2) {
            for (int dx : {-1, 1}) {
                Cell* target = g.getCell(x + dx, y + dy);
                if (target != nullptr && target->generatorConnectionType <= Cell::CONNECTION_DIAGONAL)
                    connectNeighboursDiagonally(g, cell, *target, path);
            }
        }
    }
    for (std::size_t i = 0; i < cell.nextStraight.size(); ++i)
        connectNeighboursToGenerator(g, *cell.nextStraight[i], path);
}

void CGrid::connectNeighboursDiagonally(Grid& g, Cell& cell, Cell& target, Visited& path) {
    if (!cell.canPathTo(&target))
        return;
    link(cell, target, true);
    markIsConnectedToGenerator(target, Cell::CONNECTION_DIAGONAL);
    const int fx = 2 * static_cast<int>(target.gridX) - static_cast<int>(cell.gridX);
    const int fy = 2 * static_cast<int>(target.gridY) - static_cast<int>(cell.gridY);
    if (Cell* further = g.getCell(fx, fy))
        connectNeighboursDiagonally(g, target, *further, path);
    connectNeighboursToGenerator(g, target, path);
}

void CGrid::markIsConnectedToGenerator(Cell& cell, unsigned type, unsigned subtype) {
    markFrom(cell, cell, type, subtype);
}

// Types only rise, so the walk ends; it also stops on coming back to where it started.
void CGrid::markFrom(const Cell& start, Cell& cell, unsigned type, unsigned subtype) {
    if (type <= cell.generatorConnectionType)
        return;
    cell.generatorConnectionType = type;
    for (std::size_t i = 0; i < cell.nextStraight.size(); ++i) {
        Cell* next = cell.nextStraight[i];
        if (next != &start)
            markFrom(start, *next, subtype, subtype);
    }
}

} // namespace match3
