/*
 * Fills a modal dialog with the remaining objectives, a booster icon and a priced continue button.
 * init builds the parts that last, the label and the button; setup then takes the run, pack and
 * continue function, and rebuilds the parts that depend on them. setup ends in resize, which
 * places everything from top to bottom.
 */
#include "match3/view/game/games/messages/VGameContinueDialog.h"

#include "match3/controller/app/CMain.h"
#include "match3/model/player/Booster.h"
#include "match3/view/game/objectives/VObjectives.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/view/MiniGameDialogSettings.h"
#include "orvane/scene/controls/Button.h"
#include "orvane/scene/text/Text.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace match3 {

VGameContinueDialog::VGameContinueDialog() {
    classNames.push_back("level.continue");
}

// Throws instead of returning null, so callers use the result unchecked.
CMain* VGameContinueDialog::app() const {
    auto* cmain = dynamic_cast<CMain*>(game);
    if (!cmain)
        throw std::logic_error("VGameContinueDialog: the dialog belongs to no match-3 app");
    return cmain;
}

void VGameContinueDialog::init() {
    VMiniGameDialog::init();
    if (settings)
        settings->isCloseableOutside = false;
    // Together with the setting above, this keeps a tap outside from closing the dialog and giving
    // up the level by accident.
    isModal = true;
    const auto theme = Match3Theme::of(*app());
    vlabel = addChild(theme->createText());
    vlabel->setText(app()->lang.t("game.failure.remaining"));
    vcontinue = theme->createButtonPurchase(app()->lang.t("game.failure.continue"));
    // The handler returns the promise, which is what lets the button wait for the purchase to
    // finish.
    vcontinue->click = [this] { return onContinue(); };
    addButton(vcontinue);
}

void VGameContinueDialog::setup(const Data& data) {
    crun = data.crun;
    pack = data.pack;
    continueFn = data.continueFn;
    CMain* cmain = app();
    const auto theme = Match3Theme::of(*cmain);
    // The premium badge is bound to the member, with the shop as its click, by each showing.
    if (title && pack.booster)
        title->setText(cmain->lang.t("game.failure." + pack.booster->type + ".title"));
    // The panel and icon of an earlier showing are removed first, so repeated calls do not stack
    // them. Without a run or a booster, the matching part stays absent.
    if (vobjectives) {
        vobjectives->removeFromParent(true);
        vobjectives.reset();
    }
    if (crun)
        if (auto panel = theme->createVObjectivesDialog(*crun, true))
            vobjectives = addChild(panel);
    if (vbooster) {
        vbooster->removeFromParent(true);
        vbooster.reset();
    }
    if (pack.booster) {
        vbooster = addChild(theme->createBoosterIcon(*pack.booster));
        vbooster->setTouchable(false);
    }
    // The price is rounded to the nearest whole number, so 99.6 shows as 100.
    if (vcontinue)
        vcontinue->setTextTag(std::to_string(static_cast<unsigned long long>(std::llround(pack.price))));
    // The size is unchanged; the call places the panel and icon just created.
    resize(w(), h());
}

orvane::Promise<void> VGameContinueDialog::onContinue() {
    if (!continueFn)
        return {};
    return continueFn(vbooster.get());
}

void VGameContinueDialog::resize(double width, double height) {
    VMiniGameDialog::resize(width, height);
    if (vlabel) {
        vlabel->setPosition(innerL(), innerT() + 40);
        vlabel->setWidth(innerW());
    }
    // The icon's lower edge overlaps the button row by 30. With buttons at y 400 and an icon 100
    // high, its top is at 330; adding the pivot turns that edge into the position to set.
    if (vbooster && buttons) {
        vbooster->setX(std::floor((w() - orvane::Container::getWidth(*vbooster)) / 2) + vbooster->pivotX());
        vbooster->setY(buttons->y() + 30 - orvane::Container::getHeight(*vbooster) + vbooster->pivotY());
    }
    // This comes last because it reads the positions given to the label and icon above. With the
    // label's end plus 20 at 150 and the icon's top at 330, the panel is 330 - 20 - 150 = 160
    // high. Too little room gives 0, not a negative height.
    if (vobjectives) {
        const double below = vlabel ? vlabel->y() + orvane::Container::getHeight(*vlabel) + 20 : innerT();
        // Down to the booster's icon (else the buttons), so that the two do not overlap.
        double bottom = buttons ? buttons->y() : innerB();
        if (vbooster)
            bottom = vbooster->y() - vbooster->pivotY();
        vobjectives->setPosition(innerL(), below);
        vobjectives->resize(innerW(), std::max(0.0, bottom - 20 - below));
    }
}

} // namespace match3
