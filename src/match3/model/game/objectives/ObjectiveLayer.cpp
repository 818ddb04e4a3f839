/*
 * Holds the template layer that layer goals compare against, reads it from the level record and
 * writes it back.
 */
#include "match3/model/game/objectives/ObjectiveLayer.h"

#include "match3/controller/game/levels/CLevelBuilder.h"
#include "match3/model/game/Layer.h"
#include "match3/model/game/LevelJSONUtils.h"

namespace match3 {

ObjectiveLayer::ObjectiveLayer(Game& game, std::string type, std::shared_ptr<Layer> layer)
    : ObjectiveCollect(game, std::move(type)), layer(std::move(layer)) {
    // Tests the member, because the parameter of the same name has been moved from. The methods
    // below dereference layer without a check.
    if (!this->layer)
        throw std::logic_error("ObjectiveLayer: no layer");
}

std::shared_ptr<Layer> ObjectiveLayer::readLayer(CLevelBuilder& reader, const orvane::Value& json) {
    const orvane::Value* layer = LevelJSONUtils::find(json, "layer");
    // Without a "layer" key the builder gets an empty object.
    return reader.createLayer(layer != nullptr ? *layer : orvane::Value::object());
}

std::string ObjectiveLayer::toString() const {
    return ObjectiveCollect::toString() + " layer=" + layer->toString();
}

orvane::Value ObjectiveLayer::toJSON() const {
    orvane::Value out = ObjectiveCollect::toJSON();
    out["layer"] = layer->toJSON();
    return out;
}

} // namespace match3
