// The payments slot of the app until it has a store: the member's premium balance and its two
// moves, each a member action "/premium" and an analytics event; no shop of its own, so a short
// balance opens whatever showPayments shows and changes nothing.
#pragma once

#include "orvane/minigames/seams/NullMiniGamePayments.h"

#include <cstdint>
#include <optional>
#include <string>

namespace match3 {

class CPremiumLedger : public orvane::NullMiniGamePayments {
public:
    using NullMiniGamePayments::NullMiniGamePayments;

    // A balance exactly equal to the quantity is enough.
    bool consumePremium(std::uint32_t quantity, const std::string& type,
                        const std::optional<std::string>& opt = std::nullopt, bool dispatch = true) override;
    // No upper check: the server checks what may be earned.
    void earnPremium(std::uint32_t quantity, const std::string& type,
                     const std::optional<std::string>& opt = std::nullopt, bool dispatch = true) override;

private:
    // {type, quantity, opt} queued as "/premium" and reported as the event of that category.
    void record(const char* category, std::int64_t quantity, const std::string& type,
                const std::optional<std::string>& opt);
};

} // namespace match3
