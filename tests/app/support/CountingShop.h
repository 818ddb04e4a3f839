// The payments ledger with a shop that opens at once and only counts its openings.
#pragma once

#include "match3/controller/player/CPremiumLedger.h"

namespace app_testing {

class CountingShop : public match3::CPremiumLedger {
public:
    CountingShop(orvane::MiniGame* game, int& opened) : CPremiumLedger(game), opened_(opened) {}
    orvane::Promise<void> showPayments() override {
        ++opened_;
        return orvane::Promise<void>::resolvedWith();
    }

private:
    int& opened_;
};

} // namespace app_testing
