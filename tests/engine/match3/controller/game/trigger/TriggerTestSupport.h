// Boards for the trigger and hint tests: level documents drawn as letters, a gem view-controller
// that records every hit, and the swap the board input makes, resolved without the input.
#pragma once

#include "engine/EngineTestSupport.h"
#include "match3/controller/game/gems/CGem.h"
#include "match3/controller/game/seams/NullVCGem.h"
#include "match3/controller/game/trigger/CTrigger.h"
#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/deaths/Death.h"
#include "match3/model/game/gems/properties/PropertyPower.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerCross.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerFly.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerLine.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerType.h"
#include "match3/model/game/gems/properties/powers/PropertyPowerZone.h"
#include "match3/model/game/gems/spawns/Spawn.h"
#include "match3/model/game/gems/types/Type.h"
#include "match3/model/game/moves/Move.h"
#include "match3/model/game/moves/MoveSwap.h"
#include "match3/model/game/moves/MoveTap.h"
#include "match3/model/game/triggers/TriggerCombine.h"
#include "match3/model/game/triggers/TriggerSwap.h"

#include <map>
#include <string>
#include <vector>

namespace trigger_test {

using namespace match3;
using engine_test::name;

// A dead board: no swap makes a match and none stands.
inline char filler(unsigned x, unsigned y) {
    // Along a row the index steps by one, so four neighbours all differ; down a column it steps by
    // two, so two colours alternate, such as g, y, g, y for x = 0. Cell (3, 1) gives (3 + 2) % 4 =
    // 1, which is b.
    return "gbyp"[(x + 2 * y) % 4];
}

// Letters: g b y p r o colours, '.' a filler colour, '#' a disabled cell, '_' an empty cell,
// power gems '-' '|' (lines), '+' (cross), 'z' (zone), 'B' (colour bomb), 'f' (fly).
inline orvane::Value document(const std::vector<std::string>& rows, bool placeholders = false) {
    const unsigned height = static_cast<unsigned>(rows.size());
    // The first row sets the width of the whole board, so there must be at least one row and no
    // later row may be shorter than it.
    const unsigned width = static_cast<unsigned>(rows[0].size());
    orvane::Value cells = orvane::Value::array();
    const std::map<char, orvane::Value> powers{{'-', {{"type", "powerful"}, {"power", "h"}}},
                                               {'|', {{"type", "powerful"}, {"power", "v"}}},
                                               {'+', {{"type", "powerful"}, {"power", "+"}}},
                                               {'z', {{"type", "powerful"}, {"power", "z"}}},
                                               {'B', {{"type", "bomb"}}},
                                               {'f', {{"type", "powerful"}, {"power", "f"}}}};
    // Cells are appended row by row, so cell (x, y) lands at index y * width + x. A disabled cell
    // is written as null and an empty one as an object without a "gem" key; both must still take a
    // slot, or the cells after them would shift.
    for (unsigned y = 0; y < height; ++y) {
        for (unsigned x = 0; x < width; ++x) {
            const char c = rows[y][x];
            if (c == '#')
                cells.push_back(nullptr);
            else if (c == '_')
                cells.push_back(orvane::Value::object());
            else if (c == '.')
                cells.push_back(placeholders ? "?" : std::string(1, filler(x, y)));
            else if (auto it = powers.find(c); it != powers.end())
                cells.push_back({{"gem", it->second}});
            else
                cells.push_back(std::string(1, c));
        }
    }
    // The four filler colours are listed with rate 0, the value that asks for an automatic share.
    // The letters r and o can be drawn on the board but get no rule here.
    orvane::Value generation = orvane::Value::array();
    for (const char* colour : {"g", "b", "y", "p"})
        generation.push_back({{"type", "normal"}, {"gem", colour}, {"rate", 0}});
    return {{"size", {width, height}}, {"cells", cells}, {"generation", generation}};
}

// Gives the short text that playDamaged() writes into its records and board() turns into signs. A
// bomb or fly with an extra power appends it by a recursive call, so a fly with quantity 1 and a
// horizontal line gives "fly1+line-h". Since board() relies on the line texts and on the first
// letters of the others, a change of wording here can change the drawn board.
inline std::string describe(const PropertyPower* power) {
    if (power == nullptr)
        return "";
    if (auto* line = dynamic_cast<const PropertyPowerLine*>(power))
        return line->isHorizontal() ? "line-h" : "line-v";
    if (auto* cross = dynamic_cast<const PropertyPowerCross*>(power))
        return std::string(cross->diagonal ? "cross-x" : "cross+") + std::to_string(cross->rows);
    if (auto* zone = dynamic_cast<const PropertyPowerZone*>(power))
        return "zone" + std::to_string(zone->radius);
    if (auto* bomb = dynamic_cast<const PropertyPowerType*>(power))
        return "bomb(" + bomb->match + (bomb->extra ? "+" + describe(bomb->extra.get()) : "") + ")";
    if (auto* fly = dynamic_cast<const PropertyPowerFly*>(power))
        return "fly" + std::to_string(fly->quantity) + (fly->extra ? "+" + describe(fly->extra.get()) : "");
    return power->className();
}

// Every hit as "x,y DeathClass [power of the gem it leaves]".
class RecordingVCGem : public NullVCGem {
public:
    using NullVCGem::NullVCGem;
    std::vector<std::string> hits;
    std::vector<std::string> highlighted;
    std::vector<std::string> stopped;

