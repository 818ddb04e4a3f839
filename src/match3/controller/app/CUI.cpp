/*
 * Adds a button to the shell's options dialog that flips a static switch of the app, so the change
 * holds for the whole process.
 */
#include "match3/controller/app/CUI.h"

#include "match3/controller/app/CMain.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/view/VMiniGameOptionsDialog.h"
#include "orvane/minigames/view/VMiniGameOptionsGroup.h"

namespace match3 {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("match3.controller.CUI"));
    return log;
}

} // namespace

CUI::CUI(CMain* cmain) : MiniGameUI(cmain), cmain(cmain) {}

void CUI::addTestingOptions(orvane::VMiniGameOptionsDialog& dialog) {
    MiniGameUI::addTestingOptions(dialog);
    // Tested after the shell's call; without a group no button is added.
    if (!dialog.testingGroup)
        return;
    // The callback captures nothing, so it does not depend on this UI's lifetime.
    dialog.testingGroup->addOption(theme()->createOptionsButton(std::string("Toggle Skip levels")), [] {
        CMain::TESTING_SKIP_LEVELS = !CMain::TESTING_SKIP_LEVELS;
        log().info("TESTING_SKIP_LEVELS:", CMain::TESTING_SKIP_LEVELS);
    });
}

} // namespace match3
