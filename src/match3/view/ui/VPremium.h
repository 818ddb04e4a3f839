// The coin badge of the HUD: the player's coins as its label.
#pragma once

#include "match3/view/ui/VCurrency.h"

namespace match3 {

class VPremium : public VCurrency {
public:
    using VCurrency::VCurrency;

protected:
    void update() override;
};

} // namespace match3
