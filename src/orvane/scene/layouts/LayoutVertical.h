// A column: each visible child below the previous one, aligned left, centre or right within the
// column; the whole column aligned top, centre or bottom within the target.
#pragma once

#include "orvane/scene/layouts/Layout.h"

#include <cstdint>
#include <string>

namespace orvane {

class LayoutVertical : public Layout {
public:
    explicit LayoutVertical(rt::DisplayObjectContainer* target, std::int32_t gap = 0,
                            std::string horizontalAlign = "left", std::string verticalAlign = "top");

    void update(bool resize = false) override;

    std::int32_t gap;
    std::string horizontalAlign;
    std::string verticalAlign;
};

} // namespace orvane
