/*
 * Moves the gems through the board in fixed ticks. Each step starts the gems that have a way on,
 * moves those under way, then advances the wobble left by landings and explosions. A gem takes
 * over its next cell at once, while its x and y travel there during the following ticks. Masks of
 * moving, wobbling and changed cells spare a scan of the whole board, and a board at rest is
 * skipped until its change count differs. Nothing falls before init has bound a grid.
 */
#include "match3/controller/game/CFall.h"

#include "match3/controller/game/CGameRun.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Bitboard.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/games/Game.h"
#include "match3/model/game/gems/Gem.h"
#include "orvane/log/Log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace match3 {

namespace {

orvane::Log& logger() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.game.CFall"));
    return log;
}

bool contains(const std::vector<Cell*>& list, const Cell* cell) {
    return std::find(list.begin(), list.end(), cell) != list.end();
}

int sign(int value) {
    return (value > 0) - (value < 0);
}

} // namespace

// The grid is touched only while the game lives and still owns it, as the plain pointer may dangle
// otherwise. The listener captures this, so it must not outlive the object.
CFall::~CFall() {
    if (auto game = game_.lock(); game && game->grid.get() == grid) {
        if (removedListener_ != 0)
            grid->signalGemRemoved.remove(removedListener_);
        grid->unwatchChanges(changes_);
    }
}

// Can run again for another game: the old grid's listener and watch go first, while grid still
// points at it. With movingKnown_ false, the next step scans the whole board, because no mask
// describes the new one yet.
void CFall::init() {
    if (auto game = game_.lock(); game && game->grid.get() == grid) {
        if (removedListener_ != 0)
            grid->signalGemRemoved.remove(removedListener_);
        grid->unwatchChanges(changes_);
    }
    game_ = crun->game;
    grid = crun->game->grid.get();
    time = 0;
    left_.clear();
    resting_ = false;
    movingKnown_ = false;
    grid->watchChanges(changes_);
    removedListener_ = grid->signalGemRemoved.add([this](Gem* gem) { forgetLeaving(gem); });
}

// Bottom row up, and within a row from the right to the left: the cells row by row, backwards.
template <class F> void CFall::scan(F&& visit) {
    const auto& cells = grid->cells;
    for (auto it = cells.rbegin(); it != cells.rend(); ++it)
        if (Cell* cell = it->get())
            visit(*cell);
}

// A backlog above tickMax shrinks to a single tick, so a long frame causes no burst of steps.
// Otherwise the remainder is kept: with a tick of 20 and 50 stored, below tickMax, two steps run
// and 10 stays. Time is used up while disabled too, so enabling replays nothing.
void CFall::update(double elapsed) {
    time += elapsed;
    if (time > tickMax)
        time = tick;
    while (time >= tick) {
        if (isEnabled && grid != nullptr)
            step(tick);
        time -= tick;
    }
}

// The second quiet step since the last wake asks for idle, and a step skipped at rest counts as
// quiet.
void CFall::step(double dt) {
    bool active = false;
    bool springy = false;
    if (resting_ && restingAt_ == grid->changeCount()) {
        if (checkRest)
            checkAtRest();
    } else {
        stepCells(dt, active, springy);
        resting_ = !active && !springy;
        restingAt_ = grid->changeCount();
    }

    if (active || springy) {
        if (!isFalling)
            fallWake();
    } else if (isFalling) {
        ++fallingTicks;
        if (fallingTicks == 2)
            fallIdle();
    }
}

