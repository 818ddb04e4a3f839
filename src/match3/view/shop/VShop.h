// The coin shop's grid: one price point per store item in rows of three, centred on the widest
// row, in a scroller that moves vertically only and starts 150 pixels below the view's top.
#pragma once

#include "match3/view/ui/VContainer.h"
#include "orvane/promise/Promise.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvane {
class PaymentItem;
class Scroller;
class VMiniGamePaymentItem;
} // namespace orvane

namespace match3 {

class Player;

class VShop : public VContainer {
public:
    using Item = std::shared_ptr<orvane::PaymentItem>;
    using PaymentFn = std::function<orvane::Promise<void>(const Item&)>;

    static constexpr double TILE_W = 300;
    static constexpr double TILE_H = 500;
    static constexpr std::int32_t GAP = 20;
    static constexpr std::uint32_t COLUMNS = 3;
    static constexpr double TOP = 150;

    struct Data {
        std::shared_ptr<Player> player;
        std::vector<Item> payments;
        PaymentFn paymentFn;
    };

    explicit VShop(CMain* cmain);

    // Builds a tile for each item, in order.
    void setup(const Data& data);
    using VContainer::setup;
    void resize(double width, double height) override;

    std::shared_ptr<Player> player;
    std::vector<Item> payments;
    PaymentFn paymentFn;
    std::shared_ptr<orvane::Scroller> vscroller;
    std::shared_ptr<orvane::Container> vpricepoints;

protected:
    virtual void reposition();
    virtual std::shared_ptr<orvane::VMiniGamePaymentItem> createVPricepoint();
};

} // namespace match3
