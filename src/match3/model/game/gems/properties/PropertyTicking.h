// The countdown a gem carries: moves left before the level is lost.
#pragma once

#include "match3/model/game/gems/properties/Property.h"
#include "runtime/signal/Signal.h"

#include <cstdint>
#include <memory>

namespace match3 {

class PropertyTicking : public Property {
public:
    static constexpr std::string_view TYPE = "ticking";

    explicit PropertyTicking(std::int32_t lives = 0) : Property(std::string(TYPE)), lives(lives) {}

    // {"type": "ticking", "lives"}; lives 0 when absent.
    static std::shared_ptr<PropertyTicking> fromJSON(const orvane::Value& json);
    // The gem's countdown, else the one of the gem in its respawn record, at any depth.
    static PropertyTicking* getTicking(const Gem& gem);

    // Dispatched by whoever changes lives.
    rt::Signal<> signalLivesChanged;
    std::int32_t lives;

    std::shared_ptr<Property> clone() const override { return fromJSON(toJSON()); }
    orvane::Value toJSON() const override { return orvane::Value{{"type", type}, {"lives", lives}}; }
    const char* className() const override { return "PropertyTicking"; }
};

} // namespace match3
