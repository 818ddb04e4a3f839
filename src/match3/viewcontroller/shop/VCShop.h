// The coin shop's view-controller: the shop dialog with the grid of price points, its purchases
// going through the app's payments controller.
#pragma once

#include "match3/viewcontroller/VCController.h"
#include "orvane/promise/Promise.h"

#include <memory>
#include <vector>

namespace orvane {
class PaymentItem;
}

namespace match3 {

class VShop;

class VCShop : public VCController {
public:
    explicit VCShop(CMain* cmain);

    // Reports the page "shop" and shows the shop over the whole display, disposed when it closes;
    // settles when it has left the screen, with whether the player closed it. While it is in front
    // the HUD's coin counter is lifted above it.
    virtual orvane::Promise<bool> showShop(const std::vector<std::shared_ptr<orvane::PaymentItem>>& payments);

protected:
    virtual std::shared_ptr<VShop> createVShop();
};

} // namespace match3
