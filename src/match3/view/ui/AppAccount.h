// The app's player as the shell's dialogs read the member's account: its coins and its change
// signal, looked up at each read, since the player is made when the member is first needed.
#pragma once

#include "orvane/minigames/view/MiniGameAccount.h"

namespace match3 {

class CMain;

class AppAccount : public orvane::MiniGameAccount {
public:
    explicit AppAccount(const CMain& cmain);

    // The player's signal; a signal that never fires before there is a player.
    rt::Signal<>& signalChanged() override;
    // 0 before there is a player.
    std::uint32_t premium() const override;

private:
    const CMain& cmain_;
    rt::Signal<> none_;
};

} // namespace match3
