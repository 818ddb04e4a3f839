// No store: nothing to read, no shop to open, and no currency to spend or earn.
#pragma once

#include "orvane/minigames/seams/IMiniGamePayments.h"

namespace orvane {

class NullMiniGamePayments : public IMiniGamePayments {
public:
    using IMiniGamePayments::IMiniGamePayments;

    void init() override {}
    void initAfterConnect() override {}
    Promise<void> showPayments() override { return Promise<void>::resolvedWith(); }
    bool consumePremium(std::uint32_t, const std::string&, const std::optional<std::string>&, bool) override {
        return false;
    }
    void earnPremium(std::uint32_t, const std::string&, const std::optional<std::string>&, bool) override {}
};

} // namespace orvane
