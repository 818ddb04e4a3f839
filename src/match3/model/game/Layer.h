// A coloured overlay with lives on one cell, peeled by matches and powers.
#pragma once

#include "match3/model/game/GridElement.h"
#include "orvane/utils/Value.h"

#include <memory>
#include <string>
#include <string_view>

namespace match3 {

class Cell;

class Layer : public GridElement {
public:
    static constexpr std::string_view DEFAULT_MATCH = "blue";

    // An empty type is a plain layer; an empty match takes DEFAULT_MATCH.
    explicit Layer(std::string type = {}, std::string match = {}, unsigned lives = 1);

    // A plain layer of colour `match` ("blue") and `lives` (absent or 0: 1); `type` is ignored.
    static std::shared_ptr<Layer> fromJSON(const orvane::Value& json);
    // A plain layer of the same colour and current lives, on no cell.
    virtual std::shared_ptr<Layer> clone() const;

    Cell* cell = nullptr;
    std::string type;
    std::string match;
    unsigned lives;
    bool isMortal;
    bool isAlive;
    bool isSpreader = false;

    // The colour left out of the JSON: the one the reader of this kind falls back to.
    virtual std::string_view defaultMatch() const { return DEFAULT_MATCH; }
    virtual const char* className() const { return "Layer"; }
    std::string toString() const;
    orvane::Value toJSON() const;
};

} // namespace match3
