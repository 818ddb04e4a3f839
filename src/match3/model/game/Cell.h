// One square of the board: its flow settings and links, walls, layer and hidden shape, and the
// gem that belongs to it. Gems, walls and links are referenced; the cell owns its layer.
#pragma once

#include "match3/model/game/GridElement.h"
#include "orvane/utils/Value.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace match3 {

class Gem;
class Hidden;
class Layer;
class Wall;

class Cell : public GridElement {
public:
    static constexpr unsigned CONVEY_DOWN = 0;
    static constexpr unsigned CONVEY_LEFT = 1;
    static constexpr unsigned CONVEY_UP = 2;
    static constexpr unsigned CONVEY_RIGHT = 3;
    static constexpr unsigned CONVEY_TELEPORT = 4;
    static constexpr std::array<std::array<int, 2>, 5> CONVEY_DELTAS{{{0, 1}, {-1, 0}, {0, -1}, {1, 0}, {0, 0}}};
    static constexpr std::array<unsigned, 5> CONVEY_ORDER{4, 1, 3, 2, 0};

    static constexpr unsigned CONNECTION_NONE = 0;
    static constexpr unsigned CONNECTION_DIAGONAL = 1;
    static constexpr unsigned CONNECTION_STRAIGHT = 2;

    static constexpr std::string_view WALLS_NORTH = "n";
    static constexpr std::string_view WALLS_EAST = "e";
    static constexpr std::string_view WALLS_SOUTH = "s";
    static constexpr std::string_view WALLS_WEST = "w";
    static constexpr std::array<std::string_view, 4> WALLS_ALL{WALLS_NORTH, WALLS_EAST, WALLS_SOUTH, WALLS_WEST};

    explicit Cell(bool isEnabled = true, bool isGenerator = false, unsigned conveyType = CONVEY_DOWN);

    unsigned gridX = 0;
    unsigned gridY = 0;
    std::shared_ptr<Gem> gem;
    Gem* leaving = nullptr;
    int dx = 0;
    int dy = 1;
    bool isEnabled;
    bool isOpen;
    bool isGenerator;
    unsigned generatorConnectionType = CONNECTION_NONE;
    int generatorDistance = 0;
    bool isTrigger = false;
    bool isConnectedToTrigger = false;
    // Indexed like WALLS_ALL; see wall(side).
    std::array<Wall*, 4> walls{};
    Cell* teleport = nullptr;
    std::vector<Cell*> next;
    std::vector<Cell*> nextStraight;
    std::vector<Cell*> nextDiagonal;
    std::vector<Cell*> previous;
    std::vector<Cell*> roots;
    bool isRooted = false;
    bool isPlaceholder = false;
    std::shared_ptr<Layer> layer;
    Hidden* hidden = nullptr;
    unsigned objectiveScore = 0;

    unsigned conveyType() const { return conveyType_; }
    // Also sets dx and dy; a type above CONVEY_TELEPORT is refused.
    void setConveyType(unsigned type);

    // Index of a side in WALLS_ALL, or -1.
    static int wallIndex(std::string_view side);
    Wall* wall(std::string_view side) const;
    void setWall(std::string_view side, Wall* wall);

    // The side through which a movement of that delta enters a cell; "" for (0, 0).
    static std::string_view getWallDirection(int dx, int dy);

    void setLayer(std::shared_ptr<Layer> layer);
    bool hasWallBetween(const Cell& other) const;
    bool canPathTo(const Cell* other) const;

    bool isConnectedToGenerator() const { return generatorConnectionType > 0; }
    bool canReceiveGem() const { return isEnabled && isOpen && !gem; }
    bool isInViewport() const override;

    std::string toString() const;
    // null for a disabled empty cell, the bare gem text for a plain cell with a text gem,
    // else an object. Walls, teleports and hidden shapes are written by the grid.
    orvane::Value toJSON() const;

protected:
    bool isOpposedTo(const Cell& other) const;

private:
    unsigned conveyType_ = CONVEY_DOWN;
};

} // namespace match3
