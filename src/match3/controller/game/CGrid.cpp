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
    // The flow links the fall reads changed.
    g.touchAll();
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

// A cell already under way contributes nothing, so every cell is computed once. Each frame is a
// cell with the index of the incoming link under way; `kind` 1 means that link's roots were
// asked for and are ready to be taken.
void CGrid::addRootsToCell(Cell& start) {
    walk_.clear();
    const auto call = [this](Cell& cell) {
        if (cell.isRooted)
            return;
        cell.isRooted = true;
        walk_.push_back({&cell, nullptr, 0, 0, 0});
    };
    call(start);
    while (!walk_.empty()) {
        WalkFrame& frame = walk_.back();
        Cell& cell = *frame.cell;
        if (frame.kind == 1) {
            for (Cell* root : cell.previous[frame.next]->roots)
                appendUnique(cell.roots, root);
            frame.kind = 0;
            ++frame.next;
            continue;
        }
        if (frame.next == cell.previous.size()) {
            walk_.pop_back();
            continue;
        }
        Cell* p = cell.previous[frame.next];
        if (p->previous.empty()) {
            appendUnique(cell.roots, p);
            ++frame.next;
        } else if (p->roots.empty()) {
            frame.kind = 1;
            call(*p);
        } else {
            for (Cell* root : p->roots)
                appendUnique(cell.roots, root);
            ++frame.next;
        }
    }
}

void CGrid::processGeneratorDistance(Grid& g) {
    const std::vector<Cell*> roots = g.roots;
    for (Cell* root : roots)
        if (root->isGenerator)
            addGeneratorDistance(*root, 1, false);
}

// A cell only ever takes a smaller distance, so the walk ends on cycles too. A diagonal arrival
// never lowers a downward cell's distance, which makes the result depend on the order of
// arrival: the frames keep the depth-first order, straight links before diagonal ones.
void CGrid::addGeneratorDistance(Cell& start, int distance, bool diagonal) {
    walk_.clear();
    const auto offer = [this](Cell& cell, int d, bool diag) {
        const bool takes = cell.generatorDistance == 0 ||
                           (d < cell.generatorDistance && (!diag || cell.conveyType() != Cell::CONVEY_DOWN));
        if (!takes)
            return;
        cell.generatorDistance = d;
        walk_.push_back({&cell, nullptr, d, 0, 0});
    };
    offer(start, distance, diagonal);
    while (!walk_.empty()) {
        WalkFrame& frame = walk_.back();
        const Cell& cell = *frame.cell;
        const int d = frame.distance;
        const std::size_t k = frame.next++;
        if (k < cell.nextStraight.size())
            offer(*cell.nextStraight[k], d + 1, false);
        else if (k - cell.nextStraight.size() < cell.nextDiagonal.size())
            offer(*cell.nextDiagonal[k - cell.nextStraight.size()], d + 2, true);
        else
            walk_.pop_back();
    }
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
    cutCycles(g);
}

