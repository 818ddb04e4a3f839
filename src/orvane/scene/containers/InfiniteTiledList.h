// The grid of fixed cells over the virtualized list: the visible index range comes from the scroll
// position by division, and renderers of cells leaving the range are handed to cells entering it.
#pragma once

#include "orvane/scene/containers/InfiniteContainer.h"

#include <cstdint>

namespace orvane {

class InfiniteTiledList : public InfiniteContainer {
public:
    // columns and rows: 0 is not fixed. Fixed columns make the item width follow w, fixed rows the
    // item height follow h.
    InfiniteTiledList(ItemFactory itemFactory, std::uint32_t itemWidth, std::uint32_t itemHeight,
                      std::uint32_t itemSpacing = 0, std::uint32_t columns = 0, std::uint32_t rows = 0);

    void setW(double value) override;
    void setH(double value) override;
    std::uint32_t getItemX(std::uint32_t index) const override;
    std::int64_t getItemY(std::uint32_t index) const override;
    // Centres the item as far as the bounds allow; an already finished empty animation for an index
    // that denotes no item.
    std::shared_ptr<rt::Tween> centerAt(std::int32_t index, double time = 0) override;
    std::uint32_t getContentWidth() const override;
    std::uint32_t getContentHeight() const override;
    void update() override;

    // The first and last index of the displayed range after the last viewport update; first > last
    // when nothing is displayed.
    std::int64_t firstDisplayed() const { return first_; }
    std::int64_t lastDisplayed() const { return last_; }

protected:
    std::uint32_t columns() const;
    std::uint32_t rows() const;
    void onClick() override;
    void updateViewport() override;

    std::uint32_t columns_;
    std::uint32_t rows_;

private:
    std::int64_t first_ = 0;
    std::int64_t last_ = -1;
};

} // namespace orvane
