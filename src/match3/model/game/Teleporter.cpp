/*
 * Turns a list of four whole numbers, none negative, into a teleporter not yet linked to cells.
 */
#include "match3/model/game/Teleporter.h"

#include "match3/model/game/LevelJSONUtils.h"

namespace match3 {

std::shared_ptr<Teleporter> Teleporter::fromJSON(const orvane::Value& json) {
    constexpr std::string_view op = "Teleporter.fromJSON";
    // Exactly four entries are required, so the loop below fills all of `c` and reads nothing past
    // the list.
    if (!json.is_array() || json.size() != 4)
        LevelJSONUtils::fail(op, "expected [fx, fy, tx, ty], got " + json.dump());
    unsigned c[4];
    for (std::size_t i = 0; i < 4; ++i)
        c[i] = LevelJSONUtils::toUnsigned(json[i], op, "coordinates");
    return std::make_shared<Teleporter>(c[0], c[1], c[2], c[3]);
}

} // namespace match3
