/*
 * Builds, links and writes back a block that covers a rectangle of cells. Reading makes the
 * content gem first and hands it to the factory with the size. Linking is a separate step that
 * needs the block and its invisible gems already standing in the grid, since it finds them by
 * position.
 */
#include "match3/model/game/gems/types/TypeMultiCell.h"

#include "match3/model/game/Cell.h"
#include "match3/model/game/Grid.h"
#include "match3/model/game/LevelJSONUtils.h"
#include "match3/model/game/gems/Gem.h"
#include "match3/model/game/gems/types/GemFactory.h"
#include "match3/model/game/gems/types/TypeInvisible.h"

#include <stdexcept>

namespace match3 {

using orvane::Value;

TypeMultiCell::TypeMultiCell(std::vector<unsigned> size, std::shared_ptr<Gem> content)
    : Type(std::string(TYPE), std::string(TYPE)), size(std::move(size)), content(std::move(content)) {
    // The parameter of the same name has been moved from by now, so the check must read the
    // member.
    if (this->size.size() != 2)
        throw std::invalid_argument("TypeMultiCell: size must be [width, height]");
}

std::shared_ptr<Gem> TypeMultiCell::fromJSON(GemFactory& cgem, const Value& json) {
    constexpr std::string_view op = "TypeMultiCell.fromJSON";
    const Value* size = LevelJSONUtils::find(json, "size");
    if (!size || !size->is_array() || size->size() != 2)
        LevelJSONUtils::fail(op, "size must be [w, h]");
    std::vector<unsigned> wh{LevelJSONUtils::toUnsigned((*size)[0], op, "size"),
                             LevelJSONUtils::toUnsigned((*size)[1], op, "size")};
    if (wh[0] == 0 || wh[1] == 0)
        LevelJSONUtils::fail(op, "size must be at least [1, 1]");
    const Value* content = LevelJSONUtils::find(json, "content");
    std::shared_ptr<Gem> inner = cgem.createGemFromTemplate(content ? *content : Value("?"));
    return cgem.createMultiCell(wh, std::move(inner), LevelJSONUtils::livesOrOne(json, op), std::string());
}

void TypeMultiCell::attach(Gem& gem, Grid& grid) const {
    if (gem.cell == nullptr)
        throw std::logic_error("Problem Multicell");
    const int x0 = static_cast<int>(gem.cell->gridX);
    const int y0 = static_cast<int>(gem.cell->gridY);
    // Gathered apart from the block, so that a throw halfway leaves its slaves and every master
    // pointer as they were.
    std::vector<Gem*> slaves;
    for (unsigned r = 0; r < size[1]; ++r) {
        for (unsigned c = 0; c < size[0]; ++c) {
            if (r == 0 && c == 0)
                continue;
            // Offsets count from the block's own cell: a [2, 2] block at (3, 4) looks up (4, 4),
            // (3, 5) and (4, 5), in that order.
            Cell* cell = grid.getCell(x0 + static_cast<int>(c), y0 + static_cast<int>(r));
            Gem* slave = cell ? cell->gem.get() : nullptr;
            if (slave == nullptr || dynamic_cast<const TypeInvisible*>(slave->type.get()) == nullptr)
                throw std::logic_error("Problem Multicell");
            slaves.push_back(slave);
        }
    }
    for (Gem* slave : slaves)
        slave->master = &gem;
    // Plain pointers that own nothing; the gems are kept alive by their cells' shared pointers.
    gem.slaves = std::move(slaves);
}

Value TypeMultiCell::toJSON(const Gem& gem) const {
    Value out = Type::toJSON(gem);
    out["size"] = Value::array({size[0], size[1]});
    if (content && content->type)
        out["content"] = content->type->toJSON(*content);
    return out;
}

} // namespace match3
