// One board: cells row by row, the gems with their indexes by kind and colour, walls,
// teleporters, hidden shapes and the viewport. It holds no rules and never dispatches its own
// signals: the controllers that change the board do.
#pragma once

#include "match3/model/game/Bitboard.h"
#include "match3/model/game/GridRect.h"
#include "match3/model/game/IndexedList.h"
#include "match3/model/game/gems/types/MatchIds.h"
#include "orvane/utils/Value.h"
#include "runtime/signal/Signal.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace match3 {

class Cell;
class Gem;
class GridElement;
class Hidden;
class Teleporter;
class Type;
class Wall;

class Grid {
public:
    using GemList = std::vector<std::shared_ptr<Gem>>;
    // The board's own gem lists: in order of adding, with constant-time look-up and removal.
    using GemIndex = IndexedList<std::shared_ptr<Gem>>;
    using CellList = std::vector<Cell*>;
    // Tells whether a gem kind is of a class or one of its subclasses.
    using TypeTest = bool (*)(const Type&);

    Grid();
    ~Grid();
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    rt::Signal<> signalPathsChanged;
    rt::Signal<Gem*> signalGemAdded;
    rt::Signal<Gem*> signalGemRemoved;
    rt::Signal<Gem*> signalGemChanged;
    rt::Signal<Wall*> signalWallAdded;
    rt::Signal<Wall*> signalWallRemoved;
    rt::Signal<Hidden*> signalHiddenAdded;
    rt::Signal<Hidden*> signalHiddenRemoved;
    rt::Signal<Cell*> signalCellChanged;
    rt::Signal<Teleporter*> signalTeleporterAdded;
    rt::Signal<Teleporter*> signalTeleporterRemoved;
    rt::Signal<Cell*> signalCellSelected;

    bool cellDebug = true;
    bool isPathValid = false;
    IndexedList<GridElement*> elements;
    std::vector<std::shared_ptr<Cell>> cells;
    unsigned cellsX = 0;
    unsigned cellsY = 0;
    unsigned viewX = 9;
    unsigned viewY = 12;
    CellList roots;
    GemIndex gems;
    std::unordered_map<std::type_index, GemIndex> gemsByType;
    std::unordered_map<std::string, GemIndex> gemsByMatch;
    std::vector<std::shared_ptr<Teleporter>> teleporters;
    std::vector<std::shared_ptr<Wall>> walls;
    std::vector<std::shared_ptr<Hidden>> hidden;
    GridRect bounds{0, 0, 1, 1};
    // Its position is set by the cameras; its size is viewX × viewY.
    GridRect viewport{0, 0, 1, 1};

    // --- sizing and placement
    void setSize(unsigned cellsX, unsigned cellsY);
    void setCell(std::shared_ptr<Cell> cell);
    // An editing operation keeping the existing cells; what falls outside the new size is
    // removed, gems included.
    void resize(unsigned cellsX, unsigned cellsY);
    void addElement(GridElement& element);
    void removeElement(GridElement& element);
    void lockCell(Cell& cell);
    void unlockCell(Cell& cell);

    // --- gems
    // On the cell at the gem's x, y, which must be able to receive it.
    void addGem(std::shared_ptr<Gem> gem);
    void addGemToCell(std::shared_ptr<Gem> gem, Cell& cell);
    void removeGem(Gem& gem);
    bool hasGem(const Gem& gem) const { return gems.contains(&gem); }
    Gem* getGem(int x, int y) const;

    // Puts the gem in the cell's slot (null empties it), keeping the colour bitboards and the
    // changes; the gem's own cell and position are the caller's. Every change of a slot goes
    // through here or swapCellGems.
    void setCellGem(Cell& cell, std::shared_ptr<Gem> gem);
    void swapCellGems(Cell& a, Cell& b);

    // --- what changed, for the scans and the fall
    // The cells changed since their reader last cleared it; `all` when any cell may have.
    struct Changes {
        Bitboard cells;
        bool all = true;
        void clear() {
            cells.clear();
            all = false;
        }
    };
    // A watcher is marked by every change from now until it is unwatched; it starts as `all`.
    void watchChanges(Changes& changes);
    void unwatchChanges(Changes& changes);
    // What the rules read of the cell changed: its gem placed, removed, moved or swapped, the
    // gem's life, fall or swap state, or the cell opened or closed.
    void touch(const Cell& cell);
    // The board's shape or flow changed: every cell counts as changed.
    void touchAll();
    // Goes up with every change.
    std::uint64_t changeCount() const { return changeCount_; }

