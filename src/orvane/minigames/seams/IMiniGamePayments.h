// What the shell asks of the payments controller: reading the store items of the configuration
// (after every merge), the set-up after login, and opening the coin shop.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"

namespace orvane {

class IMiniGamePayments : public MiniGameController {
public:
    using MiniGameController::MiniGameController;

    virtual void init() = 0;
    virtual void initAfterConnect() = 0;
    // Settles when the shop has closed, at once when it is already open or the store is external.
    virtual Promise<void> showPayments() = 0;
};

} // namespace orvane
