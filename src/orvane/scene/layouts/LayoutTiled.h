// Rows that wrap at a fixed number of columns or below a maximum width; the whole block is
// aligned as one, so a short last row stays at the block's left edge.
#pragma once

#include "orvane/scene/layouts/Layout.h"

#include <cstdint>
#include <string>

namespace orvane {

class LayoutTiled : public Layout {
public:
    explicit LayoutTiled(rt::DisplayObjectContainer* target, std::int32_t spacingH = 0, std::int32_t spacingV = 0,
                         std::string horizontalAlign = "left", std::string verticalAlign = "top");

    // 0: no limit. Both return the layout, for chaining onto the constructor.
    LayoutTiled& columns(std::uint32_t n);
    LayoutTiled& maxWidth(std::uint32_t n);

    void update(bool resize = false) override;

    std::int32_t spacingH;
    std::int32_t spacingV;
    std::string horizontalAlign;
    std::string verticalAlign;

protected:
    std::uint32_t columns_ = 0;
    std::uint32_t maxWidth_ = 0;
};

} // namespace orvane
