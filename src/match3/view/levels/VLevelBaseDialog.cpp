/*
 * Gives the level dialogs their class names, a checked way to the match-3 app, and the shared step
 * that stores the level and writes the title.
 */
#include "match3/view/levels/VLevelBaseDialog.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/levels/Level.h"
#include "orvane/scene/text/Text.h"

#include <stdexcept>

namespace match3 {

VLevelBaseDialog::VLevelBaseDialog() {
    classNames.push_back("levels");
    classNames.push_back("levels.base");
}

CMain* VLevelBaseDialog::app() const {
    auto* cmain = dynamic_cast<CMain*>(game);
    // The cast gives null both for a dialog with no game and for a game of another type, so one
    // check covers both.
    if (!cmain)
        throw std::logic_error("VLevelBaseDialog: the dialog belongs to no match-3 app");
    return cmain;
}

void VLevelBaseDialog::setupLevel(std::shared_ptr<Level> shown) {
    level = std::move(shown);
    if (!level)
        throw std::logic_error("VLevelBaseDialog.setup: no level");
    // An id of "12" gives the translated word, a space and "12".
    if (title)
        title->setText(app()->lang.t("lib.general.level") + " " + level->id);
}

} // namespace match3
