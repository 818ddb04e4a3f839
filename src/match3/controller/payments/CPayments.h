// The game's payments controller: the shell's purchase flow, with the store items shown in the
// game's own shop and a verified credit shown as coins that fly to the HUD's coin counter before
// the balance changes.
#pragma once

#include "orvane/minigames/payments/MiniGamePayments.h"

namespace match3 {

class CMain;

class CPayments : public orvane::MiniGamePayments {
public:
    explicit CPayments(CMain* cmain);

    CMain* const cmain;

protected:
    // The app's shop view-controller shows the items; settles when the shop has left the screen.
    orvane::Promise<void> showItems(const Items& items) override;
    // Coins fly from the button (else the HUD's centre) to the coin counter, as many as the rise
    // to the server's total asks for (none below the balance: the coin rule's least); when they
    // land the balance grows by that rise, so a spend made during the flight stays spent.
    orvane::Promise<void> showPurchaseCredit(const orvane::Value& data,
                                             const std::shared_ptr<rt::DisplayObject>& from) override;
};

} // namespace match3