// A gem started in the first pass keeps its cell until the second, so a column begins to fall one
// gem a step. With gems in rows 2 and 3 above an empty row 4, the first step moves the gem of row
// 3 on; that of row 2 starts in the next step, when row 3 is empty.
bool CFall::stepCells(double dt, bool& active, bool& springy) {
    // Only moving gems are updated, so only theirs need clearing; a gem bumped here starts clear.
    // The cells holding one are marked: until its update a moving gem stays where it is.
    const bool marks = grid->hasBitboards();
    Bitboard moving;
    const auto moves = [&](const Cell& cell) {
        active = true;
        if (marks)
            moving.set(cell.gridX, cell.gridY);
    };
    const auto visit = [&](Cell& cell) {
        if (Gem* gem = cell.gem.get()) {
            if (gem->isMoving) {
                gem->isUpdated = false;
                moves(cell);
            } else if (gem->isAlive) {
                // A gem only ever moves into an empty cell.
                for (std::size_t i = 0; i < cell.next.size(); ++i) {
                    const Cell& next = *cell.next[i];
                    if (!next.gem && canPathGemTo(*gem, next) == PATH_CAN_MOVE) {
                        bump(*gem);
                        gem->isUpdated = false;
                        moves(cell);
                        break;
                    }
                }
            }
        } else if (cell.isGenerator && cell.isEnabled && generateInto(cell)) {
            moves(cell);
        }
    };
    const bool known = marks && movingKnown_;
    // Where a wobbling gem may be: where one was after the last step, and any cell a gem was
    // moved into since.
    Bitboard wobbling = springyCells_;
    if (known) {
        // Only a cell that holds a moving gem, is empty, leads into an empty cell or changed can
        // do anything here: the others are left out, in the scan's order still.
        const Bitboard cells = mayMove();
        forEachBackwards(cells, visit);
        if (checkRest)
            checkLeftOut(cells);
        wobbling |= cells;
    } else {
        scan(visit);
    }
    // The pass above has used up these records. Clearing them before the updates leaves changes_
    // with what the updates alter, which the wobble pass below and the next step both need.
    changes_.clear();
    movingCells_.clear();
    springyCells_.clear();
    movingKnown_ = marks;

    const auto update = [&](Cell& cell) {
        if (Gem* gem = cell.gem.get(); gem && gem->isMoving && !gem->isUpdated)
            updateGem(*gem, dt);
    };
    if (active && marks)
        forEachBackwards(moving, update);
    else if (active)
        scan(update);

    const auto wobble = [&](Cell& cell) {
        if (Gem* gem = cell.gem.get(); gem && gem->elastic.isDynamic) {
            updateElastic(*gem, dt);
            springy = true;
            if (marks && gem->elastic.isDynamic)
                springyCells_.set(cell.gridX, cell.gridY);
        }
    };
    if (known) {
        wobbling |= movingCells_;
        wobbling |= changes_.cells;
        if (changes_.all)
            wobbling.fill();
        forEachBackwards(wobbling, wobble);
        if (checkRest)
            checkStill(wobbling);
    } else {
        scan(wobble);
    }
    return active || springy;
}

// The marked cells in the same order as the scan: rows from the bottom, right to left.
template <class F> void CFall::forEachBackwards(const Bitboard& cells, F&& visit) {
    // Takes the highest bit first: a row with bits 2 and 5 visits x 5, then x 2. The row is a
    // copy, so marks set during a visit do not disturb it.
    for (int y = static_cast<int>(grid->cellsY); y-- > 0;) {
        for (Bitboard::Row row = cells.row(y); row != 0;) {
            const int x = Bitboard::SIDE - 1 - std::countl_zero(row);
            row &= ~(Bitboard::Row{1} << x);
            if (Cell* cell = grid->getCell(x, y))
                visit(*cell);
        }
    }
}

Bitboard CFall::mayMove() const {
    Bitboard cells;
    const Bitboard::Row onBoard = Bitboard::columns(0, static_cast<int>(grid->cellsX));
    for (int y = 0; y < static_cast<int>(grid->cellsY); ++y) {
        const Bitboard::Row empty = ~grid->occupied().row(y) & onBoard;
        // The bits already in the row are kept, because an empty cell of an earlier row may have
        // marked a cell here: a hole in row 2 fed from row 3 sets its bit before row 3 is built.
        cells.setRow(static_cast<unsigned>(y),
                     cells.row(y) | empty | movingCells_.row(y) | (changes_.all ? onBoard : changes_.cells.row(y)));
        for (Bitboard::Row row = empty; row != 0; row &= row - 1)
            if (const Cell* cell = grid->getCell(std::countr_zero(row), y))
                for (const Cell* from : cell->previous)
                    cells.set(from->gridX, from->gridY);
    }
    return cells;
}

