/*
 * Renders a grid as text lines or as a JSON value. row and layerRow build the strings that both
 * forms share, with the cell codes taken from CodeUtils, so the two show the same board. The grid
 * is read anew at each call through grid_, which is not owned, so the grid has to outlive the
 * printer.
 */
#include "levelrun/BoardPrinter.h"

#include "levelrun/CodeUtils.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/Hidden.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/Teleporter.h"
#include "match3/model/game/Wall.h"

namespace levelrun {

using namespace match3;
using orvane::Value;

// Cell codes are joined without separators. Each is two characters wide, so column x starts at
// character 2 * x; a code of another width would shift the rest of the row.
std::string BoardPrinter::row(unsigned y) const {
    std::string out;
    out.reserve(grid_->cellsX * 2);
    for (unsigned x = 0; x < grid_->cellsX; ++x)
        out += CodeUtils::cell(grid_->getCell(static_cast<int>(x), static_cast<int>(y)));
    return out;
}

std::string BoardPrinter::layerRow(unsigned y) const {
    std::string out;
    out.reserve(grid_->cellsX * 2);
    for (unsigned x = 0; x < grid_->cellsX; ++x) {
        const Cell* cell = grid_->getCell(static_cast<int>(x), static_cast<int>(y));
        // A missing or disabled cell shows "##" even if it has a layer, so the holes line up with
        // those in row. ".." is an enabled cell without a layer.
        if (cell == nullptr || !cell->isEnabled)
            out += "##";
        else if (cell->layer)
            out += CodeUtils::layer(*cell->layer);
        else
            out += "..";
    }
    return out;
}

std::string BoardPrinter::text() const {
    const Grid& g = *grid_;
    std::string out;
    for (unsigned y = 0; y < g.cellsY; ++y)
        out += row(y) + '\n';
    // A viewport at 0,1 that is 8 wide and 9 high prints as "viewport 0,1 8x9".
    out += "viewport " + CodeUtils::at(g.viewport.x, g.viewport.y) + " " + std::to_string(g.viewport.width) + "x" +
           std::to_string(g.viewport.height) + '\n';
    out += "layers\n";
    for (unsigned y = 0; y < g.cellsY; ++y)
        out += layerRow(y) + '\n';
    for (const auto& wall : g.walls) {
        out += "wall " + CodeUtils::at(wall->fx, wall->fy) + " " + CodeUtils::at(wall->tx, wall->ty) +
               " lives=" + std::to_string(wall->lives);
        // The word is there only when the flag is set, while json gives the flag for every wall.
        if (wall->movesAllowed)
            out += " movesAllowed";
        out += '\n';
    }
    for (const auto& t : g.teleporters)
        out += "teleporter " + CodeUtils::at(t->fx, t->fy) + " " + CodeUtils::at(t->tx, t->ty) + '\n';
    for (const auto& hidden : g.hidden) {
        out += "hidden " + hidden->type + " " + hidden->variant + " " + hidden->orientation;
        for (const GridPoint& p : hidden->getCoords())
            out += " " + CodeUtils::at(p.x, p.y);
        // "revealed" is the opposite of isAlive; json writes isAlive itself as "alive".
        if (!hidden->isAlive)
            out += " revealed";
        out += '\n';
    }
    return out;
}

Value BoardPrinter::json() const {
    const Grid& g = *grid_;
    // Starting from an explicit array makes an empty list come out as [] and not as null.
    Value rows = Value::array();
    Value layers = Value::array();
    for (unsigned y = 0; y < g.cellsY; ++y) {
        rows.push_back(row(y));
        layers.push_back(layerRow(y));
    }
    Value walls = Value::array();
    // A braced list of pairs that each begin with a string becomes an object, while {wall->fx,
    // wall->fy} begins with a number and becomes a two-element array.
    for (const auto& wall : g.walls)
        walls.push_back({{"from", {wall->fx, wall->fy}},
                         {"to", {wall->tx, wall->ty}},
                         {"lives", wall->lives},
                         {"movesAllowed", wall->movesAllowed}});
    Value teleporters = Value::array();
    for (const auto& t : g.teleporters)
        teleporters.push_back({{"from", {t->fx, t->fy}}, {"to", {t->tx, t->ty}}});
    Value hidden = Value::array();
    for (const auto& h : g.hidden) {
        Value cells = Value::array();
        // Each covered cell is an [x, y] pair, in the order getCoords gives them, as in the text
        // form.
        for (const GridPoint& p : h->getCoords())
            cells.push_back({p.x, p.y});
        hidden.push_back({{"type", h->type},
                          {"variant", h->variant},
                          {"orientation", h->orientation},
                          {"cells", std::move(cells)},
                          {"alive", h->isAlive}});
    }
    // The viewport is a plain array in the order x, y, width, height, so readers depend on the
    // positions. The row strings are the same as in text, without line breaks.
    return {{"width", g.cellsX},
            {"height", g.cellsY},
            {"rows", std::move(rows)},
            {"viewport", {g.viewport.x, g.viewport.y, g.viewport.width, g.viewport.height}},
            {"layers", std::move(layers)},
            {"walls", std::move(walls)},
            {"teleporters", std::move(teleporters)},
            {"hidden", std::move(hidden)}};
}

} // namespace levelrun
