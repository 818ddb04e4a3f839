// The boot controller's life-cycle part: it refuses to exist without the entry's boot procedure,
// shuts the game down (animations stopped, game disposed, display stopped) and reboots once,
// however many times a reboot is asked before it runs. It also merges server configuration into the
// game's and chooses the member's language.
#pragma once

#include "orvane/minigames/MiniGameController.h"
#include "orvane/promise/Promise.h"
#include "orvane/utils/Value.h"

#include <optional>
#include <string>

namespace orvane {

class Member;

class MiniGameBoot : public MiniGameController {
public:
    static constexpr double REBOOT_DELAY_MS = 10;
    static constexpr double REBOOT_DELAY_DEBUG_MS = 1000;

    // Throws std::logic_error when MiniGame::boot is unset.
    explicit MiniGameBoot(MiniGame* game);

    // Stops every animation and delayed call of the shared juggler, drops the buttons' shared click
    // listener, disposes the game and then stops the display host; settles with the display's stop.
    Promise<bool> shutdown();
    // The first call shuts down after the delay and then runs MiniGame::boot; later ones only log.
    void reboot();
    bool rebooting() const { return rebooting_; }

    // Deep-merges json into the configuration (its values win), hands the result to the game's
    // setConfig and has the payments read it again.
    void addConfig(const Value& json);
    // Listed in the options' languages.
    bool isValidLang(const std::string& lang) const;
    // The configuration's lang, else the member's saved data.language, else its language (without a
    // member the class default); the testing memberLanguage overrides; an invalid one becomes the
    // options' langFallback (none when unset).
    std::optional<std::string> getMemberLanguage(const Member* member = nullptr) const;

private:
    bool rebooting_ = false;
};

} // namespace orvane
