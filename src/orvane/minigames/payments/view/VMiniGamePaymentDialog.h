// The generic currency shop: a list of payment rows, one per item, and the free-credits button of
// the offer wall, shown only when there is one. Choosing a row starts its purchase and clears the
// choice, so the same row can be chosen again after a failed or cancelled purchase.
#pragma once

#include "orvane/minigames/view/VMiniGamePaymentDialogPlain.h"

#include <memory>

namespace orvane {
class Button;
}

namespace orvane::community {

class VMiniGamePaymentDialog : public VMiniGamePaymentDialogPlain {
public:
    // The list's space under the free-credits button.
    static constexpr double OFFERWALL_GAP = 10;
    // How far the free-credits button's bottom sits below the inner bottom edge.
    static constexpr double OFFERWALL_DROP = 20;

    void init() override;
    void addList(const std::shared_ptr<InfiniteContainer>& l) override;
    void setupShop(const Setup& setup) override;
    void resize(double width, double height) override;

    std::shared_ptr<Button> offerwall;
    Setup shop;

protected:
    void onSelect();
};

} // namespace orvane::community
