// The meta-game's shell UI: the shell's screens, with the meta-game's own developer switch at the
// end of the options dialog's testing group.
#pragma once

#include "orvane/minigames/MiniGameUI.h"

namespace match3 {

class CMain;

class CUI : public orvane::MiniGameUI {
public:
    explicit CUI(CMain* cmain);

    CMain* const cmain;

    // The shell's testing rows, then "Toggle Skip levels", which flips CMain::TESTING_SKIP_LEVELS.
    void addTestingOptions(orvane::VMiniGameOptionsDialog& dialog) override;
};

} // namespace match3
