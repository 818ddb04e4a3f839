// The payment dialog without behaviour of its own: it holds its list in the inner rectangle.
#pragma once

#include "orvane/minigames/view/VMiniGamePaymentDialog.h"

namespace orvane {

class VMiniGamePaymentDialogPlain : public VMiniGamePaymentDialog {
public:
    void addList(const std::shared_ptr<InfiniteContainer>& l) override;
    void resize(double width, double height) override;

    std::shared_ptr<InfiniteContainer> list;
};

} // namespace orvane