// Tests the choice made by mayMove: throws when a cell outside the mask is empty, holds a moving
// gem or holds a live gem with a way on.
void CFall::checkLeftOut(const Bitboard& cells) {
    scan([&](Cell& cell) {
        if (cells.test(static_cast<int>(cell.gridX), static_cast<int>(cell.gridY)))
            return;
        const Gem* gem = cell.gem.get();
        if (gem == nullptr)
            throw std::logic_error("fall: an empty cell was left out " + cell.toString());
        if (gem->isMoving)
            throw std::logic_error("fall: a moving gem was left out " + gem->toString());
        if (gem->isAlive)
            for (const Cell* next : cell.next)
                if (canPathGemTo(*gem, *next) == PATH_CAN_MOVE)
                    throw std::logic_error("fall: a gem that could fall was left out " + gem->toString());
    });
}

void CFall::checkStill(const Bitboard& cells) {
    scan([&](Cell& cell) {
        const Gem* gem = cell.gem.get();
        if (gem != nullptr && gem->elastic.isDynamic &&
            !cells.test(static_cast<int>(cell.gridX), static_cast<int>(cell.gridY)))
            throw std::logic_error("fall: a wobbling gem was left out " + gem->toString());
    });
}

// Runs in place of a step while the board counts as resting, and throws if something should have
// ended that rest.
void CFall::checkAtRest() {
    scan([&](Cell& cell) {
        const Gem* gem = cell.gem.get();
        if (gem == nullptr) {
            if (cell.isGenerator && cell.isEnabled)
                throw std::logic_error("fall: an empty generator was skipped " + cell.toString());
            return;
        }
        if (gem->isMoving || gem->elastic.isDynamic)
            throw std::logic_error("fall: a moving gem was skipped " + gem->toString());
        if (gem->isAlive)
            for (const Cell* next : cell.next)
                if (canPathGemTo(*gem, *next) == PATH_CAN_MOVE)
                    throw std::logic_error("fall: a gem that could fall was skipped " + gem->toString());
    });
}

// False when no gem is given, and the cell then stays empty. For a generator at column 4, row 0
// with dx 0 and dy 1, the gem starts at x 4, y -1.
bool CFall::generateInto(Cell& cell) {
    std::shared_ptr<Gem> gem = crun->cgem->generate(&cell);
    if (!gem)
        return false;
    gem->isGenerated = true;
    gem->clipTo = &cell;
    // One cell upstream of the generator (on it for a teleport generator).
    gem->x = static_cast<double>(cell.gridX) - cell.dx;
    gem->y = static_cast<double>(cell.gridY) - cell.dy;
    gem->isMoving = true;
    gem->v = cell.leaving != nullptr ? cell.leaving->v : 0;
    addGem(cell, std::move(gem));
    return true;
}

void CFall::addGem(Cell& cell, std::shared_ptr<Gem> gem) {
    Gem* added = gem.get();
    grid->addGemToCell(std::move(gem), cell);
    grid->signalGemAdded.dispatch(added);
}

// Cells hold a plain pointer to the gem that last left them, and stop clears it only in the gem's
// latest from. Earlier cells may still point to a removed gem, so all are searched; left_ spares
// that search for gems that never changed cells.
void CFall::forgetLeaving(const Gem* gem) {
    if (left_.erase(gem) == 0)
        return;
    for (auto& cell : grid->cells)
        if (cell && cell->leaving == gem)
            cell->leaving = nullptr;
}

void CFall::fallWake() {
    if (!isEnabled) {
        logger().debug("fallWake: disabled");
        return;
    }
    isFalling = true;
    fallingTicks = 0;
    crun->wake();
}

