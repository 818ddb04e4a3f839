// A block covering a rectangle of cells: its own cell and invisible slaves in the others.
// Collect objectives count it as its content gem.
#pragma once

#include "match3/model/game/gems/types/Type.h"

#include <memory>
#include <vector>

namespace match3 {

class GemFactory;
class Grid;

class TypeMultiCell : public Type {
public:
    static constexpr std::string_view TYPE = "multicell";

    // size: width and height in cells.
    TypeMultiCell(std::vector<unsigned> size, std::shared_ptr<Gem> content);

    // `size` [w, h], `content` (a template, "?" when absent), `lives` (absent or 0: 1).
    static std::shared_ptr<Gem> fromJSON(GemFactory& cgem, const orvane::Value& json);
    // Links the block to the invisible gems of its rectangle, row by row from its own cell;
    // throws "Problem Multicell", changing nothing, when a cell is missing or holds another kind.
    void attach(Gem& gem, Grid& grid) const;

    std::vector<unsigned> size;
    std::shared_ptr<Gem> content;

    const char* className() const override { return "TypeMultiCell"; }
    orvane::Value toJSON(const Gem& gem) const override;
};

} // namespace match3
