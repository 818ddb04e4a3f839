// A row of the currency shop's list: the amount of coins, the bonus line when there is a bonus,
// the price at the right edge and the item's picture. The list hands it an item record (id,
// quantity, bonus, price, tag and the item's index among the shown items).
#pragma once

#include "orvane/minigames/view/VMiniGamePaymentItemRendererPlain.h"

namespace orvane::community {

class VMiniGamePaymentItemRenderer : public VMiniGamePaymentItemRendererPlain {
public:
    using VMiniGamePaymentItemRendererPlain::VMiniGamePaymentItemRendererPlain;

    // The shown item as a list record.
    static Value recordOf(const PaymentItem& item, int index);

    // A value that is not an item record changes nothing.
    void setData(const Value& value) override;
    void setW(double value) override;
    void setH(double value) override;

    bool bonusShown() const;

protected:
    void place();
};

} // namespace orvane::community