    // --- colour bitboards
    // Whether the board is small enough for them; when not, every query answers "maybe".
    bool hasBitboards() const { return hasBitboards_; }
    // The cells that hold a gem.
    const Bitboard& occupied() const { return occupied_; }
    // The cells whose gem's kind has that colour; null when none has had it.
    const Bitboard* colourBoard(MatchIds::Id id) const {
        return id < slotOf_.size() && slotOf_[id] != 0 ? &colours_[slotOf_[id] - 1] : nullptr;
    }
    // Whether a gem of colour `id` at (x, y) has two of its colour beside it in a row or a
    // column, or closes a 2 × 2 square with them, counting only the cells inside `area`: what
    // any match there needs. The own cell does not count. `replaced`, when given, is a cell
    // taken to hold a gem of that colour when `replacedMatches`, else one of another.
    bool mayMatchAt(MatchIds::Id id, int x, int y, const GridRect& area, const Cell* replaced = nullptr,
                    bool replacedMatches = false) const;
    // mayMatchAt for every cell of row y of the area at once, from the colour's bitboard: bit x
    // for column x, none outside the area.
    static Bitboard::Row mayMatchRow(const Bitboard& colour, int y, const GridRect& area);
    // mayMatchAt for every cell of the area at once, `replaced` being the cell's neighbour on
    // that side holding a gem of another colour (or none): what a gem brought in from there by
    // a swap needs. Every bit is set when the board has no bitboards.
    enum Side { ABOVE, BELOW, LEFT, RIGHT };
    void mayMatchFrom(MatchIds::Id id, const GridRect& area, std::array<Bitboard, 4>& bySide) const;

    // --- walls, teleporters, hidden shapes
    void addTeleporter(std::shared_ptr<Teleporter> teleporter);
    void removeTeleporter(Teleporter& teleporter);
    void addWall(std::shared_ptr<Wall> wall);
    void removeWall(Wall& wall);
    Teleporter* getTeleporter(unsigned fx, unsigned fy, unsigned tx, unsigned ty) const;
    Wall* getWall(unsigned fx, unsigned fy, unsigned tx, unsigned ty) const;
    void addHidden(std::shared_ptr<Hidden> shape);
    void removeHidden(Hidden& shape);

    // --- queries
    Cell* getCell(int x, int y) const {
        if (x < 0 || y < 0 || static_cast<unsigned>(x) >= cellsX || static_cast<unsigned>(y) >= cellsY)
            return nullptr;
        return cells[static_cast<std::size_t>(y) * cellsX + static_cast<std::size_t>(x)].get();
    }
    Cell* getCellInViewport(int x, int y) const { return viewport.contains(x, y) ? getCell(x, y) : nullptr; }
    Cell* getCellDynamic(int x, int y, bool wholeGrid) const {
        return wholeGrid ? getCell(x, y) : getCellInViewport(x, y);
    }
    bool isInViewport(const Cell* cell) const;
    static bool isInBounds(const GridRect& rect, int x, int y) { return rect.contains(x, y); }
    Cell* centralCell() const;

    // Row by row; null for positions outside the board.
    CellList getCells(const GridRect& rect) const;
    // Up, left, right, down; with diagonals: up-left, up, up-right, left, right, down-left,
    // down, down-right. Inside the viewport, or the board when wholeGrid.
    CellList& getNeighboursOf(const Cell& cell, CellList& out, bool diagonals = false, bool wholeGrid = false) const;
    CellList getNeighboursOf(const Cell& cell, bool diagonals = false, bool wholeGrid = false) const;
    CellList& getCellsInRadius(int x, int y, double radius, CellList& out, bool wholeGrid = false) const;
    CellList getCellsInRadius(int x, int y, double radius, bool wholeGrid = false) const;

    // Alive gems listed under exactly that kind class, of that match ("all": any), in rect when given.
    GemList& getGemsByType(std::type_index typeClass, std::string_view match, const GridRect* rect, GemList& out) const;
    template <class T> GemList getGemsByType(std::string_view match, const GridRect* rect = nullptr) const {
        GemList out;
        getGemsByType(typeid(T), match, rect, out);
        return out;
    }
    // Alive gems listed under that match ("all": every gem), in rect when given.
    GemList& getGemsByTypeMatch(std::string_view match, const GridRect* rect, GemList& out) const;
    GemList getGemsByTypeMatch(std::string_view match, const GridRect* rect = nullptr) const {
        GemList out;
        return getGemsByTypeMatch(match, rect, out);
    }
    // Alive gems whose kind, or the kind of a gem in their respawn chain, is of the class or a
    // subclass and fits match and variant (empty: any). The outer gem is listed.
    GemList& getGemsOrUnderlyingByTypeMatch(TypeTest isOfClass, std::string_view match, std::string_view variant,
                                            const GridRect* rect, GemList& out) const;
    template <class T>
    GemList getGemsOrUnderlyingByTypeMatch(std::string_view match, std::string_view variant = {},
                                           const GridRect* rect = nullptr) const {
        GemList out;
        return getGemsOrUnderlyingByTypeMatch(&isOf<T>, match, variant, rect, out);
    }
    template <class T> static bool isOf(const Type& type) { return dynamic_cast<const T*>(&type) != nullptr; }

    // Orders cells by squared distance to (x, y), nearer first.
    struct CellDistanceOrder {
        double x;
        double y;
        bool operator()(const Cell* a, const Cell* b) const;
    };
    static CellDistanceOrder sortCellsByDistance(double x, double y) { return {x, y}; }

    orvane::Value toJSON() const;

private:
    void flagPaths() { isPathValid = false; }
    Cell& cellAt(unsigned x, unsigned y, std::string_view op) const;
    void markColour(const Cell& cell, bool on);
    void markOccupied(const Cell& cell);

    std::vector<Changes*> watchers_;
    std::uint64_t changeCount_ = 0;
    bool hasBitboards_ = true;
    // Colour id to its board's index + 1 (0: none yet).
    std::vector<std::uint16_t> slotOf_;
    std::vector<Bitboard> colours_;
    Bitboard occupied_;
};

} // namespace match3
