// The premium-currency shop dialog the theme builds: the base dialog's premium badge and title,
// and a list of payment rows. Declared here with its builders; the community library gives the
// theme its own through the view makers, and VMiniGamePaymentDialogPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"

#include "orvane/promise/Promise.h"

#include <functional>
#include <memory>
#include <vector>

namespace orvane {

class InfiniteContainer;
class PaymentItem;

class VMiniGamePaymentDialog : public VMiniGameDialog {
public:
    VMiniGamePaymentDialog();

    // What one showing of the shop offers: its items, the free-credits action (none: no button) and
    // the purchase of a chosen item.
    struct Setup {
        std::vector<std::shared_ptr<PaymentItem>> items;
        std::function<void()> offerwallFn;
        std::function<Promise<void>(const std::shared_ptr<PaymentItem>&)> purchaseFn;
    };

    virtual void addList(const std::shared_ptr<InfiniteContainer>& list) = 0;
    // The plain dialog keeps nothing of it.
    virtual void setupShop(const Setup&) {}
};

} // namespace orvane