    // The power a gem leaves behind takes precedence over the one it had: "->" is written when the
    // respawned gem has a power, and "fires" only when there is none and the death's class name is
    // exactly "Death". A gem without a death is recorded as "none".
    PlayResult playDamaged(Gem& gem) override {
        std::string line = name(gem.cell) + " " + (gem.death ? gem.death->className() : "none");
        const Spawn* respawn = gem.death ? gem.death->respawn.get() : nullptr;
        if (respawn && respawn->gem && respawn->gem->power)
            line += " -> " + describe(respawn->gem->power.get());
        else if (gem.power && gem.death && std::string(gem.death->className()) == "Death")
            line += " fires " + describe(gem.power.get());
        hits.push_back(line);
        return PlayResult::none();
    }
    void playHighlighted(const Move& move) override { highlighted.push_back(text(move)); }
    void stopHighlighted(const Move& move) override { stopped.push_back(text(move)); }

    static std::string text(const Move& move) {
        if (auto* tap = dynamic_cast<const MoveTap*>(&move))
            return "tap " + name(tap->target->cell) + " p" + std::to_string(move.priority);
        // The reference cast throws std::bad_cast for a move that is neither a tap nor a swap.
        // Either side of a swap may be null, and name() is then given a null cell.
        const auto& swap = dynamic_cast<const MoveSwap&>(move);
        return "swap " + name(swap.swapped[0] ? swap.swapped[0]->cell : nullptr) + ">" +
               name(swap.swapped[1] ? swap.swapped[1]->cell : nullptr) + " p" + std::to_string(move.priority);
    }
};

// The board as letters: colours by initial, power gems by their sign, '.' empty, '#' disabled.
inline std::string board(const Grid& grid) {
    // Rows are joined with '/', so a 3 by 2 board may read "gby/ypg". Here '.' means an empty
    // cell, while document() reads it as a filler colour and takes '_' for empty, so this text
    // does not round-trip.
    std::string out;
    for (unsigned y = 0; y < grid.cellsY; ++y) {
        if (y > 0)
            out += '/';
        for (unsigned x = 0; x < grid.cellsX; ++x) {
            const Cell* cell = grid.getCell(static_cast<int>(x), static_cast<int>(y));
            const Gem* gem = cell->gem.get();
            // The disabled check comes first, so a gem in such a cell is not drawn. Power is
            // tested before colour, so a red gem with a horizontal line shows as '-' and its
            // colour is lost.
            if (!cell->isEnabled)
                out += '#';
            else if (gem == nullptr)
                out += '.';
            else if (gem->power) {
                const std::string d = describe(gem->power.get());
                // Lines are compared in full because both directions start with the same letter. A
                // leading c covers straight and diagonal crosses alike, and whatever remains is
                // drawn as 'f'.
                out += d == "line-h"   ? '-'
                       : d == "line-v" ? '|'
                       : d[0] == 'c'   ? '+'
                       : d[0] == 'z'   ? 'z'
                       : d[0] == 'b'   ? 'B'
                                       : 'f';
            } else
                out += gem->type->match.empty() ? '?' : gem->type->match[0];
        }
    }
    return out;
}

// What the board input does with a drag from a to b once the swap has slid.
inline std::string swapAndResolve(CGameRun& run, Cell& a, Cell& b) {
    for (Cell* c : {&a, &b})
        if (c->gem)
            c->gem->interactedWith = true;
    // Combinations are looked up while both gems are still in their own cells. One that is found
    // ends the move: the swap below is not made and no matches are searched.
    if (TriggerCombine* combine = run.ctrigger->findTriggeredByCombine(a, b)) {
        run.ctrigger->processTriggered(*combine);
        return "combine";
    }
    run.cgem->swap(a, b);
    CTrigger::TriggerList matches;
    run.ctrigger->findTriggeredByMatch(matches);
    // Both lookups run on the swapped board before either result is processed, because processing
    // the matches can change the gems in a and b.
    TriggerSwap* swap = run.ctrigger->findTriggeredBySwap(a, b);
    if (!matches.empty())
        run.ctrigger->processTriggeredList(matches);
    if (swap != nullptr)
        run.ctrigger->processTriggered(*swap);
    // A match decides the result even if a swap trigger was processed as well. On "none" the gems
    // stay swapped, as nothing here moves them back.
    return !matches.empty() ? "match" : swap != nullptr ? "swap" : "none";
}

} // namespace trigger_test
