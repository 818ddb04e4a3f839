// The layer a spreader gem carries and passes on: no lives, so it is never peeled and never
// keeps a hidden shape covered.
#pragma once

#include "match3/model/game/Layer.h"

namespace match3 {

class LayerSpreader : public Layer {
public:
    static constexpr std::string_view TYPE = "spreader";
    static constexpr std::string_view DEFAULT_MATCH = "green";

    explicit LayerSpreader(std::string match = std::string(DEFAULT_MATCH));

    // A spreader of colour `match` ("green").
    static std::shared_ptr<Layer> fromJSON(const orvane::Value& json);
    std::shared_ptr<Layer> clone() const override;

    std::string_view defaultMatch() const override { return DEFAULT_MATCH; }
    const char* className() const override { return "LayerSpreader"; }
};

} // namespace match3
