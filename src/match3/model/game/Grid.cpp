/*
 * Keeps a board's gems, walls, teleporters and hidden shapes in step with the data derived from
 * them: the index lists, the links held by cells, the bitboards and the change marks. setSize
 * leaves empty slots that setCell must fill before anything can be placed on them. Gems enter
 * through addGem or addGemToCell and leave through removeGem; all of these change a slot through
 * setCellGem, which updates the bitboards and then calls touch to mark the watchers. Changes to
 * the flow only clear isPathValid here and do not rebuild the paths. The mayMatch functions answer
 * from the bitboards alone, while the other queries read the cells and the gem lists.
 */
#include "match3/model/game/Grid.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/Type.h"
#include "orvane/utils/ObjectUtils.h"
#include "orvane/utils/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_set>

namespace match3 {

using orvane::StringUtils;
using orvane::Value;

// As a key of gemsByMatch this names the list of every gem; as a match argument of the queries it
// means no restriction.
static const std::string ALL_KEY{"all"};

Grid::Grid() {
    // operator[] creates the empty list, so a search for "all" finds an entry even before the
    // first gem is added.
    gemsByMatch[ALL_KEY];
}

Grid::~Grid() {
    // A gem being spawned and its spawn record hold each other; let go of both, and of
    // back-references into this grid held by anything that outlives it.
    for (auto& gem : gems) {
        gem->spawn.reset();
        gem->cell = nullptr;
        gem->from = nullptr;
        gem->clipTo = nullptr;
        gem->grid = nullptr;
    }
    for (auto& w : walls)
        w->grid = nullptr;
    for (auto& t : teleporters)
        t->grid = nullptr;
    for (auto& h : hidden)
        h->grid = nullptr;
    // Slots are null between setSize and setCell, so a board destroyed half built still passes
    // through here.
    for (auto& cell : cells)
        if (cell)
            cell->grid = nullptr;
}

// --- sizing and placement ----------------------------------------------------------------------

void Grid::setSize(unsigned x, unsigned y) {
    // Wipes the cells and bitboards but leaves gems, walls, teleporters and hidden shapes in their
    // lists; resize removes the ones that no longer fit before it calls this.
    cellsX = x;
    cellsY = y;
    hasBitboards_ = Bitboard::fits(x, y);
    // The boards are emptied, not dropped: slotOf_ still maps colour ids to their indexes in
    // colours_.
    for (Bitboard& board : colours_)
        board.clear();
    occupied_.clear();
    touchAll();
    // The view only shrinks here. With viewX 9, a board 7 wide makes it 7, and a later size of 10
    // leaves it at 7.
    viewX = std::min(viewX, x);
    viewY = std::min(viewY, y);
    cells.assign(static_cast<std::size_t>(x) * y, nullptr);
    bounds = {0, 0, static_cast<int>(x), static_cast<int>(y)};
    viewport.width = static_cast<int>(viewX);
    viewport.height = static_cast<int>(viewY);
}

// Puts a cell, with any gem it already carries, at its own gridX, gridY. The bitboards are brought
// up to date from that gem, which is how resize restores them after setSize has cleared them.
void Grid::setCell(std::shared_ptr<Cell> cell) {
    if (!cell || cell->gridX >= cellsX || cell->gridY >= cellsY)
        throw std::logic_error("setCell: cell outside the board" + (cell ? " " + cell->toString() : std::string()));
    cell->grid = this;
    // Row by row: on a board 9 wide, the cell at (4, 2) has index 2 * 9 + 4 = 22. getCell uses the
    // same formula.
    const std::size_t index = static_cast<std::size_t>(cell->gridY) * cellsX + cell->gridX;
    // The cell replaced may have left its colour here, so the position is cleared in each colour
    // before the new one is marked.
    if (hasBitboards_)
        for (Bitboard& board : colours_)
            board.reset(cell->gridX, cell->gridY);
    // The move empties `cell`, so the lines below go through cells[index].
    cells[index] = std::move(cell);
    markColour(*cells[index], true);
    markOccupied(*cells[index]);
    touch(*cells[index]);
}

// Works in three steps: remove what touches a dropped cell, rebuild the rows with old and new
// cells, then clear the links that still point at dropped cells. Giving the present size changes
// nothing.
void Grid::resize(unsigned nx, unsigned ny) {
    if (nx == cellsX && ny == cellsY)
        return;
    const auto outside = [&](unsigned x, unsigned y) { return x >= nx || y >= ny; };

    // Everything on a dropped cell goes first, while the old size still addresses it.
    std::vector<std::shared_ptr<Teleporter>> lostTeleporters;
    // The losers are collected first because removeTeleporter erases from the vector being walked.
    // The same goes for the walls, hidden shapes and gems below.
    for (auto& t : teleporters)
        if (outside(t->fx, t->fy) || outside(t->tx, t->ty))
            lostTeleporters.push_back(t);
    for (auto& t : lostTeleporters)
        removeTeleporter(*t);
    std::vector<std::shared_ptr<Wall>> lostWalls;
    for (auto& w : walls)
        if (outside(w->fx, w->fy) || outside(w->tx, w->ty))
            lostWalls.push_back(w);
    for (auto& w : lostWalls)
        removeWall(*w);
    // One cell outside the new size is enough to remove the whole shape.
    std::vector<std::shared_ptr<Hidden>> lostHidden;
    for (auto& h : hidden)
        if (std::any_of(h->cells.begin(), h->cells.end(), [&](Cell* c) { return outside(c->gridX, c->gridY); }))
            lostHidden.push_back(h);
    for (auto& h : lostHidden)
        removeHidden(*h);
    // Gems must leave before setSize: removeGem clears their bits and reopens their cells at
    // coordinates of the old board.
    GemList lostGems;
    for (const auto& g : gems)
        if (g->cell && outside(g->cell->gridX, g->cell->gridY))
            lostGems.push_back(g);
    for (auto& g : lostGems)
        removeGem(*g);

    // Rows of the old cells, new rows of the old width below, then new columns on every row.
    const unsigned oldX = cellsX;
    const unsigned oldY = cellsY;
    // Covers the larger of both sizes, so some new cells are made only to be dropped. Going from 3
    // × 3 to 2 × 4 builds four rows of three, and column 2 is then dropped from each of them, the
    // new row included.
    std::vector<std::vector<std::shared_ptr<Cell>>> rows(std::max(oldY, ny));
    for (unsigned y = 0; y < rows.size(); ++y) {
        for (unsigned x = 0; x < oldX; ++x) {
            std::shared_ptr<Cell> cell = y < oldY ? cells[static_cast<std::size_t>(y) * oldX + x] : nullptr;
            if (!cell) {
                cell = std::make_shared<Cell>();
                cell->gridX = x;
                cell->gridY = y;
            }
            rows[y].push_back(std::move(cell));
        }
        for (unsigned x = oldX; x < nx; ++x) {
            auto cell = std::make_shared<Cell>();
            cell->gridX = x;
            cell->gridY = y;
            rows[y].push_back(std::move(cell));
        }
    }

    // Resets every slot to null; from here until setCell puts them back, `rows` is what keeps the
    // old cells owned.
    setSize(nx, ny);
    // Raw pointers are enough, as `rows` keeps the dropped cells alive until the function returns
    // and no address can be reused meanwhile.
    std::unordered_set<const Cell*> dropped;
    for (auto& row : rows) {
        for (auto& cell : row) {
            if (outside(cell->gridX, cell->gridY)) {
                dropped.insert(cell.get());
                cell->grid = nullptr;
            } else {
                setCell(cell);
            }
        }
    }

    // Flow links and teleports into dropped cells would dangle; the flow graph is rebuilt anyway.
    const auto isDropped = [&](const Cell* c) { return dropped.count(c) > 0; };
    // No null check is needed: `rows` covered every position of the new size, so each slot was
    // filled above.
    for (auto& cell : cells) {
        if (isDropped(cell->teleport))
            cell->teleport = nullptr;
        std::erase_if(cell->next, isDropped);
        std::erase_if(cell->nextStraight, isDropped);
        std::erase_if(cell->nextDiagonal, isDropped);
        std::erase_if(cell->previous, isDropped);
        std::erase_if(cell->roots, isDropped);
    }
    std::erase_if(roots, isDropped);
    for (const auto& g : gems) {
        if (isDropped(g->from))
            g->from = nullptr;
        if (isDropped(g->clipTo))
            g->clipTo = nullptr;
    }
    isPathValid = false;
}

// `elements` holds plain pointers and owns nothing. The gem, wall, teleporter and hidden lists own
// the objects, so an element has to be taken out with removeElement before its last owner lets go.
void Grid::addElement(GridElement& element) {
    element.grid = this;
    elements.push_back(&element);
}

void Grid::removeElement(GridElement& element) {
    elements.erase(&element);
    element.grid = nullptr;
}

// Closing a closed cell does nothing, so it neither marks a change nor invalidates the paths.
// There is no count of locks: one unlockCell reopens the cell however often it was locked.
void Grid::lockCell(Cell& cell) {
    if (!cell.isOpen)
        return;
    cell.isOpen = false;
    touch(cell);
    flagPaths();
}

void Grid::unlockCell(Cell& cell) {
    if (cell.isOpen)
        return;
    cell.isOpen = true;
    touch(cell);
    flagPaths();
}

// --- cell slots, changes and colour bitboards ---------------------------------------------------

void Grid::markColour(const Cell& cell, bool on) {
    // Sets or clears the cell's bit in the board of its gem's colour. The colour is read from the
    // gem's type at the time of the call, so clearing hits the right board only if the type's
    // matchId is still the one the bit was set under.
    const Gem* gem = cell.gem.get();
    if (!hasBitboards_ || gem == nullptr || !gem->type)
        return;
    const MatchIds::Id id = gem->type->matchId;
    if (id >= slotOf_.size())
        slotOf_.resize(static_cast<std::size_t>(id) + 1, 0);
    // Slots are index + 1, with 0 for no board yet. If the first colour seen has id 5, slotOf_
    // grows to six entries, slotOf_[5] becomes 1 and its board is colours_[0]. Clearing a colour
    // without a board creates none.
    if (slotOf_[id] == 0) {
        if (!on)
            return;
        // This may move the whole vector, so a pointer obtained from colourBoard must not be kept
        // across the placing of a gem.
        colours_.emplace_back();
        slotOf_[id] = static_cast<std::uint16_t>(colours_.size());
    }
    Bitboard& board = colours_[slotOf_[id] - 1];
    if (on)
        board.set(cell.gridX, cell.gridY);
    else
        board.reset(cell.gridX, cell.gridY);
}

void Grid::setCellGem(Cell& cell, std::shared_ptr<Gem> gem) {
    // Has to come before the assignment: markColour finds the colour through cell.gem, and once
    // that is replaced the old gem's bit could no longer be found.
    markColour(cell, false);
    cell.gem = std::move(gem);
    markColour(cell, true);
    markOccupied(cell);
    touch(cell);
}

void Grid::markOccupied(const Cell& cell) {
    if (!hasBitboards_)
        return;
    if (cell.gem)
        occupied_.set(cell.gridX, cell.gridY);
    else
        occupied_.reset(cell.gridX, cell.gridY);
}

// The copy of a's gem keeps it owned while both slots briefly hold b's gem. Either slot may be
// empty. The gems' own `cell` pointers are not changed here.
void Grid::swapCellGems(Cell& a, Cell& b) {
    std::shared_ptr<Gem> fromA = a.gem;
    setCellGem(a, b.gem);
    setCellGem(b, std::move(fromA));
}

void Grid::watchChanges(Changes& changes) {
    // The watcher has seen nothing of the board yet, so its first reading must cover everything.
    // Watching again adds no second entry but does set `all` again.
    changes.all = true;
    if (std::find(watchers_.begin(), watchers_.end(), &changes) == watchers_.end())
        watchers_.push_back(&changes);
}

void Grid::unwatchChanges(Changes& changes) {
    // Only the address is stored, so a Changes object must be unwatched before it is destroyed.
    std::erase(watchers_, &changes);
}

void Grid::touch(const Cell& cell) {
    ++changeCount_;
    for (Changes* changes : watchers_) {
        // On a board too large for bitboards a single cell cannot be recorded, so any change
        // counts as a change everywhere.
        if (hasBitboards_)
            changes->cells.set(cell.gridX, cell.gridY);
        else
            changes->all = true;
    }
}

void Grid::touchAll() {
    ++changeCount_;
    for (Changes* changes : watchers_)
        changes->all = true;
}

// Gathers up to five rows around the cell as five-bit windows and tests them for two partners in
// line or three that complete a square. Without bitboards it answers true, so true is a reason to
// look closer and not proof of a match.
bool Grid::mayMatchAt(MatchIds::Id id, int x, int y, const GridRect& area, const Cell* replaced,
                      bool replacedMatches) const {
    if (!hasBitboards_)
        return true;
    const Bitboard* board = colourBoard(id);
    // With no gem of the colour on record and no replacement supplying one, there can be no
    // partners.
    if (board == nullptr && !(replaced != nullptr && replacedMatches))
        return false;
    const Bitboard::Row inArea = Bitboard::columns(area.x, area.right());
    // The five cells of a row from x - 2 to x + 2, column x at bit 2.
    const auto window = [&](int row) -> unsigned {
        if (row < area.y || row >= area.bottom())
            return 0;
        Bitboard::Row bits = board != nullptr ? board->row(row) : 0;
        // The replacement is applied to a copy of the row, so a swap can be tried without touching
        // the board. It comes before the area mask, so a replaced cell outside the area still
        // counts for nothing.
        if (replaced != nullptr && static_cast<int>(replaced->gridY) == row) {
            const Bitboard::Row bit = Bitboard::Row{1} << replaced->gridX;
            bits = replacedMatches ? bits | bit : bits & ~bit;
        }
        bits &= inArea;
        // Shifting left by 2 first keeps x = 0 and x = 1 valid, with zeros standing for columns
        // left of the board. For x = 5 and gems in columns 3 and 4, 0b11000 becomes 0b1100000 and
        // then 0b11, which is LEFT2 and LEFT1.
        return static_cast<unsigned>(((std::uint64_t{bits} << 2) >> x) & 0x1fu);
    };
    constexpr unsigned LEFT2 = 1u << 0, LEFT1 = 1u << 1, MIDDLE = 1u << 2, RIGHT1 = 1u << 3, RIGHT2 = 1u << 4;
    const unsigned row = window(y);
    const bool left = (row & LEFT1) != 0;
    const bool right = (row & RIGHT1) != 0;
    // Three ways to have two partners in the row: both on the left, one on each side, or both on
    // the right. MIDDLE is not tested in this row, as it is the cell itself.
    if ((left && ((row & LEFT2) != 0 || right)) || (right && (row & RIGHT2) != 0))
        return true;
    const unsigned above = window(y - 1);
    const unsigned below = window(y + 1);
    const bool up = (above & MIDDLE) != 0;
    const bool down = (below & MIDDLE) != 0;
    // The rows two away are read only when the nearer one has a partner, since a gap breaks the
    // line.
    if ((up && down) || (up && (window(y - 2) & MIDDLE) != 0) || (down && (window(y + 2) & MIDDLE) != 0))
        return true;
    // The four 2 × 2 squares with the cell at a corner.
    return (up && right && (above & RIGHT1) != 0) || (right && down && (below & RIGHT1) != 0) ||
           (down && left && (below & LEFT1) != 0) || (left && up && (above & LEFT1) != 0);
}

Bitboard::Row Grid::mayMatchRow(const Bitboard& colour, int y, const GridRect& area) {
    if (y < area.y || y >= area.bottom())
        return 0;
    const Bitboard::Row inArea = Bitboard::columns(area.x, area.right());
    const auto rowAt = [&](int r) -> Bitboard::Row {
        return r < area.y || r >= area.bottom() ? 0 : colour.row(r) & inArea;
    };
    const Bitboard::Row row = rowAt(y), up = rowAt(y - 1), down = rowAt(y + 1);
    // Bit x of each: the cell of that name beside column x has a gem of the colour.
    const Bitboard::Row left = row << 1, right = row >> 1;
    // With gems in columns 3 and 4, `left` has bits 4 and 5 and row << 2 has bits 5 and 6, which
    // leaves column 5; the mirrored term leaves column 2. Those are the two cells that would
    // complete a row of three.
    const Bitboard::Row across = (left & ((row << 2) | right)) | (right & (row >> 2));
    const Bitboard::Row column = (up & down) | (up & rowAt(y - 2)) | (down & rowAt(y + 2));
    const Bitboard::Row squares =
        (up & right & (up >> 1)) | (right & down & (down >> 1)) | (down & left & (down << 1)) | (left & up & (up << 1));
    // The shifts can carry bits past the edges of the area, so the result is masked again.
    return (across | column | squares) & inArea;
}

// Fills one board per side from which a gem could be swapped in. Each leaves out the patterns that
// need the neighbour on that side, because after the swap that neighbour holds the other gem.
void Grid::mayMatchFrom(MatchIds::Id id, const GridRect& area, std::array<Bitboard, 4>& bySide) const {
    for (Bitboard& board : bySide)
        board.clear();
    if (!hasBitboards_) {
        // Full rows mean "maybe" everywhere, in keeping with mayMatchAt on a board without
        // bitboards.
        for (Bitboard& board : bySide)
            for (unsigned y = 0; y < Bitboard::SIDE; ++y)
                board.setRow(y, ~Bitboard::Row{0});
        return;
    }
    // A cell outside the area may still have its partners inside, two rows or columns away.
    const int top = std::max(area.y - 2, 0);
    // Both ends are clamped to the bitboard. An area of rows 0 to 8 gives a top of 0 instead of
    // -2, and an end of 11 unless SIDE is smaller.
    const int end = std::min(area.bottom() + 2, Bitboard::SIDE);
    const Bitboard* board = colourBoard(id);
    if (board == nullptr)
        return;
    const Bitboard::Row inArea = Bitboard::columns(area.x, area.right());
    const auto rowAt = [&](int y) -> Bitboard::Row {
        return y < area.y || y >= area.bottom() ? 0 : board->row(y) & inArea;
    };
    for (int y = top; y < end; ++y) {
        const Bitboard::Row row = rowAt(y), up = rowAt(y - 1), up2 = rowAt(y - 2), down = rowAt(y + 1),
                            down2 = rowAt(y + 2);
        // Bit x of each: the cell of that name beside column x has a gem of the colour.
        const Bitboard::Row left = row << 1, left2 = row << 2, right = row >> 1, right2 = row >> 2;
        const Bitboard::Row upLeft = up << 1, upRight = up >> 1, downLeft = down << 1, downRight = down >> 1;
        const Bitboard::Row across = (left & (left2 | right)) | (right & right2);
        const Bitboard::Row column = (up & down) | (up & up2) | (down & down2);
        const auto y0 = static_cast<unsigned>(y);
        // The neighbour on that side is taken away: the lines and squares through it go.
        bySide[ABOVE].setRow(y0, across | (down & down2) | (right & down & downRight) | (down & left & downLeft));
        bySide[BELOW].setRow(y0, across | (up & up2) | (up & right & upRight) | (left & up & upLeft));
        bySide[LEFT].setRow(y0, (right & right2) | column | (up & right & upRight) | (right & down & downRight));
        bySide[RIGHT].setRow(y0, (left & left2) | column | (down & left & downLeft) | (left & up & upLeft));
    }
}

// --- gems --------------------------------------------------------------------------------------

void Grid::addGem(std::shared_ptr<Gem> gem) {
    // The strict way in: the position comes from the gem's own x and y and the cell must agree to
    // receive it. Nothing on the board has changed yet when one of these checks throws.
    if (!gem)
        throw std::logic_error("addGem: no gem");
    // Written only for a refusal: gems are added on every refill.
    const auto where = [&gem] { return StringUtils::numberToText(gem->x) + "," + StringUtils::numberToText(gem->y); };
    Cell* cell = nullptr;
    // Gem positions can be fractional, and one between two cells names no cell: x = 2.5 is refused
    // just like x = -1. The range is checked before the cast to int.
    if (std::floor(gem->x) == gem->x && std::floor(gem->y) == gem->y && gem->x >= 0 && gem->y >= 0 && gem->x < cellsX &&
        gem->y < cellsY)
        cell = getCell(static_cast<int>(gem->x), static_cast<int>(gem->y));
    if (cell == nullptr)
        throw std::logic_error("addGem: cant add gem " + where() + " outside the board");
    if (!cell->canReceiveGem()) {
        throw std::logic_error("addGem: cant add gem " + where() + " state:" + (cell->isEnabled ? "true" : "false") +
                               "," + (cell->isOpen ? "true" : "false") + "," +
                               (cell->gem ? cell->gem->toString() : std::string("null")));
    }
    addGemToCell(std::move(gem), *cell);
}

// Links the gem to the given cell whatever its x and y are, and does not ask canReceiveGem; that
// is up to the caller. Its own checks run before the first change, so a throw leaves the board as
// it was.
void Grid::addGemToCell(std::shared_ptr<Gem> gem, Cell& cell) {
    if (!gem || !gem->type)
        throw std::logic_error("addGemToCell: a gem needs a type");
    if (gems.contains(gem.get()))
        throw std::logic_error("addGemToCell: the gem is on the board already");
    gem->cell = &cell;
    setCellGem(cell, gem);
    gems.push_back(gem);
    const Type& type = *gem->type;
    // typeid of the reference gives the exact class of the kind, so a gem is listed under that
    // class alone and not under its base classes.
    gemsByType[std::type_index(typeid(type))].push_back(gem);
    // A type whose match is "all" would otherwise be added to the same list twice.
    if (type.match != ALL_KEY)
        gemsByMatch[type.match].push_back(gem);
    gemsByMatch[ALL_KEY].push_back(gem);
    // A gem that cannot move closes its cell for as long as it stays; removeGem reopens it by
    // testing canMove again.
    if (!gem->canMove)
        lockCell(cell);
    addElement(*gem);
}

// Undoes addGemToCell step by step and throws if the gem is not on the board. The cell is reopened
// and its slot emptied while gem.cell is still set, since both steps need it.
void Grid::removeGem(Gem& gem) {
    if (!gems.contains(&gem))
        throw std::logic_error("remove: cant remove" + StringUtils::numberToText(gem.x) + "," +
                               StringUtils::numberToText(gem.y));
    const std::shared_ptr<Gem> keep = gem.shared_from_this(); // the lists below may hold the last owners
    gems.erase(&gem);
    if (gem.type) {
        auto byType = gemsByType.find(orvane::ObjectUtils::getClass(*gem.type));
        if (byType != gemsByType.end())
            byType->second.erase(&gem);
        auto byMatch = gemsByMatch.find(gem.type->match);
        if (byMatch != gemsByMatch.end() && gem.type->match != ALL_KEY)
            byMatch->second.erase(&gem);
    }
    gemsByMatch[ALL_KEY].erase(&gem);
    if (!gem.canMove && gem.cell)
        unlockCell(*gem.cell);
    // A gem removed in mid-move must also free the cell it was leaving, which would otherwise go
    // on pointing at it.
    if (gem.isMoving && gem.from) {
        gem.from->leaving = nullptr;
        gem.from = nullptr;
    }
    if (gem.cell) {
        // The slot may already hold another gem, which must stay there. The cell is then only
        // marked as changed.
        if (gem.cell->gem.get() == &gem)
            setCellGem(*gem.cell, nullptr);
        else
            touch(*gem.cell);
        gem.cell = nullptr;
    }
    removeElement(gem);
}

Gem* Grid::getGem(int x, int y) const {
    const Cell* cell = getCell(x, y);
    return cell ? cell->gem.get() : nullptr;
}

// --- walls, teleporters, hidden shapes ---------------------------------------------------------

Cell& Grid::cellAt(unsigned x, unsigned y, std::string_view op) const {
    // A value too large for int turns negative in the cast, and getCell refuses it like any other
    // position off the board. `op` names the calling operation in the message.
    Cell* cell = getCell(static_cast<int>(x), static_cast<int>(y));
    if (cell == nullptr)
        throw std::logic_error(std::string(op) + ": no cell at " + std::to_string(x) + "," + std::to_string(y));
    return *cell;
}

void Grid::addTeleporter(std::shared_ptr<Teleporter> t) {
    // Both cells are looked up before anything is written, so a bad position throws without
    // leaving a half-made link.
    Cell& from = cellAt(t->fx, t->fy, "addTeleporter");
    Cell& to = cellAt(t->tx, t->ty, "addTeleporter");
    t->from = &from;
    t->to = &to;
    from.teleport = &to;
    teleporters.push_back(t);
    flagPaths();
    addElement(*t);
}

void Grid::removeTeleporter(Teleporter& t) {
    auto it = std::find_if(teleporters.begin(), teleporters.end(), [&](const auto& e) { return e.get() == &t; });
    if (it == teleporters.end())
        return;
    const std::shared_ptr<Teleporter> keep = *it;
    // A cell has a single `teleport` link, and a later teleporter from the same cell overwrites
    // it. If A led to B and then to C, removing the first teleporter leaves the link to C alone.
    if (t.from && t.from->teleport == t.to)
        t.from->teleport = nullptr;
    t.from = nullptr;
    t.to = nullptr;
    teleporters.erase(it);
    flagPaths();
    removeElement(t);
}

// The sides of `from` and `to` a wall between them lies on.
static bool wallSides(const Wall& w, std::string_view& fromSide, std::string_view& toSide) {
    // Cast before subtracting, as unsigned 4 - 5 would wrap around. A wall from (3, 4) to (3, 5)
    // gives ddy = 1, so it lies south of the first cell and north of the second. Diagonal, distant
    // or identical cells give false.
    const int ddx = static_cast<int>(w.tx) - static_cast<int>(w.fx);
    const int ddy = static_cast<int>(w.ty) - static_cast<int>(w.fy);
    if (ddx == 0 && ddy == 1)
        fromSide = Cell::WALLS_SOUTH, toSide = Cell::WALLS_NORTH;
    else if (ddx == 0 && ddy == -1)
        fromSide = Cell::WALLS_NORTH, toSide = Cell::WALLS_SOUTH;
    else if (ddx == 1 && ddy == 0)
        fromSide = Cell::WALLS_EAST, toSide = Cell::WALLS_WEST;
    else if (ddx == -1 && ddy == 0)
        fromSide = Cell::WALLS_WEST, toSide = Cell::WALLS_EAST;
    else
        return false;
    return true;
}

void Grid::addWall(std::shared_ptr<Wall> w) {
    Cell& from = cellAt(w->fx, w->fy, "addWall");
    Cell& to = cellAt(w->tx, w->ty, "addWall");
    std::string_view fromSide, toSide;
    if (!wallSides(*w, fromSide, toSide))
        throw std::logic_error("addWall: the cells of " + w->toJSON().dump() + " are not neighbours");
    w->from = &from;
    w->to = &to;
    // Both cells point at the same wall, so it is found from either side; removeWall has to clear
    // both pointers.
    from.setWall(fromSide, w.get());
    to.setWall(toSide, w.get());
    walls.push_back(w);
    flagPaths();
    addElement(*w);
}

void Grid::removeWall(Wall& w) {
    auto it = std::find_if(walls.begin(), walls.end(), [&](const auto& e) { return e.get() == &w; });
    if (it == walls.end())
        return;
    const std::shared_ptr<Wall> keep = *it;
    walls.erase(it);
    std::string_view fromSide, toSide;
    if (wallSides(w, fromSide, toSide)) {
        // Only a side that still names this wall is cleared, so another wall set there later keeps
        // its place.
        if (w.from && w.from->wall(fromSide) == &w)
            w.from->setWall(fromSide, nullptr);
        if (w.to && w.to->wall(toSide) == &w)
            w.to->setWall(toSide, nullptr);
    }
    w.from = nullptr;
    w.to = nullptr;
    flagPaths();
    removeElement(w);
}

// The direction counts: a teleporter from (1, 1) to (1, 2) is not found by asking for (1, 2) to
// (1, 1). getWall compares in the same way.
Teleporter* Grid::getTeleporter(unsigned fx, unsigned fy, unsigned tx, unsigned ty) const {
    for (const auto& t : teleporters)
        if (t->fx == fx && t->fy == fy && t->tx == tx && t->ty == ty)
            return t.get();
    return nullptr;
}

Wall* Grid::getWall(unsigned fx, unsigned fy, unsigned tx, unsigned ty) const {
    for (const auto& w : walls)
        if (w->fx == fx && w->fy == fy && w->tx == tx && w->ty == ty)
            return w.get();
    return nullptr;
}

void Grid::addHidden(std::shared_ptr<Hidden> shape) {
    hidden.push_back(shape);
    shape->place(*this);
    addElement(*shape);
}

void Grid::removeHidden(Hidden& shape) {
    auto it = std::find_if(hidden.begin(), hidden.end(), [&](const auto& e) { return e.get() == &shape; });
    if (it == hidden.end())
        return;
    const std::shared_ptr<Hidden> keep = *it;
    // Runs while the shape is still listed and its grid pointer still set; removeElement clears
    // that pointer last.
    shape.remove();
    hidden.erase(it);
    removeElement(shape);
}

// --- queries -----------------------------------------------------------------------------------

bool Grid::isInViewport(const Cell* cell) const {
    return cell != nullptr && viewport.contains(static_cast<int>(cell->gridX), static_cast<int>(cell->gridY));
}

Cell* Grid::centralCell() const {
    // Integer halves: a 9 × 12 view at (0, 0) gives (4, 6), the right or lower of the two middle
    // cells where a side is even. The result is null if that position is off the board.
    return getCell(viewport.x + viewport.width / 2, viewport.y + viewport.height / 2);
}

Grid::CellList Grid::getCells(const GridRect& rect) const {
    CellList out;
    // A negative width or height counts as 0, because cast to size_t it would ask for an enormous
    // reservation. The loops then add nothing.
    out.reserve(static_cast<std::size_t>(std::max(rect.width, 0)) * static_cast<std::size_t>(std::max(rect.height, 0)));
    for (int y = rect.y; y < rect.bottom(); ++y)
        for (int x = rect.x; x < rect.right(); ++x)
            out.push_back(getCell(x, y));
    return out;
}

// Reuses the caller's list to spare an allocation per call. Missing neighbours are skipped, so an
// index in the result does not tell the direction.
Grid::CellList& Grid::getNeighboursOf(const Cell& cell, CellList& out, bool diagonals, bool wholeGrid) const {
    static constexpr int straight[4][2] = {{0, -1}, {-1, 0}, {1, 0}, {0, 1}};
    static constexpr int around[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    out.clear();
    const int x = static_cast<int>(cell.gridX);
    const int y = static_cast<int>(cell.gridY);
    const auto visit = [&](const int(&d)[2]) {
        if (Cell* c = getCellDynamic(x + d[0], y + d[1], wholeGrid))
            out.push_back(c);
    };
    if (diagonals)
        for (const auto& d : around)
            visit(d);
    else
        for (const auto& d : straight)
            visit(d);
    return out;
}

Grid::CellList Grid::getNeighboursOf(const Cell& cell, bool diagonals, bool wholeGrid) const {
    CellList out;
    getNeighboursOf(cell, out, diagonals, wholeGrid);
    return out;
}

Grid::CellList& Grid::getCellsInRadius(int x, int y, double radius, CellList& out, bool wholeGrid) const {
    out.clear();
    const int r = static_cast<int>(std::floor(radius));
    const double limit = radius * radius;
    // The centre and the rim are included: radius 1 covers 5 cells, while radius 1.5 has a limit
    // of 2.25 and takes in the diagonals too, making 9. A negative radius gives an empty list.
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx)
            if (dx * dx + dy * dy <= limit)
                if (Cell* c = getCellDynamic(x + dx, y + dy, wholeGrid))
                    out.push_back(c);
    return out;
}

Grid::CellList Grid::getCellsInRadius(int x, int y, double radius, bool wholeGrid) const {
    CellList out;
    getCellsInRadius(x, y, radius, out, wholeGrid);
    return out;
}

// No rect accepts every gem; with one, a gem that has no cell is refused.
static bool inRect(const Gem& gem, const GridRect* rect) {
    return rect == nullptr || (gem.cell != nullptr &&
                               rect->contains(static_cast<int>(gem.cell->gridX), static_cast<int>(gem.cell->gridY)));
}

Grid::GemList& Grid::getGemsByType(std::type_index typeClass, std::string_view match, const GridRect* rect,
                                   GemList& out) const {
    out.clear();
    auto it = gemsByType.find(typeClass);
    if (it == gemsByType.end())
        return out;
    // Gems that are no longer alive stay in the index until removeGem, hence the test here.
    for (const auto& gem : it->second)
        if (gem->isAlive && (match == ALL_KEY || gem->type->match == match) && inRect(*gem, rect))
            out.push_back(gem);
    return out;
}

Grid::GemList& Grid::getGemsByTypeMatch(std::string_view match, const GridRect* rect, GemList& out) const {
    out.clear();
    auto it = gemsByMatch.find(std::string(match));
    if (it == gemsByMatch.end())
        return out;
    for (const auto& gem : it->second)
        if (gem->isAlive && inRect(*gem, rect))
            out.push_back(gem);
    return out;
}

Grid::GemList& Grid::getGemsOrUnderlyingByTypeMatch(TypeTest isOfClass, std::string_view match,
                                                    std::string_view variant, const GridRect* rect,
                                                    GemList& out) const {
    out.clear();
    // An empty match or "all" accepts any match. For the variant, an empty value or one equal to
    // `match` sets no limit: match "red" with variant "red" accepts red kinds of every variant.
    const auto fits = [&](const Type& type) {
        return isOfClass(type) && (match.empty() || match == ALL_KEY || match == type.match) &&
               (variant.empty() || variant == match || variant == type.variant);
    };
    // Walks all gems instead of an index, because the lists know a gem by its outer kind only. The
    // life and area tests apply to the outer gem, and the break keeps it from being listed twice.
    for (const auto& gem : gems) {
        if (!gem->isAlive || !inRect(*gem, rect))
            continue;
        // The gem itself, or failing that the gems of its respawn chain (a wrapper's inner gem).
        for (const Gem* g = gem.get(); g != nullptr; g = g->respawn ? g->respawn->gem.get() : nullptr) {
            if (g->type && fits(*g->type)) {
                out.push_back(gem);
                break;
            }
        }
    }
    return out;
}

bool Grid::CellDistanceOrder::operator()(const Cell* a, const Cell* b) const {
    const auto d2 = [this](const Cell* c) {
        // gridX is unsigned but x is a double, so the difference can be negative. The square root
        // is left out as it would not change the order; cells equally far away compare as
        // equivalent.
        const double ddx = c->gridX - x;
        const double ddy = c->gridY - y;
        return ddx * ddx + ddy * ddy;
    };
    return d2(a) < d2(b);
}

Value Grid::toJSON() const {
    Value out = Value::object();
    out["size"] = Value::array({cellsX, cellsY});
    Value list = Value::array();
    // An empty slot is written as an empty value, so an entry's index still gives its position
    // from the width in `size`.
    for (const auto& cell : cells)
        list.push_back(cell ? cell->toJSON() : Value());
    out["cells"] = std::move(list);
    const auto writeAll = [&](const char* key, const auto& elements) {
        // A list without elements leaves its key out altogether.
        if (elements.empty())
            return;
        Value items = Value::array();
        for (const auto& e : elements)
            items.push_back(e->toJSON());
        out[key] = std::move(items);
    };
    writeAll("teleporters", teleporters);
    writeAll("walls", walls);
    writeAll("hidden", hidden);
    return out;
}

} // namespace match3
