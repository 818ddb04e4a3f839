// Children flow left to right in lines that wrap at the target's width; each line is aligned on
// its own. A child wider than the target never shares a line.
#pragma once

#include "orvane/scene/layouts/Layout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvane {

class LayoutFloat : public Layout {
public:
    explicit LayoutFloat(rt::DisplayObjectContainer* target, std::int32_t gap = 0,
                         std::string horizontalAlign = "left");

    void update(bool resize = false) override;

    std::int32_t gap;
    std::string horizontalAlign;
    // The children of each line, rebuilt by every update.
    std::vector<std::vector<rt::DisplayObject*>> lines;
};

} // namespace orvane
