/*
 * Holds a cell's flow direction and walls, decides whether a flow link may be made from it to
 * another cell, and writes it as JSON. canPathTo brings the rules together: it asks hasWallBetween
 * about the walls on both cells and isOpposedTo about their directions, then looks at the links
 * made so far. Its answer therefore depends on the direction asked and on the order in which links
 * are added.
 */
#include "match3/model/game/Cell.h"

#include "match3/model/game/Grid.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/Type.h"

#include <algorithm>
#include <stdexcept>

namespace match3 {

using orvane::Value;

Cell::Cell(bool isEnabled, bool isGenerator, unsigned conveyType)
    : isEnabled(isEnabled), isOpen(isEnabled), isGenerator(isGenerator) {
    setConveyType(conveyType);
}

void Cell::setConveyType(unsigned type) {
    // Checked before anything is assigned, so a refused type leaves the direction as it was.
    if (type >= CONVEY_DELTAS.size())
        throw std::invalid_argument("setConveyType: invalid convey type " + std::to_string(type));
    conveyType_ = type;
    dx = CONVEY_DELTAS[type][0];
    dy = CONVEY_DELTAS[type][1];
}

int Cell::wallIndex(std::string_view side) {
    for (std::size_t i = 0; i < WALLS_ALL.size(); ++i)
        if (WALLS_ALL[i] == side)
            return static_cast<int>(i);
    return -1;
}

Wall* Cell::wall(std::string_view side) const {
    const int i = wallIndex(side);
    return i < 0 ? nullptr : walls[static_cast<std::size_t>(i)];
}

void Cell::setWall(std::string_view side, Wall* wall) {
    const int i = wallIndex(side);
    if (i < 0)
        throw std::invalid_argument("setWall: invalid side " + std::string(side));
    walls[static_cast<std::size_t>(i)] = wall;
}

std::string_view Cell::getWallDirection(int dx, int dy) {
    // The horizontal part wins on a diagonal: (1, 1) gives the west side, as a move to the right
    // enters from the west.
    if (dx < 0)
        return WALLS_EAST;
    if (dx > 0)
        return WALLS_WEST;
    if (dy < 0)
        return WALLS_SOUTH;
    if (dy > 0)
        return WALLS_NORTH;
    return {};
}

void Cell::setLayer(std::shared_ptr<Layer> newLayer) {
    layer = std::move(newLayer);
    if (layer)
        layer->cell = this;
}

bool Cell::hasWallBetween(const Cell& other) const {
    // The coordinates are unsigned; without the casts a step left or up would wrap instead of
    // going negative.
    const int ddx = static_cast<int>(other.gridX) - static_cast<int>(gridX);
    const int ddy = static_cast<int>(other.gridY) - static_cast<int>(gridY);
    // A diagonal step is tested along the way that goes vertically first.
    std::string_view mine;
    if (ddy > 0)
        mine = WALLS_SOUTH;
    else if (ddy < 0)
        mine = WALLS_NORTH;
    else if (ddx > 0)
        mine = WALLS_EAST;
    else if (ddx < 0)
        mine = WALLS_WEST;
    if (!mine.empty() && wall(mine))
        return true;

    // For a step of (1, 1) this cell's south wall was tested above; the other cell is then entered
    // sideways, through its west wall.
    std::string_view theirs;
    if (ddx == 0 && ddy > 0)
        theirs = WALLS_NORTH;
    else if (ddx < 0)
        theirs = WALLS_EAST;
    else if (ddx > 0)
        theirs = WALLS_WEST;
    else if (ddx == 0 && ddy < 0)
        theirs = WALLS_SOUTH;
    return !theirs.empty() && other.wall(theirs) != nullptr;
}

bool Cell::isOpposedTo(const Cell& other) const {
    // An upward cell with no straight link yet may flow into a cell of another direction, even a
    // downward one, whose deltas would otherwise cancel out below.
    if (conveyType_ == CONVEY_UP && other.conveyType_ != CONVEY_UP && &other != this && nextStraight.empty())
        return false;
    if (other.gridX == gridX && conveyType_ != CONVEY_UP && other.conveyType_ == CONVEY_UP)
        return true;
    // Two teleport cells both have delta (0, 0), which would pass for opposite directions in the
    // sum below.
    if (other.dx == 0 && other.dy == 0)
        return false;
    return dx + other.dx == 0 && dy + other.dy == 0;
}

bool Cell::canPathTo(const Cell* other) const {
    if (other == nullptr || other == this || other->isGenerator)
        return false;
    if (!isEnabled || !isOpen || !other->isEnabled || !other->isOpen)
        return false;
    if (hasWallBetween(*other) || isOpposedTo(*other))
        return false;
    // A link recorded at either end counts, so the same pair isn't linked twice.
    const bool linked = std::find(next.begin(), next.end(), other) != next.end() ||
                        std::find(other->previous.begin(), other->previous.end(), this) != other->previous.end();
    return !linked;
}

bool Cell::isInViewport() const {
    return grid != nullptr && grid->isInViewport(this);
}

std::string Cell::toString() const {
    return "[Cell gridX=" + std::to_string(gridX) + " gridY=" + std::to_string(gridY) + "]";
}

Value Cell::toJSON() const {
    if (!isEnabled && !gem)
        return nullptr;
    Value gemJSON;
    if (gem && gem->type)
        gemJSON = gem->type->toJSON(*gem);
    // The bare text can't carry other settings, so a cell with any of these becomes an object. An
    // enabled cell with nothing to record gives an empty object, which keeps it distinct from the
    // null above.
    if (gemJSON.is_string() && !isGenerator && !isTrigger && !layer && conveyType_ == CONVEY_DOWN)
        return gemJSON;
    Value out = Value::object();
    if (conveyType_ != CONVEY_DOWN)
        out["convey"] = conveyType_;
    if (isGenerator)
        out["gen"] = true;
    if (isTrigger)
        out["drop"] = true;
    if (layer)
        out["layer"] = layer->toJSON();
    if (!gemJSON.is_null())
        out["gem"] = std::move(gemJSON);
    return out;
}

} // namespace match3
