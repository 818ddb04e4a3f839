/*
 * Shows the moves left as a plain number and animates extra moves flying to it. playExtend gathers
 * the theme, picture and dialogs layer, each of which may be absent, and falls back to a wait of
 * equal length so that callers see the same timing.
 */
#include "pwk/view/game/objectives/VObjectiveLimitMovesPWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/log/Log.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/text/Text.h"
#include "orvane/utils/TweenUtils.h"
#include "runtime/loop/Loop.h"
#include "runtime/tween/Juggler.h"
#include "runtime/tween/Tween.h"

#include <cmath>
#include <string>

namespace pwk {

namespace {

orvane::Log& log() {
    static orvane::Log& log = orvane::Log::use(orvane::LogClass("pwk.view.game.objectives.VObjectiveLimitMovesPWK"));
    return log;
}

} // namespace

void VObjectiveLimitMovesPWK::addLabel() {
    VObjectiveLimitMoves::addLabel();
    // Rounded down to keep the pivot on whole pixels: a width of 25 gives 12, not 12.5.
    label->setPivotX(std::floor(orvane::Container::getWidth(*label) / 2));
    label->setPivotY(std::floor(orvane::Container::getHeight(*label) / 2));
}

std::shared_ptr<rt::Animatable> VObjectiveLimitMovesPWK::playExtend(unsigned units,
                                                                    const std::shared_ptr<rt::DisplayObject>& from) {
    auto* m3 = m3theme();
    auto texture = cassets ? cassets->getMainTexture(PARTICLE) : nullptr;
    // The dialogs layer is reached through the app's mini-game UI; a failed cast or a null on the
    // way leaves it null, which is accepted as long as the theme has a display root.
    auto* app = dynamic_cast<match3::CMain*>(crun->cmain);
    auto* ui = app ? dynamic_cast<orvane::MiniGameUI*>(app->ui.get()) : nullptr;
    auto root = ui ? ui->root() : nullptr;
    const auto layer = root ? root->layerDialogs : nullptr;
    if (m3 && texture && units > 0 && label && (layer || m3->displayRoot()))
        return m3->flyTo(from, std::static_pointer_cast<rt::DisplayObject>(label), texture, units, FLY_TIME, layer);
    // Nothing to fly the moves with: the counter still takes them after the flight's time.
    log().warn("playExtend: no", PARTICLE, "to fly", units, "moves with");
    // The wait is put on the juggler here because it needs one to advance; otherwise it would not
    // finish.
    auto wait = orvane::TweenUtils::wait(FLY_TIME);
    rt::Loop::current().juggler().add(wait);
    return wait;
}

void VObjectiveLimitMovesPWK::update() {
    // Does nothing until both the label and the moves objective exist.
    if (label && objectiveMoves)
        label->setText(std::to_string(objectiveMoves->moves));
}

} // namespace pwk
