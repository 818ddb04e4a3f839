// A row: each visible child right of the previous one, aligned top, centre or bottom within the
// row; the whole row aligned left, centre or right within the target.
#pragma once

#include "orvane/scene/layouts/Layout.h"

#include <cstdint>
#include <string>

namespace orvane {

class LayoutHorizontal : public Layout {
public:
    explicit LayoutHorizontal(rt::DisplayObjectContainer* target, std::int32_t gap = 0,
                              std::string horizontalAlign = "left", std::string verticalAlign = "top");

    void update(bool resize = false) override;

    std::int32_t gap;
    std::string horizontalAlign;
    std::string verticalAlign;
};

} // namespace orvane