// A run that cannot idle yet is woken again, which restarts the count and puts the question off
// for two more quiet steps.
void CFall::fallIdle() {
    if (!crun->canIdle()) {
        fallWake();
        return;
    }
    isFalling = false;
    if (!crun->ctrigger->isShuffling && !crun->cgem->hasChanging)
        crun->idle();
}

void CFall::onDeathComplete() {
    fallWake();
}

void CFall::bump(Gem& gem) {
    if (gem.isMoving)
        return;
    gem.isMoving = true;
    if (gem.cell != nullptr && grid != nullptr && grid->hasBitboards())
        movingCells_.set(gem.cell->gridX, gem.cell->gridY);
    gem.touch();
    gem.signalChanged.dispatch();
}

// Gems ahead move before the gems behind them.
void CFall::updateGem(Gem& gem, double dt) {
    // Set before the recursion, so gems linked in a loop do not call one another forever.
    gem.isUpdated = true;
    if (Cell* c = gem.cell) {
        for (std::size_t i = 0; i < c->next.size(); ++i)
            if (Gem* ahead = c->next[i]->gem.get(); ahead && ahead->isMoving && !ahead->isUpdated)
                updateGem(*ahead, dt);
    }
    // A gem with neither from nor isGenerated was bumped but has not left its cell, so it seeks
    // its first target here. pathGem may stop it instead, hence the isMoving test below.
    if (gem.from == nullptr && !gem.isGenerated)
        pathGem(gem, dt);

    if (gem.isMoving && gem.cell != nullptr) {
        Cell& cell = *gem.cell;
        const double cx = cell.gridX;
        const double cy = cell.gridY;
        gem.v = std::min(gem.v + gemAcceleration * dt, gemMaxSpeed);
        double s = gem.v * dt;
        if (gem.isTeleporting) {
            // Drops out of the cell it left at twice its speed, then enters from just above.
            gem.y += 2 * s;
            // Leaving row 4 for a target in row 1, the gem drops until y reaches 5, then reappears
            // at y 0.
            if (gem.from == nullptr || gem.y >= static_cast<double>(gem.from->gridY) + 1) {
                gem.x = cx;
                gem.y = cy - 1;
                gem.clipTo = &cell;
                gem.isTeleporting = false;
            }
        } else {
            const double dx = cx - gem.x;
            const double dy = cy - gem.y;
            const double d = std::hypot(dx, dy);
            bool arrived = false;
            if (d > s) {
                // Keeps a gap to the gem that last left this cell: 1 in the same row or column,
                // otherwise 0.6. At distance 1.3 with s 0.4 and gap 1, the step shrinks to 0.3.
                const Gem* leaving = cell.leaving;
                if (leaving != nullptr && leaving != &gem && leaving->cell != nullptr) {
                    const bool aligned = leaving->cell->gridX == cell.gridX || leaving->cell->gridY == cell.gridY;
                    const double gap = aligned ? 1 : 0.6;
                    const double distance = gem.distance(*leaving);
                    if (distance - s < gap)
                        s = std::max(0.0, distance - gap);
                }
                gem.x += dx / d * s;
                gem.y += dy / d * s;
            } else {
                gem.x = cx;
                gem.y = cy;
                gem.clipTo = nullptr;
                gem.isGenerated = false;
                s = d;
                arrived = true;
            }
            gem.vbounce = s > 0 ? gem.v : 0;
            // Close to the centre, a gem with an empty cell ahead goes on without arriving, since
            // an arrival drops the rest of the tick's travel. The cell it came from does not
            // count.
            bool early = false;
            if (!arrived && gem.from != nullptr && std::hypot(cx - gem.x, cy - gem.y) < 0.33) {
                for (std::size_t i = 0; i < cell.next.size() && !early; ++i)
                    early = cell.next[i] != gem.from && !cell.next[i]->gem;
            }
            if (arrived || early)
                pathGem(gem, dt);
        }
    }

    if (Cell* now = gem.cell; now != nullptr && gem.isMoving && grid->hasBitboards())
        movingCells_.set(now->gridX, now->gridY);
    if (Cell* now = gem.cell) {
        for (std::size_t i = 0; i < now->previous.size(); ++i)
            if (Gem* behind = now->previous[i]->gem.get(); behind && behind->isMoving && !behind->isUpdated)
                updateGem(*behind, dt);
    }
}

