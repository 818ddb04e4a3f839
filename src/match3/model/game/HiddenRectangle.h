// A hidden shape that is a whole rectangle, written as its size.
#pragma once

#include "match3/model/game/Hidden.h"

namespace match3 {

class HiddenRectangle : public Hidden {
public:
    HiddenRectangle(unsigned width, unsigned height, std::string type = std::string(DEFAULT_TYPE),
                    std::string variant = {});

    const unsigned width;
    const unsigned height;

    orvane::Value toJSON() const override;
};

} // namespace match3
