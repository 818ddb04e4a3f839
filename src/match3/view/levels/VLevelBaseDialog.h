// The base of the level dialogs: the level shown, titled "lib.general.level" and the level's id.
#pragma once

#include "orvane/minigames/view/VMiniGameDialog.h"

#include <memory>
#include <vector>

namespace match3 {

class Booster;
class CMain;
class Level;

class VLevelBaseDialog : public orvane::VMiniGameDialog {
public:
    VLevelBaseDialog();

    std::shared_ptr<Level> level;
    // No flow sets them.
    std::vector<std::shared_ptr<Booster>> boosters;

    using VMiniGameDialog::setup;
    // Takes the level and sets the title.
    virtual void setupLevel(std::shared_ptr<Level> shown);

protected:
    // The app the dialog belongs to; throws std::logic_error when none.
    CMain* app() const;
};

} // namespace match3
