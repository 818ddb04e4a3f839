// What the shell asks of the payments controller: reading the store items of the configuration
// (after every merge), the set-up after login, opening the coin shop, and spending and earning the
// member's premium currency.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"

#include <cstdint>
#include <optional>
#include <string>

namespace orvane {

class IMiniGamePayments : public MiniGameController {
public:
    using MiniGameController::MiniGameController;

    virtual void init() = 0;
    virtual void initAfterConnect() = 0;
    // Settles when the shop has closed, at once when it is already open or the store is external.
    virtual Promise<void> showPayments() = 0;
    // A balance below the quantity opens the shop, changes nothing and answers false; else the
    // quantity is taken off and spent as the action "/premium" for that reason.
    virtual bool consumePremium(std::uint32_t quantity, const std::string& type,
                                const std::optional<std::string>& opt = std::nullopt, bool dispatch = true) = 0;
    // Adds the quantity and records it as the action "/premium" for that reason.
    virtual void earnPremium(std::uint32_t quantity, const std::string& type,
                             const std::optional<std::string>& opt = std::nullopt, bool dispatch = true) = 0;
};

} // namespace orvane
