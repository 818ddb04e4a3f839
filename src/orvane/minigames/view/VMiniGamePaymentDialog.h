// The premium-currency shop dialog the theme builds: the base dialog's premium badge and title,
// and a list of payment rows. Declared here with its builders; the community library gives the
// theme its own through the view makers, and VMiniGamePaymentDialogPlain only holds the parts.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"

#include <memory>

namespace orvane {

class InfiniteContainer;

class VMiniGamePaymentDialog : public VMiniGameDialog {
public:
    VMiniGamePaymentDialog();

    virtual void addList(const std::shared_ptr<InfiniteContainer>& list) = 0;
};

} // namespace orvane
