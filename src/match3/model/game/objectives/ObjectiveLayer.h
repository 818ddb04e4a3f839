// The base of the layer goals: the layer whose match counts.
#pragma once

#include "match3/model/game/objectives/ObjectiveCollect.h"

#include <memory>

namespace match3 {

class CLevelBuilder;
class Layer;

class ObjectiveLayer : public ObjectiveCollect {
public:
    ObjectiveLayer(Game& game, std::string type, std::shared_ptr<Layer> layer);

    std::shared_ptr<Layer> layer;

    std::string toString() const override;
    orvane::Value toJSON() const override;

protected:
    static std::shared_ptr<Layer> readLayer(CLevelBuilder& reader, const orvane::Value& json);
    // A goal of kind C on the record's layer, with the quantity it names.
    template <class C>
    static std::shared_ptr<Objective> fromLayerJSON(Game& game, CLevelBuilder& reader, const orvane::Value& json) {
        auto objective = std::make_shared<C>(game, readLayer(reader, json));
        objective->readCollect(json);
        return objective;
    }
};

} // namespace match3