// Takes the first entry of next that is not blocked, so their order is the order of preference.
// Behind a moving gem it waits, still counted as moving, and tries again on a later tick; with
// every way blocked it stops. The swap works on the last two entries of next, so a pair of
// diagonals must stand there.
void CFall::pathGem(Gem& gem, double) {
    Cell* cell = gem.cell;
    if (cell == nullptr)
        return;
    for (std::size_t i = 0; i < cell->next.size(); ++i) {
        Cell* target = cell->next[i];
        const int way = canPathGemTo(gem, *target);
        if (way == PATH_BLOCKED)
            continue;
        if (way == PATH_WAITING) {
            gem.vbounce = 0;
            gem.waitingTime = true;
            return;
        }
        // Keeps the gem alive while its old cell gives up its reference.
        std::shared_ptr<Gem> self = gem.shared_from_this();
        gem.from = cell;
        if (cell->gem.get() == &gem)
            grid->setCellGem(*cell, nullptr);
        cell->leaving = &gem;
        left_.insert(&gem);
        gem.cell = target;
        grid->setCellGem(*target, std::move(self));
        gem.clipTo = nullptr;
        // Alternate the side of the next diagonal slide from this cell.
        if (cell->nextDiagonal.size() == 2 && contains(cell->nextDiagonal, target) && cell->next.size() >= 2)
            std::swap(cell->next[cell->next.size() - 1], cell->next[cell->next.size() - 2]);
        if (target == cell->teleport) {
            gem.isTeleporting = true;
            gem.clipTo = cell;
        }
        return;
    }
    stop(gem);
}

// Changes nothing, so passes and checks can ask alike. A moving gem in the target means waiting; a
// resting one, or an empty target that another gem goes into first, means blocked.
int CFall::canPathGemTo(const Gem& gem, const Cell& target) const {
    const Cell* c = gem.cell;
    const bool empty = !target.gem;
    bool free = true;
    if (empty && c != nullptr && target.conveyType() != c->conveyType() && !target.previous.empty()) {
        // A gem arriving straight goes first.
        for (const Cell* p : target.previous) {
            if (p != c && contains(p->nextStraight, &target) && p->gem && p->gem->isMoving) {
                free = false;
                break;
            }
        }
    }
    if (empty && c != nullptr) {
        const int dx = static_cast<int>(target.gridX) - static_cast<int>(c->gridX);
        const int dy = static_cast<int>(target.gridY) - static_cast<int>(c->gridY);
        // A diagonal slide yields to a gem higher in the target's column: with (3,5) and (3,4)
        // empty, open and linked, a gem at (3,3) refuses it.
        if (std::abs(dx) == 1 && std::abs(dy) == 1)
            free = !hasFallingGemAbove(target);
    }
    if (empty && free)
        return PATH_CAN_MOVE;
    if (!empty && target.gem->isMoving)
        return PATH_WAITING;
    return PATH_BLOCKED;
}

bool CFall::hasFallingGemAbove(const Cell& start) const {
    for (const Cell* cell = &start;;) {
        if (!cell->isOpen)
            return false;
        if (cell->gem)
            return true;
        const Cell* above = grid->getCell(static_cast<int>(cell->gridX), static_cast<int>(cell->gridY) - 1);
        if (above == nullptr || !contains(cell->previous, above))
            return false;
        cell = above;
    }
}

// bounce has to come first, because it reads from, which is cleared further down.
void CFall::stop(Gem& gem) {
    if (!gem.isMoving)
        return;
    bounce(gem);
    gem.isMoving = false;
    gem.touch();
    gem.isGenerated = false;
    gem.isTeleporting = false;
    gem.clipTo = nullptr;
    if (gem.cell != nullptr) {
        gem.x = gem.cell->gridX;
        gem.y = gem.cell->gridY;
    }
    gem.v = 0;
    gem.waitingTime = false;
    if (gem.from != nullptr) {
        gem.from->leaving = nullptr;
        gem.from = nullptr;
    }
    // It may wobble from an earlier kick, and it rests in a new cell.
    markSpringy(gem);
    gem.signalChanged.dispatch();
}

