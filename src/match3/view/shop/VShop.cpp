/*
 * Fills a scrolling grid with one tile per store item. The constructor nests the tile container in
 * the scroller, setup() replaces the tiles, and both setup() and resize() finish in reposition(),
 * which fits the grid and the scroller to the view's current size.
 */
#include "match3/view/shop/VShop.h"

#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/payments/view/VMiniGamePaymentItem.h"
#include "orvane/scene/containers/Scroller.h"
#include "orvane/scene/layouts/LayoutTiled.h"

#include <algorithm>

namespace match3 {

VShop::VShop(CMain* cmain) : VContainer(cmain) {
    vscroller = std::make_shared<orvane::Scroller>();
    vscroller->scrollingX = false;
    addChild(vscroller);
    vpricepoints = std::make_shared<orvane::Container>();
    auto tiled = std::make_shared<orvane::LayoutTiled>(vpricepoints.get(), GAP, GAP, "center");
    tiled->columns(COLUMNS);
    vpricepoints->layout = tiled;
    vscroller->addChild(vpricepoints);
}

std::shared_ptr<orvane::VMiniGamePaymentItem> VShop::createVPricepoint() {
    return Match3Theme::of(*cmain)->createPricePoint();
}

void VShop::setup(const Data& data) {
    player = data.player;
    payments = data.payments;
    paymentFn = data.paymentFn;
    // Clears the whole range first, so a repeated setup() doesn't append to the earlier tiles.
    vpricepoints->removeChildren(0, -1, true);
    for (const auto& item : payments) {
        auto tile = createVPricepoint();
        tile->setup({payments, item, paymentFn});
        tile->resize(TILE_W, TILE_H);
        vpricepoints->addChild(tile);
    }
    reposition();
}

void VShop::resize(double width, double height) {
    VContainer::resize(width, height);
    reposition();
}

void VShop::reposition() {
    const double width = std::max(0.0, w());
    vscroller->setPosition(0, TOP);
    vscroller->setW(width);
    // Clamped for a view shorter than TOP: a height of 100 would give -50.
    vscroller->setH(std::max(0.0, h() - TOP));
    vpricepoints->setW(width);
    // The grid is laid out at its new width before the scroller updates, so the scroller works
    // from the new content size.
    vpricepoints->layout->update();
    vscroller->update();
}

} // namespace match3
