/*
 * Builds on the base dialog with one main button whose click calls closeByUser(), so the button
 * has no closing logic of its own; playResult() plays nothing and resolves true at once.
 */
#include "match3/view/levels/VLevelResultDialog.h"

#include "match3/controller/app/CMain.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/scene/controls/Button.h"

namespace match3 {

VLevelResultDialog::VLevelResultDialog() {
    classNames.push_back("levels.result");
}

void VLevelResultDialog::init() {
    VLevelBaseDialog::init();
    next = Match3Theme::of(*app())->createButtonMain(app()->lang.t("lib.general.continue"));
    next->click = [this] { closeByUser(); };
    addButton(next);
}

orvane::Promise<bool> VLevelResultDialog::playResult() {
    return orvane::Promise<bool>::resolvedWith(true);
}

} // namespace match3