void CFall::markSpringy(const Gem& gem) {
    if (gem.cell != nullptr && grid != nullptr && grid->hasBitboards())
        springyCells_.set(gem.cell->gridX, gem.cell->gridY);
}

// A kick back against the direction of arrival.
void CFall::bounce(Gem& gem) {
    if (gemBounce == 0 || gem.cell == nullptr)
        return;
    const Cell& cell = *gem.cell;
    gem.elastic.isDynamic = true;
    // Without a from, the cell's own flow gives the direction. A fall from row 3 to row 4 makes
    // dirY 1, so the kick points up. A jump over more than one column gives no sideways kick.
    int dirX = cell.dx;
    int dirY = cell.dy;
    if (gem.from != nullptr) {
        const int dx = static_cast<int>(cell.gridX) - static_cast<int>(gem.from->gridX);
        dirX = std::abs(dx) > 1 ? 0 : sign(dx);
        dirY = sign(static_cast<int>(cell.gridY) - static_cast<int>(gem.from->gridY));
    }
    gem.elastic.vx -= dirX * gem.vbounce * gemBounce;
    gem.elastic.vy -= dirY * gem.vbounce * gemBounce;
}

// The pull vr grows with each update. Below 3 it is added to the velocity; from 3 on it replaces
// it, and the gem heads straight back to its place.
void CFall::updateElastic(Gem& gem, double dt) {
    Elastic& e = gem.elastic;
    const double length = std::hypot(e.x, e.y);
    const double back = std::atan2(-e.y, -e.x);
    if (e.vr < 3) {
        e.vx += e.vr * std::cos(back);
        e.vy += e.vr * std::sin(back);
    } else {
        e.vx = e.vr * std::cos(back);
        e.vy = e.vr * std::sin(back);
    }
    const double sx = e.vx * dt;
    const double sy = e.vy * dt;
    // Ends the wobble when the step would pass the resting point: at offset (0, -0.1) with vr 4
    // and dt 0.05, the step of 0.2 exceeds 0.1. The test of vr spares a fresh kick, whose first
    // step from offset 0 would otherwise end it at once.
    if (e.vr > 0 && (e.x * e.vx <= 0 || e.y * e.vy <= 0) && std::hypot(sx, sy) > length) {
        e.x = e.y = e.vx = e.vy = e.vr = 0;
        e.isDynamic = false;
        return;
    }
    e.x += sx;
    e.y += sy;
    e.vr += gemElasticity * dt;
}

void CFall::explode(Cell& cell, double force) {
    if (grid == nullptr)
        return;
    // A kick changes no cell, so the change count alone would not end the rest.
    resting_ = false;
    // Force 2 reaches 2 * log2(4) = 4 cells and force 6 reaches 6. The push fades with distance:
    // force 2 at distance 2 gives 2 * exp(-1), about 0.74, away from the centre.
    const int reach = static_cast<int>(std::ceil(2 * std::log2(force + 2)));
    const int cx = static_cast<int>(cell.gridX);
    const int cy = static_cast<int>(cell.gridY);
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            if (dx == 0 && dy == 0)
                continue;
            const double distance = std::hypot(dx, dy);
            if (distance > reach)
                continue;
            Cell* other = grid->getCell(cx + dx, cy + dy);
            if (other == nullptr || !other->gem || !other->gem->canMove)
                continue;
            Elastic& e = other->gem->elastic;
            const double push = force * std::exp(-distance / 2);
            e.isDynamic = true;
            markSpringy(*other->gem);
            e.vx += push * dx / distance;
            e.vy += push * dy / distance;
        }
    }
}

} // namespace match3
