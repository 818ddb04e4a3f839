// The meta-game's controller of coins and lives: credits through the payments controller, lives
// changes with the lives notification planned after them, a full set of lives bought with coins,
// friends asked for lives, and the lives gate in front of every level.
#pragma once

#include "match3/controller/app/CController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <cstdint>
#include <optional>
#include <string>

namespace match3 {

class CPlayer : public CController {
public:
    // The social-network request of the player's own ask for lives.
    static constexpr const char* ASK_LIVES_TYPE = "ask_lives";

    using CController::CController;

    // Credits premium currency for that reason.
    void addCoins(std::uint32_t quantity, const std::string& type, const std::optional<std::string>& opt = std::nullopt,
                  bool dispatch = true);
    // Lives += q within [0, 5], the player's change dispatched, then the lives notification planned.
    void addLives(int q);
    // A full set of lives for the price of the single "lives" pack: false, with nothing changed and
    // the shop opened, when the balance is short. A refill cancels the lives notification.
    bool purchaseLives();
    // Asks friends picked in the friend picker with the language's ask text of the lives type;
    // settles with the request.
    orvane::Promise<orvane::Value> askLives();
    // True at once with a life; else after the lives dialog has closed, true when a life is there
    // now, else rejects "lives.none".
    orvane::Promise<bool> withLives();
};

} // namespace match3
