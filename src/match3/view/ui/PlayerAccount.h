// The player as the shell's currency badges read an account: its change signal and its coins.
#pragma once

#include "orvane/minigames/view/MiniGameAccount.h"

#include <memory>

namespace match3 {

class Player;

class PlayerAccount : public orvane::MiniGameAccount {
public:
    explicit PlayerAccount(std::shared_ptr<Player> player);

    rt::Signal<>& signalChanged() override;
    std::uint32_t premium() const override;

    const std::shared_ptr<Player> player;
};

} // namespace match3
