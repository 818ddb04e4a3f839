/*
 * Builds plain layers from JSON or from another layer and writes them back; the lives given to the
 * constructor decide whether a layer is mortal and starts alive.
 */
#include "match3/model/game/Layer.h"

#include "match3/model/game/LevelJSONUtils.h"

namespace match3 {

using orvane::Value;

Layer::Layer(std::string type, std::string match, unsigned lives)
    : type(std::move(type)), match(match.empty() ? std::string(DEFAULT_MATCH) : std::move(match)), lives(lives),
      isMortal(lives > 0), isAlive(lives > 0) {}

std::shared_ptr<Layer> Layer::fromJSON(const Value& json) {
    constexpr std::string_view op = "Layer.fromJSON";
    if (!json.is_object())
        LevelJSONUtils::fail(op, "a layer must be an object, got " + json.dump());
    unsigned lives = LevelJSONUtils::unsignedOr(json, "lives", 1, op);
    // With 0 lives the constructor would make a layer that is neither mortal nor alive, so 0 is
    // read as 1.
    if (lives == 0)
        lives = 1;
    return std::make_shared<Layer>(std::string(), LevelJSONUtils::textOr(json, "match", DEFAULT_MATCH, op), lives);
}

std::shared_ptr<Layer> Layer::clone() const {
    return std::make_shared<Layer>(std::string(), match, lives);
}

std::string Layer::toString() const {
    return std::string("[") + className() + " type=" + (type.empty() ? "null" : type) + " match=" + match +
           " lives=" + std::to_string(lives) + "]";
}

Value Layer::toJSON() const {
    Value out = Value::object();
    if (!type.empty())
        out["type"] = type;
    // defaultMatch is virtual: a blue spreader writes its match, while a blue plain layer leaves
    // it out.
    if (!match.empty() && match != defaultMatch())
        out["match"] = match;
    if (lives > 0)
        out["lives"] = lives;
    return out;
}

} // namespace match3
