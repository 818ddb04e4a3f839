/*
 * Reads hidden shapes from level JSON, works out which cells they cover and links the two.
 * canPlace and place both take their cells from getCoords, which repeats the reader's bounds check
 * because a shape built in code never went through it. place records the cells it covers, and
 * remove, checkRevealed and isInViewport work from that record; while it is empty, both queries
 * answer true.
 */
#include "match3/model/game/Hidden.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/HiddenRectangle.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LevelJSONUtils.h"

#include <cmath>
#include <numbers>

namespace match3 {

using orvane::Value;

// `type` is declared before `variant`, so an empty variant copies the finished member; the
// parameter has been moved from by then.
Hidden::Hidden(std::string type, std::string variant, std::vector<GridPoint> shape)
    : type(std::move(type)), variant(variant.empty() ? this->type : std::move(variant)), shape(std::move(shape)) {}

static bool withinBounds(int v) {
    return v >= -Hidden::MAX_COORDINATE && v <= Hidden::MAX_COORDINATE;
}

static GridPoint readPoint(const Value& json, std::string_view op, std::string_view what) {
    if (!json.is_array() || json.size() != 2)
        LevelJSONUtils::fail(op, std::string(what) + " must be [x, y], got " + json.dump());
    const GridPoint p{LevelJSONUtils::toInt(json[0], op, what), LevelJSONUtils::toInt(json[1], op, what)};
    if (!withinBounds(p.x) || !withinBounds(p.y))
        LevelJSONUtils::fail(op, std::string(what) + " lies beyond " + std::to_string(Hidden::MAX_COORDINATE) +
                                     " cells, got " + json.dump());
    return p;
}

std::shared_ptr<Hidden> Hidden::fromJSON(const Value& json) {
    constexpr std::string_view op = "Hidden.fromJSON";
    if (!json.is_object())
        LevelJSONUtils::fail(op, "a hidden shape must be an object, got " + json.dump());
    std::shared_ptr<Hidden> hidden;
    // A document with both keys becomes a rectangle and its shape is ignored; with neither, the
    // shape has no points.
    if (const Value* rect = LevelJSONUtils::find(json, "rect")) {
        if (!rect->is_array() || rect->size() != 2)
            LevelJSONUtils::fail(op, "rect must be [w, h]");
        const unsigned width = LevelJSONUtils::toUnsigned((*rect)[0], op, "rect");
        const unsigned height = LevelJSONUtils::toUnsigned((*rect)[1], op, "rect");
        if (width > unsigned(MAX_COORDINATE) || height > unsigned(MAX_COORDINATE))
            LevelJSONUtils::fail(op, "rect sides lie beyond " + std::to_string(MAX_COORDINATE) + " cells, got " +
                                         rect->dump());
        hidden = std::make_shared<HiddenRectangle>(width, height);
    } else {
        std::vector<GridPoint> points;
        if (const Value* shape = LevelJSONUtils::find(json, "shape")) {
            if (!shape->is_array())
                LevelJSONUtils::fail(op, "shape must be a list of [x, y]");
            for (const Value& p : *shape)
                points.push_back(readPoint(p, op, "shape"));
        }
        hidden = std::make_shared<Hidden>(std::string(DEFAULT_TYPE), std::string(), std::move(points));
    }
    // Runs last, so the document's type and variant replace those set by the constructor.
    hidden->readCommon(json);
    return hidden;
}

void Hidden::readCommon(const Value& json) {
    constexpr std::string_view op = "Hidden.fromJSON";
    type = LevelJSONUtils::textOr(json, "type", DEFAULT_TYPE, op);
    variant = LevelJSONUtils::textOr(json, "variant", "", op);
    if (variant.empty())
        variant = type;
    orientation = LevelJSONUtils::textOr(json, "orientation", ORIENTATION_N, op);
    if (const Value* ref = LevelJSONUtils::find(json, "ref"))
        reference = readPoint(*ref, op, "ref");
}

// E takes an offset of (1, 0) to (0, 1), S to (-1, 0), W to (0, -1). Any other text means no turn.
double Hidden::getAngle() const {
    if (orientation == ORIENTATION_S)
        return std::numbers::pi;
    if (orientation == ORIENTATION_E)
        return std::numbers::pi / 2;
    if (orientation == ORIENTATION_W)
        return -std::numbers::pi / 2;
    return 0;
}

std::vector<GridPoint> Hidden::getCoords() const {
    std::vector<GridPoint> coords;
    if (shape.empty() || !withinBounds(reference.x) || !withinBounds(reference.y))
        return coords;
    for (const GridPoint& p : shape)
        if (!withinBounds(p.x) || !withinBounds(p.y))
            return coords;
    coords.reserve(shape.size());
    const double angle = getAngle();
    const GridPoint first = shape.front();
    for (std::size_t i = 0; i < shape.size(); ++i) {
        GridPoint p = shape[i];
        if (i > 0) {
            // With first point (0, 0), orientation E and reference (5, 5), the point (2, 1) turns
            // to (-1, 2) and lands on (4, 7). Sine and cosine may yield 1.9999999 for 2, so a bare
            // cast would land one cell off.
            const double ddx = p.x - first.x;
            const double ddy = p.y - first.y;
            const double d = std::sqrt(ddx * ddx + ddy * ddy);
            const double theta = std::atan2(ddy, ddx);
            // Nearest integer, halves going up.
            p.x = static_cast<int>(std::floor(d * std::cos(theta + angle) + 0.5));
            p.y = static_cast<int>(std::floor(d * std::sin(theta + angle) + 0.5));
        }
        coords.push_back({p.x + reference.x, p.y + reference.y});
    }
    return coords;
}

bool Hidden::canPlace(const Grid& grid) const {
    const std::vector<GridPoint> coords = getCoords();
    // getCoords also returns nothing when a coordinate is out of bounds; a shape without points is
    // the one empty result accepted.
    if (coords.empty() && !shape.empty())
        return false;
    for (const GridPoint& p : coords) {
        const Cell* cell = grid.getCell(p.x, p.y);
        if (cell == nullptr || cell->hidden != nullptr)
            return false;
    }
    return true;
}

// Takes over a cell from another shape without asking, so canPlace goes first. Cells hold a plain
// pointer: call remove before the shape is destroyed or placed again, since clearing the list does
// not uncover earlier cells.
void Hidden::place(Grid& target) {
    grid = &target;
    cells.clear();
    for (const GridPoint& p : getCoords()) {
        if (Cell* cell = target.getCell(p.x, p.y)) {
            cell->hidden = this;
            cells.push_back(cell);
        }
    }
}

void Hidden::remove() {
    // A cell that another shape has taken since then keeps that shape.
    for (Cell* cell : cells)
        if (cell->hidden == this)
            cell->hidden = nullptr;
    cells.clear();
    grid = nullptr;
}

bool Hidden::checkRevealed() const {
    // A cell with no layer, or with one that has no lives such as a spreader's, does not block.
    for (const Cell* cell : cells)
        if (cell->layer && cell->layer->isAlive)
            return false;
    return true;
}

bool Hidden::isInViewport() const {
    for (const Cell* cell : cells)
        if (!cell->isInViewport())
            return false;
    return true;
}

// Points are written unturned beside the orientation, so reading back does not turn them twice.
// Placement and isAlive are not written, so a clone starts unplaced and alive.
Value Hidden::toJSON() const {
    Value points = Value::array();
    for (const GridPoint& p : shape)
        points.push_back(Value::array({p.x, p.y}));
    Value out{{"type", type},
              {"variant", variant},
              {"shape", std::move(points)},
              {"ref", Value::array({reference.x, reference.y})}};
    if (orientation != ORIENTATION_N)
        out["orientation"] = orientation;
    return out;
}

} // namespace match3
