// The premium currency badge: its label shows the member's premium balance as a plain number.
#pragma once

#include "orvane/minigames/view/VMiniGameCurrency.h"

namespace orvane {

class VMiniGamePremium : public VMiniGameCurrency {
protected:
    void update() override;
};

} // namespace orvane