// A depth-first walk from the roots, then from every cell no root reached, in board order: a
// link back into a cell on the current path closes a cycle and is cut. Where that frees a cell
// of its incoming links, the roots are taken again.
void CGrid::cutCycles(Grid& g) {
    static constexpr unsigned char UNSEEN = 0;
    static constexpr unsigned char ON_PATH = 1;
    static constexpr unsigned char DONE = 2;
    colour_.assign(g.cells.size(), UNSEEN);
    bool cut = false;
    const auto from = [&](Cell& start) {
        if (colour_[indexOf(g, start)] != UNSEEN)
            return;
        colour_[indexOf(g, start)] = ON_PATH;
        walk_.clear();
        walk_.push_back({&start, nullptr, 0, 0, 0});
        while (!walk_.empty()) {
            WalkFrame& frame = walk_.back();
            Cell& cell = *frame.cell;
            if (frame.next == cell.next.size()) {
                colour_[indexOf(g, cell)] = DONE;
                walk_.pop_back();
                continue;
            }
            Cell* target = cell.next[frame.next];
            unsigned char& seen = colour_[indexOf(g, *target)];
            if (seen == ON_PATH) {
                unlink(cell, *target); // the next link moves into this place
                cut = true;
                continue;
            }
            ++frame.next;
            if (seen == UNSEEN) {
                seen = ON_PATH;
                walk_.push_back({target, nullptr, 0, 0, 0});
            }
        }
    };
    const std::vector<Cell*> roots = g.roots;
    for (Cell* root : roots)
        from(*root);
    eachCell(g, from);
    if (cut)
        processGridRoots(g);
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

namespace {
// The frames of the diagonal walk: everything a cell feeds, or one diagonal step.
constexpr unsigned WALK_FEED = 0;
constexpr unsigned WALK_DIAGONAL = 1;
} // namespace

// From the root: a vertically conveying cell offers diagonal links to the cells beside it in the
// rows it conveys towards (and below), then the cells it feeds straight are walked. A diagonal
// step links, goes on along the same diagonal, then walks everything its target feeds. Each cell
// is walked once per root.
void CGrid::connectNeighboursToGenerator(Grid& g, Cell& root, Visited& path) {
    walk_.clear();
    const auto feed = [&](Cell& cell) {
        const std::size_t index = indexOf(g, cell);
        if (path.in[index])
            return;
        path.in[index] = 1;
        ++path.count;
        walk_.push_back({&cell, nullptr, 0, 0, WALK_FEED});
    };
    const auto diagonal = [&](Cell& cell, Cell& target) {
        if (connectNeighboursDiagonally(g, cell, target))
            walk_.push_back({&cell, &target, 0, 0, WALK_DIAGONAL});
    };
    feed(root);
    while (!walk_.empty()) {
        WalkFrame& frame = walk_.back();
        Cell& cell = *frame.cell;
        const std::size_t k = frame.next++;
        const int x = static_cast<int>(cell.gridX);
        const int y = static_cast<int>(cell.gridY);
        if (frame.kind == WALK_DIAGONAL) {
            Cell& target = *frame.target;
            if (k == 0) {
                const int tx = static_cast<int>(target.gridX);
                const int ty = static_cast<int>(target.gridY);
                if (Cell* further = g.getCell(2 * tx - x, 2 * ty - y))
                    diagonal(target, *further);
            } else if (k == 1) {
                feed(target);
            } else {
                walk_.pop_back();
            }
            continue;
        }
        // A downward cell looks at the row below; an upward one at the row above, then below.
        const std::size_t offsets = cell.dy == 0 ? 0 : static_cast<std::size_t>((1 - cell.dy) / 2 + 1) * 2;
        if (k < offsets) {
            const int dy = cell.dy + 2 * static_cast<int>(k / 2);
            const int dx = k % 2 == 0 ? -1 : 1;
            Cell* target = g.getCell(x + dx, y + dy);
            if (target != nullptr && target->generatorConnectionType <= Cell::CONNECTION_DIAGONAL)
                diagonal(cell, *target);
        } else if (k - offsets < cell.nextStraight.size()) {
            feed(*cell.nextStraight[k - offsets]);
        } else {
            walk_.pop_back();
        }
    }
}

bool CGrid::connectNeighboursDiagonally(Grid&, Cell& cell, Cell& target) {
    if (!cell.canPathTo(&target))
        return false;
    link(cell, target, true);
    markIsConnectedToGenerator(target, Cell::CONNECTION_DIAGONAL);
    return true;
}

// Types only rise, so the walk ends; it does not come back to where it started.
void CGrid::markIsConnectedToGenerator(Cell& start, unsigned type, unsigned subtype) {
    if (type <= start.generatorConnectionType)
        return;
    start.generatorConnectionType = type;
    pending_.clear();
    pending_.push_back(&start);
    while (!pending_.empty()) {
        const Cell* cell = pending_.back();
        pending_.pop_back();
        for (Cell* next : cell->nextStraight) {
            if (next == &start || subtype <= next->generatorConnectionType)
                continue;
            next->generatorConnectionType = subtype;
            pending_.push_back(next);
        }
    }
}

} // namespace match3
