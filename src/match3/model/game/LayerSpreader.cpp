/*
 * Makes the lifeless kind of layer: its 0 lives leave isMortal and isAlive false in the base.
 */
#include "match3/model/game/LayerSpreader.h"

#include "match3/model/game/LevelJSONUtils.h"

namespace match3 {

// An empty match is settled here, because the base constructor would turn it into its own blue
// rather than green.
LayerSpreader::LayerSpreader(std::string match)
    : Layer(std::string(TYPE), match.empty() ? std::string(DEFAULT_MATCH) : std::move(match), 0) {
    isSpreader = true;
}

std::shared_ptr<Layer> LayerSpreader::fromJSON(const orvane::Value& json) {
    constexpr std::string_view op = "LayerSpreader.fromJSON";
    if (!json.is_object())
        LevelJSONUtils::fail(op, "a layer must be an object, got " + json.dump());
    return std::make_shared<LayerSpreader>(LevelJSONUtils::textOr(json, "match", DEFAULT_MATCH, op));
}

std::shared_ptr<Layer> LayerSpreader::clone() const {
    return std::make_shared<LayerSpreader>(match);
}

} // namespace match3
