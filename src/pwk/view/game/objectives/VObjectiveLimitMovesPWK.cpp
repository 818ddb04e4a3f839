#include "pwk/view/game/objectives/VObjectiveLimitMovesPWK.h"

#include "match3/controller/app/CMain.h"
#include "match3/controller/assets/CAssets.h"
#include "match3/controller/game/CGameRun.h"
#include "match3/model/game/objectives/ObjectiveMoves.h"
#include "match3/view/theme/Match3Theme.h"
#include "orvane/minigames/MiniGameUI.h"
#include "orvane/minigames/view/VMiniGameDialogViewStack.h"
#include "orvane/minigames/view/VMiniGameRoot.h"
#include "orvane/scene/text/Text.h"

#include <cmath>
#include <string>

namespace pwk {

void VObjectiveLimitMovesPWK::addLabel() {
    VObjectiveLimitMoves::addLabel();
    label->setPivotX(std::floor(orvane::Container::getWidth(*label) / 2));
    label->setPivotY(std::floor(orvane::Container::getHeight(*label) / 2));
}

std::shared_ptr<rt::Animatable> VObjectiveLimitMovesPWK::playExtend(unsigned units,
                                                                    const std::shared_ptr<rt::DisplayObject>& from) {
    auto* m3 = m3theme();
    auto texture = cassets ? cassets->getMainTexture("particle_moves2") : nullptr;
    auto* app = dynamic_cast<match3::CMain*>(crun->cmain);
    auto* ui = app ? dynamic_cast<orvane::MiniGameUI*>(app->ui.get()) : nullptr;
    auto root = ui ? ui->root() : nullptr;
    if (!m3 || !texture || !root)
        return VObjectiveLimitMoves::playExtend(units, from);
    return m3->flyTo(from, std::static_pointer_cast<rt::DisplayObject>(label), texture, units, 1.5, root->layerDialogs);
}

void VObjectiveLimitMovesPWK::update() {
    if (label && objectiveMoves)
        label->setText(std::to_string(objectiveMoves->moves));
}

} // namespace pwk
